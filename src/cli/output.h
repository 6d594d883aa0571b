#pragma once
// The one rule of every command that writes a result: `-o FILE` writes the
// file, `-o -` (and, where the command allows it, no -o) standard output. An
// existing file is replaced only with --force, never when it is one of the
// command's inputs, and only once the whole result is written (a failed
// write leaves the older file as it was). The path is checked before any
// reading or connecting, so that a long reading does not end in a refusal.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/command.h"

namespace dbv::cli {

struct OutputOption {
  std::string path;  // empty or "-": standard output
  bool force = false;

  bool ToStandardOutput() const { return path.empty() || path == "-"; }
  // The file's name in messages: the path, or "standard output".
  std::string Name() const { return ToStandardOutput() ? "standard output" : path; }
};

// Declares -o,--output (with `help`; required when `required`) and --force.
void AddOutputOptions(CLI::App& sub, OutputOption& output, const std::string& help, bool required = false);

// Throws std::runtime_error when the file could not or should not be
// written: a directory, a folder that does not exist, an existing file
// without --force, or a file that is one of `inputs` (paths the command
// reads; those that name no file are passed over).
void CheckOutputPath(const OutputOption& output, const std::vector<std::string>& inputs);

// Writes through `write` to standard output or to the file (beside it, then
// moved over it once complete). Throws std::runtime_error naming the file
// and the system's reason when the file cannot be written.
void WriteOutput(const OutputOption& output, Streams& io, const std::function<void(std::ostream&)>& write);
void WriteOutput(const OutputOption& output, Streams& io, const std::string& text);

// After a command ran: when standard output could not take everything
// written to it (a full disk, a closed pipe), the message for it, else empty.
std::string StandardOutputFailure(std::ostream& out);

}  // namespace dbv::cli
