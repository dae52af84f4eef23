/*
 * Renders numbered SVG pictures from the resources folder into cached pixmaps and puts them on
 * widgets, either as a label's pixmap or as another widget's window background. RenderPicture
 * caches each result by picture number and device-pixel size. ApplyPicture records the number in a
 * dynamic property, which AppliedPicture reads back. For non-label widgets, a PictureKeeper filter
 * uses that property to render the background again on each resize.
 */
#include "shell/pictures.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QWidget>

#include "outside/environment.h"

namespace korvell::ui {

namespace {

constexpr const char* kPictureProperty = "korvellPicture";

// Re-renders a widget's background picture when the widget changes size, so a picture never
// shows stretched or tiled.
class PictureKeeper : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning false lets the resize still reach the widget; the picture is applied again at the
    // new size, which comes from the cache when that size was rendered before.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* widget = static_cast<QWidget*>(watched);
            ApplyPicture(widget, AppliedPicture(widget));
        }
        return false;
    }
};

}  // namespace

QString PictureFolder() {
    return QString::fromStdString(Environment::DefaultResourcesFolder()) + "pictures/";
}

QString PictureFile(int number) {
    return PictureFolder() + QString::number(number) + ".svg";
}

bool PictureExists(int number) {
    return QFileInfo(PictureFile(number)).isFile();
}

QPixmap RenderPicture(int number, QSize size, qreal devicePixelRatio) {
    if (size.isEmpty()) return {};
    // The cache key uses device pixels, so a 100 x 50 widget at ratio 2 renders and caches a 200 x
    // 100 pixmap, kept apart from the ratio-1 one.
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    const QString key =
        QStringLiteral("korvell-%1-%2x%3").arg(number).arg(pixels.width()).arg(pixels.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    QSvgRenderer renderer(PictureFile(number));
    if (!renderer.isValid()) return {};
    // Expanding fills the whole pixmap and crops whatever overflows, so the picture keeps its
    // proportions instead of stretching.
    renderer.setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    pixmap = QPixmap(pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

bool ApplyPicture(QWidget* target, int number) {
    // A missing file returns before anything is touched, so the widget keeps its current look.
    if (!target || !PictureExists(number)) return false;
    const QPixmap pixmap = RenderPicture(number, target->size(), target->devicePixelRatioF());
    if (pixmap.isNull()) return false;
    if (auto* label = qobject_cast<QLabel*>(target)) {
        label->setScaledContents(true);
        label->setPixmap(pixmap);
    } else {
        QPalette palette = target->palette();
        palette.setBrush(QPalette::Window, QBrush(pixmap));
        target->setPalette(palette);
        target->setAutoFillBackground(true);
        // Only the first picture on a widget installs the keeper, because the property is still 0
        // until the line below sets it; the keeper is parented to the widget and goes with it.
        if (AppliedPicture(target) == 0) target->installEventFilter(new PictureKeeper(target));
    }
    target->setProperty(kPictureProperty, number);
    return true;
}

int AppliedPicture(const QWidget* target) {
    return target ? target->property(kPictureProperty).toInt() : 0;
}

}  // namespace korvell::ui
