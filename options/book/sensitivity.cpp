// A closed-form quantity as a curve over one parameter, and reading a value off a curve.
#include "numerics/convert.h"
#include "options/pricing/closed_form.h"

#include <array>

namespace kestrum {
namespace {

using numerics::single;
using numerics::wide;

// The host selects by position in this list and the next, so reordering either changes what its
// numbers mean.
constexpr std::array kParameters = {&OpPar::asset,    &OpPar::volatility, &OpPar::rate,
                                    &OpPar::maturity, &OpPar::strike,     &OpPar::dividend};

constexpr std::array kQuantities = {europeanPrice, europeanDelta, europeanGamma,
                                    europeanVega,  europeanTheta, europeanRho};

} // namespace

void HOST_CALL PortSens(std::int16_t type, float* y, const OpPar* option, const PlotRange* range,
                        std::int16_t n, std::int16_t quantity, std::int16_t parameter,
                        std::int16_t multiplier, float* x) {
    if (n < 0 || parameter < 0 || parameter >= std::ssize(kParameters))
        return;
    x[0] = range->xMin;
    if (quantity < 0 || quantity >= std::ssize(kQuantities))
        return;

    OpPar point = *option;
    // Refers into the local copy, so that each step reaches both optionOf and point.asset while
    // the host's option stays unchanged.
    double& varied = point.*kParameters[parameter];
    // A range from 80 to 120 with n of 4 gives steps of 10 and five points. With n of 0 the
    // division has no finite result, but the step is added only after the single point is stored.
    const double step = (wide(range->xMax) - range->xMin) / n;
    varied = range->xMin;
    for (int i = 0; i <= n; ++i, varied += step) {
        x[i] = single(varied);
        y[i] =
            single(kQuantities[quantity](optionOf(sideOf(type), point), point.asset) * multiplier);
    }
}

// Interpolates linearly between points whose x must ascend, and holds the end values outside them.
// A NaN position gets y[0], because the first test is negated.
float HOST_CALL Lint(std::int16_t n, const float* x, const float* y, float at) {
    if (n < 0)
        return single(numerics::kNaN);
    if (!(at >= x[0]))
        return y[0];
    if (at > x[n])
        return y[n];

    for (int i = 0; i <= n; ++i) {
        if (at == x[i])
            return y[i];
        // Here i is at least 1, since the position is known not to lie below x[0]. With x of 1 and
        // 3, y of 10 and 20, and a position of 2, the slope is 5 and the result 15.
        if (at < x[i]) {
            const float rise = single(wide(y[i]) - y[i - 1]);
            const float slope = single(rise / (wide(x[i]) - x[i - 1]));
            return single(y[i - 1] + (wide(at) - x[i - 1]) * slope);
        }
    }
    return y[n]; // The last abscissa is not a number.
}

} // namespace kestrum
