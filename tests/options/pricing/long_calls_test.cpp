#include "tests/options/pricing/cases.h"
#include "tests/support/recorder.h"

using namespace kestrum;

namespace {

template <class Call>
int messageSteps(Call call) {
    const Recording& recording = startRecording();
    call();
    return recording.messageSteps;
}

} // namespace

TEST_CASE("a fit yields once per iteration") {
    CHECK(messageSteps([] { cbinud(3, 8, 10, 1.5, 1, 0, 3, 0, 7, 0.01); }) == 7);
    CHECK(messageSteps([] { pbinud(3, 8, 10, 1.5, 1, 0, 5, 0, 0, 0.01); }) == 0);

    // Without time steps the put is worth 10 at any volatility. An error of 1 lasts through the
    // 15 damped iterations, and a larger one ends them at once.
    REQUIRE(setdif(20, 200) == 0);
    const auto fit = [](double target) {
        return messageSteps(
            [=] { difvol(kPut, 0.05, 1, 100, 90, 0.2, 0, 20, 0, 200, target, 4, 0.01); });
    };
    CHECK(fit(11) == 15 + 4);
    CHECK(fit(11.1) == 1 + 4);
    CHECK(fit(10) == 1);
    cleanit();
}

TEST_CASE("each of the two trinomial valuations yields at all steps but the last three") {
    for (int mode = kTrinoEuro; mode <= kTrinoUpInAmer; ++mode)
        CHECK(messageSteps([=] { trinomial(kPut, kAtTheMoney, {mode, 10, 90}); }) == 2 * 7);
    CHECK(messageSteps([] { trinomial(kPut, kAtTheMoney, {.steps = 3}); }) == 0);
    const OpPar unstable = with(kAtTheMoney, &OpPar::volatility, 0.001);
    CHECK(messageSteps([&] { trinomial(kPut, unstable, {.steps = 10}); }) == 0);
}

TEST_CASE("the other pricers never yield") {
    CHECK(messageSteps([] {
              binomial(kPut, kAtTheMoney, 10);
              binvol(kPut, 10, 100, 100, 0, 0.05, 1, 0, 6);
              onGrid(kPut, kAtTheMoney, 20, 10, 200);
          }) == 0);
}

TEST_CASE("the largest step count works") {
    // So deep in the money that no value underflows, which some processors are very slow at.
    const OpPar o{100, 0.01, 0.05, 1, 1000, 0};
    CHECK(binomial(kPut, o, 32767).price == within(1e-6, 900));
    CHECK(trinomial(kPut, o, {kTrinoEuro, 32767}).price == within(1e-3, closedForm(bsop, kPut, o)));
}
