#pragma once
// The check of a script before it runs, before it is saved, or on the
// user's demand: the script in the editor applied to a copy of the target's
// catalog as the server would apply it, the result compared with the
// source, and the data the script destroys or may lose (counted on a live
// target). What it needs of the models is taken on the window's thread; the
// check itself owns that and runs on a worker.

#include <QString>

#include <memory>
#include <string>

#include "db/connection.h"
#include "model/text.h"
#include "verify/data_loss.h"
#include "verify/verify.h"

namespace dbv::app {

struct TScriptCheck {
  // The script makes the target equal to the source (but for what its build
  // announced as left out), nothing is refused and nothing the source keeps is lost.
  bool Passed = false;
  // The check ran to its end (else the report says why not).
  bool Checked = false;
  // What the script destroys or may lose, with the counts of a live target.
  TDataLosses Losses;
  // The line above the report.
  QString Verdict;
  // The report, line by line.
  Lines Report;

  // Passed and destroys nothing: a run may go on without asking.
  bool Clean() const { return Passed && Losses.empty(); }
};

// A check that could not run, and why.
TScriptCheck FailedCheck(const std::string& reason);

// Runs on a worker: owns everything it reads. `target` is the live target's
// connection the losses are counted on (none for a schema file); nothing
// else may use it meanwhile.
TScriptCheck CheckScript(TVerifyInput input, const std::string& script, std::shared_ptr<TDbConnection> target);

}  // namespace dbv::app
