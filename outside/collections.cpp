#include "outside/collections.h"

#include <algorithm>
#include <limits>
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
        Update(f, false);
    });
}

std::string NFighters::RankingText(Long groupId, int division, int order, const NTitles& titles,
                                   const std::function<std::string(Integer)>& styleName) const {
    auto fighters = Fighters(groupId, division);
    std::stable_sort(fighters.begin(), fighters.end(), [order](const auto& a, const auto& b) {
        if (order == 0 && a.TitleIds.empty() != b.TitleIds.empty()) return !a.TitleIds.empty();
        return a.PerformanceRating > b.PerformanceRating;
    });
    std::ostringstream text;
    // Title holders are ranked "C"; everyone else is numbered in order.
    int position = 0;
    bool first = true;
    for (const auto& f : fighters) {
        if (!first) text << "\n";
        first = false;
        const bool holder = order == 0 && !f.TitleIds.empty();
        text << (holder ? std::string("C") : std::to_string(++position)) << "\t"
             << f.PerformanceRating << "\t" << f.DisplayName(0) << "\t" << f.OverallRating() << "\t"
             << (styleName ? styleName(f.Style) : std::to_string(f.Style)) << "\t"
             << titles.TitleNames(f);
    }
    return text.str();
}

}  // namespace korvell
