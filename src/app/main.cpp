// The windowed program's entry: the application, the main window, the
// message loop. Sides given on the command line are compared at once.
#include <QApplication>

#include "dbv/version.h"
#include "session/background_work.h"
#include "shell/command_line.h"
#include "shell/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(dbv::kProductName));
  QApplication::setApplicationVersion(QString::fromUtf8(dbv::kVersion));
  const std::optional<dbv::app::TCommandLine> line = dbv::app::ReadCommandLine(QApplication::arguments());
  if (!line) return 2;
  int status = 0;
  {
    dbv::app::TMainForm window;
    dbv::app::ApplyCommandLine(window, *line);
    window.show();
    status = QApplication::exec();
  }
  // Work the closed window left to end on its own (a cancelled query, a
  // login still under way) finishes before the program does.
  dbv::app::WaitForBackgroundWork();
  return status;
}
