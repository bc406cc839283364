/*
 * Tests the tridiagonal solver, the early exercise step, and valuation and volatility fits on a
 * price grid. setdif creates a grid shared by the later calls, which must name the same number of
 * price steps, and cleanit releases it. onGrid does both around one valuation, so a direct call of
 * findif or difvol after it needs a new setdif.
 */
#include "tests/options/pricing/cases.h"

using namespace kestrum;

TEST_CASE("tridag solves a system, and names the row of a zero pivot") {
    // The elements that are never read hold NaN.
    const Doubles lower{kNan, kNan, 1, 2}, upper{kNan, 1, 3, kNan}, right{kNan, 4, 18, 19};
    Doubles u(4, kUntouched), work(4);
    const auto solve = [&](const Doubles& diagonal, std::int16_t n) {
        return tridag(lower.data(), diagonal.data(), upper.data(), right.data(), u.data(), n,
                      work.data());
    };
    CHECK(solve({kNan, 0, 4, 5}, 3) == -1);
    CHECK(solve({kNan, 2, 4, 5}, 0) == -1);
    CHECK(u == Doubles(4, kUntouched));
    // Eliminating row 1 leaves 0.5 - 1 * 1 / 2 = 0 in row 2. In the next check a NaN pivot is
    // refused like a zero.
    CHECK(solve({kNan, 2, 0.5, 5}, 3) == -2);
    CHECK(solve({kNan, 2, 4, kNan}, 3) == -3);

    // Row 2 reads 1 * 1 + 4 * 2 + 3 * 3 = 18, so the solution is 1, 2, 3, stored from index 1.
    CHECK(solve({kNan, 2, 4, 5}, 3) == 0);
    CHECK(u[0] == kUntouched);
    for (int j = 1; j <= 3; ++j)
        CHECK(u[j] == within(1e-14, j));
}

TEST_CASE("early raises values to the exercise value, below the top of the grid") {
    REQUIRE(setdif(4, 40) == 0);
    Doubles values{20, 20, -20, -1, -20};
    const Doubles held = values;
    values[1] = kUntouched;
    // The nodes are 0, 10, 20, 30 and 40. At 20 the put pays 25 - 20 = 5, which replaces -20; at
    // 40 the -20 stays, although -15 is more.
    early(values.data(), kPut, held.data(), 25, 4);
    CHECK(values == Doubles{25, 20, 5, -1, -20});
    early(values.data(), kCall, values.data(), 25, 4);
    CHECK(values == Doubles{25, 20, 5, 5, -20});

    // Neither a step count that differs from the grid's nor a released grid changes a value,
    // though a strike of 100 would raise them.
    early(values.data(), kPut, values.data(), 100, 5);
    cleanit();
    early(values.data(), kPut, values.data(), 100, 4);
    CHECK(values == Doubles{25, 20, 5, 5, -20});
}

TEST_CASE("findif reads the node at or below the asset price") {
    const auto at = [](std::int16_t type, double spot, std::int16_t timeSteps) {
        return onGrid(type, with(kAtTheMoney, &OpPar::asset, spot), 20, timeSteps, 200);
    };
    CHECK(at(kPut, 109.9, 20) == at(kPut, 100, 20));
    CHECK(at(kPut, 0, 20) == 100);
    CHECK(at(kCall, 9, 20) == 0);
    CHECK(at(kPut, 200, 20) == 0);
    CHECK(at(kPut, 85, 0) == 20);
    CHECK(at(kCall, 200, 0) == 100);
}

TEST_CASE("a call has the boundary values of a call") {
    const auto at = [](double spot, double dividend) {
        return onGrid(kCall, {spot, 0.4, 0.05, 0.9, 100, dividend}, 400, 90, 200);
    };
    CHECK(at(1, 0) == within(1e-6, 0));
    // At the top the call is worth the larger of the discounted forward and 200 - 100. Here the
    // forward is about 102.6; with a dividend of 0.1 it is 87.2, so exercise wins.
    CHECK(at(200, 0.01) == within(1e-12, 200 * std::exp(-0.009) - 100 * std::exp(-0.045)));
    CHECK(at(200, 0.1) == 100);
    // The boundary leaves out the put in the call, which is worth 0.5 there.
    CHECK(at(190, 0) == within(0.6, bsop(kCall, 0.05, 0.9, 100, 190, 0.4, 0)));
}

TEST_CASE("a put has the boundary values of a put") {
    // With a single inner node and a single step of 0.5, that node has one equation.
    const double lower = 0.5 * (0.05 - 0.02 - 0.16) * 0.5, diagonal = 1 + (0.16 + 0.05) * 0.5;
    // The nodes are 0, 100 and 200, and 110 is read at 100. The payoff there and the top value are
    // 0, so just the strike of 95 at the bottom enters: 0.0325 * 95 / 1.105 = 2.79.
    CHECK(onGrid(kPut, {110, 0.4, 0.05, 0.5, 95, 0.02}, 2, 1, 200) ==
          within(1e-12, -lower * 95 / diagonal));
}

TEST_CASE("a valuation off the grid is refused") {
    const auto refused = [](double spot, std::int16_t priceSteps, std::int16_t timeSteps) {
        return findif(kPut, 0.05, 1, 100, spot, 0.2, 0, priceSteps, timeSteps, 200) ==
                   kBadLattice &&
               difvol(kPut, 0.05, 1, 100, spot, 0.2, 0, priceSteps, timeSteps, 200, -1, 5, 0.01) ==
                   kBadLattice;
    };
    REQUIRE(setdif(20, 200) == 0);
    CHECK_FALSE(refused(100, 20, 10));
    CHECK(refused(100, 21, 10));
    CHECK(refused(100, 1, 10));
    CHECK(refused(100, 20, -1));
    for (const double spot : {-0.1, 200.1, kNan})
        CHECK(refused(spot, 20, 10));
    CHECK(findif(kPut, kNan, 1, 100, 100, 0.2, 0, 20, 10, 200) == kBadLattice);

    CHECK(setdif(0, 200) < 0);
    // The failed setdif has dropped the grid of 20 steps, which was accepted above.
    CHECK(refused(100, 20, 10));
}

TEST_CASE("difvol makes the round trip") {
    forEachOption([](std::int16_t type, const OpPar& o) {
        const double target = onGrid(type, o, 60, 20, 300);
        REQUIRE(setdif(60, 300) == 0);
        const double implied = difvol(type, o.rate, o.maturity, o.strike, o.asset, 0.3, o.dividend,
                                      60, 20, 300, target, 200, 0.015);
        CHECK(implied == within(2e-5, o.volatility)); // 0.0001 in price, at a vega above 5.
    });
    cleanit();
}

TEST_CASE("difvol is negative when it runs out, whatever the sign of its estimate") {
    // Without time steps this put is worth 10 at any volatility, so each error is the same.
    REQUIRE(setdif(20, 200) == 0);
    const auto fit = [](std::int16_t iterations, double gain, double target = 0) {
        return difvol(kPut, 0.05, 0.8, 100, 90, 0.625, 0.03, 20, 0, 200, target, iterations, gain);
    };
    CHECK(fit(0, 1) == -0.625);
    // 0.625 - 1 * 10 = -9.375 is negative already and keeps its sign. With a gain of 0.0625 the
    // estimate is exactly 0, which no sign can mark as failed.
    CHECK(fit(1, 1) == -9.375);
    CHECK(fit(1, 0.0625) == kNoEstimate);
    // It starts from the European volatility without the dividend, and corrects that 15 times.
    const double start = impvol(kPut, 0.05, 0.8, 100, 90, 0, 0, 10.5, 0, 0);
    CHECK(fit(0, 1, 10.5) == within(1e-12, -(start + 15 * 0.1 * 0.5)));
    cleanit();
}
