// The pricing methods against each other. Trees and the grid converge as 1 / steps, which at the
// sizes used here is worth a cent or two on options of about 10.
#include "tests/options/pricing/cases.h"

using namespace kestrum;

TEST_CASE("the European trees converge to the closed form") {
    forEachOption([](std::int16_t type, const OpPar& o) {
        const double exact = closedForm(bsop, type, o);
        double probability = kUntouched;
        CHECK(binop(type, 400, &o, &probability) == within(0.01, exact));
        CHECK(probability == kUntouched);

        const TrinoOut tree = trinomial(type, o, {.mode = kTrinoEuro, .steps = 400});
        CHECK(tree.price == within(0.01, exact));
        CHECK(tree.delta == within(0.001, closedForm(delta, type, o)));
        CHECK(tree.theta == doctest::Approx(closedForm(theta, type, o)).epsilon(0.01));
        CHECK(tree.gamma == within(2e-4, gammaOf(o)));
        // Vega is a small difference of two floats, which leaves it two or three digits.
        CHECK(tree.vega == doctest::Approx(vegaOf(o)).epsilon(0.01));
    });
}

TEST_CASE("both trees and the grid give one American value, and the approximation lies near it") {
    forEachOption([](std::int16_t type, const OpPar& o) {
        const TreeGreeks reference = binomial(type, o, 500);
        const TrinoOut tree = trinomial(type, o, {.steps = 400});
        CHECK(tree.price == within(0.01, reference.price));
        CHECK(tree.delta == within(0.002, reference.delta));
        CHECK(tree.gamma == within(3e-4, reference.gamma));
        CHECK(tree.theta == doctest::Approx(reference.theta).epsilon(0.02));

        CHECK(onGrid(type, o, 640, 400, 320) == within(0.02, reference.price));

        // The approximation's own error grows with the maturity and the dividend yield.
        CHECK(quadratic(baw, type, o) == doctest::Approx(reference.price).epsilon(0.03));
        CHECK(quadratic(bawdel, type, o) == within(0.03, reference.delta));
        CHECK(quadratic(bawgam, type, o) == within(0.003, reference.gamma));
        CHECK(quadratic(bawtheta, type, o) == doctest::Approx(reference.theta).epsilon(0.1));
        CHECK(quadratic(bawvega, type, o) == doctest::Approx(tree.vega).epsilon(0.05));
    });
}
