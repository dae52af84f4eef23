#pragma once
// The machinery of the printed reports: a report template is read into a rich text document
// with its page layout, its placeholders and numbered table cells are filled, and the document
// is printed or saved as PDF.
//
// A template file starts with a little-endian 32-bit kind: 20 is a document on the default page
// (A4, 11906 x 16837 twips, one-inch margins), 23 is followed by six 32-bit twip values (the
// left, top, right and bottom margins, then the page height and width). The rest of the file is
// the document as Qt rich text (the HTML subset QTextDocument reads), UTF-8. Numbered cells are
// the empty table cells of the template (see ReportCells).

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QTextCharFormat>
#include <QTextTableCell>
#include <stdexcept>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

namespace korvell::ui {

// A template or a save that failed; the message is the one the user sees ("Can't open file: "
// and the path, and so on).
class ReportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The page a report is laid out on, in twips.
struct ReportPage {
    static constexpr int kDefaultWidth = 11906;
    static constexpr int kDefaultHeight = 16837;
    static constexpr int kDefaultMargin = 1440;
    int Left = kDefaultMargin;
    int Top = kDefaultMargin;
    int Right = kDefaultMargin;
    int Bottom = kDefaultMargin;
    int Height = kDefaultHeight;
    int Width = kDefaultWidth;

    bool operator==(const ReportPage&) const = default;
};

inline constexpr int kTemplateDefaultPage = 20;
inline constexpr int kTemplatePageLayout = 23;

// Reads a template into the document and returns its page. Throws ReportError with "Can't open
// file: ", "Wrong file type: " or "Can't load file: " followed by the path (and, for a template
// too large or too deeply nested to lay out, the limit in brackets); the document is then left
// as it was.
ReportPage LoadTemplate(QTextDocument& document, const QString& path);

// The bytes of a template file: the header for `page` (kind 23, or 20 when `page` is the
// default page) and the document's text.
QByteArray TemplateBytes(const ReportPage& page, const QString& richText);

// Replaces every occurrence of the placeholder with the text; returns how many were replaced.
int ReplacePlaceholder(QTextDocument& document, const QString& placeholder, const QString& text);

// The numbered cells of a report: the table cells that are empty in the template, counted
// from 1 in document order (row by row through each table, tables in the order they appear).
// Cells holding text are the template's own labels and are not numbered. Take the numbering
// right after loading the template, before any cell is filled.
class ReportCells {
  public:
    explicit ReportCells(const QTextDocument& document);
    int Count() const { return int(cells_.size()); }
    // Sets the text of cell `number`, keeping the cell's own character format. False when there
    // is no such cell.
    bool Set(int number, const QString& text);
    // Cell `number`; an invalid cell when there is none.
    QTextTableCell Cell(int number) const;

  private:
    std::vector<QTextTableCell> cells_;
};

// Gives every occurrence of the text the character format (merged into what it has).
int FormatOccurrences(QTextDocument& document, const QString& text, const QTextCharFormat& format);

// Appends a copy of the next report's document to the document, starting on a page of its own,
// so that both print and save as one (the page numbers run on; the page is the first's).
void AppendReport(QTextDocument& document, const QTextDocument& next);

// Lays the document out on the page of `device` with the report's margins and paints it,
// one report page to a device page.
void PaintReport(QTextDocument& document, const ReportPage& page, QPagedPaintDevice& device);

// How many pages PaintReport makes of the document on its page.
int ReportPageCount(QTextDocument& document, const ReportPage& page);

// Writes the document as a PDF file on its page. Throws ReportError "Can't save file: " and the
// path when the file cannot be written; nothing is left at the path then.
void SaveReport(QTextDocument& document, const ReportPage& page, const QString& path);

}  // namespace korvell::ui
