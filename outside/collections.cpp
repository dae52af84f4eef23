#include "outside/collections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "outside/record_fields.h"

namespace korvell {
namespace {

template <class R>
constexpr bool kHasEra = requires(R r) {
    r.Era;
};

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <class R>
std::string ColumnList() {
    std::string columns;
    for (const auto& field : RecordTraits<R>::Fields()) {
        if (!columns.empty()) columns += ", ";
        columns += field.Name;
    }
    return columns;
}

template <class R>
const char* KeyName() {
    return RecordTraits<R>::Fields().front().Name;
}

// Binds every field of the record to parameters 1..n in field order; a key of 0 is bound as
// NULL so that the store picks a fresh one.
template <class R>
void BindRecord(Statement& s, const R& record, bool freshKey) {
    int index = 1;
    for (const auto& field : RecordTraits<R>::Fields()) {
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                const auto& value = record.*member;
                if constexpr (std::is_same_v<T, std::string>) {
                    s.Bind(index, value);
                } else if constexpr (std::is_same_v<T, Date>) {
                    s.Bind(index, DateText(value));
                } else if constexpr (std::is_same_v<T, Single>) {
                    s.Bind(index, static_cast<double>(value));
                } else {
                    s.Bind(index, static_cast<std::int64_t>(value));
                }
            },
            field.Where);
        ++index;
    }
    if (freshKey) s.BindNull(1);
}

// Refuses a record that holds a number its field does not allow, before anything is written: a
// stored record is read back through the same ranges, and one it failed would be lost to every
// list and bout.
template <class R>
void CheckRecord(const R& record) {
    for (const auto& field : RecordTraits<R>::Fields()) {
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (!std::is_same_v<T, std::string> && !std::is_same_v<T, Date> &&
                              !std::is_same_v<T, bool>) {
                    const std::string problem =
                        RangeProblem(field, static_cast<double>(record.*member));
                    if (!problem.empty()) {
                        throw StoreError(std::string(RecordTraits<R>::Table) + " record " +
                                         std::to_string(RecordTraits<R>::Key(record)) + ": " +
                                         field.Name + " " + problem);
                    }
                }
            },
            field.Where);
    }
}

// Reads one row into a record, holding every number to its field's range: a value out of range
// (an old program's bug, a hand edit, a damaged page) would otherwise reach a bout and overflow
// there, so it is refused naming the record, the field and the value.
template <class R>
R ReadRecord(const Statement& s) {
    R record{};
    int column = 0;
    const auto refuse = [&](const char* field, const std::string& problem) {
        throw StoreError(std::string(RecordTraits<R>::Table) + " record " +
                         std::to_string(s.Int(0)) + ": " + field + " " + problem);
    };
    for (const auto& field : RecordTraits<R>::Fields()) {
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                auto& value = record.*member;
                if constexpr (std::is_same_v<T, std::string>) {
                    value = s.Text(column);
                } else if constexpr (std::is_same_v<T, Date>) {
                    const std::string text = s.Text(column);
                    if (!ParseDateText(text, value))
                        refuse(field.Name, "'" + text + "' is not a date");
                } else if constexpr (std::is_same_v<T, Single>) {
                    const double v = s.Real(column);
                    if (auto problem = RangeProblem(field, v); !problem.empty()) {
                        refuse(field.Name, problem);
                    }
                    value = static_cast<Single>(v);
                } else {
                    const std::int64_t v = s.Int(column);
                    std::string problem = RangeProblem(field, static_cast<double>(v));
                    if constexpr (std::is_same_v<T, bool>) {
                        if (v != 0 && v != 1) problem = std::to_string(v) + " is not 0 or 1";
                    } else if (problem.empty() && (v < std::numeric_limits<T>::min() ||
                                                   v > std::numeric_limits<T>::max())) {
                        problem = std::to_string(v) + " does not fit";
                    }
                    if (!problem.empty()) refuse(field.Name, problem);
                    value = static_cast<T>(v);
                }
            },
            field.Where);
        ++column;
    }
    return record;
}

// The day of his last bout on record: the career's or the latest history line's.
Date LastBout(const CFighter& fighter, const std::vector<CHistoryEntry>& history) {
    Date last = fighter.LastFightDate.IsValid() ? fighter.LastFightDate : Date{};
    for (const CHistoryEntry& bout : history) {
        if (bout.FightDate.IsValid() && bout.FightDate > last) last = bout.FightDate;
    }
    return last;
}

// List order and list text of each kind of record.
template <class R>
const char* OrderBy() {
    if constexpr (std::is_same_v<R, CFighter>) {
        return "LastName, FirstName, FighterId";
    } else if constexpr (std::is_base_of_v<CPersonRecord, R>) {
        return "LastName, FirstName, Id";
    } else if constexpr (std::is_same_v<R, CHistoryEntry>) {
        return "FightDate, HistoryId";
    } else if constexpr (std::is_same_v<R, CLocation>) {
        return "Name, Id";
    } else {
        return "Id";  // groups and titles keep the order they were made in
    }
}

std::string ListText(const CFighter& f) {
    return f.DisplayName(1) + "\t" + f.RecordText();
}
std::string ListText(const CHistoryEntry& h) {
    return DateText(h.FightDate) + "\t" + h.Opponent + "\t" + h.WonLostDraw;
}
template <class R>
std::string ListText(const R& record) {
    return record.Name;
}

}  // namespace

void ComposeName(CPersonRecord& record) {
    const std::string name = Trimmed(Trimmed(record.FirstName) + " " + Trimmed(record.LastName));
    if (!name.empty()) record.Name = name;
}

void ComposeName(CLocation& record) {
    const std::string arena = Trimmed(record.Arena);
    const std::string city = Trimmed(record.City);
    const std::string name = arena.empty() || city.empty() ? arena + city : arena + ", " + city;
    if (!name.empty()) record.Name = name;
}

template <class R>
std::vector<R> NRecords<R>::Select(const std::string& where,
                                   const std::function<void(Statement&)>& bind) const {
    auto s = db_->Prepare("SELECT " + ColumnList<R>() + " FROM " + RecordTraits<R>::Table +
                          (where.empty() ? "" : " WHERE " + where) + " ORDER BY " + OrderBy<R>());
    if (bind) bind(s);
    std::vector<R> records;
    while (s.Step()) records.push_back(ReadRecord<R>(s));
    return records;
}

template <class R>
std::optional<R> NRecords<R>::Find(Long id) const {
    auto found = Select(std::string(KeyName<R>()) + " = ?1",
                        [id](Statement& s) { s.Bind(1, std::int64_t{id}); });
    if (found.empty()) return std::nullopt;
    return found.front();
}

template <class R>
std::vector<R> NRecords<R>::All() const {
    return Select("");
}

template <class R>
std::size_t NRecords<R>::Count() const {
    auto s = db_->Prepare(std::string("SELECT COUNT(*) FROM ") + RecordTraits<R>::Table);
    s.Step();
    return static_cast<std::size_t>(s.Int(0));
}

template <class R>
std::vector<ListRow> NRecords<R>::FillList(int tab) const {
    std::vector<R> records;
    if constexpr (kHasEra<R>) {
        records = tab < 0
                      ? All()
                      : Select("Era = ?1", [tab](Statement& s) { s.Bind(1, std::int64_t{tab}); });
    } else {
        records = All();
    }
    std::vector<ListRow> rows;
    rows.reserve(records.size());
    for (const auto& r : records) rows.push_back({ListText(r), RecordTraits<R>::Key(r)});
    return rows;
}

template <class R>
void NRecords<R>::Insert(const R& record) {
    const auto& fields = RecordTraits<R>::Fields();
    std::string params;
    for (std::size_t i = 1; i <= fields.size(); ++i) {
        params += (i > 1 ? ", ?" : "?") + std::to_string(i);
    }
    CheckRecord(record);
    auto s = db_->Prepare(std::string("INSERT INTO ") + RecordTraits<R>::Table + " (" +
                          ColumnList<R>() + ") VALUES (" + params + ")");
    BindRecord(s, record, RecordTraits<R>::Key(record) == 0);
    s.Step();
}

template <class R>
Long NRecords<R>::Add(R& record, bool commit) {
    db_->Batch(commit, [&] {
        R stored = record;
        ComposeName(stored);
        RecordTraits<R>::Key(stored) = 0;
        Insert(stored);
        RecordTraits<R>::Key(stored) = static_cast<Long>(db_->LastInsertId());
        record = stored;
    });
    return RecordTraits<R>::Key(record);
}

template <class R>
void NRecords<R>::Update(R& record, bool commit) {
    db_->Batch(commit, [&] {
        R stored = record;
        ComposeName(stored);
        const auto& fields = RecordTraits<R>::Fields();
        std::string sets;
        for (std::size_t i = 1; i < fields.size(); ++i) {
            sets +=
                std::string(i > 1 ? ", " : "") + fields[i].Name + " = ?" + std::to_string(i + 1);
        }
        CheckRecord(stored);
        auto s = db_->Prepare(std::string("UPDATE ") + RecordTraits<R>::Table + " SET " + sets +
                              " WHERE " + KeyName<R>() + " = ?1");
        BindRecord(s, stored, false);
        s.Step();
        if (db_->Changes() == 0) {
            throw StoreError(std::string("no ") + RecordTraits<R>::Kind + " record has the id " +
                             std::to_string(RecordTraits<R>::Key(stored)));
        }
        record = stored;
    });
}

template <class R>
void NRecords<R>::Remove(Long id, bool commit) {
    db_->Batch(commit, [&] {
        auto s = db_->Prepare(std::string("DELETE FROM ") + RecordTraits<R>::Table + " WHERE " +
                              KeyName<R>() + " = ?1");
        s.Bind(1, std::int64_t{id});
        s.Step();
        if (db_->Changes() == 0) {
            throw StoreError(std::string("no ") + RecordTraits<R>::Kind + " record has the id " +
                             std::to_string(id));
        }
    });
}

template class NRecords<CFighter>;
template class NRecords<CAnnouncer>;
template class NRecords<CCornerman>;
template class NRecords<CJudge>;
template class NRecords<CReferee>;
template class NRecords<CLocation>;
template class NRecords<CGroup>;
template class NRecords<CTitle>;
template class NRecords<CHistoryEntry>;

// --- titles ----------------------------------------------------------------------
std::vector<ListRow> NTitles::FillTitleList(const CFighter& fighter) const {
    std::vector<ListRow> rows;
    for (Long id : fighter.TitleIdList()) {
        if (const auto title = Find(id)) rows.push_back({title->Name, id});
    }
    return rows;
}

std::string NTitles::TitleNames(const CFighter& fighter) const {
    std::string names;
    for (const auto& row : FillTitleList(fighter)) {
        names += (names.empty() ? "" : ", ") + row.Text;
    }
    return names;
}

// --- fighters --------------------------------------------------------------------
std::vector<CFighter> NFighters::Fighters(Long groupId, int division) const {
    return Select("(?1 = 0 OR GroupId = ?1) AND (?2 < 0 OR Division = ?2)", [&](Statement& s) {
        s.Bind(1, std::int64_t{groupId}).Bind(2, std::int64_t{division});
    });
}

std::vector<ListRow> NFighters::FillList(Long groupId, int division) const {
    std::vector<ListRow> rows;
    for (const auto& f : Fighters(groupId, division)) rows.push_back({ListText(f), f.FighterId});
    return rows;
}

std::vector<CHistoryEntry> NFighters::HistoryRecords(Long fighterId) const {
    struct Access : NRecords<CHistoryEntry> {
        using NRecords::NRecords;
        using NRecords::Select;
    };
    return Access(*db_).Select("FighterId = ?1",
                               [&](Statement& s) { s.Bind(1, std::int64_t{fighterId}); });
}

Long NFighters::AddHistory(CHistoryEntry& entry, bool commit) {
    return NRecords<CHistoryEntry>(*db_).Add(entry, commit);
}

void NFighters::ClearHistory(Long fighterId, bool commit) {
    db_->Batch(commit, [&] {
        auto s = db_->Prepare("DELETE FROM history WHERE FighterId = ?1");
        s.Bind(1, std::int64_t{fighterId});
        s.Step();
    });
}

void NFighters::UpdateCompiledStats(const CFighter& fighter, int mode, bool commit) {
    db_->Batch(commit, [&] {
        auto stored = Find(fighter.FighterId);
        if (!stored) {
            throw StoreError("no fighters record has the id " + std::to_string(fighter.FighterId));
        }
        CFighter& f = *stored;
        fighter.CopyCareerRecordTo(f, mode == 2);
        // The bout's history line is already stored: its day becomes the career's last bout.
        f.LastFightDate = std::max(LastBout(f, HistoryRecords(f.FighterId)), fighter.LastFightDate);
        Update(f, false);
        // The bout's history line is stored before its counters, so the division's ranks
        // follow the bout at once (a title that changed hands moves the other division too
        // when the loser's record is written).
        UpdateRanks(f.GroupId, int(f.Division), false);
    });
}

// How the rankings weigh a fighter (docs/rankings.md has the model with a worked example).
//
// Performance points = opposition + 15 x record strength + form.
// - Opposition: the average OverallRating of the men he fought. Every bout adds the opponent's
//   rating plus 10 for a win, less 15 for a loss and half of it plus 5 for a draw to the career's
//   PerformanceRating, so the average is read back from that running total and the record.
// - Record strength: how surely the record says he beats men of that class: the log odds of his
//   winning share, draws counting as half a win, with three wins and three losses added to every
//   record so that a short one proves little. Against the same opposition a win and a loss move
//   it by the same amount while the record is even, and an unbeaten record weighs most.
// - Form: every stored bout of the three years up to the division's latest bout, weighed by its
//   age (1 within a year, 0.6 in the second year, 0.3 in the third), earns 6 x opponent quality x
//   manner for a win and costs as much for a loss; a draw neither. Opponent quality comes from
//   the rank the opponent held on the night (kept in the history line): champion 2.2, ranked n
//   (1..10) 2.1 - n / 10, ranked lower 1.1, unranked 1. Manner: knockout 1.3, other stoppages
//   1.2, unanimous decision 1, split or majority decision 0.85, disqualification 0.7.
// A retired fighter is ranked only in a group of the retired (the all-time greats), where the
// career alone counts; elsewhere he is left out, and so is a fighter whose last bout on record
// (the career's or the history's) is more than two years older than the division's latest.
// Those two years are calendar years; the form's ages are counted in days.
namespace {

constexpr double kStrengthScale = 15.0;
constexpr double kFormValue = 6.0;
constexpr double kPriorBouts = 3.0;  // the wins and the losses every record starts from
constexpr int kIdleMonths = 24;

double OpponentQuality(const std::string& opponent) {
    const auto open = opponent.rfind('(');
    const auto close = opponent.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return 1.0;
    std::string rank = opponent.substr(open + 1, close - open - 1);
    while (!rank.empty() && rank.back() == ' ') rank.pop_back();
    if (rank == "C") return 2.2;
    if (rank.empty() || rank.find_first_not_of("0123456789") != std::string::npos) return 1.0;
    if (rank.size() > 4) return 1.1;
    const int n = std::stoi(rank);
    if (n <= 0) return 1.0;
    return n <= 10 ? 2.1 - n / 10.0 : 1.1;
}

double MannerOfResult(const std::string& decision) {
    if (decision.starts_with("Knockout") || decision.starts_with("Three Knockdowns")) return 1.3;
    if (decision.find("Stoppage") != std::string::npos) return 1.2;
    if (decision.starts_with("Split Decision") || decision.starts_with("Majority Decision")) {
        return 0.85;
    }
    if (decision.starts_with("Disqualification")) return 0.7;
    return 1.0;
}

double Recency(std::int64_t ageDays) {
    if (ageDays <= 365) return 1.0;
    if (ageDays <= 730) return 0.6;
    if (ageDays <= 1095) return 0.3;
    return 0.0;
}

}  // namespace

double NFighters::Opposition(const CFighter& fighter) {
    const double wins = fighter.Wins;
    const double losses = fighter.Losses;
    const double draws = fighter.Draws;
    const double weight = wins + losses + draws / 2;
    if (weight <= 0) return 0;
    const double rated = double(fighter.PerformanceRating) - 10 * wins + 15 * losses - 5 * draws;
    return std::clamp(rated / weight, 0.0, 100.0);
}

double NFighters::RecordStrength(const CFighter& fighter) {
    const double won = fighter.Wins + fighter.Draws / 2.0 + kPriorBouts;
    const double lost = fighter.Losses + fighter.Draws / 2.0 + kPriorBouts;
    return std::log(won / lost);
}

double NFighters::CareerPoints(const CFighter& fighter) {
    return Opposition(fighter) + kStrengthScale * RecordStrength(fighter);
}

double NFighters::FormPoints(const std::vector<CHistoryEntry>& history, const Date& latest) {
    double points = 0;
    for (const CHistoryEntry& bout : history) {
        if (!bout.FightDate.IsValid() || !latest.IsValid()) continue;
        const double weight = Recency(latest.DayNumber() - bout.FightDate.DayNumber());
        const double value =
            kFormValue * OpponentQuality(bout.Opponent) * MannerOfResult(bout.Decision) * weight;
        if (bout.WonLostDraw == "W") points += value;
        if (bout.WonLostDraw == "L") points -= value;
    }
    return points;
}

bool NFighters::AllRetired(Long groupId) const {
    const auto group = Fighters(groupId, -1);
    return !group.empty() && std::all_of(group.begin(), group.end(),
                                         [](const CFighter& f) { return f.CareerStatus != 0; });
}

std::vector<NFighters::RankingPlace> NFighters::Ranking(Long groupId, int division,
                                                        int order) const {
    const bool allTime = AllRetired(groupId);
    std::vector<std::pair<CFighter, std::vector<CHistoryEntry>>> candidates;
    Date latest;
    for (CFighter& f : Fighters(groupId, division)) {
        if (f.CareerStatus != 0 && !allTime) continue;
        auto history = HistoryRecords(f.FighterId);
        latest = std::max(latest, LastBout(f, history));
        candidates.emplace_back(std::move(f), std::move(history));
    }
    std::vector<RankingPlace> places;
    for (auto& [fighter, history] : candidates) {
        double points = CareerPoints(fighter);
        if (!allTime) {
            const Date last = LastBout(fighter, history);
            if (last.IsValid() && last < latest.AddMonths(-kIdleMonths)) continue;
            points += FormPoints(history, latest);
        }
        places.push_back({0, std::round(points * 10.0) / 10.0, std::move(fighter)});
    }
    // A holder stands by his highest title, in the order of the titles list; an id of no stored
    // title still makes him a holder, below every stored title.
    std::map<Long, std::size_t> standing;
    for (const CTitle& title : NTitles(*db_).All()) standing.emplace(title.Id, standing.size());
    auto titleStanding = [&](const RankingPlace& p) {
        std::size_t best = std::numeric_limits<std::size_t>::max();
        if (order != 0) return best;
        for (Long id : p.Fighter.TitleIdList()) {
            const auto found = standing.find(id);
            best = std::min(best, found == standing.end() ? standing.size() : found->second);
        }
        return best;
    };
    std::stable_sort(places.begin(), places.end(), [&](const auto& a, const auto& b) {
        const std::size_t titleA = titleStanding(a);
        const std::size_t titleB = titleStanding(b);
        if (titleA != titleB) return titleA < titleB;
        if (a.Points != b.Points) return a.Points > b.Points;
        return a.Fighter.Wins > b.Fighter.Wins;
    });
    Long position = 0;
    for (auto& p : places) {
        p.Position = titleStanding(p) != std::numeric_limits<std::size_t>::max() ? -1 : ++position;
    }
    return places;
}

std::string NFighters::RankingText(Long groupId, int division, int order, const NTitles& titles,
                                   const std::function<std::string(Integer)>& styleName) const {
    std::ostringstream text;
    bool first = true;
    for (const auto& p : Ranking(groupId, division, order)) {
        if (!first) text << "\n";
        first = false;
        const CFighter& f = p.Fighter;
        text << (p.Position < 0 ? std::string("C") : std::to_string(p.Position)) << "\t"
             << std::llround(p.Points) << "\t" << f.DisplayName(0) << "\t" << f.OverallRating()
             << "\t" << (styleName ? styleName(f.Style) : std::to_string(f.Style)) << "\t"
             << titles.TitleNames(f);
    }
    return text.str();
}

void NFighters::UpdateRanks(Long groupId, int division, bool commit) {
    db_->Batch(commit, [&] {
        std::map<Long, Long> ranks;
        for (const auto& p : Ranking(groupId, division, 0)) ranks[p.Fighter.FighterId] = p.Position;
        for (CFighter f : Fighters(groupId, division)) {
            const auto found = ranks.find(f.FighterId);
            const Long rank = found == ranks.end() ? 0 : found->second;
            if (f.Rank == rank) continue;
            f.Rank = rank;
            Update(f, false);
        }
    });
}

void NFighters::UpdateAllRanks(bool commit) {
    db_->Batch(commit, [&] {
        std::set<std::pair<Long, int>> divisions;
        for (const CFighter& f : Fighters(0, -1)) divisions.insert({f.GroupId, int(f.Division)});
        for (const auto& d : divisions) UpdateRanks(d.first, d.second, false);
    });
}

}  // namespace korvell
