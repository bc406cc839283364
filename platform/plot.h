// Data points on a host's device context.
#pragma once

#include "numerics/convert.h"
#include "platform/window.h"

namespace platform {

/// Device coordinates have 16 bits, and wrap.
inline DevicePoint toDevice(const PlotMap& map, double x, double y) {
    return {numerics::toInt16(x * map.xScale + map.xOffset),
            numerics::toInt16(y * map.yScale + map.yOffset)};
}

inline void drawSegment(DeviceContext context, DevicePoint from, DevicePoint to) {
    moveTo(context, from);
    lineTo(context, to);
}

/// Joins the points pointAt(0), ... pointAt(segments), which are asked for once each and in order.
template <class PointAt>
void drawPolyline(DeviceContext context, int segments, PointAt pointAt) {
    if (segments < 1)
        return;
    DevicePoint from = pointAt(0);
    for (int i = 1; i <= segments; ++i) {
        const DevicePoint to = pointAt(i);
        drawSegment(context, from, to);
        from = to;
    }
}

} // namespace platform
