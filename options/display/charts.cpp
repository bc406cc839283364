/*
 * Finds the extremes of sampled data and draws it as curves or bars on a device context. Data runs
 * from index 0 to n, so arrays hold n + 1 values. The curves use a map from values to device
 * points that the host supplies, while DrawBar builds its own with mapOnto from the range and the
 * size in device units.
 */
#include "options/kestrum.h"
#include "platform/plot.h"

#include <algorithm>
#include <utility>

namespace kestrum {
namespace {

using numerics::single;
using numerics::wide;
using platform::DevicePoint;
using platform::drawPolyline;
using platform::toDevice;

double xExtent(const PlotRange& range) {
    return wide(range.xMax) - range.xMin;
}

// Chooses offsets that put xMin and yTop at 0, and xMax and yBottom at the full width and height.
// For x from 50 to 150 and a width of 200, the scale is 2 and the offset -100, so 150 maps to 200.
// An empty range would divide by zero.
PlotMap mapOnto(const PlotRange& range, int width, int height) {
    const double xScale = width / xExtent(range);
    const double yScale = height / (wide(range.yBottom) - range.yTop);
    return {.xOffset = single(-xScale * range.xMin),
            .xScale = single(xScale),
            .yOffset = single(-yScale * range.yTop),
            .yScale = single(yScale)};
}

} // namespace

std::int16_t HOST_CALL SetScale(const float* values, const float* limits, std::int16_t n,
                                float* maximum, float* minimum) {
    constexpr int kAboveUpperLimit = 1;
    constexpr int kBelowLowerLimit = 2;
    if (n < 0)
        return 0;

    // A NaN here stays the extreme, since comparisons with it are false, and neither limit is then
    // reported. Later NaNs are passed over.
    float lowest = values[0];
    float highest = values[0];
    for (int i = 1; i <= n; ++i) {
        lowest = std::min(lowest, values[i]);
        highest = std::max(highest, values[i]);
    }
    *minimum = lowest;
    *maximum = highest;
    // The two flags add up: values from 2 to 9 against an upper limit of 8 and a lower one of 3
    // give 3.
    return static_cast<std::int16_t>((highest > limits[0] ? kAboveUpperLimit : 0) +
                                     (lowest < limits[1] ? kBelowLowerLimit : 0));
}

void HOST_CALL DrawPval(DeviceContext context, const PlotMap* map, const PlotRange* range,
                        const float* values, std::int16_t n, std::int16_t mode) {
    // This mode reads neither the values nor n.
    if (mode == kZeroLine)
        return platform::drawSegment(context, toDevice(*map, range->xMin, 0),
                                     toDevice(*map, range->xMax, 0));

    const double step = xExtent(*range) / n;
    // The running x relies on the points being requested once each and in order.
    double x = range->xMin;
    drawPolyline(context, n,
                 [&](int i) { return toDevice(*map, std::exchange(x, x + step), values[i]); });
}

void HOST_CALL DrawFreq(DeviceContext context, const PlotMap* map, std::int32_t, const float* y,
                        const float* x, std::int16_t n, std::int32_t) {
    drawPolyline(context, n, [&](int i) { return toDevice(*map, x[i], y[i]); });
}

void HOST_CALL DrawLgN(DeviceContext context, const PlotMap* map, PlotRange* range, float mean,
                       float deviation, std::int16_t n) {
    constexpr float kLowestX = 0.01f;
    // Raises the bound in the host's own range, so the host sees the change and the step below is
    // taken from the shortened extent.
    if (range->xMin < kLowestX)
        range->xMin = kLowestX;

    const float step = single(xExtent(*range) / n);
    drawPolyline(context, n, [&](int i) {
        const float x = i == 0 ? step : single(range->xMin + i * wide(step));
        return toDevice(*map, x, lgnorm(mean, deviation, x));
    });
}

void HOST_CALL DrawBar(DeviceContext context, const PlotRange* range, std::int32_t width,
                       std::int32_t height, const float* values, std::int16_t n, std::int16_t mode,
                       std::int32_t) {
    const PlotMap map = mapOnto(*range, width, height);
    // The n + 1 bars share the extent: from 0 to 10 with n of 4, each is 2 wide.
    const double barWidth = single(xExtent(*range) / (n + 1));
    float edge = range->xMin;
    // Returns the left edge of the current bar and leaves `edge` at its right one.
    const auto advance = [&] { return std::exchange(edge, single(edge + barWidth)); };

    if (mode == kBarOutline) {
        drawPolyline(context, n, [&](int i) { return toDevice(map, advance(), values[i]); });
    } else if (mode == kBars) {
        for (int i = 0; i <= n; ++i) {
            // Needs its own statement before the rectangle call, which reads the moved `edge` for
            // the right side; as arguments of one call, the order would be unspecified.
            const DevicePoint bottomLeft = toDevice(map, advance(), range->yBottom);
            platform::rectangle(context, bottomLeft, toDevice(map, edge, values[i]));
        }
    }
}

} // namespace kestrum
