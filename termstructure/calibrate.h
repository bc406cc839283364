#pragma once

#include "numerics/brent.h"
#include "termstructure/drennic.h"

namespace drennic {

static_assert(kNoBracket == numerics::kNoRoot);

/// Searches with a residual that writes each trial into the host's memory, where the last one
/// stays. That lies within the tolerance of the root, unless the first starting value solved it at
/// once: then the root is written again.
template <class Residual>
double calibrateInPlace(Residual residual, double first, double second) {
    constexpr double kTolerance = 1e-7;
    const numerics::Root root = numerics::brentRoot(residual, first, second, kTolerance);
    if (root.residual == 0 && root.x == first)
        residual(first);
    return root.x;
}

} // namespace drennic
