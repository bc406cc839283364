// Kestrum: option valuation and risk.
//
// Units. Times are in years. Rates and dividend yields are continuously compounded per year and
// volatilities are per year, all as fractions (0.05 is 5 %). Greeks are per unit of their input;
// theta is the change of value per year of passing time.
//
// Types. Unless an export says otherwise, `type` is 1 for a call and anything else for a put.
// Unnamed arguments are accepted and not read. a[0..n] includes both ends.
//
// Calls. Make one call at a time, with valid pointers; none is kept after the call. An export that
// "yields" hands at most one pending message at a time to the calling thread's window procedures.
// Those must not call into Kestrum until the outer call has returned.
#pragma once

#include "platform/host.h"

#include <cstddef>
#include <cstdint>

namespace kestrum {

using platform::DeviceContext;
using platform::PlotMap;
using platform::Window;

/// No root between the ends of a search, or a value on the way that is not a number.
inline constexpr double kNoBracket = -999.0;

// ---- Records that several families share --------------------------------------------------------

/// The parameters of one option.
struct OpPar {
    double asset;
    double volatility;
    double rate;
    double maturity;
    double strike;
    double dividend;
};
static_assert(sizeof(OpPar) == 48 && offsetof(OpPar, maturity) == 24);

/// The values of `PosRec::kind`; the exposure curves also take kUnderlying.
enum Kind : std::int16_t {
    kUnderlying = 0,
    kAmericanPut = 2,
    kAmericanCall = 3,
    kEuropeanPut = 4,
    kEuropeanCall = 5,
};

/// One option or forward position. A book is three tables of these: puts, calls and forwards.
///
/// A table counts from 1. Of element 0 only `quantity` is read: the number of records, truncated to
/// a 16-bit integer. A negative number, or one that is NaN, means an empty table. The table decides
/// between put and call; `kind` only decides between American and European.
struct PosRec {
    std::int16_t kind; ///< Not read for a forward.
    std::int16_t host; ///< The host's own; moves with the record.
    float strike;      ///< For a forward, the delivery price.
    float volatility;  ///< For a forward, a carry rate on top of `rate`.
    float rate;
    float expiry; ///< On the same axis as a valuation time or horizon.
    float dividend;
    float quantity; ///< Signed number held.
    float price;    ///< This and the four greeks are outputs, for one unit.
    float delta;
    float gamma;
    float vega;
    float theta;
    float barrier; ///< Read by the trinomial tree only; 1e-6 or less means none.
    float rebate;  ///< Paid on a knock-out.
};
static_assert(sizeof(PosRec) == 56 && offsetof(PosRec, strike) == 4 &&
              offsetof(PosRec, quantity) == 24 && offsetof(PosRec, barrier) == 48);

/// The value and greeks of a whole book.
struct GreekTotals {
    float value;
    float delta;
    float gamma;
    float vega;
    float theta;
};
static_assert(sizeof(GreekTotals) == 20);

/// The data values at the four edges of a chart.
struct PlotRange {
    float yTop;
    float yBottom;
    float xMin;
    float xMax;
};
static_assert(sizeof(PlotRange) == 16 && offsetof(PlotRange, xMin) == 8);

extern "C" {

// ---- European options: Black-Scholes-Merton -----------------------------------------------------
// Nothing is validated: the greeks pass infinities and NaN through.

/// The standard normal distribution function, to within 2e-5.
double HOST_CALL cumnorm(double x);

/// The value of a European option; 0 where the formula is negative or NaN. At a maturity of 0 that
/// is the intrinsic value.
double HOST_CALL bsop(std::int16_t type, double rate, double maturity, double strike, double asset,
                      double volatility, double dividend);

/// Change of value per unit of asset price.
double HOST_CALL delta(std::int16_t type, double rate, double maturity, double strike, double asset,
                       double volatility, double dividend);

/// Change of delta per unit of asset price, the same for a put and a call.
HOST_LINKAGE_CLEAR_OF_LIBC double HOST_CALL gamma(double rate, double maturity, double strike,
                                                  double asset, double volatility, double dividend);

/// Change of value per unit of volatility, the same for a put and a call.
double HOST_CALL vega(double rate, double maturity, double strike, double asset, double volatility,
                      double dividend);

/// Change of value per year of passing time.
double HOST_CALL theta(std::int16_t type, double rate, double maturity, double strike, double asset,
                       double volatility, double dividend);

/// Change of value per unit of interest rate.
double HOST_CALL rho(std::int16_t type, double rate, double maturity, double strike, double asset,
                     double volatility, double dividend);

/// The volatility at which `bsop` equals `target`, searched between 0.0001 and 10 to within 1e-6.
/// Returns kNoBracket when no volatility in that range gives the price, and 0 when the search does
/// not converge.
double HOST_CALL impvol(std::int16_t type, double rate, double maturity, double strike,
                        double asset, double, double, double target, double dividend, std::int16_t);

} // extern "C"
} // namespace kestrum
