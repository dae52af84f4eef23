#include "competitions/card_bouts.h"

#include <algorithm>
#include <sstream>

#include "engine/career.h"
#include "engine/display.h"
#include "engine/history_file.h"
#include "outside/bout_officials.h"
#include "outside/collections.h"
#include "outside/files.h"
#include "outside/random_source.h"

namespace korvell {

CMatchup MakeCardMatchup(Database& db, const CFighter& fighter1, const CFighter& fighter2,
                         Integer rounds) {
    CMatchup m;
    m.Bout.LoadDefaults(db, static_cast<Integer>(BoutKindCode::FightCard));
    FillMissingOfficials(db, m.Bout);
    if (rounds != 0) m.Bout.ScheduledRounds = rounds;
    const std::array<const CFighter*, 3> fighters = {nullptr, &fighter1, &fighter2};
    for (int k = 1; k <= 2; ++k) {
        const CFighter& f = *fighters[static_cast<std::size_t>(k)];
        m.FighterId[k] = f.FighterId;
        m.FirstName[k] = f.FirstName;
        m.LastName[k] = f.LastName;
        m.CareerStage[k] = 2;
        m.Condition[k] = -2;
        m.TrainingFocus[k] = 0;
        m.Style[k] = f.Style != 2 ? f.Style : (f.CFvsBoxer >= f.CFvsSlugger ? 0 : 1);
        m.DrawPower[k] = f.DrawPower;
        m.OverallRating[k] = f.OverallRating();
        m.TrainerId[k] = f.TrainerId;
        m.CutManId[k] = f.CutManId;
    }
    return m;
}

CardBout BuildMatchupBout(Database& db, const CMatchup& m, const CBout& rules,
                          const std::string& where) {
    NFighters fighters(db);
    NCornermen cornermen(db);
    CardBout bout;
    for (int k = 1; k <= 2; ++k) {
        CCombatant& f = k == 1 ? bout.Fighter1 : bout.Fighter2;
        const auto record = fighters.Find(m.FighterId[k]);
        if (!record) {
            throw CompetitionError(where + ": no fighter has the id " +
                                   std::to_string(m.FighterId[k]) + " (" + m.FighterName(k) + ")");
        }
        f.Fighter = *record;
        f.Trainer = cornermen.Item(m.TrainerId[k]);
        f.CutMan = cornermen.Item(m.CutManId[k]);
        f.CareerStage = m.CareerStage[k];
        f.Condition = m.Condition[k];
        f.TrainingFocus = m.TrainingFocus[k];
        f.Fighter.Style = m.Style[k];
    }
    bout.Bout = rules;
    bout.Bout.NoDisplay = true;
    return bout;
}

CardBout BuildCardBout(Database& db, const CFightCard& card, int slot) {
    const CMatchup& m = card.Matchup(slot);
    if (m.Description().empty()) {
        throw CardError("slot " + std::to_string(slot) + " holds no bout");
    }
    CBout rules = m.Bout;
    rules.BoutKind = static_cast<Integer>(BoutKindCode::FightCard);
    rules.Location = card.Location;
    rules.FightDate = card.FightDate;
    return BuildMatchupBout(db, m, rules, "slot " + std::to_string(slot));
}

void PrepareCardBout(CardBout& bout, std::uint64_t seed) {
    // The preparation the pre-fight screens would do, from its own stream of the bout's seed so
    // the bout stays reproducible.
    SeededRandom preparation(SeededRandom::DeriveSeed(seed, 0xFFFFFFFFu));
    const CCombatant opponent1 = bout.Fighter2;
    bout.Fighter1.Prepare(opponent1, bout.Bout, true, preparation);
    bout.Fighter2.Prepare(bout.Fighter1, bout.Bout, true, preparation);
}

BoutRunResult FightPreparedBout(const CardBout& bout, std::uint64_t seed,
                                const CommentaryTextSource& texts,
                                const std::vector<CTitle>& titles) {
    BoutRunInputs inputs;
    inputs.Fighter1 = bout.Fighter1;
    inputs.Fighter2 = bout.Fighter2;
    inputs.Bout = bout.Bout;
    inputs.Seed = seed;
    inputs.Texts = texts;
    inputs.Titles = titles;
    return RunUndisplayedBout(inputs);
}

BoutRunResult FightCardBout(const CardBout& bout, std::uint64_t seed,
                            const CommentaryTextSource& texts, const std::vector<CTitle>& titles) {
    CardBout prepared = bout;
    PrepareCardBout(prepared, seed);
    return FightPreparedBout(prepared, seed, texts, titles);
}

void AppendBoutSummary(const std::string& resultsFile, const FighterPair& fighters,
                       const CBout& bout, const BoutOutcome& outcome) {
    NullDisplay display;
    Write2History(resultsFile, BoutSummaryLine(fighters, bout, outcome), display);
}

std::uint64_t CardBoutSeed(std::uint64_t seed, int slot) {
    return SeededRandom::DeriveSeed(seed, static_cast<std::uint64_t>(slot));
}

std::array<BoutRunResult, CFightCard::kSlots + 1> RunCardUndisplayed(
    Database& db, CFightCard& card, std::uint64_t seed, const std::string& resultsFile,
    const CommentaryTextSource& texts, const std::vector<CTitle>& titles) {
    // Every bout is built before the first is fought, so a card with a missing fighter fails
    // before anything is written.
    std::array<CardBout, CFightCard::kSlots + 1> bouts;
    for (int i = 1; i <= CFightCard::kSlots; ++i) bouts[i] = BuildCardBout(db, card, i);
    std::array<BoutRunResult, CFightCard::kSlots + 1> results;
    // A file left by a run that never finished would number this run's lines after its own.
    DeleteFiles({resultsFile});
    for (int i = 1; i <= CFightCard::kSlots; ++i) {
        results[i] = FightCardBout(bouts[i], CardBoutSeed(seed, i), texts, titles);
        const BoutRunResult& r = results[i];
        RecordCardBout(card, i, r.Fighters, bouts[i].Bout,
                       {r.BoutResult, r.BoutWinner, r.CurrentRound}, resultsFile);
    }
    return results;
}

void RecordCardBout(CFightCard& card, int slot, const FighterPair& fighters, const CBout& bout,
                    const BoutOutcome& outcome, const std::string& resultsFile) {
    AppendBoutSummary(resultsFile, fighters, bout, outcome);
    card.Matchup(slot).Winner = outcome.BoutWinner;
}

void UpdateCardFighters(Database& db, const CardResults& results) {
    NFighters fighters(db);
    // The last write of the batch commits the whole of it.
    int last = 0;
    for (int i = 1; i <= CFightCard::kSlots; ++i) {
        if (results[i][1].Fighter.FighterId != 0) last = i;
    }
    for (int i = 1; i <= last; ++i) {
        if (results[i][1].Fighter.FighterId == 0) continue;
        for (int k = 1; k <= 2; ++k) {
            CCombatant f = results[i][k];
            for (CHistoryEntry& entry : f.NewHistory) fighters.AddHistory(entry, false);
            fighters.UpdateCompiledStats(f.Fighter, 2, i == last && k == 2);
        }
    }
}

std::string CardResultsFile(const std::string& dataFolder) {
    std::string path = dataFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + "tournament.results.tmp";
}

namespace {

// Fixed-width columns standing for the screen's tab stops: number (right), bout, winner,
// result, round (right), scheduled rounds (right).
std::string ResultsRow(const std::vector<std::string>& cells) {
    struct Column {
        std::size_t Width;
        bool Right;
    };
    static constexpr std::array<Column, 6> kColumns = {
        {{4, true}, {34, false}, {18, false}, {18, false}, {5, true}, {14, true}}};
    std::string line;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const std::string cell = c < cells.size() ? cells[c] : std::string();
        const std::size_t width = std::max(kColumns[c].Width, cell.size());
        const std::string fill(width - cell.size(), ' ');
        line += (c == 0 ? "" : "  ") + (kColumns[c].Right ? fill + cell : cell + fill);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

}  // namespace

std::string FormatResultsHeading() {
    return ResultsRow({"No.", "Bout", "Winner", "Results  /  Round", "", "Scheduled for"});
}

std::string FormatResultsRow(Long number, const std::string& summaryLine) {
    std::vector<std::string> cells = {std::to_string(number)};
    std::stringstream fields(summaryLine);
    for (std::string cell; std::getline(fields, cell, '\t');) {
        const auto first = cell.find_first_not_of(' ');
        cells.push_back(first == std::string::npos ? std::string() : cell.substr(first));
    }
    return ResultsRow(cells);
}

std::string FormatResultsText(const std::string& resultsFile) {
    std::string text = FormatResultsHeading();
    for (const HistoryLine& line : ReadHistoryFile(resultsFile).Lines) {
        text += FormatResultsRow(line.Number, line.Text);
    }
    return text;
}

}  // namespace korvell
