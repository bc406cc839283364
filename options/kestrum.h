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
    float barrier; ///< As in TrinoPar. In a book it only moves the tree's nodes.
    float rebate;  ///< As in TrinoPar. No effect in a book, where nothing is ever knocked out.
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
/// volatility without the dividend it takes up to 15 corrections of 0.1 times the price error,
/// restarting from `volatility` if they stray, then up to `iterations` of `gain` times it; yields
/// once for each.
///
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
    /// In every mode the nodes are placed on it, or on the strike if it is 1e-6 or less. A barrier
    /// mode tests it even then: an up-and-out option with a barrier of 0 is knocked out at once.
    double barrier;
    double rebate; ///< Paid on a knock-out, except out of the money at expiry.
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
/// The price and the greeks are NaN, and the volatility is unchanged, when memory runs out or the
/// lattice is unstable: when |r - q - sigma^2 / 2| sqrt(T / steps) exceeds |sigma|. More steps cure
/// that.
///
/// With kTrinoImplied the option is valued at the volatility that gives the price `target`. The
/// lattice's value has small jumps, so the price may miss by up to 0.02 max(1, |target|). For a
/// call a volatility above 1 counts only if its lattice keeps 90 % of the asset's forward. When
/// none is found, the volatility is kNoBracket and the other results mean nothing. One may exist
/// even so: a barrier option's value need not be monotonic in the volatility, and a search that
/// starts far from the answer can miss it.
void HOST_CALL CallTrino(std::int16_t type, const TrinoPar* option, std::int16_t mode,
                         double target, std::int16_t steps, TrinoOut* out);

/// `CallTrino` on one record, with its `expiry` as the time to maturity. Writes the record's price,
/// greeks and volatility.
void HOST_CALL CallTrinoStr(std::int16_t type, PosRec* position, std::int16_t mode, double asset,
                            double target, std::int16_t steps);

// ---- The book -----------------------------------------------------------------------------------
// `stock` is the number of units of the asset held. A position's time to maturity is its expiry
// less the valuation time. `steps` is 0 to value American options by `baw`, or the number of steps
// of a trinomial tree, which yields as in `CallTrino`. A position whose lattice would be unstable
// (see there) is valued as with 0 steps.

/// Sorts table[1..n] by strike, then by expiry, keeping the order of equals. NaN sorts last.
void HOST_CALL NewSort(PosRec* table, std::int16_t n);

/// Removes record k from table[1..n] by moving those behind it down. The host lowers the count.
/// Does nothing for k outside 1..n.
void HOST_CALL NewZero(PosRec* table, std::int16_t n, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t, std::int16_t k);

/// Writes every record's price and greeks, and their sums over the book. Any kind but its table's
/// American one is European. A position that expired before `time` is closed out: its quantity
/// becomes 0. At or past expiry a record is valued with 0.00001 years to go.
///
/// A forward's theta is (v - q) F + r K exp(-rT), which has the opposite sign to an option's.
/// By `baw`, a volatility below 0.0001 gives a vega of kTooSmallToBump, and such an asset price a
/// delta and a gamma of it. These enter the totals like any other number.
///
/// Negative `steps` are 3. The tree writes a record's volatility back, sometimes one rounding off.
/// A record whose tree has no memory gets NaN, and so do the totals.
void HOST_CALL PortGreeks(GreekTotals* totals, PosRec* puts, PosRec* calls, PosRec* forwards,
                          float stock, double asset, float time, std::int16_t steps);

enum CurveMode : std::int16_t { kPriceCurve = 0, kVolatilityCurve = 1 };

/// The value of the book along a curve; yields at each point. Other modes write nothing.
///   kPriceCurve: values[0..n] at equal steps from range[0] (at least 0.001) to range[1].
///   kVolatilityCurve: values[0..100] at `asset`, with each option's volatility multiplied by 0.50,
///   0.51, ... 1.50. Forwards are left out, and a lattice's stability is judged at each point.
///
/// Within 0.0001 years of expiry an option is worth its payoff, and after expiry nothing; earlier
/// it counts only if its kind belongs in its table. A record valued on the tree keeps its last
/// value as its price. With negative `steps`, or no memory for the tree, `baw` is used.
void HOST_CALL NewReCalc(float* values, std::int16_t n, PosRec* puts, PosRec* calls,
                         PosRec* forwards, const float* range, float stock, double time,
                         std::int16_t mode, double asset, std::int16_t steps);

/// The value of one unit of `position`, taken as a `kind`, in values[0..n]: at equal steps from
/// `low` (at least 0.001) to `high`. From 0.00001 years before expiry on it is the payoff.
/// kUnderlying gives the asset prices themselves; an unknown kind writes nothing.
void HOST_CALL OptradExposure(float* values, const PosRec* position, std::int16_t kind,
                              std::int16_t n, float low, float high, double time);

// ---- Hedging ------------------------------------------------------------------------------------

/// The greeks to bring to 0, each with an instrument of its own.
enum HedgeMode : std::int16_t {
    kNeutDelta,
    kNeutGamma,
    kNeutVega,
    kNeutTheta,
    kNeutDeltaGamma,
    kNeutDeltaVega,
    kNeutDeltaTheta,
    kNeutGammaVega,
    kNeutGammaTheta,
    kNeutVegaTheta,
    kNeutDeltaGammaVega,
};

/// The chosen instruments cannot make the hedge.
inline constexpr double kNoHedge = -99999.0;
/// No memory for the hedge; -99996 and -99997 say the same of later allocations.
inline constexpr double kNoHedgeMemory = -99995.0;

/// One element for each put, call and forward in turn, by the tables' truncated counts. It counts
/// from 1 and has two elements at least.
using HedgeVec = double*;

/// The quantities to add to a book for the greeks of a HedgeMode to vanish. Call `PortGreeks`
/// first. Uses the first instruments marked with a positive number in `hedge`, and instrument 1 for
/// want of more. Their marks are replaced by the quantities. An unknown mode writes nothing.
///
/// Element 0 is written only on failure:
///   one greek: kNoHedge in the instrument's own element, if its greek is 0 or NaN;
///   delta and one more: kNoHedge in element 0, or the inverse's first entry if that is NaN or
///     -99990 and below;
///   gamma and vega: the determinant in element 0 and kNoHedge in the first instrument's, if the
///     determinant is NaN or within 1e-8 of 0;
///   the rest: kNoHedge in element 0, also if the inverse's first entry is NaN or -999 and below.
/// Without memory, element 0 receives one of the codes from kNoHedgeMemory to kNoHedge.
void HOST_CALL Neutralize(const GreekTotals* totals, const PosRec* puts, const PosRec* calls,
                          const PosRec* forwards, HedgeVec hedge, std::int16_t mode);

// ---- Simulation ---------------------------------------------------------------------------------

/// Seeds the calling thread's uniform generator, which starts at 1. A deviate that `GasDev` holds
/// is still returned first.
void HOST_CALL SetSeed(std::int16_t seed);

/// A standard normal deviate. They come in pairs; the second is held for the next call on any
/// thread.
double HOST_CALL GasDev();

/// Simulates the value of the book at `horizon`, less `offset`, into results[1..paths], which
/// ascend if none is NaN. The logarithm of the asset's growth is normal with mean results[0], which
/// is left alone, and standard deviation `deviation`. Positions are valued as by `NewReCalc`.
///
/// Yields at each path and shows its progress as the text of `status`. Every 100 paths (on a tree:
/// 50 with 100 steps, 25 with 200, else 5) it reads the text of `stop`. If that begins with '%', it
/// shows "User Stopped Simulation" and returns with the finished paths unsorted.
void HOST_CALL OpRMGT(Window status, Window stop, float* results, std::int16_t paths, PosRec* puts,
                      PosRec* calls, PosRec* forwards, double horizon, double asset, float stock,
                      double deviation, double offset, std::int16_t steps);

/// Bins sample[1..n] between the maximum in edges[0] and the minimum in edges[1]. Replaces
/// edges[0..bins] by the edges from the lowest up, and adds to counts[1..bins] the number of values
/// in each [edges[j-1], edges[j]). A negative number of bins writes nothing.
///
/// The outer edges lie just beyond the range, but past a magnitude of 2048 the lowest is the
/// minimum itself. In a range only a few roundings wide, the inner edges can pass the top one.
void HOST_CALL CalcHisto(std::int16_t n, std::int16_t bins, const float* sample, float* counts,
                         float* edges);

// ---- Payoffs at expiry and sensitivity curves ---------------------------------------------------
// A curve has the points 0..n at equal steps, and a negative n writes nothing. The asset prices are
// a running single-precision sum, so the last may miss `high` by some roundings.

/// One option leg; arrays of them count from 0.
struct PutCallRec {
    float strike;
    float quantity;
    float aux; ///< The host's own; moves with the leg.
};
static_assert(sizeof(PutCallRec) == 12 && offsetof(PutCallRec, quantity) == 4);

struct Holdings {
    float shares;
    float futures;
};
static_assert(sizeof(Holdings) == 8);

/// The value at expiry, less `cost`, of shares, futures and option legs in values[0..n]. On entry
/// values[0] is the futures price and values[1] an amount to add; the array holds at least those.
/// With an n of 0, values[1] is cleared.
void HOST_CALL RecalcPval(float* values, const PutCallRec* puts, const PutCallRec* calls,
                          std::int16_t n, std::int16_t putCount, std::int16_t callCount, float low,
                          float high, const Holdings* holdings, float cost);

/// Removes the first of legs[0..count-1] with this strike, if any, and lowers the count.
void HOST_CALL ZeroPutCall(std::int16_t* count, PutCallRec* legs, float strike);

/// Moves the last of legs[0..count-1] to its place among the others, which ascend by strike.
void HOST_CALL SortPutCall(std::int16_t count, PutCallRec* legs);

/// The payoff of one unit of kUnderlying, kEuropeanPut or kEuropeanCall in values[0..n]. Other
/// kinds write nothing.
void HOST_CALL OpayExposure(float* values, const float* strike, std::int16_t kind, std::int16_t n,
                            float low, float high);

/// Runs one field of `option` (`parameter` 0 to 5, in the order of OpPar) over the x range of
/// `range`. Writes the field to x[0..n], and to y[0..n] `multiplier` times `bsop`, `delta`,
/// `gamma`, `vega`, `theta` or `rho` (`quantity` 0 to 5). An unknown quantity writes only x[0], an
/// unknown parameter nothing.
void HOST_CALL PortSens(std::int16_t type, float* y, const OpPar* option, const PlotRange* range,
                        std::int16_t n, std::int16_t quantity, std::int16_t parameter,
                        std::int16_t multiplier, float* x);

/// Interpolates y[0..n] linearly over ascending x[0..n], flat beyond the ends. Of equal abscissas
/// the first counts; NaN gives y[0]. A negative n gives NaN.
float HOST_CALL Lint(std::int16_t n, const float* x, const float* y, float at);

// ---- Distributions and charts -------------------------------------------------------------------
// Drawing uses the pen and brush that the host has selected. A negative n draws and writes nothing.

/// The density at x of a variable whose logarithm is normal with this mean and standard deviation.
float HOST_CALL lgnorm(float mean, float deviation, float x);

/// The distribution of the asset price after n binomial steps, when its logarithm drifts by `drift`
/// a year: probabilities[0..n] and prices[0..n], from the highest price down. Returns the mean
/// logarithmic return, which is drift * horizon; NaN for a negative n. The up probability is not
/// checked, and if the highest price overflows a float all prices are infinite.
float HOST_CALL BinFreq(float asset, float drift, float volatility, float horizon, std::int16_t n,
                        float* probabilities, float* prices);

/// Finds the extremes of values[0..n]. Returns 1 if the maximum is above limits[0], plus 2 if the
/// minimum is below limits[1]; 0 for a negative n.
std::int16_t HOST_CALL SetScale(const float* values, const float* limits, std::int16_t n,
                                float* maximum, float* minimum);

inline constexpr std::int16_t kZeroLine = -1;

/// Draws a line through values[0..n], spread evenly over the x range. With `mode` kZeroLine it
/// draws y = 0 across that range instead, whatever n is.
void HOST_CALL DrawPval(DeviceContext context, const PlotMap* map, const PlotRange* range,
                        const float* values, std::int16_t n, std::int16_t mode);

/// Draws a line through the points of x[0..n] and y[0..n].
void HOST_CALL DrawFreq(DeviceContext context, const PlotMap* map, std::int32_t, const float* y,
                        const float* x, std::int16_t n, std::int32_t);

/// Draws `lgnorm` in n segments, each ending one n-th of the x range further on. The first starts
/// at an x of one such step. Whatever n is, raises `range->xMin` to 0.01.
void HOST_CALL DrawLgN(DeviceContext context, const PlotMap* map, PlotRange* range, float mean,
                       float deviation, std::int16_t n);

enum BarMode : std::int16_t { kBars = 0, kBarOutline = 1 };

/// Draws values[0..n] with `range` filling `width` by `height` device units: as n + 1 bars standing
/// on `yBottom`, or as a line through their top left corners. Other modes draw nothing.
void HOST_CALL DrawBar(DeviceContext context, const PlotRange* range, std::int32_t width,
                       std::int32_t height, const float* values, std::int16_t n, std::int16_t mode,
                       std::int32_t);

// ---- Validators ---------------------------------------------------------------------------------
// Each shows the first fault that it finds in a modal message box, which yields while it is open.
// NaN is always a fault.

/// One period of a binomial tree.
struct BinPar {
    float strike;
    float uptick; ///< Gross factor.
    float asset;
    float rate; ///< Per period.
    float downtick;
    float prob; ///< Output: the risk-neutral up probability.
    float face;
};
static_assert(sizeof(BinPar) == 28 && offsetof(BinPar, prob) == 20);

/// Returns 1 if valid, else -1. Writes `prob` once strike, ticks and rate have passed.
std::int16_t HOST_CALL CheckBinpar(Window owner, BinPar* period);

/// Returns 0 if valid, else -1 to -6 for the first faulty field. Rate and dividend may be 0; the
/// others must be positive.
std::int16_t HOST_CALL CheckOpPar(Window owner, const OpPar* option);

/// As `CheckOpPar`, but `maturity` is a view date, which may be 0, and every fault returns -1.
std::int16_t HOST_CALL CheckOpPar1(Window owner, const OpPar* option);

} // extern "C"
} // namespace kestrum
