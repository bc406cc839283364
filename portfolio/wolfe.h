// Least variance without short sales, by P. Wolfe's reduced-gradient method. The budget and the
// target return fix two "basic" weights as functions of the others, which move downhill.
#pragma once

#include "numerics/work.h"
#include "portfolio/palivor.h"

namespace palivor {

/// A market, and the buffers for any number of solves in it. Each has an element per asset.
struct WolfeWork {
    int n;
    const float* mu;
    const float* cov;
    int lowest = 0; ///< The asset with the lowest expected return.
    int highest = 0;
    numerics::Work<float> weights{};
    numerics::Work<float> grad{}; ///< cov * weights, which is half the variance's gradient.
    numerics::Work<float> direction{};
    numerics::Work<float> gradChange{}; ///< cov * direction.
    numerics::Work<int> order{}; ///< By ascending weight: the nonbasic assets, then the basic.
};

/// Fills in the rest, given the market. Only with kSolved can the work be used.
WolfeStatus prepareWolfe(WolfeWork& work);

/// Leaves the portfolio for a target return in `work.weights`.
void solveWolfe(WolfeWork& work, float target);

} // namespace palivor
