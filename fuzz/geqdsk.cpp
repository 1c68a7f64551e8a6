/*
 * Parses arbitrary bytes as a geqdsk and converts the boundary points it yields.
 */
#include "fuzz.h"
#include "geometry/shapes.h"
#include "output/geqdsk_reader.h"

void nuva::read_bytes(std::string_view bytes) {
    const Geqdsk file = parse_geqdsk(bytes, "geqdsk");
    plasma_shape_conversion("geqdsk", file.rcentr, file.rbbbs, file.zbbbs);
}
