#include "commentary/commentary_text.h"

#include <charconv>

#include "engine/bout_context.h"
#include "engine/display.h"
#include "outside/formats.h"
#include "outside/text_services.h"

namespace korvell {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Replaces a placeholder only when it is there, so a replacement that costs something (a roll,
// a lookup) is made only for texts that use it.
void Fill(std::string& text, std::string_view placeholder, std::string_view value) {
    if (text.find(placeholder) != std::string::npos) text = Replace(text, placeholder, value);
}

std::string TextOf(const BoutContext& bout, Long id) {
    return bout.Texts ? bout.Texts(id) : std::string();
}

bool HasParenthesis(std::string_view text) {
    for (const char c : text) {
        if (c == '(' || c == ')') return true;
    }
    return false;
}

// The string-table id of the punch's name, rolling for a combination's; 0 for an impossible
// punch type, which is reported.
Long PunchNameId(BoutContext& bout, int PunchType) {
    switch (PunchType) {
        case 1:
        case 6:
            return 3801;
        case 2:
        case 7:
            return 3802;
        case 3:
        case 8:
            return 3803;
        case 4:
        case 9:
            return bout.Roll(2) == 1 ? 3804 : 3805;
        case 5:
        case 10:
            return 3806;
        default:
            bout.Screen().MessageBox("Stop in pvtGetPunchName");
            return 0;
    }
}

std::string_view PositionWord(BoutContext& bout, int RingPosition) {
    switch (RingPosition) {
        case 1:
            return "left";
        case 9:
            return "right";
        case 2:
            return bout.Roll(2) == 1 ? "upper " : "far ";
        case 8:
            return bout.Roll(2) == 1 ? "lower " : "near ";
        default:
            return {};
    }
}

void AppendNumber(std::string& out, int value) {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// What one filling is asked for: fighter A (a) and B (b) as indexes into the context's arrays.
struct FillRequest {
    BoutContext& bout;
    const CommentaryContext& context;
    std::size_t a;
    std::size_t b;
    bool UseCutMan;
    bool UseTrainer;
    bool EyeIsLeft;
    int PunchType;
    int RingPosition;
};

// The placeholders in their fixed order, each replaced everywhere before the next is looked
// for, so a value that spells a later placeholder has it filled in turn. A known punch name
// (already rolled for) is used instead of asking for one.
std::string FilledInTurn(std::string text, const FillRequest& r, const std::string* punchName) {
    const CommentaryContext& context = r.context;
    const std::size_t a = r.a;
    const std::size_t b = r.b;
    Fill(text, "(FtrA)", context.FighterLastName[a]);
    Fill(text, "(FtrB)", context.FighterLastName[b]);
    Fill(text, "(FtrNameA)", context.FighterFullName[a]);
    Fill(text, "(FtrNameB)", context.FighterFullName[b]);
    Fill(text, "(RefX)", context.RefereeName);
    Fill(text, "(Round#)", std::to_string(r.bout.State.CurrentRound));
    Fill(text, "(TotalRounds#)", std::to_string(context.TotalRounds));
    Fill(text, "(FightDate)", context.FightDateText);
    if (text.find("(punch)") != std::string::npos) {
        text =
            Replace(text, "(punch)", punchName ? *punchName : pvtGetPunchName(r.bout, r.PunchType));
    }
    Fill(text, "(/Q)", "\"");
    Fill(text, "(/P)", kLineBreak);
    Fill(text, "(/I)", "");
    Fill(text, "(eye)", r.EyeIsLeft ? "left" : "right");
    if (r.RingPosition != 0) {
        const std::string_view word = PositionWord(r.bout, r.RingPosition);
        Fill(text, "(FN)", word);
        Fill(text, "(LR)", word);
    }
    if (r.UseCutMan) Fill(text, "(CMan)", context.CutManName[a]);
    if (r.UseTrainer) Fill(text, "(CMan)", context.TrainerName[a]);
    static constexpr std::array<std::string_view, 5> kPronounsA = {"(heA)", "(HeA)", "(hisA)",
                                                                   "(HisA)", "(himA)"};
    static constexpr std::array<std::string_view, 5> kPronounsB = {"(heB)", "(HeB)", "(hisB)",
                                                                   "(HisB)", "(himB)"};
    for (std::size_t p = 0; p < 5; ++p) Fill(text, kPronounsA[p], context.Pronouns[a][p]);
    for (std::size_t p = 0; p < 5; ++p) Fill(text, kPronounsB[p], context.Pronouns[b][p]);
    Fill(text, "(AnnX)", context.AnnouncerName);
    return text;
}

// The bout's own value for a slot that names someone or something of the bout; nullptr for
// the slots whose values are fixed words, numbers, rolls or the placeholder itself.
inline const std::string* ContextValue(const FillRequest& r, Placeholder slot) {
    const CommentaryContext& c = r.context;
    const auto pronoun = [&](std::size_t who, Placeholder first) {
        return &c.Pronouns[who][static_cast<std::size_t>(slot) - static_cast<std::size_t>(first)];
    };
    switch (slot) {
        case Placeholder::FtrA:
            return &c.FighterLastName[r.a];
        case Placeholder::FtrB:
            return &c.FighterLastName[r.b];
        case Placeholder::FtrNameA:
            return &c.FighterFullName[r.a];
        case Placeholder::FtrNameB:
            return &c.FighterFullName[r.b];
        case Placeholder::RefX:
            return &c.RefereeName;
        case Placeholder::FightDate:
            return &c.FightDateText;
        case Placeholder::CMan:
            if (r.UseCutMan) return &c.CutManName[r.a];
            return r.UseTrainer ? &c.TrainerName[r.a] : nullptr;
        case Placeholder::heA:
        case Placeholder::HeA:
        case Placeholder::hisA:
        case Placeholder::HisA:
        case Placeholder::himA:
            return pronoun(r.a, Placeholder::heA);
        case Placeholder::heB:
        case Placeholder::HeB:
        case Placeholder::hisB:
        case Placeholder::HisB:
        case Placeholder::himB:
            return pronoun(r.b, Placeholder::heB);
        case Placeholder::AnnX:
            return &c.AnnouncerName;
        default:
            return nullptr;
    }
}

// Whether every value this text takes from the bout is free of parentheses: then no value can
// spell or break up a placeholder, and the slots may be filled in one pass.
bool ValuesArePlain(const ParsedText& parsed, const FillRequest& r) {
    for (const TextPiece& piece : parsed.Pieces) {
        if (piece.IsLiteral()) continue;
        const std::string* value = ContextValue(r, piece.Slot);
        if (value && HasParenthesis(*value)) return false;
    }
    return true;
}

// Appends the parsed text with every slot filled: the same text as FilledInTurn gives, when
// the text and its values are plain (see ValuesArePlain), and the same rolls in the same order.
// Returns false, having rolled nothing but the punch, when the punch's name is not plain; the
// name is then left in punchName for the placeholder-by-placeholder filling.
bool AppendFilled(std::string& out, const ParsedText& parsed, const StringTable& table,
                  const FillRequest& r, std::string& punchName) {
    std::string_view punch;
    if (parsed.HoldsPlaceholder(Placeholder::Punch)) {
        const Long id = PunchNameId(r.bout, r.PunchType);
        if (id != 0) {
            const ParsedText name = table.Parsed(id);
            if (!name.Plain || name.Holds != 0) {
                punchName = std::string(name.Text);
                return false;
            }
            punch = name.Text;
        }
    }
    const std::string_view word =
        r.RingPosition != 0 ? PositionWord(r.bout, r.RingPosition) : std::string_view();
    out.reserve(out.size() + parsed.Text.size() + 64);
    for (const TextPiece& piece : parsed.Pieces) {
        if (piece.IsLiteral()) {
            out.append(parsed.Piece(piece));
            continue;
        }
        if (const std::string* value = ContextValue(r, piece.Slot)) {
            out.append(*value);
            continue;
        }
        switch (piece.Slot) {
            case Placeholder::RoundNumber:
                AppendNumber(out, r.bout.State.CurrentRound);
                break;
            case Placeholder::TotalRounds:
                AppendNumber(out, r.context.TotalRounds);
                break;
            case Placeholder::Punch:
                out.append(punch);
                break;
            case Placeholder::Quote:
                out.push_back('"');
                break;
            case Placeholder::Paragraph:
                out.append(kLineBreak);
                break;
            case Placeholder::Ignore:
                break;
            case Placeholder::Eye:
                out.append(r.EyeIsLeft ? "left" : "right");
                break;
            case Placeholder::FN:
            case Placeholder::LR:
                // Without a position the placeholders stay.
                out.append(r.RingPosition != 0 ? word : parsed.Piece(piece));
                break;
            default:
                // "(CMan)" nobody was asked for, and the announcement's own placeholders.
                out.append(parsed.Piece(piece));
                break;
        }
    }
    return true;
}

}  // namespace

PronounSet PronounsFor(bool isFemale) {
    if (isFemale) return {"she", "She", "her", "Her", "her"};
    return {"he", "He", "his", "His", "him"};
}

void FillCommentaryContext(CommentaryContext& context, const FighterPair& Fighters,
                           const CBout& Options) {
    for (int i = 1; i <= 2; ++i) {
        const CCombatant& f = Fighters[i];
        const auto slot = static_cast<std::size_t>(i);
        // The spoken full name, "First Last": the listing form "Last, First" reads badly aloud.
        context.FighterFullName[slot] = f.Fighter.DisplayName(0);
        context.FighterLastName[slot] = f.Fighter.LastName;
        context.CutManName[slot] = f.CutMan.Name;
        context.TrainerName[slot] = f.Trainer.Name;
        context.Pronouns[slot] = PronounsFor(f.Fighter.IsFemale != 0);
    }
    context.FightDateText = FormatDate(Options.FightDate, kFormatLongDate);
    context.AnnouncerName = Options.Announcer.Name;
    context.RefereeName = Options.Referee.Name;
    context.TotalRounds = Options.ScheduledRounds;
    context.NoDisplay = Options.NoDisplay;
    context.PlainValues = true;
    for (std::size_t i = 1; i <= 2; ++i) {
        for (const std::string* value : {&context.FighterFullName[i], &context.FighterLastName[i],
                                         &context.CutManName[i], &context.TrainerName[i]}) {
            if (HasParenthesis(*value)) context.PlainValues = false;
        }
        for (const std::string& pronoun : context.Pronouns[i]) {
            if (HasParenthesis(pronoun)) context.PlainValues = false;
        }
    }
    for (const std::string* value :
         {&context.FightDateText, &context.AnnouncerName, &context.RefereeName}) {
        if (HasParenthesis(*value)) context.PlainValues = false;
    }
}

std::string pvtGetPunchName(BoutContext& bout, int PunchType) {
    const Long id = PunchNameId(bout, PunchType);
    return id == 0 ? std::string() : TextOf(bout, id);
}

std::string RingPositionWord(BoutContext& bout, int RingPosition) {
    return std::string(PositionWord(bout, RingPosition));
}

std::string GetCommentaryText(BoutContext& bout, const CommentaryContext& context, Long TextId,
                              int& WhichFighter, bool UseCutMan, bool UseTrainer, bool EyeIsLeft,
                              int PunchType, int RingPosition) {
    std::string text;
    AppendCommentaryText(text, bout, context, TextId, WhichFighter, UseCutMan, UseTrainer,
                         EyeIsLeft, PunchType, RingPosition);
    return text;
}

void AppendCommentaryText(std::string& out, BoutContext& bout, const CommentaryContext& context,
                          Long TextId, int& WhichFighter, bool UseCutMan, bool UseTrainer,
                          bool EyeIsLeft, int PunchType, int RingPosition) {
    if (WhichFighter == 0) WhichFighter = 1;
    // Anything but 2 is fighter 1's line, as OtherFighter reads it.
    const auto a = static_cast<std::size_t>(WhichFighter == 2 ? 2 : 1);
    const auto b = static_cast<std::size_t>(a == 1 ? 2 : 1);
    const FillRequest request{bout,       context,   a,         b,           UseCutMan,
                              UseTrainer, EyeIsLeft, PunchType, RingPosition};
    const StringTable* table = bout.Texts.Table();
    if (!table) {
        out += FilledInTurn(TextOf(bout, TextId), request, nullptr);
        return;
    }
    const ParsedText parsed = table->Parsed(TextId);
    if (!parsed.Plain || (!context.PlainValues && !ValuesArePlain(parsed, request))) {
        out += FilledInTurn(std::string(parsed.Text), request, nullptr);
        return;
    }
    std::string punchName;
    if (!AppendFilled(out, parsed, *table, request, punchName)) {
        out += FilledInTurn(std::string(parsed.Text), request, &punchName);
    }
}

void WriteCommentary(BoutContext& bout, const CommentaryContext& context, const std::string& Text,
                     int Colour, bool ContinueParagraph) {
    if (Text.empty()) return;
    std::string& log = bout.State.CommentaryLog;
    if (!ContinueParagraph) log += kLineBreak;
    log += Text;
    log += kLineBreak;
    if (context.NoDisplay) return;
    bout.Screen().WriteCommentaryLine(bout.State.CurrentRound, Text, Colour, ContinueParagraph);
    PauseAfterCommentary(bout, context);
}

void PauseAfterCommentary(BoutContext& bout, const CommentaryContext& context) {
    if (context.NoDisplay) return;
    Display& screen = bout.Screen();
    BoutState& state = bout.State;
    if (screen.AutoScroll()) {
        screen.Delay(screen.ScrollSpeed() * 10, state);
        return;
    }
    screen.EnableContinue(true, "Continue");
    state.ContinuePressed = 0;
    while (state.ContinuePressed == 0 && state.StopRequested == 0) screen.PumpEvents(state);
}

}  // namespace korvell
