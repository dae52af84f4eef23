/*
 * Modal dialog that picks a file of one saved kind and returns its full path. Prepare sets the
 * kind's folder, extension, caption and layout, then LoadList fills the list with the folder's
 * matching file names, extension removed. Picking a line copies it into the name box, and
 * UpdateCommands keeps OK and Delete enabled only when they apply. ChooseFile builds folder + name
 * + extension, asks before replacing an existing file on save kinds, stores the path and closes;
 * GetFile returns that stored path after exec, empty when cancelled.
 */
#include "screens/pickers/file_manager.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "outside/environment.h"
#include "screens/kit/screen_kit.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {
constexpr int kWidth = 360;
constexpr int kHeight = 340;
constexpr int kMargin = 14;
constexpr int kTitleHeight = 30;
constexpr int kNameTop = kTitleHeight + 12;
constexpr int kNameCaptionWidth = 72;
constexpr int kListTop = kNameTop + 32;
constexpr int kButtonTop = kHeight - 44;

bool AskReplace(QWidget* owner, const QString& message) {
    return QMessageBox::question(owner, owner ? owner->windowTitle() : QString(), message,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The save kinds that ask before replacing; kind 8, the report, is written over without a
// question.
bool IsSaveWithPrompt(int kind) {
    return kind == 1 || kind == 3 || kind == 5 || kind == 7 || kind == 10;
}

// What the file type choice calls each extension.
QString FileTypeName(const QString& extension) {
    if (extension == ".json") return QStringLiteral("Roster pack (.json)");
    if (extension == ".csv") return QStringLiteral("Spreadsheet (.csv)");
    // An extension with no name of its own is shown as it is, e.g. ".txt".
    return extension;
}
}  // namespace

QString FFileMgt::Caption(int kind) {
    switch (kind) {
        case 0:
            return QStringLiteral("Load Scheduled Fights");
        case 1:
            return QStringLiteral("Save Scheduled Fights");
        case 2:
            return QStringLiteral("Load Tournament");
        case 3:
            return QStringLiteral("Save Tournament");
        case 4:
            return QStringLiteral("Load Fight Card");
        case 5:
            return QStringLiteral("Save Fight Card");
        case 6:
            return QStringLiteral("Load Fight");
        case 7:
            return QStringLiteral("Save Fight");
        case 8:
            return QStringLiteral("Save Report");
        case 9:
            return QStringLiteral("Import Roster");
        case 10:
            return QStringLiteral("Export Roster");
        default:
            // Any other kind gets an empty caption and window title.
            return QString();
    }
}

FFileMgt::FFileMgt(const Environment& env, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), env_(env), prompt_(AskReplace) {
    setObjectName("FFileMgt");
    setModal(true);
    setFixedSize(kWidth, kHeight);
    ApplyPicture(this, 1012);
    setStyleSheet(PickerStyleSheet() + "QPushButton { min-width: 70px; }");

    lblCaption_ = new QLabel(this);
    lblCaption_->setObjectName("lblCaption");
    lblCaption_->setGeometry(0, 0, kWidth, kTitleHeight);

    lblFileName_ = new QLabel(QStringLiteral("File name"), this);
    lblFileName_->setObjectName("lblFileName");
    lblFileName_->setGeometry(kMargin, kNameTop, kNameCaptionWidth, 24);
    txtFileName_ = new QLineEdit(this);
    txtFileName_->setObjectName("txtFileName");
    txtFileName_->setGeometry(kMargin + kNameCaptionWidth, kNameTop,
                              kWidth - 2 * kMargin - kNameCaptionWidth, 24);
    lblFileName_->setBuddy(txtFileName_);
    txtFileName_->installEventFilter(this);
    connect(txtFileName_, &QLineEdit::textChanged, this, [this] { UpdateCommands(); });

    lstFiles_ = new QListWidget(this);
    lstFiles_->setObjectName("lstFiles");
    // A click (or moving through the list by keys) puts the line into the name box.
    connect(lstFiles_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // LoadList's clear changes the current item to none, which arrives here as a null item and
        // must not touch the name.
        if (item) txtFileName_->setText(item->text());
    });
    connect(lstFiles_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtFileName_->setText(item->text()); });
    connect(lstFiles_, &QListWidget::itemDoubleClicked, this, [this] { ChooseFile(); });
    connect(lstFiles_, &QListWidget::itemSelectionChanged, this, [this] { UpdateCommands(); });

    // Kinds saved in more than one format choose the one listed and written.
    cboFileType_ = new QComboBox(this);
    cboFileType_->setObjectName("cboFileType");
    connect(cboFileType_, &QComboBox::currentIndexChanged, this, [this] {
        // Clearing the combo reports index −1, which names no extension.
        if (cboFileType_->currentIndex() < 0) return;
        extension_ = cboFileType_->currentData().toString();
        // Choosing another file type lists only that type's files.
        LoadList();
    });

    cmdDelete_ = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete_->setObjectName("cmdDelete");
    cmdDelete_->setGeometry(kMargin, kButtonTop, 84, 28);
    connect(cmdDelete_, &QPushButton::clicked, this, &FFileMgt::DeleteFile);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setGeometry(kWidth - kMargin - 2 * 84 - 8, kButtonTop, 84, 28);
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &FFileMgt::ChooseFile);

    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setGeometry(kWidth - kMargin - 84, kButtonTop, 84, 28);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The style sheet's padding can make a button wider than its place: lay OK and Cancel out
    // from the right by the widths they really have, so they never touch.
    for (QPushButton* button : {cmdDelete_, cmdOK_, cmdCancel_}) button->ensurePolished();
    // Example: at the 84-pixel width, Cancel sits at x = 360 − 14 − 84 = 262 and OK at 262 − 8 −
    // 84 = 170.
    const int cancelWidth = std::max(84, cmdCancel_->minimumWidth());
    const int okWidth = std::max(84, cmdOK_->minimumWidth());
    cmdCancel_->setGeometry(kWidth - kMargin - cancelWidth, kButtonTop, cancelWidth, 28);
    cmdOK_->setGeometry(cmdCancel_->x() - 8 - okWidth, kButtonTop, okWidth, 28);
}

void FFileMgt::Prepare(int kind, const QString& defaultName) {
    kind_ = kind;
    folder_ = QString::fromStdString(env_.SavedFileFolder(kind));
    extension_ = QString::fromStdString(Environment::SavedFileExtension(kind));
    // Clearing the result here makes a cancelled dialog return empty even when the same picker is
    // reused.
    result_.clear();
    setWindowTitle(Caption(kind));
    lblCaption_->setText(Caption(kind));

    const bool load = IsLoadKind(kind);
    // Load kinds hide the name box; the name then comes only from the line picked in the list.
    txtFileName_->setVisible(!load);
    // A file to load is looked for in one folder: the line says which, where a saved file's
    // name is typed.
    const QString folderShown = QDir::toNativeSeparators(folder_);
    // On load the label spans the whole row, 360 − 28 = 332 pixels, and a long folder path is
    // elided in the middle to fit.
    lblFileName_->setGeometry(kMargin, kNameTop, load ? kWidth - 2 * kMargin : kNameCaptionWidth,
                              24);
    lblFileName_->setText(load ? lblFileName_->fontMetrics().elidedText(
                                     QStringLiteral("Looking in %1").arg(folderShown),
                                     Qt::ElideMiddle, kWidth - 2 * kMargin)
                               : QStringLiteral("File name"));
    lblFileName_->setToolTip(load ? folderShown : QString());
    // Delete is offered when loading and for reports; the other save kinds hide it.
    cmdDelete_->setVisible(load || kind == 8);
    const auto extensions = Environment::SavedFileExtensions(kind);
    {
        // Signals are blocked while the combo is refilled, so its index changes do not reload the
        // list once per entry; the list is loaded once at the end.
        const QSignalBlocker quiet(cboFileType_);
        cboFileType_->clear();
        for (const auto& e : extensions) {
            cboFileType_->addItem(FileTypeName(QString::fromStdString(e)),
                                  QString::fromStdString(e));
        }
    }
    cboFileType_->setVisible(extensions.size() > 1);
    // A file type choice sits under the list.
    const int listTop = kListTop;
    // With the buttons at 296 the list runs from 74 to 284 (210 high); with a file type choice it
    // stops at 250, and the combo fills 256 to 282.
    const int listBottom = kButtonTop - 12 - (extensions.size() > 1 ? 34 : 0);
    lstFiles_->setGeometry(kMargin, listTop, kWidth - 2 * kMargin, listBottom - listTop);
    cboFileType_->setGeometry(kMargin, listBottom + 6, kWidth - 2 * kMargin, 26);
    txtFileName_->setText(defaultName);
    LoadList();
}

QString FFileMgt::GetFile(int kind, const QString& defaultName) {
    Prepare(kind, defaultName);
    exec();
    return result_;
}

void FFileMgt::LoadList() {
    lstFiles_->clear();
    const QStringList files =
        QDir(folder_).entryList({QStringLiteral("*") + extension_}, QDir::Files, QDir::Name);
    // chopped removes the extension: "final.json" becomes "final".
    for (const QString& file : files) lstFiles_->addItem(file.chopped(extension_.size()));
    UpdateCommands();
}

void FFileMgt::UpdateCommands() {
    // Delete needs a selected line and an unfocused name box, which is why the focus events in
    // eventFilter call this again.
    cmdDelete_->setEnabled(!lstFiles_->selectedItems().isEmpty() && !txtFileName_->hasFocus());
    // A name made of spaces, or one that reaches into another folder, names no file of this kind.
    const QString name = txtFileName_->text().trimmed();
    // Example: "  " or "old/final" leaves OK disabled; " final " is accepted and used trimmed.
    cmdOK_->setEnabled(!name.isEmpty() && !name.contains(QLatin1Char('/')) &&
                       !name.contains(QLatin1Char('\\')));
}

void FFileMgt::DeleteFile() {
    const auto selected = lstFiles_->selectedItems();
    if (selected.isEmpty()) return;
    // A saved file is the user's work: it goes only when he says so, and a file that stays
    // says why.
    const QString name = selected.front()->text();
    if (!prompt_(this,
                 QStringLiteral("Delete \"%1\"? The file cannot be brought back.").arg(name))) {
        return;
    }
    QFile file(folder_ + name + extension_);
    // A file already gone when remove fails is not reported; either way the list is reloaded to
    // show what is on disk.
    if (!file.remove() && file.exists()) {
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("\"%1\" could not be deleted: %2").arg(name, file.errorString()));
    }
    LoadList();
}

void FFileMgt::ChooseFile() {
    // A double-click also lands here, so the same name rules hold as for the OK button.
    if (!cmdOK_->isEnabled()) return;
    const QString name = txtFileName_->text().trimmed();
    const QString path = folder_ + name + extension_;
    if (IsSaveWithPrompt(kind_) && QFile::exists(path) &&
        !prompt_(this, QStringLiteral("File \"%1\" exists. Replace?").arg(name))) {
        return;
    }
    result_ = path;
    accept();
}

bool FFileMgt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFileName_) {
        if (event->type() == QEvent::FocusIn) {
            // Selecting the whole name lets typing replace the default name at once.
            txtFileName_->selectAll();
            UpdateCommands();
        } else if (event->type() == QEvent::FocusOut) {
            UpdateCommands();
        }
    }
    // Focus events are only observed here, never consumed.
    return QDialog::eventFilter(watched, event);
}

QString GetFile(QWidget* owner, const Environment& env, int kind, const QString& defaultName) {
    // The dialog is parented to the owner's top-level window; with no owner it has no parent.
    FFileMgt picker(env, owner ? owner->window() : nullptr);
    return picker.GetFile(kind, defaultName);
}

}  // namespace korvell::ui
