#include "commentary/variant_deck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "outside/random_source.h"
#include "outside/string_table.h"

namespace korvell {
namespace {

struct Decks {
    StringTable table;
    TextLookup texts = [this](Long id) { return table.Text(id); };
    ScriptedRandom random;
    Decks() {
        table.LoadText(
            "group 100\n- a\n- b\n- c\n- d\n"
            "group 200\n- only\n"
            "group 300\n- a\n- b\n- c\n- d\n- e\n- f\n- g\n- h\n- i\n- j\n"
            "400: not a number\n"
            "500: -3\n",
            "decks.txt");
    }
};

TEST(GroupCount, ReadsAPositiveWholeNumberOrNothing) {
    Decks d;
    EXPECT_EQ(GroupCount(d.texts, 100), 4);
    EXPECT_EQ(GroupCount(d.texts, 101), 0);  // "a"
    EXPECT_EQ(GroupCount(d.texts, 400), 0);
    EXPECT_EQ(GroupCount(d.texts, 500), 0);
    EXPECT_EQ(GroupCount(d.texts, 999), 0);
    EXPECT_EQ(GroupCount(TextLookup{}, 100), 0);
}

TEST(VariantDeck, NoRepeatWithinACycleAndResetAfterTheFourthDrawOfFour) {
    Decks d;
    VariantDeck deck(100);
    EXPECT_EQ(deck.Count(), 0);
    // Used variants are drawn again until a fresh one comes up.
    d.random.Queue({3, 3, 1, 1, 3, 4, 4, 1, 3, 2});
    EXPECT_EQ(deck.Draw(d.random, d.texts), 3);
    EXPECT_EQ(deck.Count(), 4);
    EXPECT_EQ(deck.Draw(d.random, d.texts), 1);
    EXPECT_EQ(deck.Draw(d.random, d.texts), 4);
    EXPECT_EQ(deck.UsedCount(), 3);
    // 3 is not more than 0.75 x 4: the fourth draw is served from the same cycle.
    EXPECT_EQ(deck.Draw(d.random, d.texts), 2);
    EXPECT_EQ(d.random.Remaining(), 0u);
    EXPECT_EQ(deck.UsedCount(), 4);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(deck.Used(k));
    // 4 is more than 3: the fifth draw starts a new cycle, and 3 may come again at once.
    d.random.Queue(3);
    EXPECT_EQ(deck.Draw(d.random, d.texts), 3);
    EXPECT_EQ(deck.UsedCount(), 1);
    EXPECT_FALSE(deck.Used(1));
    EXPECT_EQ(deck.TemplateId(3), 103);
}

TEST(VariantDeck, RulesRejectAcceptOrSpendAndSpentNeverReturns) {
    Decks d;
    VariantDeck deck(100, 0.75, true);
    std::vector<int> asked;
    bool refuseOne = true;
    const AcceptanceRule rule = [&](int k) {
        asked.push_back(k);
        if (k == 1 && refuseOne) return Acceptance::Reject;
        if (k == 2) return Acceptance::AcceptSpent;
        return Acceptance::Accept;
    };
    d.random.Queue({1, 2});
    EXPECT_EQ(deck.Draw(d.random, d.texts, rule), 2);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_FALSE(deck.Used(1));  // a rejected variant is not used up
    EXPECT_TRUE(deck.Spent(2));
    EXPECT_TRUE(deck.HasSpentTable());
    // Through several cycles, a drawn 2 is turned away before the rule is even asked.
    asked.clear();
    refuseOne = false;
    std::multiset<int> drawn;
    for (int i = 0; i < 12; ++i) {
        d.random.Queue({2, 1, 3, 4});
        const int k = deck.Draw(d.random, d.texts, rule);
        drawn.insert(k);
        while (d.random.Remaining() > 0) d.random.RandomInteger(4, 1);  // drop unused rolls
    }
    EXPECT_EQ(drawn.count(2), 0u);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 2), 0);
    EXPECT_EQ(drawn.count(0), 0u);
    EXPECT_EQ(drawn.size(), 12u);
}

TEST(VariantDeck, ADeckWithoutASpentTableIgnoresSpending) {
    Decks d;
    VariantDeck deck(200);
    d.random.Queue({1, 1});
    const AcceptanceRule spend = [](int) { return Acceptance::AcceptSpent; };
    EXPECT_EQ(deck.Draw(d.random, d.texts, spend), 1);
    EXPECT_FALSE(deck.HasSpentTable());
    EXPECT_EQ(deck.Draw(d.random, d.texts, spend), 1);  // 1 > 0.75: a new cycle
}

TEST(VariantDeck, NothingLeftToSayGivesZeroInsteadOfHanging) {
    Decks d;
    // Everything spent: the deck answers 0 without a roll.
    VariantDeck spent(200, 0.75, true);
    d.random.Queue(1);
    EXPECT_EQ(spent.Draw(d.random, d.texts, [](int) { return Acceptance::AcceptSpent; }), 1);
    EXPECT_EQ(spent.Draw(d.random, d.texts), 0);
    EXPECT_EQ(d.random.Remaining(), 0u);

    // The unused rest of a cycle all spent: a new cycle serves the variants spent ones left.
    VariantDeck mixed(100, 0.75, true);
    d.random.Queue({1, 2, 3, 4});
    const AcceptanceRule spendAbove1 = [](int k) {
        return k > 1 ? Acceptance::AcceptSpent : Acceptance::Accept;
    };
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(mixed.Draw(d.random, d.texts, spendAbove1), k);
    EXPECT_EQ(mixed.Draw(d.random, d.texts, spendAbove1), 4);
    d.random.Queue(1);
    EXPECT_EQ(mixed.Draw(d.random, d.texts, spendAbove1), 1);  // the reset cycle: 1 only
    d.random.Queue({4, 1});
    // 1 used, 2 to 4 spent, 1 > 0.75 x 4 is false: nothing fresh, so a new cycle begins.
    EXPECT_EQ(mixed.Draw(d.random, d.texts, spendAbove1), 1);

    // A rule that refuses everything gives up after a bounded number of draws.
    SeededRandom seeded(7);
    VariantDeck refused(300);
    EXPECT_EQ(refused.Draw(seeded, d.texts, [](int) { return Acceptance::Reject; }), 0);
    EXPECT_EQ(refused.UsedCount(), 0);
    // A group the table lacks has nothing to draw.
    VariantDeck missing(400);
    EXPECT_EQ(missing.Draw(d.random, d.texts), 0);
}

// Small decks keep their flags in the deck and large ones on the heap; both must remember used
// and spent variants through resets, and a copy must carry its own flags.
TEST(VariantDeck, SmallAndLargeDecksKeepTheirFlagsThroughResetsAndCopies) {
    for (const int count : {3, 128, 129, 300}) {
        SCOPED_TRACE(count);
        StringTable table;
        std::string text = "group 100\n";
        for (int k = 1; k <= count; ++k) text += "- v" + std::to_string(k) + "\n";
        table.LoadText(text, "big.txt");
        const TextLookup texts(table);
        ScriptedRandom random;
        VariantDeck deck(100, 0.5, true);
        // The last variant is spent; then the deck is drawn dry and reset over and over.
        random.Queue(count);
        const auto spendLast = [count](int k) {
            return k == count ? Acceptance::AcceptSpent : Acceptance::Accept;
        };
        ASSERT_EQ(deck.Draw(random, texts, spendLast), count);
        const VariantDeck copy = deck;
        for (int draw = 0; draw < 2 * count; ++draw) {
            const int k = draw % count + 1;
            if (k == count) continue;  // would be drawn again and again: spent
            random.Queue(k);
            EXPECT_EQ(deck.Draw(random, texts, spendLast), k);
            EXPECT_TRUE(deck.Used(k));
            EXPECT_FALSE(copy.Used(k));
        }
        EXPECT_TRUE(deck.Spent(count));
        EXPECT_TRUE(copy.Spent(count));
        EXPECT_TRUE(copy.Used(count));
        EXPECT_EQ(copy.UsedCount(), 1);
    }
}

TEST(NoRepeatDraw, NeverTheSameResultTwiceInARow) {
    Decks d;
    NoRepeatDraw draw(100);
    d.random.Queue({2, 2, 2, 3, 2});
    EXPECT_EQ(draw.Draw(d.random, d.texts), 2);
    EXPECT_EQ(draw.Draw(d.random, d.texts), 3);  // two 2s drawn again
    EXPECT_EQ(draw.Draw(d.random, d.texts), 2);
    // The memory is of the result: 2 + 4 differs from the last 2.
    d.random.Queue({2, 2, 1});
    EXPECT_EQ(draw.Draw(d.random, d.texts, 4), 6);
    EXPECT_EQ(draw.Draw(d.random, d.texts, 4), 5);
    EXPECT_EQ(d.random.Remaining(), 0u);
    // A group of one says the same thing again rather than hang.
    NoRepeatDraw single(200);
    d.random.Queue({1, 1});
    EXPECT_EQ(single.Draw(d.random, d.texts), 1);
    EXPECT_EQ(single.Draw(d.random, d.texts), 1);
    EXPECT_EQ(NoRepeatDraw(999).Draw(d.random, d.texts), 0);
    d.random.Queue({3, 3, 1});
    EXPECT_EQ(DrawAvoiding(d.random, 4, 3), 1);
    EXPECT_EQ(DrawAvoiding(d.random, 0, 3), 0);
}

// One roll in 1..share x count: within the group it is the variant, or the next one not given
// since half the group was last used up; above it, nothing.
TEST(NoRepeatDraw, OneInShareKeepsRecentVariantsOut) {
    Decks d;
    NoRepeatDraw draw(300);
    d.random.Queue({3, 3, 15, 3, 6, 10, 9, 3});
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(draw.DrawOneIn(d.random, d.texts, 2));
    // 3 given: 4 instead, then 5 (after 3 and 4); 15 is nothing. The sixth one given (9) is
    // more than half of ten, so the memory starts again from it, and 3 is fresh.
    EXPECT_EQ(drawn, (std::vector<int>{3, 4, 0, 5, 6, 10, 9, 3}));
    d.random.Queue({3, 7});
    EXPECT_EQ(draw.DrawOneIn(d.random, d.texts, 2), 4);  // 3 was the last one
    EXPECT_EQ(draw.DrawOneIn(d.random, d.texts, 2), 7);
    EXPECT_EQ(d.random.Remaining(), 0u);
    EXPECT_EQ(NoRepeatDraw(999).DrawOneIn(d.random, d.texts, 2), 0);  // no group, no roll
}

TEST(PlainDraw, ReadsTheCountEveryTimeAndRemembersNothing) {
    Decks d;
    d.random.Queue({4, 4});
    EXPECT_EQ(PlainDraw(d.random, d.texts, 100), 4);
    EXPECT_EQ(PlainDraw(d.random, d.texts, 100), 4);
    EXPECT_EQ(PlainDraw(d.random, d.texts, 400), 0);
    d.random.Queue({9, 2, 10});
    EXPECT_EQ(PlainDrawUntil(d.random, d.texts, 300, [](int k) { return k >= 10; }), 10);
    EXPECT_EQ(d.random.Remaining(), 0u);
    SeededRandom seeded(3);
    EXPECT_EQ(PlainDrawUntil(seeded, d.texts, 300, [](int k) { return k > 10; }), 0);
}

}  // namespace
}  // namespace korvell
