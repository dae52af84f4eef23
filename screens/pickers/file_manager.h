#pragma once
// `FFileMgt`: the file manager of the saved files. One kind of file at a time (schedules,
// tournaments, fight cards, single fights, reports), listed from that kind's folder without the
// extension; the user picks, names or deletes one, and gets back a full path. It never reads or
// writes a chosen file: its callers do.

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace korvell {
class Environment;
}

namespace korvell::ui {

class FFileMgt : public QDialog {
    Q_OBJECT
  public:
    // Asks a Yes/No question; true for Yes. It is asked before an existing file is replaced
    // (File "name" exists. Replace?) and before a saved file is deleted.
    using ReplacePrompt = std::function<bool(QWidget* owner, const QString& message)>;

    explicit FFileMgt(const Environment& env, QWidget* parent = nullptr);

    // Kinds 0, 2, 4, 6 and 9 load, 1, 3, 5, 7 and 10 save (asking before replacing a file), 8
    // saves a report (no question; files may be deleted). Roster packs (9, 10) choose between
    // ".json" and ".csv" files. Returns folder + name + extension, or empty when cancelled.
    QString GetFile(int kind, const QString& defaultName);

    // Sets up the picker for a kind as GetFile does, without showing it.
    void Prepare(int kind, const QString& defaultName);
    // Replaces the Yes/No question (tests answer it themselves).
    void SetReplacePrompt(ReplacePrompt prompt) { prompt_ = std::move(prompt); }
    // The caption of a kind: "Load Fight Card", "Save Report" ...
    static QString Caption(int kind);
    static bool IsLoadKind(int kind) {
        return kind == 0 || kind == 2 || kind == 4 || kind == 6 || kind == 9;
    }

  public slots:
    void ChooseFile();
    void DeleteFile();

  private:
    void LoadList();
    void UpdateCommands();
    bool eventFilter(QObject* watched, QEvent* event) override;

    const Environment& env_;
    ReplacePrompt prompt_;
    int kind_ = 0;
    QString folder_;
    QString extension_;
    QString result_;
    QLabel* lblCaption_;
    QLabel* lblFileName_;
    QLineEdit* txtFileName_;
    QListWidget* lstFiles_;
    QComboBox* cboFileType_;
    QPushButton* cmdOK_;
    QPushButton* cmdDelete_;
    QPushButton* cmdCancel_;
};

// Opens the file manager for `kind` over `owner`; the chosen path or empty.
QString GetFile(QWidget* owner, const Environment& env, int kind,
                const QString& defaultName = QString());

}  // namespace korvell::ui
