/*
 * Tests `diff --text` on two plain files: each test writes them into a temporary directory of its
 * own, runs the command line in the same process and checks either the exact side-by-side output
 * or the exit status. Each output row is a marker column, the left line padded to its width, " |
 * ", then the right line, and every text carries its line number as "n:". The header repeats both
 * paths in the same layout. The tests cover pairing of changed, missing and added rows, case and
 * trailing blanks, colour, cutting to a width, control characters and errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli_run.h"

namespace dbv::cli {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::RunCliArgs;

class CliDiff : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("dbv-cli-diff-" + std::to_string(::getpid()) + "-" + info->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    const auto path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // left.sql and right.sql are overwritten on each call, and their paths are kept for Header.
  CliResult Diff(const std::string& left, const std::string& right, std::vector<const char*> extra = {}) {
    left_ = Write("left.sql", left);
    right_ = Write("right.sql", right);
    std::vector<const char*> args = {"diff", "--text", left_.c_str(), right_.c_str()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCliArgs(args);
  }

  // resize pads the left path to leftWidth, or cuts it if the path is longer; the two blanks stand
  // in the marker column.
  std::string Header(int leftWidth) const {
    std::string left = left_;
    left.resize(static_cast<std::size_t>(leftWidth), ' ');
    return "  " + left + " | " + right_ + "\n";
  }

  fs::path dir_;
  std::string left_;
  std::string right_;
};

TEST_F(CliDiff, EqualFilesPrintAlignedRowsAndExitZero) {
  // CRLF against LF and a missing final newline still compare equal; without --width the left
  // column is as wide as the left path.
  const auto result = Diff("select a\r\nfrom t\r\n", "select a\nfrom t");
  EXPECT_EQ(result.status, kExitOk) << result.err;
  const int width = static_cast<int>(left_.size());
  std::string row1 = "1:select a", row2 = "2:from t";
  row1.resize(static_cast<std::size_t>(width), ' ');
  row2.resize(static_cast<std::size_t>(width), ' ');
  EXPECT_EQ(result.out, Header(width) + "  " + row1 + " | 1:select a\n" + "  " + row2 + " | 2:from t\n");
}

TEST_F(CliDiff, MarksChangedFillerAndUnmatchedRows) {
  // Unlike lines in matching places pair up as `~`, a line only on the left gets `<` with an empty
  // right side, and an added line gets `>` with an empty left side.
  const auto result = Diff("a\nselect x from t\nonly left\nz\n", "a\nselect y from t\nz\nadded\n", {"--width", "40"});
  EXPECT_EQ(result.status, kExitDifferent);
  // 40 columns: marker and blank, 17 for the left, " | ", 18 for the right.
  EXPECT_EQ(result.out.substr(result.out.find('\n') + 1),
            "  1:a               | 1:a\n"
            "~ 2:select x from t | 2:select y from t\n"
            "< 3:only left       | \n"
            "  4:z               | 3:z\n"
            ">                   | 4:added\n");
}

TEST_F(CliDiff, RowsWithoutACommonCharacterStillCountAsDifferent) {
  // Lines with no character in common are still paired as changed instead of split into `<` and
  // `>` rows.
  const auto result = Diff("abc\n", "xyz\n", {"--width", "0"});
  EXPECT_EQ(result.status, kExitDifferent);
  EXPECT_NE(result.out.find("~ 1:abc"), std::string::npos) << result.out;
}

TEST_F(CliDiff, IgnoreCaseAndTrailingBlanks) {
  // Only case differs once --ignore-case is given, so the trailing blank after go is ignored even
  // without a flag.
  EXPECT_EQ(Diff("SELECT A\ngo \n", "select a\ngo\n").status, kExitDifferent);
  EXPECT_EQ(Diff("SELECT A\ngo \n", "select a\ngo\n", {"--ignore-case"}).status, kExitOk);
}

TEST_F(CliDiff, ColoursOnlyWhenAskedOrOnATerminal) {
  const char* escape = "\x1b[";
  // With no --color flag and output that is not a terminal, no escape sequences are written; an
  // unknown mode such as "sometimes" is an error.
  EXPECT_EQ(Diff("a1\n", "a2\n").out.find(escape), std::string::npos);  // auto, not a terminal
  EXPECT_EQ(Diff("a1\n", "a2\n", {"--color", "never"}).out.find(escape), std::string::npos);
  const auto colored = Diff("a1\n", "a2\n", {"--color", "always", "--width", "30"});
  // Line numbers and differing characters in the side's colour, the marker in yellow.
  EXPECT_NE(colored.out.find("\x1b[33m~\x1b[0m \x1b[31m1:\x1b[0ma\x1b[31m1\x1b[0m"), std::string::npos)
      << colored.out;
  EXPECT_NE(colored.out.find(" | \x1b[32m1:\x1b[0ma\x1b[32m2\x1b[0m\n"), std::string::npos) << colored.out;
  EXPECT_EQ(Diff("a\n", "b\n", {"--color", "sometimes"}).status, kExitError);
}

TEST_F(CliDiff, LongLinesAreCutToTheWidth) {
  // Each cut line ends in one ellipsis: the left keeps "1:" plus 9 L and the right "1:" plus 10 R;
  // a width of 10 is refused.
  const auto result = Diff(std::string(50, 'L') + "\n", std::string(50, 'R') + "\n", {"--width", "30"});
  const std::string row = result.out.substr(result.out.find('\n') + 1);
  // 30 columns: marker and blank, 12 for the left, " | ", 13 for the right.
  EXPECT_EQ(row, "~ 1:LLLLLLLLL\u2026 | 1:RRRRRRRRRR\u2026\n");
  EXPECT_EQ(Diff("a\n", "b\n", {"--width", "10"}).status, kExitError);
}

TEST_F(CliDiff, ControlCharactersCannotReachTheTerminal) {
  // The escape character is shown as `?`, so the rest of the sequence appears as plain text and
  // never reaches the terminal.
  const auto result = Diff("a\x1b[2Jb\n", "ab\n", {"--width", "0"});
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
  EXPECT_NE(result.out.find("1:a?[2Jb"), std::string::npos) << result.out;
}

TEST_F(CliDiff, MissingFileIsNamedInTheError) {
  const auto left = Write("left.sql", "a\n");
  const auto missing = (dir_ / "missing.sql").string();
  const auto result = RunCliArgs({"diff", "--text", left.c_str(), missing.c_str()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_NE(result.err.find("missing.sql"), std::string::npos) << result.err;
}

TEST_F(CliDiff, UnreadableSchemaFileOrNoFormIsAnError) {
  // An empty schema file is an error naming that file, with nothing on stdout; schema files
  // without --object, and without --text, give an error that mentions --text.
  const auto a = Write("a.sch", "");
  const auto b = Write("b.sch", "not a schema file");
  auto result = RunCliArgs({"diff", a.c_str(), b.c_str(), "--object", "procedure:[dbo].[p]"});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_NE(result.err.find("a.sch"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  result = RunCliArgs({"diff", a.c_str(), b.c_str()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_NE(result.err.find("--text"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace dbv::cli
