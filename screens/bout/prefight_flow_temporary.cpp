// Stands in for the pre-fight screens until they arrive: the two best active heavyweights of
// the first group, under the stored single-bout rules.
#include <algorithm>

#include "outside/collections.h"
#include "outside/random_source.h"
#include "screens/bout/prefight_flow.h"
#include "screens/bout/single_fight.h"

namespace korvell::ui {

bool RunPrefightScreens(ProgramServices& services, FighterPair& fighters, CBout& bout) {
    const auto groups = NGroups(services.db).All();
    const Long group = groups.empty() ? 0 : groups.front().Id;
    std::vector<CFighter> heavyweights;
    for (const CFighter& f : NFighters(services.db).Fighters(group, 0)) {
        if (f.CareerStatus == 0) heavyweights.push_back(f);
    }
    if (heavyweights.size() < 2) return false;
    std::stable_sort(
        heavyweights.begin(), heavyweights.end(),
        [](const CFighter& a, const CFighter& b) { return a.OverallRating() > b.OverallRating(); });
    fighters[1] = CornerFighter(services.db, heavyweights[0]);
    fighters[2] = CornerFighter(services.db, heavyweights[1]);
    SingleBoutRules(services.db, bout);
    SeededRandom random(SeededRandom::FreshSeed());
    PrepareFighters(fighters, bout, random);
    return true;
}

}  // namespace korvell::ui
