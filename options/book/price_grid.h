#pragma once

#include "numerics/convert.h"

namespace kestrum {

/// Stores valueAt(price) in values[0..n], for prices in equal steps from `low` to `high`. The price
/// is a running single-precision sum, and its drift is part of the result.
template <class ValueAt>
void fillOverPrices(float* values, int n, float low, float high, ValueAt valueAt) {
    using numerics::single;
    using numerics::wide;
    const float step = single((wide(high) - low) / n);
    float price = low;
    for (int i = 0; i <= n; ++i) {
        values[i] = single(valueAt(wide(price)));
        price = single(wide(price) + step);
    }
}

} // namespace kestrum
