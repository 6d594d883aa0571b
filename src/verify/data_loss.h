#pragma once
// The data a synchronisation script destroys or may lose, from the ledger of
// its application to the target's catalog: tables dropped with their rows,
// columns whose values are dropped or replaced, conversions that may cut
// values or fail, copies that fail for some rows. Each entry names the
// statement that does it. On a live target the rows and values concerned
// are counted with queries on its database. The text is what the command
// line prints, the header comment of a saved script and the JSON report.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/connection.h"
#include "model/database.h"
#include "verify/script_applier.h"

namespace dbv {

struct TDataLoss {
  TDataEffect Effect = TDataEffect::RowsDropped;
  std::string Table{};   // [owner].[name] of the target's table
  std::string Column{};  // empty for the whole table
  std::string Detail{};
  bool SourceLacksIt = false;  // the source has no such table or column
  // The statement that does it: batch and first line in the script, and
  // that line's text; 0 and empty when none is known.
  int Batch = 0;
  int Line = 0;
  std::string Statement{};
  // The column's type on the target (lower case), when the entry is a column's.
  std::string ColumnType{};
  std::int64_t CutAt = 0;  // values longer than this (characters, bytes for binary) are cut or fail
  bool NullsFail = false;  // the copy fails for rows holding NULL

  // Counted on a live target; -1 while not counted.
  std::int64_t Rows = -1;     // rows of the table
  std::int64_t Values = -1;   // rows whose column is not NULL
  std::int64_t Longest = -1;  // the longest value (characters, bytes for binary)
  std::int64_t Longer = -1;   // values longer than CutAt
  std::string CountError{};   // why the counting query failed

  bool Counted() const { return Rows >= 0; }
};
using TDataLosses = std::vector<TDataLoss>;

// The entries of a ledger in the order of their statements (those without
// one last), each once; `script` gives the batches of the lines and
// `target` the types of the columns.
TDataLosses DataLossFromLedger(const std::vector<TDataNote>& notes, std::string_view script,
                               const TCustomSQLDatabase& target);

// Applies `script` to the catalog of `target` (the source lending what the
// server derives by compiling) and returns what it destroys or may lose.
TDataLosses DataLossOf(const TCustomSQLDatabase& source, const TCustomSQLDatabase& target, std::string_view script);

// Counts the rows and values of every entry on the target's live database
// (one query per entry). A failing query leaves the entry uncounted with
// the reason; the others are still counted.
void CountDataLoss(TDataLosses& losses, TDbConnection& connection);

// The query that counts an entry, or empty when it concerns no table.
std::string DataLossCountQuery(const TDataLoss& loss);

// For each line of the text (0-based index), the 1-based number of the batch
// it belongs to as the execution engine numbers batches; 0 for lines in no
// batch.
std::vector<int> BatchNumbers(const Lines& lines);

// Moves the entries' lines and batches to where a saved file holds them:
// `lineOf` gives the saved line of a script line (0 when it has none),
// `batchOf` the batch of a saved line.
void PlaceDataLoss(TDataLosses& losses, const std::function<int(int)>& lineOf,
                   const std::function<int(int)>& batchOf);

// "Data this script destroys or may lose: N" and two lines per entry, indented.
Lines DataLossText(const TDataLosses& losses);
// The same as comment lines ("-- ...") for the head of a saved script; the
// number of lines depends only on the number of entries.
Lines DataLossComment(const TDataLosses& losses);
// The entries as a JSON array (effect, table, column, detail,
// source_lacks_it, batch, line, statement, cut_at, nulls_fail, and counts or
// count_error once counted).
nlohmann::ordered_json DataLossJson(const TDataLosses& losses);

}  // namespace dbv
