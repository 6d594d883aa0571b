// The windowed program's entry: the application, the main window, the
// message loop. Sides given on the command line are compared at once.
#include <QApplication>

#include "dbv/version.h"
#include "shell/command_line.h"
#include "shell/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(dbv::kProductName));
  QApplication::setApplicationVersion(QString::fromUtf8(dbv::kVersion));
  const std::optional<dbv::app::TCommandLine> line = dbv::app::ReadCommandLine(QApplication::arguments());
  if (!line) return 2;
  dbv::app::TMainForm window;
  dbv::app::ApplyCommandLine(window, *line);
  window.show();
  return QApplication::exec();
}
