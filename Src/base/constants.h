// Mathematical constants and the smallest helpers that every layer uses.
#pragma once

#include <numbers>

namespace nuva {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * kPi;

constexpr double square(double x) { return x * x; }
constexpr double cube(double x) { return x * x * x; }

}  // namespace nuva
