// The host's three tables of positions.
#pragma once

#include "numerics/convert.h"
#include "options/pricing/option.h"

#include <algorithm>
#include <span>

namespace kestrum {

inline int recordCount(const PosRec* table) {
    const float count = table[0].quantity;
    return count > 0 ? std::max<int>(numerics::toInt16(count), 0) : 0;
}

/// The records of each table, without its header.
struct Book {
    std::span<PosRec> puts;
    std::span<PosRec> calls;
    std::span<PosRec> forwards;
};

inline Book bookOf(PosRec* puts, PosRec* calls, PosRec* forwards) {
    const auto records = [](PosRec* table) { return std::span(table + 1, recordCount(table)); };
    return {records(puts), records(calls), records(forwards)};
}

constexpr Kind americanKind(Side side) {
    return side == Side::call ? kAmericanCall : kAmericanPut;
}

constexpr Kind europeanKind(Side side) {
    return side == Side::call ? kEuropeanCall : kEuropeanPut;
}

constexpr Option optionOf(Side side, const PosRec& record, double maturity) {
    return {side, record.rate, maturity, record.strike, record.volatility, record.dividend};
}

/// The rate at which a forward's price exceeds the asset's.
constexpr double costOfCarry(const PosRec& forward) {
    return numerics::wide(forward.rate) + forward.volatility - forward.dividend;
}

} // namespace kestrum
