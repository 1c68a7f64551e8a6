/*
 * Evaluates a spline in z by asking the few x-y layers around z for their values at (x, y) and
 * combining these as B-spline coefficients. The fit runs the other way round: the data become z
 * coefficients in place first, and each layer of coefficients is then fitted in x and y.
 */
#include "numerics/bspline_3d.h"

#include "numerics/collocation.h"

namespace nuva {

template <class LayerValue>
double BSpline3D::along_z(const char* routine, int iderz, double z, LayerValue layer_value) const {
    if (!zknot_.holds(z)) throw outside_knots(routine, "z", zknot_, z);
    const std::size_t iz = zknot_.interval(z);
    LocalValues bcoef{};
    // Order 4 in z asks four layers, however many there are, from first_spline(iz) to iz.
    for (std::size_t k = 0; k < zknot_.order(); ++k) {
        bcoef[k] = layer_value(layers_[zknot_.first_spline(iz) + k]);
    }
    return dbsdca(iderz, z, zknot_, bcoef, iz);
}

double BSpline3D::dbs3vl(double x, double y, double z) const {
    return along_z("dbs3vl", 0, z, [&](const BSpline2D& layer) { return layer.dbs2vl(x, y); });
}

double BSpline3D::dbs3dr(int iderx, int idery, int iderz, double x, double y, double z) const {
    return along_z("dbs3dr", iderz, z,
                   [&](const BSpline2D& layer) { return layer.dbs2dr(iderx, idery, x, y); });
}

BSpline3D dbs3in(std::span<const double> xvec, std::span<const double> yvec,
                 std::span<const double> zvec, std::vector<double> xyzdata, int kx, int ky,
                 int kz) {
    const std::size_t layer_size = xvec.size() * yvec.size();
    require_values(xyzdata.size(), layer_size * zvec.size());
    BSpline3D spline;
    spline.zknot_ = dbsnak(zvec, kz);
    // Neighbours in z lie a whole layer apart, hence the stride. This must come before the layers
    // are cut out of xyzdata.
    spli3d(zvec, spline.zknot_, xyzdata, layer_size);
    for (std::size_t k = 0; k < zvec.size(); ++k) {
        const auto layer = std::span(xyzdata).subspan(k * layer_size, layer_size);
        spline.layers_.emplace_back(xvec, yvec, std::vector(layer.begin(), layer.end()), kx, ky);
    }
    return spline;
}

}  // namespace nuva
