/*
 * Shows each reading step on standard error. AddProgressFlags declares the flags, and the
 * constructor connects the receiver's OnStep to Show only when steps are to be shown: rewritten in
 * place on a terminal, otherwise one line per step.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <ostream>

namespace dbv::cli {

namespace {

// Only the process's own std::cerr can count as a terminal; any other err stream never does.
bool ErrorStreamIsTerminal(const Streams& io) { return &io.err == &std::cerr && isatty(STDERR_FILENO) == 1; }

}  // namespace

void AddProgressFlags(CLI::App& sub, ProgressFlags& flags) {
  CLI::Option* quiet = sub.add_flag("--quiet", flags.quiet, "Show no reading steps");
  sub.add_flag("--progress", flags.progress,
               "Show the reading steps on standard error even when it is no terminal (a line per step)")
      ->excludes(quiet);
}

TProgressDisplay::TProgressDisplay(const ProgressFlags& flags, Streams& io) : io_(io) {
  const bool terminal = ErrorStreamIsTerminal(io);
  if (flags.quiet || (!flags.progress && !terminal)) return;
  inPlace_ = terminal;
  receiver_.OnStep = [this](TCustomSQLDatabase& db) { Show(db); };
}

void TProgressDisplay::Done() {
  if (inPlace_ && shown_ && !done_) io_.err << '\n' << std::flush;
  done_ = true;
}

void TProgressDisplay::Show(const TCustomSQLDatabase& db) {
  if (done_ || db.StepCaption.empty()) return;
  shown_ = true;
  // The reading adds the steps of its server version once it knows it.
  const std::string total = db.Server.Version.Major > 0 ? std::to_string(std::max(db.StepTotal, db.StepCount)) : "?";
  const auto side = sides_.find(&db);
  const std::string name = side != sides_.end() ? side->second + ": " : std::string();
  if (inPlace_)
    io_.err << "\r[" << db.StepCount << "/" << total << "] " << name
            << (db.DatabaseName.empty() ? "" : db.DatabaseName + ": ") << db.StepCaption << "\x1b[K" << std::flush;
  else
    io_.err << "[" << db.StepCount << "/" << total << "] " << name << db.StepCaption << '\n';
}

}  // namespace dbv::cli
