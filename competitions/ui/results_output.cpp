#include "competitions/ui/results_output.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>
#include <memory>
#include <sstream>

#include "competitions/card_bouts.h"
#include "engine/history_file.h"
#include "outside/files.h"
#include "screens/kit/screen_kit.h"
#include "shell/form_helpers.h"

namespace korvell::ui {

namespace {

// The bout's fields in the results file, each without the padding it was written with.
QStringList ResultFields(const HistoryLine& line) {
    QStringList fields;
    std::stringstream text(line.Text);
    for (std::string field; std::getline(text, field, '\t');) {
        fields << Text(field).trimmed();
    }
    return fields;
}

}  // namespace

void FormatResultsBox(QTextEdit* box, const QString& resultsFile) {
    box->setStyleSheet(
        "QTextEdit { color: #f4f6fa; background: #10243a; border: 1px solid #4c6a86;"
        " border-radius: 4px; font-size: 13px; }");
    box->clear();
    box->document()->setDocumentMargin(kResultsBoxInset);
    QList<QTextOption::Tab> tabs;
    for (std::size_t n = 0; n < kResultsTabStops.size(); ++n) {
        const bool right = n == 0 || n + 2 >= kResultsTabStops.size();
        tabs << QTextOption::Tab(Px(kResultsTabStops[n]),
                                 right ? QTextOption::RightTab : QTextOption::LeftTab);
    }
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    QTextCursor cursor(box->document());
    cursor.setBlockFormat(format);
    bool first = true;
    for (const HistoryLine& line : ReadHistoryFile(resultsFile.toStdString()).Lines) {
        if (!first) cursor.insertBlock(format);
        first = false;
        cursor.insertText(
            QStringLiteral("\t%1\t%2").arg(line.Number).arg(ResultFields(line).join('\t')));
    }
    box->moveCursor(QTextCursor::Start);
}

bool PrintResultsBox(QWidget* owner, const QTextEdit* box, const QString& title,
                     const QString& subtitle) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Print the %1").arg(title));
    if (dialog.exec() != QDialog::Accepted) return false;
    std::unique_ptr<QTextDocument> document(box->document()->clone());
    QTextCursor start(document.get());
    start.insertHtml(QStringLiteral("<h2>%1</h2><p>%2</p>")
                         .arg(title.toHtmlEscaped(), subtitle.toHtmlEscaped()));
    start.insertBlock();
    document->print(&printer);
    return true;
}

QString ResultsHtml(const QString& resultsFile, const QString& title, const QString& subtitle) {
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                       "</head>\n<body>\n<h1>%1</h1>\n<p>%2</p>\n"
                       "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n<tr><th>No."
                       "</th><th>Bout</th><th>Winner</th><th>Results</th><th>Round</th>"
                       "<th>Scheduled for</th></tr>\n")
                       .arg(title.toHtmlEscaped(), subtitle.toHtmlEscaped());
    for (const HistoryLine& line : ReadHistoryFile(resultsFile.toStdString()).Lines) {
        html += QStringLiteral("<tr><td>%1</td>").arg(line.Number);
        for (const QString& field : ResultFields(line)) {
            html += QStringLiteral("<td>%1</td>").arg(field.toHtmlEscaped());
        }
        html += "</tr>\n";
    }
    html += "</table>\n</body></html>\n";
    return html;
}

bool SaveResultsPage(QWidget* owner, const QString& path, const QString& html) {
    try {
        WriteFileAtomically(path.toStdString(), html.toStdString());
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Warning, "Korvell 2001", QString::fromUtf8(error.what()),
                        QMessageBox::Ok, owner);
        box.exec();
        return false;
    }
    return true;
}

}  // namespace korvell::ui
