// Drennic: interest-rate term structures.
//
// Times are in years, and rates and volatilities are fractions per year (0.05 is 5 %), unless a
// field says otherwise. Unnamed arguments are accepted and not read. a[0..n] includes both ends.
//
// Drennic keeps no state and allocates nothing, so any thread may call it at any time. Pointers
// must be valid; none is kept after the call.
#pragma once

#include "platform/host.h"

#include <cstddef>
#include <cstdint>

namespace drennic {

/// No rate between the ends of a search, or a value on the way that is not a number.
inline constexpr int kNoBracket = -999;
/// An index that names no place in the host's record.
inline constexpr int kBadIndex = -999;

inline constexpr int kLastCurveSlot = 1500;
inline constexpr int kMaxCurvePoints = 50;

/// A zero curve. Its points are slots 1..count, with ascending terms.
struct YieldCurve {
    double rate[kLastCurveSlot + 1];
    double term[kLastCurveSlot + 1];
    std::int16_t count;
};
static_assert(offsetof(YieldCurve, term) == 12008 && offsetof(YieldCurve, count) == 24016);

/// A Treasury bill or bond. The bytes named `host` are never written.
struct TreasuryRec {
    std::byte host0[10];
    std::int16_t kind; ///< 1 or 2 for a bill, 3 or 4 for a bond.
    float face;
    float couponRate;
    float frequency;   ///< Coupons per year.
    float life;        ///< Time to maturity.
    float sinceCoupon; ///< Time since the last coupon.
    float tickBase;    ///< Ticks to a point of a bond's quote.
    float accrued;     ///< Output: a bond's accrued interest.
    float toCoupon;    ///< Time to the next coupon.
    float price;       ///< Output; for a bond, with the accrued interest.
    std::byte host1[4];
    float equivYield; ///< Output: the bond-equivalent yield.
    float baseYield;  ///< A yield per coupon period, of the host's choosing.
    float yield;      ///< Output. On entry to `cCalcTBill`, the days to maturity.
    std::byte host2[12];
    float quote; ///< A bill's discount rate, in percent from 1 on; a bond's points per 100 of face.
    std::byte host3[8];
    float quoteTicks;
};
static_assert(sizeof(TreasuryRec) == 92 && offsetof(TreasuryRec, kind) == 10 &&
              offsetof(TreasuryRec, price) == 44 && offsetof(TreasuryRec, baseYield) == 56 &&
              offsetof(TreasuryRec, quote) == 76 && offsetof(TreasuryRec, quoteTicks) == 88);

extern "C" {

// ---- Yield curves -------------------------------------------------------------------------------

/// Interpolates y[0..n] linearly over ascending x[0..n], flat beyond the ends. Of equal abscissas
/// the first counts, but at the top the last; NaN gives y[0]. A negative n gives NaN.
double HOST_CALL cLint(const double* y, const double* x, std::int16_t n, double at);

/// The curve's rate at a term, by the same rule; NaN for a count outside 0..kLastCurveSlot.
double HOST_CALL cLintYC(const YieldCurve* curve, float term);

/// Builds point k = times[0] of the curve from the points before it and one instrument, which costs
/// flows[0] and pays flows[1..n] at times[1..n]. The point's term is times[n], and its rate is
/// searched between 0 and 1, to within about 2e-7. Rates compound `periodsPerYear` times a year, or
/// continuously if that is not positive. Sets the count to k, but to kMaxCurvePoints at most, and
/// slot 0's term to 0. Building point 1 also copies its rate to slot 0.
///
/// Returns the rate truncated to an integer, so 0 as a rule; also 0 if the search did not converge.
/// After kNoBracket the point is in the curve but not built: its rate is the last one tried. For k
/// outside 0..kLastCurveSlot or a negative n, returns kBadIndex and writes nothing.
std::int32_t HOST_CALL cBootStrap(YieldCurve* curve, const float* flows, const float* times,
                                  std::int16_t n, double periodsPerYear);

// ---- Treasury bills and bonds -------------------------------------------------------------------
// A record of another kind is left alone. A divisor of 0 gives infinite or NaN fields.

/// From `face`, `quote`, `life` and the days in `yield`, writes `price` and `equivYield`. Then
/// replaces `life` by days / 365, and the days by the yield compounded `periodsPerYear` times a
/// year, or continuously if that is not positive.
void HOST_CALL cCalcTBill(TreasuryRec* bill, double periodsPerYear);

enum YieldSource : std::int16_t { kBaseYield = 0, kYieldFound = 1 };

/// Writes `accrued` and `price`, and searches the yield per coupon period between 0.0001 and 0.99.
/// That yield is kNoBracket if there is none, and 0 if the search does not converge; `equivYield`
/// is `frequency` times it. `yield` is the effective annual rate of a YieldSource. The sources 2 to
/// 8 are the floats that follow in the record; any other stores kBadIndex.
void HOST_CALL cCalcTBnd(TreasuryRec* bond, std::int16_t source, double);

// ---- Lognormal short-rate tree ------------------------------------------------------------------
// A stage has the nodes 0..n from the highest rate down and lasts `dt`. Node i leads to nodes i and
// i + 1, which are equally likely. Rates compound annually. A negative n writes nothing.

/// Finds the rates[0..n] at which statePrices[0..n], discounted over the stage, sum to `zeroPrice`.
/// Each rate is exp(-2 * volatility * sqrt(dt)) times the one before, and the top one is searched
/// between 2 * guess and guess / 100, to within about 2e-7. A failure is not reported: the rates
/// are the last ones tried, which start at guess / 100 if that range holds no solution.
void HOST_CALL SolveStage(double guess, const double* statePrices, double* rates, std::int16_t n,
                          double zeroPrice, double volatility, double dt);

/// Writes to values[0..n] what 1 is worth at each node when it is paid at the end of the stage.
void HOST_CALL InitCalcZero(const double* rates, double* values, std::int16_t n, double dt);

/// Turns the next stage's values[0..n+1] into this stage's values[0..n].
void HOST_CALL InductCalcZero(const double* rates, double* values, std::int16_t n, double dt);

/// x to the power y.
double HOST_CALL powit(double x, double y);

// ---- Heath-Jarrow-Morton forward-rate tree ------------------------------------------------------
// Element j of an array belongs to the j-th period ahead. `forwards` holds one plus each rate.
// Volatilities are multiplied by `scale` and, if `proportional` is 1 rather than 0, by the rate.

/// Writes drifts[1..n], and 1 to drifts[0], from elements 1..n of the other arrays. `vol2` is read
/// only with 2 factors; more than 2 write drifts[0] alone, and a negative n nothing.
///
/// With one factor the drifts are free of arbitrage. With two, a zero's mean price after a step
/// misses its forward price by a term of third order in the volatilities. For exact drifts, pass
/// `vol1` negated to this call alone.
void HOST_CALL cCalcHJMMu(float* drifts, const float* forwards, const float* vol1,
                          const float* vol2, float scale, float dt, std::int16_t n,
                          std::int16_t factors, std::int16_t proportional);

/// The branches have the probabilities 1/2, 1/4 and 1/4.
enum Branch : std::int16_t { kDown = -1, kUpUp = 0, kUpDown = 1 };

/// Moves a curve of n maturities along a Branch at time step t: elements 1..n-t+1 of the inputs
/// give next[0..n-t], unless the branch is unknown. Then clears next[n-t+2..n-1]. `next` may be
/// `forwards`. Writes nothing for t outside 0..n+1. Here `dt` comes before `scale`.
void HOST_CALL cCalculateNextTwoFactor(const float* drifts, const float* vol1, const float* vol2,
                                       float* next, const float* forwards, std::int16_t branch,
                                       std::int16_t t, std::int16_t proportional, float dt,
                                       float scale, std::int16_t n);

} // extern "C"
} // namespace drennic
