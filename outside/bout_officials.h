#pragma once
// A bout whose rules name no officials gets the first ones of the store, so every bout has a
// referee, three judges, an announcer and a site.

namespace korvell {

class Database;
struct CBout;

void FillMissingOfficials(Database& db, CBout& bout);

}  // namespace korvell
