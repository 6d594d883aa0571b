#pragma once
// Where the user guide page is: the installed copy (in the documentation
// folder, found relative to the program's own folder), else the one rendered
// in the build tree.

#include <QString>

namespace dbv::app {

// The guide's file, or empty when neither copy exists.
QString UserGuideFile();

}  // namespace dbv::app
