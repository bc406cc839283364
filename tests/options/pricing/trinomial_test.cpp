/*
 * Checks the lattice prices, greeks and implied volatilities from trinomial, for vanilla and
 * barrier options with European or American exercise. Prices are held against closed forms, the
 * reflection formula and one another. Many of the implied volatility tests price an option, then
 * search for its volatility from another start on the same number of steps, so that the lattice's
 * own error cancels. The last type and results survive from one call to the next, so the order of
 * calls matters wherever that memory is tested.
 */
#include "tests/options/book/books.h"

#include <numbers>

using namespace kestrum;

namespace {

constexpr int kImpliedEuro = kTrinoEuro + kTrinoImplied;

/// The chance-weighted value beyond a barrier is that of the option seen in the barrier's mirror.
/// This is the knock-in value of a down call struck above it, or an up put struck below it.
double mirrored(std::int16_t type, const OpPar& o, double barrier) {
    // With the 102 spot, 90 barrier, 0.23 volatility, 0.06 rate and 0.02 dividend used below, the
    // power is 0.08 / 0.0529 - 1 = 0.51, the weight is (90 / 102)^0.51 = 0.94 and the mirrored
    // spot is 8100 / 102 = 79.4.
    const double power = 2 * (o.rate - o.dividend) / (o.volatility * o.volatility) - 1;
    return std::pow(barrier / o.asset, power) *
           closedForm(bsop, type, with(o, &OpPar::asset, barrier * barrier / o.asset));
}

} // namespace

TEST_CASE("knock-in plus knock-out is the vanilla") {
    forEachOption([](std::int16_t type, const OpPar& o) {
        // The barrier is a ratio of the spot, so that 0.85 lies below it and 1.2 above it whatever
        // the option's asset price.
        const auto price = [&](int mode, double ratio) {
            return trinomial(type, o, {.mode = mode, .barrier = ratio * o.asset}).price;
        };
        // Three roundings to single precision.
        CHECK(price(kTrinoDownInEuro, 0.85) + price(kTrinoDownOutEuro, 0.85) ==
              within(4e-6, price(kTrinoEuro, 0.85)));
        CHECK(price(kTrinoUpInEuro, 1.2) + price(kTrinoUpOutEuro, 1.2) ==
              within(4e-6, price(kTrinoEuro, 1.2)));
    });
}

TEST_CASE("barrier options converge to the reflection formula") {
    // The strike of 98 is above the lower barrier of 90 and below the upper one of 110, as
    // mirrored requires for the call and for the put.
    const OpPar o{102, 0.23, 0.06, 0.8, 98, 0.02};
    CHECK(trinomial(kCall, o, {kTrinoDownInEuro, 400, 90}).price ==
          within(0.01, mirrored(kCall, o, 90)));
    CHECK(trinomial(kPut, o, {kTrinoUpInEuro, 400, 110}).price ==
          within(0.01, mirrored(kPut, o, 110)));
}

TEST_CASE("beyond the barrier a knock-out is its rebate and a knock-in is the vanilla") {
    // Adding 1 turns a European mode into its American counterpart, so this loop depends on the
    // two being numbered next to each other.
    for (const int american : {0, 1}) {
        const auto price = [&](int mode, double barrier) {
            return trinomial(kPut, kAtTheMoney, {mode + american, 50, barrier, 3}).price;
        };
        // The spot is 100 here, so a barrier of 100 also shows that an option starting exactly on
        // its barrier counts as beyond it. The rebate is 3.
        CHECK(price(kTrinoDownOutEuro, 100) == 3);
        CHECK(price(kTrinoUpOutEuro, 95) == 3);
        CHECK(price(kTrinoDownInEuro, 105) == price(kTrinoEuro, 105));
        CHECK(price(kTrinoUpInEuro, 100) == price(kTrinoEuro, 100));
    }
}

TEST_CASE("an American barrier option is exercised only while it is alive") {
    const auto put = [](int mode, double barrier) {
        return trinomial(kPut, kAtTheMoney, {.mode = mode, .barrier = barrier}).price;
    };
    // The put is exercised before the asset falls to 70, and only after it has fallen to 95.
    CHECK(put(kTrinoDownOutAmer, 70) == put(kTrinoAmer, 70));
    // Once knocked in at 70 the put can be exercised at once, which the European one cannot. Most
    // of the American value is lost all the same, because the exercise that is worth having comes
    // before 70.
    CHECK(put(kTrinoDownInAmer, 70) > put(kTrinoDownInEuro, 70));
    CHECK(put(kTrinoDownInAmer, 70) < 0.5 * put(kTrinoAmer, 70));
    // The upper barrier takes away some of the value but leaves the right to exercise at low
    // prices, so the result lies strictly between the two.
    CHECK(put(kTrinoUpOutAmer, 120) > put(kTrinoUpOutEuro, 120));
    CHECK(put(kTrinoUpOutAmer, 120) < put(kTrinoAmer, 120));
}

TEST_CASE("no rebate is paid out of the money at expiry") {
    // Three steps reach a barrier 3.1 spacings away only at expiry.
    const OpPar o{100, 0.1, 0, 3, 100, 0};
    const auto gainFromRebate = [&](std::int16_t type) {
        const double barrier = 100 * std::exp(-0.31);
        // Everything but the rebate is the same in both calls, so the difference is the discounted
        // value of the rebate alone. The rate is 0, so nothing is lost to discounting.
        return trinomial(type, o, {kTrinoDownOutEuro, 3, barrier, 5}).price -
               trinomial(type, o, {kTrinoDownOutEuro, 3, barrier, 0}).price;
    };
    // The spacing is stretched by this factor so that a row falls on the barrier: three rows of
    // 0.1 * 3.1 / 3 make the 0.31 in the barrier's exponent.
    const double lambda = 3.1 / 3;
    // The log drift per step is -0.1^2 / 2 = -0.005, which raises the chance of a down move to
    // 0.468 + 0.024 = 0.492. The barrier is reached by three down moves in a row, so the put's
    // rebate is worth 5 * 0.492^3, about 0.597. The call is out of the money there and gets
    // nothing.
    const double pDown = 0.5 / (lambda * lambda) + 0.005 / (0.2 * lambda);
    CHECK(gainFromRebate(kCall) == 0);
    CHECK(gainFromRebate(kPut) == within(1e-5, 5 * std::pow(pDown, 3)));
}

TEST_CASE("the type and the results carry over to a call that names neither") {
    const TrinoOut call = trinomial(1, kAtTheMoney, {});
    // Neither 0 nor 5 names a type, so the call from the line before, and later the put, is valued
    // again. Moving these lines would change what they test.
    CHECK(sameBytes(trinomial(0, kAtTheMoney, {}), call));
    const TrinoOut put = trinomial(-1, kAtTheMoney, {});
    CHECK(put.price == within(0.02, 6.09));
    CHECK(sameBytes(trinomial(5, kAtTheMoney, {}), put));

    // These modes value nothing: the last results come back, here the put's although a call is
    // asked for, with just the volatility taken from the new option.
    for (const int mode : {0, 999, 1010, 2010}) {
        TrinoOut repeated = put;
        repeated.volatility = 0.3f;
        const OpPar other = with(kAtTheMoney, &OpPar::volatility, 0.3);
        CHECK(sameBytes(trinomial(kCall, other, {.mode = mode}), repeated));
    }

    // A book's valuations on the tree count too.
    TestBook book{table({position(kAmericanPut, 105, 0.8f)})};
    priceCurve(book, 90, 90, 0, 0, 100);
    // Mode 0 returns whatever was valued last, which is now the book's American put. Its type
    // stays behind as well, so the 5 in the next check still means a put.
    CHECK(trinomial(5, kAtTheMoney, {.mode = 0}).price == book.puts[1].price);
    CHECK(sameBytes(trinomial(5, kAtTheMoney, {}), put));
}

TEST_CASE("fewer than three steps are three") {
    for (const int steps : {-5, 0, 2})
        CHECK(sameBytes(trinomial(kPut, kAtTheMoney, {.steps = steps}),
                        trinomial(kPut, kAtTheMoney, {.steps = 3})));
}

TEST_CASE("an option with no time left is worth its payoff") {
    for (const double spot : {100, 150})
        CHECK(trinomial(kCall, {spot, 0.2, 0.05, 0, 100, 0}, {}).price == within(1e-5, spot - 100));
}

TEST_CASE("a barrier more than 65536 rows away leaves the lattice as fine as ever") {
    // On 100 steps the row spacing is 0.0001 * sqrt(1 / 100) = 0.00001. The barrier is thus
    // 65537.5 rows down, and 65537 would wrap to 1 in a 16-bit count, which would stretch the
    // spacing and ruin the value.
    const OpPar quiet{100, 0.0001, 0, 1, 100, 0};
    const double barrier = 100 * std::exp(-65537.5 * 0.00001);
    // With no rate or dividend, an at-the-money call is worth close to spot * volatility *
    // sqrt(maturity / (2 pi)), here 0.00399. The barrier is too far away to matter. The check
    // below needs scale(0), because doctest's default scale of 1 would allow an error of 0.01,
    // more than the value itself.
    const double exact = 100 * 0.0001 / std::sqrt(2 * std::numbers::pi);
    CHECK(trinomial(kCall, quiet, {kTrinoDownOutEuro, 100, barrier}).price ==
          doctest::Approx(exact).epsilon(0.01).scale(0));
}

TEST_CASE("a lattice whose drift outruns its deviation gives NaN, until it has enough steps") {
    // A step's drift equals its deviation at T (r - q - sigma^2 / 2)^2 / sigma^2 steps.
    const std::pair<OpPar, int> cases[] = {{{100, 0.005, 0.08, 2, 110, 0}, 511},
                                           {{100, 0.011, 0.01, 1.5, 85, 0.07}, 44},
                                           {{100, 3.1, 0.06, 2.5, 95, 0.02}, 5}};
    // For the first case 2 * 0.0799875^2 / 0.005^2 = 511.84, so 511 steps are too few and 512 are
    // enough. The others give 44.7 and 5.9. Below the limit one of the move probabilities would be
    // negative.
    for (const auto& [o, tooFew] : cases) {
        CAPTURE(tooFew);
        const TrinoOut out = trinomial(kCall, o, {kTrinoEuro, tooFew});
        for (const double result : {out.price, out.delta, out.gamma, out.vega, out.theta})
            CHECK(std::isnan(result));
        CHECK(out.volatility == float(o.volatility));
        CHECK(std::isfinite(trinomial(kCall, o, {kTrinoEuro, tooFew + 1}).price));
    }
    const OpPar pegged = cases[0].first;
    // At so low a volatility the call is almost sure to be exercised, so it is worth 100 - 110 *
    // exp(-0.16) = 6.264.
    CHECK(trinomial(kCall, pegged, {kTrinoEuro, 512}).price == within(0.005, 6.264));

    // A search may start from such a lattice.
    const double quote =
        trinomial(kCall, with(pegged, &OpPar::volatility, 0.09), {kTrinoEuro, 30}).price;
    // On the 30 steps used here the first value is therefore NaN, while at the answer of 0.09 two
    // steps would do. The search has to get past the NaN to reach it.
    const OpPar start = with(pegged, &OpPar::volatility, 0.02); // Stable from 32 steps on.
    CHECK(trinomial(kCall, start, {kImpliedEuro, 30, 0, 0, quote}).volatility ==
          within(0.002, 0.09));
}

TEST_CASE("CallTrinoStr values a record in place") {
    PosRec record = position(0, 98, 0.8f, kNanF);
    record.barrier = 120;
    record.rebate = 2;
    const int mode = kTrinoUpOutAmer + kTrinoImplied;
    // The expected results are worked out first, because CallTrinoStr writes its own into the
    // record that the parameters are read from.
    const TrinoOut out = trinomial(kPut, parametersOf(record, 102), {mode, 30, 120, 2, 7});
    CallTrinoStr(kPut, &record, mode, 102, 7, 30);
    CHECK(record.price == within(1e-4, 7));
    CHECK(sameBytes(out, resultsIn(record)));
}

TEST_CASE("every mode's implied volatility reproduces its price") {
    const OpPar start = with(kAtTheMoney, &OpPar::volatility, 0.25);
    for (int mode = kTrinoEuro; mode <= kTrinoUpInAmer; ++mode) {
        CAPTURE(mode);
        // This relies on the order of the mode constants. The vanilla modes come before the up
        // modes too, so they are tested with the call.
        const bool down = mode < kTrinoUpOutEuro;
        const std::int16_t type = down ? kCall : kPut;
        const double barrier = down ? 85 : 115;
        const double target = trinomial(type, kAtTheMoney, {mode, 50, barrier}).price;
        const TrinoOut out = trinomial(type, start, {mode + kTrinoImplied, 50, barrier, 0, target});
        CHECK(out.price == within(1e-4, target));
        CHECK(out.volatility == within(0.002, 0.2));
    }
}

TEST_CASE("the implied volatility is the true one from starts far and near") {
    // From the higher starts the widening bracket crosses 0, where false roots lie.
    for (const double strike : {90, 100, 115}) {
        for (const double start : {0.05, 0.3, 0.45, 0.6, 0.9}) {
            INFO("strike ", strike, ", start ", start);
            const OpPar o{100, 0.125, 0.05, 0.9, strike, 0.02};
            const double target = trinomial(kCall, o, {kTrinoEuro, 30}).price;
            const TrinoOut out = trinomial(kCall, with(o, &OpPar::volatility, start),
                                           {.mode = kImpliedEuro, .steps = 30, .target = target});
            CHECK(out.volatility == within(0.002, 0.125));
        }
    }
    // Here the search first finds a root above 1, and then looks below it.
    const OpPar o{107, 0.42, 0.06, 2.5, 98, 0.02};
    const double target = trinomial(kCall, o, {kTrinoEuro, 20}).price;
    const OpPar start = with(o, &OpPar::volatility, 1.5);
    CHECK(trinomial(kCall, start, {kImpliedEuro, 20, 0, 0, target}).volatility ==
          within(0.002, 0.42));
}

TEST_CASE("a price that no volatility gives is reported as -999") {
    // No call is worth less than 0 or more than its asset, which costs 100, and NaN compares false
    // with everything.
    for (const double target : {-1.0, 150.0, kNan}) {
        const TrinoOut out = trinomial(kCall, kAtTheMoney, {kImpliedEuro, 20, 0, 0, target});
        CHECK(out.volatility == kNoBracket);
        CHECK(std::isnan(out.price));
    }
}

TEST_CASE("a call's volatility above 1 stands only if its lattice keeps 90 % of the forward") {
    // This quote is below the call's lower bound of 18.63.
    const OpPar stale{115.7, 0.2, 0.05874, 0.5068, 100, 0};
    // With a barrier of 0 the down-and-out is never knocked out and the up-and-in is in from the
    // start, so all four modes value a vanilla call and share that lower bound.
    for (const int mode : {kTrinoEuro, kTrinoAmer, kTrinoDownOutEuro, kTrinoUpInAmer})
        CHECK(trinomial(kCall, stale, {mode + kTrinoImplied, 20, 0, 0, 16.85}).volatility ==
              kNoBracket);

    const auto roundTrip = [](std::int16_t type, double volatility, double maturity = 1.6) {
        const OpPar o{104, volatility, 0.07, maturity, 98, 0.02};
        const double target = trinomial(type, o, {kTrinoEuro, 20}).price;
        // The search starts 3 % below the true volatility, so that it should find this root first
        // and the outcome turns on whether the root is accepted.
        const OpPar start = with(o, &OpPar::volatility, 0.97 * volatility);
        return trinomial(type, start, {kImpliedEuro, 20, 0, 0, target}).volatility;
    };
    // By the parity of its put and call, this lattice keeps 91.6 % at 2 and 89.9 % at 2.1.
    CHECK(roundTrip(kCall, 2) == within(0.002, 2));
    CHECK(roundTrip(kCall, 2.1) == kNoBracket);
    // The rule is for calls above 1: the put keeps its 2.1, and so does the call at 0.98 below,
    // whatever its lattice loses.
    CHECK(roundTrip(kPut, 2.1) == within(0.002, 2.1));
    CHECK(roundTrip(kCall, 0.98, 8.5) == within(0.002, 0.98)); // This one keeps less, too.
}

TEST_CASE("a quote within a jump of the lattice's value stands, unless it is missed by 2 %") {
    const auto implied = [](std::int16_t type, const OpPar& o, int steps, double target) {
        const OpPar start = with(o, &OpPar::volatility, 0.3);
        return trinomial(type, start, {kImpliedEuro, steps, 0, 0, target}).volatility;
    };
    // The strike changes its row near these volatilities; 20 steps are good to about 0.004.
    for (const auto& [type, o] : {std::pair(kCall, OpPar{103, 0.19, 0.06, 0.7, 119, 0.02}),
                                  {kPut, {103, 0.15, 0.06, 0.7, 82, 0.02}}})
        CHECK(implied(type, o, 20, closedForm(bsop, type, o)) == within(0.004, o.volatility));

    // On four steps the value jumps by a tenth where the strike is two rows away.
    const double atJump = std::log(115 / 103.0) / (2 * std::sqrt(0.7 / 4));
    // atJump solves 2 * volatility * sqrt(0.7 / 4) = log(115 / 103), which gives 0.1317. The
    // factor 0.9999 puts the option just before the jump, so that before is the value on its lower
    // side.
    const OpPar o{103, 0.9999 * atJump, 0.06, 0.7, 115, 0.02};
    const double before = trinomial(kCall, o, {kTrinoEuro, 4}).price;
    // Both quotes fall inside the jump, where no volatility gives them, and the search closes in
    // on the jump itself. The first misses the value before it by 1.9 % and stands; the second
    // misses by 2.2 % and is refused.
    CHECK(implied(kCall, o, 4, 1.019 * before) == within(1e-6, atJump));
    CHECK(implied(kCall, o, 4, 1.022 * before) == kNoBracket);
}
