// Palivor: mean-variance portfolio selection.
//
// For n assets, `mu` holds their n expected returns and `cov` their n * n covariances, row by row.
// Weights and betas have n elements. Arrays count from 0, and all running sums are single
// precision. Returns may be in any unit, so long as it is the same throughout.
//
// Make one call at a time, with valid pointers; none is kept after the call.
#pragma once

#include "platform/host.h"

#include <cstddef>
#include <cstdint>

namespace palivor {

inline constexpr float kNoPortfolio = -9999.0f;
inline constexpr int kMaxFrontierAssets = 98;
inline constexpr int kMaxMarketAssets = 97;

/// On the frontier, the variance at expected return m is constant + linear * m + quadratic * m^2.
struct FrontierCoef {
    float constant;
    float linear;
    float quadratic;
};
static_assert(sizeof(FrontierCoef) == 12 && offsetof(FrontierCoef, quadratic) == 8);

enum WolfeStatus : std::int16_t {
    kSolved = 0,
    kNoMemory = -1,
    kNoSpread = -2, ///< Fewer than two assets, or all with the same expected return.
};

extern "C" {

/// The expected return of a portfolio; 0 for an n below 1.
float HOST_CALL mean(const float* weights, const float* mu, std::int16_t n);

/// The standard deviation of a portfolio; 0 for an n below 1, NaN if its variance is negative.
/// Call it as palivor::std.
float HOST_CALL std(const float* weights, const float* cov, std::int16_t n);

/// The minimum-variance frontier with short sales: at expected return m the weights are g + m * h.
/// They come from the lower triangle of `cov`, and the coefficients from all of it.
///
/// For a singular system, or n outside 0..kMaxFrontierAssets, stores kNoPortfolio as `constant` and
/// `linear` and writes nothing else. A system that is nearly singular is solved without a report.
void HOST_CALL frontier(const float* mu, const float* cov, std::int16_t n,
                        FrontierCoef* coefficients, float* g, float* h);

/// The market portfolio for a riskless rate, and each asset's beta against it.
///
/// For a singular system, or n outside 0..kMaxMarketAssets, stores kNoPortfolio in weights[0],
/// which must exist even then, and writes nothing else. If the market's variance is below 1e-5 or
/// NaN, writes the weights and, of the betas, only kNoPortfolio in beta[0].
void HOST_CALL mktport(const float* mu, const float* cov, std::int16_t n, float* weights,
                       float risklessRate, float* beta);

/// The portfolio of least variance with expected return `target` and no short sales. Returns a
/// WolfeStatus, and writes the weights only with kSolved.
///
/// The search stops after 50 iterations and reports kSolved even so: the weights are then feasible,
/// but not always optimal. At 30 assets the standard deviation is typically within 0.1 % of the
/// least, and has been seen 11 % above it. A target outside the range of `mu` is not refused: the
/// weights are still a portfolio without short sales, which misses the target.
std::int16_t HOST_CALL wolfeSingle(float* weights, std::int16_t n, const float* mu,
                                   const float* cov, float target);

} // extern "C"
} // namespace palivor
