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
/// The input of a finite-difference greek is below 0.0001.
inline constexpr double kTooSmallToBump = -999.0;
/// A fit ran out of iterations at an estimate that is 0 or not a number.
inline constexpr double kNoEstimate = -999.0;
/// No usable tree or grid: a count or probability out of range, or a singular system.
inline constexpr double kBadLattice = -1.0;
/// A binomial tree's first or second work array could not be allocated.
inline constexpr double kNoFirstArray = -9.0;
inline constexpr double kNoSecondArray = -10.0;
/// The tree of `cbinud` or `pbinud` had no memory, or a value that is negative or not a number.
inline constexpr double kTreeFailed = -9.0;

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

// ---- American options: Barone-Adesi-Whaley ------------------------------------------------------
// The asset price comes first here, unlike in `bsop`.

/// The value of an American option by the quadratic approximation. It is the European value when
/// early exercise never pays, or no critical asset price is found between 0.1 and 100000.
double HOST_CALL baw(std::int16_t type, double asset, double rate, double maturity, double strike,
                     double volatility, double dividend);

/// The volatility at which `baw` equals `target`, with the range and sentinels of `impvol`.
double HOST_CALL bawvol(std::int16_t type, double asset, double rate, double maturity,
                        double strike, double, double dividend, double target);

/// Delta of `baw`, from a rise of 0.01 % in the asset price; kTooSmallToBump below 0.0001.
double HOST_CALL bawdel(std::int16_t type, double asset, double rate, double maturity,
                        double strike, double volatility, double dividend);

/// Gamma of `baw`, from two such rises; kTooSmallToBump for an asset price below 0.0001.
double HOST_CALL bawgam(std::int16_t type, double asset, double rate, double maturity,
                        double strike, double volatility, double dividend);

/// Vega of `baw`, from a rise of 0.01 % in the volatility; kTooSmallToBump below 0.0001.
double HOST_CALL bawvega(std::int16_t type, double asset, double rate, double maturity,
                         double strike, double volatility, double dividend);

/// Theta of `baw`, from 0.0001 years more to expiry; kTooSmallToBump for a maturity below that.
double HOST_CALL bawtheta(std::int16_t type, double asset, double rate, double maturity,
                          double strike, double volatility, double dividend);

// ---- Binomial trees -----------------------------------------------------------------------------
// Each export returns kBadLattice for too few steps: fewer than 1, unless it says otherwise. The
// pricers return kNoFirstArray or kNoSecondArray when memory runs out.

struct TreeGreeks {
    double price;
    double delta;
    double gamma;
    double vega; ///< Never written.
    double theta;
};
static_assert(sizeof(TreeGreeks) == 40 && offsetof(TreeGreeks, theta) == 32);

/// The value of a European option. When the up probability lies outside [0, 1] or is NaN, returns
/// kBadLattice and stores it in `badProbability`, which is otherwise left alone.
double HOST_CALL binop(std::int16_t type, std::int16_t steps, const OpPar* option,
                       double* badProbability);

/// The value of an American put or call on at least 3 steps; kBadLattice when the up probability
/// lies outside [0, 1] or is NaN. `greeks` is written only on success.
double HOST_CALL amput(std::int16_t steps, const OpPar* option, TreeGreeks* greeks);
double HOST_CALL amcall(std::int16_t steps, const OpPar* option, TreeGreeks* greeks);

/// The delta of an American put or call on the host's own tree: each step multiplies the asset
/// price by `up` or by 1 / `up`, and money by `growth`. The up probability is not checked.
double HOST_CALL ampdel(std::int16_t steps, std::int32_t, double probability, double asset,
                        double strike, double up, double, double growth, std::int32_t);
double HOST_CALL amcdel(std::int16_t steps, std::int32_t, double probability, double asset,
                        double strike, double up, double, double growth, std::int32_t);

/// The up factor at which an American put or call is worth `target`, to less than `tolerance`, on a
/// tree where money and the asset grow by `growth` a step. Starts at `up` (at 1.1 if that is below
/// 1) and adds `gain` times the price error in each iteration; yields once per iteration.
/// A negative result is a failure: kTreeFailed or, when the iterations run out, minus the magnitude
/// of the last estimate or kNoEstimate.
double HOST_CALL pbinud(std::int16_t steps, double asset, double strike, double up, double growth,
                        double, double target, double tolerance, std::int16_t iterations,
                        double gain);
double HOST_CALL cbinud(std::int16_t steps, double asset, double strike, double up, double growth,
                        double, double target, double tolerance, std::int16_t iterations,
                        double gain);

/// The volatility at which the tree of `amput` or `amcall` gives `target`, searched between the
/// lowest one with a usable up probability (at most 0.1) and 10. Returns kNoBracket when none in
/// that range does, 0 when the search does not converge and kNoFirstArray when memory runs out.
double HOST_CALL binvol(std::int16_t type, std::int16_t steps, double asset, double strike, double,
                        double rate, double maturity, double dividend, double target);

// ---- American options on a finite-difference grid -----------------------------------------------
// Call `setdif`, then the others with the same `priceSteps` and `maxPrice`, then `cleanit`.

/// Replaces the grid by one with `priceSteps` equal steps from 0 to `maxPrice`. Returns 0, or with
/// no grid left: -1 to -6 by the last array that could not be allocated, -1 for no steps.
std::int16_t HOST_CALL setdif(std::int16_t priceSteps, double maxPrice);

/// Releases the grid, if there is one.
void HOST_CALL cleanit();

/// The value of an American option at the grid price at or below `asset`, by the implicit scheme.
/// Returns kBadLattice without a grid, for `priceSteps` below 2 or above the grid's, for negative
/// `timeSteps`, for an asset price outside [0, maxPrice], and when a time step is singular.
double HOST_CALL findif(std::int16_t type, double rate, double maturity, double strike,
                        double asset, double volatility, double dividend, std::int16_t priceSteps,
                        std::int16_t timeSteps, double maxPrice);

/// The volatility at which `findif` is within 0.0001 of `target`. From the European implied
/// volatility it takes up to 15 corrections of 0.1 times the price error, restarting from
/// `volatility` if they stray, then up to `iterations` of `gain` times it; yields once for each.
/// A negative result is a failure: kBadLattice for arguments that `findif` refuses or, when the
/// iterations run out, minus the magnitude of the last estimate or kNoEstimate.
double HOST_CALL difvol(std::int16_t type, double rate, double maturity, double strike,
                        double asset, double volatility, double dividend, std::int16_t priceSteps,
                        std::int16_t timeSteps, double maxPrice, double target,
                        std::int16_t iterations, double gain);

/// Copies in[0..priceSteps-1] to `out`, which may be the same array, raising each value to the
/// exercise value at its grid price. Writes nothing without a grid of at least that many steps.
void HOST_CALL early(double* out, std::int16_t type, const double* in, double strike,
                     std::int16_t priceSteps);

/// Solves lower[j] u[j-1] + diagonal[j] u[j] + upper[j] u[j+1] = right[j] for u[1..n], without
/// pivoting; needs no grid. All six arrays count from 1 and hold n + 1 elements. Returns 0, or -j
/// when the pivot of row j is 0 or NaN, with u[1..j-1] overwritten. An n below 1 gives -1.
std::int16_t HOST_CALL tridag(const double* lower, const double* diagonal, const double* upper,
                              const double* right, double* u, std::int16_t n, double* work);

// ---- Trinomial trees: vanilla and barrier options -----------------------------------------------

enum TrinoMode : std::int16_t {
    kTrinoEuro = 1000,
    kTrinoAmer,
    kTrinoDownOutEuro,
    kTrinoDownOutAmer,
    kTrinoDownInEuro,
    kTrinoDownInAmer,
    kTrinoUpOutEuro,
    kTrinoUpOutAmer,
    kTrinoUpInEuro,
    kTrinoUpInAmer,
};

/// Added to a TrinoMode, asks for the implied volatility first.
inline constexpr std::int16_t kTrinoImplied = 1000;

/// All but the asset price are rounded to single precision.
struct TrinoPar {
    double asset;
    double volatility; ///< Where a search for the implied volatility starts.
    double rate;
    double maturity;
    double strike;
    double dividend;
    double barrier; ///< 1e-6 or less means none.
    double rebate;  ///< Paid on a knock-out, except out of the money at expiry.
};
static_assert(sizeof(TrinoPar) == 64 && offsetof(TrinoPar, barrier) == 48);

/// Single-precision results, widened.
struct TrinoOut {
    double price;
    double delta;
    double gamma;
    double vega;
    double theta;
    double volatility; ///< The one used, give or take a rounding.
};
static_assert(sizeof(TrinoOut) == 48 && offsetof(TrinoOut, volatility) == 40);

/// Values an option with its greeks on `steps` time steps, raised to 3; yields at each step of each
/// valuation but the last three.
///
/// Here `type` is -1 or 2 for a put and 0 or 1 for a call; any other value repeats the choice of
/// the last trinomial valuation. `mode` is a TrinoMode; an unknown one repeats the last results.
///
/// With kTrinoImplied the option is valued at the volatility that gives the price `target`. When
/// there is none, the volatility is kNoBracket and the other results mean nothing. When memory runs
/// out, the price and the greeks are NaN and the volatility is the one passed in.
void HOST_CALL CallTrino(std::int16_t type, const TrinoPar* option, std::int16_t mode,
                         double target, std::int16_t steps, TrinoOut* out);

/// `CallTrino` on one record, with its `expiry` as the time to maturity. Writes the record's price,
/// greeks and volatility.
void HOST_CALL CallTrinoStr(std::int16_t type, PosRec* position, std::int16_t mode, double asset,
                            double target, std::int16_t steps);

} // extern "C"
} // namespace kestrum
