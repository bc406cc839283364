/*
 * Feeds faulty option parameters to the validators and compares the result code, the message box
 * and the stored probability. The faults pile up in one object, and each new one must be the one
 * reported, which fixes the order in which the fields are checked. The recorder is restarted
 * before each call whose box is compared.
 */
#include "tests/options/pricing/cases.h"
#include "tests/support/recorder.h"

using namespace kestrum;

namespace {

const Window kOwner = handle("owner");

// The list holds a single call, so a second box for a later fault would fail the comparison.
Calls boxSaying(const std::string& text) {
    return {"owner: box [Option Parameters] Invalid " + text};
}

} // namespace

TEST_CASE("an option's first faulty field is reported in one box") {
    struct Fault {
        double OpPar::*field;
        double value;
        int code;
        const char* text;
    };
    // From the last field to the first, so that each fault hides those made before it.
    const Fault faults[] = {
        {&OpPar::dividend, -0.01, -6, "Dividend Yield"}, {&OpPar::strike, 0, -5, "Strike Price"},
        {&OpPar::maturity, -1, -4, "Maturity"},          {&OpPar::rate, kNan, -3, "Interest Rate"},
        {&OpPar::volatility, 0, -2, "Volatility"},       {&OpPar::asset, 0, -1, "Asset Price"}};
    OpPar option = kAtTheMoney;
    for (const Fault& fault : faults) {
        option.*fault.field = fault.value;
        const Recording& recording = startRecording();
        CHECK(CheckOpPar(kOwner, &option) == fault.code);
        CHECK(recording.calls == boxSaying(fault.text));
        // This empties the recording that the reference above still refers to, so only the next
        // box is compared.
        startRecording();
        // This validator returns the same code for all six faults, so only the text tells them
        // apart.
        CHECK(CheckOpPar1(kOwner, &option) == -1);
        CHECK(recording.calls == boxSaying(fault.code == -4 ? "View Date" : fault.text));
    }
}

TEST_CASE("rate and dividend may be 0, and so may a view date but not a maturity") {
    OpPar option{100, 0.2, 0, 1, 100, 0};
    const Recording& recording = startRecording();
    CHECK(CheckOpPar(kOwner, &option) == 0);
    option.maturity = 0;
    CHECK(CheckOpPar1(kOwner, &option) == 0);
    CHECK(recording.calls.empty());
    CHECK(CheckOpPar(kOwner, &option) == -4);
}

TEST_CASE("a binomial period gets its probability once the fields behind it have passed") {
    struct Fault {
        float BinPar::*field;
        float value;
        const char* text;
        float prob;
    };
    // Strike, uptick, rate and downtick are checked in that order, then the probability is stored
    // as (1 + rate - downtick) / (uptick - downtick). Here that is (1.25 - 0.5) / (2.5 - 0.5) =
    // 0.375. A rate of 2 gives 1.25, which is refused but stays in prob.
    const Fault faults[] = {{&BinPar::face, 0, "Face Value", 0.375f},
                            {&BinPar::asset, 0, "Asset Price", 0.375f},
                            {&BinPar::rate, 2, "Combination of Uptick and Interest Rate", 1.25f},
                            {&BinPar::downtick, 0, "Downtick", kUntouched},
                            {&BinPar::rate, -0.01f, "Interest Rate", kUntouched},
                            {&BinPar::uptick, 1, "Uptick", kUntouched},
                            {&BinPar::strike, 0, "Strike Price", kUntouched},
                            {&BinPar::strike, kNanF, "Strike Price", kUntouched}};
    BinPar period{95, 2.5f, 100, 0.25f, 0.5f, 0, 10};
    // Without interest, and with a probability of 0 or of 1.
    for (BinPar valid :
         {period, BinPar{95, 2.5f, 100, 0, 1, 0, 10}, BinPar{95, 2.5f, 100, 1.5f, 0.5f, 0, 10}})
        CHECK(CheckBinpar(kOwner, &valid) == 1);
    for (const Fault& fault : faults) {
        period.*fault.field = fault.value;
        period.prob = kUntouched;
        const Recording& recording = startRecording();
        CHECK(CheckBinpar(kOwner, &period) == -1);
        CHECK(recording.calls == boxSaying(fault.text));
        CHECK(period.prob == fault.prob);
    }
}
