// The report machinery: reading templates (both headers and every refusal), filling
// placeholders and numbered cells, and saving a report as PDF.

#include "reports/report_document.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>

using namespace korvell::ui;

namespace {

const QString kTwoTables = QStringLiteral(
    "<h1>(Location) &mdash; (Date)</h1><p>Held at (Location).</p>"
    "<table><tr><td>Label</td><td></td></tr><tr><td colspan=\"2\"></td></tr></table>"
    "<p>between</p><table><tr><td "
    "style=\"font-weight:bold;\"></td><td>Total</td><td></td></tr></table>");

}  // namespace

class ReportDocumentTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

  private slots:
    // LoadTemplate returns the page read from the template's header while it fills the document
    // with the body. An empty page given to TemplateBytes gives the default header, whose page is
    // the one compared here.
    void templatesKeepTheirPage() {
        QTextDocument document;
        // Kind 20: A4 with one-inch margins.
        const ReportPage page =
            LoadTemplate(document, Write("plain.template", TemplateBytes({}, kTwoTables)));
        QCOMPARE(page, (ReportPage{1440, 1440, 1440, 1440, 16837, 11906}));
        // The explicit length of 4 keeps the three NUL bytes. A QByteArray built from a bare char
        // pointer stops at the first NUL.
        QVERIFY(TemplateBytes({}, "x").startsWith(QByteArray("\x14\0\0\0", 4)));
        // Loading renders the HTML body but leaves placeholders such as (Location) as they are;
        // filling them is a separate step.
        QVERIFY(document.toPlainText().contains("Held at (Location)."));
        // Kind 23: the page written in the header.
        const ReportPage letter{720, 1080, 720, 1080, 15840, 12240};
        // The same document is reused, so this load must replace the earlier body. A page passed
        // to TemplateBytes must come back unchanged from LoadTemplate.
        QCOMPARE(
            LoadTemplate(document, Write("letter.template", TemplateBytes(letter, "<p>x</p>"))),
            letter);
    }

    // Each row pairs bad bytes with the error expected. A message without %1 has the path
    // appended; a message with %1 has the path put in its place (see the comparison in the test).
    void aBadTemplateIsRefusedByNameAndChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The length of 12 is a 4-byte header plus the 8 bytes of "<p>x</p>". Passing the length
        // keeps the NULs.
        QTest::newRow("other kind") << QByteArray("\x15\0\0\0<p>x</p>", 12) << "Wrong file type: ";
        // Two bytes cannot hold the 4-byte header, so the file is refused as the wrong type rather
        // than as unreadable.
        QTest::newRow("too short") << QByteArray("\x14\0", 2) << "Wrong file type: ";
        // A well-formed header followed by only four more bytes, so the page layout it announces
        // is cut short.
        QTest::newRow("layout cut off")
            << QByteArray("\x17\0\0\0\xa0\x05\0\0", 8) << "Can't load file: ";
        // TemplateBytes still writes a well-formed header here. The refusal must therefore come
        // from checking the margins against the page size, not from the file type.
        QByteArray noRoom = TemplateBytes({8000, 1440, 8000, 1440, 16837, 11906}, "x");
        QTest::newRow("margins wider than the page") << noRoom << "Can't load file: ";
        // 13 bytes: 4 of header, 3 of "<p>", two bytes that can never occur in UTF-8, and 4 of
        // "</p>".
        QTest::newRow("not UTF-8")
            << QByteArray("\x14\0\0\0<p>\xff\xfe</p>", 13) << "Can't load file: ";
        // Beyond what text layout copes with: it would overflow the stack or run for minutes.
        QString nested = "<p>x</p>";
        // Five wrappings are one level past the limit in the message; tablesFourDeepAreLaidOut
        // checks that four still pass. The opening tags are upper case, so the refusal must not
        // depend on the case of the tag.
        for (int level = 0; level < 5; ++level)
            nested = "<TABLE><tr><td>" + nested + "</td></tr></table>";
        QTest::newRow("tables five deep")
            << TemplateBytes({}, nested) << "Can't load file: %1 (tables nested more than 4 deep)";
        // Rows and cells outside any table (a damaged template) make tables of their own, nested
        // deeper than the text's "<table" tags say; this one took minutes to lay out.
        QFile stray(KORVELL_SOURCE_DIR "/tests/ui/fixtures/stray-cells.template");
        // QVERIFY in a _data function aborts the whole test if the fixture cannot be read.
        QVERIFY(stray.open(QIODevice::ReadOnly));
        QTest::newRow("stray cells")
            << stray.readAll() << "Can't load file: %1 (tables nested more than 4 deep)";
        // 300 × 1024 = 307200 characters, above the 262144 bytes of 256 KB.
        QTest::newRow("one long paragraph")
            << TemplateBytes({}, "<p>" + QString(300 * 1024, 'x') + "</p>")
            << "Can't load file: %1 (larger than 256 KB)";
    }

    void aBadTemplateIsRefusedByNameAndChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTextDocument document;
        // Seeding the document lets the test prove that a refused template leaves it untouched.
        document.setPlainText("before");
        const QString path = Write("bad.template", bytes);
        try {
            LoadTemplate(document, path);
            // Reached only if LoadTemplate returned without throwing.
            QFAIL("refused nothing");
        } catch (const ReportError& error) {
            QCOMPARE(QString::fromStdString(error.what()),
                     message.contains("%1") ? message.arg(path) : message + path);
        }
        QCOMPARE(document.toPlainText(), QString("before"));
        try {
            // A path that was never written gives a third message, "Can't open file", distinct
            // from both kinds of refusal above.
            LoadTemplate(document, dir_.filePath("missing.template"));
            QFAIL("opened a missing file");
        } catch (const ReportError& error) {
            QCOMPARE(QString::fromStdString(error.what()),
                     "Can't open file: " + dir_.filePath("missing.template"));
        }
    }

    // Four levels is the deepest nesting that is accepted. A positive height shows that layout
    // actually ran to completion.
    void tablesFourDeepAreLaidOut() {
        QString nested = "<p>x</p>";
        for (int level = 0; level < 4; ++level) {
            // The empty table after each wrapping adds a sibling at every level, which adds tables
            // without deepening the nesting.
            nested = "<table><tr><td>" + nested + "</td></tr></table><table></table>";
        }
        QTextDocument document;
        LoadTemplate(document, Write("deep.template", TemplateBytes({}, nested)));
        QVERIFY(document.size().height() > 0);
    }

    void placeholdersAndCellsAreFilled() {
        QTextDocument document;
        LoadTemplate(document, Write("fill.template", TemplateBytes({}, kTwoTables)));
        // Every occurrence, and a text holding the placeholder itself is not replaced again.
        QCOMPARE(ReplacePlaceholder(document, "(Location)", "Harbor Hall (Location)"), 2);
        // After the first call the body reads "Harbor Hall (Location)" in two places. Exactly two
        // occurrences remain, which shows the first call did not rescan its own replacement text.
        QCOMPARE(ReplacePlaceholder(document, "(Location)", "x"), 2);
        QCOMPARE(ReplacePlaceholder(document, "(Nothing)", "x"), 0);
        // The empty cells in document order; the spanning cell counts once, labels not at all.
        ReportCells cells(document);
        // The four empty cells are: after "Label", the colspan cell, the bold cell, and the one
        // after "Total".
        QCOMPARE(cells.Count(), 4);
        // Cells are numbered from 1, and Set reports success for every number up to Count.
        for (int n = 1; n <= 4; ++n) QVERIFY(cells.Set(n, QStringLiteral("cell%1").arg(n)));
        // Numbers past Count and zero are both refused rather than clamped.
        QVERIFY(!cells.Set(5, "none"));
        QVERIFY(!cells.Set(0, "none"));
        // toPlainText puts each table cell on its own line, so the seven lines from "Label" on run
        // through both tables in document order.
        const QStringList lines = document.toPlainText().split('\n');
        QCOMPARE(lines.mid(lines.indexOf("Label"), 7),
                 (QStringList{"Label", "cell1", "cell2", "between", "cell3", "Total", "cell4"}));
        // A filled cell keeps its own format (bold in the template).
        QVERIFY(document.find("cell3").charFormat().fontWeight() >= QFont::Bold);

        QTextCharFormat heading;
        heading.setFontWeight(QFont::Black);
        // The only x characters left are the two that replaced (Location); no other text in
        // kTwoTables or the cell values contains one.
        QCOMPARE(FormatOccurrences(document, "x", heading), 2);
    }

    void aReportIsSavedAsPdfOrRefusedByName() {
        QTextDocument document;
        LoadTemplate(document, Write("save.template", TemplateBytes({}, kTwoTables)));
        const QString path = dir_.filePath("report.pdf");
        // An empty page is passed. The saved file must still start with the PDF signature.
        SaveReport(document, {}, path);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        const QString unwritable = dir_.filePath("no/such/folder/report.pdf");
        try {
            SaveReport(document, {}, unwritable);
            QFAIL("saved into a missing folder");
        } catch (const ReportError& error) {
            QCOMPARE(QString::fromStdString(error.what()), "Can't save file: " + unwritable);
        }
        // A failed save leaves no file behind.
        QVERIFY(!QFile::exists(unwritable));
    }
};

QTEST_MAIN(ReportDocumentTest)
#include "report_document_test.moc"
