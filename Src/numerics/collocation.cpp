/*
 * Turns values at abscissae into B-spline coefficients by solving a banded linear system with one
 * row for each abscissa. The matrix is built and factorised once, and each block of the data is
 * then solved in place with the same factors. The abscissae are checked before that, so that a
 * repeated or misordered row is reported as such. Fits of different dimension share all of this
 * and differ in the words of their failures, which travel along as a FitVoice.
 */
#include "numerics/collocation.h"

#include <cmath>
#include <utility>

#include "base/number_form.h"
#include "numerics/band_matrix.h"

namespace nuva {
namespace {

Stop singular_fit(const FitVoice& voice) {
    return Stop("two abscissae of a spline coincide: remove the repeated row from its table",
                {concat("subroutine ", voice.routine, ": error"),
                 "no solution of linear equation system !!!"});
}

Stop misplaced_abscissa(const FitVoice& voice, std::size_t i, double x) {
    return Stop(concat("abscissa ", i + 1, " of a spline is ", x,
                       ": the abscissae of a table must be finite and increase"),
                voice.misplaced(i));
}

void check_abscissae(std::span<const double> xvec, const FitVoice& voice) {
    for (std::size_t i = 0; i < xvec.size(); ++i) {
        // A NaN fails isfinite, so the comparisons see finite numbers alone. A smaller entry
        // counts as misplaced, an equal one as a coincidence: 1, 2, 2 ends in singular_fit at i =
        // 2.
        if (!std::isfinite(xvec[i]) || (i > 0 && xvec[i] < xvec[i - 1])) {
            throw misplaced_abscissa(voice, i, xvec[i]);
        }
        if (i > 0 && xvec[i] == xvec[i - 1]) throw singular_fit(voice);
    }
}

/// Entry (i, j) is the value of B-spline j at abscissa i.
BandMatrix collocation_matrix(std::span<const double> xvec, const Knots& knots,
                              const FitVoice& voice) {
    // Row i fills the columns from first to left, and the test below keeps i among them. No entry
    // therefore lies more than order() - 1 columns from the diagonal, which is the width asked for
    // here.
    BandMatrix matrix(xvec.size(), knots.order() - 1);
    for (std::size_t i = 0; i < xvec.size(); ++i) {
        const double x = xvec[i];
        const std::size_t left = knots.interval(x);
        const std::size_t first = knots.first_spline(left);
        // Schoenberg and Whitney: abscissa i must lie under B-spline i.
        const bool admissible =
            knots[i] <= knots[i + 1] && knots.holds(x) && first <= i && i <= left;
        // For order 4 and left = 5, first is 2, so only abscissae 2 to 5 may lie in this interval.
        if (!admissible) throw misplaced_abscissa(voice, i, x);
        const LocalValues splines = bsplvb(knots, knots.order(), x, left);
        for (std::size_t j = 0; j < knots.order(); ++j) matrix(i, first + j) = splines[j];
    }
    return matrix;
}

FitVoice grid_voice(std::string_view routine, std::string_view heading, std::string_view axes,
                    std::span<const double> xvec, const Knots& knots) {
    // The lambda copies the views but refers to `knots`, so it may be called only while the
    // caller's knots, abscissae and strings exist. Its lines are put together when a failure asks
    // for them.
    return {routine, [=, &knots](std::size_t i) -> std::vector<std::string> {
                return {std::string(heading),
                        concat("i with knot(i) <= ", axes, " < knot(i+1) required."),
                        free_format("knot(1)   = ", knots.front()),
                        free_format("knot(n+k) = ", knots.back()),
                        free_format(right_justified(axes, 9) + " = ", xvec[i])};
            }};
}

}  // namespace

void collocate(std::span<const double> xvec, const Knots& knots, std::span<double> data,
               std::size_t stride, const FitVoice& voice) {
    // Empty knots have a count of 0, which would match an empty list of abscissae, so they need a
    // test of their own.
    if (knots.empty() || knots.count() != xvec.size()) {
        throw Stop("the knots of a spline were not placed for its abscissae");
    }
    check_abscissae(xvec, voice);
    BandMatrix matrix = collocation_matrix(xvec, knots, voice);
    if (!matrix.banfac()) throw singular_fit(voice);
    const std::size_t block = xvec.size() * stride;
    // With 4 abscissae, a stride of 3 and 24 values, the blocks start at 0 and 12, and each holds
    // 3 interleaved columns. The size of `data` must be a multiple of the block, as each subspan
    // takes a full one.
    for (std::size_t start = 0; start < data.size(); start += block) {
        matrix.banslv(data.subspan(start, block), stride);
    }
}

void spli2d(std::span<const double> xyvec, const Knots& xyknot, std::span<double> data,
            std::size_t stride) {
    collocate(xyvec, xyknot, data, stride,
              grid_voice("dbs2in", "subroutine db2in:", "x/y", xyvec, xyknot));
}

void spli3d(std::span<const double> zvec, const Knots& zknot, std::span<double> data,
            std::size_t stride) {
    collocate(zvec, zknot, data, stride,
              grid_voice("dbs3in", "subroutine db3in:", "x/y/z", zvec, zknot));
}

void require_values(std::size_t values, std::size_t points) {
    if (values != points) {
        throw Stop(concat("a spline through ", points, " points was given ", values, " values"));
    }
}

Stop outside_knots(std::string_view routine, std::string_view axis, const Knots& knots, double x,
                   std::vector<std::string> details) {
    // This comes first because front() and back() need at least one knot.
    if (knots.empty()) return Stop("a spline was evaluated whose table was never read or fitted");
    const std::string knot = concat(axis, "knot(i", axis);
    // For the axis z the second line reads "iz with zknot(iz) <= z < zknot(iz+1) required."
    details.insert(details.begin(), {concat("subroutine ", routine, ":"),
                                     concat("i", axis, " with ", knot, ") <= ", axis, " < ", knot,
                                            "+1) required.")});
    return Stop(concat("a spline from ", knots.front(), " to ", knots.back(), " was evaluated at ",
                       x, ": check that the tables and the grid cover the range of the run"),
                std::move(details));
}

Stop outside_knots(std::string_view routine, std::string_view axis, const Knots& knots, double x) {
    return outside_knots(routine, axis, knots, x, {free_format(concat(axis, " = "), x)});
}

}  // namespace nuva
