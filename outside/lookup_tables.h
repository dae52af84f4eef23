#pragma once
// The name tables: the words the screens, reports and records show for coded values (result
// kinds, divisions, strategies, styles, conditions, officials' traits ...). Every function takes
// the code as stored and gives an empty text for a code outside its range, never a failure, so
// a damaged record shows a blank instead of stopping a screen. The numeric game tables belong
// with the engine.

#include <string>
#include <string_view>

namespace korvell {

inline constexpr int kDivisionCount = 17;

// The result of a bout (codes 1..14) as words: "Knockout", "Split Decision" ... followed by
// " over " and the loser's name when one is given. With shortForm, the abbreviation instead
// ("KO", "SD", "TKO" ...), also followed by the name when given.
std::string ResultText(int code, std::string_view loserName, bool shortForm);
// Division 0 (heavyweight) .. 16 (strawweight); shortCaption gives the tab caption ("HW").
std::string DivisionName(int division, bool shortCaption);
std::string StrategyName(int strategy);      // 0..6
std::string StyleName(int style);            // 0 Boxer, 1 Slugger, 2 either
std::string CareerStageName(int stage);      // 0..4, 2 "Prime"
std::string ConditionName(int condition);    // -2..11
std::string BiasName(int bias);              // 0..2: which fighter the judges lean to
std::string JudgesBiasName(int judgesBias);  // 0..2: the bout's judging-bias rule
std::string ScoringSystemName(int system);   // 0..3, 0 "10 Point"
// The rounds spinner and the tournament setup's level lists (which offer the same counts in the
// same order): positions 0..6 stand for 15, 12, 10, 8, 6, 4 and 3 rounds. The text is the number
// itself, since the screens store what they show.
std::string RoundsText(int position);
// The spinner position for a number of rounds: the largest offered count not above it (3
// rounds' position for anything below 3).
int RoundsToIndex(int rounds);
std::string OfficialTabCaption(int tab);  // 0 retired, 1 active
std::string LocationTabCaption(int tab);  // 0 current venues, 1 past venues
// A fighter's coded attributes: kind 0 handedness, 1 career status, 2 heritage, 3 sex,
// 4 style, 5 fouling.
std::string AttributeText(int kind, int value);
std::string SpecialtyName(int specialty);       // cornerman 0..2
std::string JudgeBiasTypeName(int biasType);    // judge 0..5
std::string RefereeFoulsName(int fouls);        // referee 0..2
std::string RefereeStoppageName(int stoppage);  // referee 0..2
std::string ClipboardTip(int command);          // 0 cut, 1 copy, 2 paste

}  // namespace korvell
