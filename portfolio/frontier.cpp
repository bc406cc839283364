// With short sales, a portfolio of least variance solves a linear system: the covariances, bordered
// by a row and a column for each constraint.
#include "numerics/convert.h"
#include "portfolio/gauss_work.h"
#include "portfolio/moments.h"
#include "portfolio/palivor.h"

#include <algorithm>

namespace palivor {
namespace {

using numerics::single;
using numerics::wide;

static_assert(kMaxFrontierAssets + 2 == kMaxOrder && kMaxMarketAssets + 3 == kMaxOrder);

/// The rows, and equally the columns, of the two constraints.
struct Border {
    int budget;
    int expectedReturn;
};

void setBorder(GaussWork& a, Border border, int asset, float mu) {
    a[asset][border.budget] = a[border.budget][asset] = 1;
    a[asset][border.expectedReturn] = a[border.expectedReturn][asset] = mu;
}

bool solveFrontier(const float* mu, const float* cov, int n, float* g, float* h) {
    const Border border{.budget = n, .expectedReturn = n + 1};
    GaussWork& a = clearedGaussWork(n + 2);
    for (int i = 0; i < n; ++i) {
        setBorder(a, border, i, mu[i]);
        for (int j = 0; j <= i; ++j)
            a[i][j] = a[j][i] = cov[i * n + j];
    }
    if (!gaussInv(a, n + 2))
        return false;
    std::copy_n(a[border.budget].begin(), n, g);
    std::copy_n(a[border.expectedReturn].begin(), n, h);
    return true;
}

FrontierCoef varianceAlong(const float* g, const float* h, const float* cov, int n) {
    FrontierCoef sum{};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double c = cov[i * n + j];
            const double cross = wide(single(wide(g[i]) * h[j])) + single(wide(h[i]) * g[j]);
            sum.constant = single(wide(g[i]) * g[j] * c + sum.constant);
            sum.linear = single(cross * c + sum.linear);
            sum.quadratic = single(wide(h[i]) * h[j] * c + sum.quadratic);
        }
    }
    return sum;
}

/// Every efficient mix with the riskless asset, here asset 0, holds the risky ones in the market's
/// proportions. So any return above the riskless rate will do as the target.
bool solveMarket(const float* mu, const float* cov, int n, float risklessRate, float* weights) {
    constexpr double kExcessReturn = 0.2;
    const Border border{.budget = n + 2, .expectedReturn = n + 1};
    GaussWork& a = clearedGaussWork(n + 3);
    setBorder(a, border, 0, risklessRate);
    for (int i = 0; i < n; ++i) {
        setBorder(a, border, i + 1, mu[i]);
        std::copy_n(&cov[i * n], n, &a[i + 1][1]);
    }
    if (!gaussInv(a, n + 3))
        return false;

    const double target = risklessRate + kExcessReturn;
    const auto weightOf = [&](int asset) {
        return wide(single(a[asset][border.expectedReturn] * target + a[asset][border.budget]));
    };
    const double riskyShare = weightOf(0) == 1 ? 1 : single(1 - weightOf(0));
    for (int i = 0; i < n; ++i)
        weights[i] = single(weightOf(i + 1) / riskyShare);
    return true;
}

} // namespace

void HOST_CALL frontier(const float* mu, const float* cov, std::int16_t n,
                        FrontierCoef* coefficients, float* g, float* h) {
    if (n >= 0 && n <= kMaxFrontierAssets && solveFrontier(mu, cov, n, g, h))
        *coefficients = varianceAlong(g, h, cov, n);
    else
        coefficients->constant = coefficients->linear = kNoPortfolio;
}

void HOST_CALL mktport(const float* mu, const float* cov, std::int16_t n, float* weights,
                       float risklessRate, float* beta) {
    constexpr float kLeastVariance = 1e-5f;
    // Without a risky asset the system is singular, even where rounding would hide it.
    if (n < 1 || n > kMaxMarketAssets || !solveMarket(mu, cov, n, risklessRate, weights)) {
        weights[0] = kNoPortfolio;
        return;
    }

    const double deviation = portStd(weights, cov, n);
    const float variance = single(deviation * deviation);
    if (!(variance >= kLeastVariance)) {
        beta[0] = kNoPortfolio;
        return;
    }
    covarianceTimes(cov, weights, n, beta);
    for (int i = 0; i < n; ++i)
        beta[i] = single(wide(beta[i]) / variance);
}

} // namespace palivor
