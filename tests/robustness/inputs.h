// Seeded arguments of every kind that a careless host could pass.
#pragma once

#include "options/kestrum.h"
#include "tests/support/check.h"

#include <algorithm>
#include <memory>
#include <random>
#include <type_traits>

struct Inputs {
    std::minstd_rand random;
    unsigned percentWild = 0;
    std::vector<std::shared_ptr<void>> blocks;

    template <class T>
    T oneOf(std::initializer_list<T> choices) {
        return choices.begin()[random() % choices.size()];
    }

    /// Usually `sensible`.
    double real(double sensible) {
        if (random() % 100 >= percentWild)
            return sensible;
        return oneOf({1.0, -1.0}) *
               oneOf({0.0, 5e-324, 1e-44, 1e-9, 1.0, 7e4, 3e9, 3e38, 1e308, kInfinity, kNan});
    }

    double real() {
        return real(oneOf({0.01, 0.05, 0.2, 0.5, 1.0, 1.1, 2.0, 90.0, 100.0, 200.0}));
    }

    float single(double sensible) {
        return static_cast<float>(real(sensible));
    }

    /// A count, index, type or mode, for work that grows faster than it does.
    std::int16_t small() {
        return oneOf<std::int16_t>({-32768, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20});
    }

    /// The same for work that can afford the largest.
    std::int16_t count() {
        return random() % 25 == 0 ? std::int16_t{32767} : small();
    }

    /// A block of exactly this many elements, so that the sanitizer sees any access outside it.
    template <class T>
    T* array(int length) {
        const std::shared_ptr<T[]> block(new T[std::max(length, 0)]{});
        blocks.push_back(block);
        if constexpr (std::is_floating_point_v<T>)
            std::generate_n(block.get(), length, [&] { return static_cast<T>(real()); });
        return block.get();
    }

    float* floats(int length) {
        return array<float>(length);
    }
    double* doubles(int length) {
        return array<double>(length);
    }

    /// Records that consist of reals of one kind.
    template <class Record, class Real>
    Record* records(int length = 1) {
        constexpr int kFields = sizeof(Record) / sizeof(Real);
        return reinterpret_cast<Record*>(array<Real>(length * kFields));
    }

    kestrum::OpPar* option() {
        auto* option = array<kestrum::OpPar>(1);
        *option = {real(100), real(0.2), real(0.05), real(1), real(95), real(0.02)};
        return option;
    }

    kestrum::PosRec* positions(int length) {
        auto* first = records<kestrum::PosRec, float>(length);
        for (int i = 0; i < length; ++i) {
            first[i].kind = oneOf<std::int16_t>({-1, 2, 2, 3, 3, 4, 5});
            first[i].strike = single(95);
            first[i].volatility = single(0.2);
            first[i].rate = single(0.05);
            first[i].dividend = single(0.02);
        }
        return first;
    }

    /// A header that names no possible number of records stands alone.
    kestrum::PosRec* table(int records) {
        auto* table = positions(std::max(records, 0) + 1);
        table[0].quantity = records < 0 ? oneOf({-32768.0f, -65535.0f, -1.0f, 4e4f, 1e30f, kNanF})
                                        : float(records) + oneOf({0.0f, 0.0f, 0.9f});
        return table;
    }

    kestrum::PosRec* table() {
        return table(oneOf({-1, 0, 1, 3}));
    }
};

/// Stands for an argument of any scalar type.
struct Any {
    Inputs& inputs;

    operator double() const {
        return inputs.real();
    }
    operator float() const {
        return static_cast<float>(inputs.real());
    }
    operator std::int16_t() const {
        return inputs.small();
    }
    operator std::int32_t() const {
        return inputs.oneOf({INT32_MIN, -1, 0, 400, INT32_MAX});
    }
};
