/*
 * Checks option parameters and shows the user the first fault. Each check is an ordered list of
 * conditions with their messages, and the order decides which fault is shown and, in one export,
 * which code is returned. The check of a binomial period also computes its up probability, between
 * two such lists.
 */
#include "numerics/convert.h"
#include "options/kestrum.h"
#include "platform/window.h"

#include <initializer_list>

namespace kestrum {
namespace {

using numerics::single;
using numerics::wide;

constexpr std::int16_t kInvalid = -1;
constexpr std::int16_t kValidBinPar = 1;
constexpr std::int16_t kValidOpPar = 0;

constexpr const char* kBadAsset = "Invalid Asset Price";
constexpr const char* kBadRate = "Invalid Interest Rate";
constexpr const char* kBadStrike = "Invalid Strike Price";

// Conditions are evaluated while the list is built, before any is reported, so none may rely on an
// earlier one having passed. They state what must be true because a comparison with NaN is false
// and so counts as broken.
struct Rule {
    bool holds;
    const char* complaint;
};

/// Shows the first rule that is broken and returns its number, from 1; 0 if all hold.
int reportFirstBroken(Window owner, std::initializer_list<Rule> rules) {
    int number = 0;
    for (const Rule& rule : rules) {
        ++number;
        if (!rule.holds) {
            platform::showMessageBox(owner, rule.complaint, "Option Parameters");
            return number;
        }
    }
    return 0;
}

// The rules follow the field order of OpPar, with `timeRule` fourth, because `CheckOpPar` returns
// the negated position: a bad strike alone gives -5.
int reportFaultyField(Window owner, const OpPar& option, Rule timeRule) {
    return reportFirstBroken(owner, {{option.asset > 0, kBadAsset},
                                     {option.volatility > 0, "Invalid Volatility"},
                                     {option.rate >= 0, kBadRate},
                                     timeRule,
                                     {option.strike > 0, kBadStrike},
                                     {option.dividend >= 0, "Invalid Dividend Yield"}});
}

} // namespace

std::int16_t HOST_CALL CheckBinpar(Window owner, BinPar* period) {
    auto& [strike, uptick, asset, rate, downtick, prob, face] = *period;
    if (reportFirstBroken(owner, {{strike > 0, kBadStrike},
                                  {uptick > 1, "Invalid Uptick"},
                                  {rate >= 0, kBadRate},
                                  {downtick > 0, "Invalid Downtick"}}))
        return kInvalid;

    // An uptick of 1.2, a downtick of 0.9 and a rate of 0.05 give 0.15 / 0.3 = 0.5. Equal ticks
    // divide by 0, and the range test below rejects the infinity or NaN.
    prob = single((1 + wide(rate) - downtick) / (wide(uptick) - downtick));
    const bool isProbability = prob >= 0 && prob <= 1;
    if (reportFirstBroken(owner,
                          {{isProbability, "Invalid Combination of Uptick and Interest Rate"},
                           {asset > 0, kBadAsset},
                           {face > 0, "Invalid Face Value"}}))
        return kInvalid;
    return kValidBinPar;
}

std::int16_t HOST_CALL CheckOpPar(Window owner, const OpPar* option) {
    const int field = reportFaultyField(owner, *option, {option->maturity > 0, "Invalid Maturity"});
    return static_cast<std::int16_t>(-field);
}

std::int16_t HOST_CALL CheckOpPar1(Window owner, const OpPar* option) {
    const int field =
        reportFaultyField(owner, *option, {option->maturity >= 0, "Invalid View Date"});
    return field == 0 ? kValidOpPar : kInvalid;
}

} // namespace kestrum
