#include "tests/options/pricing/cases.h"

using namespace kestrum;

namespace {

/// Three steps that double or halve a price of 8, without interest: the up probability is 1/3.
const OpPar kDoubling{8, std::log(2.0), 0, 3, 10, 0};

} // namespace

TEST_CASE("a three-step tree has the values worked by hand") {
    // The put pays 0, 0, 6 and 9; after two steps it is worth 0, 4 and 8; after one, 8/3 and 20/3.
    TreeGreeks greeks{0, 0, 0, kUntouched, 0};
    CHECK(amput(3, &kDoubling, &greeks) == within(1e-12, 16.0 / 3));
    CHECK(greeks.delta == within(1e-12, -4.0 / 12));
    CHECK(greeks.gamma == within(1e-12, (-4.0 / 24 + 4.0 / 6) / 15));
    CHECK(greeks.theta == within(1e-12, (4 - 16.0 / 3) / 2));
    CHECK(greeks.vega == kUntouched);

    double unused = 0;
    CHECK(binop(kPut, 3, &kDoubling, &unused) == within(1e-12, 16.0 / 3));
    CHECK(binomial(kCall, kDoubling, 3).price == within(1e-12, 16.0 / 3 - 2));
}

TEST_CASE("the host's own tree gives the delta worked by hand, with early exercise") {
    CHECK(ampdel(1, 0, 0.5, 8, 10, 2, kNan, 1.25, 0) == (0 - 6.0) / 12);
    CHECK(amcdel(1, 0, 0.5, 8, 10, 2, kNan, 1.25, 0) == (6.0 - 0) / 12);
    // At 4 the put is exercised for 6 rather than held for 4; at 16 it is held for 0.8.
    CHECK(ampdel(2, 0, 0.5, 8, 10, 2, kNan, 1.25, 0) == within(1e-15, (0.8 - 6) / 12));
    // The host's probability is taken as it comes.
    CHECK(amcdel(2, 0, 1.5, 8, 10, 2, kNan, 1, 0) == (33.0 - 0) / 12);
}

TEST_CASE("a tree whose up probability is none is refused") {
    for (const OpPar& o : {OpPar{100, 0.01, 0.12, 1, 100, 0}, OpPar{100, 0.01, 0, 1, 100, 0.12},
                           OpPar{100, 0.2, 0.05, 0, 100, 0}}) {
        double probability = 0.5;
        CHECK(binop(kCall, 10, &o, &probability) == kBadLattice);
        CHECK_FALSE((probability >= 0 && probability <= 1));

        TreeGreeks greeks{};
        CHECK(amcall(10, &o, &greeks) == kBadLattice);
        CHECK(amput(10, &o, &greeks) == kBadLattice);
        CHECK(sameBytes(greeks, TreeGreeks{}));
    }
}

TEST_CASE("too few steps are refused") {
    TreeGreeks greeks{};
    // One is enough here: from 8 to 16 or 4, the call struck at 10 is worth 2.
    const OpPar oneStep = with(kDoubling, &OpPar::maturity, 1);
    CHECK(binop(kCall, 1, &oneStep, &greeks.price) == within(1e-12, 2));
    CHECK(binvol(kCall, 1, 8, 10, 0, 0, 1, 0, 2) == within(2e-7, oneStep.volatility));

    CHECK(amput(2, &kAtTheMoney, &greeks) == kBadLattice);
    CHECK(binop(kCall, 0, &kAtTheMoney, &greeks.price) == kBadLattice);
    CHECK(sameBytes(greeks, TreeGreeks{}));
    CHECK(ampdel(0, 0, 0.5, 8, 10, 2, 0, 1, 0) == kBadLattice);
    CHECK(cbinud(0, 8, 10, 2, 1, 0, 3, 1e-6, 10, 0.1) == kBadLattice);
    CHECK(binvol(kPut, -1, 100, 100, 0, 0.05, 1, 0, 6) == kBadLattice);
}

TEST_CASE("a fit finds the up factor that gave the price") {
    CHECK(pbinud(3, 8, 10, 1.5, 1, kNan, 16.0 / 3, 1e-9, 200, 0.2) == within(1e-8, 2));
    CHECK(cbinud(3, 8, 10, 1.5, 1, kNan, 10.0 / 3, 1e-9, 200, 0.2) == within(1e-8, 2));
    const OpPar o{48, 0.3, 0.07, 1.5, 51, 0};
    const double up = std::exp(0.3 * std::sqrt(0.25)), growth = std::exp(0.07 * 0.25);
    for (const auto& [fit, type] : {std::pair(&pbinud, kPut), {cbinud, kCall}})
        CHECK(fit(6, 48, 51, 1.3, growth, kNan, binomial(type, o, 6).price, 1e-9, 200, 0.01) ==
              within(1e-8, up));
    CHECK(cbinud(3, 8, 10, 2.001, 1, kNan, 10.0 / 3, 0.1, 200, 0.2) == 2.001);
}

TEST_CASE("a fit that fails is always negative") {
    // One step from 8 to 16 or 4 makes the call struck at 10 worth exactly 2.
    const auto fit = [](double start, double target, std::int16_t iterations, double gain) {
        return cbinud(1, 8, 10, start, 1, 0, target, 1e-9, iterations, gain);
    };
    CHECK(fit(0.5, 3, 0, 1) == -1.1);
    CHECK(fit(2, 3, 1, 1) == -3);
    CHECK(fit(2, 1, 1, 5) == -3);
    CHECK(fit(2, 1, 1, 2) == kNoEstimate);
    CHECK(fit(2, kNan, 1, 1) == kNoEstimate);
    CHECK(fit(1, 3, 5, 1) == kTreeFailed);
}

TEST_CASE(
    "binvol makes the round trip over its whole range, also where dividends exceed interest") {
    const auto roundTrip = [](std::int16_t type, const OpPar& o) {
        const auto implied = [&](double target) {
            return binvol(type, 100, o.asset, o.strike, kNan, o.rate, o.maturity, o.dividend,
                          target);
        };
        CHECK(implied(binomial(type, o, 100).price) ==
              within(2e-7 * (1 + o.volatility), o.volatility));
        CHECK(implied(1000) == kNoBracket);
    };
    forEachOption(roundTrip);
    // Near the ends of the range, which here starts at |r - q| sqrt(dt) = 0.0048.
    roundTrip(kPut, {103, 0.005, 0.02, 0.64, 100, 0.08});
    roundTrip(kCall, {96, 0.005, 0.08, 0.64, 99.7, 0.02});
    roundTrip(kCall, {96, 9.9, 0.02, 0.1, 100, 0.05});
}
