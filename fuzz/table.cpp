/*
 * Parses arbitrary bytes as two columns, fits and evaluates two kinds of spline, and last tries
 * three columns on the same bytes.
 */
#include "fuzz.h"
#include "numerics/interpolation.h"
#include "settings/tables.h"

void nuva::read_bytes(std::string_view bytes) {
    const Columns columns = parse_columns(bytes, "table", 2);
    const BSpline fit = interp_setup(columns[0], columns[1], 4);
    for (const double x : columns[0]) fit.value_and_slope(x);
    periodic_spline(columns[0], columns[1]).splint(1.0);
    parse_columns(bytes, "table", 3);
}
