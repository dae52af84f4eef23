#include "commentary/variant_deck.h"

#include <charconv>

#include "outside/random_source.h"

namespace korvell {

int GroupCount(const TextLookup& texts, Long baseId) {
    if (!texts) return 0;
    const std::string text = texts(baseId);
    int count = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc() || stop != end || text.empty()) return 0;
    return count > 0 ? count : 0;
}

bool VariantDeck::Used(int k) const {
    return k >= 1 && k <= count_ && used_[static_cast<std::size_t>(k - 1)];
}

bool VariantDeck::Spent(int k) const {
    return spent_ && spent_->Item(k, 0) == "True";
}

void VariantDeck::MarkUsed(int k) {
    if (k >= 1 && k <= count_) used_[static_cast<std::size_t>(k - 1)] = true;
}

void VariantDeck::MarkSpent(int k) {
    if (spent_ && k >= 1 && k <= count_) spent_->SetItem(k, 0, "True");
}

void VariantDeck::Reset() {
    used_.assign(static_cast<std::size_t>(count_), false);
    usedCount_ = 0;
}

int VariantDeck::Draw(RandomSource& random, const TextLookup& texts, const AcceptanceRule& rule) {
    // The reset test comes before the draw: the draw that takes UsedCount past the threshold is
    // still served from the old set, and the next one starts afresh.
    if (count_ == 0 || static_cast<double>(usedCount_) > resetFraction_ * count_) {
        if (count_ == 0) {
            count_ = GroupCount(texts, baseId_);
            if (count_ == 0) return 0;
            if (withSpent_) spent_.emplace();
        }
        Reset();
    }
    // Every variant left in this cycle may be spent (or a reset fraction of 1 or more may let
    // the cycle run dry): start a new cycle rather than draw forever.
    bool any = false;
    for (int k = 1; k <= count_ && !any; ++k) any = Available(k);
    if (!any) {
        Reset();
        for (int k = 1; k <= count_ && !any; ++k) any = Available(k);
        if (!any) return 0;  // every variant is spent for this bout
    }
    for (int refused = 0; refused < kMaxRefusedDraws; ++refused) {
        const int k = random.RandomInteger(count_, 1);
        if (!Available(k)) continue;
        const Acceptance verdict = rule ? rule(k) : Acceptance::Accept;
        if (verdict == Acceptance::Reject) continue;
        if (verdict == Acceptance::AcceptSpent && spent_) spent_->SetItem(k, 0, "True");
        used_[static_cast<std::size_t>(k - 1)] = true;
        ++usedCount_;
        return k;
    }
    return 0;
}

int DrawAvoiding(RandomSource& random, int count, int last) {
    if (count <= 0) return 0;
    int k = random.RandomInteger(count, 1);
    while (count > 1 && k == last) k = random.RandomInteger(count, 1);
    return k;
}

int NoRepeatDraw::Draw(RandomSource& random, const TextLookup& texts, int offset) {
    if (!countRead_) {
        count_ = GroupCount(texts, baseId_);
        countRead_ = count_ > 0;
    }
    if (count_ == 0) return 0;
    int k = random.RandomInteger(count_, 1) + offset;
    while (count_ > 1 && k == last_) k = random.RandomInteger(count_, 1) + offset;
    last_ = k;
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
