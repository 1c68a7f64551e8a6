/*
 * Fills a fine grid from a coarse one with half as many cells per side, copying the shared nodes
 * and interpolating the rest by cell width, first along rows, then along columns.
 */
#include "geometry/prolongation.h"

#include "base/number_form.h"
#include "base/stop.h"

namespace nuva {
namespace {

/// The value at node k between the values at the nodes k - 1 and k + 1.
double between(const Line& widths, int k, double below, double above) {
    // The nearer node weighs more: with width 1 below node k and 3 above it, the result takes 3/4
    // of `below` and 1/4 of `above`.
    return (widths(k) * below + widths(k - 1) * above) / (widths(k - 1) + widths(k));
}

Field prolong(const Field& coarse, int n, const Line& dx_a, const Line& dz_a) {
    if (2 * coarse.nx() - 1 != n) {
        throw Stop(concat("a grid of ", coarse.nx(), " points does not double to ", n),
                   {"[interp]: Array Dimensions Incorrect"});
    }
    Field fine(n, n);
    for_each_point(coarse, [&](int i, int j) { fine(2 * i - 1, 2 * j - 1) = coarse(i, j); });
    for (int j = 1; j <= n; j += 2) {
        for (int i = 2; i < n; i += 2)
            fine(i, j) = between(dx_a, i, fine(i - 1, j), fine(i + 1, j));
    }
    // Needs the odd rows complete, even columns included, because each value here is drawn from
    // the rows above and below it.
    for (int j = 2; j < n; j += 2) {
        for (int i = 1; i <= n; ++i) fine(i, j) = between(dz_a, j, fine(i, j - 1), fine(i, j + 1));
    }
    return fine;
}

}  // namespace

Field interp_nonuni(const Field& coarse, const Grid& fine) {
    return prolong(coarse, fine.nx(), fine.dx_a, fine.dz_a);
}

Field interp(const Field& coarse, int n) {
    const Line equal_widths(n, 1.0);
    return prolong(coarse, n, equal_widths, equal_widths);
}

}  // namespace nuva
