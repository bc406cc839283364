// Seeded arguments: ordinary ones, or those of a careless host.
#pragma once

#include "tests/support/check.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

struct Inputs {
    std::minstd_rand random;
    /// Reals take only five values, the ends of their range among them, and so are often tied.
    bool coarse = false;
    unsigned percentMisplaced = 0; ///< Numbers that belong in another argument, or in none.
    unsigned percentWild = 0;      ///< Reals at the limits of their type.
    /// Each owns an array or a result, and tells the numbers that it holds by now.
    std::vector<std::function<Doubles()>> blocks{};

    bool chance(unsigned percent) {
        return random() % 100 < percent;
    }

    template <class T>
    T oneOf(std::initializer_list<T> choices) {
        return choices.begin()[random() % choices.size()];
    }

    double real(double low, double high) {
        if (chance(percentWild)) {
            const double sign = oneOf({1.0, -1.0});
            return sign *
                   oneOf({0.0, 5e-324, 1e-44, 1e-9, 1.0, 7e4, 3e9, 3e38, 1e308, kInfinity, kNan});
        }
        if (chance(percentMisplaced))
            return oneOf({0.01, 0.05, 0.2, 0.5, 1.0, 1.1, 2.0, 90.0, 100.0, 200.0});
        const unsigned parts = coarse ? 4 : 1000003;
        return low + (high - low) * double(random() % (parts + 1)) / parts;
    }

    float single(double low, double high) {
        return static_cast<float>(real(low, high));
    }

    /// A count, index, type or mode, for work that grows faster than it does.
    std::int16_t small(int low, int high) {
        if (chance(percentMisplaced))
            return oneOf<std::int16_t>({-32768, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20});
        return static_cast<std::int16_t>(low + int(random() % (high - low + 1)));
    }

    /// The same for work that can afford the largest.
    std::int16_t count(int low, int high) {
        return chance(percentMisplaced) && chance(6) ? std::int16_t{32767} : small(low, high);
    }

    /// A block of exactly this many elements, so that the sanitizer sees any access outside it.
    template <class T>
    T* array(int length, double low, double high) {
        length = std::max(length, 0);
        const std::shared_ptr<T[]> block(new T[length]);
        std::generate_n(block.get(), length, [&] { return static_cast<T>(real(low, high)); });
        blocks.push_back([=] { return Doubles(block.get(), block.get() + length); });
        return block.get();
    }

    float* floats(int length, double low = -0.7, double high = 0.7) {
        return array<float>(length, low, high);
    }

    double* doubles(int length, double low = -0.7, double high = 0.7) {
        return array<double>(length, low, high);
    }

    /// Ascends, unless it is meant to be bad.
    template <class T>
    T* ascending(int length, double largestStep) {
        T* const first = array<T>(length, 0, largestStep);
        for (int i = 1; i < length && percentMisplaced < 100; ++i)
            first[i] += first[i - 1];
        return first;
    }

    /// Records that are filled to the last byte with fields, most of them reals of one kind.
    template <class Record, class Real>
    Record* records(int length = 1) {
        constexpr int kFields = sizeof(Record) / sizeof(Real);
        return reinterpret_cast<Record*>(array<Real>(length * kFields, -0.9, 0.7));
    }

    template <class Real, class Record>
    Record* holding(const Record& contents) {
        return &(*records<Record, Real>() = contents);
    }
};
