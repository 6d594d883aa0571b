#include "session/script_check.h"

#include <QCoreApplication>

#include <exception>
#include <utility>

namespace dbv::app {

namespace {

const char* const kPassed =
    "The script makes the target's schema equal to the source's (but for what it announced as left out) and keeps "
    "the target's data.";
const char* const kFailed =
    "The script does not make the target's schema equal to the source's, the server would refuse part of it, or it "
    "loses data the source still has:";

QString Tr(const char* text) { return QCoreApplication::translate("TScriptCheck", text); }

}  // namespace

TScriptCheck CheckScript(TVerifyInput input, const std::string& script) {
  TScriptCheck check;
  try {
    const TVerifyReport report = VerifyScript(std::move(input), script);
    check.Passed = report.Passed();
    check.Report = VerifyReportText(report);
  } catch (const std::exception& error) {
    check.Report = {std::string("The script could not be checked: ") + error.what()};
  }
  check.Verdict = Tr(check.Passed ? kPassed : kFailed);
  return check;
}

}  // namespace dbv::app
