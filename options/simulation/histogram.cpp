#include "numerics/convert.h"
#include "options/kestrum.h"

#include <algorithm>
#include <cmath>

namespace kestrum {
namespace {

using numerics::single;
using numerics::wide;

/// How far the outer edges lie beyond the range, so that its ends are counted.
constexpr double kMargin = wide(0.0001f);

/// From 2048 on, the margin is lost in rounding.
float edgeAbove(float maximum) {
    const float edge = single(maximum + kMargin);
    return edge == maximum ? std::nextafter(maximum, std::numeric_limits<float>::infinity()) : edge;
}

} // namespace

void HOST_CALL CalcHisto(std::int16_t n, std::int16_t bins, const float* sample, float* counts,
                         float* edges) {
    if (bins == 0)
        edges[0] = single(edges[0] + kMargin);
    if (bins <= 0)
        return;

    const float maximum = edges[0];
    const float minimum = edges[1];
    const float width = single((wide(maximum) - minimum) / bins);
    edges[0] = single(minimum - kMargin);
    for (int j = 1; j < bins; ++j)
        edges[j] = single(wide(edges[j - 1]) + width);
    edges[bins] = edgeAbove(maximum);

    // The top edge stays out of the search, since the running sum can overshoot it. In a reversed
    // range the edges descend, and only the last bin can hold anything.
    const float* const top = edges + bins;
    const float* const firstUpper = width < 0 ? top : edges + 1;
    for (int i = 1; i <= n; ++i) {
        const float value = sample[i];
        const auto bin = std::upper_bound(firstUpper, top, value) - edges;
        if (edges[bin - 1] <= value && value < edges[bin])
            counts[bin] = single(wide(counts[bin]) + 1);
    }
}

} // namespace kestrum
