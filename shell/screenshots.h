#pragma once
// `korvell --screenshots DIR`: every screen that exists, filled with sample data, saved as
// DIR/<ScreenName>.png. Works on the offscreen platform, so it runs on a build machine; each
// new screen adds itself here.

#include <QString>

class QAbstractButton;
class QWidget;

namespace korvell {
class Database;
class Environment;
}  // namespace korvell

namespace korvell::ui {

// Saves the widget as DIR/<name>.png; false when the file cannot be written.
bool SaveScreenshot(QWidget* widget, const QString& dir, const QString& name);

// Presses the command and saves, as DIR/<name>.png, the question it asks drawn over the
// screen, then answers it with Cancel, which keeps the screen as it was. False when no
// question came or the file cannot be written.
bool SaveQuestionScreenshot(QWidget* screen, QAbstractButton* command, const QString& dir,
                            const QString& name);

// Renders every screen into dir (created when missing) with env as the program folder and the
// store's records as sample data. Returns the process exit code: 0 when every image was written.
int RenderScreenshots(const QString& dir, Environment& env, Database& db);

}  // namespace korvell::ui
