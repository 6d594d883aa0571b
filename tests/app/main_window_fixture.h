#pragma once
// The main window under test: messages, questions, dialogs and file names
// answered by the test instead of the user, a chooser that hands out
// prepared choices, and connections that serve a schema like a server (one
// of them can hold a reading at a gate until the test lets it go on).

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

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

namespace dbv::app::test {

// Hands out the choices it was given, one per call, with the window's default
// options passed through; false once none is left.
class TQueuedChooser : public TDatabaseChooser {
 public:
  bool Choose(const TChooserContext& context, TDatabaseChoice& choice) override;
  void Add(TDatabaseChoice choice) { choices_.push_back(std::move(choice)); }

  int calls = 0;
  TChooserContext lastContext{};
  std::size_t historyCountSeen = 0;

 private:
  std::deque<TDatabaseChoice> choices_;
};

// A server connection that waits at every query until the test opens its gate.
class TGateConnection : public dbv::testing::FakeConnection {
 public:
  ResultSet OpenQuery(std::string_view sql, int commandTimeoutSeconds) override;
  void Open();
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
  // Runs a connect and waits for its reading to end; the reading's outcome.
  bool ConnectAndWait();
  bool CompareAgainAndWait();
  bool WaitForReading();

  // What the window said and asked.
  QStringList messages;
  QStringList questions;
  bool answer = false;
  // Runs instead of showing a modal dialog; Rejected when unset.
  std::function<int(QDialog&)> onDialog;
  QString saveFileName;
  int showDifferencesCalls = 0;
  std::vector<ComparisonOptions> comparedWith;

 protected:
  void ShowMessage(QMessageBox::Icon icon, const QString& text) override;
  bool AskYesNo(const QString& question) override;
  int ExecDialog(QDialog& dialog) override;
  QString AskSaveFileName(const QString& caption, const QString& filter, const QString& suffix) override;
  void ShowDifferences(bool ignoreCase) override;

 private:
  TQueuedChooser* chooser_ = nullptr;
};

// Connections that serve the schema, and the choice of two live sides on them.
std::unique_ptr<dbv::testing::FakeConnection> ServingConnection(const dbv::testing::FxSchema& schema);
std::unique_ptr<TServerInfo> LiveServer(const std::string& server, const std::string& database);

// The choice of two schema files.
TDatabaseChoice SchemaFileChoice(const std::string& source, const std::string& target);
// The choice of two live databases (server names "SRC" and "TGT", database "[shop]").
TDatabaseChoice LiveChoice();

// Empties the settings file of the test run.
void ClearSettings();

}  // namespace dbv::app::test
