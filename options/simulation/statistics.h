// Summaries of a sample that counts from 1, such as the results of a simulation.
#pragma once

namespace kestrum {

enum TailGrid { kMultiplesOfScale = 0, kReturnsOnScale = 1 };

/// For each threshold of the ascending grid[0..m-1], the share of the ascending sample[1..n] in the
/// tail: at or below it up to the first grid point that is not negative, and above it from then on.
/// Writes nothing for an empty sample.
void TailCurve(const float* sample, int n, float* out, const float* grid, int m, TailGrid mode,
               float scale);

/// The mean and the population variance of sample[1..n], in units of `scale`.
void SampleMoments(const float* sample, int n, float* mean, float* variance, float scale);

} // namespace kestrum
