/*
 * Runs the trinomial lattice for hosts and for a book, and turns its first three layers into a
 * price and greeks. The entry points convert their terms to a TrinoOption; all but TrinoPosition
 * then go through TrinoRun, which checks the mode, solves for the volatility if asked, tests
 * stability and calls TrinoGreeks. One unlocked state object is shared by all calls and remembers
 * the last sign and results, so the outcome of a call with an unknown type or mode depends on the
 * calls before it.
 */
#include "options/pricing/trinomial.h"

#include "numerics/convert.h"
#include "options/pricing/trinomial_implied.h"

namespace kestrum {
namespace {

using numerics::single;
using numerics::wide;

struct TrinoResults {
    float price;
    float delta;
    float gamma;
    float vega;
    float theta;
};

/// What carries over to a call with an unknown type or mode.
struct TrinoState {
    int sign;
    TrinoResults results;
};

// The sign starts at 0, with which the lattice makes every payoff 0, until a known type or side
// replaces it.
constinit TrinoState state{};

constexpr int signOf(Side side) {
    return side == Side::call ? 1 : -1;
}

// Here -1 and 2 are puts and 0 and 1 are calls, whereas sideOf takes 0 for a put. Other numbers
// repeat the sign of the previous run.
int signOfType(int type) {
    if (type == -1 || type == 2)
        return signOf(Side::put);
    if (type == 0 || type == 1)
        return signOf(Side::call);
    return state.sign;
}

TrinoOption optionOf(int sign, const PosRec& record, double spot, double maturity) {
    return {.sign = sign,
            .spot = spot,
            .volatility = record.volatility,
            .rate = record.rate,
            .maturity = single(maturity),
            .strike = record.strike,
            .dividend = record.dividend,
            .barrier = record.barrier,
            .rebate = record.rebate};
}

/// Vega's bump is undone by a division, which may leave the option's volatility one rounding off.
TrinoResults TrinoGreeks(TrinoOption& option, Lattice& lattice) {
    constexpr double kVegaBump = 0.0001;
    constexpr double kVegaFactor = 1.0001;

    // Must precede the bump of the volatility, since the greeks need the spacing of the lattice
    // that gave the unbumped values.
    const TrinoStep step = TrinoSetup(option, lattice.steps);
    // Nodes run from the highest price down: one[1] and two[2] lie at the spot itself, two[0] two
    // rows above and two[4] two below. So one[1] less the root is the effect of time alone, which
    // gives theta per year.
    const auto [root, one, two] = TrinoValue(option, lattice);
    const float price = single(root);

    option.volatility = single(option.volatility * kVegaFactor);
    const float bumpedPrice = single(TrinoValue(option, lattice).root);
    option.volatility = single(option.volatility / kVegaFactor);

    const double s = option.spot;
    const double u = step.up;
    // With s = 100 and u = 1.1 the nodes after two steps are 121, 100 and 82.64. The two deltas
    // divide by 21 and 17.36, and gamma by 19.18, half the distance between the outer nodes.
    const double upperDelta = (two[0] - two[2]) / (s * u * u - s);
    const double lowerDelta = (two[2] - two[4]) / ((1 - 1 / (u * u)) * s);
    return {.price = price,
            .delta = single((one[0] - one[2]) / (s * u - s / u)),
            .gamma = single((upperDelta - lowerDelta) / (0.5 * s * (u * u - 1 / (u * u)))),
            .vega = single((wide(bumpedPrice) - price) / (option.volatility * kVegaBump)),
            .theta = single((one[1] - root) / step.dt)};
}

/// Leaves the volatility that it used in the option.
TrinoResults TrinoRun(TrinoOption& option, int mode, double target, int steps) {
    // Remembered before the mode is checked, so even a call with an unknown mode sets the sign for
    // later ones.
    state.sign = option.sign;
    // An implied mode is a plain mode plus kTrinoImplied; taking the offset off again gives the
    // mode for the lattice.
    const bool implied = isTrinoMode(mode - kTrinoImplied);
    if (!implied && !isTrinoMode(mode))
        return state.results;

    auto lattice =
        allocateLattice(static_cast<TrinoMode>(implied ? mode - kTrinoImplied : mode), steps);
    if (lattice && implied)
        option.volatility = TrinoImpVol(option, target, *lattice);
    // Tested after the implied search, because it has to judge the volatility that TrinoGreeks
    // will use. The NaN results are remembered like any others.
    if (!lattice || isUnstable(option, steps)) {
        constexpr float kNone = single(numerics::kNaN);
        return state.results = {kNone, kNone, kNone, kNone, kNone};
    }
    return state.results = TrinoGreeks(option, *lattice);
}

// The option is a copy: TrinoRun leaves the volatility it used in it, and the record receives that
// along with the results.
void runInto(PosRec& record, TrinoOption option, int mode, double target, int steps) {
    const TrinoResults results = TrinoRun(option, mode, target, steps);
    record.price = results.price;
    record.delta = results.delta;
    record.gamma = results.gamma;
    record.vega = results.vega;
    record.theta = results.theta;
    record.volatility = option.volatility;
}

} // namespace

// Only the four terms that isUnstable reads are filled in.
bool suitsTree(const Option& option, int steps) {
    TrinoOption terms{};
    terms.volatility = single(option.volatility);
    terms.rate = single(option.rate);
    terms.maturity = single(option.maturity);
    terms.dividend = single(option.dividend);
    return !isUnstable(terms, steps);
}

// Goes past TrinoRun, so stability is not tested here; suitsTree answers that beforehand. The
// lattice's own mode decides style and barrier, and the remembered greeks stay those of an earlier
// run.
void TrinoPosition(Side side, PosRec& record, double spot, double maturity, Lattice& lattice) {
    state.sign = signOf(side);
    const TrinoOption option = optionOf(state.sign, record, spot, maturity);
    record.price = state.results.price = single(TrinoValue(option, lattice).root);
}

void trinoAmericanGreeks(Side side, PosRec& record, double spot, double maturity, int steps) {
    runInto(record, optionOf(signOf(side), record, spot, maturity), kTrinoAmer, 0, steps);
}

void HOST_CALL CallTrino(std::int16_t type, const TrinoPar* option, std::int16_t mode,
                         double target, std::int16_t steps, TrinoOut* out) {
    TrinoOption terms{.sign = signOfType(type),
                      .spot = option->asset,
                      .volatility = single(option->volatility),
                      .rate = single(option->rate),
                      .maturity = single(option->maturity),
                      .strike = single(option->strike),
                      .dividend = single(option->dividend),
                      .barrier = single(option->barrier),
                      .rebate = single(option->rebate)};
    // The terms are passed as a variable because the volatility in them may change, and it is
    // handed out as the sixth figure.
    const TrinoResults results = TrinoRun(terms, mode, target, steps);
    *out = {results.price, results.delta, results.gamma,
            results.vega,  results.theta, terms.volatility};
}

// The record is both input and output: a volatility solved for here replaces the old one and is
// where the next implied search on this record starts.
void HOST_CALL CallTrinoStr(std::int16_t type, PosRec* position, std::int16_t mode, double asset,
                            double target, std::int16_t steps) {
    runInto(*position, optionOf(signOfType(type), *position, asset, position->expiry), mode, target,
            steps);
}

} // namespace kestrum
