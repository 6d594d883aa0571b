// `dbveltrix-cli execute TARGET SCRIPT.sql`: runs a script against a live
// database batch by batch, as the execution view does: a progress line per
// batch, stops at breakpoints (`--break N`, N a batch number), and on an
// error the engine's error text; inside a transaction `--on-error` decides
// whether to roll back to the batch that began it. `--list` shows the batches
// without connecting.

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cli/live_target.h"
#include "cli/server_url.h"
#include "exec/batch_scanner.h"
#include "exec/scripts.h"
#include "model/text.h"

namespace dbv::cli {
namespace {

// Chosen by --on-error; Ask prompts on the terminal, the other two answer without asking.
enum class OnError { Ask, Rollback, Stop };

// breaks and fromBatch hold batch numbers counted from 1, as --list shows them.
struct ExecuteArguments {
  std::string target;
  std::string script;
  std::string onError = "ask";
  std::vector<int> breaks;
  int fromBatch = 1;
  bool list = false;
  std::string passwordEnv;
  int loginTimeout = 15;
};

// Dialog texts use CR LF; the terminal gets plain line feeds.
std::string ForTerminal(const std::string& text) { return ReplaceAll(text, "\r\n", "\n"); }

// The engine's view on the command line.
class CliExecutionHost : public TExecutionHost {
 public:
  // Keeps references to io and console, which must outlive the host.
  CliExecutionHost(Streams& io, OnError onError, const Console& console)
      : io_(io), onError_(onError), console_(console) {}
  // Must be called before the first BatchExecuted, which reads the batch count and lines through
  // scripts_.
  void Attach(const TScripts* scripts) { scripts_ = scripts; }

  // Returns true to roll back; the error text is printed on stderr in every mode before the choice
  // is made.
  bool ConfirmRollback(const std::string& text) override {
    io_.err << ForTerminal(text) << '\n';
    switch (onError_) {
      case OnError::Rollback: return true;
      case OnError::Stop: return false;
      case OnError::Ask: break;
    }
    // Ask without a terminal acts as Stop, with a note saying why.
    if (!console_.interactive) {
      io_.err << "No terminal to answer on: the execution point stays on the failing batch.\n";
      return false;
    }
    return AskYesNo(console_, io_.err, "Roll back?");
  }
  void ShowError(const std::string& text) override { io_.err << ForTerminal(text) << '\n'; }
  void ShowInformation(const std::string& text) override { io_.out << ForTerminal(text) << '\n'; }
  void BatchExecuted(int index, const TExecutionResultRec& result) override {
    // The engine's index counts from 0 and is shown from 1: index 0 of 3 batches prints "batch 1/3
    // (line N): done".
    io_.out << "batch " << index + 1 << '/' << scripts_->BatchCount() << " (line " << scripts_->BatchLine(index)
            << "): " << (result.Success ? "done" : "failed") << '\n';
  }

 private:
  Streams& io_;
  OnError onError_;
  const Console& console_;
  const TScripts* scripts_ = nullptr;
};

OnError ParseOnError(const std::string& text) {
  if (text == "ask") return OnError::Ask;
  if (text == "rollback") return OnError::Rollback;
  // Any text other than ask and rollback maps to Stop.
  return OnError::Stop;  // the option's check admits nothing else
}

// Valid numbers run from 1 to count inclusive: with 3 batches, "--break 4" throws "--break 4: the
// script has 3 batch(es)".
void RequireBatchNumber(int number, int count, const char* option) {
  if (number < 1 || number > count)
    throw std::runtime_error(std::string(option) + " " + std::to_string(number) + ": the script has " +
                     std::to_string(count) + " batch(es)");
}

// Tab-separated rows of batch number, start line and that line's text; a script without batches
// still ends with exit status 0.
void ListBatches(const TScripts& scripts, const TScriptDocument& document, Streams& io) {
  for (int index = 0; index < scripts.BatchCount(); ++index) {
    const int line = scripts.BatchLine(index);
    io.out << index + 1 << '\t' << line << '\t' << document.Line(line) << '\n';
  }
  if (scripts.BatchCount() == 0) io.err << "The script has no batches: it holds no go line.\n";
}

std::unique_ptr<TDbConnection> Connect(const TServerUrl& url, const ExecuteArguments& args, Streams& io) {
  return ConnectLive(url, ResolvePassword(url, args.passwordEnv, io));
}

// CurrentBatch counts from 0, so it is shown plus one.
std::string ExecutionPoint(const TScripts& scripts) {
  return "Execution point: batch " + std::to_string(scripts.CurrentBatch + 1) + " (line " +
         std::to_string(scripts.BatchLine(scripts.CurrentBatch)) + ").";
}

// Runs until the end or a stop the user does not want to go on from.
int RunScript(TScripts& scripts, Streams& io, const Console& console) {
  // Each Run goes on until the end or a stop; a breakpoint stop may continue, and any other stop
  // ends the loop.
  for (;;) {
    scripts.Run();
    if (scripts.RunState == rsFinished) return kExitOk;
    // A stop that is not a breakpoint ends with exit status 1 and shows where execution stands.
    if (!scripts.LastResult().AtBreakpoint) {
      io.err << ExecutionPoint(scripts) << '\n';
      return kExitDifferent;
    }
    io.out << "Breakpoint before batch " << scripts.CurrentBatch + 1 << " (line "
           << scripts.BatchLine(scripts.CurrentBatch) << ").\n";
    // Without a terminal the first breakpoint ends the run without asking.
    if (!console.interactive || !AskYesNo(console, io.out, "Continue?")) {
      io.err << ExecutionPoint(scripts) << '\n';
      return kExitDifferent;
    }
  }
}

// `--list SCRIPT` needs no TARGET: a single argument is then the script.
ExecuteArguments Resolved(ExecuteArguments args) {
  // With --list, a single positional argument lands in TARGET, so it is moved into script.
  if (args.script.empty() && args.list) std::swap(args.script, args.target);
  // One argument without --list is taken as a script whose target is missing.
  if (args.script.empty() && !args.list && !args.target.empty())
    throw std::runtime_error(
        "TARGET is missing: execute TARGET SCRIPT runs SCRIPT against the database TARGET "
        "(mssql://[user@]host[:port]/database); execute --list SCRIPT lists its batches");
  if (args.script.empty())
    throw std::runtime_error(args.target.empty() && !args.list
                                 ? "TARGET and SCRIPT are required (SCRIPT alone with --list)"
                                 : "SCRIPT is required");
  return args;
}

// Loads and scans the script, lists or checks batches, sets breakpoints, then connects and runs,
// in that order.
int Execute(const ExecuteArguments& args, Streams& io) {
  const Console& console = CommandConsole();
  CliExecutionHost host(io, ParseOnError(args.onError), console);
  TScriptDocument document;
  // The host exists before TScripts, which takes it, and only then gets the scripts through
  // Attach.
  TScripts scripts(document, host);
  host.Attach(&scripts);
  const std::string text = ReadTextFile(args.script);
  // A text with a zero byte is refused before it is loaded.
  if (text.find('\0') != std::string::npos)
    throw std::runtime_error(args.script + " is not a script: it holds zero bytes, as binary files do");
  scripts.LoadScript(text);
  // The document is scanned before batches are counted or listed below.
  ScanScript(document);
  if (args.list) {
    ListBatches(scripts, document, io);
    return kExitOk;
  }
  // Outside --list, a script without batches is an error.
  if (scripts.BatchCount() == 0) throw std::runtime_error("the script has no batches: it holds no go line");
  const int count = scripts.BatchCount();
  for (int number : args.breaks) {
    RequireBatchNumber(number, count, "--break");
    // The mark goes on the batch's start line; the number counts from 1 and the index from 0, so
    // --break 2 marks the line of index 1.
    document.AddMark(scripts.BatchLine(number - 1), mkBreakpoint);
  }
  // Called once, after every breakpoint mark has been added.
  document.CollectBreakpointLists();
  // The default 1 needs no check, as the line above ensures at least one batch.
  if (args.fromBatch != 1) RequireBatchNumber(args.fromBatch, count, "--from-batch");
  TServerUrl url = ParseServerUrl(args.target);
  url.LoginTimeoutSeconds = args.loginTimeout;
  // Here the URL must name a database, since the script runs in it.
  if (url.Database.empty()) throw std::runtime_error("the target " + args.target + " names no database");
  std::unique_ptr<TDbConnection> connection = Connect(url, args, io);
  scripts.SetConnection(connection.get());
  // Example: --from-batch 3 starts at index 2.
  scripts.CurrentBatch = args.fromBatch - 1;
  return RunScript(scripts, io, console);
}

const CommandRegistrar kExecuteCommand{
    "execute",
    "Run a script against a database batch by batch (execute --list SCRIPT lists its batches)",
    {{kExitOk, "done"}, {kExitDifferent, "stopped before the end"}, {kExitError, "error"}},
    [](CLI::App& sub) -> CommandAction {
      auto args = std::make_shared<ExecuteArguments>();
      sub.add_option("TARGET", args->target,
                     "mssql://[user@]host[:port]/database (options ?tds=7.0|7.1, ?integrated=1, ?instance=NAME); "
                     "not needed with --list");
      sub.add_option("SCRIPT", args->script, "The script file (T-SQL, batches separated by go lines)");
      sub.add_option("--on-error", args->onError, "On an error inside a transaction: ask, rollback or stop")
          ->check(CLI::IsMember({"ask", "rollback", "stop"}));
      // Each --break takes one number and every repetition is kept: "--break 2 --break 5" gives
      // {2, 5}.
      sub.add_option("--break", args->breaks, "Stop before batch N (as --list numbers them); repeatable")
          ->expected(1)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
      sub.add_option("--from-batch", args->fromBatch, "Start with batch N");
      sub.add_flag("--list", args->list, "List the batches (number, start line, first line) without connecting");
      sub.add_option("--password-env", args->passwordEnv,
                     "Environment variable that holds the password (else it is asked on the terminal)");
      AddLoginTimeoutOption(sub, args->loginTimeout);
      // Resolved runs on a copy at run time, after CLI11 has filled the arguments.
      return [args](Streams& io) { return Execute(Resolved(*args), io); };
    }};

}  // namespace
}  // namespace dbv::cli
