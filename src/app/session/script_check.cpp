/*
 * Checks a script and turns the outcome into a verdict and a report. CheckScript models the
 * target's catalog first, verifies the script, and works out the data losses from the applied
 * ledger against that model. It counts the losses when a live connection is given, then stacks the
 * loss text, a blank line and the verify report. Any exception along the way yields FailedCheck's
 * result, whose Checked and Passed stay false.
 */
#include "session/script_check.h"

#include <QCoreApplication>

#include <exception>
#include <utility>

#include "model/strings.h"
#include "verify/catalog_model.h"

namespace dbv::app {

namespace {

const char* const kPassed =
    "The script makes the target's schema equal to the source's (but for what it announced as left out) and "
    "destroys no data.";
const char* const kLosesData =
    "The script makes the target's schema equal to the source's (but for what it announced as left out), but it "
    "destroys or may lose data on the target:";
const char* const kFailed =
    "The script does not make the target's schema equal to the source's, the server would refuse part of it, or it "
    "loses data the source still has:";

QString Tr(const char* text) { return QCoreApplication::translate("TScriptCheck", text); }

// Failure outranks losses: a failed check reads kFailed even when it lists losses, and a passed
// one reads kLosesData as soon as any loss is listed.
const char* VerdictOf(const TScriptCheck& check) {
  if (!check.Passed) return kFailed;
  return check.Losses.empty() ? kPassed : kLosesData;
}

}  // namespace

TScriptCheck FailedCheck(const std::string& reason) {
  TScriptCheck check;
  check.Report = {"The script could not be checked: " + reason};
  check.Verdict = Tr(kFailed);
  return check;
}

TScriptCheck CheckScript(TVerifyInput input, const std::string& script, std::shared_ptr<TDbConnection> target) {
  TScriptCheck check;
  try {
    // The target as it is, for the types of the columns the losses name.
    const std::unique_ptr<TSQLDatabase> before = ModelOfCatalog(input.Target, input.TargetServer);
    const TVerifyReport report = VerifyScript(std::move(input), script);
    check.Passed = report.Passed();
    check.Losses = DataLossFromLedger(report.Applied.Data, script, *before);
    if (target) CountDataLoss(check.Losses, *target);
    check.Report = DataLossText(check.Losses);
    check.Report.emplace_back();
    Append(check.Report, VerifyReportText(report));
    check.Checked = true;
  } catch (const std::exception& error) {
    // The partly filled check is dropped, so losses found before the throw are not kept.
    return FailedCheck(error.what());
  }
  check.Verdict = Tr(VerdictOf(check));
  return check;
}

}  // namespace dbv::app
