#include "main_window_fixture.h"

#include <QSettings>
#include <QSignalSpy>

#include <chrono>

#include "shell/misc_storage.h"

namespace dbv::app::test {

bool TQueuedChooser::Choose(const TChooserContext& context, TDatabaseChoice& choice) {
  ++calls;
  lastContext = context;
  historyCountSeen = context.History ? context.History->Count() : 0;
  if (choices_.empty()) return false;
  choice = std::move(choices_.front());
  choices_.pop_front();
  // The default options pass through, as the selection dialog hands them back.
  choice.DefaultOptions = context.DefaultOptions;
  return true;
}

ResultSet TGateConnection::OpenQuery(std::string_view sql, int commandTimeoutSeconds) {
  {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    --waiting_;
  }
  return FakeConnection::OpenQuery(sql, commandTimeoutSeconds);
}

void TGateConnection::Open() {
  std::lock_guard lock(mutex_);
  open_ = true;
  changed_.notify_all();
}

bool TGateConnection::WaitForArrival(int milliseconds) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return waiting_ > 0; });
}

bool TGateConnection::Waiting() {
  std::lock_guard lock(mutex_);
  return waiting_ > 0;
}

namespace {

TFormCustomVeltrix::ConnectionFactory HandOut(std::vector<std::unique_ptr<TDbConnection>> connections) {
  auto pool = std::make_shared<std::deque<std::unique_ptr<TDbConnection>>>();
  for (auto& c : connections) pool->push_back(std::move(c));
  return [pool]() -> std::unique_ptr<TDbConnection> {
    if (pool->empty()) return std::make_unique<dbv::testing::FakeConnection>();
    std::unique_ptr<TDbConnection> next = std::move(pool->front());
    pool->pop_front();
    return next;
  };
}

}  // namespace

TTestMainForm::TTestMainForm(std::vector<std::unique_ptr<TDbConnection>> connections)
    : TMainForm(nullptr, HandOut(std::move(connections))) {
  auto chooser = std::make_unique<TQueuedChooser>();
  chooser_ = chooser.get();
  SetDatabaseChooser(std::move(chooser));
}

TTestMainForm::~TTestMainForm() = default;

bool TTestMainForm::WaitForReading() {
  QSignalSpy finished(this, &TFormCustomVeltrix::ReadingFinished);
  if (Reading() && !finished.wait(60000)) return false;
  return !finished.isEmpty() && finished.front().front().toBool();
}

bool TTestMainForm::ConnectAndWait() {
  QSignalSpy finished(this, &TFormCustomVeltrix::ReadingFinished);
  ConnectAndCompare();
  if (Reading() && !finished.wait(60000)) return false;
  return !finished.isEmpty() && finished.front().front().toBool();
}

bool TTestMainForm::CompareAgainAndWait() {
  QSignalSpy finished(this, &TFormCustomVeltrix::ReadingFinished);
  CompareAgain();
  if (Reading() && !finished.wait(60000)) return false;
  return !finished.isEmpty() && finished.front().front().toBool();
}

void TTestMainForm::ShowMessage(QMessageBox::Icon, const QString& text) { messages << text; }

bool TTestMainForm::AskYesNo(const QString& question) {
  questions << question;
  return answer;
}

int TTestMainForm::ExecDialog(QDialog& dialog) { return onDialog ? onDialog(dialog) : QDialog::Rejected; }

QString TTestMainForm::AskSaveFileName(const QString&, const QString&, const QString&) { return saveFileName; }

void TTestMainForm::ShowDifferences(bool ignoreCase) {
  ++showDifferencesCalls;
  comparedWith.push_back(CurrentComparator()->Options);
  TMainForm::ShowDifferences(ignoreCase);
}

std::unique_ptr<dbv::testing::FakeConnection> ServingConnection(const dbv::testing::FxSchema& schema) {
  auto connection = std::make_unique<dbv::testing::FakeConnection>();
  dbv::testing::ServeSchema(*connection, schema);
  return connection;
}

std::unique_ptr<TServerInfo> LiveServer(const std::string& server, const std::string& database) {
  auto info = std::make_unique<TServerInfo>();
  info->Name = server;
  info->LastConnectedDB = database;
  info->UserName = "sa";
  info->Password = "secret";
  return info;
}

TDatabaseChoice SchemaFileChoice(const std::string& source, const std::string& target) {
  TDatabaseChoice choice;
  choice.SourceIsSchemaFile = choice.TargetIsSchemaFile = true;
  choice.SourceSchemaFileName = source;
  choice.TargetSchemaFileName = target;
  choice.SourceServer = SchemaFileServer(source);
  choice.TargetServer = SchemaFileServer(target);
  return choice;
}

TDatabaseChoice LiveChoice() {
  TDatabaseChoice choice;
  choice.SourceServer = LiveServer("SRC", "[shop]");
  choice.TargetServer = LiveServer("TGT", "[shop]");
  return choice;
}

void ClearSettings() {
  std::unique_ptr<QSettings> settings = OpenSettings();
  settings->clear();
  settings->sync();
}

}  // namespace dbv::app::test
