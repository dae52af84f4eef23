#pragma once
// Everything one bout works on: its state, its two fighters (1 and 2), the bout record, the
// random source, the options, the display and the commentary. Every engine and commentary step
// takes the context, so two bouts with two contexts can run side by side on two threads.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bout_state.h"
#include "engine/engine_options.h"
#include "outside/bout.h"
#include "outside/combatant.h"
#include "outside/random_source.h"
#include "outside/text_source.h"

namespace korvell {

class CCommentary;
class Display;
class StringTable;

// The two fighters of a bout, addressed as 1 and 2.
struct FighterPair {
    std::array<CCombatant, 2> Slots;
    CCombatant& operator[](int i) { return Slots.at(static_cast<std::size_t>(i - 1)); }
    const CCombatant& operator[](int i) const { return Slots.at(static_cast<std::size_t>(i - 1)); }
};

// Texts of the commentary string table by id; empty for an id the table does not hold.
using CommentaryTextSource = TextSource;

class BoutContext {
  public:
    BoutContext(FighterPair& fighters, CBout& bout, RandomSource& random, Display& display,
                EngineOptions options = {}, std::string programFolder = {});
    ~BoutContext();
    BoutContext(const BoutContext&) = delete;
    BoutContext& operator=(const BoutContext&) = delete;

    // The running bout's fighters and bout (CurrentPair, CurrentBout).
    CCombatant& Fighter(int i) { return (*fighters_)[i]; }
    const CCombatant& Fighter(int i) const { return (*fighters_)[i]; }
    FighterPair& Fighters() { return *fighters_; }
    const FighterPair& Fighters() const { return *fighters_; }
    CBout& Bout() { return *bout_; }
    const CBout& Bout() const { return *bout_; }

    RandomSource& Random() { return *random_; }
    // A roll from lower to upper, both included. A bout fought from a seed rolls without a
    // virtual call.
    int Roll(int upper, int lower = 1) {
        return seeded_ ? seeded_->RandomInteger(upper, lower)
                       : random_->RandomInteger(upper, lower);
    }
    Display& Screen() { return *display_; }
    const Display& Screen() const { return *display_; }
    const EngineOptions& Options() const { return options_; }
    const std::string& ProgramFolder() const { return programFolder_; }

    // The commentary of the running bout (BoutCommentary); null between bouts.
    CCommentary* BoutCommentary() { return commentary_.get(); }
    CCommentary& Commentary();
    void StartCommentary();
    void ReleaseCommentary();

    // Whether the bout is shown on the ring screen.
    bool Displayed() const;

    BoutState State;
    // The commentary string table; without one every text is empty.
    CommentaryTextSource Texts;
    // Reads the texts from a table loaded once for the whole program; the table is shared
    // read-only between bouts and must outlive the context.
    void UseStringTable(const StringTable& table);
    // The data engine's titles (name and id), for the champion wording of a title bout's
    // result; the caller fills it.
    std::vector<CTitle> Titles;
    // The data engine's verdict after a knockdown: is it a knockout? Without one the bout
    // fighter's own CheckKnockedOut decides.
    std::function<bool(CCombatant& fighter, int round)> KnockoutVerdict;

  private:
    FighterPair* fighters_;
    CBout* bout_;
    RandomSource* random_;
    SeededRandom* seeded_;  // random_ when it is the seeded generator, else null
    Display* display_;
    EngineOptions options_;
    std::string programFolder_;
    std::unique_ptr<CCommentary> commentary_;
};

}  // namespace korvell
