/*
 * Reduces a sample to a tail curve and to its first two moments. TailCurve finds each share by
 * binary search and takes the extremes from the two ends, so it relies on sorted input.
 * SampleMoments makes one pass in any order, though rounding makes the sums depend on it.
 */
#include "options/simulation/statistics.h"

#include "numerics/convert.h"

#include <algorithm>

namespace kestrum {

using numerics::single;
using numerics::wide;

void TailCurve(const float* sample, int n, float* out, const float* grid, int m, TailGrid mode,
               float scale) {
    if (n < 1)
        return;
    const double origin = mode == kReturnsOnScale ? 1 : 0;
    // With scale 100, a value of 110 becomes about 0.1 as a return and 1.1 as a multiple.
    const auto inGridUnits = [&](float value) {
        return single(single(wide(value) / scale) - origin);
    };
    const float lowest = inGridUnits(sample[1]);
    const float highest = inGridUnits(sample[n]);

    const float* const first = sample + 1;
    bool lowerTail = true;
    for (int i = 0; i < m; ++i) {
        const float threshold = single(wide(scale) * grid[i] + origin * scale);
        const auto atOrBelow = std::upper_bound(first, first + n, threshold) - first;
        const bool empty = lowerTail ? grid[i] < lowest : grid[i] > highest;
        const auto inTail = lowerTail ? atOrBelow : n - atOrBelow;
        out[i] = empty ? 0 : single(static_cast<double>(inTail) / n);
        // The switch follows the write. For values 80, 95, 105, 120 as returns on 100, grid -0.1,
        // 0, 0.1 gives 0.25, 0.5, 0.25.
        if (grid[i] >= 0)
            lowerTail = false;
    }
}

void SampleMoments(const float* sample, int n, float* mean, float* variance, float scale) {
    float sum = 0;
    float sumOfSquares = 0;
    for (int i = 1; i <= n; ++i) {
        sum = single(wide(sample[i]) + sum);
        sumOfSquares = single(wide(sample[i]) * sample[i] + sumOfSquares);
    }
    sum = single(wide(sum) / scale);
    // The squares carry the scale twice, so they are divided by it twice.
    sumOfSquares = single(sumOfSquares / (wide(scale) * scale));
    *mean = single(wide(sum) / n);
    *variance = single(wide(sumOfSquares) / n - wide(*mean) * *mean);
}

} // namespace kestrum
