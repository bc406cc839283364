// American puts as a textbook would value them, one node at a time: the yardsticks for the trees.
#pragma once

#include "options/kestrum.h"

double plainBinomialPut(const kestrum::OpPar& option, int steps);

/// For an option at the money, where the lattice has its default spacing.
double plainTrinomialPut(const kestrum::OpPar& option, int steps);
