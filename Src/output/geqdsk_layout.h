// The column widths of a G-EQDSK file, shared by its reader and its writer.
#pragma once

namespace nuva::geqdsk {

// The first line: a label, a date, and the three integers idum, nw and nh.
inline constexpr int kLabelWidth = 40;
inline constexpr int kDateWidth = 8;
inline constexpr int kSizeWidth = 4;

// Every list of reals starts on a new line.
inline constexpr int kRealWidth = 16;
inline constexpr int kRealsPerLine = 5;

/// The numbers of boundary and limiter points.
inline constexpr int kCountWidth = 5;

}  // namespace nuva::geqdsk
