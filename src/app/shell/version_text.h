#pragma once

#include <QString>

namespace dbv::app {

// "MAJOR.MINOR.PATCH  (Build N)" from the project version, as the caption shows it.
QString VersionText();

// The main window's caption: the product name, a blank and the version text.
QString WindowCaption();

}  // namespace dbv::app
