/*
 * Builds the guarded form of a script from three parts: the opening batches; each batch of the
 * script copied line by line and followed by a check batch; and the closing batches. For every
 * output line it records the script line it came from. Builder walks the segments between the
 * lines FindGoLines reports and follows TransactionEffect to know whether the script's transaction
 * is open after each batch. It numbers batches as the saved file will have them, opening batches
 * included. IsGuarded and IsGuardOpeningBatch recognise the guard by its opening statements.
 */
#include "exec/guarded_script.h"

#include <algorithm>
#include <array>
#include <string>

#include "exec/batch_scanner.h"
#include "exec/scripts.h"

namespace dbv {
namespace {

// Held as a std::string so the statement texts below can be joined with +.
const std::string kTable(kGuardTable);

// The opening: the comment and three batches that set the session up.
const std::array<std::string, 3> kOpeningStatements = {
    "set xact_abort on",
    "if object_id('tempdb.." + kTable + "') is not null drop table " + kTable,
    "create table " + kTable + " ([Batch] int not null, [Line] int not null)",
};

// Gives two comment lines, then each opening statement as its own batch of statement, go and empty
// line: 2 + 3 * 3 = 11 lines.
Lines Opening() {
  Lines lines = {"-- Guarded script: once a batch fails, the batches after it do nothing (set noexec on)",
                 "-- and the end rolls the open transaction back instead of committing it."};
  for (const std::string& statement : kOpeningStatements) {
    lines.push_back(statement);
    lines.emplace_back("go");
    lines.emplace_back();
  }
  return lines;
}

// The check after a batch: its failure is noted once, and a noted failure
// switches execution off. Inside the script's transaction a batch that left
// no transaction open failed as well (XACT_ABORT rolled it back).
Lines Check(int batch, int line, bool inTransaction) {
  const std::string failed = inTransaction ? "@@error <> 0 or @@trancount = 0" : "@@error <> 0";
  // Once noexec is on, later check batches run nothing either, so the table holds only the first
  // failure noted, which the closing reports.
  return {"if " + failed + " insert into " + kTable + " ([Batch], [Line]) values (" + std::to_string(batch) + ", " +
              std::to_string(line) + ")",
          "if exists (select * from " + kTable + ") set noexec on", "go"};
}

Lines Closing() {
  // noexec is switched off first, so the closing's own statements run after a failure.
  return {"set noexec off",
          "go",
          "",
          "if exists (select * from " + kTable + ")",
          "begin",
          "  declare @batch int, @line int",
          "  select @batch = [Batch], @line = [Line] from " + kTable,
          "  while (@@trancount > 0) rollback",
          "  raiserror ('Batch %d (line %d) failed: the batches after it did nothing and the open transaction "
          "is rolled back.', 16, 1, @batch, @line)",
          "end",
          "drop table " + kTable,
          "set xact_abort off",
          "go",
          ""};
}

// A segment of blanks and go lines alone is no batch: it gets no check and no batch number.
bool HasStatement(const Lines& lines, int first, int last) {
  for (int line = first; line <= last; ++line) {
    const std::string trimmed = Trim(lines[static_cast<std::size_t>(line - 1)]);
    if (!trimmed.empty() && AsciiLower(trimmed) != "go") return true;
  }
  return false;
}

// The first line of the segment that starts its batch.
int BatchStart(const Lines& lines, int first) {
  while (Trim(lines[static_cast<std::size_t>(first - 1)]).empty()) ++first;
  // Callers pass only segments that HasStatement accepted, so the loop above stops at a non-blank
  // line inside the segment.
  return first;
}

std::string SegmentText(const Lines& lines, int first, int last) {
  std::string text;
  // Rebuilds the batch text, lines ended by CRLF, for TransactionEffect.
  for (int line = first; line <= last; ++line) text += lines[static_cast<std::size_t>(line - 1)] + "\r\n";
  return text;
}

class Builder {
 public:
  // firstLine_ is the saved file's line where the guarded text starts, used to name batch lines in
  // the failure message.
  explicit Builder(int firstLine) : firstLine_(firstLine) {}

  void Guard(const Lines& script) {
    for (const std::string& line : Opening()) Add(line, 0);
    // Counting the three opening batches makes the script's first batch number 4. Its check batch
    // is 5, the next script batch 6, and so on.
    batches_ = static_cast<int>(kOpeningStatements.size());
    std::vector<int> goLines;
    FindGoLines(script, goLines);
    const int count = static_cast<int>(script.size());
    int first = 1;
    for (std::size_t i = 0; i <= goLines.size(); ++i) {
      // After the last go, a position past the end closes the final segment. min(go, count) keeps
      // that position out of the copied range.
      const int go = i < goLines.size() ? goLines[i] : count + 1;
      const int last = std::min(go, count);
      int next = go + 1;
      if (!HasStatement(script, first, go - 1)) {
        for (int line = first; line <= last; ++line) Add(script[static_cast<std::size_t>(line - 1)], line);
      } else {
        // The file line of the batch's first non-blank line. For example, firstLine 1 after the 11
        // opening lines, with the segment's first line blank, gives 12 + 1 = 13.
        const int startInFile = NextLine() + (BatchStart(script, first) - first);
        for (int line = first; line <= last; ++line) Add(script[static_cast<std::size_t>(line - 1)], line);
        // A final batch with no go line of its own gets one, so its check stays a separate batch.
        if (go > count) Add("go", 0);
        // The empty line that ends the batch stays with it.
        if (next <= count && Trim(script[static_cast<std::size_t>(next - 1)]).empty()) {
          Add(script[static_cast<std::size_t>(next - 1)], next);
          ++next;
        }
        // Follow reads the previous inTransaction_, so the transaction state carries from batch to
        // batch.
        inTransaction_ = Follow(SegmentText(script, first, go - 1));
        ++batches_;
        // The check is told this batch's number; the check itself then takes the next number, as
        // it is a batch of its own in the file.
        for (const std::string& line : Check(batches_, startInFile, inTransaction_)) Add(line, 0);
        Add("", 0);
        ++batches_;
      }
      first = next;
    }
    for (const std::string& line : Closing()) Add(line, 0);
  }

  // Moves the result out, so it is to be called once, after Guard.
  TGuardedScript Result() { return std::move(result_); }

 private:
  void Add(const std::string& line, int source) {
    result_.Text.push_back(line);
    result_.SourceLine.push_back(source);
  }
  // The file line that the next added line will have.
  int NextLine() const { return firstLine_ + static_cast<int>(result_.Text.size()); }
  // Whether a transaction is open after the batch, as the execution engine
  // follows the script's own transaction statements.
  bool Follow(const std::string& batch) const {
    const TTransactionEffect effect = TransactionEffect(batch);
    // Begins is tested first, so a batch that both begins and ends a transaction counts as leaving
    // one open.
    if (effect.Begins) return true;
    if (effect.Ends) return false;
    return inTransaction_;
  }

  int firstLine_;
  int batches_ = 0;
  bool inTransaction_ = false;
  TGuardedScript result_;
};

// The statement text without comments and with blanks normalised.
std::string Normalized(std::string_view text) {
  Lines lines = LinesFromText(text);
  StripComments(lines);
  NormalizeBlanks(lines);
  return Trim(LinesText(lines));
}

}  // namespace

int TGuardedScript::LineOf(int line) const {
  const auto found = std::find(SourceLine.begin(), SourceLine.end(), line);
  return line > 0 && found != SourceLine.end() ? static_cast<int>(found - SourceLine.begin()) + 1 : 0;
}

TGuardedScript GuardScript(const Lines& script, int firstLine) {
  // Joining and splitting again turns a line that holds line breaks into several lines.
  const Lines lines = LinesFromText(LinesText(script));
  std::vector<int> goLines;
  FindGoLines(lines, goLines);
  // Without a go line, Text is the split script and SourceLine is 1 to n; firstLine is not used.
  if (goLines.empty()) {
    TGuardedScript plain{lines, {}};
    for (std::size_t i = 0; i < lines.size(); ++i) plain.SourceLine.push_back(static_cast<int>(i) + 1);
    return plain;
  }
  Builder builder(firstLine);
  builder.Guard(lines);
  return builder.Result();
}

bool IsGuarded(std::string_view text) {
  // Looks for the create table statement, the last opening statement, ignoring case.
  return Contains(AsciiLower(text), AsciiLower(kOpeningStatements.back()));
}

bool IsGuardOpeningBatch(std::string_view batchText) {
  // Matches only when the whole batch, without comments and with blanks normalised, equals one
  // opening statement in any case.
  const std::string text = AsciiLower(Normalized(batchText));
  return std::any_of(kOpeningStatements.begin(), kOpeningStatements.end(),
                     [&](const std::string& statement) { return text == AsciiLower(statement); });
}

}  // namespace dbv
