// Report templates: any file is loaded or refused with "Wrong file type: " or "Can't load file: "
// and its path; a refusal leaves the document as it was. A loaded template has a page with room
// for its text, its numbered cells take text, and a list fills its table.
#include <QGuiApplication>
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
        fuzz::Require(
            message == "Wrong file type: " + path || message == "Can't load file: " + path,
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
    return 0;
}
