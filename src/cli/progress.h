#pragma once
// The reading steps of a command on standard error. By default they show only
// when standard error is a terminal, as one line rewritten in place;
// --progress shows them anyway, a "[n/total] side: caption" line per step
// (the total is "?" until the server's version tells it, so that it never
// changes once shown), and --quiet never.

#include <map>
#include <string>

#include "cli/command.h"
#include "model/database.h"

namespace dbv::cli {

struct ProgressFlags {
  bool quiet = false;
  bool progress = false;
};

// Declares --quiet and --progress (which exclude each other).
void AddProgressFlags(CLI::App& sub, ProgressFlags& flags);

class TProgressDisplay {
 public:
  TProgressDisplay(const ProgressFlags& flags, Streams& io);
  ~TProgressDisplay() { Done(); }
  TProgressDisplay(const TProgressDisplay&) = delete;
  TProgressDisplay& operator=(const TProgressDisplay&) = delete;

  // The receiver to read the databases with; it must outlive them.
  TSQLMessageReceiver& Receiver() { return receiver_; }
  // The side `db` stands for ("source", "target"), named before its steps.
  void NameSide(const TCustomSQLDatabase& db, std::string side) { sides_[&db] = std::move(side); }
  // The reading is over: ends a line rewritten in place and shows no more steps.
  void Done();

 private:
  void Show(const TCustomSQLDatabase& db);

  Streams& io_;
  bool inPlace_ = false;
  bool shown_ = false;
  bool done_ = false;
  TSQLMessageReceiver receiver_;
  std::map<const TCustomSQLDatabase*, std::string> sides_;
};

}  // namespace dbv::cli
