#pragma once
// The picture library: the numbered backgrounds and figures every screen wears. The pictures are
// SVG files named by number in the resources folder's pictures/ (data/pictures/1001.svg), so
// art is changed without touching code. They are rendered at the size of the widget they go on.

#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace korvell::ui {

// The folder of the picture library, ending with '/'.
QString PictureFolder();
QString PictureFile(int number);
bool PictureExists(int number);

// The picture rendered to fill `size` (device pixels = size x ratio), cropped to keep its
// proportions; a null pixmap when the library has no such picture.
QPixmap RenderPicture(int number, QSize size, qreal devicePixelRatio = 1.0);

// Puts picture `number` on a screen or control: on a label as its pixmap, on any other widget
// as its background (kept fitted when the widget is resized). Returns false, and leaves the
// widget as it was, when the library has no such picture.
bool ApplyPicture(QWidget* target, int number);

// The number last applied to a widget, 0 when none.
int AppliedPicture(const QWidget* target);

}  // namespace korvell::ui
