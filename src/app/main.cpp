// The windowed program's entry. The main window arrives with its own work;
// until then the program opens an empty window captioned with the version.
#include <QApplication>
#include <QMainWindow>

#include "dbv/version.h"
#include "shell/version_text.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(dbv::kProductName);
  QApplication::setApplicationVersion(dbv::kVersion);
  QMainWindow window;
  window.setWindowTitle(dbv::app::WindowCaption());
  window.resize(1024, 700);
  window.show();
  return QApplication::exec();
}
