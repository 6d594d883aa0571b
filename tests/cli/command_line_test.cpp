// The command line as a user meets it: arguments -> exit status and the lines
// on standard output and standard error, written out by hand. "{dir}" in an
// argument or an expected line stands for the test's folder, "{src}" and
// "{tgt}" for the example pair's schema files (version 2 and version 1).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/live_target.h"
#include "cli_run.h"
#include "db/connection.h"
#include "support/example_schemas.h"
#include "support/schema_fixture.h"
#include "tsql_check.h"

namespace dbv::cli {
namespace {

using testing::CliResult;
using testing::RunCliArgs;
namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// One command-line run and what it must give: the exit status, the standard output lines that must
// appear in this order with others allowed between, and the standard error lines.
struct Case {
  Lines args;
  int status;
  Lines out;       // lines that must be on standard output, in this order
  Lines err;       // standard error, line by line, exactly
  // Set to false for runs whose standard error also carries notices the case does not list.
  bool exactErr = true;  // false: these lines must be among the others, in this order
};

// The whole message for the misspelt kind "Tabel"; --check, --uncheck and diff --object must all
// give this same text, so all three read kinds from one list.
const char* const kUnknownKind =
    "unknown kind \"Tabel\"; known kinds: Bind Default, Bind Rule, Check Constraint, Collation, Column Default, "
    "Default, Extended Property, File, File Group, Foreign Key, Full-Text Catalog, Full-Text Column, Function, Index, "
    "Permission, Primary Key, procedure, Rule, Stored Procedure, Table, Trigger, type, Unique Constraint, Unique Key, "
    "User, User Defined Type, View";

// std::getline drops each '\n' but keeps a '\r', which is why expected lines of CR LF output end
// in "\r" (as "go\r"). A text ending in '\n' gives no empty last line.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// True when `wanted` appear in `lines` in this order (others may lie between).
bool HasInOrder(const Lines& lines, const Lines& wanted) {
  // Matches greedily: each output line moves on at most one wanted line. Lines {a, x, b} hold {a,
  // b} but not {b, a}. An empty wanted list always matches, so a case with no output lines sets no
  // rule on standard output.
  std::size_t next = 0;
  for (const std::string& line : lines)
    if (next < wanted.size() && line == wanted[next]) ++next;
  return next == wanted.size();
}

// Ends every line with '\n', the last one too, as the command ends its messages; an empty list
// gives "", so an exact error list of {} demands empty standard error.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class CommandLine : public ::testing::Test {
 protected:
  // The folder name carries the process id and the test's name, so tests and parallel runs never
  // share files; remove_all first clears whatever an earlier run left under the same name.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dbv-command-line-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    source_ = (dir_ / "v2.sch").string();
    target_ = (dir_ / "v1.sch").string();
    // The example pair: the source is version 2 and the target version 1, so compare and script
    // find differences.
    dbv::testing::WriteSchemaFile(dbv::testing::ExampleShopV2(), source_);
    dbv::testing::WriteSchemaFile(dbv::testing::ExampleShopV1(), target_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  // Replaces every occurrence of each mark, {dir} first, then {src}, then {tgt}. With the folder
  // /tmp/dbv-command-line-42-Foo, "{dir}/x.sch" becomes "/tmp/dbv-command-line-42-Foo/x.sch".
  std::string Expand(std::string text) const {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{dir}", dir_.string()},
                                      {"{src}", source_},
                                      {"{tgt}", target_}})
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
    return text;
  }
  // Expands each line on its own, for argument lists and expected lines alike.
  Lines Expand(const Lines& lines) const {
    Lines expanded;
    for (const std::string& line : lines) expanded.push_back(Expand(line));
    return expanded;
  }

  // `expanded` owns the strings whose c_str pointers go into argv, so it must stay alive until
  // RunCliArgs returns, which it does here.
  CliResult Run(const Lines& args) const {
    const Lines expanded = Expand(args);
    std::vector<const char*> argv;
    for (const std::string& arg : expanded) argv.push_back(arg.c_str());
    return RunCliArgs(argv);
  }

  // Runs one case and reports every mismatch; the joined arguments label each failure so the
  // failing case can be found among many.
  void Check(const Case& c) const {
    const CliResult result = Run(c.args);
    const std::string label = Joined(c.args);
    EXPECT_EQ(result.status, c.status) << label << result.err;
    EXPECT_TRUE(HasInOrder(SplitLines(result.out), Expand(c.out))) << label << "--- stdout:\n" << result.out;
    // Exact cases compare the whole stream, so an unexpected extra message fails them.
    if (c.exactErr)
      EXPECT_EQ(result.err, Joined(Expand(c.err))) << label;
    else
      EXPECT_TRUE(HasInOrder(SplitLines(result.err), Expand(c.err))) << label << "--- stderr:\n" << result.err;
  }

  fs::path dir_;
  std::string source_, target_;
};

TEST_F(CommandLine, FilesThatAreNoSchemaFilesAndOutputsThatCannotBeWritten) {
  // The JSON starts with a newline and blanks and must still be recognised as JSON rather than
  // reported as a damaged schema file.
  Write("shop.json", "\n  {\"format\": \"dbveltrix-schema\"}");
  Write("garbage.sch", "not a schema file");
  const Case cases[] = {
      {{"compare", "{src}", "{dir}"}, 2, {}, {"dbveltrix-cli compare: target: {dir} is a directory, not a schema file"}},
      {{"compare", "{dir}/shop.json", "{tgt}"},
       2,
       {},
       {"dbveltrix-cli compare: source: {dir}/shop.json is not a schema file but JSON; `dbveltrix-cli pack "
        "{dir}/shop.json -o FILE.sch` makes the schema file of a JSON form"}},
      {{"inventory", "{dir}/shop.json"},
       2,
       {},
       {"dbveltrix-cli inventory: {dir}/shop.json is not a schema file but JSON; `dbveltrix-cli pack "
        "{dir}/shop.json -o FILE.sch` makes the schema file of a JSON form"}},
      {{"dump", "{dir}"}, 2, {}, {"dbveltrix-cli dump: {dir} is a directory, not a schema file"}},
      {{"script", "{src}", "{dir}/garbage.sch"},
       2,
       {},
       {"dbveltrix-cli script: target: damaged schema file {dir}/garbage.sch: it does not start with the header of a "
        "schema file"}},
      {{"diff", "{src}", "{dir}/none.sch", "--object", "table:dbo.Customers"},
       2,
       {},
       {"dbveltrix-cli diff: target: no such file: {dir}/none.sch"}},
      {{"compare", "{src}", "{tgt}", "-o", "{dir}/no/such/report.txt"},
       2,
       {},
       {"dbveltrix-cli compare: cannot write {dir}/no/such/report.txt: No such file or directory"}},
      {{"compare", "{src}", "{tgt}", "-o", "{dir}"}, 2, {}, {"dbveltrix-cli compare: cannot write {dir}: Is a directory"}},
      {{"dump", "{src}", "-o", "{dir}"}, 2, {}, {"dbveltrix-cli dump: cannot write {dir}: Is a directory"}},
      {{"script", "{src}", "{tgt}", "-o", "{dir}"}, 2, {}, {"dbveltrix-cli script: cannot write {dir}: Is a directory"}},
      {{"pack", "{dir}", "-o", "{dir}/x.sch"}, 2, {}, {"dbveltrix-cli pack: cannot read {dir}: Is a directory"}},
      {{"diff", "--text", "{dir}/none.txt", "{dir}/shop.json"},
       2,
       {},
       {"dbveltrix-cli diff: cannot read {dir}/none.txt: No such file or directory"}},
      {{"execute", "--list", "{dir}"}, 2, {}, {"dbveltrix-cli execute: cannot read {dir}: Is a directory"}},
  };
  // Each case is checked in full, so one failure does not hide the ones after it.
  for (const Case& c : cases) Check(c);
  // The pack with a directory as input failed, so it must not have left its output file behind.
  EXPECT_FALSE(fs::exists(Path("x.sch")));
}

TEST_F(CommandLine, ScriptKeepsAnExistingFileUnlessForced) {
  Write("sync.sql", "older\n");
  // Without --force the existing file is reported as an error, status 2, and left unchanged, as
  // the read below checks.
  Check({{"script", "{src}", "{tgt}", "-o", "{dir}/sync.sql"},
         2,
         {},
         {"dbveltrix-cli script: {dir}/sync.sql exists; --force overwrites it"}});
  std::ifstream older(Path("sync.sql"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older\n");

  // The default options leave the changed tables, the view and the procedure out.
  Check({{"script", "{src}", "{tgt}", "-o", "{dir}/sync.sql", "--force"},
         0,
         {},
         {"3 differing tables left out ([dbo].[Customers], [dbo].[Products], [dbo].[LegacyNotes]): drop option "
          "soDropNonExistingTables is clear",
          "1 differing view left out ([dbo].[vOrderSummary]): drop option soDropNonExistingViews is clear",
          "1 differing stored procedure left out ([dbo].[GetCustomerOrders]): drop option "
          "soDropNonExistingProcedures is clear"},
         false});
  // More than the 6 bytes of "older\n", so --force did replace the file with a script.
  EXPECT_GT(fs::file_size(Path("sync.sql")), 7u);
  // The written script must also parse as a T-SQL script file.
  const testing::CheckResult parsed = testing::CheckScriptFile(Path("sync.sql"));
  EXPECT_EQ(parsed.status, 0) << parsed.output;
  // Standard output is never "an existing file".
  EXPECT_EQ(Run({"script", "{src}", "{tgt}", "-o", "-"}).status, 0);
}

// Every command that writes: -o - is standard output, an existing file is
// replaced only with --force, an input never.
TEST_F(CommandLine, WritesFollowOneRule) {
  // An existing file the writing commands must refuse to overwrite unless --force is given.
  Write("report.txt", "older\n");
  // The JSON dump of version 1 is the input for the pack cases; ASSERT stops here because those
  // cases depend on it.
  ASSERT_EQ(Run({"dump", "{tgt}", "-o", "{dir}/v1.json"}).status, 0);
  // Compare gives status 1 because the pair differs; "-" sends each output to standard output
  // instead of a file named "-".
  const Case cases[] = {
      {{"compare", "{src}", "{tgt}", "-o", "-"}, 1, {"Summary:"}, {}},
      {{"dump", "{tgt}", "-o", "-"}, 0, {"  \"format\": \"dbveltrix-schema\","}, {}},
      {{"script", "{src}", "{tgt}", "-o", "-", "--quiet"}, 0, {"go\r"}, {}, false},
      {{"compare", "{src}", "{tgt}", "-o", "{dir}/report.txt"}, 2, {}, {"dbveltrix-cli compare: {dir}/report.txt exists; --force overwrites it"}},
      {{"dump", "{tgt}", "-o", "{dir}/report.txt"}, 2, {}, {"dbveltrix-cli dump: {dir}/report.txt exists; --force overwrites it"}},
      {{"pack", "{dir}/v1.json", "-o", "{dir}/report.txt"}, 2, {}, {"dbveltrix-cli pack: {dir}/report.txt exists; --force overwrites it"}},
      {{"compare", "{src}", "{tgt}", "-o", "{tgt}", "--force"},
       2,
       {},
       {"dbveltrix-cli compare: -o {tgt} is an input of this command; it is never overwritten"}},
      {{"script", "{src}", "{tgt}", "-o", "{src}", "--force"},
       2,
       {},
       {"dbveltrix-cli script: -o {src} is an input of this command; it is never overwritten"}},
      {{"dump", "{tgt}", "-o", "{tgt}", "--force"},
       2,
       {},
       {"dbveltrix-cli dump: -o {tgt} is an input of this command; it is never overwritten"}},
      {{"pack", "{dir}/v1.json", "-o", "{dir}/v1.json", "--force"},
       2,
       {},
       {"dbveltrix-cli pack: -o {dir}/v1.json is an input of this command; it is never overwritten"}},
      {{"compare", "{src}", "{tgt}", "-o", "{dir}/report.txt", "--force"}, 1, {}, {}},
      {{"pack", "{dir}/v1.json", "-o", "{dir}/v1-again.sch"}, 0, {}, {}},
  };
  // Later cases depend on earlier ones: report.txt is only replaced by the --force case near the
  // end.
  for (const Case& c : cases) Check(c);
  // A relative check in the working folder: "-" must never have been created as a file.
  EXPECT_FALSE(fs::exists("-"));
  std::ifstream report(Path("report.txt"));
  // The forced compare replaced "older\n" with a report that begins "Source: ".
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(report), {}).starts_with("Source: ")) << "--force replaced it";
  // The packed JSON of a file is the file itself.
  std::ifstream packed(Path("v1-again.sch"), std::ios::binary), original(target_, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(packed), {}),
            std::string(std::istreambuf_iterator<char>(original), {}));
}

// Standard output as on a full disk: every write fails with ENOSPC.
class FullDevice : public std::streambuf {
 protected:
  // Refuses every single character with end-of-file and sets errno to ENOSPC, so the error text
  // names the full disk, as the expected message shows.
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  // Writes nothing for a block of characters, so the ostream marks itself bad on the first write
  // of any length.
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};

// Every command that prints to standard output must notice the failed write and end with the error
// status.
TEST_F(CommandLine, AFailedWriteToStandardOutputIsAnError) {
  Write("s.sql", "print 1\ngo\n");
  // Includes commands with no input at all (options, version, help), so the rule holds for
  // commands that only print.
  const std::vector<Lines> commands = {
      {"compare", "{src}", "{tgt}"},   {"dump", "{tgt}"},      {"script", "{src}", "{tgt}", "--quiet"},
      {"inventory", "{tgt}"},          {"options"},            {"version"},
      {"execute", "--list", "{dir}/s.sql"}, {"diff", "--text", "{dir}/s.sql", "{dir}/s.sql"}, {"help"},
  };
  for (const Lines& args : commands) {
    const Lines expanded = Expand(args);
    std::vector<const char*> argv = {"dbveltrix-cli"};
    for (const std::string& arg : expanded) argv.push_back(arg.c_str());
    // A fresh device and streams per command, so one command's failed state cannot leak into the
    // next.
    FullDevice device;
    std::ostream out(&device);
    std::ostringstream err;
    // RunCli is called directly because RunCliArgs always writes to a string stream that cannot
    // fail.
    EXPECT_EQ(RunCli(static_cast<int>(argv.size()), argv.data(), out, err), kExitError) << args[0];
    const std::string prefix = args[0] == "help" ? "dbveltrix-cli help: " : "dbveltrix-cli " + args[0] + ": ";
    // ends_with, because other messages may come first; the write failure must be the last line.
    EXPECT_TRUE(err.str().ends_with(prefix + "cannot write standard output: No space left on device\n")) << err.str();
  }
}

// What the script leaves out is named: a line per object with --verbose,
// --check of an object the options still leave out says so, and every kind
// the program prints names objects for --check, --uncheck and diff --object.
TEST_F(CommandLine, LeftOutObjectsAreNamed) {
  // The first case lists every object the default options leave out, each with its reason;
  // --strict turns those 7 left-out objects into status 4 although the script is still written.
  const Case cases[] = {
      {{"script", "{src}", "{tgt}", "-o", "{dir}/a.sql", "--verbose"},
       0,
       {},
       {"left out: Table [dbo].[Customers]: drop option soDropNonExistingTables is clear",
        "left out: Column Default [DF_Customers_IsActive] on [dbo].[Customers]: its table is not rebuilt: drop option "
        "soDropNonExistingTables is clear ([dbo].[Customers] has no column [IsActive])",
        "left out: Extended Property [dbo].[MS_Description] on [dbo].[Customers]: script option "
        "soScriptExtendedProperties is clear",
        "left out: Table [dbo].[Products]: drop option soDropNonExistingTables is clear",
        "left out: Table [dbo].[LegacyNotes]: drop option soDropNonExistingTables is clear",
        "left out: View [dbo].[vOrderSummary]: drop option soDropNonExistingViews is clear",
        "left out: Stored Procedure [dbo].[GetCustomerOrders]: drop option soDropNonExistingProcedures is clear"},
       false},
      {{"script", "{src}", "{tgt}", "-o", "{dir}/b.sql", "--check", "table:dbo.Customers"},
       0,
       {},
       {"--check: table:dbo.Customers is still left out: drop option soDropNonExistingTables is clear"},
       false},
      {{"script", "{src}", "{tgt}", "-o", "{dir}/c.sql", "--strict"},
       4,
       {},
       {"--strict: the script was written to {dir}/c.sql, but it leaves out 7 differing objects (exit status 4)"},
       false},
      {{"diff", "{src}", "{tgt}", "--object", "Extended Property:[dbo].[MS_Description] on [dbo].[Customers]"},
       1,
       {},
       {}},
      // Version 1 binds no rule.
      {{"diff", "{src}", "{tgt}", "--object", "bind rule:r_positive on dbo.Products"}, 1, {}, {}},
      {{"diff", "{src}", "{tgt}", "--object", "bind rule:r_positive on dbo.Orders"},
       2,
       {},
       {"dbveltrix-cli diff: Bind Rule [r_positive] on [dbo].[Orders] is in neither {src} nor {tgt}"}},
      {{"script", "{src}", "{tgt}", "-o", "{dir}/d.sql", "--uncheck", "extended property:MS_Description on Customers",
        "--script-options", "+soScriptExtendedProperties"},
       0,
       {},
       {"1 differing extended property left out ([dbo].[MS_Description] on [dbo].[Customers]): unticked"},
       false},
  };
  // The diff cases show that kinds with "on" parts (extended property, bind rule) are understood
  // in the same words as the script lines print them.
  for (const Case& c : cases) Check(c);
}

// Two equal databases: the script is a note, not a transaction that does nothing.
TEST_F(CommandLine, EqualDatabasesGiveANoteForAScript) {
  // Script output ends its lines with CR LF, so the note line is expected with a trailing "\r".
  Check({{"script", "{tgt}", "{tgt}", "-o", "-"},
         0,
         {"-- No differences between the source and the target: there is nothing to synchronise.\r"},
         {}});
  // The report still prints its options (here the encrypt options) before saying there are no
  // differences.
  Check({{"compare", "{tgt}", "{tgt}", "--format", "report"}, 0, {"Encrypt options: []", "", "No differences"}, {}});
}

TEST_F(CommandLine, ValuesFileErrorsNameTheFileAndTheLine) {
  Write("values.txt",
        "# values for the rebuilt tables\n"
        "  # [dbo].[Nothing].[x]=1 is a comment, not a value\n"
        "\n"
        "[dbo].[Products].[Price]=Convert([decimal](10, 2), [Price])\n"
        "[dbo].[Products].Nothing=1\n");
  Write("bad.txt", "[dbo].[Products].[Price]=1\r\nno assignment\r\n");
  // --values-file is read only when it is needed, but a missing file or a directory fails either
  // way with the read error.
  const Case cases[] = {
      // Products is rebuilt, so its changed Price is a column that takes a value.
      {{"script", "{src}", "{tgt}", "--script-options", "+soDropNonExistingTables", "--values-file", "{dir}/values.txt"},
       2,
       {},
       {"dbveltrix-cli script: {dir}/values.txt:5: --value: no column Nothing in the source table [dbo].[Products]"}},
      {{"script", "{src}", "{tgt}", "--script-options", "+soDropNonExistingTables", "--values-file", "{dir}/bad.txt"},
       2,
       {},
       {"dbveltrix-cli script: {dir}/bad.txt:2: --value expects NAME=VALUE, got \"no assignment\""}},
      {{"script", "{src}", "{tgt}", "--values-file", "{dir}/none.txt"},
       2,
       {},
       {"dbveltrix-cli script: cannot read {dir}/none.txt: No such file or directory"}},
      {{"script", "{src}", "{tgt}", "--values-file", "{dir}"}, 2, {}, {"dbveltrix-cli script: cannot read {dir}: Is a directory"}},
  };
  for (const Case& c : cases) Check(c);
}

// The same misspelt kind gives the same message through all three options, and correct kind words
// are matched without regard to case or blanks.
TEST_F(CommandLine, KindWordsAreTheSameForCheckUncheckAndDiff) {
  const Case cases[] = {
      {{"script", "{src}", "{tgt}", "--check", "Tabel:[dbo].[Customers]"}, 2, {}, {std::string("dbveltrix-cli script: ") + kUnknownKind}},
      {{"script", "{src}", "{tgt}", "--uncheck", "Tabel:dbo.Customers"}, 2, {}, {std::string("dbveltrix-cli script: ") + kUnknownKind}},
      {{"diff", "{src}", "{tgt}", "--object", "Tabel:dbo.Customers"}, 2, {}, {std::string("dbveltrix-cli diff: ") + kUnknownKind}},
      // The same words, in any case and with or without blanks, name the same objects.
      {{"script", "{src}", "{tgt}", "--uncheck", "STOREDPROCEDURE:dbo.nothing"},
       2,
       {},
       {"dbveltrix-cli script: --uncheck: no object STOREDPROCEDURE:dbo.nothing in either schema"}},
      {{"diff", "{src}", "{tgt}", "--object", "primary key:dbo.PK_Customers"}, 0, {}, {}},
      {{"script", "{src}", "{tgt}", "--check", "primary key:[dbo].[PK_Customers]"},
       2,
       {},
       {"dbveltrix-cli script: --check: primary key:[dbo].[PK_Customers] is not among the differences"}},
  };
  // The primary key exists in both versions without differing, so diff --object finds it (status
  // 0) while --check rejects it as not a difference.
  for (const Case& c : cases) Check(c);
}

TEST_F(CommandLine, UsageErrorsAndHelp) {
  Write("s.sql", "print 1\ngo\n\nselect 2\n  -- two\ngo\n");
  // The general help sums up the exit status of every command; per-command help gives only that
  // command's statuses.
  const std::string every =
      "Exit status: 0 done (nothing differs), 1 differences found (compare, diff), stopped before the end (execute), "
      "2 error, 3 values needed, no script written (script), 4 something differing left out (script --strict), 5 "
      "the script does not verify (verify, script --verify).";
  const std::string plain = "Exit status: 0 done, 2 error.";
  const std::string options =
      "`dbveltrix-cli options` lists every compare, script and encryption option with its default and effect.";
  const std::string commands =
      "compare, databases, diff, dump, execute, help, inventory, options, pack, profile, script, snapshot, verify, "
      "version";
  // The password cases show that an unexpected argument is counted but never printed, while an
  // option name is printed without its value.
  const Case cases[] = {
      {{"nosuch"}, 2, {}, {"dbveltrix-cli: unknown command \"nosuch\"; commands: " + commands}},
      {{"compare", "{src}"}, 2, {}, {"dbveltrix-cli compare: TARGET is required"}},
      {{"script", "{src}", "{tgt}", "--bogus"}, 2, {}, {"dbveltrix-cli script: unexpected option --bogus"}},
      // A word that may be a password is never repeated.
      {{"compare", "{src}", "{tgt}", "--password", "hunter2"},
       2,
       {},
       {"dbveltrix-cli compare: unexpected option --password and 1 unexpected argument (not shown: it may be a "
        "password)"}},
      {{"compare", "{src}", "{tgt}", "--password=hunter2"}, 2, {}, {"dbveltrix-cli compare: unexpected option --password"}},
      {{"inventory", "{src}", "hunter2"},
       2,
       {},
       {"dbveltrix-cli inventory: 1 unexpected argument (not shown: it may be a password)"}},
      {{"help", "nosuch"}, 2, {}, {"dbveltrix-cli help: unknown command \"nosuch\"; commands: " + commands}},
      {{"help"}, 0, {every}, {}},
      {{"--help"}, 0, {every}, {}},
      {{"help", "compare"}, 0, {options, "Exit status: 0 nothing differs, 1 differences found, 2 error."}, {}},
      {{"script", "--help"},
       0,
       {options,
        "Exit status: 0 script written, 2 error, 3 column values or file paths needed, no script written, 4 --strict: "
        "the script was written but leaves out something that differs, 5 --verify: the script was written but does not "
        "make the target equal to the source, 6 --block-on-data-loss: the script was written but destroys or may lose "
        "data."},
       {}},
      {{"help", "execute"}, 0, {"Exit status: 0 done, 1 stopped before the end, 2 error."}, {}},
      {{"diff", "--help"}, 0, {"Exit status: 0 equal texts, 1 different texts, 2 error."}, {}},
      // Listing a script's batches needs no server.
      {{"execute", "--list", "{dir}/s.sql"}, 0, {"1\t1\tprint 1", "2\t4\tselect 2"}, {}},
      {{"execute", "mssql://sa@db.example/shop", "{dir}/s.sql", "--list"}, 0, {"1\t1\tprint 1", "2\t4\tselect 2"}, {}},
      {{"execute", "{dir}/s.sql"},
       2,
       {},
       {"dbveltrix-cli execute: TARGET is missing: execute TARGET SCRIPT runs SCRIPT against the database TARGET "
        "(mssql://[user@]host[:port]/database); execute --list SCRIPT lists its batches"}},
      {{"execute", "--list"}, 2, {}, {"dbveltrix-cli execute: SCRIPT is required"}},
      {{"execute"}, 2, {}, {"dbveltrix-cli execute: TARGET and SCRIPT are required (SCRIPT alone with --list)"}},
  };
  // Commands whose only statuses are success and error all give the same plain line in their help.
  for (const Case& c : cases) Check(c);
  // The commands that report nothing but success or an error say just that.
  for (const char* command : {"databases", "dump", "inventory", "options", "pack", "snapshot", "version"})
    Check({{command, "--help"}, 0, {plain}, {}});
  // Verify has its own status 5 besides success and error, so it is checked apart from the plain
  // commands.
  Check({{"verify", "--help"}, 0, {"Exit status: 0 the script makes TARGET equal to SOURCE, 2 error, 5 the script does not verify."}, {}});
}

TEST_F(CommandLine, ProgressOnlyOnATerminalUnlessAsked) {
  const Case cases[] = {
      {{"inventory", "{tgt}"}, 0, {"Database [shop] (SQL Server 8.00.760, level 80)"}, {}},
      {{"compare", "{src}", "{tgt}", "--quiet", "-o", "{dir}/r.txt"}, 1, {}, {}},
      {{"inventory", "{tgt}", "--quiet", "--progress"}, 2, {}, {"dbveltrix-cli inventory: --quiet excludes --progress"}},
  };
  for (const Case& c : cases) Check(c);
  // --progress: a "[n/total] caption" line per step, the schema file's
  // uncompressing and the server information once per side.
  const struct {
    Lines args;
    int sides;
  } asked[] = {{{"inventory", "{tgt}", "--progress"}, 1},
               {{"compare", "{src}", "{tgt}", "--progress", "-o", "{dir}/r.txt", "--force"}, 2}};
  for (const auto& c : asked) {
    const Lines lines = SplitLines(Run(c.args).err);
    int uncompressing = 0, serverInfo = 0;
    // Per side: the step number grows by one, the total never changes once shown.
    std::map<std::string, std::pair<int, std::string>> last;
    for (const std::string& line : lines) {
      // Every line of standard error must be a progress line "[n/total] ...", with the slash
      // inside the brackets.
      EXPECT_TRUE(line.starts_with("[") && line.find("/") < line.find("] ")) << line;
      uncompressing += line.ends_with("Uncompressing");
      serverInfo += line.ends_with("Server Info");
      // For "[3/12] target: Creating Scripts": step 3, total "12", rest "target: Creating
      // Scripts", and with two sides the side is "target".
      const std::size_t slash = line.find('/'), close = line.find("] ");
      const int step = std::stoi(line.substr(1, slash - 1));
      const std::string total = line.substr(slash + 1, close - slash - 1);
      const std::string rest = line.substr(close + 2);
      const std::string side = c.sides == 2 ? rest.substr(0, rest.find(": ")) : "";
      if (c.sides == 2) {
        EXPECT_TRUE(side == "source" || side == "target") << line;
      }
      // Each side counts its own steps, so the two sides' lines may interleave but each side's
      // numbers still rise by one.
      if (last.contains(side)) {
        EXPECT_EQ(step, last[side].first + 1) << line;
        // A total of "?" may later become a number; once a number has been shown it must stay the
        // same.
        if (last[side].second != "?") {
          EXPECT_EQ(total, last[side].second) << line;
        }
      }
      last[side] = {step, total};
    }
    // Each side's schema file is uncompressed once and its server information read once, so both
    // counts equal the number of sides.
    EXPECT_EQ(uncompressing, c.sides) << Joined(lines);
    EXPECT_EQ(serverInfo, c.sides) << Joined(lines);
  }
}

TEST_F(CommandLine, ScriptsOptionsAndTheirErrors) {
  // The length 13 is given because the literal holds a zero byte that would end it as a C string:
  // 11 bytes of text, then the zero and one more byte.
  Write("binary.sql", std::string("print 1\ngo\n\0\x01", 13));
  // A script with no go line lists no batches; this is a note with status 0, not an error.
  Write("nogo.sql", "print 1\n");
  const Case cases[] = {
      {{"execute", "--list", "{dir}/binary.sql"},
       2,
       {},
       {"dbveltrix-cli execute: {dir}/binary.sql is not a script: it holds zero bytes, as binary files do"}},
      {{"execute", "--list", "{dir}/nogo.sql"}, 0, {}, {"The script has no batches: it holds no go line."}},
      {{"compare", "{src}", "{tgt}", "--compare-options", "+coFileGroupAware,+coFGNames,+coFGLogicalNames"},
       2,
       {},
       {"dbveltrix-cli compare: coFGNames and coFGLogicalNames exclude each other: the filegroup comparison takes "
        "one of coFGNames, coFGLogicalNames and coFGPhysicalNames"}},
      {{"compare", "{src}", "{tgt}", "--encrypt-options", "[eoView]"},
       2,
       {},
       {"dbveltrix-cli compare: unknown encrypt option \"eoView\" (did you mean eoViews?); valid: eoFunctions, "
        "eoProcedures, eoTriggers, eoViews"}},
  };
  // The option cases show that exclusive options are named together and that a near miss gets a
  // suggestion.
  for (const Case& c : cases) Check(c);
}

// Every command that may read a live side takes --login-timeout and hands it
// to the connection.
TEST_F(CommandLine, LoginTimeoutReachesEveryLiveConnection) {
  // The real factory is kept and put back at the end so later tests connect as usual.
  const LiveConnectionFactory saved = LiveConnections();
  int seenTimeout = -1;
  // Records the timeout each connection is asked for and refuses at once, so no test needs a
  // server.
  LiveConnections() = [&seenTimeout](const TServerUrl& url, const std::string&) -> std::unique_ptr<TDbConnection> {
    seenTimeout = url.LoginTimeoutSeconds;
    throw EDatabaseError("refused by the test");
  };
  ::setenv("DBV_COMMAND_LINE_PW", "pw", 1);
  Write("s.sql", "print 1\ngo\n");
  const Lines timeout = {"--login-timeout", "7"};
  const Case cases[] = {
      {{"compare", "mssql://sa@db.example/shop", "{tgt}", "--source-password-env", "DBV_COMMAND_LINE_PW"},
       2,
       {},
       {"dbveltrix-cli compare: source: cannot connect to sa@db.example/shop: refused by the test"}},
      {{"script", "{src}", "mssql://sa@db.example/shop", "--target-password-env", "DBV_COMMAND_LINE_PW"},
       2,
       {},
       {"dbveltrix-cli script: target: cannot connect to sa@db.example/shop: refused by the test"}},
      {{"diff", "{src}", "mssql://sa@db.example/shop", "--object", "table:dbo.Customers", "--target-password-env",
        "DBV_COMMAND_LINE_PW"},
       2,
       {},
       {"dbveltrix-cli diff: target: cannot connect to sa@db.example/shop: refused by the test"}},
      {{"inventory", "mssql://sa@db.example/shop", "--password-env", "DBV_COMMAND_LINE_PW"},
       2,
       {},
       {"dbveltrix-cli inventory: cannot connect to sa@db.example/shop: refused by the test"}},
      {{"snapshot", "mssql://sa@db.example/shop", "-o", "{dir}/shop.sch", "--password-env", "DBV_COMMAND_LINE_PW"},
       2,
       {},
       {"dbveltrix-cli snapshot: cannot connect to sa@db.example/shop: refused by the test"}},
      {{"execute", "mssql://sa@db.example/shop", "{dir}/s.sql", "--password-env", "DBV_COMMAND_LINE_PW"},
       2,
       {},
       {"dbveltrix-cli execute: cannot connect to sa@db.example/shop: refused by the test"}},
  };
  // Each case is taken by value so the timeout arguments can be appended without changing the
  // table.
  for (Case c : cases) {
    // Reset before each case, so a command that never reaches the factory leaves -1 and fails the
    // check below.
    seenTimeout = -1;
    c.args.insert(c.args.end(), timeout.begin(), timeout.end());
    Check(c);
    EXPECT_EQ(seenTimeout, 7) << Joined(c.args);
  }
  // Only the exit status is checked for this timeout value.
  EXPECT_EQ(Run({"databases", "mssql://sa@db.example", "--login-timeout", "99999"}).status, 2);
  ::unsetenv("DBV_COMMAND_LINE_PW");
  // Restored even after failed checks, since EXPECT failures do not leave the test early.
  LiveConnections() = saved;
}

}  // namespace
}  // namespace dbv::cli
