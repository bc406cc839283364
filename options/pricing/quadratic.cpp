/*
 * Values an American option as its European value plus an early-exercise premium, and derives
 * greeks and an implied volatility from that. The costly part is the search in prepareAmerican for
 * the critical asset price; americanValue then evaluates any spot in closed form from the stored
 * result. Delta and gamma reuse one prepared option, while vega and theta change a term on which
 * the critical price depends and so prepare the bumped option anew. The host entry points at the
 * end build an Option from their arguments and forward to these functions.
 */
#include "options/pricing/quadratic.h"

#include "options/pricing/implied.h"

namespace kestrum {
namespace {

// The limits are absolute asset prices, not multiples of the strike, so they bound the critical
// price that can be found.
constexpr double kLowestCritical = 0.1;
constexpr double kHighestCritical = 100000;
constexpr double kCallTolerance = 1e-6;
constexpr double kPutTolerance = 1e-5;
// This must stay equal to 1 + kBump, because delta and vega multiply by the one and divide by the
// other.
constexpr double kBumpFactor = 1.0001;

/// Without interest, only dividends can make early exercise pay.
bool neverExercisedEarly(const Option& option) {
    return option.rate == 0 &&
           (option.side == Side::call ? option.dividend <= 0 : option.dividend >= 0);
}

/// The paper's q2 for a call and q1 for a put.
double premiumExponent(const Option& option) {
    const auto& [side, rate, maturity, strike, volatility, dividend] = option;
    const double variance = volatility * volatility;
    const double m = 2 * rate / variance;
    const double n = 2 * (rate - dividend) / variance;
    // For a small rate k is about rate * maturity, so 4 * m / k tends to 8 / (variance *
    // maturity): a variance of 0.04 over half a year gives 400. A rate tiny enough for the
    // exponential to round to 1 takes that branch too.
    const double k = 1 - std::exp(-rate * maturity);
    // As the rate goes to 0 so do m and k, and their ratio has a limit.
    const double ratio = k == 0 ? 8 / (variance * maturity) : 4 * m / k;
    const double root = std::pow((n - 1) * (n - 1) + ratio, 0.5);
    // A positive ratio makes the root larger than |n - 1|, so the exponent is positive for a call
    // and negative for a put, and the premium fades as the spot moves away from the critical
    // price. With n = 0 and a ratio of 400 the root is about 20.02, giving 10.51 for a call and
    // -9.51 for a put.
    return (-(n - 1) + (side == Side::call ? root : -root)) / 2;
}

/// The search for the critical price.
struct SolveCtx {
    const European& european;
    double rootMaturity;
    double exponent;
    double coefficient; ///< That of the last trial, which is the one the premium uses.
};

/// Exercising less holding, if `trial` were the critical price.
template <Side side>
double exerciseAdvantage(double trial, SolveCtx& search) {
    constexpr double kSign = side == Side::call ? 1 : -1;
    const European& european = search.european;
    const NetSpot net = netSpot(european, trial);
    const double d1 = deltaD1(european.option, search.rootMaturity, net.logMoneyness);

    // The paper has the trial price itself here, not net of dividends. Hosts' figures rest on this.
    search.coefficient = kSign * (1 - normalCdf(kSign * d1) * european.dividendDiscount) *
                         net.price / search.exponent;
    const double exercised =
        exerciseValue(side, european.option.strike, net.price / european.dividendDiscount);
    // This is 0 where exercising pays just what holding is worth, which makes the two branches of
    // americanValue meet at the critical price.
    return exercised - (europeanValue(european, net) + search.coefficient);
}

// Both lambdas capture the context by reference, since each trial overwrites its coefficient and
// prepareAmerican reads that back.
numerics::Root findCritical(SolveCtx& search) {
    const auto bawccrit = [&](double x) { return exerciseAdvantage<Side::call>(x, search); };
    const auto bawpcrit = [&](double x) { return exerciseAdvantage<Side::put>(x, search); };
    return search.european.option.side == Side::call
               ? numerics::brentRoot(bawccrit, kLowestCritical, kHighestCritical, kCallTolerance)
               : numerics::brentRoot(bawpcrit, kLowestCritical, kHighestCritical, kPutTolerance);
}

double americanPrice(const Option& option, double spot) {
    return americanValue(prepareAmerican(option), spot);
}

} // namespace

American prepareAmerican(const Option& option) {
    // Zeroed, so exercisedEarly is false on the early return below and americanValue uses the
    // European value.
    American american{};
    american.european = prepareEuropean(option);
    if (neverExercisedEarly(option))
        return american;

    SolveCtx search{american.european, std::pow(option.maturity, 0.5), premiumExponent(option), 0};
    const numerics::Root critical = findCritical(search);
    // Any other outcome of the search also leads to the European value, whatever the remaining
    // fields then hold.
    american.exercisedEarly = critical.outcome == numerics::Root::found;
    american.critical = critical.x;
    american.exponent = search.exponent;
    // Must be read after findCritical, because the 0 put into the context is only a placeholder
    // until the first trial.
    american.coefficient = search.coefficient;
    return american;
}

double americanValue(const American& american, double spot) {
    if (!american.exercisedEarly)
        return europeanValue(american.european, spot);

    const Option& option = american.european.option;
    // Both comparisons are strict, so a spot exactly at the critical price counts as exercised.
    const bool held =
        option.side == Side::call ? spot < american.critical : spot > american.critical;
    if (!held)
        return exerciseValue(option.side, option.strike, spot);
    // With an exponent of 10.51, a call at 90 % of its critical price keeps 0.9^10.51, about a
    // third, of the coefficient as premium.
    return std::pow(spot / american.critical, american.exponent) * american.coefficient +
           europeanValue(american.european, spot);
}

// Delta and vega divide by kBump times the bumped input, which is 0.01 % more than the bump.

double americanDelta(const American& american, double spot) {
    if (spot < kBump)
        return kTooSmallToBump;
    // A spot of 100 is bumped to 100.01, and the divisor is then 0.010001.
    const double bumped = spot * kBumpFactor;
    return (americanValue(american, bumped) - americanValue(american, spot)) / (bumped * kBump);
}

double americanGamma(const American& american, double spot) {
    if (spot < kBump)
        return kTooSmallToBump;
    // A second difference over the spot and two points above it, all valued with the same critical
    // price. At a spot of 100 the step is 0.01 and the divisor 0.0001.
    const double step = spot * kBump;
    const double ends = americanValue(american, spot + 2 * step) + americanValue(american, spot);
    return (ends - 2 * americanValue(american, spot + step)) / (step * step);
}

double americanVega(const American& american, double spot) {
    const Option& option = american.european.option;
    if (option.volatility < kBump)
        return kTooSmallToBump;
    const Option bumped = withVolatility(option, option.volatility * kBumpFactor);
    return (americanPrice(bumped, spot) - americanValue(american, spot)) /
           (bumped.volatility * kBump);
}

double americanTheta(const American& american, double spot) {
    const Option& option = american.european.option;
    if (option.maturity < kBump)
        return kTooSmallToBump;
    // The bump is absolute, in years. The longer-lived value is the one subtracted, so theta is
    // negative where more time is worth more.
    const Option bumped = withMaturity(option, option.maturity + kBump);
    return (americanValue(american, spot) - americanPrice(bumped, spot)) / kBump;
}

// Type 1 is a call and every other number a put, by sideOf; the trinomial entry points read types
// differently.
double HOST_CALL baw(std::int16_t type, double asset, double rate, double maturity, double strike,
                     double volatility, double dividend) {
    return americanPrice({sideOf(type), rate, maturity, strike, volatility, dividend}, asset);
}

// The volatility argument is unnamed and ignored. NaN stands in its place until a trial volatility
// replaces it, and each price goes through americanPrice, which prepares the option afresh for
// that trial.
double HOST_CALL bawvol(std::int16_t type, double asset, double rate, double maturity,
                        double strike, double, double dividend, double target) {
    const Option option{sideOf(type), rate, maturity, strike, numerics::kNaN, dividend};
    return impliedVolatility(americanPrice, option, asset, target);
}

double HOST_CALL bawdel(std::int16_t type, double asset, double rate, double maturity,
                        double strike, double volatility, double dividend) {
    const Option option{sideOf(type), rate, maturity, strike, volatility, dividend};
    return americanDelta(prepareAmerican(option), asset);
}

double HOST_CALL bawgam(std::int16_t type, double asset, double rate, double maturity,
                        double strike, double volatility, double dividend) {
    const Option option{sideOf(type), rate, maturity, strike, volatility, dividend};
    return americanGamma(prepareAmerican(option), asset);
}

double HOST_CALL bawvega(std::int16_t type, double asset, double rate, double maturity,
                         double strike, double volatility, double dividend) {
    const Option option{sideOf(type), rate, maturity, strike, volatility, dividend};
    return americanVega(prepareAmerican(option), asset);
}

// Up to two critical prices are searched for here: one for the given maturity and one, inside
// americanTheta, for the longer one.
double HOST_CALL bawtheta(std::int16_t type, double asset, double rate, double maturity,
                          double strike, double volatility, double dividend) {
    const Option option{sideOf(type), rate, maturity, strike, volatility, dividend};
    return americanTheta(prepareAmerican(option), asset);
}

} // namespace kestrum
