/*
 * Holds the out-of-line parts of the random sources. SplitMix64 expands a seed into the four
 * xoshiro state words and mixes batch seeds. ScriptedRandom hands out queued values first in,
 * first out, and throws ScriptError when the queue is empty or a value breaks the bounds.
 */
#include "outside/random_source.h"

#include <chrono>
#include <random>
#include <utility>

namespace korvell {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

// The seed is kept for Seed(); the state comes from four successive outputs of it, so equal seeds
// give equal sequences.
SeededRandom::SeededRandom(std::uint64_t seed) : seed_(seed) {
    std::uint64_t state = seed;
    for (auto& word : s_) word = SplitMix64(state);
}

std::uint64_t SeededRandom::FreshSeed() {
    std::random_device device;
    const std::uint64_t high = device();
    const std::uint64_t low = device();
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Keep seeds short enough to type back in.
    return ((high << 32) ^ low ^ now) % 1000000000000ULL;
}

// Depends only on seed and index. The first output after mixing is dropped and the second
// returned.
std::uint64_t SeededRandom::DeriveSeed(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t state = seed ^ (index * 0xD1B54A32D192ED03ULL);
    SplitMix64(state);
    return SplitMix64(state);
}

void ScriptedRandom::Queue(std::initializer_list<std::int32_t> values) {
    queue_.insert(queue_.end(), values.begin(), values.end());
}

std::int32_t ScriptedRandom::RandomInteger(std::int32_t upper, std::int32_t lower) {
    // Counted before any check, so a failure names its own draw: the first call on an empty queue
    // reports draw 1.
    ++drawn_;
    if (queue_.empty()) {
        throw ScriptError("scripted random source ran dry at draw " + std::to_string(drawn_) +
                          " (asked for " + std::to_string(lower) + ".." + std::to_string(upper) +
                          ")");
    }
    const std::int32_t value = queue_.front();
    queue_.pop_front();
    // The value is popped before this check, so a rejected value stays consumed.
    if (value < lower || value > upper) {
        throw ScriptError("scripted value " + std::to_string(value) + " at draw " +
                          std::to_string(drawn_) + " lies outside " + std::to_string(lower) + ".." +
                          std::to_string(upper));
    }
    return value;
}

}  // namespace korvell
