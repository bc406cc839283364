#pragma once

#include "options/kestrum.h"

#include <array>
#include <optional>
#include <span>

namespace kestrum {

inline constexpr int kMostHedgedGreeks = 3;

/// A square matrix, of the order of its number of rows.
using HedgeRow = std::array<double, kMostHedgedGreeks>;
using HedgeMatrix = std::span<HedgeRow>;

/// Inverts in place with full pivoting. Returns the code of a failure: kNoHedge for a singular
/// matrix, or kNoHedgeMemory and the two below it.
std::optional<double> GaussJordan(HedgeMatrix a);

} // namespace kestrum
