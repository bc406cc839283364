// Values a book at many asset prices or volatilities.
#pragma once

#include "options/book/table.h"
#include "options/pricing/quadratic.h"
#include "options/pricing/trinomial_lattice.h"

namespace kestrum {

/// A record with everything worked out that does not depend on the asset price.
struct Position {
    enum class Model { nothing, payoff, formula, tree, forward };

    PosRec* record;
    Model model;
    Option option;
    American formula;     ///< Also serves a European option, as one that is never exercised early.
    double forwardGrowth; ///< These two are 1 for a forward that is due.
    double forwardDiscount;
};

struct Valuation {
    Book book;
    double time;
    std::optional<Lattice> lattice; ///< Without it, American options are valued by formula.
    /// Without these, each valuation prepares each position anew, to the same result.
    numerics::Work<Position> positions{};
    int positionCount = 0;
};

/// Takes the lattice for a positive number of steps, if there is memory for it.
Valuation openValuation(const Book& book, double time, int steps);

/// Does the work that many calls of `addPositions` have in common, if there is memory for it.
void preparePositions(Valuation& valuation);

/// Adds the puts, calls and forwards at an asset price to `total`, rounding after each.
void addPositions(Valuation& valuation, double spot, float& total);

/// Adds the puts and calls likewise, with each one's volatility multiplied by `factor`.
void addOptionsAtVolatility(Valuation& valuation, double spot, double factor, float& total);

} // namespace kestrum
