// Plain tables and maps of fields, for a caller's own post-processing. All but ShortOutput cover
// the points of the class `inside` only, which in the two-curve model leaves out the core.
#pragma once

#include <string>

#include "geometry/boundary.h"
#include "settings/settings.h"

namespace nuva {

/// The writer of "output.dat": the plasma current, the toroidal beta and ∫ p dV per radian.
class ShortOutput {
  public:
    /// Beta refers to `b_phi_zero`, or to the field `b_phi` near the middle of the lower side of
    /// the box if the two agree to 2 %.
    void short_output(const Settings& settings, const Grid& grid, const Field& j_phi,
                      const Field& p, const Field& b_phi);

  private:
    double reference_field(double b_phi_zero, const Field& b_phi);

    bool field_on_box_ = false;  ///< some call has met a field on the side of the box
};

/// "bofpsi.dat": R, z, the flux and the strength of the vector (f1, f2, f3), column by column.
void bandpsi(const Grid& grid, const Field& flux, const Field& f1, const Field& f2,
             const Field& f3);

/// "<name>only.dat": the field in single precision, one grid column to a line, and 0 elsewhere.
void q_data(const Grid& grid, const Field& field, const std::string& name);

/// The maps of r|Bθ| and r³|Bθ|, with r and θ about (rmajor, 0). The boundary must be tabulated.
Field get_rbtheta(const Boundary& boundary, const Grid& grid, const Field& br, const Field& bz);
Field get_r3btheta(const Boundary& boundary, const Grid& grid, const Field& br, const Field& bz);

}  // namespace nuva
