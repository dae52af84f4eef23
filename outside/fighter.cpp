#include "outside/fighter.h"

#include <algorithm>
#include <cmath>

namespace korvell {
namespace {

double Ratio(double part, double whole) {
    return whole > 0 ? part / whole : 0.0;
}

// Maps a rating onto 0..1 where 1 is the best end of its range.
double Better(double value, double worst, double best) {
    return std::clamp((value - worst) / (best - worst), 0.0, 1.0);
}

}  // namespace

double ShownAccuracy(Long landed, Long missed) {
    const Long counted = landed + missed;
    if (counted <= 0) return 0.0;
    const auto whole = static_cast<double>(landed * 100 / counted);
    return whole * kShownAccuracyShare;
}

std::string CFighter::DisplayName(int flag) const {
    std::string name = flag == 1 ? LastName + ", " + FirstName : FirstName + " " + LastName;
    if (!ThirdName.empty()) name += " " + ThirdName;
    return name;
}

void CFighter::CopyCareerRecordTo(CFighter& target, bool withTitles) const {
    target.Wins = Wins;
    target.Losses = Losses;
    target.Draws = Draws;
    target.Knockouts = Knockouts;
    target.TKOs = TKOs;
    target.KnockdownsFor = KnockdownsFor;
    target.KnockdownsAgainst = KnockdownsAgainst;
    target.TotalPl = TotalPl;
    target.TotalPm = TotalPm;
    target.OpTotalPl = OpTotalPl;
    target.OpTotalPm = OpTotalPm;
    target.Cuts = Cuts;
    target.OpCuts = OpCuts;
    target.TotalRounds = TotalRounds;
    target.PerformanceRating = PerformanceRating;
    target.Modified = Modified;
    if (withTitles) target.TitleIds = TitleIds;
}

std::string CFighter::RecordText() const {
    return std::to_string(Wins) + "-" + std::to_string(Losses) + "-" + std::to_string(Draws);
}

double CFighter::WinPct() const {
    return Ratio(Wins, TotalFights());
}
// Per bout fought, as the record screen recomputes it while the counters are edited, so the
// figure never jumps between loading a fighter and touching a spinner.
double CFighter::KnockoutPct() const {
    return Ratio(Knockouts + TKOs, TotalFights());
}
double CFighter::PunchingAccuracy() const {
    return ShownAccuracy(TotalPl, TotalPm);
}
double CFighter::OpponentPunchingAccuracy() const {
    return ShownAccuracy(OpTotalPl, OpTotalPm);
}
double CFighter::AverageRounds() const {
    return Ratio(TotalRounds, TotalFights());
}

Integer CFighter::OverallRating() const {
    // Weighted by how much each rating decides bouts: control and punching most, then power,
    // chin and defense, then the rest.
    const double control = Better((CFvsBoxer + CFvsSlugger) / 2.0, 1, 15);
    const double punching = Better(Punching, 22, 46);
    const double counter = Better(Counterpunching, 22, 46);
    const double power = Better(HittingPower, 0, 13);
    const double chin = Better(ChinVsKnockdown, 10, 0);
    const double chinKo = Better(ChinVsKnockout, 10, 0);
    const double defense = Better(Defense, 6, -6);
    const double endurance = Better(Endurance, 5, 10);
    // A higher miss threshold above Punching means more misses and more counters taken.
    const double accuracy = Better(PunchesMissed, 78, 20);
    const double recovery = Better(Recovery, 10, 0);
    const double killer = Better(KillerInstinct, 2, 10);
    const double score = 0.24 * control + 0.14 * punching + 0.06 * counter + 0.13 * power +
                         0.10 * chin + 0.04 * chinKo + 0.09 * defense + 0.08 * endurance +
                         0.05 * accuracy + 0.04 * recovery + 0.03 * killer;
    return static_cast<Integer>(std::lround(100.0 * score));
}

Single CFighter::PunchShareTotal() const {
    Single total = 0;
    for (int type = 1; type <= 10; ++type) total += PunchShare(type);
    return total;
}

std::vector<Long> CFighter::TitleIdList() const {
    std::vector<Long> ids;
    std::size_t start = 0;
    while (start < TitleIds.size()) {
        std::size_t end = TitleIds.find('|', start);
        if (end == std::string::npos) end = TitleIds.size();
        if (end > start) {
            try {
                ids.push_back(static_cast<Long>(std::stol(TitleIds.substr(start, end - start))));
            } catch (const std::exception&) {
                // A hand-edited list may hold a stray word; it names no title.
            }
        }
        start = end + 1;
    }
    return ids;
}

}  // namespace korvell
