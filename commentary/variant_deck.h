#pragma once
// How one of several alternative wordings of an event is chosen. A group in the commentary
// string table holds its number of variants at its base id and variant k at base id + k. Three
// schemes draw from such a group:
//
// - VariantDeck: a variant is not drawn again until most of the group has been used, and an
//   event's acceptance rule may refuse a variant (it does not fit the bout) or let it appear only
//   once per bout (the deck's Spent table, which is never reset).
// - NoRepeatDraw: any variant but the one drawn last time.
// - PlainDraw: any variant, with no memory.
//
// A deck belongs to one commentary object, so its memory lasts exactly one bout.
//
// None of the draws can hang on a table or a rule that leaves nothing to draw: a deck whose
// unused variants are all spent starts its cycle afresh, and a draw that has been refused
// kMaxRefusedDraws times in a row gives up and answers 0, "nothing to say", so the event writes
// no line rather than a wording its rule has refused. A group with no usable count (missing, not
// a number, or not positive) also answers 0.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "outside/basic_types.h"
#include "outside/random_source.h"
#include "outside/text_source.h"

namespace korvell {

// The texts of the commentary string table by id; empty for an id the table does not hold.
using TextLookup = TextSource;

// What an event's acceptance rule says about a drawn variant.
enum class Acceptance {
    Reject,       // draw again
    Accept,       // use it
    AcceptSpent,  // use it, and never again in this bout
};

// An acceptance rule gets the drawn variant number k (1 .. count). Rules with probability gates
// roll their own dice each time they are asked.
using AcceptanceRule = std::function<Acceptance(int k)>;

// How many refused draws in a row a draw accepts before it gives up and answers 0.
inline constexpr int kMaxRefusedDraws = 10000;

// The number stored at a group's base id; 0 when it is missing, not a whole decimal number, or
// not positive.
int GroupCount(const TextLookup& texts, Long baseId);

class VariantDeck {
  public:
    // withSpent: the event has variants that may appear only once per bout.
    explicit VariantDeck(Long baseId, double resetFraction = 0.75, bool withSpent = false)
        : baseId_(baseId), resetFraction_(resetFraction), withSpent_(withSpent) {}

    // Draws a variant number k (the template id is TemplateId(k)); 0 when there is nothing to
    // say (see the file comment). The rule is any callable taking k and giving an Acceptance; an
    // empty AcceptanceRule, like no rule at all, accepts every variant.
    template <typename Rule>
    int Draw(RandomSource& random, const TextLookup& texts, const Rule& rule);
    int Draw(RandomSource& random, const TextLookup& texts) {
        return Draw(random, texts, [](int) { return Acceptance::Accept; });
    }

    Long BaseId() const { return baseId_; }
    Long TemplateId(int k) const { return baseId_ + k; }
    // 0 until the first draw reads it from the table.
    int Count() const { return count_; }
    // Whether variant k (1 .. Count) has been drawn since the last reset.
    bool Used(int k) const { return InRange(k) && (Flags()[Index(k)] & kUsed) != 0; }
    int UsedCount() const { return usedCount_; }
    // Whether variant k may no longer appear in this bout.
    bool Spent(int k) const { return InRange(k) && (Flags()[Index(k)] & kSpent) != 0; }
    // Whether the deck keeps a Spent table: made on the deck's first draw when it has one.
    bool HasSpentTable() const { return withSpent_ && count_ > 0; }

    // For rules that tie variants together. MarkUsed keeps variant k out until the next reset
    // without counting it towards the reset (only drawn variants count); MarkSpent keeps it out
    // for the rest of the bout (a deck without a Spent table ignores it). Both may be called from
    // inside an acceptance rule; before the deck's first draw (count still 0) they do nothing.
    void MarkUsed(int k);
    void MarkSpent(int k);

  private:
    static constexpr std::uint8_t kUsed = 1;
    static constexpr std::uint8_t kSpent = 2;

    // Decks of up to this many variants keep their flags in the deck itself.
    static constexpr std::size_t kInlineFlags = 128;

    // The reset test and the new cycle before a draw; false when there is nothing to draw. Most
    // draws need neither a table nor a reset, and are answered here.
    bool StartDraw(const TextLookup& texts) {
        if (count_ != 0 && !(static_cast<double>(usedCount_) > resetFraction_ * count_) &&
            blocked_ < count_) [[likely]] {
            return true;
        }
        return StartCycle(texts);
    }
    // StartDraw's tests again, with the first draw's table and the resets.
    bool StartCycle(const TextLookup& texts);
    bool InRange(int k) const { return k >= 1 && k <= count_; }
    static std::size_t Index(int k) { return static_cast<std::size_t>(k - 1); }
    void Reset();
    void Block(int k, std::uint8_t flag) {
        std::uint8_t& flags = Flags()[Index(k)];
        if ((flags & flag) != 0) return;
        if (flags == 0) ++blocked_;
        if (flag == kSpent) ++spentCount_;
        flags = static_cast<std::uint8_t>(flags | flag);
    }
    bool Available(int k) const { return Flags()[Index(k)] == 0; }
    std::uint8_t* Flags() { return heapFlags_.empty() ? inlineFlags_.data() : heapFlags_.data(); }
    const std::uint8_t* Flags() const {
        return heapFlags_.empty() ? inlineFlags_.data() : heapFlags_.data();
    }
    // The size of the flag table: count_ rounded up to whole 8-byte words.
    std::size_t FlagBytes() const {
        return (static_cast<std::size_t>(count_) + 7) / 8 * sizeof(std::uint64_t);
    }

    Long baseId_;
    double resetFraction_;
    bool withSpent_;
    int count_ = 0;
    // Used and Spent of variant k, as kUsed and kSpent bits at Flags()[k - 1]: in the deck for
    // up to kInlineFlags variants (set on the first draw, so a deck that never draws costs
    // nothing), else on the heap. Spent bits are only ever set in a deck with a Spent table, and
    // no reset clears them. The table fills whole 8-byte words; the places past count_ are
    // never set.
    std::array<std::uint8_t, kInlineFlags> inlineFlags_;
    std::vector<std::uint8_t> heapFlags_;
    int usedCount_ = 0;
    int spentCount_ = 0;
    int blocked_ = 0;  // variants used or spent: the deck has nothing left when it reaches count_
};

template <typename Rule>
int VariantDeck::Draw(RandomSource& random, const TextLookup& texts, const Rule& rule) {
    if (!StartDraw(texts)) return 0;
    for (int refused = 0; refused < kMaxRefusedDraws; ++refused) {
        const int k = random.RandomInteger(count_, 1);
        if (!Available(k)) continue;
        // The wording's text is fetched while the rule decides: the line is filled from it
        // straight after an acceptance, and a table the size of ours is seldom all in the cache.
        if (const StringTable* table = texts.Table()) {
            table->Prefetch(static_cast<std::int32_t>(TemplateId(k)));
        }
        Acceptance verdict = Acceptance::Accept;
        if constexpr (std::is_same_v<Rule, AcceptanceRule>) {
            if (rule) verdict = rule(k);
        } else {
            verdict = rule(k);
        }
        if (verdict == Acceptance::Reject) continue;
        if (verdict == Acceptance::AcceptSpent && withSpent_) Block(k, kSpent);
        Block(k, kUsed);
        ++usedCount_;
        return k;
    }
    return 0;
}

// Any variant but the previous one. The count is read from the table once. An offset moves the
// result (for groups split into blocks, such as positive and negative talks); the memory is of
// the result, so a result in another block never counts as a repeat.
class NoRepeatDraw {
  public:
    explicit NoRepeatDraw(Long baseId) : baseId_(baseId) {}
    // The variant number (offset included), or 0 when the group has no count.
    int Draw(RandomSource& random, const TextLookup& texts, int offset = 0) {
        if (CountIn(texts) == 0) return 0;
        int k = random.RandomInteger(count_, 1) + offset;
        while (count_ > 1 && k == last_) k = random.RandomInteger(count_, 1) + offset;
        last_ = k;
        return k;
    }
    Long BaseId() const { return baseId_; }
    int Count() const { return count_; }
    int Last() const { return last_; }
    // On about one call in `share`, a variant; 0 otherwise, and when the group has no count.
    // One roll decides both whether and which. A variant given since the group's last half was
    // used up (in a group of more than 64: the last one) gives way to the next that was not.
    int DrawOneIn(RandomSource& random, const TextLookup& texts, int share) {
        if (CountIn(texts) == 0) return 0;
        int k = random.RandomInteger(share * count_, 1);
        if (k > count_) return 0;
        for (int tries = 0; tries < count_ && GivenLately(k); ++tries) k = k % count_ + 1;
        if (GivenLately(k)) return 0;
        if (k <= 64) {
            if (2 * ++recentCount_ > count_) {
                recent_ = 0;
                recentCount_ = 1;
            }
            recent_ |= std::uint64_t{1} << (k - 1);
        }
        last_ = k;
        return k;
    }
    // The group's count, read from the table once it has one.
    int CountIn(const TextLookup& texts) {
        if (!countRead_) {
            count_ = GroupCount(texts, baseId_);
            countRead_ = count_ > 0;
        }
        return count_;
    }

  private:
    Long baseId_;
    int count_ = 0;
    bool countRead_ = false;
    bool GivenLately(int k) const {
        return k == last_ || (k <= 64 && ((recent_ >> (k - 1)) & 1u) != 0);
    }

    int last_ = 0;
    // DrawOneIn's variants given since the group's last half was used up (bit k - 1).
    std::uint64_t recent_ = 0;
    int recentCount_ = 0;
};

// Draws k from 1 to count again while it equals last; a group of one variant repeats it, since
// there is nothing else to say. Returns k, or 0 when count is not positive.
int DrawAvoiding(RandomSource& random, int count, int last);

// The count read from the table on every call and k drawn once; 0 when the group has no count.
int PlainDraw(RandomSource& random, const TextLookup& texts, Long baseId);
// A plain draw repeated until the rule accepts (the count is read on every draw); 0 when the
// group has no count or the rule refused kMaxRefusedDraws draws in a row.
int PlainDrawUntil(RandomSource& random, const TextLookup& texts, Long baseId,
                   const std::function<bool(int k)>& accept);

}  // namespace korvell
