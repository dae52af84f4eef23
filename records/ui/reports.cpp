/*
 * Fills report templates. OpenReport loads the template for a kind into a Report's document. The
 * fight card, tournament and scheduler reports replace text placeholders and swap "(Results)" for
 * an HTML table built from a results history file. ListReport drops caller-supplied text into the
 * single placeholder belonging to its kind, alongside today's date.
 */
#include "records/ui/reports.h"

#include <QTextCursor>
#include <sstream>

#include "engine/history_file.h"
#include "outside/bout.h"
#include "outside/fight_card.h"
#include "outside/formats.h"

namespace korvell::ui {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Text is HTML-escaped, so names containing < or & appear literally in the cell.
QString Cell(const QString& text, const char* align = "left") {
    return QStringLiteral("<td align=\"%1\">%2</td>").arg(align, text.toHtmlEscaped());
}

QString Heading(const QString& text, const char* align = "left") {
    return QStringLiteral(
               "<td align=\"%1\" style=\"font-weight:bold; color:#ffffff;"
               " background-color:#14283e;\">%2</td>")
        .arg(align, text.toHtmlEscaped());
}

}  // namespace

Report OpenReport(const Environment& env, ReportTemplate kind) {
    Report report;
    report.Page = LoadTemplate(*report.Document, FromUtf8(env.ReportTemplatePath(kind)));
    return report;
}

// Only the first case-sensitive match is replaced. Without a match the document is left alone and
// the results file is not read.
void InsertResultsTable(QTextDocument& document, const QString& placeholder,
                        const QString& resultsFile) {
    QTextCursor at = document.find(placeholder, 0, QTextDocument::FindCaseSensitively);
    if (at.isNull()) return;
    at.removeSelectedText();
    QString html = QStringLiteral(
        "<table width=\"100%\" cellpadding=\"3\" cellspacing=\"0\" border=\"1\""
        " style=\"border-color:#9aa7b4;\"><tr>");
    html += Heading("No.", "right") + Heading("Bout") + Heading("Winner") + Heading("Result") +
            Heading("Round", "right") + Heading("Scheduled for", "right") + "</tr>";
    // Each history line is split on tabs into bout, winner, result, round and scheduled rounds,
    // trimmed, and padded to five. For example, "A vs B\tA\tKO\t3" gives a row No., A vs B, A, KO,
    // 3 and a blank cell. Fields after the fifth are dropped.
    for (const HistoryLine& line : ReadHistoryFile(resultsFile.toStdString()).Lines) {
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

// Chooses the template by name count: 14 or fewer gives Tournament4, 15 to 30 gives Tournament8,
// and 31 or more gives Tournament16.
ReportTemplate TournamentTemplateFor(int names) {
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
    // Cells are numbered from 1, so names[0] goes to cell 1.
    for (int n = 1; n <= int(names.size()); ++n) cells.Set(n, names[n - 1]);
    ReplacePlaceholder(document, "(TournamentName)", name);
    ReplacePlaceholder(document, "(Location)", FromUtf8(bout.Location.Name));
    ReplacePlaceholder(document, "(Date)", FromUtf8(FormatDate(bout.FightDate, kDateFormat)));
    ReplacePlaceholder(document, "(Decision)", winner);
    InsertResultsTable(document, "(Results)", resultsFile);
    return report;
}

Report SchedulerResultsReport(const Environment& env, const QString& summary,
                              const QString& resultsFile) {
    Report report = OpenReport(env, ReportTemplate::SchedulerResults);
    QTextDocument& document = *report.Document;
    ReplacePlaceholder(document, "(ScheduleName)", "Fight Scheduler");
    ReplacePlaceholder(document, "(Summary)", summary);
    InsertResultsTable(document, "(Results)", resultsFile);
    return report;
}

Report ListReport(const Environment& env, ReportTemplate kind, const QString& text) {
    static const std::array<QString, 8> kPlaceholders = {"(Announcers)", "(Cornermen)", "(Judges)",
                                                         "(Referees)",   "(Locations)", "(Groups)",
                                                         "(Titles)",     "(Rankings)"};
    // The kind's enum value indexes the placeholder table, so only the first eight kinds, in this
    // order, are list reports. Any other kind throws ReportError naming its number.
    const auto index = static_cast<std::size_t>(kind);
    if (index >= kPlaceholders.size()) {
        throw ReportError("not a list report: " + std::to_string(index));
    }
    Report report = OpenReport(env, kind);
    QTextDocument& document = *report.Document;
    ReplacePlaceholder(document, QStringLiteral("(Today\u2019s Date)"),
                       FromUtf8(FormatDate(Date::Today(), kShortDateName)));
    ReplacePlaceholder(document, kPlaceholders[index], text);
    return report;
}

}  // namespace korvell::ui
