/*
 * Sums the value of a book at one asset price after another, and keeps the work that does not
 * depend on the price apart from the rest. The order is openValuation, then preparePositions if
 * many prices follow, then addPositions for each price. Preparing picks a model for each position,
 * and addPosition acts on that choice. Prepared positions point into the host's tables, so
 * quantity and strike are read afresh at each price, while maturity and volatility stay as they
 * were prepared.
 */
#include "options/book/valuation.h"

#include "options/pricing/trinomial.h"

#include <utility>

namespace kestrum {
namespace {

using numerics::single;
using numerics::wide;
using Model = Position::Model;

/// With no more years than this left, a position counts as being at its expiry.
constexpr double kAtExpiry = 0.0001;

Position prepareOption(const Valuation& valuation, Side side, PosRec& record, double volatility) {
    const double maturity = record.expiry - valuation.time;
    Position position{};
    position.record = &record;
    position.option = withVolatility(optionOf(side, record, maturity), volatility);

    // Negated so that a NaN maturity ends up here too and counts as nothing. With 0.00005 years
    // left an option is worth its payoff; past its expiry it is worth nothing.
    if (!(maturity > kAtExpiry)) {
        position.model = maturity >= 0 ? Model::payoff : Model::nothing;
    } else if (record.kind == europeanKind(side)) {
        position.model = Model::formula;
        // Fills only the European part. The rest keeps its state from Position{}, on which
        // americanValue relies to leave out early exercise.
        position.formula.european = prepareEuropean(position.option);
    } else if (record.kind != americanKind(side)) {
        position.model = Model::nothing;
    } else if (valuation.lattice && suitsTree(position.option, valuation.lattice->steps)) {
        position.model = Model::tree;
    } else {
        // Reached without a lattice as well as when the tree does not suit the option, so lack of
        // memory changes the method and does not stop the valuation.
        position.model = Model::formula;
        position.formula = prepareAmerican(position.option);
    }
    return position;
}

// A forward at or past its expiry still counts, at spot less strike, because growth and discount
// are then both 1.
Position prepareForward(const Valuation& valuation, PosRec& record) {
    const double maturity = record.expiry - valuation.time;
    const bool live = maturity > kAtExpiry;
    Position position{};
    position.record = &record;
    position.model = Model::forward;
    position.forwardGrowth = live ? std::exp(costOfCarry(record) * maturity) : 1.0;
    position.forwardDiscount = live ? std::exp(-wide(record.rate) * maturity) : 1.0;
    return position;
}

/// Prepares and visits the options that are held, then the forwards.
template <class Visit>
void forEachPosition(const Valuation& valuation, Visit visit) {
    // Skipping options with no quantity saves their preparation. The visitor may therefore see
    // fewer positions than the tables have records.
    for (PosRec& put : valuation.book.puts)
        if (put.quantity != 0)
            visit(prepareOption(valuation, Side::put, put, put.volatility));
    for (PosRec& call : valuation.book.calls)
        if (call.quantity != 0)
            visit(prepareOption(valuation, Side::call, call, call.volatility));
    for (PosRec& forward : valuation.book.forwards)
        visit(prepareForward(valuation, forward));
}

/// While the tree yields, the host sees in the record the volatility that is being valued.
double valueOnTree(const Position& position, double spot, Lattice& lattice) {
    PosRec& record = *position.record;
    // TrinoPosition works on the host's record, so a scaled volatility has to be put there for the
    // call. The saved float goes back unchanged afterwards, so repeated calls cause no drift.
    const float own = std::exchange(record.volatility, single(position.option.volatility));
    TrinoPosition(position.option.side, record, spot, position.option.maturity, lattice);
    record.volatility = own;
    // The tree leaves its result in the record, which thus keeps the price for the last spot
    // valued.
    return record.price;
}

void addPosition(Valuation& valuation, const Position& position, double spot, float& total) {
    const double quantity = position.record->quantity;
    const double strike = position.record->strike;
    const auto add = [&](double amount) { total = single(amount + total); };
    switch (position.model) {
    case Model::nothing:
        break;
    case Model::payoff:
        if (const double payoff = exerciseValue(position.option.side, strike, spot); payoff > 0)
            add(quantity * payoff);
        break;
    case Model::formula:
        add(quantity * americanValue(position.formula, spot));
        break;
    case Model::tree:
        add(quantity * valueOnTree(position, spot, *valuation.lattice));
        break;
    case Model::forward:
        // With quantity 2, spot and strike 100, growth 1.04 and discount 0.95, this adds 0.95 * (2
        // * 4) = 7.6.
        add(position.forwardDiscount * (quantity * (spot * position.forwardGrowth - strike)));
        break;
    }
}

} // namespace

Valuation openValuation(const Book& book, double time, int steps) {
    return {.book = book,
            .time = time,
            .lattice = steps > 0 ? allocateLattice(kTrinoAmer, steps) : std::nullopt};
}

// Call this once per valuation: positionCount is not reset, so a second pass would store beyond
// the first one's records.
void preparePositions(Valuation& valuation) {
    const auto& [puts, calls, forwards] = valuation.book;
    // An upper bound, as options without quantity are not stored; positionCount tells how many
    // entries are filled.
    const auto records = static_cast<int>(puts.size() + calls.size() + forwards.size());
    if (records == 0)
        return;
    valuation.positions = numerics::allocate<Position>(records);
    if (valuation.positions)
        forEachPosition(valuation, [&](const Position& position) {
            valuation.positions[valuation.positionCount++] = position;
        });
}

void addPositions(Valuation& valuation, double spot, float& total) {
    const auto add = [&](const Position& position) {
        addPosition(valuation, position, spot, total);
    };
    if (valuation.positions)
        std::for_each_n(valuation.positions.get(), valuation.positionCount, add);
    else
        forEachPosition(valuation, add);
}

// Prepares each option anew, since prepared positions hold the unscaled volatility: 0.2 with a
// factor of 1.1 is valued at 0.22. Forwards are left out, as their volatility field is part of the
// carry.
void addOptionsAtVolatility(Valuation& valuation, double spot, double factor, float& total) {
    const auto addTable = [&](Side side, std::span<PosRec> records) {
        for (PosRec& record : records) {
            const double volatility = record.volatility * factor;
            addPosition(valuation, prepareOption(valuation, side, record, volatility), spot, total);
        }
    };
    addTable(Side::put, valuation.book.puts);
    addTable(Side::call, valuation.book.calls);
}

} // namespace kestrum
