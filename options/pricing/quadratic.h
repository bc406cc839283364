// G. Barone-Adesi and R. E. Whaley, "Efficient analytic approximation of American option values",
// The Journal of Finance 42 (1987).
#pragma once

#include "options/pricing/closed_form.h"

namespace kestrum {

/// The size of the greeks' bumps: a fraction of the asset price or volatility, years of maturity.
inline constexpr double kBump = 0.0001;

/// An option with its critical asset price, beyond which it is exercised. That price does not
/// depend on the spot, so one search serves any number of valuations.
struct American {
    European european;
    bool exercisedEarly; ///< If not, the rest is unset and the option is worth its European value.
    double critical;
    /// Short of the critical price, the premium is coefficient * (spot / critical)^exponent.
    double exponent;
    double coefficient;
};

American prepareAmerican(const Option& option);

double americanValue(const American& american, double spot);

// Each greek is kTooSmallToBump when its input is below kBump.
double americanDelta(const American& american, double spot);
double americanGamma(const American& american, double spot);
double americanVega(const American& american, double spot);
double americanTheta(const American& american, double spot);

} // namespace kestrum
