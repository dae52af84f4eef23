#pragma once
// A pairing of two fighters with its own bout: what a fight-card slot, a tournament bracket
// position or a scheduled pairing keeps, and what a fight file saves. The per-fighter members are
// indexed by fighter 1 and 2 (index 0 unused), so `FighterId[k]` reads as the pairing's
// FighterId(k). A pairing keeps ids and the few names shown in lists; the fighters themselves
// are fetched from the store by id when the bout is fought.

#include <array>
#include <string>

#include "outside/basic_types.h"
#include "outside/bout.h"
#include "outside/record_json.h"

namespace korvell {

struct CMatchup {
    template <class T>
    using PerFighter = std::array<T, 3>;

    PerFighter<Long> FighterId{};
    PerFighter<std::string> FirstName{};
    PerFighter<std::string> LastName{};
    PerFighter<Integer> CareerStage{0, 2, 2};  // 0..4, 2 prime
    PerFighter<Integer> Condition{};           // -2..11, -1 drawn before the bout
    PerFighter<Integer> TrainingFocus{};       // 0 none, 1..5
    PerFighter<Integer> Style{};               // 0..2
    PerFighter<Integer> DrawPower{0, 5, 5};    // 1..10
    PerFighter<Integer> OverallRating{};
    PerFighter<Long> TrainerId{0, 1, 1};
    PerFighter<Long> CutManId{0, 3, 3};
    PerFighter<Long> Wager{};
    CBout Bout;
    Integer Repeats = 1;  // how many times the scheduler fights the pairing, 0..1000
    Integer Winner = 0;   // after the bout: 0 draw, 1 or 2

    // The betting line, set when the pairing is made (competitions/odds.h): the favourite's
    // line "N-D" and the same as one number N / D. Empty until the line is set.
    std::string OddsLine;
    Single OddsRatio = 1.0f;
    Integer Favorite = 1;
    Integer Underdog = 2;

    // Fighter k's share of the card's base purse (see fight_card.cpp): the two shares add up
    // to 1 and lean towards the fighter who sells more tickets.
    Single PurseShare(int k) const;
    // The pairing's appeal on its own, 0..100 (see fight_card.cpp).
    Integer CardRating() const;

    void CopyTo(CMatchup& target) const { target = *this; }
    // With from and to 1 or 2, copies fighter entry `from` (id, names, career stage, condition,
    // training focus, style, drawing power, rating, trainer and cut man) into entry `to` of the
    // target; with 0 and 0 copies the whole pairing.
    void CopyEntryTo(CMatchup& target, int from, int to) const;

    // "First Last vs First Last"; with `compact`, "Last vs Last"; with `lastNameFirst`,
    // "Last, First vs Last, First". Empty for an empty pairing (no fighter chosen on either side);
    // an unchosen side reads "Fighter k". With `withRounds`, " (12 Rounds)" follows.
    std::string Description(bool compact = false, bool lastNameFirst = false,
                            bool withRounds = false) const;
    // Fighter k's name: "First Last", or "Last, First" with the flag.
    std::string FighterName(int k, bool lastNameFirst = false) const;
};

nlohmann::json MatchupToJson(const CMatchup& matchup);
void MatchupFromJson(const nlohmann::json& object, CMatchup& matchup);  // throws FieldError

// A saved single pairing (a fight file): JSON {"format": "korvell-matchup", "version": 1,
// "Name": ..., "Matchup": {...}}, written beside its place and renamed into it.
struct CMatchupFile {
    static constexpr int kVersion = 1;

    CMatchup Matchup;
    std::string Name;

    // Reads the file; a missing, damaged, foreign or newer file throws DataFileError naming the
    // file, and leaves this object as it was.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;  // throws DataFileError
};

}  // namespace korvell
