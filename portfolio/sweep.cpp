/*
 * Traces the efficient frontier by solving one portfolio per target return, storing its weights as
 * a row and joining the points on the host's device context. One work object is prepared once and
 * then serves each solve in turn.
 */
#include "portfolio/sweep.h"

#include "platform/plot.h"
#include "portfolio/moments.h"
#include "portfolio/wolfe.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace palivor {

using numerics::single;
using numerics::wide;

WolfeStatus wolfeFrontier(platform::DeviceContext context, platform::Window window,
                          const platform::PlotMap& map, float* rows, int n, const float* mu,
                          const float* cov, float start, float step, int steps) {
    WolfeWork work{n, mu, cov};
    if (const WolfeStatus status = prepareWolfe(work); status != kSolved)
        return status;

    // Row 0 is not solved for: it puts everything in one asset, so its variance is that asset's
    // diagonal element. With the solved rows, `rows` needs (steps + 1) * n elements.
    std::fill_n(rows, n, 0.0f);
    rows[work.lowest] = 1;
    const double firstVariance = cov[work.lowest * n + work.lowest];
    platform::DevicePoint pen = platform::toDevice(map, std::sqrt(firstVariance), start);

    float target = start;
    for (int k = 1; k <= steps; ++k) {
        // The rounded target accumulates, so start + k * step could differ in the last bits.
        target = single(wide(target) + step);
        solveWolfe(work, target);
        float* const row = &rows[k * n];
        std::copy_n(work.weights.get(), n, row);

        const platform::DevicePoint point = platform::toDevice(map, portStd(row, cov, n), target);
        platform::drawSegment(context, std::exchange(pen, point), point);
        platform::setFormattedText(window, "Completed %3i", k);
    }
    platform::setText(window, "Efficient Portfolios");
    return kSolved;
}

} // namespace palivor
