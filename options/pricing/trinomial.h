// The trinomial engine as a book uses it.
#pragma once

#include "options/pricing/option.h"
#include "options/pricing/trinomial_lattice.h"

namespace kestrum {

/// Whether the option's lattice is stable, judged on its terms as the engine would round them.
bool suitsTree(const Option& option, int steps);

/// Writes the record's price, and nothing else, using a lattice that outlives the call.
void TrinoPosition(Side side, PosRec& record, double spot, double maturity, Lattice& lattice);

/// Writes the price, greeks and volatility of an American record, as `CallTrinoStr` does.
void trinoAmericanGreeks(Side side, PosRec& record, double spot, double maturity, int steps);

} // namespace kestrum
