#pragma once
// Helpers of the picture classes (*Screenshots): where the pictures go,
// the window at its picture size with the example pair compared, and a
// dialog drawn over the window as the user sees it. Pictures are written
// only when DBV_SCREENSHOTS_DIR names a folder (scripts/screenshots).

#include <QPixmap>
#include <QSize>
#include <QString>

#include "main_window_fixture.h"

class QWidget;

namespace dbv::app::test {

inline constexpr QSize kWindowSize(1100, 720);

QString ScreenshotFolder();
bool SavePicture(const QPixmap& picture, const char* name);
// Shows the widget and waits until it is painted (a failed QVERIFY when not).
void Settle(QWidget& widget);
// The example pair named as a user in the examples folder names it, so that
// no folder of this machine shows in the pictures (changes the current folder).
TDatabaseChoice ExamplePictureChoice();
// The window shown at its picture size, the example pair compared.
void ShowCompared(TTestMainForm& window);
// Connections that serve the example pair as live databases (the source,
// then the target), and the choice of them on the servers "development"
// and "production".
std::vector<std::unique_ptr<TDbConnection>> ExampleLiveConnections();
TDatabaseChoice ExampleLiveChoice();
// The window (made with ExampleLiveConnections) shown at its picture size,
// the example pair compared as live databases and its script built: the
// script may be run.
void ShowLiveScript(TTestMainForm& window);
// The window with a dialog drawn over its middle.
QPixmap WithDialogOver(QWidget& window, QWidget& dialog);

}  // namespace dbv::app::test
