/*
 * Fills a bout's empty official and site slots from the store's first records.
 */
#include "outside/bout_officials.h"

#include "outside/bout.h"
#include "outside/collections.h"

namespace korvell {

void FillMissingOfficials(Database& db, CBout& bout) {
    // An official is replaced only when its name is empty; an empty store leaves it as it is.
    if (bout.Referee.Name.empty()) {
        const auto referees = NReferees(db).All();
        if (!referees.empty()) bout.Referee = referees.front();
    }
    const auto judges = NJudges(db).All();
    // Judge slot j takes the j-th stored judge for slots 1..3 only. With fewer stored judges, the
    // later slots stay empty.
    for (std::size_t j = 1; j <= 3 && j <= judges.size(); ++j) {
        if (bout.Judge[j].Name.empty()) bout.Judge[j] = judges[j - 1];
    }
    if (bout.Announcer.Name.empty()) {
        const auto announcers = NAnnouncers(db).All();
        if (!announcers.empty()) bout.Announcer = announcers.front();
    }
    if (bout.Location.Name.empty()) {
        const auto locations = NLocations(db).All();
        if (!locations.empty()) bout.Location = locations.front();
    }
}

}  // namespace korvell
