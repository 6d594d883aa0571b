/*
 * Formats the version text and window caption from the version constants and product name in
 * dbv/version.h.
 */
#include "shell/version_text.h"

#include "dbv/version.h"

namespace dbv::app {

QString VersionText() {
  return QStringLiteral("%1.%2.%3  (Build %4)")
      .arg(kVersionMajor)
      .arg(kVersionMinor)
      .arg(kVersionPatch)
      .arg(kVersionBuild);
}

QString WindowCaption() { return QStringLiteral("%1 %2").arg(QString::fromUtf8(kProductName), VersionText()); }

}  // namespace dbv::app
