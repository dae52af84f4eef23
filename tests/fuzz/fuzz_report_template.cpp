// Report templates: any file is loaded or refused with "Wrong file type: " or "Can't load file: "
// and its path; a refusal leaves the document as it was. A loaded template has a page with room
// for its text, its numbered cells take text, a list fills its table, and the page is laid out
// and painted.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "reports/report_document.h"
#include "reports/reports.h"
#include "tests/fuzz/fuzz_support.h"

using namespace korvell;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The documents need a QGuiApplication for their fonts; it lives as long as the process.
    static char program[] = "fuzz_report_template";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static std::array<char*, 4> argv = {program, option, platform, nullptr};
    static int argc = 3;
    static const QGuiApplication* app = new QGuiApplication(argc, argv.data());
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::Scratch() + "fuzz.template";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    ui::ReportPage page;
    try {
        page = ui::LoadTemplate(document, QString::fromStdString(path));
    } catch (const ui::ReportError& e) {
        const std::string message = e.what();
        fuzz::Require(message == "Wrong file type: " + path ||
                          message.rfind("Can't load file: " + path, 0) == 0,
                      "a refusal names the problem and the file");
        fuzz::Require(document.toPlainText() == QStringLiteral("kept"),
                      "a refused template leaves the document as it was");
        return 0;
    }
    fuzz::Require(std::min({page.Left, page.Top, page.Right, page.Bottom}) >= 0 &&
                      page.Width > page.Left + page.Right && page.Height > page.Top + page.Bottom,
                  "a loaded page leaves room for its text");
    ui::ReportCells cells(document);
    for (int n = 1; n <= std::min(cells.Count(), 16); ++n) {
        fuzz::Require(cells.Set(n, QStringLiteral("%1").arg(n)), "a numbered cell takes text");
    }
    fuzz::Require(!cells.Set(cells.Count() + 1, QStringLiteral("x")), "no cell past the last");
    ui::ReplacePlaceholder(document, QStringLiteral("(Location)"), QStringLiteral("(Location)"));
    ui::FillListTable(
        document, QStringLiteral("(Rankings)"),
        QStringLiteral("C\t90\tAl Able\t80\tBoxer\tBelt\n1\t70\tBo Baker\nextra\t\t"));
    // What loads is printed: laid out on its page and painted, which is where a template too
    // deep or too long to lay out would crash or hang.
    document.setPageSize(QSizeF(612, 792));
    QImage sheet(612, 792, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    document.drawContents(&painter);
    return 0;
}
