/*
 * Implements the test doubles behind the main window tests: a chooser that replays queued choices,
 * a fake connection whose queries block at a gate until the test opens it, a factory that hands
 * out prepared connections in order, and a main window wired to test prompts that records each
 * comparison it shows. The wait helpers attach a spy to the session's ReadingFinished signal
 * before starting anything, so a reading that ends before the wait begins is still seen.
 * TGateConnection shares one mutex and condition variable between the querying thread and the test
 * thread: a query announces itself, which wakes WaitForArrival, then sleeps until Open.
 */
#include "main_window_fixture.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

#include "dialogs/form_script_check.h"
#include "execution/frame_sql_step_by_step.h"
#include "shell/misc_storage.h"

namespace dbv::app::test {

// Counts the call and records the history size before anything can fail, so both are set even when
// the queue is empty.
bool TQueuedChooser::Choose(const TChooserContext& context, TDatabaseChoice& choice) {
  ++calls;
  // A null history counts as zero entries.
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
    // The arrival is counted and announced under the lock before blocking, so WaitForArrival and
    // Waiting see it; the count drops again under the same lock once the gate opens.
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    --waiting_;
  }
  // The inner scope has released the lock, so the real query runs without holding the gate's mutex
  // and Open or Shut never waits on it.
  return FakeConnection::OpenQuery(sql, commandTimeoutSeconds);
}

void TGateConnection::Open() {
  std::lock_guard lock(mutex_);
  // Wakes every query at the gate at once; the gate then stays open for all later queries until
  // Shut.
  open_ = true;
  changed_.notify_all();
}

void TGateConnection::Shut() {
  std::lock_guard lock(mutex_);
  // No notify: only queries that arrive afterwards wait; queries already past the gate go on.
  open_ = false;
}

bool TGateConnection::WaitForArrival(int milliseconds) {
  std::unique_lock lock(mutex_);
  // True at once if a query already waits; false when none arrives within the time.
  return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return waiting_ > 0; });
}

bool TGateConnection::Waiting() {
  std::lock_guard lock(mutex_);
  return waiting_ > 0;
}

TMainForm::ConnectionFactory ConnectionsInOrder(std::vector<std::unique_ptr<TDbConnection>> connections) {
  // A lambda stored in a std::function must be copyable, which a deque of unique_ptr is not; the
  // shared_ptr makes it copyable, and every copy draws from the same pool.
  auto pool = std::make_shared<std::deque<std::unique_ptr<TDbConnection>>>();
  for (auto& c : connections) pool->push_back(std::move(c));
  return [pool]() -> std::unique_ptr<TDbConnection> {
    // Once the pool is empty, each call makes a new connection that serves nothing.
    if (pool->empty()) return std::make_unique<dbv::testing::FakeConnection>();
    std::unique_ptr<TDbConnection> next = std::move(pool->front());
    pool->pop_front();
    return next;
  };
}

// The prompts are created here so the private constructor holds a raw pointer to them; the
// reference members bind through it after the base class has taken ownership.
TTestMainForm::TTestMainForm(std::vector<std::unique_ptr<TDbConnection>> connections)
    : TTestMainForm(new TTestPrompts, std::move(connections)) {}

TTestMainForm::TTestMainForm(TTestPrompts* prompts, std::vector<std::unique_ptr<TDbConnection>> connections)
    : TMainForm(std::unique_ptr<TUserPrompts>(prompts), ConnectionsInOrder(std::move(connections))),
      prompts_(*prompts),
      messages(prompts->messages),
      questions(prompts->questions),
      answer(prompts->answer),
      onDialog(prompts->onDialog),
      saveFileName(prompts->saveFileName),
      openedUrls(prompts->openedUrls) {
  auto chooser = std::make_unique<TQueuedChooser>();
  // The raw pointer is taken before ownership moves to the window; Chooser() relies on it.
  chooser_ = chooser.get();
  SetDatabaseChooser(std::move(chooser));
}

TTestMainForm::~TTestMainForm() = default;

bool TTestMainForm::WaitForReading() {
  QSignalSpy finished(&Session(), &TSession::ReadingFinished);
  // Without a running reading the spy is empty unless the signal already came, so the result is
  // false.
  if (Reading() && !finished.wait(60000)) return false;
  // The outcome is the first argument of the first emission.
  return !finished.isEmpty() && finished.front().front().toBool();
}

bool TTestMainForm::ConnectAndWait() {
  QSignalSpy finished(&Session(), &TSession::ReadingFinished);
  // The spy exists before the connect, so a reading that finishes inside ConnectAndCompare is
  // still recorded and Reading() is false.
  ConnectAndCompare();
  if (Reading() && !finished.wait(60000)) return false;
  return !finished.isEmpty() && finished.front().front().toBool();
}

bool TTestMainForm::CompareAgainAndWait() {
  QSignalSpy finished(&Session(), &TSession::ReadingFinished);
  CompareAgain();
  if (Reading() && !finished.wait(60000)) return false;
  return !finished.isEmpty() && finished.front().front().toBool();
}

void TTestMainForm::ShowDifferences(TDatabaseComparator& comparator, bool ignoreCase) {
  ++showDifferencesCalls;
  // Options are recorded before the comparison is shown, so a test sees them even if showing
  // fails.
  comparedWith.push_back(comparator.Options);
  TMainForm::ShowDifferences(comparator, ignoreCase);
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

std::vector<std::unique_ptr<TDbConnection>> SampleWithGatedSource(TGateConnection*& gate) {
  auto gated = std::make_unique<TGateConnection>();
  // The gated connection goes first in the vector, so ConnectionsInOrder hands it out first, as
  // the source.
  gate = gated.get();
  dbv::testing::ServeSchema(*gated, dbv::testing::SampleSchema("8.00.194", 80));
  std::vector<std::unique_ptr<TDbConnection>> connections;
  connections.push_back(std::move(gated));
  connections.push_back(ServingConnection(dbv::testing::SampleSchema("8.00.194", 80)));
  return connections;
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

std::shared_ptr<TDbConnection> Borrowed(TDbConnection& connection) {
  // The no-op deleter means no shared_ptr copy ever deletes the connection; the test keeps
  // ownership.
  return std::shared_ptr<TDbConnection>(&connection, [](TDbConnection*) {});
}

bool WaitForExecution(const TFrameSQLStepByStep& view) {
  // Polls while processing events, giving up after 60 seconds.
  return QTest::qWaitFor([&view] { return !view.Checking() && !view.Executing(); }, 60000);
}

bool IsScriptCheck(const QDialog& dialog) { return qobject_cast<const TFormScriptCheck*>(&dialog) != nullptr; }

void ClearSettings() {
  std::unique_ptr<QSettings> settings = OpenSettings();
  settings->clear();
  // sync writes the emptied state to the file now, before the next window reads it.
  settings->sync();
}

}  // namespace dbv::app::test
