/*
 * Lists the data a synchronisation script destroys or may lose, and renders that list. DataLossOf
 * applies the script to the target's catalog, with the source's catalog lent to the applier.
 * DataLossFromLedger turns the ledger's notes into entries: each entry appears once, gets its
 * batch from BatchNumbers and its column type from the target model, and the entries are ordered
 * by line. CountDataLoss can then fill in the counts from one query per entry on a live
 * connection, and PlaceDataLoss moves lines to where a saved file holds them. The text, comment
 * and JSON renderers read the same fields, and the count fields stay -1 until Counted() is true.
 */
#include "verify/data_loss.h"

#include <algorithm>

#include "exec/batch_scanner.h"
#include "verify/catalog_from_model.h"

namespace dbv {
namespace {

// The time a counting query may take: a big table is read whole.
constexpr int kCountTimeoutSeconds = 65535;

// Line, Batch and Statement are not compared, so when two statements note the same effect, only
// the first one seen is kept.
bool SameEntry(const TDataLoss& a, const TDataLoss& b) {
  return a.Effect == b.Effect && SameTextAnsi(a.Table, b.Table) && SameTextAnsi(a.Column, b.Column) &&
         a.Detail == b.Detail;
}

// The first table whose qualified name matches decides the result. The result is empty for a
// whole-table entry, an unknown table or an unknown column. It is lower-cased because IsBinary and
// LengthOf compare against lower-case type names.
std::string ColumnTypeOf(const TCustomSQLDatabase& target, const std::string& table, const std::string& column) {
  if (column.empty()) return {};
  for (const TSQLTable* candidate : target.Tables) {
    if (!SameTextAnsi(candidate->GetQualifiedName(), table)) continue;
    const TSQLField* field = candidate->FieldByName(column);
    return field ? AsciiLower(field->SqlTypeName) : std::string();
  }
  return {};
}

bool IsBinary(const std::string& type) { return type == "binary" || type == "varbinary" || type == "image"; }

// The length of a value as the cut counts it: characters, or bytes for
// binary types (text types do not take len()).
std::string LengthOf(const std::string& type, const std::string& column) {
  // datalength counts bytes, and ntext stores two bytes per character, so halving gives
  // characters: 'abc' gives 6 / 2 = 3.
  if (type == "ntext") return "datalength(" + column + ") / 2";
  if (type == "text" || IsBinary(type)) return "datalength(" + column + ")";
  return "len(" + column + ")";
}

// Agrees with LengthOf: only binary types are measured in bytes, while text and ntext lengths are
// in characters.
std::string Unit(const TDataLoss& loss) { return IsBinary(loss.ColumnType) ? " bytes" : " characters"; }

// A text for one line of a comment or the terminal: no line breaks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

std::string Place(const TDataLoss& loss) {
  // A Line of 0 or less means no statement is known for the entry.
  if (loss.Line <= 0) return "by the script as a whole";
  return "batch " + std::to_string(loss.Batch) + " (line " + std::to_string(loss.Line) + "): " + loss.Statement;
}

std::string Counts(const TDataLoss& loss) {
  // A count error takes precedence over counts, and an entry that was never counted adds nothing.
  if (!loss.CountError.empty()) return "; not counted: " + loss.CountError;
  if (!loss.Counted()) return {};
  std::string text = "; on the target: " + std::to_string(loss.Rows) + (loss.Rows == 1 ? " row" : " rows");
  if (loss.Values >= 0) {
    text += ", " + std::to_string(loss.Values) + " with a value";
    // With 10 rows and 7 values this reports 3 NULL; it is shown only when NULLs make the copy
    // fail.
    if (loss.NullsFail) text += ", " + std::to_string(loss.Rows - loss.Values) + " NULL";
  }
  if (loss.Longest >= 0)
    text += ", longest " + std::to_string(loss.Longest) + Unit(loss) + ", " + std::to_string(loss.Longer) +
            " longer than " + std::to_string(loss.CutAt);
  return text;
}

Lines EntryLines(const TDataLoss& loss) {
  std::string what = std::string(DataEffectText(loss.Effect)) + ": " + loss.Table;
  if (!loss.Column.empty()) what += "." + QuoteName(loss.Column);
  what += ": " + loss.Detail;
  if (loss.SourceLacksIt) what += std::string(" (the source has no such ") + (loss.Column.empty() ? "table" : "column") + ")";
  // Always exactly two lines per entry, which keeps the length of DataLossComment dependent only
  // on the number of entries.
  return {"  " + OneLine(what), "    " + OneLine(Place(loss) + Counts(loss))};
}

std::int64_t IntegerOr(const ResultSet& result, std::string_view name, std::int64_t none) {
  const FieldValue& value = result.FieldByName(name);
  // sum and max over an empty table return NULL, so a NULL here falls back to `none`.
  return value.IsNull() ? none : value.AsInteger();
}

}  // namespace

// A batch starts at the first non-blank line that is not GO, at the start of the text or after a
// GO. The GO line carries the number of the batch it closes, and blank lines before a batch's
// first statement get 0. For example, the lines "", "create", "GO", "", "drop" give 0,1,1,0,2. A
// GO with no statement before it does not count as a batch.
std::vector<int> BatchNumbers(const Lines& lines) {
  std::vector<int> goLines;
  FindGoLines(lines, goLines);
  std::vector<int> numbers(lines.size(), 0);
  int batch = 0;
  std::size_t next = 0;
  bool started = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    // next walks goLines alongside the loop, which works only if the GO lines are in ascending
    // order.
    const bool isGo = next < goLines.size() && goLines[next] == line;
    if (!started && !isGo && !Trim(lines[i]).empty()) {
      started = true;
      ++batch;
    }
    numbers[i] = started ? batch : 0;
    if (isGo) {
      ++next;
      started = false;
    }
  }
  return numbers;
}

TDataLosses DataLossFromLedger(const std::vector<TDataNote>& notes, std::string_view script,
                               const TCustomSQLDatabase& target) {
  const std::vector<int> batches = BatchNumbers(LinesFromText(script));
  TDataLosses losses;
  for (const TDataNote& note : notes) {
    TDataLoss loss;
    loss.Effect = note.Effect;
    loss.Table = note.Table;
    loss.Column = note.Column;
    loss.Detail = note.Detail;
    loss.SourceLacksIt = note.Expected;
    loss.Line = note.Line;
    loss.Statement = note.Statement;
    // A note with no line, or with a line past the end of the script, keeps Batch 0.
    if (note.Line > 0 && static_cast<std::size_t>(note.Line) <= batches.size())
      loss.Batch = batches[static_cast<std::size_t>(note.Line - 1)];
    loss.ColumnType = ColumnTypeOf(target, note.Table, note.Column);
    loss.CutAt = note.CutAt;
    loss.NullsFail = note.NullsFail;
    // The linear search keeps the first note of each SameEntry group.
    if (std::none_of(losses.begin(), losses.end(), [&](const TDataLoss& other) { return SameEntry(other, loss); }))
      losses.push_back(std::move(loss));
  }
  // Entries with a line come first, in ascending order, and the others come last. The sort is
  // stable, so equal lines keep the ledger's order.
  std::stable_sort(losses.begin(), losses.end(), [](const TDataLoss& a, const TDataLoss& b) {
    if ((a.Line > 0) != (b.Line > 0)) return a.Line > 0;
    return a.Line < b.Line;
  });
  return losses;
}

TDataLosses DataLossOf(const TCustomSQLDatabase& source, const TCustomSQLDatabase& target, std::string_view script) {
  TSchemaCatalog sourceCatalog = CatalogOfModel(source);
  TSchemaCatalog targetCatalog = CatalogOfModel(target);
  TScriptApplier applier(targetCatalog, &sourceCatalog);
  applier.ApplyScript(script);
  std::vector<TCatalogName> kept;
  // Every source table's name goes to Finish as kept.
  for (const TCatalogTable& table : sourceCatalog.Tables) kept.push_back(table.Name);
  return DataLossFromLedger(applier.Finish(kept).Data, script, target);
}

// For column Name with CutAt 50 this builds "select count(*) as [Rows], sum(case when [Name] is
// null then 0 else 1 end) as [Values], max(len([Name])) as [Longest], sum(case when len([Name]) >
// 50 then 1 else 0 end) as [Longer] from " followed by the table exactly as stored.
std::string DataLossCountQuery(const TDataLoss& loss) {
  if (loss.Table.empty()) return {};
  std::string query = "select count(*) as [Rows]";
  if (!loss.Column.empty()) {
    const std::string column = QuoteName(loss.Column);
    query += ", sum(case when " + column + " is null then 0 else 1 end) as [Values]";
    if (loss.CutAt > 0) {
      const std::string length = LengthOf(loss.ColumnType, column);
      query += ", max(" + length + ") as [Longest], sum(case when " + length + " > " + std::to_string(loss.CutAt) +
               " then 1 else 0 end) as [Longer]";
    }
  }
  return query + " from " + loss.Table;
}

void CountDataLoss(TDataLosses& losses, TDbConnection& connection) {
  for (TDataLoss& loss : losses) {
    const std::string query = DataLossCountQuery(loss);
    if (query.empty()) continue;
    try {
      ResultSet result = connection.OpenQuery(query, kCountTimeoutSeconds);
      result.First();
      // Throwing here sends an empty result down the same path as a failed query.
      if (result.Eof()) throw EDatabaseError("the count returned no row");
      loss.Rows = IntegerOr(result, "Rows", 0);
      if (!loss.Column.empty()) loss.Values = IntegerOr(result, "Values", 0);
      if (!loss.Column.empty() && loss.CutAt > 0) {
        loss.Longest = IntegerOr(result, "Longest", 0);
        loss.Longer = IntegerOr(result, "Longer", 0);
      }
      // A success clears any earlier error, so the entry can be counted again.
      loss.CountError.clear();
    } catch (const std::exception& error) {
      // All four counts go back to -1, so Counted() is false and the renderers show CountError
      // instead.
      loss.Rows = loss.Values = loss.Longest = loss.Longer = -1;
      loss.CountError = error.what();
    }
  }
}

void PlaceDataLoss(TDataLosses& losses, const std::function<int(int)>& lineOf,
                   const std::function<int(int)>& batchOf) {
  for (TDataLoss& loss : losses) {
    // Entries with no line stay as they are. If lineOf answers 0, both the line and the batch
    // become 0.
    if (loss.Line <= 0) continue;
    loss.Line = lineOf(loss.Line);
    loss.Batch = loss.Line > 0 ? batchOf(loss.Line) : 0;
  }
}

Lines DataLossText(const TDataLosses& losses) {
  if (losses.empty()) return {"Data this script destroys or may lose: none"};
  Lines lines = {"Data this script destroys or may lose: " + std::to_string(losses.size())};
  for (const TDataLoss& loss : losses) Append(lines, EntryLines(loss));
  return lines;
}

Lines DataLossComment(const TDataLosses& losses) {
  Lines lines;
  for (const std::string& line : DataLossText(losses)) lines.push_back("-- " + line);
  return lines;
}

nlohmann::ordered_json DataLossJson(const TDataLosses& losses) {
  using nlohmann::ordered_json;
  ordered_json array = ordered_json::array();
  for (const TDataLoss& loss : losses) {
    // Counts appear only once the entry is counted: values and longest only when they were
    // queried, and otherwise count_error when one is set.
    ordered_json entry = {{"effect", DataEffectText(loss.Effect)},
                          {"table", loss.Table},
                          {"column", loss.Column},
                          {"detail", loss.Detail},
                          {"source_lacks_it", loss.SourceLacksIt},
                          {"batch", loss.Batch},
                          {"line", loss.Line},
                          {"statement", loss.Statement},
                          {"cut_at", loss.CutAt},
                          {"nulls_fail", loss.NullsFail}};
    if (loss.Counted()) {
      ordered_json counts = {{"rows", loss.Rows}};
      if (loss.Values >= 0) counts["values"] = loss.Values;
      if (loss.Longest >= 0) {
        counts["longest"] = loss.Longest;
        counts["longer"] = loss.Longer;
      }
      entry["counts"] = counts;
    } else if (!loss.CountError.empty()) {
      entry["count_error"] = loss.CountError;
    }
    array.push_back(entry);
  }
  return array;
}

}  // namespace dbv
