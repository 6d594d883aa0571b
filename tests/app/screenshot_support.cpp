/*
 * Shows the main test window at a fixed picture size, gives its chooser either the example schema
 * file pair or the example pair served as live databases, and waits until the comparison finishes.
 * Settle makes the window visible and painted before any wait or grab. ShowLiveScript also builds
 * the script. WithDialogOver then lays a dialog's picture over the window's picture, and
 * SavePicture writes the result into the folder that the environment names. ExamplePictureChoice
 * changes the process's current folder, so later relative paths resolve from the examples folder.
 */
#include "screenshot_support.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "differences_fixture.h"
#include "support/example_schemas.h"

namespace dbv::app::test {

QString ScreenshotFolder() { return qEnvironmentVariable("DBV_SCREENSHOTS_DIR"); }

bool SavePicture(const QPixmap& picture, const char* name) {
  // mkpath comes first, so saving is only attempted once the folder exists. QPixmap::save picks
  // the image format from the name's suffix.
  return QDir().mkpath(ScreenshotFolder()) &&
         picture.save(QDir(ScreenshotFolder()).filePath(QString::fromLatin1(name)));
}

void Settle(QWidget& widget) {
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  // Gives another 50 ms of event processing after exposure, so layouts and paints that were still
  // pending land in the picture.
  QTest::qWait(50);
}

TDatabaseChoice ExamplePictureChoice() {
  const QFileInfo source(QString::fromStdString(ExampleSchemaFile("shop-v2")));
  const QFileInfo target(QString::fromStdString(ExampleSchemaFile("shop-v1")));
  // Bare file names cannot both resolve from one current folder when the files sit in different
  // folders, so absolute paths are kept.
  if (source.absolutePath() != target.absolutePath())
    return SchemaFileChoice(source.absoluteFilePath().toStdString(), target.absoluteFilePath().toStdString());
  QDir::setCurrent(source.absolutePath());
  return SchemaFileChoice(source.fileName().toStdString(), target.fileName().toStdString());
}

void ShowCompared(TTestMainForm& window) {
  window.resize(kWindowSize);
  window.Chooser().Add(ExamplePictureChoice());
  Settle(window);
  // Waits up to 30000 ms. If the comparison never finishes, the failure shows the window's
  // collected messages, one per line.
  QTRY_VERIFY2_WITH_TIMEOUT(window.State() == TWindowState::Compared,
                            qPrintable(window.messages.join(QLatin1Char('\n'))), 30000);
}

std::vector<std::unique_ptr<TDbConnection>> ExampleLiveConnections() {
  std::vector<std::unique_ptr<TDbConnection>> connections;
  // The order is source, then target, matching ExampleLiveChoice: shop-v2 on "development" and
  // shop-v1 on "production".
  connections.push_back(ServingConnection(dbv::testing::ExampleShopV2()));
  connections.push_back(ServingConnection(dbv::testing::ExampleShopV1()));
  return connections;
}

TDatabaseChoice ExampleLiveChoice() {
  TDatabaseChoice choice;
  choice.SourceServer = LiveServer("development", dbv::testing::ExampleShopV2().databaseName);
  choice.TargetServer = LiveServer("production", dbv::testing::ExampleShopV1().databaseName);
  return choice;
}

void ShowLiveScript(TTestMainForm& window) {
  window.resize(kWindowSize);
  window.Chooser().Add(ExampleLiveChoice());
  Settle(window);
  QTRY_VERIFY2_WITH_TIMEOUT(window.State() == TWindowState::Compared,
                            qPrintable(window.messages.join(QLatin1Char('\n'))), 30000);
  window.BuildScript();
  QVERIFY(window.Session().ExecutionAllowed());
}

QPixmap WithDialogOver(QWidget& window, QWidget& dialog) {
  QPixmap picture = window.grab();
  const QPixmap box = dialog.grab();
  QPainter painter(&picture);
  // Centred horizontally and a third of the way down. Example: a 1100×720 window and a 400×300
  // dialog give at = (350, 140).
  const QPoint at((picture.width() - box.width()) / 2, (picture.height() - box.height()) / 3);
  // The translucent shadow is offset by 4 px and drawn before the dialog, so only its right and
  // bottom edges stay visible.
  painter.fillRect(QRect(at + QPoint(4, 4), box.size()), QColor(0, 0, 0, 60));
  painter.drawPixmap(at, box);
  painter.setPen(QColor(90, 90, 90));
  // A 1-pixel pen draws a rectangle one pixel wider and taller than its size, so shrinking by 1
  // keeps the border on the dialog's own pixels.
  painter.drawRect(QRect(at, box.size()).adjusted(0, 0, -1, -1));
  return picture;
}

}  // namespace dbv::app::test
