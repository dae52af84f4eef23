#include "screens/kit/rich_text_view.h"

#include <QFontInfo>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextEdit>
#include <algorithm>
#include <array>

#include "shell/form_helpers.h"

namespace korvell::ui {

QColor ColourFromBgr(Long bgr) {
    return QColor(BgrColor(static_cast<unsigned>(bgr)));
}

QColor PaletteColour(int number) {
    static constexpr std::array<QRgb, 16> kPalette = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    return QColor(kPalette[static_cast<std::size_t>(number & 15)]);
}

TextViewBox::TextViewBox(QTextEdit* view) : view_(view), cursor_(view->document()) {
    cursor_.movePosition(QTextCursor::End);
}

void TextViewBox::PrepareForWriting() {
    // The views stay read-only for the user; the program writes through its own cursor.
}

void TextViewBox::SetParagraphIndent(int twips) {
    indentTwips_ = twips;
    ApplyBlockFormat();
}

void TextViewBox::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    ApplyBlockFormat();
}

void TextViewBox::MoveToEnd() {
    cursor_.movePosition(QTextCursor::End);
}

void TextViewBox::SetTextColour(Long colour) {
    SetTextColour(ColourFromBgr(colour));
}

void TextViewBox::SetTextColour(const QColor& colour) {
    colour_ = colour;
}

void TextViewBox::InsertText(const std::string& text) {
    QString line = QString::fromStdString(text);
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCharFormat format;
    format.setForeground(colour_);
    // Every new paragraph takes the indent and alignment the line was written with.
    const QStringList parts = line.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            // An empty paragraph (the gap between two lines) takes half a line, so more of the
            // text stays in view.
            QTextCharFormat gap;
            QFont small = view_->font();
            small.setPixelSize(std::max(4, QFontInfo(view_->font()).pixelSize() / 2));
            gap.setFont(small);
            cursor_.insertBlock(cursor_.blockFormat(), gap);
            ApplyBlockFormat();
        }
        if (!parts[i].isEmpty()) cursor_.insertText(parts[i], format);
    }
    QScrollBar* bar = view_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TextViewBox::FocusIfVisible() {
    // The panes never take the keyboard from the commands; a visible pane only scrolls to show
    // the newest line.
    if (view_->isVisible()) view_->ensureCursorVisible();
}

void TextViewBox::SetTabStop(int, int) {}

void TextViewBox::ApplyBlockFormat() {
    QTextBlockFormat block = cursor_.blockFormat();
    block.setLeftMargin(indentTwips_ / 15.0);
    block.setAlignment(alignment_ == TextAlignment::Centred ? Qt::AlignHCenter : Qt::AlignLeft);
    cursor_.setBlockFormat(block);
}

}  // namespace korvell::ui
