/*
 * Builds the plasma boundary as a radius over the angle around a centre, from a closed formula,
 * coefficients, tables or the points of an equilibrium file. set_triangularity() selects the
 * source by shape and stores either a formula or a spline in the Boundary;
 * plasma_shape_conversion() does the same for file points, which it first sorts by angle. Before a
 * boundary with a curve is returned, it is sampled around the turn to confirm that its radius is
 * finite and positive and that it stays at R > 0. The extents at the end sample a finished
 * Boundary in the same way.
 */
#include "geometry/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "base/number_form.h"
#include "base/stop.h"
#include "numerics/interpolation.h"
#include "settings/tables.h"

namespace nuva {
namespace {

using Formula = std::function<double(double)>;

// The two built-in shapes.
constexpr double kSmallR0 = 0.59;  ///< minor radius [m]
constexpr double kEllipt = 2.1;    ///< elongation
constexpr double kDeltaUp = 0.54;  ///< triangularities of the fixed D shape
constexpr double kDeltaDown = 0.35;
constexpr double kDeltaUO4 = 0.0875;  ///< coefficients of cos 3θ in the other shape
constexpr double kDeltaDO4 = 0.135;

/// By how much a table may fall short of a turn, as it does when 2π is typed with few digits.
constexpr double kTurnTolerance = 1e-3;

/// Boundary points closer in angle than this are one point that was rounded differently.
constexpr double kSameAngle = 1e-9;

constexpr int kMinorRadiusSamples = 200;
constexpr int kSoundnessSamples = 1000;

// Works for an angle of any turn. Angle 0 counts as upper, so shapes with separate halves use
// their upper coefficients there.
bool in_upper_half(double theta) { return std::sin(theta) >= 0.0; }

Formula ellipse(double a, double b) {
    return
        [=](double theta) { return a * b / std::hypot(a * std::sin(theta), b * std::cos(theta)); };
}

Formula init_triangularity() {
    return [asin_d_up = std::asin(kDeltaUp), asin_d_down = std::asin(kDeltaDown)](double theta) {
        // The factor sin θ brings the shift to 0 at angles 0 and π, so the halves with different
        // triangularity meet there at the same radius, kSmallR0.
        const double shift = (in_upper_half(theta) ? asin_d_up : asin_d_down) * std::sin(theta);
        return kSmallR0 * std::hypot(std::cos(theta + shift), kEllipt * std::sin(theta));
    };
}

double fixed_cos3(double theta) {
    const double c = std::cos(theta);
    const double delta = in_upper_half(theta) ? kDeltaUO4 : kDeltaDO4;
    // cos 3θ - cos θ vanishes at angles 0 and π, so the change of delta between the halves causes
    // no jump; the radius is kSmallR0 at both.
    return kSmallR0 / std::sqrt(c * c + square(std::sin(theta) / kEllipt) -
                                delta * (std::cos(3.0 * theta) - c));
}

/// One half of a Fourier shape.
struct Harmonics {
    std::vector<double> rcos;
    std::vector<double> rsin;

    // Term 0 is the constant rcos[0], as rsin[0] is multiplied by sin 0. With rcos = {2, 0.5} and
    // no sines, the radius runs from 2.5 at angle 0 to 1.5 at π. rsin must be as long as rcos.
    double operator()(double theta) const {
        double r = 0.0;
        for (std::size_t k = 0; k < rcos.size(); ++k) {
            const double phase = static_cast<double>(k) * theta;
            r += rcos[k] * std::cos(phase) + rsin[k] * std::sin(phase);
        }
        return r;
    }
};

Formula read_fourier_series(int n_tri, bool with_sines) {
    const std::string file = "r_fourier.dat";
    auto columns = read_columns(file, with_sines ? 4 : 2);
    // n_tri is the highest harmonic, and harmonic 0 takes a line too, so n_tri = 4 needs 5 lines.
    // Further lines are dropped below.
    if (std::ssize(columns[0]) <= n_tri) {
        throw Stop(concat(file, ": n_tri = ", n_tri, " needs ", n_tri + 1, " lines, but there are ",
                          columns[0].size()));
    }
    for (auto& column : columns) column.resize(static_cast<std::size_t>(n_tri) + 1);

    // Stands in for the sine columns of a file that has only cosines, so that both kinds share one
    // evaluation.
    const std::vector<double> none(columns[0].size(), 0.0);
    const Harmonics upper{columns[0], with_sines ? columns[1] : none};
    const Harmonics lower{columns[with_sines ? 2 : 1], with_sines ? columns[3] : none};
    return [=](double theta) { return in_upper_half(theta) ? upper(theta) : lower(theta); };
}

/// Gives the failure of a fit the advice that only the caller can give.
template <class Fit>
auto with_advice(const std::string& advice, Fit&& fit) {
    // The fit is passed as a callable so that it runs inside this block. Only a Stop is caught,
    // and its report lines are carried over into the new one.
    try {
        return fit();
    } catch (const Stop& stop) {
        throw Stop(advice, stop.report());
    }
}

Formula init_r0() {
    const auto columns = read_columns("r0_spline2.dat", 2);
    // The spline is built once, when the formula is created, and belongs to it; the columns are
    // not needed afterwards.
    return [spline = with_advice(
                "r0_spline2.dat: needs three or more increasing angles within one turn", [&] {
                    return periodic_spline(columns[0], columns[1]);
                })](double theta) { return spline.splint(theta); };
}

BSpline read_curve(const std::string& file) {
    BSpline curve = read_table(file, kROrd);
    // An end typed as 6.283 falls short by about 0.0002 and passes; 6.28 falls short by about
    // 0.003 and stops the run.
    if (curve.last().x - curve.first().x < kTwoPi - kTurnTolerance) {
        throw Stop(concat(file, ": the angles run from ", curve.first().x, " to ", curve.last().x,
                          " but must cover a full turn of 2 pi radians"));
    }
    return curve;
}

BSpline init_r0_table() { return read_curve("roftheta.dat"); }

/// A direction in which the edge of the domain is no curve around its centre at R > 0.
struct Unsound {
    double angle = 0.0;
    BoundaryPoint point;
    bool radius_positive = true;  ///< but R is not
};

// Returns the first bad direction among equally spaced samples, so a dip narrower than their
// spacing can go unnoticed.
std::optional<Unsound> unsound_direction(const Boundary& boundary) {
    for (int k = 0; k < kSoundnessSamples; ++k) {
        const double angle = kTwoPi * k / kSoundnessSamples;
        const BoundaryPoint point = boundary.outer_radius_theta(angle);
        // Has to come before the test of R: a NaN radius fails here, while a NaN position would
        // pass the comparison with 0.
        if (!(std::isfinite(point.r) && point.r > 0.0)) return Unsound{angle, point, false};
        if (point.x <= 0.0) return Unsound{angle, point, true};
    }
    return std::nullopt;
}

/// Stops the run unless the edge of the domain is a curve around its centre that stays at R > 0.
void require_sound_curve(const Boundary& boundary) {
    const std::optional<Unsound> unsound = unsound_direction(boundary);
    if (!unsound) return;
    if (!unsound->radius_positive) {
        throw Stop(concat("the boundary has the radius ", unsound->point.r, " at the angle ",
                          unsound->angle,
                          ": check tri_type and the keys or the table of that shape"));
    }
    throw Stop(concat("the plasma reaches R = ", unsound->point.x,
                      ": raise rmajor or make the boundary smaller"));
}

/// The first point, in the order of the list, at which the closed polygon through the points
/// turns back in angle as seen from `centre`; none if it runs around it in one sense throughout.
std::optional<std::size_t> turning_back(Point centre, std::span<const double> r_b,
                                        std::span<const double> z_b) {
    const std::size_t n = r_b.size();
    std::vector<double> steps;
    double turn = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = (k + 1) % n;
        const double from = std::atan2(z_b[k] - centre.z, r_b[k] - centre.x);
        const double to = std::atan2(z_b[next] - centre.z, r_b[next] - centre.x);
        // The remainder brings each step into the range from -π to π, so crossing the cut of atan2
        // does not look like a jump of a whole turn. The steps then sum to about 2π or -2π for a
        // curve around the centre, and the sign tells its sense.
        steps.push_back(std::remainder(to - from, kTwoPi));
        turn += steps.back();
    }
    for (std::size_t k = 0; k < n; ++k) {
        // A step against the overall sense makes the product negative; a repeated point gives 0
        // and is ignored. For the angles 0, 90, 80, 180 and 270 degrees, the step from 90 to 80 is
        // found and index 2 returned.
        if (steps[k] * turn < -kSameAngle) return (k + 1) % n;
    }
    return std::nullopt;
}

/// Says how the boundary of an equilibrium file fails to be a curve r(θ) about (rmajor, 0).
Stop unsound_file_boundary(const std::string& file, double rmajor, std::span<const double> r_b,
                           std::span<const double> z_b, const Unsound& unsound) {
    const std::string where =
        concat("eqdsk_file \"", file, "\": seen from (rcentr, 0) = (", rmajor, ", 0), ");
    // Looked for first because it names a point in the file that the user can find. The radius and
    // position messages describe only the resulting curve. The Stop is returned, and the caller
    // throws it.
    if (const std::optional<std::size_t> k = turning_back({rmajor, 0.0}, r_b, z_b)) {
        return Stop(concat(where,
                           "its boundary, in the order of the file, turns back at its point ",
                           *k + 1, ", (R, z) = (", r_b[*k], ", ", z_b[*k],
                           "), so that some rays from there cross it more than once: the file "
                           "needs a boundary that every such ray crosses once"));
    }
    if (!unsound.radius_positive) {
        return Stop(concat(where, "the curve through its boundary points has the radius ",
                           unsound.point.r, " at the angle ", unsound.angle,
                           ": the file needs more boundary points, more evenly spread in angle"));
    }
    return Stop(concat(where, "the curve through its boundary points reaches R = ", unsound.point.x,
                       " at the angle ", unsound.angle,
                       ": the boundary must lie at R > 0 with room to spare"));
}

/// Stops the run unless the interface encloses the centre and stays inside the wall: at the rows
/// of its table, `radii` at `angles`, and between them.
void require_interface_inside(const Boundary& boundary, const std::vector<double>& angles,
                              const std::vector<double>& radii) {
    // The negated comparisons also reject a NaN radius. The wall has to be in the boundary
    // already, since it is evaluated at each angle.
    const auto check = [&](double angle, double r) {
        const double wall = boundary.outer_radius_theta(angle).r;
        if (!(r > 0.0)) {
            throw Stop(concat("r2.dat: the interface has the radius ", r, " at the angle ", angle,
                              ", but its radii must be above 0"));
        }
        if (!(r < wall)) {
            throw Stop(concat("r2.dat: the interface has the radius ", r, " at the angle ", angle,
                              ", but must lie inside the wall of r1.dat, whose radius there is ",
                              wall));
        }
    };
    for (std::size_t row = 0; row < angles.size(); ++row) check(angles[row], radii[row]);
    // The spline can swing past its rows, so a table whose own rows all pass may still fail
    // between them.
    for (int k = 0; k < kSoundnessSamples; ++k) {
        const double angle = kTwoPi * k / kSoundnessSamples;
        check(angle, value_on_turn(boundary.r_interface, angle));
    }
}

/// The wall from "r1.dat" and the interface inside it from "r2.dat".
void init_2rs(Boundary& boundary) {
    boundary.r_data = read_curve("r1.dat");
    require_sound_curve(boundary);
    boundary.r_interface = read_curve("r2.dat");
    // Read a second time as plain rows, because the check and the row count need the values as
    // they were typed and not the fitted spline.
    const Columns rows = read_columns("r2.dat", 2);
    boundary.theta_points2 = static_cast<int>(rows[0].size());
    require_interface_inside(boundary, rows[0], rows[1]);
}

/// Samples x = a cos(t + δ sin t), z = a κ sin t.
BSpline init_r0_standard(const Settings& settings) {
    std::vector<double> angles;
    std::vector<double> radii;
    const int count = settings.theta_points_max;
    for (int k = 0; k < count; ++k) {
        // The divisor makes the last sample close the curve at t = 2π; the lower limit of 1 avoids
        // 0/0 for a count of 1.
        const double t = kTwoPi * k / std::max(count - 1, 1);
        const double delta = t < kPi ? settings.delta_up : settings.delta_down;
        const double x = settings.a_elps * std::cos(t + delta * std::sin(t));
        const double z = settings.a_elps * settings.k_ellipt * std::sin(t);
        // The table needs the angle seen from the centre, which differs from t. With κ = 2 and δ =
        // 0, t = 45 degrees gives the point (0.707a, 1.414a), at 63.4 degrees and radius 1.58a.
        const double theta = std::atan2(z, x);
        // The last sample falls on the first one again, so rounding decides whether atan2 puts it
        // near 0 or near 2π. Setting it to 2π keeps the angles ascending over the full turn.
        angles.push_back(k == count - 1 ? kTwoPi : theta < 0.0 ? theta + kTwoPi : theta);
        radii.push_back(std::hypot(x, z));
    }
    return with_advice(
        "tri_type 18 needs theta_points_max of 3 or more, positive a_elps and k_ellipt, and "
        "delta_up and delta_down between -1 and 1",
        [&] { return interp_setup(angles, radii, kROrd); });
}

}  // namespace

Boundary set_triangularity(const Settings& settings) {
    Boundary boundary;
    boundary.tri_type = settings.tri_type;
    boundary.rmajor = settings.rmajor;
    boundary.a_elps = settings.a_elps;
    boundary.b_elps = settings.b_elps;
    boundary.origin = concat("tri_type ", code(settings.tri_type));

    switch (settings.tri_type) {
        // Has no curve r(θ), so it leaves before the soundness check, which would evaluate one.
        case Shape::rectangle: return boundary;
        case Shape::ellipse: boundary.formula = ellipse(settings.a_elps, settings.b_elps); break;
        case Shape::fixed_d: boundary.formula = init_triangularity(); break;
        case Shape::fixed_cos3: boundary.formula = fixed_cos3; break;
        case Shape::cosine_series:
        case Shape::fourier_series:
            boundary.formula =
                read_fourier_series(settings.n_tri, settings.tri_type == Shape::fourier_series);
            boundary.origin = "r_fourier.dat";
            break;
        case Shape::cubic_spline:
        case Shape::cubic_spline_to_top:
            boundary.formula = init_r0();
            boundary.origin = "r0_spline2.dat";
            break;
        case Shape::table:
            boundary.r_data = init_r0_table();
            boundary.origin = "roftheta.dat";
            break;
        case Shape::two_curves:
            init_2rs(boundary);
            boundary.origin = "r1.dat";
            // Returns at once because init_2rs() has already checked both of its curves.
            return boundary;
        case Shape::analytic_d:
            boundary.r_data = init_r0_standard(settings);
            // The samples are now an ordinary table, so the boundary is evaluated like one.
            // `origin` still names the shape that the user chose.
            boundary.tri_type = Shape::table;
            break;
        default:
            throw Stop(concat("tri_type ", code(settings.tri_type),
                              " has no boundary curve, so no grid point lies inside the plasma"));
    }
    require_sound_curve(boundary);
    return boundary;
}

Boundary plasma_shape_conversion(const std::string& file, double rmajor,
                                 std::span<const double> r_b, std::span<const double> z_b) {
    std::vector<double> unsorted;
    for (std::size_t k = 0; k < r_b.size(); ++k) {
        const double theta = std::atan2(z_b[k], r_b[k] - rmajor);
        unsorted.push_back(theta < 0.0 ? theta + kTwoPi : theta);
    }

    std::vector<double> angles;
    std::vector<double> radii;
    // Starting at a full turn for an empty list makes the test below reject it. A single point is
    // rejected too, as its only gap is the one back to itself.
    double widest_gap = unsorted.empty() ? kTwoPi : 0.0;
    const auto add = [&](double angle, double radius) {
        if (!angles.empty()) {
            // Drops repeated points, such as a first point given again at the end, which would
            // otherwise give the spline two rows at one angle. The point met first in sorted order
            // is kept.
            if (angle - angles.back() <= kSameAngle) return;
            widest_gap = std::max(widest_gap, angle - angles.back());
        }
        angles.push_back(angle);
        radii.push_back(radius);
    };
    for (const std::size_t k : indexx(unsorted)) {
        add(unsorted[k], std::hypot(r_b[k] - rmajor, z_b[k]));
    }
    // Repeats the first point one turn later, which closes the curve and lets the gap across angle
    // 0 count like the others.
    if (!angles.empty()) add(angles.front() + kTwoPi, radii.front());

    // Seen from a point outside, the boundary leaves half a turn or more empty.
    if (widest_gap >= kPi) {
        throw Stop(concat("eqdsk_file \"", file,
                          "\": its boundary does not surround (rcentr, 0) = (", rmajor, ", 0)"));
    }
    Boundary boundary;
    boundary.tri_type = Shape::table;
    boundary.rmajor = rmajor;
    boundary.origin = "eqdsk_file";
    boundary.r_data = interp_setup(angles, radii, kROrd);
    // Sorting by angle hides the order of the file, so the original points are passed on to find
    // out why the curve failed.
    if (const std::optional<Unsound> unsound = unsound_direction(boundary)) {
        throw unsound_file_boundary(file, rmajor, r_b, z_b, *unsound);
    }
    return boundary;
}

namespace {

Extent sampled_extent(const Boundary& boundary, int samples,
                      BoundaryPoint (Boundary::*curve)(double) const) {
    constexpr double kFar = std::numeric_limits<double>::infinity();
    // Starts inverted, so the first finite point sets all four limits.
    Extent extent{kFar, -kFar, kFar, -kFar};
    for (int k = 0; k < samples; ++k) {
        const BoundaryPoint point = (boundary.*curve)(kTwoPi * k / samples);
        // The running limit comes first in each call: std::min and std::max return their first
        // argument when the second is NaN, so such a point is skipped.
        extent = {std::min(extent.r_min, point.x), std::max(extent.r_max, point.x),
                  std::min(extent.z_min, point.z), std::max(extent.z_max, point.z)};
    }
    return extent;
}

}  // namespace

Extent extent_of(const Boundary& boundary, int samples) {
    return sampled_extent(boundary, samples, &Boundary::radius_theta);
}

Extent outer_extent_of(const Boundary& boundary, int samples) {
    return sampled_extent(boundary, samples, &Boundary::outer_radius_theta);
}

double get_minor_radius(const Boundary& boundary) {
    const Extent extent = extent_of(boundary, kMinorRadiusSamples);
    // Half the width in R, whatever the height: a curve from R = 4 to 8 gives 2.
    return 0.5 * (extent.r_max - extent.r_min);
}

}  // namespace nuva
