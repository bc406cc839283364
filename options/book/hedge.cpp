// Solves A x = -b, where b holds some greeks of the book and each column of A the same greeks of
// one instrument.
#include "numerics/work.h"
#include "options/book/gauss_jordan.h"
#include "options/book/table.h"

#include <cmath>

namespace kestrum {
namespace {

struct Greek {
    float PosRec::*ofInstrument;
    float GreekTotals::*ofBook;
};

constexpr Greek HedgeDelta{&PosRec::delta, &GreekTotals::delta};
constexpr Greek HedgeGamma{&PosRec::gamma, &GreekTotals::gamma};
constexpr Greek HedgeVega{&PosRec::vega, &GreekTotals::vega};
constexpr Greek HedgeTheta{&PosRec::theta, &GreekTotals::theta};

/// Each has its own test for failure and its own way to report it, on which hosts rely.
enum class Solver { division, closedForm, eliminationWithCause, elimination };

struct Mode {
    Solver solver;
    int size;
    std::array<Greek, kMostHedgedGreeks> greeks;
};

constexpr Mode NeutDelta{Solver::division, 1, {HedgeDelta}};
constexpr Mode NeutGamma{Solver::division, 1, {HedgeGamma}};
constexpr Mode NeutVega{Solver::division, 1, {HedgeVega}};
constexpr Mode NeutTheta{Solver::division, 1, {HedgeTheta}};
constexpr Mode NeutDeltaGamma{Solver::eliminationWithCause, 2, {HedgeDelta, HedgeGamma}};
constexpr Mode NeutDeltaVega{Solver::eliminationWithCause, 2, {HedgeDelta, HedgeVega}};
constexpr Mode NeutDeltaTheta{Solver::eliminationWithCause, 2, {HedgeDelta, HedgeTheta}};
constexpr Mode NeutGammaVega{Solver::closedForm, 2, {HedgeGamma, HedgeVega}};
constexpr Mode NeutGammaTheta{Solver::elimination, 2, {HedgeGamma, HedgeTheta}};
constexpr Mode NeutVegaTheta{Solver::elimination, 2, {HedgeVega, HedgeTheta}};
constexpr Mode NeutDeltaGammaVega{Solver::elimination, 3, {HedgeDelta, HedgeGamma, HedgeVega}};

/// In the order of HedgeMode.
constexpr Mode kModes[] = {
    NeutDelta,      NeutGamma,     NeutVega,       NeutTheta,     NeutDeltaGamma,     NeutDeltaVega,
    NeutDeltaTheta, NeutGammaVega, NeutGammaTheta, NeutVegaTheta, NeutDeltaGammaVega,
};

/// Puts, calls and forwards, each with its header.
using Tables = std::array<const PosRec*, 3>;
/// Indices into the HedgeVec.
using Instruments = std::span<const int>;

/// A greek of the instrument at an index that runs through all tables; 0 beyond the last.
double greekOf(const Tables& tables, int index, Greek greek) {
    for (const PosRec* table : tables) {
        const int count = recordCount(table);
        if (index <= count)
            return table[index].*greek.ofInstrument;
        index -= count;
    }
    return 0;
}

/// The first marked instrument from `start` on, or else instrument 1.
int NextHedge(const double* hedge, const Tables& tables, int start) {
    const int last = recordCount(tables[0]) + recordCount(tables[1]) + recordCount(tables[2]);
    for (int index = start; index <= last; ++index)
        if (hedge[index] > 0)
            return index;
    return 1;
}

bool hasRepeat(Instruments instruments) {
    return std::ranges::any_of(
        instruments, [&](int index) { return std::ranges::count(instruments, index) > 1; });
}

/// Inverts a 2 by 2 matrix, or reports to the host why not.
bool invertInClosedForm(HedgeMatrix a, Instruments instruments, HedgeVec hedge) {
    constexpr double kSmallestDeterminant = 1e-8;
    const double determinant = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    if (!(std::abs(determinant) >= kSmallestDeterminant)) {
        hedge[0] = determinant;
        hedge[instruments[0]] = kNoHedge;
        return false;
    }
    const HedgeRow top{a[1][1] / determinant, -a[0][1] / determinant};
    a[1] = {-a[1][0] / determinant, a[0][0] / determinant};
    a[0] = top;
    return true;
}

/// Inverts the matrix, or reports to the host why not. A first entry that is as low as a failure
/// code counts as one.
bool invertByElimination(HedgeMatrix a, Instruments instruments, bool withCause, HedgeVec hedge) {
    constexpr double kLowestEntryWithCause = -99990;
    constexpr double kLowestEntry = -999;
    // Rounding can hide that two equal columns make the matrix singular.
    const std::optional<double> failure = hasRepeat(instruments) ? kNoHedge : GaussJordan(a);
    const double first = failure.value_or(a[0][0]);
    if (first > (withCause ? kLowestEntryWithCause : kLowestEntry))
        return true;
    hedge[0] = withCause ? first : kNoHedge;
    return false;
}

void solveByInverse(const Mode& mode, const GreekTotals& totals, const Tables& tables,
                    Instruments instruments, HedgeVec hedge) {
    const auto rows = numerics::allocate<HedgeRow>(mode.size);
    if (!rows) {
        hedge[0] = kNoHedgeMemory;
        return;
    }
    const HedgeMatrix a(rows.get(), mode.size);
    for (int g = 0; g < mode.size; ++g) {
        a[g] = {};
        for (int k = 0; k < mode.size; ++k)
            a[g][k] = greekOf(tables, instruments[k], mode.greeks[g]);
    }

    const bool withCause = mode.solver == Solver::eliminationWithCause;
    const bool inverted = mode.solver == Solver::closedForm
                              ? invertInClosedForm(a, instruments, hedge)
                              : invertByElimination(a, instruments, withCause, hedge);
    if (!inverted)
        return;

    for (int k = 0; k < mode.size; ++k) {
        double quantity = -a[k][0] * totals.*mode.greeks[0].ofBook;
        for (int g = 1; g < mode.size; ++g)
            quantity -= a[k][g] * totals.*mode.greeks[g].ofBook;
        hedge[instruments[k]] = quantity;
    }
}

} // namespace

void HOST_CALL Neutralize(const GreekTotals* totals, const PosRec* puts, const PosRec* calls,
                          const PosRec* forwards, HedgeVec hedge, std::int16_t mode) {
    if (mode < 0 || mode >= std::ssize(kModes))
        return;
    const Mode& wanted = kModes[mode];
    const Tables tables{puts, calls, forwards};

    std::array<int, kMostHedgedGreeks> chosen{};
    for (int k = 0; k < wanted.size; ++k)
        chosen[k] = NextHedge(hedge, tables, k == 0 ? 1 : chosen[k - 1] + 1);

    if (wanted.solver == Solver::division) {
        const Greek greek = wanted.greeks[0];
        const double perUnit = greekOf(tables, chosen[0], greek);
        hedge[chosen[0]] = std::abs(perUnit) > 0 ? -(totals->*greek.ofBook) / perUnit : kNoHedge;
    } else {
        solveByInverse(wanted, *totals, tables, Instruments(chosen.data(), wanted.size), hedge);
    }
}

} // namespace kestrum
