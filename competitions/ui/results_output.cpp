#include "competitions/ui/results_output.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>
#include <array>
#include <sstream>

#include "competitions/card_bouts.h"
#include "engine/history_file.h"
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
    FormatResultsBox(box, ReadHistoryFile(resultsFile.toStdString()).Lines);
}

void FormatResultsBox(QTextEdit* box, const std::vector<HistoryLine>& lines) {
    box->setStyleSheet(
        "QTextEdit { color: #f4f6fa; background: #10243a; border: 1px solid #4c6a86;"
        " border-radius: 4px; font-size: 13px; }");
    QList<QTextOption::Tab> tabs;
    for (std::size_t n = 0; n < kResultsTabStops.size(); ++n) {
        const bool right = n == 0 || n + 2 >= kResultsTabStops.size();
        tabs << QTextOption::Tab(Px(kResultsTabStops[n]),
                                 right ? QTextOption::RightTab : QTextOption::LeftTab);
    }
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    QStringList rows;
    rows.reserve(qsizetype(lines.size()));
    for (const HistoryLine& line : lines) {
        rows << QStringLiteral("\t%1\t%2").arg(line.Number).arg(ResultFields(line).join('\t'));
    }
    // The lines go into a document of their own, which the box takes once it is complete: a
    // schedule has thousands of lines, and a box laying out every block as it is inserted takes
    // seconds over them. Every line break starts a block with the same tab stops.
    auto* document = new QTextDocument(box);
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(kResultsBoxInset);
    box->ensurePolished();
    document->setDefaultFont(box->font());
    QTextCursor cursor(document);
    cursor.setBlockFormat(format);
    cursor.insertText(rows.join('\n'));
    // The box lets go of a document of its own that it held before.
    box->setDocument(document);
    box->moveCursor(QTextCursor::Start);
}

void AddColumnHeadings(QWidget* parent, const QString& name, int top,
                       const std::vector<ColumnHeading>& headings) {
    for (std::size_t n = 0; n < headings.size(); ++n) {
        const ColumnHeading& h = headings[n];
        auto* label = new QLabel(h.text, parent);
        label->setObjectName(QStringLiteral("%1_%2").arg(name).arg(n));
        label->setProperty("role", "caption");
        label->setGeometry(h.right ? QRect(h.at - 140, top, 140, 16) : QRect(h.at, top, 200, 16));
        label->setAlignment((h.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        label->setStyleSheet("QLabel { letter-spacing: 0px; }");
    }
}

void AddResultsHeadings(QWidget* parent, const QRect& box) {
    // "No." ends at the first stop, the scheduled rounds at the last.
    const int x0 = box.x() + kResultsBoxInset + 1;
    const auto at = [x0](int stop) { return x0 + Px(kResultsTabStops[std::size_t(stop)]); };
    AddColumnHeadings(parent, "lblHeading", box.y() - 20,
                      {{"No.", at(0), true},
                       {"Bout", at(1), false},
                       {"Winner", at(2), false},
                       {"Results  /  Round", at(3), false},
                       {"Scheduled for", at(5), true}});
}

bool MayCloseUnwritten(QWidget* screen, QAbstractButton* update, const QString& whose) {
    if (UnwrittenRecords(update, whose).isEmpty()) return true;
    return MayLoseWork(
        screen,
        QStringLiteral("%1 new records are not written to the roster yet. Write them now?")
            .arg(whose),
        QStringLiteral("Write Records"),
        [update] {
            update->click();
            // A write that failed has said so and leaves the command open: stay.
            return !update->isEnabled();
        },
        QStringLiteral("Close Without Writing"));
}

QString UnwrittenRecords(const QAbstractButton* update, const QString& whose) {
    if (!update || !update->isEnabled() || update->isHidden()) return QString();
    return QStringLiteral(
               "%1 new records from the results on the screen are not written to the "
               "roster.")
        .arg(whose);
}

}  // namespace korvell::ui
