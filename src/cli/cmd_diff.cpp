// `dbveltrix-cli diff`: two texts side by side, aligned by the line
// comparison. `--text LEFT RIGHT` compares two text files; the object form
// (`SOURCE TARGET --object KIND:[owner].[name]`) needs schema files, which
// cannot be read yet, and says so.

#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/side_by_side_render.h"
#include "textdiff/text_comparator.h"

namespace dbv::cli {
namespace {

struct DiffArguments {
  std::string source;
  std::string target;
  bool text = false;
  std::string object;
  std::string color = "auto";
  bool ignoreCase = false;
  int width = -1;  // -1: the terminal's width, or no limit when not a terminal
};

// The lines of a text file: LF or CR LF line ends, a final line end optional,
// a UTF-8 byte-order mark dropped.
std::vector<std::string> ReadTextLines(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open \"" + path + "\"");
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) throw std::runtime_error("cannot read \"" + path + "\"");
  std::string text = content.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool WritesToTerminal(const Streams& io) { return &io.out == &std::cout && isatty(STDOUT_FILENO) == 1; }

int TerminalWidth() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 0;
}

int RunTextDiff(const DiffArguments& args, Streams& io) {
  TTextComparator comparator;
  comparator.SetIgnoreCase(args.ignoreCase);
  comparator.Left.Source = ReadTextLines(args.source);
  comparator.Right.Source = ReadTextLines(args.target);
  comparator.Compare();

  const bool terminal = WritesToTerminal(io);
  SideBySideOptions options;
  options.Color = args.color == "always" || (args.color == "auto" && terminal);
  options.Width = args.width >= 0 ? args.width : (terminal ? TerminalWidth() : 0);
  options.LeftTitle = args.source;
  options.RightTitle = args.target;
  const int differences = WriteSideBySide(io.out, comparator, options);
  return differences > 0 ? kExitDifferent : kExitOk;
}

int RunDiff(const DiffArguments& args, Streams& io) {
  if (!args.object.empty()) {
    io.err << "dbveltrix-cli diff: --object needs schema files, which cannot be read yet; "
              "use --text to compare two text files\n";
    return kExitError;
  }
  if (!args.text) {
    io.err << "dbveltrix-cli diff: say what to compare: --text for two text files "
              "(--object KIND:[owner].[name] for one object of two schema files is not available yet)\n";
    return kExitError;
  }
  return RunTextDiff(args, io);
}

const CommandRegistrar kDiffCommand{
    "diff", "Show two texts side by side with their differences (exit status 1 when they differ)",
    [](CLI::App& sub) -> CommandAction {
      auto args = std::make_shared<DiffArguments>();
      sub.add_option("SOURCE", args->source, "Left side: a text file with --text")->required();
      sub.add_option("TARGET", args->target, "Right side: a text file with --text")->required();
      auto* text = sub.add_flag("--text", args->text, "Compare SOURCE and TARGET as plain text files");
      sub.add_option("--object", args->object, "KIND:[owner].[name] of an object of two schema files (not available yet)")
          ->excludes(text);
      sub.add_option("--color", args->color, "Colours: auto (when writing to a terminal), always or never")
          ->check(CLI::IsMember({"auto", "always", "never"}));
      sub.add_flag("--ignore-case", args->ignoreCase, "Compare letters without regard to case");
      sub.add_option("--width", args->width, "Columns of a row; 0 for no limit (default: the terminal's width)")
          ->check(CLI::NonNegativeNumber);
      return [args](Streams& io) { return RunDiff(*args, io); };
    }};

}  // namespace
}  // namespace dbv::cli
