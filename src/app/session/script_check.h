#pragma once
// The check of a script before it runs, or on the user's demand: the script
// in the editor applied to a copy of the target's catalog as the server
// would apply it, the result compared with the source. What it needs of the
// models is taken on the window's thread; the check itself owns that and
// runs on a worker.

#include <QString>

#include <string>

#include "model/text.h"
#include "verify/verify.h"

namespace dbv::app {

struct TScriptCheck {
  bool Passed = false;
  // The line above the report.
  QString Verdict;
  // The report, line by line.
  Lines Report;
};

// Runs on a worker: owns everything it reads.
TScriptCheck CheckScript(TVerifyInput input, const std::string& script);

}  // namespace dbv::app
