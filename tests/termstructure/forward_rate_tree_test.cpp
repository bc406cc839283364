/*
 * Checks the drifts from cCalcHJMMu and the branches that cCalculateNextTwoFactor takes with them.
 * driftsOf and stepped wrap the two calls around shared market constants, and a Model carries the
 * drifts of the first into the second. The tests then compare mean zero prices, the shock to each
 * single rate, and the slots that are written or left alone.
 */
#include "termstructure/drennic.h"
#include "tests/support/check.h"

#include <functional>
#include <numeric>

using namespace drennic;

namespace {

constexpr std::int16_t kMaturities = 5;
constexpr float kScale = 1.3f, kDt = 0.4f;
// Rates are factors of growth per period, and maturities count from 1. Slot 0 is NaN, so that a
// result which used it would be NaN as well.
const Floats kForwards{kNanF, 1.04f, 1.05f, 1.055f, 1.06f, 1.07f};
const Floats kVol1{kNanF, 0.11f, 0.09f, 0.14f, 0.07f, 0.06f};
const Floats kVol2{kNanF, 0.05f, 0.02f, 0.01f, -0.03f, -0.04f};
const Floats kNoVol(6, 0);

Floats driftsOf(const Floats& vol1, const Floats& vol2, std::int16_t factors,
                std::int16_t proportional = 0) {
    // Slots that the call skips keep the marker, so a comparison of whole vectors also shows what
    // was not written.
    Floats drifts(6, kUntouched);
    cCalcHJMMu(drifts.data(), kForwards.data(), vol1.data(), vol2.data(), kScale, kDt, kMaturities,
               factors, proportional);
    return drifts;
}

struct Model {
    // Without drifts, a step shows the shock of the volatilities alone.
    Floats drifts = kNoVol;
    Floats vol2 = kVol2;
    std::int16_t proportional = 0;
};

/// Steps in place.
Floats stepped(std::int16_t branch, std::int16_t t, const Model& model = {}) {
    Floats curve = kForwards;
    // A step moves maturity i into slot i - 1, so slot 0 is an output; the marker shows when
    // nothing reached it.
    curve[0] = kUntouched;
    cCalculateNextTwoFactor(model.drifts.data(), kVol1.data(), model.vol2.data(), curve.data(),
                            curve.data(), branch, t, model.proportional, kDt, kScale, kMaturities);
    return curve;
}

// Divides 1 by the product of the growth factors: 1.04 and 1.05 give 1 / 1.092, about 0.9158.
double zeroPrice(const float* forwards, int periods) {
    return 1 / std::accumulate(forwards, forwards + periods, 1.0, std::multiplies{});
}

} // namespace

TEST_CASE("the mean price of a zero after one step is its forward price") {
    // With two factors that holds exactly only for the drifts of the negated first volatility.
    Floats negated = kVol1;
    for (float& volatility : negated)
        volatility = -volatility;

    for (const std::int16_t proportional : std::initializer_list<std::int16_t>{0, 1}) {
        for (const Model& model :
             {Model{driftsOf(kVol1, {}, 1, proportional), kNoVol, proportional},
              Model{driftsOf(negated, kVol2, 2, proportional), kVol2, proportional}}) {
            for (int periods = 1; periods <= kMaturities; ++periods) {
                const auto after = [&](Branch branch) {
                    // The stepped curve is read from slot 0 and the starting one from slot 1,
                    // which covers the same maturities, as a step shifts them down by one.
                    return zeroPrice(stepped(branch, 1, model).data(), periods);
                };
                // Up to fifteen roundings to a float.
                CHECK(after(kDown) / 2 + after(kUpUp) / 4 + after(kUpDown) / 4 ==
                      within(5e-7, zeroPrice(&kForwards[1], periods)));
            }
        }
    }
}

TEST_CASE("a branch moves each rate by the scaled volatilities of its maturity") {
    for (const std::int16_t proportional : std::initializer_list<std::int16_t>{0, 1}) {
        for (int i = 1; i <= kMaturities; ++i) {
            const auto shock = [&](Branch branch) {
                const double next = stepped(branch, 1, {.proportional = proportional})[i - 1];
                return std::log(next / kForwards[i]);
            };
            // For proportional volatility the shock scales with the net rate: a forward of 1.04
            // gives 1.3 * 0.04 = 0.052 in place of 1.3.
            const double scale = kScale * (proportional ? kForwards[i] - 1.0 : 1.0);
            // For maturity 1 without proportionality, `first` is 0.143 and `second` about 0.092.
            // The branches then move the logarithm by -0.143, 0.235 and 0.051, whose mean at
            // weights 1/2, 1/4 and 1/4 is 0.
            const double first = scale * kVol1[i], second = scale * kVol2[i] * std::sqrt(2.0);
            CHECK(shock(kDown) == within(2e-7, -first));
            CHECK(shock(kUpUp) == within(2e-7, first + second));
            CHECK(shock(kUpDown) == within(2e-7, first - second));
        }
    }
}

TEST_CASE("a second factor without volatility changes no drift, and a third writes none") {
    CHECK(driftsOf(kVol1, kNoVol, 2) == driftsOf(kVol1, {}, 1));
    CHECK(driftsOf(kVol1, {}, 3) ==
          Floats{1, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched});
}

TEST_CASE("a step clears the tail but for one element, and nothing outside its range") {
    // At step 5 only maturity 5 is left to move, into slot 0. Slot 1 is the element that keeps its
    // old value, slots 2 to 4 are cleared, and slot 5 stays.
    const Floats last = stepped(kDown, kMaturities);
    CHECK(Floats(last.begin() + 1, last.end()) == Floats{1.04f, 0, 0, 0, 1.07f});
    // One step later no rate is left to move, and the spared element is slot 0 itself.
    CHECK(stepped(kDown, kMaturities + 1) == Floats{kUntouched, 0, 0, 0, 0, 1.07f});
    // Branch 2 moves no rate, yet the tail is cleared: at step 3 slot 3 is spared and slot 4
    // becomes 0.
    CHECK(stepped(2, 3) == Floats{kUntouched, 1.04f, 1.05f, 1.055f, 0, 1.07f});
    for (const std::int16_t t : std::initializer_list<std::int16_t>{-1, kMaturities + 2})
        CHECK(stepped(kDown, t) == Floats{kUntouched, 1.04f, 1.05f, 1.055f, 1.06f, 1.07f});
}
