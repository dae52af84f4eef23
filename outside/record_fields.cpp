/*
 * Describes each stored record type, and the scalar part of a bout, as a table of named members
 * with optional numeric bounds, and supplies the helpers that check and print values. Each
 * RecordTraits specialisation gives a collection name, a table name, a key accessor and its field
 * table. Each table is built once, on its first call, and returned by reference. The officials'
 * tables start from the shared person fields and append their own, so "Id" stays first.
 * RangeProblem, NumberText, DateText and ParseDateText turn values into the texts that the JSON
 * readers and writers use and report.
 */
#include "outside/record_fields.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace korvell {
namespace {

// Upper bound for ids and career tallies: fields ranged 0..kCount accept any count up to one
// billion. Rank and PerformanceRating use -kCount..kCount, so negatives pass there too.
constexpr double kCount = 1e9;  // ceiling of career counters

// Short alias so the tables below can write F<R> for FieldInfo<R>.
template <class R>
using F = FieldInfo<R>;

// Fields every person record shares, in the order the tables list them.
template <class R>
std::vector<FieldInfo<R>> PersonFields() {
    // Returns a fresh vector on each call; each caller copies it into its own static table and may
    // append to it. "Id" is listed first because the first entry is taken as the record's key. The
    // name fields give no bounds, so they keep Min 0 and Max -1 and their range is never checked.
    return {
        {"Id", &R::Id, 0, kCount},  {"Name", &R::Name},     {"FirstName", &R::FirstName},
        {"LastName", &R::LastName}, {"Era", &R::Era, 0, 1},
    };
}

}  // namespace

// --- fighters ----------------------------------------------------------------
const char* const RecordTraits<CFighter>::Kind = "fighters";
const char* const RecordTraits<CFighter>::Table = "fighters";
// The non-const overload returns a reference, so a caller can write the key in place; the const
// overload returns a copy for reading. The fighter's key is FighterId, which matches the first
// entry of its table.
Long& RecordTraits<CFighter>::Key(CFighter& r) {
    return r.FighterId;
}
Long RecordTraits<CFighter>::Key(const CFighter& r) {
    return r.FighterId;
}
const std::vector<FieldInfo<CFighter>>& RecordTraits<CFighter>::Fields() {
    using R = CFighter;
    // A function-local static: built on the first call and kept for the rest of the program, so
    // callers may hold the returned reference. An entry with a fifth value is also checked against
    // a step counted from Min. For Defense -6..6 step 2, a value of 0 gives (0+6)/2 = 3, a whole
    // number, and is accepted, while 1 gives 3.5 and is refused. For Jabs2Pt 0..100 step 0.25, a
    // value of 12.75 gives 51 and is accepted.
    static const std::vector<F<R>> fields = {
        {"FighterId", &R::FighterId, 0, kCount},
        {"FirstName", &R::FirstName},
        {"LastName", &R::LastName},
        {"ThirdName", &R::ThirdName},
        {"GroupId", &R::GroupId, 0, kCount},
        {"Division", &R::Division, 0, 16},
        {"Rank", &R::Rank, -kCount, kCount},
        {"TitleIds", &R::TitleIds},
        {"PicturePath", &R::PicturePath},
        {"TrainerId", &R::TrainerId, 0, kCount},
        {"CutManId", &R::CutManId, 0, kCount},
        {"CFvsBoxer", &R::CFvsBoxer, 1, 15},
        {"CFvsSlugger", &R::CFvsSlugger, 1, 15},
        {"HittingPower", &R::HittingPower, 0, 13},
        {"ChinVsKnockdown", &R::ChinVsKnockdown, 0, 10},
        {"ChinVsKnockout", &R::ChinVsKnockout, 0, 10},
        {"Recovery", &R::Recovery, 0, 10},
        {"ResistanceToCuts", &R::ResistanceToCuts, 1, 4},
        {"AbsorbPunishment", &R::AbsorbPunishment, 1, 5},
        {"KillerInstinct", &R::KillerInstinct, 2, 10},
        {"Aggressiveness", &R::Aggressiveness, 1, 10},
        {"Endurance", &R::Endurance, 5, 10},
        {"Defense", &R::Defense, -6, 6, 2},
        {"FastStarter", &R::FastStarter, 0, 4},
        {"FightOnRopes", &R::FightOnRopes, 0, 4},
        {"Punching", &R::Punching, 22, 46, 2},
        {"Counterpunching", &R::Counterpunching, 22, 46, 2},
        {"PunchesMissed", &R::PunchesMissed, 20, 78},
        {"Clinching", &R::Clinching, 20, 78},
        {"Conditioning", &R::Conditioning, 1, 12},
        {"Intellect", &R::Intellect, 1, 10},
        {"Proficiency", &R::Proficiency, 4, 10, 2},
        {"FightInside", &R::FightInside, 0, 4},
        {"FightOutside", &R::FightOutside, 0, 4},
        {"CoverUp", &R::CoverUp, 0, 4},
        {"GoForKnockout", &R::GoForKnockout, 0, 4},
        {"DrawPower", &R::DrawPower, 1, 10},
        {"Handedness", &R::Handedness, 0, 1},
        {"CareerStatus", &R::CareerStatus, 0, 1},
        {"Heritage", &R::Heritage, 0, 3},
        {"IsFemale", &R::IsFemale, 0, 1},
        {"Style", &R::Style, 0, 2},
        {"Fouls", &R::Fouls, 0, 2},
        {"Jabs2Pt", &R::Jabs2Pt, 0, 100, 0.25},
        {"Jabs3Pt", &R::Jabs3Pt, 0, 100, 0.25},
        {"Hooks2Pt", &R::Hooks2Pt, 0, 100, 0.25},
        {"Hooks3Pt", &R::Hooks3Pt, 0, 100, 0.25},
        {"Crosses2Pt", &R::Crosses2Pt, 0, 100, 0.25},
        {"Crosses3Pt", &R::Crosses3Pt, 0, 100, 0.25},
        {"Combinations2Pt", &R::Combinations2Pt, 0, 100, 0.25},
        {"Combinations3Pt", &R::Combinations3Pt, 0, 100, 0.25},
        {"Uppercuts2Pt", &R::Uppercuts2Pt, 0, 100, 0.25},
        {"Uppercuts3Pt", &R::Uppercuts3Pt, 0, 100, 0.25},
        {"Wins", &R::Wins, 0, kCount},
        {"Losses", &R::Losses, 0, kCount},
        {"Draws", &R::Draws, 0, kCount},
        {"Knockouts", &R::Knockouts, 0, kCount},
        {"TKOs", &R::TKOs, 0, kCount},
        {"KnockdownsFor", &R::KnockdownsFor, 0, kCount},
        {"KnockdownsAgainst", &R::KnockdownsAgainst, 0, kCount},
        {"TotalPl", &R::TotalPl, 0, kCount},
        {"TotalPm", &R::TotalPm, 0, kCount},
        {"OpTotalPl", &R::OpTotalPl, 0, kCount},
        {"OpTotalPm", &R::OpTotalPm, 0, kCount},
        {"Cuts", &R::Cuts, 0, kCount},
        {"OpCuts", &R::OpCuts, 0, kCount},
        {"TotalRounds", &R::TotalRounds, 0, kCount},
        {"PerformanceRating", &R::PerformanceRating, -kCount, kCount, 0.5},
        {"Modified", &R::Modified},
        {"LastFightDate", &R::LastFightDate},
    };
    return fields;
}

// --- officials and cornermen ---------------------------------------------------
#define KORVELL_KEY_IS_ID(Type)                   \
    Long& RecordTraits<Type>::Key(Type& r) {      \
        return r.Id;                              \
    }                                             \
    Long RecordTraits<Type>::Key(const Type& r) { \
        return r.Id;                              \
    }

const char* const RecordTraits<CAnnouncer>::Kind = "announcers";
const char* const RecordTraits<CAnnouncer>::Table = "announcers";
// Defines both Key overloads to return the record's Id member, for each kind below whose key is
// "Id".
KORVELL_KEY_IS_ID(CAnnouncer)
const std::vector<FieldInfo<CAnnouncer>>& RecordTraits<CAnnouncer>::Fields() {
    // An announcer has only the shared person fields.
    static const std::vector<F<CAnnouncer>> fields = PersonFields<CAnnouncer>();
    return fields;
}

const char* const RecordTraits<CCornerman>::Kind = "cornermen";
const char* const RecordTraits<CCornerman>::Table = "cornermen";
KORVELL_KEY_IS_ID(CCornerman)
const std::vector<FieldInfo<CCornerman>>& RecordTraits<CCornerman>::Fields() {
    using R = CCornerman;
    // The immediately invoked lambda builds the static table in a single initialisation, which
    // runs once: it takes the person fields and appends the cornerman's own. Appending at the end
    // keeps "Id" first, where the key must be.
    static const std::vector<F<R>> fields = [] {
        auto f = PersonFields<R>();
        f.insert(f.end(), {
                              {"Discipline", &R::Discipline, 0, 10},
                              {"Specialty", &R::Specialty, 0, 2},
                              {"Motivate", &R::Motivate, 0, 10},
                              {"Strategy", &R::Strategy, 0, 10},
                              {"CloseCuts", &R::CloseCuts, 0, 13},
                              {"ReduceSwelling", &R::ReduceSwelling, 0, 10},
                              {"TrainingOffense", &R::TrainingOffense, 0, 10},
                              {"TrainingDefense", &R::TrainingDefense, 0, 10},
                              {"TrainingAverage", &R::TrainingAverage, 0, 12},
                          });
        return f;
    }();
    return fields;
}

const char* const RecordTraits<CJudge>::Kind = "judges";
const char* const RecordTraits<CJudge>::Table = "judges";
KORVELL_KEY_IS_ID(CJudge)
const std::vector<FieldInfo<CJudge>>& RecordTraits<CJudge>::Fields() {
    static const std::vector<F<CJudge>> fields = [] {
        auto f = PersonFields<CJudge>();
        // Same pattern as the cornermen: a judge adds a single Bias field, ranged 0..5, after the
        // person fields.
        f.push_back({"Bias", &CJudge::Bias, 0, 5});
        return f;
    }();
    return fields;
}

const char* const RecordTraits<CReferee>::Kind = "referees";
const char* const RecordTraits<CReferee>::Table = "referees";
KORVELL_KEY_IS_ID(CReferee)
const std::vector<FieldInfo<CReferee>>& RecordTraits<CReferee>::Fields() {
    using R = CReferee;
    static const std::vector<F<R>> fields = [] {
        auto f = PersonFields<R>();
        // The referee's fields go after the person fields; Judgement is ranged 0..100 with no
        // step, so 57.5 would pass the range check.
        f.insert(f.end(), {
                              {"Fouls", &R::Fouls, 0, 2},
                              {"Stoppage", &R::Stoppage, 0, 2},
                              {"Judgement", &R::Judgement, 0, 100},
                          });
        return f;
    }();
    return fields;
}

const char* const RecordTraits<CLocation>::Kind = "locations";
const char* const RecordTraits<CLocation>::Table = "locations";
KORVELL_KEY_IS_ID(CLocation)
const std::vector<FieldInfo<CLocation>>& RecordTraits<CLocation>::Fields() {
    using R = CLocation;
    // A location does not start from PersonFields: its table lists Arena, City and Country instead
    // of first and last names. SiteRating 5..100 step 5 accepts 35, since (35-5)/5 = 6, and
    // refuses 37, which gives 6.4.
    static const std::vector<F<R>> fields = {
        {"Id", &R::Id, 0, kCount},
        {"Name", &R::Name},
        {"Arena", &R::Arena},
        {"City", &R::City},
        {"Country", &R::Country},
        {"Era", &R::Era, 0, 1},
        {"PriceIndex", &R::PriceIndex, 1, 5},
        {"SiteRating", &R::SiteRating, 5, 100, 5},
    };
    return fields;
}

const char* const RecordTraits<CGroup>::Kind = "groups";
const char* const RecordTraits<CGroup>::Table = "groups";
KORVELL_KEY_IS_ID(CGroup)
const std::vector<FieldInfo<CGroup>>& RecordTraits<CGroup>::Fields() {
    // Groups, like titles, hold only a key and a name.
    static const std::vector<F<CGroup>> fields = {
        {"Id", &CGroup::Id, 0, kCount},
        {"Name", &CGroup::Name},
    };
    return fields;
}

const char* const RecordTraits<CTitle>::Kind = "titles";
const char* const RecordTraits<CTitle>::Table = "titles";
KORVELL_KEY_IS_ID(CTitle)
const std::vector<FieldInfo<CTitle>>& RecordTraits<CTitle>::Fields() {
    static const std::vector<F<CTitle>> fields = {
        {"Id", &CTitle::Id, 0, kCount},
        {"Name", &CTitle::Name},
    };
    return fields;
}
#undef KORVELL_KEY_IS_ID

// --- history -----------------------------------------------------------------
const char* const RecordTraits<CHistoryEntry>::Kind = "history";
const char* const RecordTraits<CHistoryEntry>::Table = "history";
// A history entry is keyed by HistoryId rather than Id, so it defines its own Key overloads
// instead of using the macro.
Long& RecordTraits<CHistoryEntry>::Key(CHistoryEntry& r) {
    return r.HistoryId;
}
Long RecordTraits<CHistoryEntry>::Key(const CHistoryEntry& r) {
    return r.HistoryId;
}
const std::vector<FieldInfo<CHistoryEntry>>& RecordTraits<CHistoryEntry>::Fields() {
    using R = CHistoryEntry;
    // Division, FightDate, Opponent, WonLostDraw, Decision and Notes carry no bounds. LastRound
    // and ScheduledRounds are bounded by kMaxRounds and allow 0 here, while the bout's
    // ScheduledRounds starts at 1.
    static const std::vector<F<R>> fields = {
        {"HistoryId", &R::HistoryId, 0, kCount},
        {"FighterId", &R::FighterId, 0, kCount},
        {"Division", &R::Division},
        {"FightDate", &R::FightDate},
        {"Opponent", &R::Opponent},
        {"WonLostDraw", &R::WonLostDraw},
        {"Decision", &R::Decision},
        {"LastRound", &R::LastRound, 0, kMaxRounds},
        {"ScheduledRounds", &R::ScheduledRounds, 0, kMaxRounds},
        {"Notes", &R::Notes},
    };
    return fields;
}

// --- bout ----------------------------------------------------------------------
const std::vector<FieldInfo<CBout>>& BoutFields() {
    using R = CBout;
    // A bout has no key, table or RecordTraits; this list covers only its scalar members. The flag
    // members give no bounds, so no range check applies to them.
    static const std::vector<F<R>> fields = {
        {"BoutKind", &R::BoutKind, 0, 3},
        {"ScheduledRounds", &R::ScheduledRounds, 1, kMaxRounds},
        {"ThreeKnockdownRule", &R::ThreeKnockdownRule},
        {"SavedByTheBell", &R::SavedByTheBell},
        {"MandatoryEightCount", &R::MandatoryEightCount},
        {"CheckForInjuries", &R::CheckForInjuries},
        {"AdjustForWeightClass", &R::AdjustForWeightClass},
        {"TwoMinuteRounds", &R::TwoMinuteRounds},
        {"ScoringSystem", &R::ScoringSystem, 0, 3},
        {"JudgesBias", &R::JudgesBias, 0, 2},
        {"FightDate", &R::FightDate},
        {"TitleId", &R::TitleId, 0, kCount},
        {"BiasedFighter", &R::BiasedFighter, 0, 2},
        {"BiasOneFighter", &R::BiasOneFighter, 0, 2},
        {"BiasTwoFighter", &R::BiasTwoFighter, 0, 2},
        {"NoDisplay", &R::NoDisplay},
        {"HideContinue", &R::HideContinue},
        {"InteractiveCorner", &R::InteractiveCorner},
        {"AdvisedCorner", &R::AdvisedCorner, 0, 2},
        {"RepeatBout", &R::RepeatBout, 0, 1000},
    };
    return fields;
}

// Uses default stream formatting with six significant digits: 0.25 prints as "0.25", 46 as "46"
// and kCount as "1e+09".
std::string NumberText(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// Returns the first problem found, checking the range before the step, so a value that is both out
// of range and off-step reports only the range.
std::string RangeProblem(double value, double min, double max, double step) {
    // NaN is tested first because every comparison with NaN is false: it would pass the range test
    // and, since round(NaN) is NaN, the step test as well.
    if (std::isnan(value)) return "not a number";
    // The range applies only when min <= max; the default Max of -1 below the default Min of 0
    // switches it off. For Proficiency 4..10, a value of 3 gives "3 is outside 4..10".
    if (min <= max && (value < min || value > max)) {
        return NumberText(value) + " is outside " + NumberText(min) + ".." + NumberText(max);
    }
    // Steps are counted from min, not from zero. For Punching 22..46 step 2, a value of 23 gives
    // (23-22)/2 = 0.5 and yields "23 is not a step of 2". The 1e-6 tolerance absorbs the binary
    // rounding of decimal values read as doubles.
    if (step > 0) {
        const double steps = (value - min) / step;
        if (std::abs(steps - std::round(steps)) > 1e-6) {
            return NumberText(value) + " is not a step of " + NumberText(step);
        }
    }
    return {};
}

std::string DateText(const Date& date) {
    // The empty date is written as empty text, which ParseDateText reads back as the empty date,
    // so a write followed by a read keeps it.
    if (date == Date{}) return {};
    char text[16];
    // Pads each part with zeros: year 7, month 3, day 4 gives "0007-03-04".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool ParseDateText(const std::string& text, Date& date) {
    // Empty text is accepted as the empty date, which matches what DateText writes for it.
    if (text.empty()) {
        date = Date{};
        return true;
    }
    // One reading of a date for the whole program: what Date::FromIso refuses is no date here.
    const auto parsed = Date::FromIso(text);
    // On refusal the caller's date is left untouched and the caller chooses the message.
    if (!parsed) return false;
    date = *parsed;
    return true;
}

}  // namespace korvell
