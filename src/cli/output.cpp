#include "cli/output.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "reader/storage/string_storage.h"

namespace dbv::cli {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void CannotWrite(const std::string& path, int error) {
  throw std::runtime_error("cannot write " + path + ": " + FileErrorReason(path, error));
}

// The folder the file goes into: its parent, or the current folder.
fs::path FolderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

}  // namespace

void AddOutputOptions(CLI::App& sub, OutputOption& output, const std::string& help, bool required) {
  CLI::Option* option = sub.add_option("-o,--output", output.path, help + " (- for standard output)");
  if (required) option->required();
  sub.add_flag("--force", output.force, "Replace an existing output file (never one of the command's inputs)");
}

void CheckOutputPath(const OutputOption& output, const std::vector<std::string>& inputs) {
  if (output.ToStandardOutput()) return;
  const std::string& path = output.path;
  if (fs::is_directory(path)) CannotWrite(path, EISDIR);
  if (!fs::is_directory(FolderOf(path))) CannotWrite(path, ENOENT);
  if (!fs::exists(path)) return;
  if (!fs::is_regular_file(path)) return;  // a device or a pipe (/dev/null, /dev/stdout) takes output as it comes
  for (const std::string& input : inputs)
    if (SameFile(path, input))
      throw std::runtime_error("-o " + path + " is an input of this command; it is never overwritten");
  if (!output.force) throw std::runtime_error(path + " exists; --force overwrites it");
}

void WriteOutput(const OutputOption& output, Streams& io, const std::function<void(std::ostream&)>& write) {
  if (output.ToStandardOutput()) {
    write(io.out);
    return;
  }
  if (fs::exists(output.path) && !fs::is_regular_file(output.path)) {
    // A device or a pipe is written in place: moving a file over it would replace it.
    errno = 0;
    std::ofstream file(output.path, std::ios::binary);
    if (file) write(file);
    if (file) file.close();
    if (!file) CannotWrite(output.path, errno);
    return;
  }
  try {
    storage::WriteFileAtomically(output.path, [&](std::ostream& file) {
      write(file);
      if (!file) throw storage::EFileError("", errno);
    });
  } catch (const storage::EFileError& error) {
    CannotWrite(output.path, error.Error());
  }
}

void WriteOutput(const OutputOption& output, Streams& io, const std::string& text) {
  WriteOutput(output, io, [&text](std::ostream& stream) { stream << text; });
}

std::string StandardOutputFailure(std::ostream& out) {
  // A stream that failed before keeps the reason of its failing write in
  // errno, as nothing written since reached the system.
  if (out) {
    errno = 0;
    out.flush();
    if (out) return {};
  }
  const int error = errno;
  return "cannot write standard output: " +
         (error ? std::generic_category().message(error) : std::string("input/output error"));
}

}  // namespace dbv::cli
