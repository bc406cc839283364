/*
 * Checks payoffs at expiry and the upkeep of sorted option legs. Payoffs are taken on an even grid
 * of spots, for a portfolio of shares, futures and legs or for one unit of a given kind. Legs
 * carry a tag, which shows the order of legs with equal strikes.
 */
#include "tests/options/pricing/cases.h"

using namespace kestrum;

namespace {

using Legs = std::vector<PutCallRec>;

Floats tags(const Legs& legs) {
    Floats result;
    for (const PutCallRec& leg : legs)
        result.push_back(leg.aux);
    return result;
}

} // namespace

TEST_CASE("the payoff table adds shares, futures, legs and the fixed amount, less the cost") {
    const Legs puts{{100, 2, 0}, {95, -1, 0}}, calls{{105, 3, 0}};
    const Holdings holdings{0.5f, -4};
    const auto payoff = [&](std::int16_t n) {
        // The first two elements are inputs as well: the futures price 97 and the fixed amount 3.
        // Both are overwritten.
        Floats values{97, 3, kUntouched};
        RecalcPval(values.data(), puts.data(), calls.data(), n, 2, 1, 90, 110, &holdings, 5);
        return values;
    };
    // At a spot of 90: shares 0.5 * 90 = 45, futures -4 * (90 - 97) = 28, puts 2 * 10 - 5, and 3 -
    // 5 = -2 for the amount less the cost.
    CHECK(payoff(2) == Floats{45 + 28 + 20 - 5 - 2, 50 - 12 - 2, 55 - 52 + 15 - 2});
    CHECK(payoff(0) == Floats{86, 0, kUntouched});
    CHECK(payoff(-1) == Floats{97, 3, kUntouched});
}

TEST_CASE("a unit's payoff is that of its kind, on a running single-precision grid") {
    const float strike = 97;
    const auto payoff = [&](std::int16_t kind) {
        Floats values(3, kUntouched);
        OpayExposure(values.data(), &strike, kind, 2, 90, 110);
        return values;
    };
    CHECK(payoff(kEuropeanPut) == Floats{7, 0, 0});
    CHECK(payoff(kEuropeanCall) == Floats{0, 3, 13});
    CHECK(payoff(kAmericanPut) == Floats(3, kUntouched));

    Floats prices(11);
    OpayExposure(prices.data(), &strike, kUnderlying, 10, 0, 1);
    // Adding 0.1f ten times in single precision ends one unit in the last place above 1.
    CHECK(prices[10] == 1 + 0x1p-23f);
}

TEST_CASE("a new leg goes after its equals, and removal takes the first of them") {
    Legs legs{{100, 0, 2}, {90, 0, 1}, {110, 0, 3}, {100, 0, 4}};
    // Each call inserts the last of the given number of legs into those before it, which must
    // already be in order. The call for three is not needed, as 110 is already in place.
    SortPutCall(2, legs.data());
    SortPutCall(4, legs.data());
    CHECK(tags(legs) == Floats{1, 2, 4, 3});
    SortPutCall(4, legs.data());
    CHECK(tags(legs) == Floats{1, 2, 4, 3});

    std::int16_t count = 4;
    ZeroPutCall(&count, legs.data(), 101);
    CHECK(count == 4);
    ZeroPutCall(&count, legs.data(), 100);
    CHECK(count == 3);
    // The later legs move down by one. The last slot keeps its old content and lies beyond the
    // count.
    CHECK(tags(legs) == Floats{1, 4, 3, 3});
}
