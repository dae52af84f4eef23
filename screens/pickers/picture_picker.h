#pragma once
// `FPickGraphic`, "Pick Fighter Picture": the fighter pictures of the pictures folder, listed
// without their extension, with a preview of the one clicked.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace korvell {
class Environment;
}

namespace korvell::ui {

class FPickGraphic : public QDialog {
    Q_OBJECT
  public:
    explicit FPickGraphic(const Environment& env, QWidget* parent = nullptr);

    // Returns pictures folder + name + picture extension of the chosen picture, or empty when
    // cancelled. The default is not used: the list starts without a selection.
    QString GetPicture(const QString& defaultPath = QString());

    // Fills the list as GetPicture does, without showing the picker.
    void Prepare();

  public slots:
    void ChoosePicture();
    void DeletePicture();

  private:
    void LoadList();
    void ShowPreview();
    void UpdateCommands();

    const Environment& env_;
    QString result_;
    QListWidget* lstPictures_;
    QLabel* imgPreview_;
    QPushButton* cmdOK_;
    QPushButton* cmdDelete_;
    QPushButton* cmdCancel_;
};

// Opens the picture picker over `owner`; the chosen picture's path or empty.
QString GetPicture(QWidget* owner, const Environment& env);

}  // namespace korvell::ui
