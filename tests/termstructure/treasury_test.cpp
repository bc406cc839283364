/*
 * Checks the pricing of Treasury bills and bonds by working back from the results. The builders
 * fill a record as a host would, and asBill and asBond run the routines on a copy, so one record
 * can serve several calls. The yields are tested by growing the price to the face or by
 * discounting the payments to the price, and the last test compares whole records byte by byte.
 */
#include "termstructure/drennic.h"
#include "tests/support/check.h"

using namespace drennic;

namespace {

/// Every byte that is not set afterwards is the host's.
TreasuryRec security(std::int16_t kind, float quote) {
    TreasuryRec record;
    // Gives the bytes that no test sets a known value, so that a stray write to them shows up in
    // sameBytes.
    std::memset(&record, 0x3C, sizeof record);
    record.kind = kind;
    record.face = 1000;
    record.quote = quote;
    return record;
}

TreasuryRec bill(float quote, float days) {
    TreasuryRec record = security(1, quote);
    record.life = days / 365;
    // For a bill this field is both input and output: it brings the days and is overwritten with
    // the yield.
    record.yield = days;
    return record;
}

/// An 8 % bond with nine more coupons after the next.
TreasuryRec bond(float quote, float ticks, float sinceCoupon, float frequency = 2) {
    TreasuryRec record = security(3, quote);
    record.couponRate = 0.08f;
    record.frequency = frequency;
    record.quoteTicks = ticks;
    record.tickBase = 32;
    record.sinceCoupon = sinceCoupon;
    // Times are in years. At frequency 2 on a coupon date the next coupon is 0.5 away and the last
    // payment 5.
    record.toCoupon = 1 / frequency - sinceCoupon;
    record.life = 10 / frequency - sinceCoupon;
    record.baseYield = 0.1f;
    return record;
}

TreasuryRec asBill(TreasuryRec record, double periodsPerYear = 0) {
    cCalcTBill(&record, periodsPerYear);
    return record;
}

TreasuryRec asBond(TreasuryRec record, std::int16_t source = kYieldFound) {
    // The NaN would show in the results if they depended on this argument.
    cCalcTBnd(&record, source, kNan);
    return record;
}

} // namespace

TEST_CASE("a bill is discounted on a 360-day year, at a percentage or a fraction") {
    // 4 % of 1000 over 90 of 360 days is 10, hence 990. A quote of 0.04 means the same, while
    // exactly 1 still counts as a percentage and takes off 2.5.
    for (const auto& [quote, price] : {std::pair(4.0f, 990.0), {0.04f, 990.0}, {1.0f, 997.5}})
        CHECK(asBill(bill(quote, 90)).price == within(1e-4, price));

    // The discount runs over `life`, whatever the days say.
    TreasuryRec other = bill(4, 90);
    other.face = 500;
    other.yield = 73;
    // 4 % of 500 over 90 days is 5; the 73 days would have given a price near 495.94.
    CHECK(asBill(other).price == within(1e-4, 495));
}

TEST_CASE("each of a bill's yields grows its price to its face") {
    // The ratio of face to price is rounded to a float.
    constexpr double kTolerance = 3e-7;
    // 180 and 181 days lie on either side of the change of formula for `equivYield`, and 182.5 is
    // exactly half a year.
    for (const float days : {90.0f, 180.0f, 181.0f, 182.5f, 360.0f}) {
        CAPTURE(days);
        const TreasuryRec priced = asBill(bill(5, days));
        const double growth = 1000.0 / priced.price, years = days / 365.0, y = priced.equivYield;
        // Without periods per year the yield compounds continuously; with 4 it compounds
        // quarterly.
        CHECK(std::exp(priced.yield * years) == within(kTolerance, growth));
        CHECK(std::pow(1 + asBill(bill(5, days), 4).yield / 4.0, 4 * years) ==
              within(kTolerance, growth));
        // Up to 180 days the interest is simple. Beyond that, half a year's interest is added
        // first and itself earns interest for the remaining time. For 90 days at 5 % the price is
        // 987.5 and the yield about 0.0513.
        CHECK((days <= 180 ? 1 + y * years : (1 + y / 2) * (1 + y * (years - 0.5))) ==
              within(kTolerance, growth));
    }
}

TEST_CASE("a bond at par on a coupon date yields its coupon") {
    for (const float frequency : {1.0f, 2.0f, 12.0f}) {
        CAPTURE(frequency);
        const TreasuryRec par = bond(100, 0, 0, frequency), priced = asBond(par);
        CHECK(priced.accrued == 0);
        // The yield per period is found to 1e-6.
        CHECK(priced.equivYield == within(1e-6 * frequency, 0.08));
        // `equivYield` is the yield per period times the frequency, `yield` the compounded one: at
        // frequency 2, 1.04 squared less 1 is 0.0816.
        CHECK(priced.yield ==
              within(1.1e-6 * frequency, std::pow(1 + 0.08 / frequency, frequency) - 1));
        // The chosen source is read as a yield per period, so 0.1 twice a year gives 0.21.
        CHECK(asBond(par, kBaseYield).yield == within(3e-7, std::pow(1.1, frequency) - 1));
    }
}

TEST_CASE("between coupons, the yield discounts the payments to the invoice price") {
    // A life that is counted in days falls a little to either side of a whole number of periods.
    for (const float slip : {-0.004f, 0.004f}) {
        TreasuryRec quarterly = bond(98, 48, 0.1f, 4);
        quarterly.face = 5000;
        quarterly.tickBase = 64;
        // Moves the life by 0.016 of a quarter; the number of payments must come to ten either
        // way.
        quarterly.life += slip;
        const TreasuryRec priced = asBond(quarterly);
        // The coupon is 100 a quarter, and 0.1 of the 0.25 years have passed: 40.
        CHECK(priced.accrued == within(1e-5, 40));
        // 48 ticks of 64 make the quote 98.75, which is 4937.5 on a face of 5000.
        CHECK(priced.price == within(5e-4, 4937.5 + 40));
        double value = 0;
        // The next coupon is 0.15 / 0.25 = 0.6 periods away, and the last payment includes the
        // face.
        for (int i = 0; i <= 9; ++i)
            value += (i == 9 ? 5100 : 100) / std::pow(1 + priced.equivYield / 4.0, i + 0.6);
        CHECK(value == within(0.05, priced.price)); // 1e-6 in the yield, for nine periods or so.
    }
}

TEST_CASE("a bond without a yield, or a source outside the record, is marked with -999") {
    // The marker takes the place of the yield per period and is multiplied by the frequency like
    // one.
    CHECK(asBond(bond(150, 0, 0)).equivYield == 2 * kNoBracket);
    // Source 8 is the last inside the record and finds the 1 in the ticks: (1 + 1) squared less 1
    // is 3.
    CHECK(asBond(bond(100, 1, 0), 8).yield == 3);
    for (const std::int16_t source : std::initializer_list<std::int16_t>{-1, 9}) {
        TreasuryRec expected = asBond(bond(100, 0, 0));
        // A bad source spoils this field alone; the price and the other yield are still found.
        expected.yield = kBadIndex;
        CHECK(sameBytes(asBond(bond(100, 0, 0), source), expected));
    }
}

TEST_CASE("only the outputs are written, and only for the right kinds") {
    for (std::int16_t kind = 0; kind <= 5; ++kind) {
        TreasuryRec record = bond(5, 0, 0.125f);
        record.kind = kind;
        record.yield = 73;

        // Accepts the three computed outputs as they are and takes the rest from the input, so a
        // change to another field fails the comparison.
        const auto outputsOf = [&](const TreasuryRec& result) {
            TreasuryRec expected = record;
            expected.price = result.price;
            expected.equivYield = result.equivYield;
            expected.yield = result.yield;
            return expected;
        };
        TreasuryRec expectedBill = outputsOf(asBill(record));
        // The days in `yield` become years: 73 / 365.
        expectedBill.life = 0.2f;
        TreasuryRec expectedBond = outputsOf(asBond(record));
        // A quarter of the half-year period has passed, so a quarter of the coupon of 40 has
        // accrued.
        expectedBond.accrued = 10;
        CHECK(sameBytes(asBill(record), kind == 1 || kind == 2 ? expectedBill : record));
        CHECK(sameBytes(asBond(record), kind == 3 || kind == 4 ? expectedBond : record));
    }
}
