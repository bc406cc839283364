/*
 * Checks the American option values, greeks and implied volatilities that quadratic and bawvol
 * return. Values are held against known figures, against the closed-form European value where
 * early exercise gains nothing, and against the bare payoff where exercise is due at once. The
 * later cases cover the limit as the rate goes to 0, the greeks' failure results and the round
 * trip from volatility to price and back.
 */
#include "tests/options/pricing/cases.h"

using namespace kestrum;

namespace {

double valueAt(std::int16_t type, const OpPar& option, double spot) {
    return quadratic(baw, type, with(option, &OpPar::asset, spot));
}

/// The same option, with time measured in a unit that makes its maturity this long.
OpPar lasting(double maturity, const OpPar& o) {
    // Variance, rate and dividend are all per unit of time, so scaling them by this ratio keeps
    // their products with the maturity, and so the value, unchanged. Going from a maturity of 1 to
    // 0.25 gives a unit of 4: the rate is multiplied by 4, the volatility by 2.
    const double unit = o.maturity / maturity;
    return {o.asset,          o.volatility * std::sqrt(unit), o.rate * unit, maturity, o.strike,
            o.dividend * unit};
}

} // namespace

TEST_CASE("the approximation has its known values and critical prices") {
    const OpPar plain = lasting(0.6, kAtTheMoney);
    const OpPar paying = lasting(1.7, with(kAtTheMoney, &OpPar::dividend, 0.04));
    CHECK(quadratic(baw, kPut, plain) == toThreeFigures(6.10));
    CHECK(quadratic(baw, kCall, paying) == toThreeFigures(8.14));
    CHECK(quadratic(baw, kPut, paying) == toThreeFigures(7.32));

    // Either side of 81.7, 74.7 and 153.
    CHECK(valueAt(kPut, plain, 81.5) == 18.5);
    CHECK(valueAt(kPut, plain, 82) > 18);
    CHECK(valueAt(kPut, paying, 74.5) == 25.5);
    CHECK(valueAt(kPut, paying, 75) != 25);
    CHECK(valueAt(kCall, paying, 154) == 54);
    CHECK(valueAt(kCall, paying, 152) != 52);
}

TEST_CASE("an option that is never exercised early has its European value") {
    const OpPar noInterest{120, 0.2, 0, 1, 100, 0};
    CHECK(quadratic(baw, kCall, kAtTheMoney) == closedForm(bsop, kCall, kAtTheMoney));
    CHECK(quadratic(baw, kCall, noInterest) == closedForm(bsop, kCall, noInterest));
    CHECK(quadratic(baw, kPut, noInterest) == within(5e-5, 2.1473));
}

TEST_CASE("the value is continuous as the rate goes to 0") {
    const OpPar option = lasting(0.7, {100, 0.2, 0, 1, 100, 0.04});
    // 1e-300 is not 0, yet 1 - exp(-rate * maturity) rounds to 0 there, so a special case for a
    // rate of exactly 0 would not cover it.
    for (const double rate : {0.0, 1e-300, 1e-8})
        CHECK(quadratic(baw, kCall, with(option, &OpPar::rate, rate)) == within(5e-5, 6.3989));

    // A cost of holding the asset makes it pay to exercise a put.
    const OpPar costly = with(option, &OpPar::dividend, -0.04);
    CHECK(quadratic(baw, kPut, costly) ==
          within(5e-5, quadratic(baw, kPut, with(costly, &OpPar::rate, 1e-8))));
}

TEST_CASE("the greeks keep their own bumps and divisors") {
    // Where the put is exercised its value is a straight line of slope -1.
    const OpPar exercised = with(kAtTheMoney, &OpPar::asset, 50);
    // On a line of slope -1, this result means that the difference is divided by 1.0001 times the
    // change in the asset price.
    CHECK(quadratic(bawdel, kPut, exercised) == within(1e-10, -1 / 1.0001));
    CHECK(quadratic(bawvega, kPut, exercised) == 0);

    const auto tooSmall = [](double OpPar::*field) { return with(kAtTheMoney, field, 0.00005); };
    CHECK(quadratic(bawdel, kPut, tooSmall(&OpPar::asset)) == kTooSmallToBump);
    CHECK(quadratic(bawgam, kPut, tooSmall(&OpPar::asset)) == kTooSmallToBump);
    CHECK(quadratic(bawvega, kPut, tooSmall(&OpPar::volatility)) == kTooSmallToBump);
    CHECK(quadratic(bawtheta, kPut, tooSmall(&OpPar::maturity)) == kTooSmallToBump);
}

TEST_CASE("bawvol makes the round trip, and refuses a price that no volatility gives") {
    forEachOption([](std::int16_t type, const OpPar& o) {
        const auto implied = [&](double target) {
            return bawvol(type, o.asset, o.rate, o.maturity, o.strike, kNan, o.dividend, target);
        };
        CHECK(implied(quadratic(baw, type, o)) == within(1e-6, o.volatility));
        CHECK(implied(1000) == kNoBracket);
    });
}
