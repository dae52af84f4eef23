/*
 * Stores one JSON row of default bout rules per bout kind in bout_defaults and builds new bouts
 * from it.
 */
#include "outside/bout.h"

#include "outside/database.h"
#include "outside/record_json.h"

namespace korvell {

void CBout::SaveDefaults(Database& db) const {
    // The copy is stripped of date and title, so the caller's bout is left unchanged.
    CBout rules = *this;
    rules.FightDate = Date{};
    rules.TitleId = 0;
    db.Batch(true, [&] {
        auto s =
            db.Prepare("INSERT OR REPLACE INTO bout_defaults (BoutKind, Rules) VALUES (?1, ?2)");
        s.Bind(1, std::int64_t{BoutKind}).Bind(2, BoutToJson(rules).dump());
        s.Step();
    });
}

void CBout::LoadDefaults(Database& db, Integer kind) {
    CBout bout;
    auto s = db.Prepare("SELECT Rules FROM bout_defaults WHERE BoutKind = ?1");
    s.Bind(1, std::int64_t{kind});
    // When no row is stored, the default-constructed bout is used.
    if (s.Step()) {
        try {
            BoutFromJson(nlohmann::json::parse(s.Text(0)), bout);
        } catch (const std::exception&) {
            // Defaults that no longer read (a hand-edited store) give way to the built-in rules.
            bout = CBout{};
        }
    }
    // These fields are set after parsing, so stored values for them never survive.
    bout.BoutKind = kind;
    bout.FightDate = Date::Today();
    bout.TitleId = 0;
    *this = bout;
}

}  // namespace korvell
