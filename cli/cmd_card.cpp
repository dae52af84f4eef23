// korvell-cli card: builds a fight card from a card file or four --bout options, prints the
// lines, purses and TV coverage, runs the card without display, settles the wagers against the
// stored account and prints the results. Every check is made before anything is written, so a
// refused card leaves the store and the files as they were.

#include <charconv>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "competitions/betting.h"
#include "competitions/card_bouts.h"
#include "competitions/odds.h"
#include "engine/career.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/formats.h"
#include "outside/lookup_tables.h"
#include "outside/random_source.h"
#include "outside/record_json.h"
#include "outside/text_services.h"

namespace korvell::cli {
namespace {

// The fighter ids from one --bout option; an empty Rounds is passed on as 0.
struct BoutOption {
    Long Fighter1 = 0;
    Long Fighter2 = 0;
    std::optional<int> Rounds;
};

// A bet from --wager: slot 1 to 4, corner 1 or 2, and whole dollars of 0 or more, all checked by
// ParseArgs.
struct WagerOption {
    int Slot = 0;
    int Fighter = 0;
    Long Dollars = 0;
};

// File and Bouts exclude each other, and without a file exactly four bouts are needed.
struct CardArgs {
    std::string File;
    std::vector<BoutOption> Bouts;
    std::optional<Long> LocationId;
    std::optional<Date> FightDate;
    std::vector<WagerOption> Wagers;
    std::string SaveFile;
    std::optional<std::uint64_t> Seed;
    bool Update = false;
    bool Json = false;
};

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

CardArgs ParseArgs(const std::vector<std::string>& args) {
    CardArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Throws a Refusal when the option is the last argument; otherwise it advances i past the
        // value, so args[i] in the messages below is that value.
        auto value = [&](const std::string& need) -> const std::string& {
            if (!hasValue) throw Refusal{arg + " needs " + need};
            return args[++i];
        };
        if (arg == "--json") {
            parsed.Json = true;
        } else if (arg == "--update") {
            parsed.Update = true;
        } else if (arg == "--bout") {
            const auto parts = SplitCommas(value("ID1,ID2[,ROUNDS]"));
            BoutOption bout;
            int rounds = 0;
            // Two or three comma-separated parts are accepted, so "12,34,10" gives a ten-round
            // bout if 10 lies within kMinRounds to kMaxRounds.
            if ((parts.size() != 2 && parts.size() != 3) || !ParseNumber(parts[0], bout.Fighter1) ||
                !ParseNumber(parts[1], bout.Fighter2) ||
                (parts.size() == 3 &&
                 (!ParseNumber(parts[2], rounds) || rounds < kMinRounds || rounds > kMaxRounds))) {
                throw Refusal{"--bout needs ID1,ID2 or ID1,ID2,ROUNDS with " +
                              std::to_string(kMinRounds) + " to " + std::to_string(kMaxRounds) +
                              " rounds, not '" + args[i] + "'"};
            }
            if (parts.size() == 3) bout.Rounds = rounds;
            parsed.Bouts.push_back(bout);
        } else if (arg == "--location") {
            Long id = 0;
            if (!ParseNumber(value("a location id"), id)) {
                throw Refusal{"--location needs a location id, not '" + args[i] + "'"};
            }
            parsed.LocationId = id;
        } else if (arg == "--date") {
            const auto date = Date::FromIso(value("a date as YYYY-MM-DD"));
            if (!date) throw Refusal{"--date needs a date as YYYY-MM-DD, not '" + args[i] + "'"};
            parsed.FightDate = *date;
        } else if (arg == "--wager") {
            const auto parts = SplitCommas(value("SLOT,FIGHTER,DOLLARS"));
            WagerOption wager;
            // For example, "2,1,500" puts $500 on corner 1 of slot 2.
            if (parts.size() != 3 || !ParseNumber(parts[0], wager.Slot) ||
                !ParseNumber(parts[1], wager.Fighter) || !ParseNumber(parts[2], wager.Dollars) ||
                wager.Slot < 1 || wager.Slot > 4 || wager.Fighter < 1 || wager.Fighter > 2 ||
                wager.Dollars < 0) {
                throw Refusal{
                    "--wager needs SLOT,FIGHTER,DOLLARS with slot 1 to 4, fighter 1 or 2 "
                    "and whole dollars, not '" +
                    args[i] + "'"};
            }
            parsed.Wagers.push_back(wager);
        } else if (arg == "--save") {
            parsed.SaveFile = value("a file");
            if (parsed.SaveFile.empty()) throw Refusal{"--save needs a file"};
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseNumber(value("a whole number"), seed)) {
                throw Refusal{"--seed needs a whole number, not '" + args[i] + "'"};
            }
            parsed.Seed = seed;
        } else if (!arg.empty() && arg[0] == '-') {
            throw Refusal{"card: unknown option '" + arg + "'"};
        } else if (parsed.File.empty()) {
            parsed.File = arg;
        } else {
            throw Refusal{"card: one card file only, not also '" + arg + "'"};
        }
    }
    // These checks run only after every argument has been read, so an option mistake is reported
    // before a card-shape mistake.
    if (!parsed.File.empty() && !parsed.Bouts.empty()) {
        throw Refusal{"card: give a card file or four --bout options, not both"};
    }
    if (parsed.File.empty() && parsed.Bouts.size() != 4) {
        throw Refusal{"card: a card needs four --bout options (slots 1 to 4), " +
                      std::to_string(parsed.Bouts.size()) + " given"};
    }
    return parsed;
}

// Rounds to whole cents through RoundHalfEven on the cent amount.
double Cents(double dollars) {
    return RoundHalfEven(dollars * 100.0) / 100.0;
}

std::string Money(double dollars) {
    return FormatNumber(dollars, kFormatCurrency);
}

// Looks up both ids and refuses a missing one, naming the slot; 0 rounds goes to MakeCardMatchup
// when --bout gave none.
CMatchup MatchupFor(Database& db, const BoutOption& option, int slot) {
    NFighters fighters(db);
    const std::array<Long, 2> ids = {option.Fighter1, option.Fighter2};
    std::array<CFighter, 2> found;
    for (std::size_t n = 0; n < 2; ++n) {
        const auto f = fighters.Find(ids[n]);
        if (!f) {
            throw Refusal{"slot " + std::to_string(slot) + ": no fighter has the id " +
                          std::to_string(ids[n])};
        }
        found[n] = *f;
    }
    return MakeCardMatchup(db, found[0], found[1],
                           option.Rounds ? static_cast<Integer>(*option.Rounds) : 0);
}

// Builds and checks the card: every refusal happens here, before anything is written.
CFightCard BuildCard(Database& db, const CardArgs& args) {
    CFightCard card;
    if (!args.File.empty()) {
        try {
            // A malformed card file becomes a Refusal, so it is reported as a usage error and
            // nothing is written.
            card.LoadFromFile(args.File);
        } catch (const DataFileError& e) {
            throw Refusal{e.what()};
        }
    } else {
        for (int i = 1; i <= 4; ++i) {
            card.SetMatchup(i, MatchupFor(db, args.Bouts[static_cast<std::size_t>(i - 1)], i));
        }
    }
    // --location replaces any location from the card file, and the card is refused if neither
    // source supplies a named location.
    if (args.LocationId) {
        const auto location = NLocations(db).Find(*args.LocationId);
        if (!location) throw Refusal{"no location has the id " + std::to_string(*args.LocationId)};
        card.Location = *location;
    }
    if (card.Location.Name.empty()) {
        throw Refusal{"the card has no location; name one with --location ID"};
    }
    if (args.FightDate) card.FightDate = *args.FightDate;

    // Every fighter id may appear only once across the eight corners; a repeated id makes insert
    // return false.
    std::set<Long> onCard;
    for (int i = 1; i <= 4; ++i) {
        const CMatchup& m = card.Matchup(i);
        if (m.Description().empty()) throw Refusal{"slot " + std::to_string(i) + " holds no bout"};
        for (int k = 1; k <= 2; ++k) {
            if (!onCard.insert(m.FighterId[k]).second) {
                throw Refusal{"slot " + std::to_string(i) + ": " + m.FighterName(k) + " (" +
                              std::to_string(m.FighterId[k]) + ") fights twice on the card"};
            }
        }
    }
    for (int i = 1; i <= 4; ++i) {
        CardBout bout;
        try {
            // Each slot is built through BuildCardBout, and its CardError becomes a Refusal.
            bout = BuildCardBout(db, card, i);
        } catch (const CardError& e) {
            throw Refusal{e.what()};
        }
        // Odds are simulated only for slots without a line, so a line given in the card file is
        // kept.
        if (card.Matchup(i).OddsLine.empty()) SetOdds(card.Matchup(i), SimulateOdds(bout));
    }

    // Wagers are placed after the odds are known; when the same slot and corner are given twice,
    // the last one wins.
    for (const WagerOption& w : args.Wagers) card.Matchup(w.Slot).Wager[w.Fighter] = w.Dollars;
    std::int64_t total = 0;
    for (int i = 1; i <= 4; ++i) {
        const CMatchup& m = card.Matchup(i);
        // The two corners are summed in 64 bits before the totals are compared.
        const std::int64_t wagered = std::int64_t{m.Wager[1]} + m.Wager[2];
        // Any positive wager on an off-the-board line refuses the whole card.
        if (wagered > 0 && IsOffTheBoard(m.OddsLine)) {
            throw Refusal{"slot " + std::to_string(i) + " (" + m.Description() +
                          ") is off the board at " + m.OddsLine + "; no wagers are taken"};
        }
        total += wagered;
    }
    const std::int64_t bankroll = CBettor(db).Bankroll();
    // The total across all slots may equal the bankroll but may not exceed it.
    if (total > bankroll) {
        throw Refusal{"wagers of " + Money(static_cast<double>(total)) +
                      " are above the bankroll of " + Money(static_cast<double>(bankroll))};
    }
    card.HasWagers = total > 0;
    return card;
}

}  // namespace

// Parsing, opening the store and building the card share one try, so every Refusal exits with code
// 2 before anything is written; the Database is optional so it can be constructed inside the try
// and used after it.
int RunCard(CommandContext& ctx) {
    CardArgs args;
    std::optional<Database> db;
    CFightCard card;
    try {
        args = ParseArgs(ctx.args);
        db.emplace(ctx.env.DatabaseFile(), ctx.env.ResourcesPath() + "roster");
        card = BuildCard(*db, args);
    } catch (const Refusal& refusal) {
        ctx.err << "korvell-cli: " << refusal.Message << "\n";
        return kExitUsage;
    }
    // The card is saved only after every check has passed, and it is named after the file's title.
    if (!args.SaveFile.empty()) {
        card.Name = FileTitle(args.SaveFile);
        card.SaveToFile(args.SaveFile);
    }

    const std::uint64_t seed = args.Seed ? *args.Seed : SeededRandom::FreshSeed();
    // The TV roll has its own generator derived from the seed, so a given --seed repeats the
    // coverage.
    SeededRandom tvRoll(SeededRandom::DeriveSeed(seed, 0));
    const int coverage = TvCoverage(card.CardRating(), card.FightDate, tvRoll);
    NFighters fighters(*db);
    // purses[slot][corner] uses indexes 1 to 4 and 1 to 2; row 0 and column 0 stay zero.
    std::array<std::array<Single, 3>, 5> purses{};
    for (int i = 1; i <= 4; ++i) {
        for (int k = 1; k <= 2; ++k) {
            const auto f = fighters.Find(card.Matchup(i).FighterId[k]);
            // A fighter missing from the store is treated as not female when the purse is worked
            // out.
            purses[i][k] = Purse(card, i, k, f && f->IsFemale != 0, coverage);
        }
    }

    const std::string resultsFile = CardResultsFile(ctx.env.AppDataPath());
    // The results file is deleted before the run, so the text read back comes only from this card,
    // and it is deleted again once it has been read.
    DeleteFiles({resultsFile});
    // The CardResults filled by the run are kept here for UpdateCardFighters.
    auto ran = std::make_unique<CardResults>();
    const auto results =
        RunCardUndisplayed(*db, card, seed, resultsFile, {}, NTitles(*db).All(), ran.get());
    const std::string resultsText = FormatResultsText(resultsFile);
    DeleteFiles({resultsFile});

    // The wagers and the fighters' records go in together, against the account and the
    // records as stored now: all of it or, on any failure, none of it.
    CBettor bettor(*db);
    CBettor::Settlement settlement;
    // Before and After start equal, so a card without wagers shows an unchanged bankroll.
    settlement.Before = settlement.After = bettor.Bankroll();
    try {
        if (card.HasWagers) settlement = bettor.Settle(card, !args.Update);
        if (args.Update) UpdateCardFighters(*db, *ran);
    } catch (const BettingError& e) {
        ctx.err << "korvell-cli: " << e.what() << "; nothing was written\n";
        return kExitUsage;
    }

    // In JSON mode a single line is printed, with purses rounded to cents, and the text report is
    // skipped.
    if (args.Json) {
        nlohmann::json slots = nlohmann::json::array();
        for (int i = 1; i <= 4; ++i) {
            const CMatchup& m = card.Matchup(i);
            slots.push_back({{"slot", i},
                             {"description", m.Description()},
                             {"odds_line", m.OddsLine},
                             {"favorite", m.Favorite},
                             {"underdog", m.Underdog},
                             {"purses", {Cents(purses[i][1]), Cents(purses[i][2])}},
                             {"wagers", {m.Wager[1], m.Wager[2]}},
                             {"payouts", {Payout(m, 1), Payout(m, 2)}},
                             {"winner", m.Winner},
                             {"result", results[i].BoutResult},
                             {"round", results[i].CurrentRound}});
        }
        ctx.out << JsonLine(nlohmann::json{{"card_rating", card.CardRating()},
                                           {"tv_coverage", coverage},
                                           {"bankroll_before", settlement.Before},
                                           {"bankroll_after", settlement.After},
                                           {"slots", slots}})
                << "\n";
        return kExitOk;
    }

    std::ostream& out = ctx.out;
    out << "Fight card at " << card.Location.Name << ", " << FormatDate(card.FightDate, kDateFormat)
        << " (seed " << seed << ")\n";
    out << "Card rating " << card.CardRating() << ". " << TvCoverageText(coverage) << "\n";
    // Slots are printed from 4 down to 1.
    for (int i = 4; i >= 1; --i) {
        const CMatchup& m = card.Matchup(i);
        out << "\n" << SlotHeading(i) << "\n";
        out << "  " << m.Description(false, false, true) << "\n";
        out << "  Odds " << m.OddsLine << ": " << m.FighterName(m.Favorite) << " favorite, "
            << m.FighterName(m.Underdog) << " underdog"
            << (IsOffTheBoard(m.OddsLine) ? " (Off the Board)" : "") << "\n";
        out << "  Purses: " << m.FighterName(1) << " " << Money(purses[i][1]) << ", "
            << m.FighterName(2) << " " << Money(purses[i][2]) << "\n";
    }
    out << "\nResults\n" << resultsText;
    out << "\nBetting results for " << bettor.PlayerName() << "\n";
    if (!card.HasWagers) {
        out << "  No wagers.\n";
    } else {
        for (int i = 4; i >= 1; --i) {
            const CMatchup& m = card.Matchup(i);
            for (int k = 1; k <= 2; ++k) {
                // Only corners that carry a positive wager are listed.
                if (m.Wager[k] <= 0) continue;
                const double won = Payout(m, k);
                // A positive payout is shown rounded; anything else is reported as lost.
                out << "  " << Money(static_cast<double>(m.Wager[k])) << " on " << m.FighterName(k)
                    << " at " << m.OddsLine << ": "
                    << (won > 0 ? "pays " + Money(RoundHalfEven(won)) : std::string("lost"))
                    << "\n";
            }
        }
        out << "  Wagers " << Money(static_cast<double>(settlement.Wagered)) << ", winnings "
            << Money(RoundHalfEven(settlement.Won)) << "\n";
    }
    out << "Bankroll " << Money(static_cast<double>(settlement.Before)) << " -> "
        << Money(static_cast<double>(settlement.After)) << "\n";
    // Records are written only with --update, and this line reports it.
    if (args.Update) out << "The eight fighters' records were written to the store.\n";
    return kExitOk;
}

}  // namespace korvell::cli
