#pragma once
// The core's rich-text box over a Qt text view: the commentary panes of the ring screen and the
// two announcement panes write through it. Text is appended at the end in the colour, indent
// and alignment last set, and the view follows the newest line.

#include <QColor>
#include <QTextCursor>

#include "commentary/rich_text.h"

class QTextEdit;

namespace korvell::ui {

// A 0x00BBGGRR colour as Qt's.
QColor ColourFromBgr(Long bgr);
// The classic 16-colour palette the commentary chooses its colours from (0..15).
QColor PaletteColour(int number);

class TextViewBox : public RichTextBox {
  public:
    explicit TextViewBox(QTextEdit* view);

    void PrepareForWriting() override;
    void SetParagraphIndent(int twips) override;
    void SetAlignment(TextAlignment alignment) override;
    void MoveToEnd() override;
    void SetTextColour(Long colour) override;
    void InsertText(const std::string& text) override;
    void FocusIfVisible() override;
    void SetTabStop(int index, int twips) override;

    // Writes with a colour that has no 0x00BBGGRR form (palette colours).
    void SetTextColour(const QColor& colour);
    QTextEdit* View() const { return view_; }

  private:
    void ApplyBlockFormat();

    QTextEdit* view_;
    QTextCursor cursor_;
    QColor colour_{Qt::black};
    int indentTwips_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace korvell::ui
