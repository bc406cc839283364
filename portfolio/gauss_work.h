// Gauss-Jordan inversion in single precision, in storage of a fixed size.
#pragma once

#include <array>

namespace palivor {

inline constexpr int kMaxOrder = 100;

/// A system lies in the leading rows and columns.
using GaussWork = std::array<std::array<float, kMaxOrder>, kMaxOrder>;

/// The one process-wide matrix, with its leading block cleared. It is too large to ask of a host's
/// stack, and nothing in it carries over from call to call.
GaussWork& clearedGaussWork(int order);

/// Inverts the leading block in place with full pivoting. Returns false if a pass finds nothing but
/// zeros and NaN; any other pivot is accepted, however small.
bool gaussInv(GaussWork& a, int order);

} // namespace palivor
