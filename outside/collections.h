#pragma once
// The collections of stored records over the store. One template serves every kind of record
// through its field table (record_fields.h); the fighters and titles collections add what only
// they answer. Listing returns plain rows (display text and id) that a screen puts into its
// list control, so the core knows nothing of widgets.
//
// Add, Update and Remove take a commit flag: True for a single change and, in a batch, True only
// on the last change. A batch is one transaction; when any change of it fails, everything the
// batch did is undone and the error (StoreError) is passed on.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "outside/database.h"
#include "outside/fighter.h"
#include "outside/history_entry.h"
#include "outside/officials.h"

namespace korvell {

struct ListRow {
    std::string Text;
    Long Id = 0;
    friend bool operator==(const ListRow&, const ListRow&) = default;
};

template <class R>
class NRecords {
  public:
    explicit NRecords(Database& db) : db_(&db) {}

    std::optional<R> Find(Long id) const;
    // The record with that id, or an empty record (id 0, empty name) when there is none.
    R Item(Long id) const { return Find(id).value_or(R{}); }
    // Every record in list order.
    std::vector<R> All() const;
    std::size_t Count() const;
    // One row per record in list order. For officials, cornermen and locations `tab` picks the
    // records of one list tab (their Era); -1, and every other kind of record, lists all.
    std::vector<ListRow> FillList(int tab = -1) const;

    // Stores a new record under a fresh id, which is written into the record and returned. The
    // record's Name is composed from its parts first (see ComposeName).
    Long Add(R& record, bool commit);
    // Writes a changed record; a record that is not stored is refused.
    void Update(R& record, bool commit);
    // Deletes the record with that id; an unknown id is refused.
    void Remove(Long id, bool commit);

    // Stores a record under its own id (the seed roster keeps its ids).
    void Insert(const R& record);

  protected:
    std::vector<R> Select(const std::string& where,
                          const std::function<void(Statement&)>& bind = {}) const;
    Database* db_;
};

// Sets Name from the parts a record is edited by: "First Last" for people, "Arena, City" for
// locations; a record without parts keeps the Name it has.
void ComposeName(CPersonRecord& record);
void ComposeName(CLocation& record);
inline void ComposeName(CFighter&) {}
inline void ComposeName(CGroup&) {}
inline void ComposeName(CTitle&) {}
inline void ComposeName(CHistoryEntry&) {}

using NAnnouncers = NRecords<CAnnouncer>;
using NCornermen = NRecords<CCornerman>;
using NJudges = NRecords<CJudge>;
using NReferees = NRecords<CReferee>;
using NLocations = NRecords<CLocation>;
using NGroups = NRecords<CGroup>;

class NTitles : public NRecords<CTitle> {
  public:
    using NRecords::NRecords;
    // The titles a fighter holds, in the order of its TitleIds; ids of no stored title are left
    // out.
    std::vector<ListRow> FillTitleList(const CFighter& fighter) const;
    // The names of those titles joined by ", ".
    std::string TitleNames(const CFighter& fighter) const;
};

class NFighters : public NRecords<CFighter> {
  public:
    using NRecords::FillList;
    using NRecords::NRecords;

    // Fighters of one group (0: every group) and one division (-1: every division), in list
    // order (last name, first name).
    std::vector<CFighter> Fighters(Long groupId, int division) const;
    // Rows of those fighters: "Last, First" and the record, separated by a tab.
    std::vector<ListRow> FillList(Long groupId, int division) const;

    std::vector<CHistoryEntry> HistoryRecords(Long fighterId) const;  // oldest first
    Long AddHistory(CHistoryEntry& entry, bool commit = true);
    void ClearHistory(Long fighterId, bool commit = true);

    // Writes back what a bout changes in a stored fighter and nothing else, so ratings adjusted
    // for one bout never reach the store: the career counters, PerformanceRating and Modified,
    // and with mode 2 also the titles held (a title may have changed hands).
    void UpdateCompiledStats(const CFighter& fighter, int mode, bool commit = true);

    // One place in a division's ranking: Position -1 for a title holder listed as "C" (order 0
    // only), otherwise 1, 2, ... in ranking order.
    struct RankingPlace {
        Long Position = 0;
        double Points = 0;
        CFighter Fighter;
    };

    // The ranking's parts (see collections.cpp for the model). Opposition: the average
    // OverallRating of the men a career was made against, read from its PerformanceRating.
    static double Opposition(const CFighter& fighter);
    // How surely the record beats that opposition: the log odds of the winning share, three
    // wins and three losses added to every record.
    static double RecordStrength(const CFighter& fighter);
    // Opposition plus 15 x record strength: the whole of an all-time ranking.
    static double CareerPoints(const CFighter& fighter);
    // The stored bouts of the three years up to `latest` (the division's latest bout), a win
    // earning and a loss costing the same for the same opponent and manner.
    static double FormPoints(const std::vector<CHistoryEntry>& history, const Date& latest);

    // True when the group has fighters and every one of them is retired: such a group (the
    // all-time greats) is ranked on the careers alone.
    bool AllRetired(Long groupId) const;

    // The ranked fighters of one division of one group (group 0: every group). Retired fighters
    // are left out, except in a group of the retired, and so is a fighter whose last bout on
    // record is more than two years older than the division's latest. Order 0 lists title
    // holders first (Position -1) by the standing of their highest title in the titles list, then
    // the contenders by performance points; order 1 lists everyone by performance points.
    std::vector<RankingPlace> Ranking(Long groupId, int division, int order) const;

    // The ranking as text: one line per fighter ("\n" between lines), the columns rank ("C" for
    // a title holder), performance points, name, overall rating, style and titles separated by
    // tabs. `styleName` gives the style column's words (digits when empty).
    std::string RankingText(Long groupId, int division, int order, const NTitles& titles,
                            const std::function<std::string(Integer)>& styleName = {}) const;

    // Stores every fighter's Rank of one group and division as order 0 ranks them: -1 for a
    // title holder, the position for a contender, 0 for the unranked (retired, inactive).
    void UpdateRanks(Long groupId, int division, bool commit = true);
    // The same for every group and division.
    void UpdateAllRanks(bool commit = true);
};

}  // namespace korvell
