#pragma once

#include "options/pricing/trinomial_lattice.h"

namespace kestrum {

/// The volatility at which the option is worth `target` on the lattice, searched from the option's
/// own; kNoBracket when none is found.
float TrinoImpVol(const TrinoOption& option, double target, Lattice& lattice);

} // namespace kestrum
