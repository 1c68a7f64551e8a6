// Settings and table files for every shape model and grid type.
#pragma once

#include <cmath>

#include "base/constants.h"
#include "support/examples.h"

namespace nuva::test {

inline constexpr int kCurvedShapes[] = {0, 1, 2, 3, 4, 5, 6, 8, 13, 18};

/// An egg that is not up-down symmetric.
inline double egg(double theta) {
    return 0.9 - 0.15 * std::cos(2.0 * theta) + 0.05 * std::sin(theta);
}

/// Widths that vary smoothly by a third, for the sizes 17 to 129.
inline void write_spacing_tables() {
    std::string text;
    for (const int n : {17, 33, 65, 129}) {
        const auto position = [n](int k) {
            const double x = k / (n - 1.0);
            return x + 0.05 * std::sin(kTwoPi * x);
        };
        text += concat(n, "\n");
        for (int k = 1; k < n; ++k) text += concat(position(k) - position(k - 1), "\n");
    }
    write_text("input_xgrid.dat", text);
    write_text("input_zgrid.dat", text);
}

/// Writes the files that the shape needs, and returns the keys that select it.
inline Keys shape_keys(int tri_type) {
    for (const char* file : {"roftheta.dat", "r1.dat"}) write_table(file, 0.0, kTwoPi, 201, egg);
    write_table("r2.dat", 0.0, kTwoPi, 41, [](double theta) { return 0.7 * egg(theta); });
    write_table("r0_spline2.dat", -1.5 * kPi, 0.5 * kPi, 201, egg);
    write_text("r_fourier.dat", tri_type == 1 ? "0.9 0.9\n0 0\n-0.15 -0.15\n"
                                              : "0.9 0 0.9 0\n0 0.05 0 0.05\n-0.15 0 -0.15 0\n");
    return {{"tri_type", to_text(tri_type)}, {"n_tri", "2"}, {"b_elps", "1.5"}};
}

}  // namespace nuva::test
