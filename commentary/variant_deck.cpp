#include "commentary/variant_deck.h"

#include <charconv>
#include <cstring>

#include "outside/random_source.h"

namespace korvell {

int GroupCount(const TextLookup& texts, Long baseId) {
    if (const StringTable* table = texts.Table()) return table->Count(baseId);
    if (!texts) return 0;
    const std::string text = texts(baseId);
    int count = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc() || stop != end || text.empty()) return 0;
    return count > 0 ? count : 0;
}

void VariantDeck::MarkUsed(int k) {
    if (InRange(k)) Block(k, kUsed);
}

void VariantDeck::MarkSpent(int k) {
    if (withSpent_ && InRange(k)) Block(k, kSpent);
}

void VariantDeck::Reset() {
    // Eight flags at a time (the table is made in whole words): a deck resets every few draws.
    constexpr std::uint64_t kSpentBits = 0x0101010101010101ull * kSpent;
    std::uint8_t* const flags = Flags();
    for (std::size_t at = 0; at < FlagBytes(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, flags + at, sizeof word);
        word &= kSpentBits;
        std::memcpy(flags + at, &word, sizeof word);
    }
    usedCount_ = 0;
    blocked_ = spentCount_;
}

bool VariantDeck::StartCycle(const TextLookup& texts) {
    // The reset test comes before the draw: the draw that takes UsedCount past the threshold is
    // still served from the old set, and the next one starts afresh.
    if (count_ == 0 || static_cast<double>(usedCount_) > resetFraction_ * count_) {
        if (count_ == 0) {
            count_ = GroupCount(texts, baseId_);
            if (count_ == 0) return false;
            if (FlagBytes() <= kInlineFlags) {
                std::memset(inlineFlags_.data(), 0, FlagBytes());
            } else {
                heapFlags_.assign(FlagBytes(), 0);
            }
        }
        Reset();
    }
    // Every variant left in this cycle may be spent (or a reset fraction of 1 or more may let
    // the cycle run dry): start a new cycle rather than draw forever.
    if (blocked_ >= count_) {
        Reset();
        if (blocked_ >= count_) return false;  // every variant is spent for this bout
    }
    return true;
}

int DrawAvoiding(RandomSource& random, int count, int last) {
    if (count <= 0) return 0;
    int k = random.RandomInteger(count, 1);
    while (count > 1 && k == last) k = random.RandomInteger(count, 1);
    return k;
}

int PlainDraw(RandomSource& random, const TextLookup& texts, Long baseId) {
    const int count = GroupCount(texts, baseId);
    return count > 0 ? random.RandomInteger(count, 1) : 0;
}

int PlainDrawUntil(RandomSource& random, const TextLookup& texts, Long baseId,
                   const std::function<bool(int k)>& accept) {
    for (int refused = 0; refused < kMaxRefusedDraws; ++refused) {
        const int k = PlainDraw(random, texts, baseId);
        if (k == 0) return 0;
        if (!accept || accept(k)) return k;
    }
    return 0;
}

}  // namespace korvell
