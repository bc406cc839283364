#include "termstructure/drennic.h"
#include "tests/support/check.h"

using namespace drennic;

namespace {

constexpr std::int16_t kMaturities = 5;
constexpr float kScale = 2, kDt = 0.5f;
const Floats kForwards{kNanF, 1.04f, 1.05f, 1.055f, 1.06f, 1.07f};
const Floats kVol1(6, 0.1f);
const Floats kVol2{kNanF, 0.05f, 0.02f, 0, -0.02f, -0.04f};

Floats driftsOf(const Floats& vol2, std::int16_t factors, std::int16_t proportional = 0) {
    Floats drifts(6, kUntouched);
    cCalcHJMMu(drifts.data(), kForwards.data(), kVol1.data(), vol2.data(), kScale, kDt, kMaturities,
               factors, proportional);
    return drifts;
}

/// Steps in place, with the drifts of two factors.
Floats stepped(std::int16_t branch, std::int16_t t, std::int16_t proportional = 0) {
    Floats curve = kForwards;
    curve[0] = kUntouched;
    cCalculateNextTwoFactor(driftsOf(kVol2, 2, proportional).data(), kVol1.data(), kVol2.data(),
                            curve.data(), curve.data(), branch, t, proportional, kDt, kScale,
                            kMaturities);
    return curve;
}

} // namespace

TEST_CASE("with flat volatilities the drifts are differences of log cosh") {
    const Floats drifts = driftsOf({}, 1);
    CHECK(drifts[0] == 1);
    for (int i = 1; i <= kMaturities; ++i)
        CHECK(drifts[i] ==
              within(3e-7, std::log(std::cosh(0.2 * i) / std::cosh(0.2 * (i - 1))) / kDt));
    CHECK(driftsOf(Floats(6, 0), 2) == drifts);
    CHECK(driftsOf({}, 3) == Floats{1, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched});
    CHECK(driftsOf({}, 1, 1)[1] == within(1e-9, std::log(std::cosh(0.2 * 0.04)) / kDt));
}

TEST_CASE("up to each maturity, the mean growth from the shocks is the growth from the drifts") {
    // A step applies both, so dividing by the drifts twice leaves a mean of 1.
    for (const std::int16_t proportional : std::initializer_list<std::int16_t>{0, 1}) {
        const Floats drifts = driftsOf(kVol2, 2, proportional);
        for (int maturity = 1; maturity <= kMaturities; ++maturity) {
            double mean = 0;
            for (const auto& [branch, chance] :
                 {std::pair(kDown, 0.5), {kUpUp, 0.25}, {kUpDown, 0.25}}) {
                const Floats next = stepped(branch, 1, proportional);
                double growth = 1;
                for (int i = 1; i <= maturity; ++i)
                    growth *= next[i - 1] / (kForwards[i] * std::exp(2.0 * kDt * drifts[i]));
                mean += chance * growth;
            }
            CHECK(mean == within(1e-6, 1)); // Fifteen roundings to a float.
        }
    }
    CHECK(stepped(kUpUp, 1)[0] > stepped(kUpDown, 1)[0]);
    CHECK(stepped(kUpDown, 1)[0] > stepped(kDown, 1)[0]);
}

TEST_CASE("a step clears the tail but for one element, and nothing outside its range") {
    const Floats last = stepped(kDown, kMaturities);
    CHECK(Floats(last.begin() + 1, last.end()) == Floats{1.04f, 0, 0, 0, 1.07f});
    CHECK(stepped(2, 3) == Floats{kUntouched, 1.04f, 1.05f, 1.055f, 0, 1.07f});
    for (const std::int16_t t : std::initializer_list<std::int16_t>{-1, kMaturities + 2})
        CHECK(stepped(kDown, t) == Floats{kUntouched, 1.04f, 1.05f, 1.055f, 1.06f, 1.07f});
}
