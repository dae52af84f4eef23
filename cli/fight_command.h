#pragma once
// The fight command over a roster already loaded: picks the pair (by id or name, or the two
// best-rated fighters of the default division and group), fights one undisplayed bout with the
// single-bout rules, writes Commentary.txt and prints the commentary and the result.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/bout_context.h"
#include "engine/bout_runner.h"
#include "outside/bout.h"
#include "outside/bout_officials.h"
#include "outside/fighter.h"

namespace korvell {
class Database;
}

namespace korvell::cli {

struct FightRoster {
    std::vector<CFighter> Fighters;
    // Trainers and cut men, found by the fighters' TrainerId and CutManId.
    std::vector<CCornerman> Cornermen;
    // The default pairing: the two best-rated fighters of this division (0, heavyweight) in
    // this group.
    Long MainGroupId = 0;
    Integer DefaultDivision = 0;
    // The single-bout default rules.
    CBout Rules;
    // The stored titles, for the champion wording of a title bout.
    std::vector<CTitle> Titles;
};

// The stored fighters, cornermen, titles and the single-bout default rules with their officials,
// for a bout without display.
FightRoster LoadFightRoster(Database& db);

// Which bout to fight: each corner by id or name (empty: the default pairing's), the rounds
// (the rules' own when not given) and the seed (a fresh one when not given).
struct FightChoice {
    std::string Fighter1;
    std::string Fighter2;
    std::optional<int> Rounds;
    std::optional<std::uint64_t> Seed;
};

// A choice the roster cannot meet, worded for the user, and the exit status it ends with.
struct FightProblem {
    std::string Message;
    int ExitCode;
};

// The inputs of the chosen bout with both fighters prepared as the pre-fight screens would
// prepare them (from a stream of the bout's seed of its own); no program folder and no texts
// yet.
std::variant<BoutRunInputs, FightProblem> ChooseBout(const FightRoster& roster,
                                                     const FightChoice& choice);

// home is the program folder that receives Commentary.txt (none when empty); texts is the
// commentary string table.
int RunFightCommand(const std::vector<std::string>& args, const std::string& home,
                    const FightRoster& roster, std::ostream& out, std::ostream& err,
                    CommentaryTextSource texts = {});

}  // namespace korvell::cli
