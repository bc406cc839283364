#pragma once

#include "portfolio/palivor.h"

namespace palivor {

/// Traces the frontier without short sales at the returns start + step, start + 2 step, and so on,
/// drawing it with the standard deviation as x and showing its progress as the window's text.
///
/// `rows` receives steps + 1 portfolios of n weights: first the asset with the lowest expected
/// return alone, then one per target. Only with kSolved is anything written, drawn or shown.
WolfeStatus wolfeFrontier(platform::DeviceContext context, platform::Window window,
                          const platform::PlotMap& map, float* rows, int n, const float* mu,
                          const float* cov, float start, float step, int steps);

} // namespace palivor
