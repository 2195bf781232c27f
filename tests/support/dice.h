// Choices that look random and are the same on every run from one seed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace quorin::test {

inline constexpr std::uint64_t usual_seed = 1;

/// QUORIN_SEED in the environment has the seeded tests try other cases.
inline std::uint64_t chosen_seed() {
    const char* text = std::getenv("QUORIN_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : usual_seed;
}

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    /// Both ends included. The standard's distributions differ from one library to the next.
    std::int64_t between(std::int64_t least, std::int64_t most) {
        return least + static_cast<std::int64_t>(engine_() % static_cast<std::uint64_t>(most - least + 1));
    }
    bool one_in(std::int64_t times) { return between(1, times) == 1; }

    template <class T>
    T pick(const std::vector<T>& choices) {
        return choices.at(between(0, std::ssize(choices) - 1));
    }

private:
    std::mt19937_64 engine_;
};

} // namespace quorin::test
