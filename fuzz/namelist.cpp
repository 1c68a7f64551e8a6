/*
 * Sends arbitrary bytes through the settings parser and then the validation.
 */
#include "fuzz.h"
#include "settings/read_settings.h"
#include "settings/validate.h"

void nuva::read_bytes(std::string_view bytes) { validate(parse_settings(bytes)); }
