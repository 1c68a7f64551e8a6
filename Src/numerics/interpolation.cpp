#include "numerics/interpolation.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <numeric>

#include "base/constants.h"
#include "base/number_form.h"
#include "base/stop.h"
#include "numerics/band_matrix.h"
#include "numerics/collocation.h"

namespace nuva {
namespace {

/// How far from a whole turn the last angle of a table typed with few digits may be [rad].
constexpr double kClosingTolerance = 1e-4;

/// The number of angles before the one, if any, that closes the turn.
std::size_t distinct_angles(std::span<const double> xs) {
    if (xs.empty()) return 0;
    const double excess = xs.back() - xs.front() - kTwoPi;
    if (excess > kClosingTolerance) {
        throw Stop("the angles of a periodic table span more than one turn: give them in radians");
    }
    return excess < -kClosingTolerance ? xs.size() : xs.size() - 1;
}

void check_increasing(std::span<const double> xa) {
    for (std::size_t i = 1; i < xa.size(); ++i) {
        if (!(xa[i] > xa[i - 1])) {
            throw Stop(concat("the angles of a periodic table must increase: see its row ", i + 1),
                       {"bad xa input."});
        }
    }
}

/// With the widths h and chord slopes s of the intervals, a continuous slope at point i means
///     h[i-1] y2[i-1] + 2 (h[i-1] + h[i]) y2[i] + h[i] y2[i+1] = 6 (s[i] - s[i-1]).
/// The inner points give y2 = particular + y2[0] response, and the closing point then gives y2[0].
std::vector<double> periodic_second_derivatives(std::span<const double> xa,
                                                std::span<const double> ya) {
    const std::size_t last = xa.size() - 1;
    const auto h = [&](std::size_t i) { return xa[i + 1] - xa[i]; };
    const auto s = [&](std::size_t i) { return (ya[i + 1] - ya[i]) / h(i); };

    BandMatrix matrix(xa.size(), 1);
    std::vector<double> particular(xa.size());
    std::vector<double> response(xa.size());
    matrix(0, 0) = matrix(last, last) = response[0] = response[last] = 1.0;
    for (std::size_t i = 1; i < last; ++i) {
        matrix(i, i - 1) = h(i - 1);
        matrix(i, i) = 2.0 * (h(i - 1) + h(i));
        matrix(i, i + 1) = h(i);
        particular[i] = 6.0 * (s(i) - s(i - 1));
    }
    if (!matrix.banfac()) throw Stop("the angles of a periodic table lie too close together");
    matrix.banslv(particular);
    matrix.banslv(response);

    const auto closing_row = [&](const std::vector<double>& y2) {
        return h(last - 1) * y2[last - 1] + 2.0 * (h(last - 1) + h(0)) * y2[0] + h(0) * y2[1];
    };
    const double y2_first =
        (6.0 * (s(0) - s(last - 1)) - closing_row(particular)) / closing_row(response);
    std::vector<double> y2a(xa.size());
    for (std::size_t i = 0; i <= last; ++i) y2a[i] = particular[i] + y2_first * response[i];
    return y2a;
}

}  // namespace

std::vector<std::size_t> indexx(std::span<const double> arrin) {
    std::vector<std::size_t> indx(arrin.size());
    std::iota(indx.begin(), indx.end(), std::size_t{0});
    // Unlike <, weak_order is an ordering even when there are NaNs.
    std::ranges::stable_sort(indx, [&](std::size_t a, std::size_t b) {
        return std::is_lt(std::weak_order(arrin[a], arrin[b]));
    });
    return indx;
}

std::size_t locate(std::span<const double> xx, double x) {
    const bool ascending = !xx.empty() && xx.back() > xx.front();
    const auto comes_before = [&](double entry) { return (x > entry) == ascending; };
    return static_cast<std::size_t>(std::ranges::partition_point(xx, comes_before) - xx.begin());
}

double CubicSpline::splint(double x) const {
    if (xa_.empty()) throw Stop("a periodic spline was evaluated whose table was never read");
    const double angle = x - kTwoPi * std::floor((x - xa_.front()) / kTwoPi);
    const std::size_t hi = std::clamp(locate(xa_, angle), std::size_t{1}, xa_.size() - 1);
    const std::size_t lo = hi - 1;
    const double h = xa_[hi] - xa_[lo];
    const double a = (xa_[hi] - angle) / h;
    const double b = (angle - xa_[lo]) / h;
    return a * ya_[lo] + b * ya_[hi] +
           ((cube(a) - a) * y2a_[lo] + (cube(b) - b) * y2a_[hi]) * h * h / 6.0;
}

CubicSpline periodic_spline(std::span<const double> xs, std::span<const double> ys) {
    require_values(ys.size(), xs.size());
    check_increasing(xs);
    const std::size_t count = distinct_angles(xs);
    if (count < 3) throw Stop("a periodic table needs at least three different angles");

    const auto closed = [count](std::span<const double> column, double closing_entry) {
        std::vector<double> turn(column.begin(), column.end());
        turn.resize(count + 1);
        turn.back() = closing_entry;
        return turn;
    };
    CubicSpline spline;
    spline.xa_ = closed(xs, xs.front() + kTwoPi);
    spline.ya_ = closed(ys, ys.front());
    check_increasing(spline.xa_);
    spline.y2a_ = periodic_second_derivatives(spline.xa_, spline.ya_);
    return spline;
}

}  // namespace nuva
