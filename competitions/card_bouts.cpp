/*
 * Builds each bout of a fight card from the store, prepares and fights it without display under a
 * seed derived per slot, appends one tab-separated summary line per bout to a temporary results
 * file, and writes the fighters' career changes back. RunCardUndisplayed drives the run:
 * BuildCardBout for every slot first, then for each slot FightCardBout (PrepareCardBout, then
 * FightPreparedBout) and RecordCardBout, and, when asked, KeepCardStart plus the fighters after
 * the bout. UpdateCardFighters later turns those kept start and end fighters into CareerChange
 * entries. WriteCareerChanges applies them in one batch through AddCareerChange. FormatResultsText
 * lays the results file out in fixed-width columns.
 */
#include "competitions/card_bouts.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/career.h"
#include "engine/display.h"
#include "engine/history_file.h"
#include "outside/bout_officials.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/files.h"
#include "outside/random_source.h"

namespace korvell {

CMatchup MakeCardMatchup(Database& db, const CFighter& fighter1, const CFighter& fighter2,
                         Integer rounds) {
    CMatchup m;
    m.Bout.LoadDefaults(db, static_cast<Integer>(BoutKindCode::FightCard));
    FillMissingOfficials(db, m.Bout);
    // A `rounds` of 0 leaves the number that LoadDefaults read from the stored card rules.
    if (rounds != 0) m.Bout.ScheduledRounds = rounds;
    // Index 0 is a null placeholder so fighters[k] lines up with the matchup's per-fighter arrays,
    // which are used at 1 and 2.
    const std::array<const CFighter*, 3> fighters = {nullptr, &fighter1, &fighter2};
    for (int k = 1; k <= 2; ++k) {
        const CFighter& f = *fighters[static_cast<std::size_t>(k)];
        m.FighterId[k] = f.FighterId;
        m.FirstName[k] = f.FirstName;
        m.LastName[k] = f.LastName;
        m.CareerStage[k] = 2;
        m.Condition[k] = -2;
        m.TrainingFocus[k] = 0;
        // A fighter whose Style is 2 takes style 0 when CFvsBoxer >= CFvsSlugger (a tie goes to
        // 0), otherwise 1; e.g. CFvsBoxer 5 and CFvsSlugger 7 give 1.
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
    // The schedule is checked before any fighter is looked up, so a bad round count is reported
    // even when the fighters are also missing.
    if (rules.ScheduledRounds < kMinRounds || rules.ScheduledRounds > kMaxRounds) {
        throw CompetitionError(where + " is scheduled for " +
                               std::to_string(rules.ScheduledRounds) + " rounds; a bout has " +
                               std::to_string(kMinRounds) + " to " + std::to_string(kMaxRounds));
    }
    // The belt at stake goes into the winner's titles, so it must be one the store knows.
    if (rules.TitleId != 0 && !NTitles(db).Find(rules.TitleId)) {
        throw CompetitionError(where + ": no title has the id " + std::to_string(rules.TitleId));
    }
    CardBout bout;
    for (int k = 1; k <= 2; ++k) {
        CCombatant& f = k == 1 ? bout.Fighter1 : bout.Fighter2;
        const auto record = fighters.Find(m.FighterId[k]);
        if (!record) {
            throw CompetitionError(where + ": no fighter has the id " +
                                   std::to_string(m.FighterId[k]) + " (" + m.FighterName(k) + ")");
        }
        // The stored record is copied whole; its Style is then replaced by the pairing's, so the
        // style the pairing resolved wins over the stored one.
        f.Fighter = *record;
        f.Trainer = cornermen.Item(m.TrainerId[k]);
        f.CutMan = cornermen.Item(m.CutManId[k]);
        f.CareerStage = m.CareerStage[k];
        f.Condition = m.Condition[k];
        f.TrainingFocus = m.TrainingFocus[k];
        f.Fighter.Style = m.Style[k];
    }
    // The rules are copied as given, and NoDisplay is forced on whatever the caller passed.
    bout.Bout = rules;
    bout.Bout.NoDisplay = true;
    return bout;
}

CardBout BuildCardBout(Database& db, const CFightCard& card, int slot) {
    const CMatchup& m = card.Matchup(slot);
    // An empty description is how an unfilled slot shows, so it is rejected before any store
    // lookup.
    if (m.Description().empty()) {
        throw CardError("slot " + std::to_string(slot) + " holds no bout");
    }
    CBout rules = m.Bout;
    // The card's kind, site and date override whatever the pairing's own rules held.
    rules.BoutKind = static_cast<Integer>(BoutKindCode::FightCard);
    rules.Location = card.Location;
    rules.FightDate = card.FightDate;
    return BuildMatchupBout(db, m, rules, "slot " + std::to_string(slot));
}

void PrepareCardBout(CardBout& bout, std::uint64_t seed) {
    // The preparation the pre-fight screens would do, from its own stream of the bout's seed so
    // the bout stays reproducible.
    SeededRandom preparation(SeededRandom::DeriveSeed(seed, 0xFFFFFFFFu));
    // Fighter1 prepares against a copy of Fighter2 taken before either is prepared, while Fighter2
    // then prepares against the already prepared Fighter1, both drawing from one stream; swapping
    // the two calls changes both results and the draws consumed.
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
    // The preparation works on a copy, so the caller's bout stays unprepared and can be fought
    // again with another seed.
    CardBout prepared = bout;
    PrepareCardBout(prepared, seed);
    return FightPreparedBout(prepared, seed, texts, titles);
}

void AppendBoutSummary(const std::string& resultsFile, const FighterPair& fighters,
                       const CBout& bout, const BoutOutcome& outcome) {
    // A NullDisplay is passed so writing the line shows nothing.
    NullDisplay display;
    Write2History(resultsFile, BoutSummaryLine(fighters, bout, outcome), display);
}

std::uint64_t CardBoutSeed(std::uint64_t seed, int slot) {
    // The slot number is the stream index, so the same card seed always gives slot i the same bout
    // seed and a rerun reproduces the card.
    return SeededRandom::DeriveSeed(seed, static_cast<std::uint64_t>(slot));
}

std::array<BoutRunResult, CFightCard::kSlots + 1> RunCardUndisplayed(
    Database& db, CFightCard& card, std::uint64_t seed, const std::string& resultsFile,
    const CommentaryTextSource& texts, const std::vector<CTitle>& titles, CardResults* kept) {
    // Every bout is built before the first is fought, so a card with a missing fighter fails
    // before anything is written.
    std::array<CardBout, CFightCard::kSlots + 1> bouts;
    // Element 0 of the array stays default and unused; slots are indexed from 1.
    for (int i = 1; i <= CFightCard::kSlots; ++i) bouts[i] = BuildCardBout(db, card, i);
    std::array<BoutRunResult, CFightCard::kSlots + 1> results;
    // A file left by a run that never finished would number this run's lines after its own.
    DeleteFiles({resultsFile});
    for (int i = 1; i <= CFightCard::kSlots; ++i) {
        results[i] = FightCardBout(bouts[i], CardBoutSeed(seed, i), texts, titles);
        const BoutRunResult& r = results[i];
        RecordCardBout(card, i, r.Fighters, bouts[i].Bout,
                       {r.BoutResult, r.BoutWinner, r.CurrentRound}, resultsFile);
        if (kept) {
            // Start keeps the fighters as built from the store, before preparation; element i
            // keeps them as the bout left them, and UpdateCardFighters needs both.
            KeepCardStart(*kept, i, bouts[i]);
            (*kept)[i] = r.Fighters;
        }
    }
    return results;
}

void KeepCardStart(CardResults& results, int slot, const CardBout& bout) {
    // at() throws out_of_range for a slot past the array's end.
    auto& start = results.Start.at(static_cast<std::size_t>(slot));
    start[1] = bout.Fighter1.Fighter;
    start[2] = bout.Fighter2.Fighter;
}

void RecordCardBout(CFightCard& card, int slot, const FighterPair& fighters, const CBout& bout,
                    const BoutOutcome& outcome, const std::string& resultsFile) {
    // The line is appended before the winner is set, so a failing write leaves the pairing's
    // Winner untouched.
    AppendBoutSummary(resultsFile, fighters, bout, outcome);
    card.Matchup(slot).Winner = outcome.BoutWinner;
}

void UpdateCardFighters(Database& db, const CardResults& results, bool commit) {
    std::vector<CareerChange> changes;
    for (int i = 1; i <= CFightCard::kSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // A slot whose first fighter id is 0 was never filled in `results` and is skipped.
        if (results[slot][1].Fighter.FighterId == 0) continue;
        for (int k = 1; k <= 2; ++k) {
            const CCombatant& f = results[slot][k];
            const CFighter& start = results.Start[slot][static_cast<std::size_t>(k)];
            // A start whose id differs from the finished fighter's would make every difference
            // wrong, so the whole update stops before anything is written.
            if (start.FighterId != f.Fighter.FighterId) {
                throw std::logic_error("slot " + std::to_string(i) +
                                       ": the careers the bout started from were not kept");
            }
            changes.push_back({start, f.Fighter, f.NewHistory});
        }
    }
    WriteCareerChanges(db, changes, commit);
}

void AddCareerChange(const CFighter& before, const CFighter& after, CFighter& stored) {
    // The bout's difference is added, not the new value stored; e.g. Wins before 10, after 11,
    // stored 12 (another program added one) gives 13.
    const auto add = [&](Long CFighter::*field) { stored.*field += after.*field - before.*field; };
    for (const auto field :
         {&CFighter::Wins, &CFighter::Losses, &CFighter::Draws, &CFighter::Knockouts,
          &CFighter::TKOs, &CFighter::KnockdownsFor, &CFighter::KnockdownsAgainst,
          &CFighter::TotalPl, &CFighter::TotalPm, &CFighter::OpTotalPl, &CFighter::OpTotalPm,
          &CFighter::Cuts, &CFighter::OpCuts, &CFighter::TotalRounds}) {
        add(field);
    }
    stored.PerformanceRating += after.PerformanceRating - before.PerformanceRating;
    // Modified is only ever turned on here, never cleared.
    stored.Modified = stored.Modified || after.Modified;
    const std::vector<Long> held = before.TitleIdList();
    const std::vector<Long> holds = after.TitleIdList();
    const auto has = [](const std::vector<Long>& ids, Long id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    std::string titles;
    // A stored title is kept unless the fighter held it when the run read him and no longer holds
    // it (lost).
    for (Long id : stored.TitleIdList()) {
        if (!has(held, id) || has(holds, id)) titles += "|" + std::to_string(id);
    }
    // A title held after the bouts, not before, and not already stored is appended; e.g. before
    // |3|, after |5|, stored |3|7| gives "|7|5|".
    for (Long id : holds) {
        if (!has(held, id) && !has(stored.TitleIdList(), id)) titles += "|" + std::to_string(id);
    }
    // Titles are kept as ids wrapped in bars, "|7|5|", and as an empty string when there are none.
    stored.TitleIds = titles.empty() ? std::string() : titles + "|";
}

void WriteCareerChanges(Database& db, const std::vector<CareerChange>& changes, bool commit) {
    NFighters fighters(db);
    NTitles titles(db);
    db.Batch(commit, [&] {
        for (const CareerChange& change : changes) {
            const Long id = change.After.FighterId;
            // The record is read again inside the batch, so counters written by another program
            // since the run read the fighters are added to, not overwritten.
            auto stored = fighters.Find(id);
            if (!stored) {
                throw StoreError("no fighters record has the id " + std::to_string(id) + " (" +
                                 change.After.DisplayName(0) + ")");
            }
            AddCareerChange(change.Before, change.After, *stored);
            // A title the store does not know (a hand-edited file's) is never written.
            std::string known;
            for (Long title : stored->TitleIdList()) {
                if (titles.Find(title)) known += "|" + std::to_string(title);
            }
            stored->TitleIds = known.empty() ? std::string() : known + "|";
            for (CHistoryEntry entry : change.NewHistory) fighters.AddHistory(entry, false);
            fighters.UpdateCompiledStats(*stored, 2, false);
        }
    });
}

std::string CardResultsFile(const std::string& dataFolder) {
    std::string path = dataFolder;
    // A separator is added only when the folder is non-empty and lacks one; an empty folder gives
    // a bare relative file name.
    if (!path.empty() && path.back() != '/') path += '/';
    // One program runs one card or tournament at a time; another program on the same folder
    // has another process id.
    // The name follows the temporary files' pattern, so a start finds one a killed run left.
    return path + "tournament.results.tmp-" + std::to_string(::getpid()) + "-0";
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
        // A cell longer than its column widens that row's column instead of being cut, so such a
        // row falls out of line with the rest.
        const std::size_t width = std::max(kColumns[c].Width, cell.size());
        const std::string fill(width - cell.size(), ' ');
        // Columns are joined by two spaces; cells beyond the sixth are dropped and missing ones
        // are blank. E.g. "7" in the first column becomes "   7".
        line += (c == 0 ? "" : "  ") + (kColumns[c].Right ? fill + cell : cell + fill);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

}  // namespace

std::string FormatResultsHeading() {
    // The fifth heading is blank, so the round column has no heading of its own.
    return ResultsRow({"No.", "Bout", "Winner", "Results  /  Round", "", "Scheduled for"});
}

std::string FormatResultsRow(Long number, const std::string& summaryLine) {
    std::vector<std::string> cells = {std::to_string(number)};
    std::stringstream fields(summaryLine);
    // The summary line is split on tabs and each cell loses its leading spaces; a cell of spaces
    // only becomes empty.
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
