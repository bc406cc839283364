// The stored results depend on every draw here and on their order. So no expression draws twice,
// except within braces, whose elements every compiler evaluates from left to right.
#include "tests/support/callers.h"

#include "options/kestrum.h"
#include "portfolio/palivor.h"
#include "termstructure/drennic.h"
#include "tests/support/recorder.h"

#include <map>
#include <type_traits>

using namespace kestrum;
using namespace drennic;

// Shared by every function below. A test seeds it before its calls, as bad_input_test.cpp does,
// and clears `blocks` after each, since they hold arrays and results until then.
Inputs in;

namespace {

using Caller = std::function<void()>;

/// Call{function, arguments...} makes the call and keeps its result.
struct Call {
    // The arguments are cast to the parameter types, so a double can be passed for a float. Call
    // needs braces: with parentheses the order of the draws among its arguments would be up to the
    // compiler.
    template <class Result, class... Parameters, class... Arguments>
    Call(Result (*function)(Parameters...), Arguments... arguments) {
        // The function runs at once in either branch. A result is captured as a double already
        // computed, while a void function has none to keep.
        const auto call = [&] { return function(static_cast<Parameters>(arguments)...); };
        if constexpr (std::is_void_v<Result>)
            call();
        else
            in.blocks.push_back([result = double(call())] { return Doubles{result}; });
    }
};

/// For an export whose array lengths follow from a count.
Caller counted(const std::function<void(std::int16_t)>& call) {
    // n is drawn before anything else. Callers must also bear an n outside this range, negative
    // ones above all, since n + 1 is often an array length.
    return [call] { call(in.count(0, 12)); };
}

// clang-format off
std::int16_t type() { return in.small(1, 2); }
std::int16_t steps() { return in.small(3, 20); }
double price() { return in.real(70, 130); }
double volatility() { return in.real(0.005, 0.805); }
double rate() { return in.real(0, 0.12); }
double maturity() { return in.real(0.1, 2.5); }
double dividend() { return in.real(0, 0.08); }
double premium() { return in.real(0.5, 40); }
double amount() { return in.real(-40, 40); }
double barrier() { return in.chance(30) ? 0 : price(); }
double today() { return in.real(0, 1); }
double low() { return in.real(0, 100); }
double high() { return in.real(100, 200); }
std::int32_t extent() { return in.oneOf({INT32_MIN, -1, 0, 400, 777, INT32_MAX}); }
void* window() { return handle("host"); }
// clang-format on

template <class Formula>
Caller european(Formula f) {
    // The draws belong inside the lambda. Outside it they would be made once, while kCallers is
    // built, before any test has seeded `in`.
    return [f] { Call{f, type(), rate(), maturity(), price(), price(), volatility(), dividend()}; };
}

template <class Formula>
Caller eitherSide(Formula f) {
    return [f] { Call{f, rate(), maturity(), price(), price(), volatility(), dividend()}; };
}

template <class Formula>
Caller american(Formula f) {
    return [f] { Call{f, type(), price(), rate(), maturity(), price(), volatility(), dividend()}; };
}

OpPar* option() {
    return in.holding<double>(
        OpPar{price(), volatility(), rate(), maturity(), price(), dividend()});
}

Caller treeValue(decltype(amput) f) {
    return [f] { Call{f, steps(), option(), in.records<TreeGreeks, double>()}; };
}

// clang-format off
Caller treeDelta(decltype(ampdel) f) {
    return [f] {
        Call{f, in.small(1, 20), extent(), in.real(0, 1), price(), price(), in.real(1.02, 1.3),
             amount(), in.real(1, 1.02), extent()};
    };
}

Caller treeFit(decltype(pbinud) f) {
    return [f] {
        Call{f, steps(), price(), price(), in.real(0.9, 1.3), in.real(1, 1.01), amount(), premium(),
             in.real(0, 0.1), steps(), in.real(0.001, 0.005)};
    };
}

void valueOnGrid(std::int16_t m, double top) {
    Call{findif, type(), rate(), maturity(), price(), price(), volatility(), dividend(), m,
         in.small(0, 12), top};
}
// clang-format on

Caller withGrid(const std::function<void(std::int16_t, double)>& call) {
    // setdif keeps its grid between calls, so the calls that use it have to come before cleanit,
    // which also leaves the next caller without a grid.
    return [call] {
        const std::int16_t m = in.count(2, 40);
        const double top = in.real(130, 330);
        // With percentMisplaced at 100, about a third of the grids take their number of steps from
        // another draw than the m that the later call is told. A range from top to top pins an
        // ordinary draw to top, but it remains a draw.
        Call{setdif, in.chance(in.percentMisplaced / 3) ? steps() : m, in.real(top, top)};
        call(m, top);
        cleanit();
    };
}

int trinoMode() {
    const int family = in.oneOf({1000, 1000, 2000, 2000, 0});
    // The remainder leaves 0 to 9 alone and keeps a far value near its family: 32767 becomes 9,
    // and -32768 becomes -10.
    return family + in.small(0, 9) % 11;
}

// The length includes any header. The records start as floats drawn in bulk, so kind, an integer,
// has to be set, and the other fields get ranges of their own. One statement for each field fixes
// the order of the draws.
PosRec* positions(int length) {
    auto* first = in.records<PosRec, float>(length);
    for (int i = 0; i < length; ++i) {
        first[i].kind = in.oneOf<std::int16_t>({-1, 2, 2, 3, 3, 4, 5});
        first[i].strike = float(price());
        first[i].volatility = float(volatility());
        first[i].rate = float(rate());
        first[i].expiry = in.single(0, 2);
        first[i].dividend = float(dividend());
        first[i].quantity = float(amount());
        first[i].barrier = float(barrier());
    }
    return first;
}

/// A header that names no possible number of records stands alone.
PosRec* table(int records) {
    // The header is element 0, hence one element more than there are records. Three records make
    // four elements, with a header of 3 or 3.9: the fraction has to be cut off, as rounding up to
    // 4 would lead past the end.
    PosRec* const first = positions(std::max(records, 0) + 1);
    first->quantity = records < 0 ? in.oneOf({-32768.0f, -65535.0f, -1.0f, 4e4f, 1e30f, kNanF})
                                  : float(records) + in.oneOf({0.0f, 0.0f, 0.9f});
    return first;
}

PosRec* table() {
    return table(in.oneOf({-1, 0, 1, 3, 3}));
}

/// A tree is too slow for the largest number of points.
std::int16_t bookSteps(int points) {
    // Beyond 20 points nothing is drawn. 0 steps select the formula instead of the tree, and about
    // half of the smaller books get them too.
    return points > 20 || in.chance(50) ? std::int16_t{0} : in.small(-1, 12);
}

PutCallRec* legs(int count) {
    auto* first = in.records<PutCallRec, float>(count);
    for (int i = 0; i < count; ++i)
        first[i].strike = float(price());
    return first;
}

/// Device coordinates show the last bits only when the chart is much enlarged.
PlotMap* plotMap() {
    const double zoom = in.oneOf({1e2, 1e8});
    return in.holding<float>(
        PlotMap{in.single(0, 40), in.single(0, zoom), in.single(0, 300), in.single(-zoom, 0)});
}

PlotRange* plotRange() {
    // Ordinary draws cannot cross: the first field exceeds the second by at least 1.4, and the
    // fourth exceeds the third by at least 0.2.
    return in.holding<float>(
        PlotRange{in.single(0.7, 2), in.single(-2, -0.7), in.single(0, 0.8), in.single(1, 3)});
}

/// Most fields are valid, and some are not.
template <class Record, class Real>
Record* toValidate() {
    // Fits only records made of Real fields without padding. An eighth of the span from -0.3 to
    // 2.1 lies below zero.
    return reinterpret_cast<Record*>(in.array<Real>(sizeof(Record) / sizeof(Real), -0.3, 2.1));
}

/// Not quite symmetric, so that rows and columns can be told apart.
Caller withMarket(const std::function<void(std::int16_t, float*, float*)>& call) {
    return [call] {
        const auto n = in.chance(10) ? in.oneOf<std::int16_t>({97, 98, 99}) : in.small(2, 14);
        float* const mu = in.floats(n, 0.02, 0.18);
        // The square of a negative n is positive, so -1 would get one element without this check.
        float* const cov = in.floats(n < 0 ? 0 : n * n, 0, 0.012);
        // Overwrites the diagonal, which for n = 3 is elements 0, 4 and 8. An ordinary variance is
        // then at least 0.04, well above the 0.012 that bounds the rest.
        for (int i = 0; i < n; ++i)
            cov[i * n + i] = in.single(0.04, 0.16);
        call(n, mu, cov);
    };
}

/// Read field by field, since it ends in padding.
YieldCurve* curve() {
    constexpr int kPoints = 12;
    // make_shared value-initializes, so anything beyond the twelve points copied in is the same in
    // every run. That matters because the readers below report the arrays whole.
    const auto curve = std::make_shared<YieldCurve>();
    std::copy_n(in.doubles(kPoints, 0, 0.1), kPoints, curve->rate);
    std::copy_n(in.ascending<double>(kPoints, 1), kPoints, curve->term);
    curve->count = in.oneOf<std::int16_t>({in.count(0, 11), in.small(3, 11), 1500, 1501});
    // These read the curve when they are called, not now, so they show what the export wrote. Each
    // shares ownership, which keeps the returned pointer valid until the blocks are cleared.
    in.blocks.push_back([curve] { return Doubles(curve->rate, std::end(curve->rate)); });
    in.blocks.push_back([curve] { return Doubles(curve->term, std::end(curve->term)); });
    in.blocks.push_back([curve] { return Doubles{double(curve->count)}; });
    return curve.get();
}

TreasuryRec* bill() {
    auto* record = in.records<TreasuryRec, float>();
    record->kind = in.small(1, 2);
    record->face = in.single(100, 10000);
    record->quote = in.chance(50) ? in.single(1, 9) : in.single(0, 0.09);
    record->yield = in.single(20, 340);
    record->life = in.single(0.05, 0.95);
    return record;
}

TreasuryRec* bond() {
    // Takes all of the draws for a bill and then overwrites some fields, so a change to the draws
    // there shifts those for bonds as well.
    TreasuryRec* const record = bill();
    record->kind = in.small(3, 4);
    record->couponRate = in.single(0, 0.12);
    record->frequency = in.chance(80) ? in.oneOf({1.0f, 2.0f, 4.0f, 12.0f}) : in.single(1, 5);
    record->life = in.single(0.5, 30);
    record->sinceCoupon = in.single(0, 0.4);
    record->toCoupon = in.single(0.05, 0.5);
    record->quote = float(price());
    record->quoteTicks = in.single(0, 31);
    record->tickBase = in.single(32, 64);
    return record;
}

// clang-format off
const std::map<std::string, Caller> kCallers = {
    {"cumnorm", [] { Call{cumnorm, in.real(-9, 9)}; }},
    {"bsop", european(bsop)}, {"delta", european(delta)}, {"theta", european(theta)},
    {"rho", european(rho)}, {"gamma", eitherSide(kestrum::gamma)}, {"vega", eitherSide(vega)},
    {"impvol", [] {
        Call{impvol, type(), rate(), maturity(), price(), price(), amount(), amount(), premium(),
             dividend(), steps()};
    }},
    {"baw", american(baw)}, {"bawdel", american(bawdel)}, {"bawgam", american(bawgam)},
    {"bawvega", american(bawvega)}, {"bawtheta", american(bawtheta)},
    {"bawvol", [] {
        Call{bawvol, type(), price(), rate(), maturity(), price(), amount(), dividend(), premium()};
    }},

    {"binop", [] { Call{binop, type(), in.small(1, 20), option(), in.doubles(1)}; }},
    {"amput", treeValue(amput)}, {"ampdel", treeDelta(ampdel)}, {"pbinud", treeFit(pbinud)},
    {"amcall", treeValue(amcall)}, {"amcdel", treeDelta(amcdel)}, {"cbinud", treeFit(cbinud)},
    {"binvol", [] {
        Call{binvol, type(), steps(), price(), price(), amount(), rate(), maturity(), dividend(),
             premium()};
    }},

    {"setdif", withGrid([](auto m, auto top) {
        // A second setdif while a grid exists. Pricing then still uses the first grid's m and top,
        // so the result shows which grid is left.
        Call{setdif, steps(), high()};
        valueOnGrid(m, top);
    })},
    {"cleanit", withGrid([](auto m, auto top) { cleanit(); valueOnGrid(m, top); })},
    {"findif", withGrid(valueOnGrid)},
    {"difvol", withGrid([](auto m, auto top) {
        // An m above 40 is outside the range that withGrid asks for and may be huge, so the next
        // argument is then held at 1 to bound the work.
        Call{difvol, type(), rate(), maturity(), price(), price(), volatility(), dividend(), m,
             m > 40 ? 1 : in.small(1, 8), top, premium(), steps(), in.real(0.005, 0.03)};
    })},
    {"early", withGrid([](auto m, auto) {
        Call{early, in.doubles(m), type(), in.doubles(m, 0, 60), price(), m};
    })},
    {"tridag", counted([](auto n) {
        const auto row = [n] { return in.doubles(n + 1); };
        Call{tridag, row(), row(), row(), row(), row(), n, row()};
    })},

    {"CallTrino", [] {
        // Drawn before Call's own list. Written inside it, these would come after the draw for the
        // first argument, and the stored results would change.
        const TrinoPar terms{price(), volatility(), rate(), maturity(), price(), dividend(),
                             barrier(), in.real(0, 4)};
        Call{CallTrino, in.small(-1, 3), in.holding<double>(terms), trinoMode(), premium(), steps(),
             in.records<TrinoOut, double>()};
    }},
    {"CallTrinoStr", [] {
        Call{CallTrinoStr, in.small(-1, 3), positions(1), trinoMode(), price(), premium(), steps()};
    }},

    {"NewSort", counted([](auto n) { Call{NewSort, positions(n + 1), n}; })},
    {"NewZero", counted([](auto n) {
        Call{NewZero, positions(n + 1), n, extent(), extent(), extent(), extent(), in.count(1, 8)};
    })},
    {"PortGreeks", counted([](auto n) {
        Call{PortGreeks, in.records<GreekTotals, float>(), table(), table(), table(n), amount(),
             price(), today(), bookSteps(1)};
    })},
    {"NewReCalc", counted([](auto n) {
        // The mode is drawn first because the length of the output depends on it: 101 elements for
        // kVolatilityCurve, whatever n is, and n + 1 otherwise.
        const int mode = in.oneOf({0, 0, 0, 0, 1, 2});
        Call{NewReCalc, in.floats(mode == kVolatilityCurve ? 101 : n + 1), n, table(), table(),
             table(), in.ascending<float>(2, 120), amount(), today(), mode, price(), bookSteps(n)};
    })},
    {"OptradExposure", counted([](auto n) {
        Call{OptradExposure, in.floats(n + 1), positions(1), in.small(0, 5), n, low(), high(),
             today()};
    })},
    {"Neutralize", counted([](auto n) {
        const int puts = in.oneOf({-1, 0, 2}), calls = in.oneOf({-1, 0, 2});
        // A table with a negative count has no instruments. Puts -1, calls 2 and n = 3 make 5
        // instruments and 6 marks, element 0 being the place for the report. With no instruments
        // at all there are still 2 marks.
        const int instruments = std::max(puts, 0) + std::max(calls, 0) + std::max<int>(n, 0);
        Call{Neutralize, in.records<GreekTotals, float>(), table(puts), table(calls), table(n),
             in.doubles(std::max(instruments + 1, 2), -1, 3), in.small(0, 10)};
    })},

    {"SetSeed", [] { Call{SetSeed, in.small(-32768, 32767)}; Call{GasDev}; }},
    {"GasDev", [] { Call{GasDev}; }},
    {"OpRMGT", counted([](auto n) {
        Call{OpRMGT, handle("status"), handle("stop"), in.floats(n + 1, -0.1, 0.1), n, table(),
             table(), table(), today(), price(), amount(), in.real(0, 0.3), amount(), bookSteps(n)};
    })},
    {"CalcHisto", counted([](auto n) {
        const std::int16_t bins = in.count(0, 8);
        const double top = in.oneOf({0.7, 7000.0});
        float* const edges = in.floats(bins + 1, -top, 0);
        // Ordinary draws put edges[0] at or above zero and the rest at or below it. With bins
        // negative the array is empty and has no element 0 to set.
        if (bins >= 0)
            edges[0] = in.single(0, top);
        Call{CalcHisto, n, bins, in.floats(n + 1, -top, top), in.floats(bins + 1), edges};
    })},

    {"RecalcPval", counted([](auto n) {
        // The work grows with points times legs, so a large n takes its puts from small() and not
        // from count().
        const std::int16_t puts = n > 20 ? in.small(0, 4) : in.count(0, 4), calls = in.small(0, 4);
        Call{RecalcPval, in.floats(std::max(n + 1, 2), 70, 130), legs(puts), legs(calls), n, puts,
             calls, low(), high(), in.records<Holdings, float>(), amount()};
    })},
    {"ZeroPutCall", counted([](auto n) {
        // The function takes the count by pointer and may change it, so its final value is
        // reported with the arrays. Shared ownership keeps it alive until then.
        const auto count = std::make_shared<std::int16_t>(n);
        in.blocks.push_back([count] { return Doubles{double(*count)}; });
        Call{ZeroPutCall, count.get(), legs(n), price()};
    })},
    {"SortPutCall", counted([](auto n) { Call{SortPutCall, n, legs(n)}; })},
    {"OpayExposure", counted([](auto n) {
        Call{OpayExposure, in.floats(n + 1), in.floats(1, 70, 130), in.small(0, 5), n, low(),
             high()};
    })},
    {"PortSens", counted([](auto n) {
        Call{PortSens, type(), in.floats(n + 1), option(), plotRange(), n, in.small(0, 5),
             in.small(0, 5), in.small(-100, 100), in.floats(n + 1)};
    })},
    {"Lint", counted([](auto n) {
        Call{Lint, n, in.ascending<float>(n + 1, 1), in.floats(n + 1), in.real(0, 3)};
    })},

    {"lgnorm", [] { Call{lgnorm, in.real(-0.5, 0.5), in.real(0.1, 0.9), in.real(0.1, 3)}; }},
    {"BinFreq", [] {
        const std::int16_t n = in.count(1, in.oneOf({12, 250}));
        Call{BinFreq, price(), in.real(-0.2, 0.2), volatility(), maturity(), n, in.floats(n + 1),
             in.floats(n + 1)};
    }},
    {"SetScale", counted([](auto n) {
        Call{SetScale, in.floats(n + 1), in.floats(2), n, in.floats(1), in.floats(1)};
    })},
    {"DrawPval", counted([](auto n) {
        Call{DrawPval, window(), plotMap(), plotRange(), in.floats(n + 1), n, in.small(-1, 2)};
    })},
    {"DrawFreq", counted([](auto n) {
        Call{DrawFreq, window(), plotMap(), extent(), in.floats(n + 1), in.floats(n + 1), n,
             extent()};
    })},
    {"DrawLgN", counted([](auto n) {
        Call{DrawLgN, window(), plotMap(), plotRange(), in.real(-0.5, 0.5), in.real(0.1, 0.9), n};
    })},
    {"DrawBar", counted([](auto n) {
        Call{DrawBar, window(), plotRange(), extent(), extent(), in.floats(n + 1), n,
             in.oneOf({0, 1, 2}), extent()};
    })},
    {"CheckBinpar", [] { Call{CheckBinpar, window(), toValidate<BinPar, float>()}; }},
    {"CheckOpPar", [] { Call{CheckOpPar, window(), toValidate<OpPar, double>()}; }},
    {"CheckOpPar1", [] { Call{CheckOpPar1, window(), toValidate<OpPar, double>()}; }},

    {"mean", counted([](auto n) { Call{palivor::mean, in.floats(n), in.floats(n), n}; })},
    {"std", withMarket([](auto n, auto, auto cov) { Call{palivor::std, in.floats(n), cov, n}; })},
    {"frontier", withMarket([](auto n, auto mu, auto cov) {
        Call{palivor::frontier, mu, cov, n, in.records<palivor::FrontierCoef, float>(),
             in.floats(n),
             in.floats(n)};
    })},
    {"mktport", withMarket([](auto n, auto mu, auto cov) {
        // The fourth argument has one element at least, even where n leaves the other arrays
        // empty.
        Call{palivor::mktport, mu, cov, n, in.floats(std::max<int>(n, 1)), rate(), in.floats(n)};
    })},
    {"wolfeSingle", withMarket([](auto n, auto mu, auto cov) {
        Call{palivor::wolfeSingle, in.floats(n), n, mu, cov, in.real(0.02, 0.18)};
    })},

    {"cLint", counted([](auto n) {
        Call{cLint, in.doubles(n + 1), in.ascending<double>(n + 1, 1), n, in.real(0, 3)};
    })},
    {"cLintYC", [] { Call{cLintYC, curve(), in.real(0, 5)}; }},
    {"cBootStrap", counted([](auto n) {
        float* const flows = in.floats(n + 1, 0, 8);
        float* const times = in.ascending<float>(n + 1, 2);
        // For n = 0 the first and the last flow are the same element, and the price, assigned
        // second, replaces the 100. For n = -1 the arrays are empty, so nothing may be touched.
        if (n >= 0) {
            flows[n] += 100;
            flows[0] = float(price());
            times[0] = in.single(1, 5);
        }
        Call{cBootStrap, curve(), flows, times, n, in.real(-2, 6)};
    })},
    {"cCalcTBill", [] { Call{cCalcTBill, bill(), in.real(-2, 6)}; }},
    {"cCalcTBnd", [] { Call{cCalcTBnd, bond(), in.count(0, 2), amount()}; }},
    {"SolveStage", counted([](auto n) {
        // For n of 0 or more, ordinary draws for the n + 1 elements add up to between 0.93 and
        // 0.97: with n = 4 each is from 0.186 to 0.194.
        Call{SolveStage, in.real(0.2, 0.6), in.doubles(n + 1, 0.93 / (n + 1), 0.97 / (n + 1)),
             in.doubles(n + 1), n, in.real(0.85, 0.95), in.real(0, 0.2), in.real(0.25, 1.25)};
    })},
    {"InitCalcZero", counted([](auto n) {
        Call{InitCalcZero, in.doubles(n + 1, 0, 0.2), in.doubles(n + 1), n, maturity()};
    })},
    {"InductCalcZero", counted([](auto n) {
        // The second array is one element longer than the one InitCalcZero gets, n + 2 instead of
        // n + 1.
        Call{InductCalcZero, in.doubles(n + 1, 0, 0.2), in.doubles(n + 2, 0.5, 1), n, maturity()};
    })},
    {"powit", [] { Call{powit, in.real(0, 4), in.real(-3, 3)}; }},
    {"cCalcHJMMu", counted([](auto n) {
        const auto row = [n] { return in.floats(n + 1, -0.04, 0.04); };
        Call{cCalcHJMMu, row(), in.floats(n + 1, 1, 1.1), row(), row(), maturity(), maturity(), n,
             in.small(0, 3), in.small(0, 1)};
    })},
    {"cCalculateNextTwoFactor", counted([](auto n) {
        const std::int16_t t = in.count(0, 4);
        // n = 12 and t = 4 give 9, and so rows of 10. A t beyond n + 1 makes this negative: n = 2
        // and t = 4 give -1, and so empty rows.
        const int live = t < 0 ? 0 : n - t + 1;
        const auto row = [live] { return in.floats(live + 1, -0.04, 0.04); };
        // The fourth array has to hold the larger of live and n. With n = 12 that is 13 at t = 0,
        // where live is n + 1, and 12 for a later t.
        Call{cCalculateNextTwoFactor, row(), row(), row(), in.floats(std::max<int>(live, n)),
             in.floats(live + 1, 1, 1.1), in.small(-1, 2), t, in.small(0, 1), maturity(),
             maturity(), n};
    })},
};
// clang-format on

} // namespace

void callExport(const std::string& name) {
    // at() throws on an unknown name, so an export without an entry in the map fails its test
    // instead of passing unnoticed.
    kCallers.at(name)();
}
