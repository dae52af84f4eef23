#pragma once
// Every random decision of a bout is a bounded integer draw from a RandomSource handed in by the
// caller, so a bout depends only on its inputs and its seed, and a test can script each roll.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>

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
    std::uint64_t seed_;
    std::uint64_t s_[4];
};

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
