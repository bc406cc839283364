// P. Ritchken, "On pricing barrier options", The Journal of Derivatives 3 (1995): the lattice of
// Kamrad and Ritchken, stretched until a row of nodes lies on the barrier.
#pragma once

#include "numerics/work.h"
#include "options/kestrum.h"

#include <array>
#include <optional>

namespace kestrum {

/// The engine holds an option's terms in single precision.
struct TrinoOption {
    int sign; ///< Of the payoff: +1 for a call, -1 for a put, 0 before any was chosen.
    double spot;
    float volatility;
    float rate;
    float maturity;
    float strike;
    float dividend;
    float barrier;
    float rebate;
};

/// The arrays for any number of valuations in one mode. Layer n has 2n + 1 nodes, from the highest
/// asset price down.
struct Lattice {
    TrinoMode mode;
    int steps;
    numerics::Work<double> payoffs; ///< Of the maturity layer, which contains every earlier one.
    numerics::Work<double> values;
    numerics::Work<double> vanilla; ///< What a knock-in option turns into; null in other modes.
};

struct Branches {
    double pUp;
    double pMid;
    double pDown;
};

/// One time step of the lattice.
struct TrinoStep {
    double dt;
    double discount;
    double lambda; ///< The spacing of the nodes, in standard deviations of one step.
    double up;
    Branches branches;
};

/// The option's values on the first three layers.
struct TrinoValues {
    double root;
    std::array<double, 3> afterOneStep;
    std::array<double, 5> afterTwoSteps;
};

constexpr bool isTrinoMode(int mode) {
    return mode >= kTrinoEuro && mode <= kTrinoUpInAmer;
}

/// A lattice of at least three steps; none when memory has run out.
std::optional<Lattice> allocateLattice(TrinoMode mode, int steps);

/// The probabilities at any `volatility` for a given time step and spacing.
Branches branchesAt(const TrinoOption& option, double volatility, double dt, double lambda);

TrinoStep TrinoSetup(const TrinoOption& option, int steps);

/// Whether one step's drift outruns its standard deviation, which makes the induction blow up at
/// any spacing and asset price. Short of that, a slightly negative probability does no harm.
bool isUnstable(const TrinoOption& option, int steps);

/// Values the option by backward induction, with a message step at each layer but the last three.
TrinoValues TrinoValue(const TrinoOption& option, Lattice& lattice);

} // namespace kestrum
