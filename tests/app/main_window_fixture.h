#pragma once
// The main window under test: messages, questions, dialogs and file names
// answered by the test instead of the user (TTestPrompts), a chooser that
// hands out prepared choices, and connections that serve a schema like a
// server (one of them can hold a reading at a gate until the test lets it
// go on).

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "selection/database_choice.h"
#include "shell/main_form.h"
#include "support/fake_connection.h"
#include "support/schema_fixture.h"
#include "test_prompts.h"

namespace dbv::app {
class TFrameSQLStepByStep;
}

namespace dbv::app::test {

// Hands out the choices it was given, one per call, with the window's default
// options passed through; false once none is left.
class TQueuedChooser : public TDatabaseChooser {
 public:
  bool Choose(const TChooserContext& context, TDatabaseChoice& choice) override;
  void Add(TDatabaseChoice choice) { choices_.push_back(std::move(choice)); }

  int calls = 0;
  std::size_t historyCountSeen = 0;

 private:
  std::deque<TDatabaseChoice> choices_;
};

// A server connection that waits at every query until the test opens its gate.
class TGateConnection : public dbv::testing::FakeConnection {
 public:
  ResultSet OpenQuery(std::string_view sql, int commandTimeoutSeconds) override;
  void Open();
  // Closes the gate again: the next query waits.
  void Shut();
  // Waits (on the test's thread) until a reading waits at the gate.
  bool WaitForArrival(int milliseconds = 20000);
  bool Waiting();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int waiting_ = 0;
};

class TTestMainForm : public TMainForm {
  Q_OBJECT

 public:
  // `connections` are handed out in order as the window's source and target connections.
  explicit TTestMainForm(std::vector<std::unique_ptr<TDbConnection>> connections = {});
  ~TTestMainForm() override;

  TQueuedChooser& Chooser() { return *chooser_; }
  TTestPrompts& TestPrompts() { return prompts_; }
  // Runs a connect and waits for its reading to end; the reading's outcome.
  bool ConnectAndWait();
  bool CompareAgainAndWait();
  bool WaitForReading();

  int showDifferencesCalls = 0;
  std::vector<ComparisonOptions> comparedWith;

  void ShowDifferences(TDatabaseComparator& comparator, bool ignoreCase) override;

 private:
  TTestMainForm(TTestPrompts* prompts, std::vector<std::unique_ptr<TDbConnection>> connections);

  TTestPrompts& prompts_;
  TQueuedChooser* chooser_ = nullptr;

 public:
  // What the window said and asked, as its prompts keep them.
  QStringList& messages;
  QStringList& questions;
  bool& answer;
  std::function<int(QDialog&)>& onDialog;
  QString& saveFileName;
  QList<QUrl>& openedUrls;
};

// Hands out `connections` in order, then connections that serve nothing.
TMainForm::ConnectionFactory ConnectionsInOrder(std::vector<std::unique_ptr<TDbConnection>> connections);

// Connections that serve the schema, and the choice of two live sides on them.
std::unique_ptr<dbv::testing::FakeConnection> ServingConnection(const dbv::testing::FxSchema& schema);
std::unique_ptr<TServerInfo> LiveServer(const std::string& server, const std::string& database);

// Connections that serve the sample schema, the source's behind a gate
// (closed at first; `gate` points at it).
std::vector<std::unique_ptr<TDbConnection>> SampleWithGatedSource(TGateConnection*& gate);

// The choice of two schema files.
TDatabaseChoice SchemaFileChoice(const std::string& source, const std::string& target);
// The choice of two live databases (server names "SRC" and "TGT", database "[shop]").
TDatabaseChoice LiveChoice();

// A connection the test owns, lent to the window as a shared one; the test
// waits for the window's background work before the connection goes.
std::shared_ptr<TDbConnection> Borrowed(TDbConnection& connection);

// True when `dialog` is the report of a script's check that asks whether
// to run the script anyway.
bool IsScriptCheck(const QDialog& dialog);

// Waits until the execution view's start check, run, step or terminate has ended.
bool WaitForExecution(const TFrameSQLStepByStep& view);

// Empties the settings file of the test run.
void ClearSettings();

}  // namespace dbv::app::test
