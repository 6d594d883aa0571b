#include "shell/user_guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace dbv::app {

QString UserGuideFile() {
  // Both set by the build: the installed guide relative to the installed
  // program, and the guide of this build tree.
  const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(DBV_GUIDE_INSTALLED));
  for (const QString& candidate : {installed, QStringLiteral(DBV_GUIDE_BUILT)})
    if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
  return {};
}

}  // namespace dbv::app
