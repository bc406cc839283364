// Every export on bad input, with arrays of exactly the documented length. What fails here is the
// process: by a crash, a hang or, in the sanitized build, any stray access or undefined behaviour.
#include "portfolio/palivor.h"
#include "termstructure/drennic.h"
#include "tests/robustness/inputs.h"
#include "tests/support/exports.h"
#include "tests/support/heap.h"
#include "tests/support/recorder.h"

#include <map>
#include <string>

using namespace kestrum;
using namespace drennic;

namespace {

using Callers = std::map<std::string, std::function<void()>>;

Inputs in;
const Any any{in};
void* const kHandle = handle("host");

/// For an export that takes scalars only.
template <class Result, class... Arguments>
std::function<void()> scalars(Result (*function)(Arguments...)) {
    return [function] { function(static_cast<Arguments>(any)...); };
}

/// For one whose array lengths follow from a count.
std::function<void()> counted(const std::function<void(std::int16_t)>& call) {
    return [call] { call(in.count()); };
}

std::function<void()> withGrid(const std::function<void(std::int16_t, double)>& call) {
    return [call] {
        const std::int16_t steps = in.count();
        const double maxPrice = in.real(200);
        setdif(in.oneOf({steps, steps, in.small()}), in.real(maxPrice));
        call(steps, maxPrice);
        cleanit();
    };
}

std::int16_t trinoMode() {
    return static_cast<std::int16_t>(in.oneOf({1000, 1000, 2000, 0}) + in.small() % 11);
}

PlotMap* plotMap() {
    return in.records<PlotMap, float>();
}

PlotRange* plotRange() {
    return in.records<PlotRange, float>();
}

PutCallRec* legs(int count) {
    return in.records<PutCallRec, float>(count);
}

YieldCurve* curve() {
    auto* curve = in.array<YieldCurve>(1);
    for (int i = 0; i < 12; ++i) {
        curve->rate[i] = in.real(0.05);
        curve->term[i] = in.real(i);
    }
    curve->count = in.oneOf<std::int16_t>({in.count(), 1500, 1501});
    return curve;
}

TreasuryRec* security() {
    auto* record = in.records<TreasuryRec, float>();
    record->kind = in.oneOf<std::int16_t>({0, 1, 2, 3, 4});
    return record;
}

std::int16_t assets() {
    return in.oneOf<std::int16_t>({in.small(), in.small(), in.small(), 97, 98, 99});
}

float* matrix(int n) {
    return in.floats(n < 0 ? 0 : n * n);
}

// clang-format off
const Callers kPricing = {
    {"cumnorm", scalars(cumnorm)}, {"bsop", scalars(bsop)}, {"delta", scalars(delta)},
    {"gamma", scalars(kestrum::gamma)}, {"vega", scalars(vega)}, {"theta", scalars(theta)},
    {"rho", scalars(rho)}, {"impvol", scalars(impvol)},
    {"baw", scalars(baw)}, {"bawvol", scalars(bawvol)}, {"bawdel", scalars(bawdel)},
    {"bawgam", scalars(bawgam)}, {"bawvega", scalars(bawvega)}, {"bawtheta", scalars(bawtheta)},
    {"ampdel", scalars(ampdel)}, {"amcdel", scalars(amcdel)}, {"pbinud", scalars(pbinud)},
    {"cbinud", scalars(cbinud)}, {"binvol", scalars(binvol)},
    {"binop", [] { binop(any, any, in.option(), in.doubles(1)); }},
    {"amput", [] { amput(any, in.option(), in.array<TreeGreeks>(1)); }},
    {"amcall", [] { amcall(any, in.option(), in.array<TreeGreeks>(1)); }},
    {"setdif", withGrid([](auto, auto) { setdif(any, any); })},
    {"cleanit", withGrid([](auto, auto) { cleanit(); })},
    {"findif", withGrid([](auto m, auto top) { findif(any, any, any, any, any, any, any, m, any, top); })},
    {"difvol", withGrid([](auto m, auto top) {
        difvol(any, any, any, any, any, any, any, m, m > 20 ? std::int16_t{1} : in.small(), top, any, any, any);
    })},
    {"early", withGrid([](auto m, auto) { early(in.doubles(m), any, in.doubles(m), any, m); })},
    {"tridag", counted([](auto n) {
        const auto row = [n] { return in.doubles(n + 1); };
        tridag(row(), row(), row(), row(), row(), n, row());
    })},
    {"CallTrino", [] {
        CallTrino(any, in.records<TrinoPar, double>(), trinoMode(), any, any, in.array<TrinoOut>(1));
    }},
    {"CallTrinoStr", [] { CallTrinoStr(any, in.positions(1), trinoMode(), any, any, any); }},
};

const Callers kBook = {
    {"NewSort", counted([](auto n) { NewSort(in.positions(n + 1), n); })},
    {"NewZero", counted([](auto n) { NewZero(in.positions(n + 1), n, any, any, any, any, in.count()); })},
    {"PortGreeks", counted([](auto n) {
        PortGreeks(in.array<GreekTotals>(1), in.table(), in.table(), in.table(n), any, any, any, any);
    })},
    {"NewReCalc", counted([](auto n) {
        const auto mode = in.oneOf<std::int16_t>({kPriceCurve, kPriceCurve, kVolatilityCurve, 2});
        NewReCalc(in.floats(mode == kVolatilityCurve ? 101 : n + 1), n, in.table(), in.table(),
                  in.table(), in.floats(2), any, any, mode, any, n > 20 ? std::int16_t{0} : in.small());
    })},
    {"OptradExposure", counted([](auto n) {
        OptradExposure(in.floats(n + 1), in.positions(1), any, n, any, any, any);
    })},
    {"Neutralize", counted([](auto n) {
        const int puts = in.oneOf({-1, 0, 2}), calls = in.oneOf({-1, 0, 2});
        const int instruments = std::max(puts, 0) + std::max(calls, 0) + std::max<int>(n, 0);
        Neutralize(in.records<GreekTotals, float>(), in.table(puts), in.table(calls), in.table(n),
                   in.doubles(std::max(instruments + 1, 2)), any);
    })},
    {"SetSeed", scalars(SetSeed)}, {"GasDev", scalars(GasDev)},
    {"OpRMGT", counted([](auto n) {
        OpRMGT(kHandle, kHandle, in.floats(n + 1), n, in.table(), in.table(), in.table(), any, any,
               any, any, any, n > 20 ? std::int16_t{0} : in.small());
    })},
    {"CalcHisto", counted([](auto n) {
        const std::int16_t bins = in.count();
        CalcHisto(n, bins, in.floats(n + 1), in.floats(bins + 1), in.floats(bins + 1));
    })},
    {"RecalcPval", counted([](auto n) {
        const std::int16_t puts = n > 20 ? in.small() : in.count(), calls = in.small();
        RecalcPval(in.floats(std::max(n + 1, 2)), legs(puts), legs(calls), n, puts, calls, any, any,
                   in.records<Holdings, float>(), any);
    })},
    {"ZeroPutCall", counted([](auto n) { ZeroPutCall(&n, legs(n), any); })},
    {"SortPutCall", counted([](auto n) { SortPutCall(n, legs(n)); })},
    {"OpayExposure", counted([](auto n) { OpayExposure(in.floats(n + 1), in.floats(1), any, n, any, any); })},
    {"PortSens", counted([](auto n) {
        PortSens(any, in.floats(n + 1), in.option(), plotRange(), n, any, any, any, in.floats(n + 1));
    })},
    {"Lint", counted([](auto n) { Lint(n, in.floats(n + 1), in.floats(n + 1), any); })},
};

const Callers kDisplay = {
    {"lgnorm", scalars(lgnorm)},
    {"BinFreq", counted([](auto n) { BinFreq(any, any, any, any, n, in.floats(n + 1), in.floats(n + 1)); })},
    {"SetScale", counted([](auto n) { SetScale(in.floats(n + 1), in.floats(2), n, in.floats(1), in.floats(1)); })},
    {"DrawPval", counted([](auto n) { DrawPval(kHandle, plotMap(), plotRange(), in.floats(n + 1), n, any); })},
    {"DrawFreq", counted([](auto n) {
        DrawFreq(kHandle, plotMap(), any, in.floats(n + 1), in.floats(n + 1), n, any);
    })},
    {"DrawLgN", counted([](auto n) { DrawLgN(kHandle, plotMap(), plotRange(), any, any, n); })},
    {"DrawBar", counted([](auto n) {
        DrawBar(kHandle, plotRange(), any, any, in.floats(n + 1), n, in.oneOf<std::int16_t>({0, 1, 2}), any);
    })},
    {"CheckBinpar", [] { CheckBinpar(kHandle, in.records<BinPar, float>()); }},
    {"CheckOpPar", [] { CheckOpPar(kHandle, in.option()); }},
    {"CheckOpPar1", [] { CheckOpPar1(kHandle, in.option()); }},
};

const Callers kPalivor = {
    {"mean", counted([](auto n) { palivor::mean(in.floats(n), in.floats(n), n); })},
    {"std", [] { const auto n = assets(); palivor::std(in.floats(n), matrix(n), n); }},
    {"frontier", [] {
        const auto n = assets();
        palivor::frontier(in.floats(n), matrix(n), n, in.array<palivor::FrontierCoef>(1), in.floats(n), in.floats(n));
    }},
    {"mktport", [] {
        const auto n = assets();
        palivor::mktport(in.floats(n), matrix(n), n, in.floats(std::max<int>(n, 1)), any, in.floats(n));
    }},
    {"wolfeSingle", [] { const auto n = assets(); palivor::wolfeSingle(in.floats(n), n, in.floats(n), matrix(n), any); }},
};

const Callers kDrennic = {
    {"cLint", counted([](auto n) { cLint(in.doubles(n + 1), in.doubles(n + 1), n, any); })},
    {"cLintYC", [] { cLintYC(curve(), any); }},
    {"cBootStrap", counted([](auto n) { cBootStrap(curve(), in.floats(n + 1), in.floats(n + 1), n, any); })},
    {"cCalcTBill", [] { cCalcTBill(security(), any); }},
    {"cCalcTBnd", [] { cCalcTBnd(security(), in.count(), any); }},
    {"SolveStage", counted([](auto n) { SolveStage(any, in.doubles(n + 1), in.doubles(n + 1), n, any, any, any); })},
    {"InitCalcZero", counted([](auto n) { InitCalcZero(in.doubles(n + 1), in.doubles(n + 1), n, any); })},
    {"InductCalcZero", counted([](auto n) { InductCalcZero(in.doubles(n + 1), in.doubles(n + 2), n, any); })},
    {"powit", scalars(powit)},
    {"cCalcHJMMu", counted([](auto n) {
        const auto row = [n] { return in.floats(n + 1); };
        cCalcHJMMu(row(), row(), row(), row(), any, any, n, any, any);
    })},
    {"cCalculateNextTwoFactor", counted([](auto n) {
        const std::int16_t t = in.count();
        const int live = t < 0 ? 0 : n - t + 1;
        const auto row = [live] { return in.floats(live + 1); };
        cCalculateNextTwoFactor(row(), row(), row(), in.floats(std::max<int>(live, n)), row(), any, t, any, any, any, n);
    })},
};
// clang-format on

} // namespace

TEST_CASE("every export returns from bad input, within its arrays and without a leak") {
    constexpr int kCalls = 300;
    Callers callers;
    for (const Callers& family : {kPricing, kBook, kDisplay, kPalivor, kDrennic})
        callers.insert(family.begin(), family.end());

    for (const Library& library : kLibraries) {
        for (const Export& entry : library.exports) {
            INFO(std::string(entry.name));
            const std::function<void()>& call = callers.at(entry.name);
            in.random.seed(entry.ordinal);
            for (int i = 0; i < kCalls; ++i) {
                in.percentWild = in.oneOf({0, 5, 20, 100});
                startRecording();
                REQUIRE(watchHeap([](int) { return false; }, call).leaked == 0);
                in.blocks.clear();
            }
        }
    }
}
