/*
 * A fixed-size, frameless dialog that lists picture names on the left and previews the current one
 * on the right, with Delete, OK and Cancel below. `LoadList` reads the pictures folder, strips the
 * extension from each name and leaves nothing selected. The list's signals keep the preview and
 * the button states current. `ChoosePicture` stores the full path in `result_` and accepts, while
 * Cancel rejects and leaves `result_` as `Prepare` cleared it. `GetPicture` is `Prepare`, then the
 * modal loop, then the result.
 */
#include "screens/pickers/picture_picker.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include "outside/environment.h"
#include "screens/kit/screen_kit.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {
// Layout: the list and the preview share the height `kButtonTop` − 12 − `kTop` = 316 − 12 − 42 =
// 262.
constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr int kMargin = 14;
constexpr int kTitleHeight = 30;
constexpr int kTop = kTitleHeight + 12;
constexpr int kButtonTop = kHeight - 44;
constexpr int kListWidth = 200;
}  // namespace

FPickGraphic::FPickGraphic(const Environment& env, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), env_(env) {
    setObjectName("FPickGraphic");
    setWindowTitle(QStringLiteral("Pick Fighter Picture"));
    setModal(true);
    setFixedSize(kWidth, kHeight);
    ApplyPicture(this, 1012);
    setStyleSheet(PickerStyleSheet() +
                  "QPushButton { min-width: 70px; }"
                  "QLabel#imgPreview { background: rgba(12, 18, 30, 230);"
                  " border: 1px solid #33506a; color: #c9d1e0; }");

    auto* caption = new QLabel(windowTitle(), this);
    caption->setObjectName("lblCaption");
    caption->setGeometry(0, 0, kWidth, kTitleHeight);

    lstPictures_ = new QListWidget(this);
    lstPictures_->setObjectName("lstPictures");
    lstPictures_->setGeometry(kMargin, kTop, kListWidth, kButtonTop - 12 - kTop);
    // A click refreshes the preview even when it lands on the item that is already current, which
    // sends no change signal.
    connect(lstPictures_, &QListWidget::itemClicked, this, [this] { ShowPreview(); });
    connect(lstPictures_, &QListWidget::currentItemChanged, this, [this] {
        ShowPreview();
        UpdateCommands();
    });
    // The selection can change without the current item changing. For that reason Delete follows
    // the selection while OK follows the current item.
    connect(lstPictures_, &QListWidget::itemSelectionChanged, this, [this] { UpdateCommands(); });
    connect(lstPictures_, &QListWidget::itemDoubleClicked, this, [this] { ChoosePicture(); });

    imgPreview_ = new QLabel(this);
    imgPreview_->setObjectName("imgPreview");
    imgPreview_->setAlignment(Qt::AlignCenter);
    // The preview starts 12 px to the right of the list: x = 226 and width 480 − 28 − 200 − 12 =
    // 240.
    imgPreview_->setGeometry(kMargin + kListWidth + 12, kTop,
                             kWidth - 2 * kMargin - kListWidth - 12, kButtonTop - 12 - kTop);

    cmdDelete_ = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete_->setObjectName("cmdDelete");
    cmdDelete_->setGeometry(kMargin, kButtonTop, 84, 28);
    connect(cmdDelete_, &QPushButton::clicked, this, &FPickGraphic::DeletePicture);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName("cmdOK");
    // OK ends at 374 and Cancel starts at 382, leaving an 8 px gap at the right margin.
    cmdOK_->setGeometry(kWidth - kMargin - 2 * 84 - 8, kButtonTop, 84, 28);
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &FPickGraphic::ChoosePicture);

    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setGeometry(kWidth - kMargin - 84, kButtonTop, 84, 28);
    // Cancel leaves `result_` empty, so the caller receives an empty path.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void FPickGraphic::Prepare() {
    // Cleared so that a cancel after an earlier choice returns empty.
    result_.clear();
    LoadList();
}

// The argument is ignored.
QString FPickGraphic::GetPicture(const QString&) {
    Prepare();
    exec();
    return result_;
}

void FPickGraphic::LoadList() {
    const QString extension = QString::fromLatin1(Environment::PictureExtension());
    lstPictures_->clear();
    // Only files that end in the picture extension are listed, sorted by name.
    const QStringList files =
        QDir(QString::fromStdString(env_.PicturesFolder()))
            .entryList({QStringLiteral("*") + extension}, QDir::Files, QDir::Name);
    for (const QString& file : files) lstPictures_->addItem(file.chopped(extension.size()));
    // Both updates are called directly, so the preview text and the buttons match the empty
    // selection whatever signals the clear sent.
    lstPictures_->setCurrentItem(nullptr);
    ShowPreview();
    UpdateCommands();
}

namespace {
// The reverse of `LoadList`'s chop: folder, then name, then extension, joined with no separator
// added.
QString PicturePathOf(const Environment& env, const QString& name) {
    return QString::fromStdString(env.PicturesFolder()) + name +
           QString::fromLatin1(Environment::PictureExtension());
}

}  // namespace

void FPickGraphic::ShowPreview() {
    const QListWidgetItem* item = lstPictures_->currentItem();
    const QPixmap picture = item ? QPixmap(PicturePathOf(env_, item->text())) : QPixmap();
    // A null picture means either no current item or a file that cannot be read; the message tells
    // the two apart.
    if (picture.isNull()) {
        imgPreview_->setPixmap(QPixmap());
        imgPreview_->setText(item ? QStringLiteral("This picture cannot be shown.")
                                  : QStringLiteral("Click a picture to see it here."));
        return;
    }
    // Scaled into the label less 12 px each way, keeping the aspect ratio; the 240 by 262 label
    // gives a 228 by 250 box, so a 240 by 320 picture fits to a height of 250.
    imgPreview_->setPixmap(picture.scaled(imgPreview_->size() - QSize(12, 12), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation));
}

void FPickGraphic::UpdateCommands() {
    cmdDelete_->setEnabled(!lstPictures_->selectedItems().isEmpty());
    cmdOK_->setEnabled(lstPictures_->currentItem() != nullptr);
}

void FPickGraphic::DeletePicture() {
    const auto selected = lstPictures_->selectedItems();
    // Only the first selected entry is removed. The list is reloaded whether or not the removal
    // worked, which clears the selection.
    if (selected.isEmpty()) return;
    QFile::remove(PicturePathOf(env_, selected.front()->text()));  // errors ignored
    LoadList();
}

void FPickGraphic::ChoosePicture() {
    const QListWidgetItem* item = lstPictures_->currentItem();
    // Without a current item the dialog stays open.
    if (!item) return;
    result_ = PicturePathOf(env_, item->text());
    accept();
}

QString GetPicture(QWidget* owner, const Environment& env) {
    // The parent is the owner's top-level window; a null owner gives a picker with no parent.
    FPickGraphic picker(env, owner ? owner->window() : nullptr);
    return picker.GetPicture();
}

}  // namespace korvell::ui
