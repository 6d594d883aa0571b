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
  dbv::app::TMainForm window;
  if (!dbv::app::ApplyCommandLine(window, QApplication::arguments())) return 2;
  window.show();
  return QApplication::exec();
}
