/*
 * Checks a bracketing root finder on functions whose roots are known. A helper wraps the function
 * so that its arguments are recorded in call order, and the tests compare the root, the outcome
 * and often that record of trials. The two ends are tried first, so they open the record.
 */
#include "numerics/brent.h"
#include "tests/support/check.h"

using numerics::brentRoot;
using numerics::Root;

namespace {

struct Search {
    Root root;
    Doubles trials;
};

template <class Function>
Search search(Function function, double x1, double x2, double tolerance = 1e-9) {
    // The residual appends to this vector by reference, so the search must finish before the
    // vector is copied into the result.
    Doubles trials;
    const auto residual = [&](double x) {
        trials.push_back(x);
        return function(x);
    };
    const Root root = brentRoot(residual, x1, x2, tolerance);
    return {root, trials};
}

} // namespace

TEST_CASE("a smooth root is found from either end, far sooner than by bisection") {
    const auto cubic = [](double x) { return x * x * x - 2; };
    for (const Search& found : {search(cubic, 0, 3), search(cubic, 3, 0)}) {
        CHECK(found.root.outcome == Root::found);
        CHECK(found.root.x == within(2e-7, std::cbrt(2.0))); // Twice the relative tolerance.
        CHECK(found.root.residual == cubic(found.root.x));
        CHECK(found.trials.size() < 15);
    }
}

TEST_CASE("a straight line is solved by one secant step") {
    // The secant through (0, -1) and (4, 3) crosses zero at 1.
    CHECK(search([](double x) { return x - 1; }, 0, 4).trials == Doubles{0, 4, 1});
}

TEST_CASE("a starting value that is a root is returned without a third trial") {
    const auto line = [](double x) { return x - 1; };
    CHECK(search(line, 1, 5).root.x == 1);
    CHECK(search(line, 1, 5).trials == Doubles{1, 5});
    CHECK(search(line, 5, 1).root.x == 1);
    // When both ends are roots, the second is returned.
    CHECK(search([](double) { return 0.0; }, 1, 5).root.x == 5);
}

TEST_CASE("ends of one sign give -999 at once") {
    const Search failed = search([](double x) { return x * x + 1; }, -1, 1);
    CHECK(failed.root.outcome == Root::notBracketed);
    CHECK(failed.root.x == -999);
    CHECK(failed.trials.size() == 2);
}

TEST_CASE("a search gives up with 0 after 100 iterations") {
    // The values -1 and 1 have equal size, so a secant step only halves the interval, and 1e300
    // needs about a thousand halvings to come down to 1.
    const Search failed = search([](double x) { return x < 1 ? -1.0 : 1.0; }, 0, 1e300);
    CHECK(failed.root.outcome == Root::notConverged);
    CHECK(failed.root.x == 0);
    // Two ends and one trial in each of the 100 iterations.
    CHECK(failed.trials.size() == 102);
}

TEST_CASE("a residual that is not a number is never a root, but an infinite one is usable") {
    // The holes are the first end, the second end and the first secant point.
    for (const double hole : {0.0, 4.0, 1.0}) {
        const Root root = search([=](double x) { return x == hole ? kNan : x - 1; }, 0, 4).root;
        CHECK(root.outcome == Root::notANumber);
        CHECK(root.x == -999);
    }
    // The logarithm at 0 is minus infinity, which still has a usable sign.
    CHECK(search([](double x) { return std::log(x); }, 0, 5).root.x == within(2e-7, 1));
}
