// One table of options for every method that should agree on them.
#pragma once

#include "options/kestrum.h"
#include "tests/support/check.h"

inline constexpr std::int16_t kCall = 1;
inline constexpr std::int16_t kPut = 2;

/// The textbook option: at the money, one year, 20 % volatility, 5 % interest.
inline constexpr kestrum::OpPar kAtTheMoney{100, 0.2, 0.05, 1, 100, 0};

/// Asset, volatility, rate, maturity, strike, dividend.
inline constexpr kestrum::OpPar kOptions[] = {
    kAtTheMoney,
    {100, 0.2, 0.05, 1, 100, 0.04},
    {90, 0.35, 0.08, 0.25, 100, 0},
    {120, 0.25, 0.02, 2, 100, 0.07},
    {100, 0.2, 0, 1, 105, 0.04},
    {40, 0.4, 0.1, 0.5, 45, 0.02},
};

/// Runs `check(type, option)` on a call and a put of each option.
template <class Check>
void forEachOption(Check check) {
    for (const kestrum::OpPar& option : kOptions) {
        for (const std::int16_t type : {kCall, kPut}) {
            INFO("option ", &option - kOptions, ", type ", type);
            check(type, option);
        }
    }
}

/// Calls an export that takes its arguments as `bsop` does.
template <class Formula>
double closedForm(Formula formula, std::int16_t type, const kestrum::OpPar& o) {
    return formula(type, o.rate, o.maturity, o.strike, o.asset, o.volatility, o.dividend);
}

inline double gammaOf(const kestrum::OpPar& o) {
    return kestrum::gamma(o.rate, o.maturity, o.strike, o.asset, o.volatility, o.dividend);
}

inline double vegaOf(const kestrum::OpPar& o) {
    return kestrum::vega(o.rate, o.maturity, o.strike, o.asset, o.volatility, o.dividend);
}

/// Calls an export that takes its arguments as `baw` does.
template <class Formula>
double quadratic(Formula formula, std::int16_t type, const kestrum::OpPar& o) {
    return formula(type, o.asset, o.rate, o.maturity, o.strike, o.volatility, o.dividend);
}

inline kestrum::TreeGreeks binomial(std::int16_t type, const kestrum::OpPar& o,
                                    std::int16_t steps) {
    kestrum::TreeGreeks greeks{};
    const double value = (type == kCall ? kestrum::amcall : kestrum::amput)(steps, &o, &greeks);
    CHECK(value == greeks.price);
    return greeks;
}

struct TrinoCall {
    int mode = kestrum::kTrinoAmer;
    int steps = 100;
    double barrier = 0;
    double rebate = 0;
    double target = 0;
};

inline kestrum::TrinoOut trinomial(std::int16_t type, const kestrum::OpPar& o, TrinoCall call) {
    const kestrum::TrinoPar par{o.asset,  o.volatility, o.rate,       o.maturity,
                                o.strike, o.dividend,   call.barrier, call.rebate};
    kestrum::TrinoOut out{};
    kestrum::CallTrino(type, &par, static_cast<std::int16_t>(call.mode), call.target,
                       static_cast<std::int16_t>(call.steps), &out);
    return out;
}

/// `findif` on a grid of its own.
inline double onGrid(std::int16_t type, const kestrum::OpPar& o, std::int16_t priceSteps,
                     std::int16_t timeSteps, double maxPrice) {
    REQUIRE(kestrum::setdif(priceSteps, maxPrice) == 0);
    const double value = kestrum::findif(type, o.rate, o.maturity, o.strike, o.asset, o.volatility,
                                         o.dividend, priceSteps, timeSteps, maxPrice);
    kestrum::cleanit();
    return value;
}

inline kestrum::OpPar with(kestrum::OpPar option, double kestrum::OpPar::*field, double value) {
    option.*field = value;
    return option;
}
