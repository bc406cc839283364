#pragma once

inline constexpr int kBookPositions = 20;
inline constexpr int kSimulatedPaths = 1000;
inline constexpr int kCurvePoints = 200;

/// Registers every workload with Google Benchmark, under the names that the ratios use.
void registerWorkloads();
