// A result that is stored in the record is used from there on as rounded to single precision.
#include "numerics/brent.h"
#include "termstructure/drennic.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace drennic {
namespace {

using numerics::single;
using numerics::wide;

constexpr double kDaysPerYear = 365;

bool isBill(const TreasuryRec& record) {
    return record.kind == 1 || record.kind == 2;
}

bool isBond(const TreasuryRec& record) {
    return record.kind == 3 || record.kind == 4;
}

double billPrice(const TreasuryRec& bill) {
    constexpr double kDiscountYear = 360 / kDaysPerYear;
    // Quotes of 5 and 0.05 both mean 5 percent. For a face of 100 and a life of 0.5, the price is
    // then 100 * (1 - 0.05 * 0.5 * 365 / 360) = 97.47.
    const double discountRate = bill.quote >= 1 ? single(wide(bill.quote) / 100) : bill.quote;
    return bill.face * (1 - discountRate * bill.life / kDiscountYear);
}

/// A bond as long as the bill pays a coupon on the way if that is more than half a year, and the
/// yield that matches it then solves b y^2 + a y + c = 0.
double bondEquivalentYield(const TreasuryRec& bill, double days) {
    constexpr double kLongestWithoutCoupon = 180;
    const double face = bill.face;
    if (!(days > kLongestWithoutCoupon))
        return (face - bill.price) / bill.price * (1 / wide(bill.life));

    // The equation is price * (1 + y / 2) * (1 + (days / 365 - 1 / 2) * y) = face, multiplied out.
    // At 182.5 days b is 0 and the quadratic formula would divide by 0, so the linear equation is
    // solved instead.
    const double a = single(days / kDaysPerYear);
    const double b = single(days / (2 * kDaysPerYear) - 0.25);
    const double c = single(1 - face / bill.price);
    return b == 0 ? -c / a : (std::sqrt(a * a - 4 * b * c) - a) / (2 * b);
}

double pvLump(float amount, double yield, int periods) {
    return amount / std::pow(1 + yield, periods);
}

double pvAnnuity(float payment, double yield, int periods) {
    // At a yield of 0 the formula would be 0 / 0; the payments then simply add up.
    return yield > 0 ? payment / yield * (1 - 1 / std::pow(1 + yield, periods))
                     : periods * wide(payment);
}

double couponOf(const TreasuryRec& bond) {
    return wide(bond.couponRate) * bond.face / bond.frequency;
}

double couponPeriod(const TreasuryRec& bond) {
    return wide(bond.sinceCoupon) + bond.toCoupon;
}

/// The bond's value at a yield per period, less its price.
double bondPriceDiff(const TreasuryRec& bond, double yield) {
    const int laterCoupons =
        numerics::toInt16((wide(bond.life) - bond.toCoupon) * bond.frequency + 0.5);
    const double coupon = couponOf(bond);
    const double coupons = pvAnnuity(single(coupon), yield, laterCoupons) + coupon;
    const double atNextCoupon = pvLump(bond.face, yield, laterCoupons) + coupons;
    // Everything is first valued at the next coupon date, where that coupon counts in full, and
    // then discounted over the rest of the period. Halfway between coupons the exponent is 0.5.
    return atNextCoupon / std::pow(1 + yield, bond.toCoupon / couponPeriod(bond)) - bond.price;
}

/// The host indexes the record's floats from `baseYield` on.
std::optional<float> yieldFrom(const TreasuryRec& bond, int source) {
    constexpr std::size_t kFirst = offsetof(TreasuryRec, baseYield);
    constexpr int kSources = (sizeof(TreasuryRec) - kFirst) / sizeof(float);
    if (source < 0 || source >= kSources)
        return std::nullopt;
    float yield = 0;
    // Source 5, for example, lies at byte 56 + 5 * 4 = 76, which is `quote`. Copying the bytes
    // also works where the record declares no float.
    std::memcpy(&yield, reinterpret_cast<const std::byte*>(&bond) + kFirst + source * sizeof yield,
                sizeof yield);
    return yield;
}

} // namespace

void HOST_CALL cCalcTBill(TreasuryRec* bill, double periodsPerYear) {
    if (!isBill(*bill))
        return;
    // The days must be read before `yield` is overwritten, and the price and equivalent yield must
    // be computed before `life` is replaced.
    const double days = bill->yield;
    bill->price = single(billPrice(*bill));
    bill->equivYield = single(bondEquivalentYield(*bill, days));
    bill->life = single(days / kDaysPerYear);

    // A growth of 1.025 over half a year, compounded twice a year, is one period and yields 2 *
    // 0.025 = 0.05.
    const double growth = single(wide(bill->face) / bill->price);
    const double periods = bill->life * periodsPerYear;
    bill->yield = single(periodsPerYear > 0 ? periodsPerYear * (std::pow(growth, 1 / periods) - 1)
                                            : std::log(growth) / bill->life);
}

void HOST_CALL cCalcTBnd(TreasuryRec* bond, std::int16_t source, double) {
    constexpr double kLowestYield = 0.0001;
    constexpr double kHighestYield = 0.99;
    constexpr double kTolerance = 1e-6;
    if (!isBond(*bond))
        return;

    // A quote of 99 and 16 ticks of 32 is 99.5 points, or 995 on a face of 1000. With a 6 % coupon
    // paid twice a year, a quarter of the period accrues 7.5, so the price is 1002.5.
    const double points = wide(bond->quoteTicks) / bond->tickBase + bond->quote;
    bond->accrued = single(couponOf(*bond) * (bond->sinceCoupon / couponPeriod(*bond)));
    bond->price = single(bond->accrued + wide(bond->face) / 100 * points);

    const auto residual = [&](double yield) { return bondPriceDiff(*bond, yield); };
    // The residual reads `price`, which must be stored by now. The result is stored before
    // yieldFrom runs, because kYieldFound reads it back from the record.
    bond->yield = single(numerics::brentRoot(residual, kLowestYield, kHighestYield, kTolerance).x);
    bond->equivYield = single(wide(bond->yield) * bond->frequency);

    const std::optional<float> perPeriod = yieldFrom(*bond, source);
    // A yield of 0.03 per period with two periods a year becomes 1.03^2 - 1 = 0.0609.
    bond->yield =
        single(perPeriod ? std::pow(1 + wide(*perPeriod), wide(bond->frequency)) - 1 : kBadIndex);
}

} // namespace drennic
