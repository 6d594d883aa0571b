// `dbveltrix-cli diff`: two texts side by side, aligned by the line
// comparison. `--text LEFT RIGHT` compares two text files;
// `SOURCE TARGET --object KIND:[owner].[name]` compares the two compare texts
// of one object of two databases (schema files or live), read and compared as
// a comparison does.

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
#include "cli/compare_command.h"
#include "cli/comparison_scope.h"
#include "cli/object_spec.h"
#include "cli/progress.h"
#include "cli/schema_side.h"
#include "cli/side_by_side_render.h"
#include "model/options.h"
#include "model/text.h"
#include "sync/database_comparator.h"
#include "textdiff/text_comparator.h"

namespace dbv::cli {
namespace {

// Bound to the diff options by CLI11; source and target are file paths with --text, or schema
// sides with --object, where a profile may fill them.
struct DiffArguments {
  std::string source;
  std::string target;
  bool text = false;
  std::string object;
  std::string color = "auto";
  bool ignoreCase = false;
  int width = -1;  // -1: the terminal's width, or no limit when not a terminal
  TwoSideLogin login;
  ProgressFlags progress;
  std::string profile;
};

// The lines of a text file: LF or CR LF line ends, a final line end optional,
// a UTF-8 byte-order mark dropped.
std::vector<std::string> ReadTextLines(const std::string& path) {
  // The whole file is read first, then cut into lines.
  const std::string text = ReadTextFile(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The loop stops once start reaches the end, so a final line end adds no empty line: "a\nb\n" (4
  // bytes) gives "a" and "b", and an empty file gives no lines.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Only a CR directly before the LF is removed; a CR elsewhere in a line stays in its text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // When no LF was found, end is the text's size, so start passes the size and the loop ends.
    start = end + 1;
  }
  return lines;
}

// Counts as a terminal only when the output is the process's own std::cout and stdout is a tty;
// any other stream counts as no terminal even when stdout is one.
bool WritesToTerminal(const Streams& io) { return &io.out == &std::cout && isatty(STDOUT_FILENO) == 1; }

int TerminalWidth() {
  winsize size{};
  // A failed query or a width of 0 returns 0, which the renderer takes as no limit.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 0;
}

// Compares the two line lists, then renders them; the renderer's result is taken as the number of
// differences, and any value above 0 means the texts differ.
int ShowSideBySide(const DiffArguments& args, Streams& io, std::vector<std::string> left,
                   std::vector<std::string> right) {
  TTextComparator comparator;
  // Set before Compare, which is the step that uses it.
  comparator.SetIgnoreCase(args.ignoreCase);
  comparator.Left.Source = std::move(left);
  comparator.Right.Source = std::move(right);
  comparator.Compare();

  const bool terminal = WritesToTerminal(io);
  SideBySideOptions options;
  // "never" and "auto" without a terminal both give no colour.
  options.Color = args.color == "always" || (args.color == "auto" && terminal);
  // An explicit --width, 0 included, wins; the default -1 takes the terminal's width, or 0 (no
  // limit) when the output is not a terminal.
  options.Width = args.width >= 0 ? args.width : (terminal ? TerminalWidth() : 0);
  options.LeftTitle = args.source;
  options.RightTitle = args.target;
  return WriteSideBySide(io.out, comparator, options);
}

int RunTextDiff(const DiffArguments& args, Streams& io) {
  // Exit status 1 when any line differs, 0 for equal files.
  const int differences = ShowSideBySide(args, io, ReadTextLines(args.source), ReadTextLines(args.target));
  return differences > 0 ? kExitDifferent : kExitOk;
}

// --- one object of two databases -----------------------------------------------

// The compare text split into single lines (a line of the model may hold
// line breaks); no lines for an object missing on that side.
std::vector<std::string> CompareTextOf(TCustomSQLObject* object) {
  // An object missing on one side gives no lines, so every line of the other side shows as a
  // difference.
  if (!object) return {};
  // Joining the model's lines and splitting again turns each embedded line break into a row of its
  // own.
  return LinesFromText(LinesText(object->GetCompareText()));
}

// Taken by value because MergeProfile may write source, target and option texts into these
// arguments.
int RunObjectDiff(DiffArguments args, Streams& io) {
  const ObjectSpec wanted = ParseObjectSpec(args.object);
  OptionSetTexts options;
  // The profile only fills values the command line left open, so source and target must be passed
  // before they are used below.
  MergeProfile(args.profile, {&args.source, &args.target, &options});
  TProgressDisplay progress(args.progress, io);
  TDatabaseComparator comparator;
  // The options are set before loading, so reading and comparing both see them.
  comparator.SetOptions(OptionsFromTexts(options));
  LoadBothSides(comparator, args.login.Source(args.source), args.login.Target(args.target), CompareSchemaLoader(),
                progress.Receiver(), io,
                  [&progress](const TCustomSQLDatabase& db, const std::string& side) { progress.NameSide(db, side); });
  // Ends the progress display before any side-by-side output is written.
  progress.Done();
  comparator.Compare();

  TCustomSQLObject* source = FindSpecObject(*comparator.Source(), wanted);
  TCustomSQLObject* target = FindSpecObject(*comparator.Target(), wanted);
  // Only an object absent from both databases is an error; absent from one side is a difference.
  if (!source && !target) {
    io.err << "dbveltrix-cli diff: " << CaptionOfKind(wanted.Kind) << " " << SpecQualifiedName(wanted)
           << " is in neither " << args.source << " nor " << args.target << "\n";
    return kExitError;
  }
  const int differences = ShowSideBySide(args, io, CompareTextOf(source), CompareTextOf(target));
  // An object on one side only differs even if its text were empty.
  return differences > 0 || !source || !target ? kExitDifferent : kExitOk;
}

// --object is checked first; --profile is rejected without it, then both sides and --text are
// required for the text mode.
int RunDiff(const DiffArguments& args, Streams& io) {
  if (!args.object.empty()) return RunObjectDiff(args, io);
  if (!args.profile.empty()) throw std::runtime_error("--profile goes with --object");
  if (args.source.empty() || args.target.empty()) throw std::runtime_error("SOURCE and TARGET are required");
  if (!args.text) {
    io.err << "dbveltrix-cli diff: say what to compare: --text for two text files "
              "or --object KIND:[owner].[name] for one object of two schema files\n";
    return kExitError;
  }
  return RunTextDiff(args, io);
}

std::string ObjectOptionHelp() {
  return "KIND:[owner].[name] of one object of the databases SOURCE and TARGET (brackets optional, "
         "e.g. view:dbo.vOrders); KIND, in any case and with or without blanks, is one of: " +
         ObjectKindWords();
}

const CommandRegistrar kDiffCommand{
    "diff",
    "Show two texts side by side with their differences (exit status 1 when they differ)",
    {{kExitOk, "equal texts"}, {kExitDifferent, "different texts"}, {kExitError, "error"}},
    [](CLI::App& sub) -> CommandAction {
      auto args = std::make_shared<DiffArguments>();
      sub.add_option("SOURCE", args->source,
                     "Left side: a text file with --text; with --object a schema file or "
                     "mssql://[user@]host[:port]/database (or from --profile)");
      sub.add_option("TARGET", args->target,
                     "Right side: a text file with --text; with --object a schema file or "
                     "mssql://[user@]host[:port]/database (or from --profile)");
      AddTwoSideLoginOptions(sub, args->login);
      AddProgressFlags(sub, args->progress);
      auto* text = sub.add_flag("--text", args->text, "Compare SOURCE and TARGET as plain text files");
      // --object and --text exclude each other, so RunDiff never sees both.
      sub.add_option("--object", args->object, ObjectOptionHelp())->excludes(text);
      sub.add_option("--color", args->color, "Colours: auto (when writing to a terminal), always or never")
          ->check(CLI::IsMember({"auto", "always", "never"}));
      AddProfileOption(sub, args->profile);
      sub.add_flag("--ignore-case", args->ignoreCase, "Compare letters without regard to case");
      // Negative values are refused, so -1 stays only the default meaning "use the terminal".
      sub.add_option("--width", args->width, "Columns of a row; 0 for no limit (default: the terminal's width)")
          ->check(CLI::NonNegativeNumber);
      return [args](Streams& io) { return RunDiff(*args, io); };
    }};

}  // namespace
}  // namespace dbv::cli
