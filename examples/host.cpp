// A small host. It binds the three DLLs by name, does a little of everything, and saves the charts
// that Kestrum draws as charts.bmp.
#include "examples/picture.h"
#include "options/kestrum.h"
#include "portfolio/palivor.h"
#include "termstructure/drennic.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Function is a function type, as decltype of a declared function gives it, and the result points
// to the export. The module is never freed, so the pointer stays valid until the process ends.
template <class Function>
Function* bindExport(const char* dll, const char* name) {
    const HMODULE module = LoadLibraryA(dll);
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    // Covers both a DLL that does not load and an export that is absent.
    if (!address) {
        std::fprintf(stderr, "Cannot find %s in %s\n", name, dll);
        std::exit(EXIT_FAILURE);
    }
    // The step through void* avoids the warning that some compilers give for a cast between
    // unrelated function types.
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}

// The headers supply the types only.
#define KESTRUM(name) bindExport<decltype(kestrum::name)>("Kestrum.dll", #name)
#define PALIVOR(name) bindExport<decltype(palivor::name)>("Palivor.dll", #name)
#define DRENNIC(name) bindExport<decltype(drennic::name)>("Drennic.dll", #name)

// These are initialised before main runs, so a missing export ends the program before it prints a
// result. One macro argument supplies both the type and the exported name, which keeps the two in
// step.
const auto bsop = KESTRUM(bsop);
const auto baw = KESTRUM(baw);
const auto amput = KESTRUM(amput);
const auto PortGreeks = KESTRUM(PortGreeks);
const auto Neutralize = KESTRUM(Neutralize);
const auto RecalcPval = KESTRUM(RecalcPval);
const auto DrawPval = KESTRUM(DrawPval);
const auto SetSeed = KESTRUM(SetSeed);
const auto OpRMGT = KESTRUM(OpRMGT);
const auto CalcHisto = KESTRUM(CalcHisto);
const auto DrawBar = KESTRUM(DrawBar);
const auto mktport = PALIVOR(mktport);
const auto mean = PALIVOR(mean);
// The export is called std, a name that would clash with the namespace here.
const auto deviation = PALIVOR(std);
const auto cBootStrap = DRENNIC(cBootStrap);
const auto cLintYC = DRENNIC(cLintYC);

using kestrum::PosRec;

constexpr double kSpot = 100;
constexpr int kChartWidth = 400;
constexpr int kChartHeight = 240;
constexpr int kMargin = 36;

void priceAnOption() {
    constexpr std::int16_t kPut = 2;
    const kestrum::OpPar option{kSpot, 0.2, 0.05, 1, 100, 0};
    kestrum::TreeGreeks tree{};
    std::printf("A one-year put at the money\n");
    // The asset price is the fifth argument of bsop but the second of baw. Price and strike are
    // both 100 here, so exchanging them would not show in the output.
    std::printf("  European                %.4f\n", bsop(kPut, 0.05, 1, 100, kSpot, 0.2, 0));
    std::printf("  American, by formula    %.4f\n", baw(kPut, kSpot, 0.05, 1, 100, 0.2, 0));
    std::printf("  American, on 500 steps  %.4f\n", amput(500, &option, &tree));
}

PosRec option(kestrum::Kind kind, float strike, float quantity) {
    PosRec record{};
    record.kind = kind;
    record.strike = strike;
    record.volatility = 0.2f;
    record.rate = 0.05f;
    record.expiry = 0.5f;
    record.quantity = quantity;
    return record;
}

/// Element 0 of a table holds the number of records after it.
PosRec header(float records) {
    // Value initialisation leaves the fields that are not set at zero.
    PosRec record{};
    record.quantity = records;
    return record;
}

/// A strangle sold, with a put further out bought as protection.
struct Book {
    // The header's count must match the records after it, here two in an array of three.
    PosRec puts[3] = {header(2), option(kestrum::kAmericanPut, 85, 100),
                      option(kestrum::kAmericanPut, 95, -100)};
    PosRec calls[2] = {header(1), option(kestrum::kEuropeanCall, 110, -100)};
    // An empty table still needs its header, because the count is read from there.
    PosRec forwards[1] = {header(0)};
};

kestrum::GreekTotals printGreeks(const char* label, Book& book) {
    kestrum::GreekTotals totals{};
    PortGreeks(&totals, book.puts, book.calls, book.forwards, 0, kSpot, 0, 0);
    std::printf("  %-7s value %8.2f  delta %6.2f  gamma %6.3f  vega %8.1f\n", label, totals.value,
                totals.delta, totals.gamma, totals.vega);
    return totals;
}

// Takes the book by value, so the trades added below do not reach the caller's positions.
void hedge(Book book, const kestrum::GreekTotals& totals) {
    // The slots follow the tables: 1 and 2 are the puts, 3 is the call. Neutralize replaces the
    // marks with the quantities to trade. Two marked options suffice for the two conditions, delta
    // and gamma; vega is left as it falls.
    double quantities[] = {0, 1, 0, 1}; // Marks the first put and the call.
    Neutralize(&totals, book.puts, book.calls, book.forwards, quantities, kestrum::kNeutDeltaGamma);
    std::printf("  To hedge, add %.1f puts at 85 and %.1f calls at 110\n", quantities[1],
                quantities[3]);
    book.puts[1].quantity += static_cast<float>(quantities[1]);
    book.calls[1].quantity += static_cast<float>(quantities[3]);
    printGreeks("hedged", book);
}

/// Labels a chart and moves the origin to its top left corner.
void beginChart(HDC context, int column, const std::string& title, float xMin, float xMax) {
    const auto label = [&](int x, int y, UINT alignment, const std::string& text) {
        SetTextAlign(context, alignment);
        TextOutA(context, x, y, text.c_str(), static_cast<int>(text.size()));
    };
    // The origin is given in device units, not relative to the last one, so the charts can be
    // started in any order. Column 1 begins at 36 + 436 = 472.
    SetViewportOrgEx(context, kMargin + column * (kChartWidth + kMargin), kMargin, nullptr);
    label(0, -22, TA_LEFT, title);
    label(0, kChartHeight + 6, TA_LEFT, std::to_string(static_cast<int>(xMin)));
    // Right alignment makes the text end at the chart's right edge instead of starting there.
    label(kChartWidth, kChartHeight + 6, TA_RIGHT, std::to_string(static_cast<int>(xMax)));
}

void drawPayoff(HDC context, Book& book, float cost) {
    constexpr std::int16_t kSteps = 100;
    // The lower limit leaves room for the worst payoffs shown: at 125 the calls sold cost 100 * 15
    // = 1500, and at 75 the puts lose a net 1000.
    const kestrum::PlotRange range{800, -1600, 75, 125};
    const float xScale = kChartWidth / (range.xMax - range.xMin);
    // Negative, because y grows downward in GDI: 240 / (-1600 - 800) = -0.1. With the offset of 80
    // in the map, a profit of 800 lands on row 0, zero on row 80 and -1600 on row 240.
    const float yScale = kChartHeight / (range.yBottom - range.yTop);
    const kestrum::PlotMap map{-range.xMin * xScale, xScale, -range.yTop * yScale, yScale};

    const auto leg = [](const PosRec& record) {
        return kestrum::PutCallRec{record.strike, record.quantity, 0};
    };
    // These arrays have no header, so the legs start at element 1 of the book and the counts are
    // passed separately.
    const kestrum::PutCallRec puts[] = {leg(book.puts[1]), leg(book.puts[2])};
    const kestrum::PutCallRec calls[] = {leg(book.calls[1])};
    const kestrum::Holdings nothingElse{};
    float profit[kSteps + 1] = {};
    RecalcPval(profit, puts, calls, kSteps, 2, 1, range.xMin, range.xMax, &nothingElse, cost);

    beginChart(context, 0, "Profit at expiry, by asset price", range.xMin, range.xMax);
    SetDCPenColor(context, RGB(170, 170, 170));
    // Drawn first, so that the blue curve lies over the grey line.
    DrawPval(context, &map, &range, profit, kSteps, kestrum::kZeroLine);
    SetDCPenColor(context, RGB(20, 70, 160));
    DrawPval(context, &map, &range, profit, kSteps, 0);
}

void simulateAndDraw(HDC context, Book& book, float cost) {
    constexpr std::int16_t kPaths = 2000;
    constexpr std::int16_t kBins = 40;
    // Element 0 carries the drift in; the results occupy elements 1 to kPaths.
    std::vector<float> profits(kPaths + 1);
    // The rate less half the variance, over a twelfth of a year: (0.05 - 0.02) / 12 = 0.0025. The
    // deviation is 0.2 / sqrt(12), about 0.058.
    profits[0] =
        0.0025f; // The drift of the price's logarithm over a month; its deviation is 0.058.
    SetSeed(2026);
    OpRMGT(nullptr, nullptr, profits.data(), kPaths, book.puts, book.calls, book.forwards, 1.0 / 12,
           kSpot, 0, 0.058, cost, 0);
    // Reading percentiles by index relies on OpRMGT leaving the profits in ascending order:
    // element 1000 is the median of 2000, and element 100 the 5th percentile.
    std::printf("  Profit in a month: median %.2f, 5th percentile %.2f\n", profits[kPaths / 2],
                profits[kPaths / 20]);

    // On entry the first two elements are the largest and the smallest profit. After CalcHisto the
    // array holds the edges in ascending order, which the range below depends on.
    float edges[kBins + 1] = {profits[kPaths], profits[1]};
    float counts[kBins + 1] = {};
    CalcHisto(kPaths, kBins, profits.data(), counts, edges);

    const kestrum::PlotRange range{std::ranges::max(counts), 0, edges[0], edges[kBins]};
    beginChart(context, 1, "Profit in a month, on 2,000 paths", range.xMin, range.xMax);
    SetDCBrushColor(context, RGB(170, 200, 240));
    // The counts start at element 1, and the bars are given by their last index, so 40 bins pass
    // 39.
    DrawBar(context, &range, kChartWidth, kChartHeight, counts + 1, kBins - 1, kestrum::kBars, 0);
}

void findMarketPortfolio() {
    const float mu[] = {0.06f, 0.09f, 0.12f};
    const float cov[] = {0.02f, 0.006f, 0.004f, 0.006f, 0.04f, 0.012f, 0.004f, 0.012f, 0.09f};
    float weights[3];
    float beta[3];
    // Fills weights and beta, which are uninitialised until then.
    mktport(mu, cov, 3, weights, 0.03f, beta);
    std::printf("The market portfolio at a riskless 3 %%: return %.4f, deviation %.4f\n",
                mean(weights, mu, 3), deviation(weights, cov, 3));
    for (int i = 0; i < 3; ++i)
        std::printf("  asset %d: weight %.4f, beta %.4f\n", i + 1, weights[i], beta[i]);
}

void bootstrapCurve() {
    // Element 0 is the price, and the number of the point that the instrument builds.
    const float flows[3][4] = {{96, 100}, {100.5f, 5, 105}, {101, 5.5f, 5.5f, 105.5f}};
    const float times[3][4] = {{1, 1}, {2, 1, 2}, {3, 1, 2, 3}};
    // Static storage starts zeroed and keeps the curve off the stack.
    static drennic::YieldCurve curve;
    std::printf("A zero curve from a bill and two bonds\n");
    // The order matters: a bond's early coupons are discounted with points already built, as the 5
    // paid in year 1 is for the two-year bond.
    for (std::int16_t years = 1; years <= 3; ++years) {
        cBootStrap(&curve, flows[years - 1], times[years - 1], years, 1);
        std::printf("  year %d: %.4f %%\n", years, 100 * cLintYC(&curve, years));
    }
}

} // namespace

int main() {
    priceAnOption();

    std::printf("A book of three options\n");
    Book book;
    const kestrum::GreekTotals totals = printGreeks("as held", book);
    // Two charts side by side with a margin around each: 908 by 312 pixels.
    const Picture picture = newPicture(2 * kChartWidth + 3 * kMargin, kChartHeight + 2 * kMargin);
    drawPayoff(picture.context, book, totals.value);
    simulateAndDraw(picture.context, book, totals.value);
    // Needs the totals of the book as held, not those after a trade.
    hedge(book, totals);

    findMarketPortfolio();
    bootstrapCurve();
    return saveAndRelease(picture, "charts.bmp") ? EXIT_SUCCESS : EXIT_FAILURE;
}
