#pragma once

#include <span>

namespace palivor {

/// Fills `order` with the indices of as many values, in ascending order of value. Its way with
/// ties decides the solver's basis, so no other sort can stand in. With NaN among the values, the
/// result is some permutation.
void sortIndex(const float* values, std::span<int> order);

} // namespace palivor
