/*
 * Builds the printable reports. Each one opens its template from the environment's path, fills it,
 * and returns the document together with the template's page. Filling keeps an order that the
 * numbering needs: ReportCells is taken first, while only the template's own empty cells exist,
 * then the numbered cells and placeholders are set, and tables of generated HTML (results, rounds,
 * a fighter's bouts) are put in last. List reports fill an existing table row by row from
 * tab-separated lines instead. SheetOf copies a bout run's result into the BoutSheet that the
 * fight results and commentary reports read.
 */
#include "reports/reports.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <sstream>

#include "engine/career.h"
#include "engine/history_file.h"
#include "engine/round_stats.h"
#include "outside/bout.h"
#include "outside/collections.h"
#include "outside/fight_card.h"
#include "outside/formats.h"
#include "outside/lookup_tables.h"

namespace korvell::ui {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Every value goes through toHtmlEscaped, so a name holding '<' or '&' prints as text rather than
// markup.
QString Cell(const QString& text, const char* align = "left") {
    return QStringLiteral("<td align=\"%1\">%2</td>").arg(align, text.toHtmlEscaped());
}

// The same cell as a bold white heading on a dark background, used for every header row of the
// generated tables.
QString Heading(const QString& text, const char* align = "left") {
    return QStringLiteral(
               "<td align=\"%1\" style=\"font-weight:bold; color:#ffffff;"
               " background-color:#14283e;\">%2</td>")
        .arg(align, text.toHtmlEscaped());
}

}  // namespace

Report OpenReport(const Environment& env, ReportTemplate kind) {
    Report report;
    // A ReportError from LoadTemplate is not caught here and reaches the caller; report.Page is
    // the template's page.
    report.Page = LoadTemplate(*report.Document, FromUtf8(env.ReportTemplatePath(kind)));
    return report;
}

void InsertResultsTable(QTextDocument& document, const QString& placeholder,
                        const QString& resultsFile) {
    InsertResultsTable(document, placeholder, ReadHistoryFile(resultsFile.toStdString()).Lines);
}

void InsertResultsTable(QTextDocument& document, const QString& placeholder,
                        const std::vector<HistoryLine>& lines) {
    // Only the first occurrence of the placeholder becomes the table. A document without it is
    // left unchanged.
    QTextCursor at = document.find(placeholder, 0, QTextDocument::FindCaseSensitively);
    if (at.isNull()) return;
    at.removeSelectedText();
    QString html = QStringLiteral(
        "<table width=\"100%\" cellpadding=\"3\" cellspacing=\"0\" border=\"1\""
        " style=\"border-color:#9aa7b4;\"><tr>");
    html += Heading("No.", "right") + Heading("Bout") + Heading("Winner") + Heading("Result") +
            Heading("Round", "right") + Heading("Scheduled for", "right") + "</tr>";
    // Each line's text holds tab-separated fields, each of them trimmed. A line with fewer than
    // five fields is padded with empty ones, and one with more drops the rest, so every row has
    // six cells. For example the text 'A vs B\tA\tKO' gives Bout 'A vs B', Winner 'A', Result
    // 'KO', and empty Round and Scheduled for.
    for (const HistoryLine& line : lines) {
        QStringList fields;
        std::stringstream text(line.Text);
        for (std::string field; std::getline(text, field, '\t');) {
            fields << FromUtf8(field).trimmed();
        }
        while (fields.size() < 5) fields << QString();
        html += "<tr>" + Cell(QString::number(line.Number), "right") + Cell(fields[0]) +
                Cell(fields[1]) + Cell(fields[2]) + Cell(fields[3], "right") +
                Cell(fields[4], "right") + "</tr>";
    }
    html += "</table>";
    at.insertHtml(html);
}

Report FightCardResultsReport(const Environment& env, const QString& resultsFile,
                              const CFightCard& card) {
    Report report = OpenReport(env, ReportTemplate::FightCardResults);
    QTextDocument& document = *report.Document;
    ReplacePlaceholder(document, "(FightCardName)", "Fight Card");
    ReplacePlaceholder(document, "(Location)", FromUtf8(card.Location.Name));
    ReplacePlaceholder(document, "(Date)", FromUtf8(FormatDate(card.FightDate, kDateFormat)));
    InsertResultsTable(document, "(Results)", resultsFile);
    return report;
}

ReportTemplate TournamentTemplateFor(int names) {
    // For example 14 names give Tournament4, 15 to 30 names give Tournament8, and 31 or more give
    // Tournament16.
    if (names <= 14) return ReportTemplate::Tournament4;
    if (names > 30) return ReportTemplate::Tournament16;
    return ReportTemplate::Tournament8;
}

Report TournamentResultsReport(const Environment& env, const QString& resultsFile,
                               const QString& winner, const QString& name, const CBout& bout,
                               const QStringList& names) {
    Report report = OpenReport(env, TournamentTemplateFor(int(names.size())));
    QTextDocument& document = *report.Document;
    // The numbered fields first, while the template's empty cells are still its own.
    ReportCells cells(document);
    // Set returns false past the template's last empty cell, so names beyond it are left out.
    for (int n = 1; n <= int(names.size()); ++n) cells.Set(n, names[n - 1]);
    ReplacePlaceholder(document, "(TournamentName)", name);
    ReplacePlaceholder(document, "(Location)", FromUtf8(bout.Location.Name));
    ReplacePlaceholder(document, "(Date)", FromUtf8(FormatDate(bout.FightDate, kDateFormat)));
    ReplacePlaceholder(document, "(Decision)", winner);
    InsertResultsTable(document, "(Results)", resultsFile);
    return report;
}

Report SchedulerResultsReport(const Environment& env, const QString& summary,
                              const std::vector<HistoryLine>& details) {
    Report report = OpenReport(env, ReportTemplate::SchedulerResults);
    QTextDocument& document = *report.Document;
    ReplacePlaceholder(document, "(ScheduleName)", "Fight Scheduler");
    ReplacePlaceholder(document, "(Summary)", summary);
    InsertResultsTable(document, "(Results)", details);
    return report;
}

void FillListTable(QTextDocument& document, const QString& placeholder, const QString& text) {
    QTextCursor at = document.find(placeholder, 0, QTextDocument::FindCaseSensitively);
    QTextTable* table = at.isNull() ? nullptr : at.currentTable();
    // With the placeholder outside any table, the text simply takes its place. Inside a table, the
    // placeholder's row becomes the first row of the list.
    if (!table) {
        ReplacePlaceholder(document, placeholder, text);
        return;
    }
    const QTextCharFormat look = at.charFormat();
    const int row = table->cellAt(at.selectionStart()).row();
    // An empty list becomes a single line in the placeholder's own character format, written over
    // the placeholder.
    if (text.isEmpty()) {
        at.insertText(QStringLiteral("None on record."), look);
        return;
    }
    at.removeSelectedText();
    const int columns = table->columns();
    // Splits the cell at column 0 of that row down to one row and one column, so a span across the
    // row no longer hides the other columns' cells.
    table->splitCell(row, 0, 1, 1);
    // Each field as its column's heading stands, in the row above.
    std::vector<Qt::Alignment> alignments(std::size_t(columns), Qt::AlignLeft);
    // With the placeholder in the first row there is no heading row above it, and every field
    // stays left aligned.
    if (row > 0) {
        for (int c = 0; c < columns; ++c) {
            alignments[std::size_t(c)] =
                table->cellAt(row - 1, c).firstCursorPosition().blockFormat().alignment();
        }
    }
    const QStringList lines = text.split('\n');
    // Rows for the lines after the first are inserted right below, so the list grows downward from
    // the placeholder's row.
    if (lines.size() > 1) table->insertRows(row + 1, int(lines.size()) - 1);
    for (int n = 0; n < int(lines.size()); ++n) {
        // For example, with three columns the line 'a\tb\tc\td' fills 'a', 'b' and 'c d'. A line
        // with fewer fields leaves its last cells empty.
        QStringList fields = lines[n].split('\t');
        // What does not fit the columns stays with the last one.
        while (fields.size() > columns) {
            const QString extra = fields.takeLast();
            fields.last() += ' ' + extra;
        }
        for (int c = 0; c < int(fields.size()); ++c) {
            QTextCursor cell = table->cellAt(row + n, c).firstCursorPosition();
            QTextBlockFormat block = cell.blockFormat();
            block.setAlignment(alignments[std::size_t(c)]);
            cell.setBlockFormat(block);
            // Each field is trimmed and takes the placeholder's character format.
            cell.insertText(fields[c].trimmed(), look);
        }
    }
}

namespace {

const QString kDivisionPlaceholder = QStringLiteral("(Division)");

// Takes the line (block) the cursor is in out of the document.
void RemoveLine(QTextCursor at) {
    // The block's text is removed first. Then the separator before it is deleted, which joins the
    // now empty line onto the one above. At the first position of a cell or frame there is no line
    // above within it, so an empty block stays there.
    at.movePosition(QTextCursor::StartOfBlock);
    at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    at.removeSelectedText();
    const QTextTable* table = at.currentTable();
    const int first =
        table ? table->cellAt(at).firstPosition() : at.currentFrame()->firstPosition();
    if (at.position() > first) at.deletePreviousChar();
}

Report FilledList(const Environment& env, ReportTemplate kind, const QString& text,
                  const QString& division) {
    // Indexed by the ReportTemplate value, so kinds 0 to 7 must be the eight list templates in
    // this order. Any larger value throws ReportError before a template is read.
    static const std::array<QString, 8> kPlaceholders = {"(Announcers)", "(Cornermen)", "(Judges)",
                                                         "(Referees)",   "(Locations)", "(Groups)",
                                                         "(Titles)",     "(Rankings)"};
    const auto index = static_cast<std::size_t>(kind);
    if (index >= kPlaceholders.size()) {
        throw ReportError("not a list report: " + std::to_string(index));
    }
    Report report = OpenReport(env, kind);
    QTextDocument& document = *report.Document;
    // The placeholder is written with a typographic apostrophe (U+2019). The search is exact, so a
    // template using a straight apostrophe is not matched.
    ReplacePlaceholder(document, QStringLiteral("(Today\u2019s Date)"),
                       FromUtf8(FormatDate(Date::Today(), kShortDateName)));
    if (division.isEmpty()) {
        // A ranking printed without saying which one leaves out the line that would say so.
        for (QTextCursor at = document.find(kDivisionPlaceholder); !at.isNull();
             at = document.find(kDivisionPlaceholder)) {
            RemoveLine(at);
        }
    } else {
        ReplacePlaceholder(document, kDivisionPlaceholder, division);
    }
    FillListTable(document, kPlaceholders[index], text);
    return report;
}

}  // namespace

Report ListReport(const Environment& env, ReportTemplate kind, const QString& text) {
    return FilledList(env, kind, text, QString());
}

Report RankingsReport(const Environment& env, const QString& division, const QString& text) {
    return FilledList(env, ReportTemplate::Rankings, text, division);
}

namespace {

QString Ratio(double value) {
    return FromUtf8(FormatNumber(value, kFormatRatio));
}

// Fighter k's values in the order of the sheet's statistics rows.
QStringList StatisticsOf(const BoutSheet& sheet, int k) {
    // k is 1 or 2, a fighter's index in sheet.Fighters; o is the other fighter.
    const CCombatant& f = sheet.Fighters[k];
    const CCombatant& o = sheet.Fighters[k == 1 ? 2 : 1];
    // The per-round arrays are read at the current round clamped to 0..15, so a round outside that
    // range reads its nearest end.
    const auto r = static_cast<std::size_t>(std::clamp<int>(sheet.State.CurrentRound, 0, 15));
    const CFighter& c = f.Fighter;
    // The fifth value is the fighter's punching plus the opponent's defense in that round, summed
    // as long.
    QStringList values = {QString::number(f.ControlFactor[r]),
                          QString::number(f.HittingPower[r]),
                          QString::number(f.Stamina[r]),
                          QString::number(f.Defense[r]),
                          QString::number(long(f.Punching[r]) + o.Defense[r]),
                          QString::number(f.Counterpunching[r]),
                          QString::number(f.ChinVsKnockdown[r]),
                          QString::number(c.ChinVsKnockout),
                          QString::number(c.Recovery)};
    // The landed totals for kinds 1 to 5, each multiplied by 4.
    for (int kind = 1; kind <= 5; ++kind) values << QString::number(4 * f.LandedTotal(kind, 0));
    values << FromUtf8(PunchingAccuracyText(f)) << QString::number(f.KnockdownsScored)
           << QString::number(CutCount(f))
           << QString::number(sheet.State.PointsDeducted[static_cast<std::size_t>(k)])
           << FromUtf8(c.RecordText()) << Ratio(c.WinPct()) << QString::number(c.Knockouts)
           << QString::number(c.TKOs) << Ratio(c.KnockoutPct())
           << Ratio(double(c.PerformanceRating)) << QString::number(c.KnockdownsFor)
           << QString::number(c.KnockdownsAgainst) << Ratio(c.PunchingAccuracy())
           << Ratio(c.OpponentPunchingAccuracy()) << QString::number(c.Cuts)
           << QString::number(c.OpCuts) << QString::number(c.TotalRounds);
    // 31 values in all: 9 ratings, 5 landed totals, 4 bout figures and 13 career figures.
    // FightResultsReport puts row i (counting from 0) into cells 4+2i and 5+2i, so row 30 fills
    // cells 64 and 65.
    return values;
}

// The rounds fought, a row each: both fighters' punches thrown and landed, the jabs and the
// power punches among them, knockdowns scored and points, under the fighters' names; the bout's
// figures last.
void InsertRoundsTable(QTextDocument& document, const BoutSheet& sheet) {
    QTextCursor at =
        document.find(QStringLiteral("(Rounds)"), 0, QTextDocument::FindCaseSensitively);
    if (at.isNull()) return;
    at.removeSelectedText();
    const BoutRoundStats stats = CollectRoundStats(sheet.Fighters, sheet.State);
    QString html = QStringLiteral(
        "<table width=\"100%\" cellpadding=\"2\" cellspacing=\"0\" border=\"1\""
        " style=\"border-color:#9aa7b4; font-size:8pt;\"><tr>");
    // A blank corner cell comes first. Each fighter's last name then spans that fighter's six
    // columns, by adding colspan to the heading's <td>, which makes 13 columns in all.
    html += Heading(QString());
    for (int k = 1; k <= 2; ++k) {
        html += Heading(FromUtf8(sheet.Fighters[k].Fighter.LastName), "center")
                    .replace(QStringLiteral("<td "), QStringLiteral("<td colspan=\"6\" "));
    }
    html += QStringLiteral("</tr><tr>") + Heading(QStringLiteral("Round"));
    for (int k = 1; k <= 2; ++k) {
        for (const char* column : {"Thrown", "Landed", "Jabs", "Power", "KDs", "Pts"}) {
            html += Heading(QString::fromLatin1(column), "right");
        }
    }
    html += QStringLiteral("</tr>");
    // Adds one row: the round label, then six figures for fighter 1 and six for fighter 2.
    const auto row = [&html](const QString& round, const RoundPunchStats& a,
                             const RoundPunchStats& b) {
        html += QStringLiteral("<tr>") + Cell(round);
        for (const RoundPunchStats* f : {&a, &b}) {
            for (const Long value :
                 {f->Thrown, f->Landed, f->JabsLanded, f->PowerLanded, f->Knockdowns, f->Points}) {
                html += Cell(QString::number(value), "right");
            }
        }
        html += QStringLiteral("</tr>");
    };
    // Rounds run from 1 up to stats.Rounds; the Bout row with the totals follows them.
    for (int r = 1; r <= stats.Rounds; ++r) {
        const RoundStats& round = stats.Round[static_cast<std::size_t>(r)];
        row(QString::number(r), round.Fighters[1], round.Fighters[2]);
    }
    row(QStringLiteral("Bout"), stats.Bout[1], stats.Bout[2]);
    html += QStringLiteral("</table>");
    at.insertHtml(html);
}

QString DecisionLine(const BoutSheet& sheet) {
    const Integer winner = sheet.State.BoutWinner;
    // Any winner other than 1 or 2 counts as a draw. Otherwise the line is the winner's trimmed
    // display name, then ResultText for the bout's result with the loser's last name, then the
    // current round.
    if (winner != 1 && winner != 2) return QStringLiteral("This fight was a Draw");
    const CFighter& won = sheet.Fighters[winner].Fighter;
    const CFighter& lost = sheet.Fighters[winner == 1 ? 2 : 1].Fighter;
    return FromUtf8(won.DisplayName(0)).trimmed() + " wins by " +
           FromUtf8(ResultText(sheet.State.BoutResult, lost.LastName, false)) + " in Round " +
           QString::number(sheet.State.CurrentRound);
}

}  // namespace

BoutSheet SheetOf(const BoutRunResult& result, const CBout& bout) {
    // State gets only the fields set here from the result; any other field keeps what a new
    // BoutSheet gives it.
    BoutSheet sheet;
    sheet.Fighters = result.Fighters;
    sheet.Bout = bout;
    sheet.State.CurrentRound = result.CurrentRound;
    sheet.State.SecondsLeft = result.SecondsLeft;
    sheet.State.BoutResult = result.BoutResult;
    sheet.State.BoutWinner = result.BoutWinner;
    sheet.State.ResultDetail = result.ResultDetail;
    sheet.State.PointsDeducted = result.PointsDeducted;
    sheet.State.JudgesTenPointCards = result.JudgesTenPointCards;
    sheet.Commentary = result.Commentary;
    return sheet;
}

Report FightResultsReport(const Environment& env, const BoutSheet& sheet) {
    Report report = OpenReport(env, ReportTemplate::FightResults);
    QTextDocument& document = *report.Document;
    ReportCells cells(document);
    const CBout& bout = sheet.Bout;
    // Cells 1 to 3 take the place, the date of the fight and the decision line.
    cells.Set(1, FromUtf8(bout.Location.Name));
    cells.Set(2, FromUtf8(FormatDate(bout.FightDate, kDateFormat)));
    cells.Set(3, DecisionLine(sheet));
    // The statistics rows, each with fighter A's field, then fighter B's.
    const QStringList a = StatisticsOf(sheet, 1);
    const QStringList b = StatisticsOf(sheet, 2);
    for (int row = 0; row < int(a.size()); ++row) {
        cells.Set(4 + 2 * row, a[row]);
        cells.Set(5 + 2 * row, b[row]);
    }
    // Cell 66 follows the last statistics cell, 65. The three judges' names then go to cells 67 to
    // 69.
    cells.Set(66, FromUtf8(FormatDate(Date::Today(), kDateFormat)));
    for (int judge = 1; judge <= 3; ++judge) {
        cells.Set(66 + judge, FromUtf8(bout.Judge[static_cast<std::size_t>(judge)].Name));
    }
    // The three cards: 47 fields each, from field 70.
    for (int judge = 1; judge <= 3; ++judge) {
        // Within a card, cells base to base+14 hold the round numbers. Fighter 1's scores fill
        // base+15 to base+29, with the total at base+30. Fighter 2's scores fill base+31 to
        // base+45, with the total at base+46. For judge 2 (base 117), fighter 2's round 3 score
        // lands in 117+30+1+2 = 150, and judge 3's card ends at cell 210.
        const int base = 70 + (judge - 1) * 47;
        for (int round = 1; round <= 15; ++round) {
            // Rounds past the scheduled count get a blank number, though their score cells are
            // still filled from ScoreCardText.
            cells.Set(base + round - 1,
                      round <= bout.ScheduledRounds ? QString::number(round) : QString());
            for (int k = 1; k <= 2; ++k) {
                cells.Set(base + 15 * k + (k - 1) + round - 1,
                          FromUtf8(ScoreCardText(sheet.Fighters, sheet.State, judge, k, round)));
            }
        }
        for (int k = 1; k <= 2; ++k) {
            cells.Set(base + 15 * k + (k - 1) + 15,
                      QString::number(sheet.Fighters[k].JudgeTotal(judge, 0)));
        }
    }
    ReplacePlaceholder(document, "(FtrA)", FromUtf8(sheet.Fighters[1].Fighter.LastName));
    ReplacePlaceholder(document, "(FtrB)", FromUtf8(sheet.Fighters[2].Fighter.LastName));
    // After the numbered fields, whose count the new table's cells would otherwise join.
    InsertRoundsTable(document, sheet);
    return report;
}

namespace {

// The log as a page of fixed-width text lays it out, redrawn for the sheet: its heading lines,
// centred there with spaces, are centred as lines of their own, and its rules of dashes take
// the heading's look from end to end (the texts it emphasises cover them only in steps).
void DressLog(QTextDocument& document, const QTextTableCell& cell, const QTextCharFormat& heading) {
    // An invalid cell, which Cell gives when the template has fewer than five numbered cells,
    // leaves the document unchanged.
    if (!cell.isValid()) return;
    for (QTextBlock block = document.findBlock(cell.firstPosition());
         block.isValid() && block.position() < cell.lastPosition(); block = block.next()) {
        const QString text = block.text();
        QTextCursor line(block);
        // A line made only of dashes gets the heading format from its start to its end.
        if (!text.isEmpty() && text.count('-') == text.size()) {
            line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            line.mergeCharFormat(heading);
            continue;
        }
        qsizetype spaces = 0;
        while (spaces < text.size() && text[spaces] == ' ') ++spaces;
        // Lines without leading spaces, and lines of spaces only, are left as they are.
        if (spaces == 0 || spaces == text.size()) continue;
        QTextBlockFormat format = line.blockFormat();
        format.setAlignment(Qt::AlignHCenter);
        line.setBlockFormat(format);
        // For example '     ROUND 3' is centred and its five leading spaces are removed, giving
        // 'ROUND 3'.
        line.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, int(spaces));
        line.removeSelectedText();
    }
}

}  // namespace

Report CommentarySheetReport(const Environment& env, const BoutSheet& sheet) {
    Report report = OpenReport(env, ReportTemplate::CommentarySheet);
    QTextDocument& document = *report.Document;
    ReportCells cells(document);
    cells.Set(1, FromUtf8(FormatDate(Date::Today(), kShortDateName)));
    cells.Set(2, FromUtf8(sheet.Fighters[1].Fighter.DisplayName(0)).trimmed() + " vs " +
                     FromUtf8(sheet.Fighters[2].Fighter.DisplayName(0)).trimmed());
    cells.Set(3, FromUtf8(sheet.Bout.Location.Name));
    cells.Set(4, FromUtf8(FormatDate(sheet.Bout.FightDate, kDateFormat)));
    QString log = FromUtf8(sheet.Commentary);
    // CR LF pairs become single newlines, and leading blank lines and trailing whitespace are cut,
    // so the log cell starts and ends on text.
    log.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (log.startsWith('\n')) log.remove(0, 1);
    while (!log.isEmpty() && log.back().isSpace()) log.chop(1);
    cells.Set(5, log);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(QColor(0x14, 0x28, 0x3e));
    // Both formats apply wherever the text occurs in the whole document, not only inside the log
    // cell.
    FormatOccurrences(document, QStringLiteral("---------"), heading);
    FormatOccurrences(document, QStringLiteral("ROUND"), heading);
    // DressLog runs afterwards, so it works on the log as filled and overrides the partial
    // formatting of the dash lines.
    DressLog(document, cells.Cell(5), heading);
    return report;
}

Report FighterRecordReport(const Environment& env, Database& db, const CFighter& f) {
    Report report = OpenReport(env, ReportTemplate::FighterRecord);
    QTextDocument& document = *report.Document;
    ReportCells cells(document);
    auto fixed = [](double value) { return FromUtf8(FormatNumber(value, kFormatFixed2)); };
    // values lists the cells in order, with cell n taking values[n-1]: 5 texts, 26 ratings, 2 more
    // texts, 10 punch shares, 10 counts, 7 derived figures and 2 cornermen, 62 in all.
    QStringList values = {
        FromUtf8(f.DisplayName(0)).trimmed(), FromUtf8(AttributeText(0, f.Handedness)),
        FromUtf8(AttributeText(1, f.CareerStatus)), FromUtf8(AttributeText(2, f.Heritage)),
        FromUtf8(AttributeText(3, f.IsFemale))};
    for (const Integer rating :
         {f.CFvsBoxer,      f.CFvsSlugger,    f.HittingPower,     f.ChinVsKnockdown,
          f.ChinVsKnockout, f.Recovery,       f.ResistanceToCuts, f.AbsorbPunishment,
          f.KillerInstinct, f.Aggressiveness, f.Endurance,        f.Defense,
          f.FastStarter,    f.FightOnRopes,   f.Punching,         f.Counterpunching,
          f.PunchesMissed,  f.Clinching,      f.Conditioning,     f.Intellect,
          f.Proficiency,    f.FightInside,    f.FightOutside,     f.CoverUp,
          f.GoForKnockout,  f.DrawPower}) {
        values << QString::number(rating);
    }
    values << FromUtf8(AttributeText(4, f.Style)) << FromUtf8(AttributeText(5, f.Fouls));
    for (const Single share :
         {f.Jabs2Pt, f.Jabs3Pt, f.Hooks2Pt, f.Hooks3Pt, f.Crosses2Pt, f.Crosses3Pt,
          f.Combinations2Pt, f.Combinations3Pt, f.Uppercuts2Pt, f.Uppercuts3Pt}) {
        values << fixed(double(share));
    }
    for (const Long count : {f.Wins, f.Losses, f.Draws, f.Knockouts, f.TKOs, f.KnockdownsFor,
                             f.KnockdownsAgainst, f.Cuts, f.OpCuts, f.TotalRounds}) {
        values << QString::number(count);
    }
    values << Ratio(f.WinPct()) << Ratio(f.KnockoutPct()) << Ratio(f.PunchingAccuracy())
           << Ratio(f.OpponentPunchingAccuracy()) << fixed(double(f.PerformanceRating))
           << QString::number(f.OverallRating()) << fixed(f.AverageRounds());
    const NCornermen cornermen(db);
    for (const Long id : {f.TrainerId, f.CutManId}) {
        // A trainer or cut man that is not found leaves an empty cell, so the values after it keep
        // their numbers.
        const auto corner = cornermen.Find(id);
        values << (corner ? FromUtf8(corner->Name) : QString());
    }
    // Values past the template's count of empty cells are dropped, because Set returns false for
    // them.
    for (int n = 1; n <= int(values.size()); ++n) cells.Set(n, values[n - 1]);

    // His bouts, oldest first, as a table.
    QTextCursor at = document.find("(Results)", 0, QTextDocument::FindCaseSensitively);
    // Without the (Results) placeholder the report gets no bouts table.
    if (!at.isNull()) {
        at.removeSelectedText();
        // A fighter with id 0 is not looked up and counts as having no bouts.
        const std::vector<CHistoryEntry> history = f.FighterId != 0
                                                       ? NFighters(db).HistoryRecords(f.FighterId)
                                                       : std::vector<CHistoryEntry>{};
        if (history.empty()) {
            at.insertText(QStringLiteral("No bouts on record."));
        } else {
            QString html = QStringLiteral(
                "<table width=\"100%\" cellpadding=\"3\" cellspacing=\"0\" border=\"1\""
                " style=\"border-color:#9aa7b4;\"><tr>");
            html += Heading("Date") + Heading("Opponent") + Heading("Decision") +
                    Heading("Round of", "right") + Heading("Notes") + "</tr>";
            for (const CHistoryEntry& h : history) {
                // Each bout gives its date, the opponent, the result and decision joined by ' - ',
                // and the rounds. For example LastRound 7 and ScheduledRounds 10 give '7 of 10'.
                html += "<tr>" + Cell(FromUtf8(FormatDate(h.FightDate, kShortDateName))) +
                        Cell(FromUtf8(h.Opponent)) +
                        Cell(FromUtf8(h.WonLostDraw + " - " + h.Decision)) +
                        Cell(QStringLiteral("%1 of %2").arg(h.LastRound).arg(h.ScheduledRounds),
                             "right") +
                        Cell(FromUtf8(h.Notes)) + "</tr>";
            }
            at.insertHtml(html + "</table>");
        }
    }
    return report;
}

}  // namespace korvell::ui
