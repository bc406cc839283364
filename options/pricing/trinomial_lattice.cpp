/*
 * Prices options on a trinomial lattice by backward induction, with or without a knock-in or
 * knock-out barrier, in European or American style. TrinoValue picks the instantiation of induct
 * that belongs to the lattice's mode; this derives one time step from the terms, fills the payoffs
 * at maturity and rolls the values back layer by layer to the root, resetting the nodes on the
 * barrier each time. The lattice's arrays are scratch space that each valuation refills, so one
 * lattice serves many valuations in turn but not two at once.
 */
#include "options/pricing/trinomial_lattice.h"

#include "numerics/convert.h"
#include "platform/window.h"

#include <algorithm>
#include <cmath>

namespace kestrum {
namespace {

using numerics::wide;

// Induction starts one layer before maturity and copies layers 2 and 1 on its way. With only two
// steps, layer 2 would be maturity itself and never be copied.
constexpr int kFewestSteps = 3;
constexpr double kNoBarrier = 1e-6;
/// Lets a node that was placed on the barrier count as touching it, in spite of rounding.
constexpr double kBarrierSlack = 1e-7;
/// For a level too close to the spot to put a row on; it leaves the middle branch about 5 %.
constexpr double kDefaultLambda = 1.025865888;

enum class Barrier { none, downOut, downIn, upOut, upIn };
enum class Style { european, american };

constexpr bool knocksIn(Barrier barrier) {
    return barrier == Barrier::downIn || barrier == Barrier::upIn;
}

// The slack is absolute: a down barrier at 90 is touched by a node at 90.00000005.
constexpr bool touches(Barrier barrier, double price, double level) {
    switch (barrier) {
    case Barrier::downOut:
        return price <= level + kBarrierSlack;
    case Barrier::downIn:
        return price < level + kBarrierSlack;
    case Barrier::upOut:
        return price >= level - kBarrierSlack;
    case Barrier::upIn:
        return price > level - kBarrierSlack;
    case Barrier::none:
        break;
    }
    return false;
}

/// The nodes begin..end-1 of a layer.
struct Nodes {
    int begin;
    int end;
};

/// Of the asset price's logarithm, per year.
double driftAt(const TrinoOption& option, double volatility) {
    return (wide(option.rate) - option.dividend) - volatility * volatility / 2;
}

/// The stretch that puts a row of nodes on the barrier or, without one, on the strike.
double lambdaFor(const TrinoOption& option, double dt) {
    const double level = option.barrier > kNoBarrier ? option.barrier : option.strike;
    double distance = std::log(level / option.spot);
    if (distance < 0)
        distance = std::log(option.spot / level);
    // The distance to the level in unstretched rows. For a spot of 100, a level of 90, a
    // volatility of 0.2 and a step of 0.01 years it is 0.10536 / 0.02 = 5.27, so five rows
    // stretched by 1.0536 end on the level.
    const double spacings = distance / (option.volatility * std::sqrt(dt));
    const double rows = std::floor(spacings);
    // Rounding down keeps the stretch at 1 or more for a positive volatility, and so the middle
    // probability from being negative. No whole row, or a distance that is not finite, as with a
    // volatility of 0, takes the default.
    return rows == 0 || !std::isfinite(rows) ? kDefaultLambda : spacings / rows;
}

/// Fills in the payoffs at maturity and returns the nodes that touch the barrier there. The prices
/// run one way, so those nodes lie together.
Nodes fillPayoffs(const TrinoOption& option, Barrier barrier, double up, Lattice& lattice) {
    const int nodes = 2 * lattice.steps + 1;
    // Empty and past the end, so std::min takes the first node that touches. If none does, the
    // clamps in induct put both ends at the end of each layer and no node is treated as on the
    // barrier.
    Nodes touched{nodes, nodes};
    double price = std::pow(up, lattice.steps) * option.spot;
    for (int i = 0; i < nodes; ++i) {
        lattice.payoffs[i] = option.sign * (price - option.strike);
        if (touches(barrier, price, option.barrier))
            touched = {std::min(touched.begin, i), i + 1};
        price /= up;
    }
    return touched;
}

void fillMaturityValues(Barrier barrier, Nodes touched, double rebate, Lattice& lattice) {
    for (int i = 0; i <= 2 * lattice.steps; ++i) {
        const bool inTheMoney = lattice.payoffs[i] > 0;
        const bool atBarrier = i >= touched.begin && i < touched.end;
        const double payoff = inTheMoney ? lattice.payoffs[i] : 0.0;
        // At maturity a knock-in is worth something only on the barrier, while the option it turns
        // into pays at any node in the money, so both arrays are needed. In other modes vanilla is
        // null and must not be written.
        if (knocksIn(barrier)) {
            lattice.vanilla[i] = payoff;
            lattice.values[i] = atBarrier ? payoff : 0.0;
        } else {
            lattice.values[i] = atBarrier && inTheMoney ? rebate : payoff;
        }
    }
}

/// Takes some nodes one step back, in place: node i follows from nodes i, i + 1 and i + 2.
template <Style style>
void rollBack(const TrinoStep& step, Nodes nodes, const double* payoffs, double* values) {
    const auto [pUp, pMid, pDown] = step.branches;
    const double discount = step.discount;
    // The ascending order is what lets this work in place: node i is overwritten only after the
    // last node that reads it, which is i itself. Descending, node i would read values already
    // taken back.
    for (int i = nodes.begin; i < nodes.end; ++i) {
        const double held =
            (pUp * values[i] + pMid * values[i + 1] + pDown * values[i + 2]) * discount;
        values[i] = style == Style::american ? std::max(held, payoffs[i]) : held;
    }
}

template <Barrier barrier, Style style>
TrinoValues induct(const TrinoOption& option, Lattice& lattice) {
    // Until it is knocked in, there is no option to exercise.
    constexpr Style kLiveStyle = knocksIn(barrier) ? Style::european : style;
    const TrinoStep step = TrinoSetup(option, lattice.steps);
    const Nodes touched = fillPayoffs(option, barrier, step.up, lattice);
    fillMaturityValues(barrier, touched, option.rebate, lattice);

    double* const values = lattice.values.get();
    double* const vanilla = lattice.vanilla.get();
    TrinoValues result{};
    for (int layer = lattice.steps - 1; layer >= 0; --layer) {
        if (layer >= kFewestSteps)
            platform::messageStep();

        // A step back divides each price by `up`, which gives, to the bit, the price below it.
        const int shift = lattice.steps - layer;
        // The layer's top node has the price of maturity node `shift`. With 5 steps, layer 3 has 7
        // nodes and a shift of 2; if maturity nodes 7 to 10 touch the barrier, begin is 5 and end
        // is 9 clamped to 7, which leaves nodes 5 and 6.
        const int nodes = 2 * layer + 1;
        const double* const payoffs = lattice.payoffs.get() + shift;
        const int begin = std::clamp(touched.begin - shift, 0, nodes);
        const int end = std::clamp(touched.end - shift, 0, nodes);

        // Has to run before the barrier nodes are overwritten, since its last nodes read the later
        // layer's values at begin and begin + 1.
        rollBack<kLiveStyle>(step, {0, begin}, payoffs, values);
        if constexpr (knocksIn(barrier)) {
            // The whole layer of the vanilla option goes back first, because the nodes on the
            // barrier take its value at this same layer.
            rollBack<style>(step, {0, nodes}, payoffs, vanilla);
            std::copy(vanilla + begin, vanilla + end, values + begin);
        } else {
            std::fill(values + begin, values + end, wide(option.rebate));
        }
        // Reads from `end` on, which the barrier nodes written above do not reach, so these are
        // still the later layer's values.
        rollBack<kLiveStyle>(step, {end, nodes}, payoffs, values);

        // Copied now because the next pass overwrites the array.
        if (layer == 2)
            std::copy_n(values, nodes, result.afterTwoSteps.begin());
        if (layer == 1)
            std::copy_n(values, nodes, result.afterOneStep.begin());
    }
    result.root = values[0];
    return result;
}

// Keeps the barrier beside the function, so that allocateLattice can tell which arrays a mode
// needs without running it.
struct Induction {
    TrinoValues (*run)(const TrinoOption&, Lattice&);
    Barrier barrier;
};

template <Barrier barrier, Style style>
constexpr Induction kInduction{induct<barrier, style>, barrier};

constexpr Induction TrinoEuro = kInduction<Barrier::none, Style::european>;
constexpr Induction TrinoAmer = kInduction<Barrier::none, Style::american>;
constexpr Induction TrinoDownOutEuro = kInduction<Barrier::downOut, Style::european>;
constexpr Induction TrinoDownOutAmer = kInduction<Barrier::downOut, Style::american>;
constexpr Induction TrinoDownInEuro = kInduction<Barrier::downIn, Style::european>;
constexpr Induction TrinoDownInAmer = kInduction<Barrier::downIn, Style::american>;
constexpr Induction TrinoUpOutEuro = kInduction<Barrier::upOut, Style::european>;
constexpr Induction TrinoUpOutAmer = kInduction<Barrier::upOut, Style::american>;
constexpr Induction TrinoUpInEuro = kInduction<Barrier::upIn, Style::european>;
constexpr Induction TrinoUpInAmer = kInduction<Barrier::upIn, Style::american>;

/// In the order of TrinoMode.
constexpr Induction kInductions[] = {
    TrinoEuro,       TrinoAmer,      TrinoDownOutEuro, TrinoDownOutAmer, TrinoDownInEuro,
    TrinoDownInAmer, TrinoUpOutEuro, TrinoUpOutAmer,   TrinoUpInEuro,    TrinoUpInAmer,
};

// There is no range check, so the mode must already have passed isTrinoMode, as TrinoRun ensures
// before its cast.
const Induction& inductionOf(TrinoMode mode) {
    return kInductions[mode - kTrinoEuro];
}

} // namespace

// The step count may be raised, so later calls must take it from the lattice and not from the
// request. Each array holds the maturity layer, 201 numbers for 100 steps.
std::optional<Lattice> allocateLattice(TrinoMode mode, int steps) {
    Lattice lattice{mode, std::max(steps, kFewestSteps), nullptr, nullptr, nullptr};
    const auto obtain = [&](numerics::Work<double>& array) {
        array = numerics::allocate<double>(2 * lattice.steps + 1);
        return array != nullptr;
    };
    const bool needsVanilla = knocksIn(inductionOf(mode).barrier);
    if (obtain(lattice.payoffs) && obtain(lattice.values) &&
        (!needsVanilla || obtain(lattice.vanilla)))
        return lattice;
    return std::nullopt;
}

// The volatility is separate from the option's so that it can vary while the spacing stays fixed.
// A drift of 0.03, a volatility of 0.2, a step of 0.01 and a lambda of 1.0536 give about 0.458 up,
// 0.099 middle and 0.443 down. Nothing is clamped: a tilt larger than `outer` makes one
// probability negative.
Branches branchesAt(const TrinoOption& option, double volatility, double dt, double lambda) {
    const double outer = 0.5 / (lambda * lambda);
    const double tilt = std::sqrt(dt) * driftAt(option, volatility) / (2 * lambda * volatility);
    const double pUp = outer + tilt;
    const double pDown = outer - tilt;
    return {pUp, 1 - pUp - pDown, pDown};
}

// Divides by the steps as given, without the minimum that allocateLattice applies, so callers pass
// the lattice's own count.
TrinoStep TrinoSetup(const TrinoOption& option, int steps) {
    const double dt = wide(option.maturity) / steps;
    const double lambda = lambdaFor(option, dt);
    return {.dt = dt,
            .discount = std::exp(-wide(option.rate) * dt),
            .lambda = lambda,
            .up = std::exp(std::sqrt(dt) * option.volatility * lambda),
            .branches = branchesAt(option, option.volatility, dt, lambda)};
}

// Applies the same minimum as allocateLattice, to judge the step that the lattice will have. Drift
// times dt against volatility times the root of dt is compared after dividing both by that root. A
// drift of 0.6 with a volatility of 0.05 is unstable at a step of 0.01, as 0.06 exceeds 0.05, but
// not at 0.0025, where it is 0.03.
bool isUnstable(const TrinoOption& option, int steps) {
    const double dt = wide(option.maturity) / std::max(steps, kFewestSteps);
    const double volatility = option.volatility;
    return std::abs(driftAt(option, volatility)) * std::sqrt(dt) > std::abs(volatility);
}

TrinoValues TrinoValue(const TrinoOption& option, Lattice& lattice) {
    return inductionOf(lattice.mode).run(option, lattice);
}

} // namespace kestrum
