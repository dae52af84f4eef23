#include "competitions/card_bouts.h"

#include <algorithm>
#include <sstream>

#include "engine/career.h"
#include "engine/display.h"
#include "engine/history_file.h"
#include "outside/collections.h"
#include "outside/files.h"
#include "outside/random_source.h"

namespace korvell {

CardBout BuildCardBout(Database& db, const CFightCard& card, int slot) {
    const CMatchup& m = card.Matchup(slot);
    if (m.Description().empty()) {
        throw CardError("slot " + std::to_string(slot) + " holds no bout");
    }
    NFighters fighters(db);
    NCornermen cornermen(db);
    CardBout bout;
    for (int k = 1; k <= 2; ++k) {
        CCombatant& f = k == 1 ? bout.Fighter1 : bout.Fighter2;
        const auto record = fighters.Find(m.FighterId[k]);
        if (!record) {
            throw CardError("slot " + std::to_string(slot) + ": no fighter has the id " +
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
    bout.Bout = m.Bout;
    bout.Bout.BoutKind = static_cast<Integer>(BoutKindCode::FightCard);
    bout.Bout.Location = card.Location;
    bout.Bout.FightDate = card.FightDate;
    bout.Bout.NoDisplay = true;
    return bout;
}

BoutRunResult FightCardBout(const CardBout& bout, std::uint64_t seed,
                            const CommentaryTextSource& texts, const std::vector<CTitle>& titles) {
    BoutRunInputs inputs;
    inputs.Fighter1 = bout.Fighter1;
    inputs.Fighter2 = bout.Fighter2;
    inputs.Bout = bout.Bout;
    inputs.Seed = seed;
    inputs.Texts = texts;
    inputs.Titles = titles;
    {
        // The preparation the pre-fight screens would do, from its own stream of the bout's
        // seed so the bout stays reproducible.
        SeededRandom preparation(SeededRandom::DeriveSeed(seed, 0xFFFFFFFFu));
        const CCombatant opponent1 = inputs.Fighter2;
        inputs.Fighter1.Prepare(opponent1, inputs.Bout, true, preparation);
        inputs.Fighter2.Prepare(inputs.Fighter1, inputs.Bout, true, preparation);
    }
    return RunUndisplayedBout(inputs);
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
    NullDisplay display;
    for (int i = 1; i <= CFightCard::kSlots; ++i) {
        results[i] = FightCardBout(bouts[i], CardBoutSeed(seed, i), texts, titles);
        const BoutRunResult& r = results[i];
        Write2History(resultsFile,
                      BoutSummaryLine(r.Fighters, bouts[i].Bout,
                                      {r.BoutResult, r.BoutWinner, r.CurrentRound}),
                      display);
        card.Matchup(i).Winner = r.BoutWinner;
    }
    return results;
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
