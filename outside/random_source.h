#pragma once
// Every random decision of a bout is a bounded integer draw from a RandomSource handed in by the
// caller, so a bout depends only on its inputs and its seed, and a test can script each roll.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace korvell {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A whole number from lower to upper, both ends included. Callers pass (upper, lower) in
    // that order, as every roll of the rules reads "RandomInteger(100, 1)".
    virtual std::int32_t RandomInteger(std::int32_t upper, std::int32_t lower) = 0;
};

// xoshiro256** (Blackman and Vigna), seeded through splitmix64. Bounded draws use Lemire's
// multiply-and-reject method, so every value of a range is equally likely and the sequence is
// the same on every standard library.
//
// The draws are defined here, so a caller that holds a SeededRandom itself (BoutContext::Roll)
// has them inlined instead of making a virtual call per roll.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed);
    std::int32_t RandomInteger(std::int32_t upper, std::int32_t lower) override;
    std::uint64_t Next64();
    std::uint64_t Seed() const { return seed_; }

    // A fresh seed from the operating system, for bouts the user did not seed.
    static std::uint64_t FreshSeed();
    // A seed for one member of a batch, independent of how the batch is split over threads.
    static std::uint64_t DeriveSeed(std::uint64_t seed, std::uint64_t index);

  private:
    static constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
        return (x << k) | (x >> (64 - k));
    }

    std::uint64_t seed_;
    std::uint64_t s_[4];
};

inline std::uint64_t SeededRandom::Next64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

inline std::int32_t SeededRandom::RandomInteger(std::int32_t upper, std::int32_t lower) {
    if (upper < lower) std::swap(upper, lower);
    const std::uint64_t range =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(upper) - lower) + 1;  // <= 2^32
    const std::uint32_t top = static_cast<std::uint32_t>(Next64() >> 32);
    std::uint64_t product = static_cast<std::uint64_t>(top) * range;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < range) [[unlikely]] {
        const std::uint32_t threshold =
            static_cast<std::uint32_t>((0x100000000ULL - range) % range);
        while (low < threshold) {
            product =
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next64() >> 32)) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(lower + static_cast<std::int64_t>(product >> 32));
}

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Returns queued values one by one. Running dry or a queued value outside the requested bounds
// throws, so a test that walks a path roll by roll notices at once when the path changes.
class ScriptedRandom final : public RandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<std::int32_t> values) : queue_(values) {}
    void Queue(std::initializer_list<std::int32_t> values);
    void Queue(std::int32_t value) { queue_.push_back(value); }
    std::int32_t RandomInteger(std::int32_t upper, std::int32_t lower) override;
    std::size_t Remaining() const { return queue_.size(); }
    std::size_t Drawn() const { return drawn_; }

  private:
    std::deque<std::int32_t> queue_;
    std::size_t drawn_ = 0;
};

}  // namespace korvell
