#include "reports/report_document.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace korvell::ui {

namespace {

constexpr int kHeaderSize = 4;
constexpr int kLayoutSize = 6 * 4;
constexpr double kTwipsPerPoint = 20.0;

// Every table of the document in the order it appears, nested ones after the cell that holds
// them.
void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables) {
    const QList<QTextFrame*> frames = frame->childFrames();
    std::vector<QTextFrame*> children(frames.begin(), frames.end());
    std::sort(children.begin(), children.end(),
              [](QTextFrame* a, QTextFrame* b) { return a->firstPosition() < b->firstPosition(); });
    for (QTextFrame* child : children) {
        if (auto* table = qobject_cast<QTextTable*>(child)) tables.push_back(table);
        CollectTables(child, tables);
    }
}

// The cells of the document in numbering order: row by row through each table; a cell that
// spans several counts once, at its top left.
std::vector<QTextTableCell> AllCells(const QTextDocument& document) {
    std::vector<QTextTable*> tables;
    CollectTables(document.rootFrame(), tables);
    std::vector<QTextTableCell> cells;
    for (QTextTable* table : tables) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() == row && cell.column() == column) cells.push_back(cell);
            }
        }
    }
    return cells;
}

bool IsEmpty(const QTextTableCell& cell) {
    return cell.firstCursorPosition().position() == cell.lastCursorPosition().position();
}

QPageLayout LayoutOf(const ReportPage& page) {
    const QPageSize size(QSizeF(page.Width / kTwipsPerPoint, page.Height / kTwipsPerPoint),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    // Laying a document out for print adds a frame of 2 cm around the text (where the page
    // number goes); the device's own margins are what the report's margins leave beyond it.
    constexpr int kPrintFrameTwips = 1134;
    auto beyond = [](int twips) { return std::max(0, twips - kPrintFrameTwips) / kTwipsPerPoint; };
    const QMarginsF margins(beyond(page.Left), beyond(page.Top), beyond(page.Right),
                            beyond(page.Bottom));
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point);
}

// Templates are one page or two of text. Laying text out recurses once for every table inside
// a table and takes long over a very long paragraph, so a template beyond these limits is
// refused before it is laid out.
constexpr qsizetype kMaxTemplateBytes = 256 * 1024;
constexpr int kMaxTableNesting = 4;

// Why the template's text is beyond the limits, or nothing.
std::optional<QString> TemplateLimitProblem(const QByteArray& text) {
    if (text.size() > kMaxTemplateBytes) return QStringLiteral("larger than 256 KB");
    int depth = 0;
    for (qsizetype at = text.indexOf('<'); at >= 0; at = text.indexOf('<', at + 1)) {
        const bool closing = at + 1 < text.size() && text[at + 1] == '/';
        const QByteArray name = text.mid(at + (closing ? 2 : 1), 5).toLower();
        if (name != "table") continue;
        depth += closing ? -1 : 1;
        if (depth > kMaxTableNesting) return QStringLiteral("tables nested more than 4 deep");
        depth = std::max(depth, 0);
    }
    return std::nullopt;
}

// How deep tables nest in a loaded document. Stray rows and cells make tables of their own
// that no "<table" in the text names, so the check of the text alone does not see them.
int TableNesting(const QTextFrame* frame) {
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames()) {
        const int below = TableNesting(child) + (qobject_cast<const QTextTable*>(child) ? 1 : 0);
        deepest = std::max(deepest, below);
        if (deepest > kMaxTableNesting) break;
    }
    return deepest;
}

}  // namespace

ReportPage LoadTemplate(QTextDocument& document, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(("Can't open file: " + path).toStdString());
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kHeaderSize) throw ReportError(("Wrong file type: " + path).toStdString());
    const auto kind = qFromLittleEndian<quint32>(bytes.constData());
    ReportPage page;
    qsizetype offset = kHeaderSize;
    if (kind == kTemplatePageLayout) {
        if (bytes.size() < kHeaderSize + kLayoutSize) {
            throw ReportError(("Can't load file: " + path).toStdString());
        }
        std::array<qint32, 6> values{};
        for (std::size_t n = 0; n < values.size(); ++n) {
            values[n] = qFromLittleEndian<qint32>(bytes.constData() + kHeaderSize + 4 * n);
        }
        page = {values[0], values[1], values[2], values[3], values[4], values[5]};
        offset += kLayoutSize;
        // A page must leave room for its text between the margins.
        const bool sane = std::all_of(values.begin(), values.begin() + 4,
                                      [](qint32 v) { return v >= 0 && v < 100000; }) &&
                          page.Width > page.Left + page.Right && page.Width <= 100000 &&
                          page.Height > page.Top + page.Bottom && page.Height <= 100000;
        if (!sane) throw ReportError(("Can't load file: " + path).toStdString());
    } else if (kind != kTemplateDefaultPage) {
        throw ReportError(("Wrong file type: " + path).toStdString());
    }
    if (const auto problem = TemplateLimitProblem(bytes.mid(offset))) {
        throw ReportError(("Can't load file: " + path + " (" + *problem + ")").toStdString());
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes.mid(offset));
    if (decode.hasError()) throw ReportError(("Can't load file: " + path).toStdString());
    QTextDocument parsed;
    parsed.setHtml(text);
    if (TableNesting(parsed.rootFrame()) > kMaxTableNesting) {
        throw ReportError(
            ("Can't load file: " + path + " (tables nested more than 4 deep)").toStdString());
    }
    document.setHtml(text);
    return page;
}

QByteArray TemplateBytes(const ReportPage& page, const QString& richText) {
    QByteArray bytes;
    auto put = [&bytes](quint32 value) {
        std::array<char, 4> le{};
        qToLittleEndian<quint32>(value, le.data());
        bytes.append(le.data(), 4);
    };
    if (page == ReportPage{}) {
        put(kTemplateDefaultPage);
    } else {
        put(kTemplatePageLayout);
        for (int value : {page.Left, page.Top, page.Right, page.Bottom, page.Height, page.Width}) {
            put(static_cast<quint32>(value));
        }
    }
    bytes.append(richText.toUtf8());
    return bytes;
}

int ReplacePlaceholder(QTextDocument& document, const QString& placeholder, const QString& text) {
    if (placeholder.isEmpty()) return 0;
    int count = 0;
    QTextCursor found = document.find(placeholder, 0, QTextDocument::FindCaseSensitively);
    while (!found.isNull()) {
        found.insertText(text);
        ++count;
        // Searching on from the end of what was put in, so a text holding the placeholder
        // itself is not replaced again.
        found = document.find(placeholder, found, QTextDocument::FindCaseSensitively);
    }
    return count;
}

ReportCells::ReportCells(const QTextDocument& document) {
    for (const QTextTableCell& cell : AllCells(document)) {
        if (IsEmpty(cell)) cells_.push_back(cell);
    }
}

bool ReportCells::Set(int number, const QString& text) {
    if (number < 1 || number > Count()) return false;
    const QTextTableCell& cell = cells_[std::size_t(number - 1)];
    QTextCursor cursor = cell.firstCursorPosition();
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
    return true;
}

QTextTableCell ReportCells::Cell(int number) const {
    if (number < 1 || number > Count()) return {};
    return cells_[std::size_t(number - 1)];
}

int FormatOccurrences(QTextDocument& document, const QString& text, const QTextCharFormat& format) {
    if (text.isEmpty()) return 0;
    int count = 0;
    QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
    while (!found.isNull()) {
        found.mergeCharFormat(format);
        ++count;
        found = document.find(text, found, QTextDocument::FindCaseSensitively);
    }
    return count;
}

void AppendReport(QTextDocument& document, const QTextDocument& next) {
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    end.insertBlock(newPage, QTextCharFormat());
    end.insertFragment(QTextDocumentFragment(&next));
}

void PaintReport(QTextDocument& document, const ReportPage& page, QPagedPaintDevice& device) {
    device.setPageLayout(LayoutOf(page));
    // Laid out on the device's page inside the margins, with the page numbers at the foot.
    document.setPageSize(QSizeF());
    document.print(&device);
}

int ReportPageCount(QTextDocument& document, const ReportPage& page) {
    // The document breaks into pages only as it prints (it has no page size of its own, so
    // that the page numbers go at the foot): count the pages of a print into memory.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        PaintReport(document, page, writer);
    }
    return std::max(1, int(pdf.data().count("/Type /Page\n")));
}

void SaveReport(QTextDocument& document, const ReportPage& page, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw ReportError(("Can't save file: " + path).toStdString());
    }
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Korvell 2001"));
        writer.setResolution(300);
        PaintReport(document, page, writer);
    }
    if (!file.commit()) throw ReportError(("Can't save file: " + path).toStdString());
}

}  // namespace korvell::ui
