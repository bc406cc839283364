#pragma once

namespace palivor {

/// The standard deviation of a portfolio.
float portStd(const float* weights, const float* cov, int n);

/// product = cov * x: for portfolio weights x, each asset's covariance with the portfolio.
void covarianceTimes(const float* cov, const float* x, int n, float* product);

} // namespace palivor
