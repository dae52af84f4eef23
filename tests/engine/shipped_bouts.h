#pragma once
// What the tests that fight whole bouts over the shipped roster share: where the shipped data
// lives, a roster fighter made ready for a bout with his own corner, the pairings of neighbours
// in the roster (same group and division, champions first), a varied run of seeded bouts over
// them, and the commentary log of such a bout read line by line with the template that wrote
// each line.

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/bout_runner.h"
#include "outside/combatant.h"
#include "outside/roster.h"
#include "outside/string_table.h"

namespace korvell::testing {

inline const std::string kShippedData = std::string(KORVELL_SOURCE_DIR) + "/data/";

inline CCombatant ShippedBoutFighter(const Roster& roster, const CFighter& fighter) {
    CCombatant c;
    c.Fighter = fighter;
    if (c.Fighter.Style == 2) c.Fighter.Style = fighter.CFvsBoxer >= fighter.CFvsSlugger ? 0 : 1;
    for (const CCornerman& m : roster.Cornermen) {
        if (m.Id == fighter.TrainerId) c.Trainer = m;
        if (m.Id == fighter.CutManId) c.CutMan = m;
    }
    return c;
}

inline std::vector<std::pair<CFighter, CFighter>> NeighbourPairs(const Roster& roster) {
    std::vector<std::pair<CFighter, CFighter>> pairs;
    for (std::size_t i = 0; i + 1 < roster.Fighters.size(); ++i) {
        const CFighter& a = roster.Fighters[i];
        const CFighter& b = roster.Fighters[i + 1];
        if (a.GroupId == b.GroupId && a.Division == b.Division) pairs.emplace_back(a, b);
    }
    return pairs;
}

// Tags every line template; names, punch names, counts, the header and the pieces that end a
// line stay as they are, since they are parts of lines rather than lines.
inline std::string Tagged(const StringTable& texts, Long id) {
    const std::string& text = texts.Text(id);
    const bool number = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    // Among the high ids, the flash knockdowns and what follows them are lines, and so is the
    // first piece of a composed punch line (a miss's lead-in, a landed punch's verb).
    const bool line =
        (id > 10100 && id < 10140) || (id > 8100 && id < 8140) || (id > 8200 && id < 8260);
    const bool part = (id >= 3801 && id <= 3806) || (id >= 7000 && !line) || number;
    return part || text.empty() ? text : "{" + std::to_string(id) + "}" + text;
}

struct Line {
    int Id = 0;        // the first template of the line, 0 for the log's own headers
    std::string Text;  // without tags
    int Round = 0;
};

inline std::vector<Line> ReadLog(const std::string& log) {
    static const std::regex tag(R"(\{(\d+)\})");
    static const std::regex header(R"(ROUND (\d+))");
    std::vector<Line> lines;
    std::istringstream in(
        log.substr(0, log.find(std::string(80, '-') + "\r\n" + std::string(80, '-'))));
    std::string raw;
    int round = 0;
    while (std::getline(in, raw)) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::smatch m;
        if (std::regex_match(raw, m, header)) round = std::stoi(m[1]);
        if (!std::regex_search(raw, m, tag) || m.position(0) != 0) continue;
        lines.push_back({std::stoi(m[1]), std::regex_replace(raw, tag, ""), round});
    }
    return lines;
}

// Bout n of a varied run over the pairs: 12 rounds, 15 every fifth bout; the saved-by-the-bell
// and mandatory-eight rules, officials and site changing from bout to bout; every fourth bout
// the two corners share one trainer and one cut man; the commentary's templates tagged (see
// Tagged) and the seed firstSeed + n.
inline BoutRunInputs VariedShippedBout(const Roster& roster,
                                       const std::vector<std::pair<CFighter, CFighter>>& pairs,
                                       std::size_t n, std::uint64_t firstSeed,
                                       const StringTable& texts) {
    const auto& [a, b] = pairs[(n * 7) % pairs.size()];
    BoutRunInputs inputs;
    inputs.Fighter1 = ShippedBoutFighter(roster, a);
    inputs.Fighter2 = ShippedBoutFighter(roster, b);
    if (n % 4 == 0) {
        inputs.Fighter2.Trainer = inputs.Fighter1.Trainer;
        inputs.Fighter2.CutMan = inputs.Fighter1.CutMan;
    }
    inputs.Bout.ScheduledRounds = static_cast<Integer>(n % 5 == 0 ? 15 : 12);
    inputs.Bout.NoDisplay = true;
    inputs.Bout.SavedByTheBell = n % 2 == 0;
    inputs.Bout.MandatoryEightCount = n % 3 == 0;
    inputs.Bout.Referee = roster.Referees[n % roster.Referees.size()];
    for (std::size_t j = 1; j <= 3; ++j) {
        inputs.Bout.Judge[j] = roster.Judges[(n + j) % roster.Judges.size()];
    }
    inputs.Bout.Announcer = roster.Announcers[n % roster.Announcers.size()];
    inputs.Bout.Location = roster.Locations[n % roster.Locations.size()];
    inputs.Seed = firstSeed + n;
    inputs.Texts = [&texts](Long id) { return Tagged(texts, id); };
    return inputs;
}

}  // namespace korvell::testing
