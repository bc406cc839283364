/*
 * Plots closed-form option results against one parameter, and checks the linear interpolation
 * between points of a curve. The plotting routine takes numbers for the result and the parameter
 * and fills two arrays, abscissas and values. Both start with a marker, so the tests can tell what
 * an invalid number leaves unwritten.
 */
#include "tests/options/pricing/cases.h"

using namespace kestrum;

namespace {

struct Curve {
    Floats x = Floats(3, kUntouched);
    Floats y = Floats(3, kUntouched);
};

Curve sensitivity(const OpPar& option, std::int16_t quantity, std::int16_t parameter,
                  std::int16_t type = kPut) {
    // Only the second pair, the limits of the abscissa, is used. The first pair is NaN, so reading
    // it would show.
    const PlotRange range{kNanF, kNanF, 0.25f, 0.75f};
    Curve curve;
    PortSens(type, curve.y.data(), &option, &range, 2, quantity, parameter, -100, curve.x.data());
    return curve;
}

} // namespace

TEST_CASE("a sensitivity curve is any closed-form quantity over any parameter") {
    const OpPar base{0.9, 0.2, 0.05, 1.4, 0.8, 0.02};
    // The order is that of the parameter numbers, just as the expected values below follow the
    // quantity numbers.
    double OpPar::*const fields[] = {&OpPar::asset,    &OpPar::volatility, &OpPar::rate,
                                     &OpPar::maturity, &OpPar::strike,     &OpPar::dividend};
    for (std::int16_t parameter = 0; parameter < 6; ++parameter) {
        const std::int16_t type = parameter % 2 == 0 ? kCall : kPut;
        // The curve's last abscissa is 0.75, so its last value belongs to these terms.
        const OpPar o = with(base, fields[parameter], 0.75);
        const double expected[] = {
            closedForm(bsop, type, o),  closedForm(delta, type, o), gammaOf(o), vegaOf(o),
            closedForm(theta, type, o), closedForm(rho, type, o)};
        for (std::int16_t quantity = 0; quantity < 6; ++quantity) {
            const Curve curve = sensitivity(base, quantity, parameter, type);
            CHECK(curve.x == Floats{0.25f, 0.5f, 0.75f});
            CHECK(curve.y[2] == float(-100 * expected[quantity]));
        }
    }
}

TEST_CASE("an unknown quantity writes the first abscissa, an unknown parameter nothing") {
    CHECK(sensitivity(kAtTheMoney, 6, 0).x == Floats{0.25f, kUntouched, kUntouched});
    CHECK(sensitivity(kAtTheMoney, -1, 0).y == Curve{}.y);
    CHECK(sensitivity(kAtTheMoney, 0, 6).x == Curve{}.x);
    CHECK(sensitivity(kAtTheMoney, 0, -1).x == Curve{}.x);
}

TEST_CASE("Lint is flat beyond the ends and takes the first of equal abscissas") {
    // The count passed below is the last index, not the length. At 4 the result is 5 + 3/4 * 5 =
    // 8.75. At 5 it is 10, from the first of the equal points, but 5.5 starts from the second: 20
    // + 1/4 * 10 = 22.5.
    const Floats x{1, 5, 5, 7, 7}, y{5, 10, 20, 30, 40};
    const std::pair<float, float> cases[] = {{-1, 5},       {1, 5},  {4, 8.75f}, {5, 10},
                                             {5.5f, 22.5f}, {7, 30}, {8, 40},    {kNanF, 5}};
    for (const auto& [at, expected] : cases)
        CHECK(Lint(4, x.data(), y.data(), at) == expected);
    CHECK(Lint(3, x.data(), y.data(), 5.5f) == 22.5f);
    CHECK(Lint(0, x.data(), y.data(), 4) == 5);
    // A last index of -1 means no points at all.
    CHECK(std::isnan(Lint(-1, x.data(), y.data(), 0)));
}
