/*
 * Checks the closed-form pricing functions against known values, identities between them and their
 * own slopes, then turns prices back into volatilities. The error of cumnorm, up to about 1e-5,
 * limits the comparisons with slopes but not the identities, which hold almost to the last digit.
 */
#include "tests/options/pricing/cases.h"

using namespace kestrum;

namespace {

double impliedBy(std::int16_t type, const OpPar& o, double target) {
    // NaN carries through arithmetic, so the round trips also show that these two arguments don't
    // enter the result.
    return impvol(type, o.rate, o.maturity, o.strike, o.asset, kNan, kNan, target, o.dividend, -1);
}

} // namespace

TEST_CASE("cumnorm follows the normal distribution, with the library's own constants") {
    for (int i = -1000; i <= 1000; i += 7) {
        const double x = i / 100.0;
        CHECK(cumnorm(x) == within(2e-5, 0.5 * std::erfc(-x / std::sqrt(2.0))));
    }
    // At 0 the five coefficients simply add up, to 1.253343.
    CHECK(cumnorm(0) == within(1e-15, 1 - 0.3989423 * 1.253343));
    CHECK(cumnorm(-0.0) == cumnorm(0));
    CHECK(cumnorm(-1.25) == 1 - cumnorm(1.25));
    // The tail is about 1.2e-16 here, barely above the 1.1e-16 between 1 and the next double
    // below.
    CHECK(cumnorm(-8.2) > 0);
    CHECK(cumnorm(kInfinity) == 1);
    CHECK(cumnorm(-kInfinity) == 0);
    CHECK(std::isnan(cumnorm(kNan)));
}

TEST_CASE("the density is scaled by the root of 6.283032") {
    // With r - q = -sigma^2 / 2 at the money, d1 is 0 and vega is the density's peak.
    CHECK(vega(-0.125, 1, 1, 1, 0.5, 0) == within(1e-15, 1 / std::sqrt(6.283032)));
}

TEST_CASE("the textbook option has its known value and greeks") {
    CHECK(closedForm(bsop, kCall, kAtTheMoney) == toThreeFigures(10.5));
    CHECK(closedForm(delta, kCall, kAtTheMoney) == toThreeFigures(0.637));
    CHECK(closedForm(theta, kCall, kAtTheMoney) == toThreeFigures(-6.41));
    CHECK(closedForm(rho, kCall, kAtTheMoney) == toThreeFigures(53.2));
    CHECK(gammaOf(kAtTheMoney) == toThreeFigures(0.0188));
    CHECK(vegaOf(kAtTheMoney) == toThreeFigures(37.5));
    // Types 0 and -1 are priced as puts too, not just 2.
    for (const std::int16_t put : std::initializer_list<std::int16_t>{0, 2, -1}) {
        CHECK(closedForm(bsop, put, kAtTheMoney) == toThreeFigures(5.57));
        CHECK(closedForm(delta, put, kAtTheMoney) == toThreeFigures(-0.363));
        CHECK(closedForm(theta, put, kAtTheMoney) == toThreeFigures(-1.66));
        CHECK(closedForm(rho, put, kAtTheMoney) == toThreeFigures(-41.9));
    }
}

TEST_CASE("a call less a put is a forward") {
    for (const OpPar& o : kOptions) {
        const double forward = o.asset * std::exp(-o.dividend * o.maturity) -
                               o.strike * std::exp(-o.rate * o.maturity);
        // The error of cumnorm cancels here, because cumnorm(-x) is 1 - cumnorm(x), so the
        // tolerance can be far tighter than 2e-5.
        CHECK(closedForm(bsop, kCall, o) - closedForm(bsop, kPut, o) == within(1e-12, forward));
    }
}

TEST_CASE("the greeks are the slopes of the value") {
    forEachOption([](std::int16_t type, const OpPar& o) {
        // A difference taken to both sides cancels the second-order term. The scale of 0.01 allows
        // an absolute error of 1e-5 where a slope is near 0.
        const auto slope = [&](auto formula, double OpPar::*field) {
            constexpr double kBump = 1e-5;
            const double rise = closedForm(formula, type, with(o, field, o.*field + kBump)) -
                                closedForm(formula, type, with(o, field, o.*field - kBump));
            // The slope of cumnorm is the density only to about one part in ten thousand.
            return doctest::Approx(rise / (2 * kBump)).epsilon(1e-3).scale(0.01);
        };
        CHECK(closedForm(delta, type, o) == slope(bsop, &OpPar::asset));
        CHECK(gammaOf(o) == slope(delta, &OpPar::asset));
        CHECK(vegaOf(o) == slope(bsop, &OpPar::volatility));
        CHECK(-closedForm(theta, type, o) == slope(bsop, &OpPar::maturity));
        CHECK(closedForm(rho, type, o) == slope(bsop, &OpPar::rate));
    });
}

TEST_CASE("at expiry an option is worth its intrinsic value, and never NaN") {
    CHECK(bsop(kCall, 0.05, 0, 100, 110, 0.2, 0) == 10);
    CHECK(bsop(kPut, 0.05, 0, 100, 110, 0.2, 0) == 0);
    CHECK(bsop(kPut, 0.05, 0, 100, 90, 0.2, 0) == 10);
    CHECK(bsop(kCall, 0.05, 0, 100, 100, 0.2, 0) == 0);
    // log(100 / 100) and the deviation are both 0, so d1 is 0 / 0. bsop still gives 0 above, while
    // delta gives NaN.
    CHECK(std::isnan(delta(kCall, 0.05, 0, 100, 100, 0.2, 0)));
}

TEST_CASE("impvol makes the round trip, and refuses a price that no volatility gives") {
    forEachOption([](std::int16_t type, const OpPar& o) {
        CHECK(impliedBy(type, o, closedForm(bsop, type, o)) == within(1e-6, o.volatility));
    });
    // A European call here is worth at least 100 - 100 * exp(-0.05) = 4.88 and at most the asset's
    // 100, so 101 and 1 lie outside.
    for (const double target : {101.0, 1.0, kNan})
        CHECK(impliedBy(kCall, kAtTheMoney, target) == kNoBracket);

    // At the forward and at these maturities, the price tells such volatilities apart.
    for (const double volatility : {0.00009, 0.00011, 9.9, 10.1}) {
        // The price varies with volatility * sqrt(maturity), here about 0.0002 or 3.2. Four years
        // at a volatility of 10 would give 20, where the price has nearly reached its limit.
        const OpPar o{80, volatility, 0.03, volatility < 1 ? 4 : 0.1, 80, 0.03};
        const bool inRange = volatility > 0.0001 && volatility < 10;
        CHECK(impliedBy(kPut, o, closedForm(bsop, kPut, o)) ==
              within(2e-6, inRange ? volatility : kNoBracket));
    }
}
