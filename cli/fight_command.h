#pragma once
// The fight command over a roster already loaded: picks the pair (by id or name, or the two
// best-rated fighters of the default division and group), fights one undisplayed bout with the
// single-bout rules, writes Commentary.txt and prints the commentary and the result.

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/bout_context.h"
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

// home is the program folder that receives Commentary.txt (none when empty); texts is the
// commentary string table.
int RunFightCommand(const std::vector<std::string>& args, const std::string& home,
                    const FightRoster& roster, std::ostream& out, std::ostream& err,
                    CommentaryTextSource texts = {});

}  // namespace korvell::cli
