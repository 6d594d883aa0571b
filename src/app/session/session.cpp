/*
 * Drives the workflow. ChooseDatabases hands the slots' connections to the chooser and records its
 * choice. ReadDatabases empties the display, and StartReading runs a TSchemaReading with one side
 * per database. OnReadingFinished gives the read models to a new comparator before the stored
 * continuation compares them. BuildScript compares again and builds, stopping for file names or
 * new field values before the script is shown, and script checks run on checks_ and answer through
 * a callback. Most changes of state, flags or status text emit Changed, and Reading() and
 * Working() keep commands from overlapping a reading, a run or a check.
 */
#include "session/session.h"

#include <QCursor>
#include <QGuiApplication>

#include <set>
#include <utility>

#include "connections/server_databases.h"
#include "reader/database.h"
#include "model/strings.h"
#include "session/schema_reading.h"
#include "exec/guarded_script.h"
#include "sync/script_omissions.h"
#include "verify/saved_script.h"
#include "shell/user_prompts.h"
#include "shell/wait_cursor.h"

namespace dbv::app {

namespace {

const char* const kDiscardQuestion =
    "All manually made script modifications will be lost. Are you sure you want to proceed?";

// The default factory used for both slots when none is injected.
std::unique_ptr<TDbConnection> LiveConnection() { return std::make_unique<TOdbcConnection>(); }

void SetTdsVersion(TDbConnection& connection, TTdsVersion version) {
  // Only ODBC connections carry a TDS version; any other connection, such as an injected one, is
  // left as it is.
  if (auto* odbc = dynamic_cast<TOdbcConnection*>(&connection)) odbc->Settings().TdsVersion = version;
}

// Prepares a side on its worker: a schema file is named (it must exist), a
// live database's connection is opened.
TSchemaReading::Prepare PrepareSide(bool schemaFile, const std::string& fileName, const TServerInfo& server,
                                    std::shared_ptr<TDbConnection> connection) {
  if (schemaFile) {
    // The file name is copied into the lambda because the lambda runs later on the reading's
    // worker.
    return [fileName](TSQLDatabase& model) {
      model.SetReadMode(rmSchemaFile);
      model.SetSchemaFileName(fileName);
    };
  }
  // The server info is cloned into a shared pointer, so the lambda keeps its own copy apart from
  // the caller's record.
  return [server = std::shared_ptr<TServerInfo>(static_cast<TServerInfo*>(server.Clone().release())),
          connection = std::move(connection)](TSQLDatabase& model) {
    model.SetReadMode(rmServer);
    try {
      OpenCatalogueServer(*connection, *server, server->LastConnectedDB, ReadFreeTdsServers(FreeTdsConfFiles()));
    } catch (const std::exception& error) {
      // The message names the side, e.g. "Cannot connect to database Sales on server Main: ...",
      // so the user learns which one failed.
      throw std::runtime_error("Cannot connect to database " + server->LastConnectedDB + " on server " +
                               server->Name + ": " + error.what());
    }
  };
}

// Example: role "Source", server Main, database Sales gives "Source: Main.Sales"; a schema file
// gives "Source: " and the file name; no server gives the role alone.
QString SideCaptionOf(const char* role, const TServerInfo* server, bool schemaFile, const std::string& fileName) {
  if (schemaFile) return QStringLiteral("%1: %2").arg(QString::fromLatin1(role), QString::fromStdString(fileName));
  if (server == nullptr) return QString::fromLatin1(role);
  return QStringLiteral("%1: %2.%3")
      .arg(QString::fromLatin1(role), QString::fromStdString(server->Name),
           QString::fromStdString(server->LastConnectedDB));
}

// Only the compare and encryption options count, so other fields of the record change without a
// new comparison.
bool ComparisonChanged(const ComparisonOptions& before, const ComparisonOptions& now) {
  return !(now.CompareOptions == before.CompareOptions) || !(now.EncryptOptions == before.EncryptOptions);
}

}  // namespace

// Both slots use the same factory: the injected one when given, else LiveConnection.
TSession::TSession(TWorkflowViews& views, TUserPrompts& prompts, ConnectionFactory connections, QObject* parent)
    : QObject(parent),
      views_(views),
      prompts_(prompts),
      source_(connections ? connections : LiveConnection),
      target_(connections ? connections : LiveConnection) {}

TSession::~TSession() {
  // The busy cursor from ReadDatabases is restored here only while a reading still runs, because
  // OnReadingFinished restores it otherwise.
  if (!reading_) return;
  // The sides are cancelled on the server and end on their own.
  reading_.reset();
  QGuiApplication::restoreOverrideCursor();
}

std::unique_ptr<TDatabaseChooser> TSession::SetDatabaseChooser(std::unique_ptr<TDatabaseChooser> chooser) {
  // Returns the replaced chooser, so the caller decides what becomes of it.
  return std::exchange(chooser_, std::move(chooser));
}

// ---- connect, read, compare ----------------------------------------------------

void TSession::ConnectAndCompareCommand() {
  // The edited script is given up before the chooser opens, because ConnectAndCompare itself asks
  // nothing.
  if (Reading() || Working() || !ConfirmDiscardScript()) return;
  ConnectAndCompare();
}

void TSession::ConnectAndCompare() {
  if (Reading() || Working()) return;
  // A cancelled choice still emits Changed, because ChooseDatabases has already blocked execution
  // and cleared the execution target.
  if (!ChooseDatabases()) {
    emit Changed();
    return;
  }
  ReadDatabases([this] {
    CompareDatabases();
    connected_ = true;
    emit Changed();
    // The one-database mode always builds its script; otherwise a pending
    // BuildScriptAfterNextComparison request is reset and honoured.
    if (chosen_.ScriptOneDatabase || std::exchange(scriptAfterComparison_, false)) BuildScript();
  });
}

void TSession::CompareAgain() {
  if (Reading() || Working() || !connected_ || !ConfirmDiscardScript()) return;
  // Unlike ConnectAndCompare, this continuation neither sets connected_ nor builds a script.
  ReadDatabases([this] { CompareDatabases(); });
}

bool TSession::ChooseDatabases() {
  // The chooser opens the connections: the script view gives its own up.
  executeBlocked_ = true;
  views_.SetExecutionTarget(nullptr);
  emit Changed();
  if (std::optional<std::string> error = LoadHistory(history_, settings_.ConnectionsHystoryList))
    prompts_.Message(QMessageBox::Warning, QString::fromStdString(*error));
  TChooserContext context{prompts_.Parent(), &prompts_,          source_.Take(),         target_.Take(),
                          defaultOptions_,   connectionOptions_, useConnectionOptions_, &history_};
  TDatabaseChoice choice;
  // Without a chooser, on a cancel, or with either server missing, the earlier choice and option
  // records stay as they were.
  if (!chooser_ || !chooser_->Choose(context, choice) || !choice.SourceServer || !choice.TargetServer) return false;
  defaultOptions_ = choice.DefaultOptions;
  connectionOptions_ = choice.ConnectionOptions;
  // A new reading follows at once: the old comparison need not be redone
  // with the chosen option set.
  useConnectionOptions_ = choice.UseConnectionOptions;
  chosen_ = std::move(choice);
  return true;
}

void TSession::ReadDatabases(std::function<void()> then) {
  // Nothing is read until a pair with both servers has been chosen.
  if (Reading() || Working() || !chosen_.SourceServer || !chosen_.TargetServer) return;
  // The reading owns the connections: the script view has none meanwhile.
  views_.SetExecutionTarget(nullptr);
  executeBlocked_ = true;
  scriptRan_ = false;
  scriptInView_ = false;
  newFieldsAvailable_ = false;
  views_.ClearDifferences();
  views_.ClearScript();
  // The display no longer refers to the old models: they go with the old comparator.
  sourceModel_ = targetModel_ = nullptr;
  comparator_.reset();
  emptySide_.reset();
  // Kept until OnReadingFinished, which runs it only after a successful reading.
  afterReading_ = std::move(then);
  progressShown_ = true;
  cancelEnabled_ = true;
  emit ReadingStarted();
  SetState(TWindowState::Reading);
  QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));

  TDbConnection* source = source_.Take().get();
  TDbConnection* target = target_.Take().get();
  const TServerInfo& sourceServer = *chosen_.SourceServer;
  const TServerInfo& targetServer = *chosen_.TargetServer;
  StartReading(std::make_unique<TSQLDatabase>(sourceServer.Name, source, sourceServer.LastConnectedDB),
               std::make_unique<TSQLDatabase>(targetServer.Name, target, targetServer.LastConnectedDB));
}

void TSession::StartReading(std::unique_ptr<TSQLDatabase> source, std::unique_ptr<TSQLDatabase> target) {
  reading_ = std::make_unique<TSchemaReading>();
  // statusText_ is updated before the step is relayed, so a listener to Step already sees the new
  // status line.
  connect(reading_.get(), &TSchemaReading::Step, this, [this](int bar, const QString& caption, int count, int total) {
    // Both sides report at once: the status line keeps the latest step either side began.
    if (!caption.isEmpty()) statusText_ = caption;
    emit Step(bar, caption, count, total);
  });
  connect(reading_.get(), &TSchemaReading::Finished, this, &TSession::OnReadingFinished);
  // The TDS versions are set before Start, so the prepare steps open the connections with them.
  SetTdsVersion(*source_.Current(), chosen_.SourceTdsVersion);
  SetTdsVersion(*target_.Current(), chosen_.TargetTdsVersion);
  if (chosen_.ScriptOneDatabase || chosen_.CreateSchemaFile) {
    // One database is read; the other side stands for an empty database.
    const bool sourceChosen = chosen_.SingleSide == 0;
    const TServerInfo& server = sourceChosen ? *chosen_.SourceServer : *chosen_.TargetServer;
    const std::shared_ptr<TDbConnection>& connection = sourceChosen ? source_.Current() : target_.Current();
    TSchemaReading::Prepare open = PrepareSide(false, {}, server, connection);
    const bool toFile = chosen_.CreateSchemaFile;
    const std::string file = chosen_.NewSchemaFileName;
    // The unread side's model is kept so that TakeReadModels can install it as the target once the
    // reading ends.
    emptySide_ = std::move(sourceChosen ? target : source);
    // Only bar 0 gets a caption, because no second side is read.
    sideCaptions_ = {SideCaptionOf("Database", &server, false, {}), QString()};
    reading_->AddSide(std::move(sourceChosen ? source : target), connection, 0,
                      [open, toFile, file](TSQLDatabase& model) {
                        open(model);
                        // This runs after open and replaces the read mode open set; with toFile
                        // the server reading also writes the named schema file.
                        model.SetReadMode(toFile ? rmServerToFile : rmServer);
                        if (toFile) model.SetSchemaFileName(file);
                      });
  } else {
    const TDatabaseChoice& c = chosen_;
    sideCaptions_ = {SideCaptionOf("Source", c.SourceServer.get(), c.SourceIsSchemaFile, c.SourceSchemaFileName),
                     SideCaptionOf("Target", c.TargetServer.get(), c.TargetIsSchemaFile, c.TargetSchemaFileName)};
    reading_->AddSide(std::move(source), source_.Current(), 0,
                      PrepareSide(c.SourceIsSchemaFile, c.SourceSchemaFileName, *c.SourceServer, source_.Current()));
    reading_->AddSide(std::move(target), target_.Current(), 1,
                      PrepareSide(c.TargetIsSchemaFile, c.TargetSchemaFileName, *c.TargetServer, target_.Current()));
  }
  emit Changed();
  // Start comes last, after every side is added and the window has redrawn.
  reading_->Start();
}

void TSession::CancelReading() {
  // A second cancel does nothing, because the first one clears cancelEnabled_.
  if (!reading_ || !cancelEnabled_) return;
  reading_->Cancel();
  cancelEnabled_ = false;
  statusText_ = tr("Cancelling...");
  emit Changed();
}

void TSession::OnReadingFinished() {
  QGuiApplication::restoreOverrideCursor();
  // It is still sending the signal: it goes once that is done.
  TSchemaReading* finished = reading_.release();
  finished->deleteLater();
  cancelEnabled_ = false;
  // The state returns to Started whatever the outcome, before any continuation compares.
  SetState(TWindowState::Started);
  if (!finished->Succeeded()) {
    emptySide_.reset();
    if (finished->Cancelled()) {
      progressShown_ = false;
      statusText_ = tr("Reading cancelled");
      emit Changed();
    } else {
      // The progress panel stays, showing how far each side came.
      prompts_.Message(QMessageBox::Critical, finished->Error());
    }
    emit ReadingFinished(false);
    return;
  }
  TakeReadModels(*finished);
  // The continuation runs before ReadingFinished(true), so listeners find the comparison already
  // shown.
  if (afterReading_) afterReading_();
  emit ReadingFinished(true);
}

void TSession::TakeReadModels(TSchemaReading& reading) {
  // Each reading gets a fresh comparator, which reports objects with missing dependencies to the
  // views.
  comparator_ = std::make_unique<TDatabaseComparator>();
  comparator_->OnMissingDependencies = [this](const TMissingObjPairs& pairs) { views_.ShowNotCreatedObjects(pairs); };
  std::unique_ptr<TSQLDatabase> first = reading.TakeModel(0);
  sourceModel_ = first.get();
  comparator_->SetSource(std::move(first));
  if (emptySide_) {
    targetModel_ = emptySide_.get();
    comparator_->SetTarget(std::move(emptySide_));
    targetModel_->PrepareEmptyTarget();
    // The schema file was written during the reading, so its creation is announced here.
    if (chosen_.CreateSchemaFile) prompts_.Message(QMessageBox::Information, tr("Schema file created!"));
    return;
  }
  std::unique_ptr<TSQLDatabase> second = reading.TakeModel(1);
  targetModel_ = second.get();
  comparator_->SetTarget(std::move(second));
}

void TSession::CompareDatabases() {
  if (!comparator_) return;
  TWaitCursor cursor;
  newFieldsAvailable_ = false;
  // The state is assigned directly, without Changed; every path below emits Changed.
  if (state_ == TWindowState::WaitingForFileNames) state_ = TWindowState::Compared;
  comparator_->SetOptions(ActiveOptions());
  // The comparator clears coCollate when either server is SQL Server 7.0.
  const ComparisonOptions inForce = comparator_->GetOptions();
  // A failed comparison leaves the progress panel and the status text as they were.
  if (!comparator_->Compare()) {
    emit Changed();
    return;
  }
  progressShown_ = false;
  statusText_.clear();
  // A new comparison may be scripted and executed again.
  scriptRan_ = false;
  // The case flag comes from the options as the comparator adjusted them, not from ActiveOptions.
  views_.ShowDifferences(*comparator_, inForce.CompareOptions.Contains(TCompareOption::coIgnoreCase));
  SetState(TWindowState::Compared);
  // Each successful comparison records the pair and the options in force in the history.
  StoreHistoryEntry();
}

// Both conditions are needed: after a new reading starts, the comparator is gone whatever the
// state.
bool TSession::ComparisonShown() const { return comparator_ && (StateBit(state_) & kComparisonShown) != 0; }

// ---- script -------------------------------------------------------------------------

void TSession::BuildScript() {
  // csScripting keeps a second build from starting while one is under way.
  if (!comparator_ || Reading() || Working() || comparator_->ComparatorState == csScripting) return;
  if (!ConfirmDiscardScript()) return;
  TWaitCursor cursor;
  try {
    views_.ResetExecution();
    executeBlocked_ = true;
    // The shown script is about to be replaced, so the state first falls back to Compared.
    if (state_ == TWindowState::ScriptShown) state_ = TWindowState::Compared;
    // Each build compares first, so the script follows the options in force now.
    CompareDatabases();
    comparator_->BuildScript();
    // A build that needs file paths stops here, leaving newFieldsAvailable_ and the modified flag
    // as they were.
    if (!comparator_->FilesNeedingPaths().empty()) {
      SetState(TWindowState::WaitingForFileNames);
      views_.AskFileNames();
      return;
    }
    // The script is shown here only when no new field values are asked for.
    if (comparator_->NeedsNewFieldValues()) {
      views_.AskNewFieldValues();
    } else {
      ShowBuiltScript();
    }
    newFieldsAvailable_ = !comparator_->NewFieldList.empty();
    // The built script counts as unmodified, so the next rebuild does not ask to discard it.
    views_.SetScriptModified(false);
  } catch (const std::exception& error) {
    prompts_.Message(QMessageBox::Warning, QString::fromStdString(error.what()));
  }
  emit Changed();
}

void TSession::ShowBuiltScript() {
  views_.RefreshRequiredUsers();
  // The caption names the target first, e.g. "makes Main.Test equal to Main.Prod".
  views_.ShowScript(comparator_->SyncScript,
                    tr("Synchronisation script: makes %1.%2 equal to %3.%4")
                        .arg(QString::fromStdString(comparator_->Target()->Server.Name),
                             QString::fromStdString(comparator_->Target()->DatabaseName),
                             QString::fromStdString(comparator_->Source()->Server.Name),
                             QString::fromStdString(comparator_->Source()->DatabaseName)));
  executeBlocked_ = false;
  scriptInView_ = true;
  // Only a live target that the script was built for may run it.
  views_.SetExecutionTarget(Executable() ? target_.Current() : nullptr);
  SetState(TWindowState::ScriptShown);
  if (comparator_->HasWarnings()) views_.ShowWarnings();
}

bool TSession::Executable() const {
  // Single-database scripts, schema-file creation and a schema-file target have no live target to
  // run on.
  return !executeBlocked_ && !chosen_.ScriptOneDatabase && !chosen_.CreateSchemaFile && !chosen_.TargetIsSchemaFile;
}

void TSession::ExecuteScript() {
  if (!comparator_ || comparator_->SyncScript.empty() || Working() || !ExecutionAllowed()) return;
  views_.RunScript();
}

// ---- the check of a script ----------------------------------------------------------

void TSession::VerifyScript() {
  if (!Checkable()) return;
  StartCheck([this](const TScriptCheck& check) { views_.ShowScriptCheck(check, false); });
}

void TSession::CheckBeforeRun(std::function<void(bool)> proceed) {
  // proceed is always answered, with false when running or checking is not allowed now.
  if (!ExecutionAllowed() || !Checkable()) {
    proceed(false);
    return;
  }
  StartCheck([this, proceed = std::move(proceed)](const TScriptCheck& check) {
    // A clean check lets the run go on without a word.
    proceed(check.Clean() || views_.ShowScriptCheck(check, true));
  });
}

void TSession::SaveScript(const QString& path) {
  if (path.isEmpty() || Reading() || Working()) return;
  const Lines lines = views_.ScriptText();
  // The lambda keeps the text as it was when saving began, so it can later tell whether the editor
  // has changed meanwhile.
  auto save = [this, path, lines](const TDataLosses* losses) {
    // With checked losses the saved script lists them in its head; otherwise the text is only
    // guarded.
    const Lines text = losses != nullptr ? SavedScript(lines, *losses).Text
                                         : GuardScript(LinesFromText(LinesText(lines))).Text;
    // Edits made while the check ran are still unsaved.
    if (views_.WriteFile(path, text) && views_.ScriptText() == lines) views_.SetScriptModified(false);
  };
  // A script that can't be checked, such as one from an earlier comparison, is saved at once
  // without a loss list.
  if (!Checkable()) {
    save(nullptr);
    return;
  }
  // A check that did not run to its end still saves, without the loss list.
  StartCheck([save](const TScriptCheck& check) { save(check.Checked ? &check.Losses : nullptr); });
}

bool TSession::Checkable() const {
  // Only a shown script can be checked, and only while no reading, run or check is going on.
  return comparator_ && !Reading() && !Working() && state_ == TWindowState::ScriptShown;
}

TVerifyInput TSession::CheckInput() const {
  std::vector<TAnnouncedOmission> announced;
  // Announced omissions are gathered only when a difference tree is shown and the comparator marks
  // its script complete; otherwise the list stays empty.
  if (const TDifferenceTree* tree = views_.DifferenceTree(); tree != nullptr && comparator_->ScriptComplete)
    announced = AnnouncedOmissions(CollectOmissions(*tree, *comparator_), comparator_->LeftOut);
  TVerifyInput input =
      VerifyInputOf(*comparator_->Source(), *comparator_->Target(), comparator_->GetOptions(), std::move(announced));
  input.Filter = comparator_->Filter();
  input.ComparePermissions = comparator_->ComparePermissions();
  return input;
}

void TSession::StartCheck(std::function<void(const TScriptCheck&)> done) {
  std::shared_ptr<TVerifyInput> input;
  try {
    // The input is built on this thread; if that throws, done hears of it at once and no worker
    // starts.
    input = std::make_shared<TVerifyInput>(CheckInput());
  } catch (const std::exception& error) {
    done(FailedCheck(error.what()));
    return;
  }
  // Shared pointers let the work and the answer share the input, the script and the result while
  // the lambdas copy only pointers.
  auto script = std::make_shared<std::string>(LinesText(views_.ScriptText()));
  // The losses are counted on a live target only.
  std::shared_ptr<TDbConnection> target = Executable() ? target_.Current() : nullptr;
  auto check = std::make_shared<TScriptCheck>();
  checking_ = true;
  SetStatusText(tr("Checking the script against the target's schema..."));
  // The first lambda does the work; the second clears checking_, sets the status and hands the
  // result to done.
  checks_.Run([input, script, target, check] { *check = CheckScript(std::move(*input), *script, target); },
              [this, check, done = std::move(done)] {
                checking_ = false;
                // There are three outcomes: clean, passed but destroying data, or failed.
                SetStatusText(check->Clean()    ? tr("The script passed its check.")
                              : check->Passed ? tr("The script passed its check; it destroys data.")
                                              : tr("The script failed its check."));
                done(*check);
              });
}

bool TSession::ConfirmDiscardScript() {
  if (!views_.ScriptModified()) return true;
  const bool yes = prompts_.YesNo(tr(kDiscardQuestion));
  // Agreeing clears the modified flag, so a later ConfirmDiscardScript in the same command does
  // not ask again.
  if (yes) views_.SetScriptModified(false);
  return yes;
}

void TSession::ExecutionChanged(bool executing) {
  executing_ = executing;
  emit Changed();
}

void TSession::ScriptCompleted() {
  scriptRan_ = true;
  // A script that has run can't run again until a script is shown anew.
  executeBlocked_ = true;
  emit Changed();
}

// ---- options and history ----------------------------------------------------------

void TSession::ChangeOptions(const ComparisonOptions& edited) {
  // before is a copy, because ActiveOptions returns a reference to the record the next line
  // overwrites.
  const ComparisonOptions before = ActiveOptions();
  (useConnectionOptions_ ? connectionOptions_ : defaultOptions_) = edited;
  StoreHistoryEntry();
  // A new comparison follows only when the compare or encryption options changed and a comparison
  // is on screen.
  if (ComparisonChanged(before, ActiveOptions()) && ComparisonShown()) CompareDatabases();
  emit Changed();
}

void TSession::SelectOptionSet(bool useConnectionOptions) {
  // Picking the set already in force, or switching during a reading, run or check, only redraws.
  if (useConnectionOptions == useConnectionOptions_ || Reading() || Working()) {
    emit Changed();
    return;
  }
  useConnectionOptions_ = useConnectionOptions;
  if (ComparisonShown()) {
    CompareDatabases();
    StoreHistoryEntry();
  }
  emit Changed();
}

void TSession::StoreHistoryEntry() {
  if (!chosen_.SourceServer || !chosen_.TargetServer) return;
  TConnection* entry = history_.FindConnection(chosen_.SourceServer->Name, chosen_.SourceServer->LastConnectedDB,
                                               chosen_.TargetServer->Name, chosen_.TargetServer->LastConnectedDB);
  // A pair not yet in the history gets a new entry.
  if (entry == nullptr) entry = history_.AddConnection(std::make_unique<TConnection>());
  entry->LastConnected->ConnectedTime = NowAsDateTime();
  entry->Source->Assign(*chosen_.SourceServer);
  entry->Target->Assign(*chosen_.TargetServer);
  entry->SavedOptions->Options = ActiveOptions();
  SaveHistory(history_, settings_.ConnectionsHystoryList);
}

void TSession::PutIntoSettings() {
  // Only the default set goes to the settings; the connection set lives in the history entries.
  settings_.SetOptions(defaultOptions_);
  SaveHistory(history_, settings_.ConnectionsHystoryList);
}

// ---- state ------------------------------------------------------------------------

void TSession::SetState(TWindowState state) {
  state_ = state;
  emit Changed();
}

void TSession::SetStatusText(const QString& text) {
  statusText_ = text;
  emit Changed();
}

bool TSession::ExecutionAllowed() const { return state_ == TWindowState::ScriptShown && Executable(); }

bool TSession::IsEnabled(TCommand command) const {
  // While the script runs only the views may change.
  static const std::set<TCommand> whileExecuting = {TCommand::SideBySide, TCommand::ShowDifferences,
                                                    TCommand::ShowScript, TCommand::HelpContents};
  const bool enabled =
      (CommandInfo(command).States & StateBit(state_)) != 0 && (!Working() || whileExecuting.count(command) != 0);
  switch (command) {
    case TCommand::CompareAgain: return enabled && connected_;
    case TCommand::BuildScript: return enabled && !scriptRan_;
    case TCommand::Execute: return enabled && ExecutionAllowed();
    case TCommand::VerifyScript: return enabled && !scriptRan_;
    case TCommand::NewFields: return enabled && newFieldsAvailable_;
    // The script in the view may be saved also once a new comparison has
    // replaced the one it was built for.
    case TCommand::SaveScript: return enabled || (scriptInView_ && !Reading() && !Working());
    default: return enabled;
  }
}

}  // namespace dbv::app
