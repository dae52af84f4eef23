/*
 * Maps stored codes to display words through fixed constant arrays, keeping no state between
 * calls. Most lookups go through Pick, which shifts the code by the table's first code and checks
 * it against the array size before reading, so an out-of-range code gives an empty text.
 * ResultText and RoundsText make their own checks on a 1-based and a 0-based table. RoundsToIndex
 * runs the other way, from a count of rounds back to a position in the table RoundsText reads.
 */
#include "outside/lookup_tables.h"

#include <array>

namespace korvell {
namespace {

// The entry at index - first, or an empty text outside the table.
template <std::size_t N>
std::string Pick(const std::array<std::string_view, N>& table, int index, int first = 0) {
    // The shift lets a table start below 0. ConditionName passes first -2, so condition -2 reads
    // entry 0 and condition 11 reads entry 13. The check is done in int, so a code below first is
    // rejected rather than read.
    const int at = index - first;
    if (at < 0 || at >= static_cast<int>(N)) return {};
    // The view is copied into a new string, so callers get text they own.
    return std::string(table[static_cast<std::size_t>(at)]);
}

struct ResultWords {
    std::string_view longForm;
    std::string_view shortForm;
};

// Indexed by result code minus one. Codes 8, 9, 10, 11 and 13 all share the short form "TKO", so
// the short text alone cannot tell those results apart.
constexpr std::array<ResultWords, 14> kResults = {{
    {"Unanimous Decision", "UD"},
    {"Split Decision", "SD"},
    {"Majority Decision", "MD"},
    {"Majority Draw", "MDR"},
    {"Draw", "D"},
    {"Split Draw", "SDR"},
    {"Knockout", "KO"},
    {"Referee Stoppage", "TKO"},
    {"Stoppage (Swollen Eyes)", "TKO"},
    {"Stoppage (Cut)", "TKO"},
    {"Stoppage (Injury)", "TKO"},
    {"Disqualification", "DQ"},
    {"Three Knockdowns", "TKO"},
    {"Technical Draw", "TD"},
}};

// Both arrays are sized by kDivisionCount. Any entry left out of an initializer is an empty view,
// which Pick then returns as an empty text. Captions and names share the index, so the two lists
// must keep the same order.
constexpr std::array<std::string_view, kDivisionCount> kDivisionCaptions = {
    "HW",  "CW", "LHW", "SMW", "MW",  "JMW", "WW",   "JWW", "LW",
    "JLW", "FW", "JFW", "BW",  "JBW", "FLY", "JFLY", "SW"};
constexpr std::array<std::string_view, kDivisionCount> kDivisionNames = {
    "Heavyweight",  "Cruiserweight",       "Light Heavyweight", "Super Middleweight",
    "Middleweight", "Junior Middleweight", "Welterweight",      "Junior Welterweight",
    "Lightweight",  "Junior Lightweight",  "Featherweight",     "Junior Featherweight",
    "Bantamweight", "Junior Bantamweight", "Flyweight",         "Junior Flyweight",
    "Strawweight"};

constexpr std::array<std::string_view, 7> kStrategies = {"None",          "Cover Up",
                                                         "Fight Inside",  "Fight Outside",
                                                         "Box and Move",  "Go for the Knockout",
                                                         "All-Out Attack"};
// Both StyleName and AttributeText kind 4 read this table, so its order is the stored style code
// for both.
constexpr std::array<std::string_view, 3> kStyles = {"Boxer", "Slugger", "Boxer or Slugger"};
constexpr std::array<std::string_view, 5> kCareerStages = {"Green Prospect", "Rising", "Prime",
                                                           "Veteran", "Past Prime"};
constexpr std::array<std::string_view, 14> kConditions = {"No Special Preparation",        // -2
                                                          "Randomly determine condition",  // -1
                                                          "Badly Out of Shape",            //  0
                                                          "Out of Shape",                  //  1
                                                          "Undertrained",                  //  2
                                                          "Below Par",                     //  3
                                                          "Fair",                          //  4
                                                          "Average",                       //  5
                                                          "Good",                          //  6
                                                          "Fit",                           //  7
                                                          "Well Trained",                  //  8
                                                          "Sharp",                         //  9
                                                          "Excellent",                     // 10
                                                          "Peak Condition"};               // 11
constexpr std::array<std::string_view, 3> kBiases = {"None", "Hometown Favorite",
                                                     "Promoter's Favorite"};
constexpr std::array<std::string_view, 3> kJudgesBiases = {"No Bias", "Judges' Own Leanings",
                                                           "Random Leanings"};
constexpr std::array<std::string_view, 4> kScoringSystems = {"10 Point", "5 Point", "Margin Points",
                                                             "Round by Round"};
// The counts run in descending order. RoundsToIndex relies on that order to find the largest count
// not above its argument.
constexpr std::array<int, 7> kRounds = {15, 12, 10, 8, 6, 4, 3};

constexpr std::array<std::string_view, 2> kOfficialTabs = {"Retired", "Active"};
// Tab 0 holds the venues of today's cards, tab 1 the classic venues of the past (the seed
// roster's `Era`).
constexpr std::array<std::string_view, 2> kLocationTabs = {"Current Venues", "Past Venues"};

constexpr std::array<std::string_view, 2> kHandedness = {"Right Handed", "Left Handed"};
constexpr std::array<std::string_view, 2> kCareerStatus = {"Active", "Retired"};
constexpr std::array<std::string_view, 4> kHeritage = {"North American", "Hispanic", "European",
                                                       "African"};
constexpr std::array<std::string_view, 2> kSex = {"Male", "Female"};
constexpr std::array<std::string_view, 3> kFouling = {"Rarely", "Occasionally", "Often"};

constexpr std::array<std::string_view, 3> kSpecialties = {"Trainer", "Cut Man",
                                                          "Trainer and Cut Man"};
constexpr std::array<std::string_view, 6> kJudgeBiasTypes = {
    "Impartial",       "Favors the Crowd Draw",       "Favors Boxers",
    "Favors Sluggers", "Favors the Hometown Fighter", "Favors the Promoter's Fighter"};
constexpr std::array<std::string_view, 3> kRefereeFouls = {"Lenient", "Average", "Strict"};
constexpr std::array<std::string_view, 3> kRefereeStoppages = {"Lets Them Fight", "Average",
                                                               "Quick to Stop"};
constexpr std::array<std::string_view, 3> kClipboardTips = {"Cut the selected records to move them",
                                                            "Copy the selected records",
                                                            "Paste the cut or copied records here"};

}  // namespace

std::string ResultText(int code, std::string_view loserName, bool shortForm) {
    // Codes start at 1. Code 0 or anything past 14 gives an empty text, and then no loser's name
    // is added either.
    if (code < 1 || code > static_cast<int>(kResults.size())) return {};
    const auto& words = kResults[static_cast<std::size_t>(code - 1)];
    std::string text(shortForm ? words.shortForm : words.longForm);
    // An empty loser name leaves the bare result. Code 7 gives "Knockout", or "KO over " followed
    // by the name when shortForm is set and a name is given.
    if (!loserName.empty()) {
        text += " over ";
        text += loserName;
    }
    return text;
}

std::string DivisionName(int division, bool shortCaption) {
    // Both tables have the same array type, so the conditional picks one of them and Pick applies
    // the same range check to either.
    return Pick(shortCaption ? kDivisionCaptions : kDivisionNames, division);
}

std::string StrategyName(int strategy) {
    return Pick(kStrategies, strategy);
}
std::string StyleName(int style) {
    return Pick(kStyles, style);
}
std::string CareerStageName(int stage) {
    return Pick(kCareerStages, stage);
}
std::string ConditionName(int condition) {
    return Pick(kConditions, condition, -2);
}
std::string BiasName(int bias) {
    return Pick(kBiases, bias);
}
std::string JudgesBiasName(int judgesBias) {
    return Pick(kJudgesBiases, judgesBias);
}
std::string ScoringSystemName(int system) {
    return Pick(kScoringSystems, system);
}

std::string RoundsText(int position) {
    if (position < 0 || position >= static_cast<int>(kRounds.size())) return {};
    return std::to_string(kRounds[static_cast<std::size_t>(position)]);
}

int RoundsToIndex(int rounds) {
    // Scans from the longest bout down and stops at the first count not above rounds. An argument
    // of 11 stops at 10, position 2; 20 stops at 15, position 0.
    for (std::size_t i = 0; i < kRounds.size(); ++i) {
        if (kRounds[i] <= rounds) return static_cast<int>(i);
    }
    // Reached only when rounds is below 3, which falls back to the last position, 3 rounds.
    return static_cast<int>(kRounds.size()) - 1;
}

std::string OfficialTabCaption(int tab) {
    return Pick(kOfficialTabs, tab);
}
std::string LocationTabCaption(int tab) {
    return Pick(kLocationTabs, tab);
}

// The kind selects one of six tables. An unknown kind gives an empty text, the same as an
// out-of-range value.
std::string AttributeText(int kind, int value) {
    switch (kind) {
        case 0:
            return Pick(kHandedness, value);
        case 1:
            return Pick(kCareerStatus, value);
        case 2:
            return Pick(kHeritage, value);
        case 3:
            return Pick(kSex, value);
        case 4:
            return Pick(kStyles, value);
        case 5:
            return Pick(kFouling, value);
        default:
            return {};
    }
}

std::string SpecialtyName(int specialty) {
    return Pick(kSpecialties, specialty);
}
std::string JudgeBiasTypeName(int biasType) {
    return Pick(kJudgeBiasTypes, biasType);
}
std::string RefereeFoulsName(int fouls) {
    return Pick(kRefereeFouls, fouls);
}
std::string RefereeStoppageName(int stoppage) {
    return Pick(kRefereeStoppages, stoppage);
}
std::string ClipboardTip(int command) {
    return Pick(kClipboardTips, command);
}

}  // namespace korvell
