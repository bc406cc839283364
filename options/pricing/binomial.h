// J. C. Cox, S. A. Ross and M. Rubinstein, "Option pricing: a simplified approach", Journal of
// Financial Economics 7 (1979).
#pragma once

#include "options/pricing/option.h"

#include <array>
#include <optional>

namespace kestrum {

/// One step multiplies the asset price by `up` or by 1 / `up`, and money by `growth`.
struct BinomialTree {
    int steps;
    double spot;
    double up;
    double upProbability;
    double growth;
};

/// The option's values at the start of a tree, each layer from its highest asset price down.
struct BinomialValues {
    std::optional<double> failure; ///< The sentinel to report in place of any value.
    double root = 0;
    std::array<double, 2> afterOneStep{};
    std::array<double, 3> afterTwoSteps{};
};

/// The up probability at which the asset is expected to grow by `assetGrowth` a step.
inline double riskNeutralProbability(double assetGrowth, double up) {
    const double down = 1 / up;
    return (assetGrowth - down) / (up - down);
}

BinomialTree treeFor(const Option& option, double spot, int steps);

BinomialValues valueAmerican(Side side, double strike, const BinomialTree& tree);

} // namespace kestrum
