/*
 * Splits a script into batches at its go lines and hands each non-blank batch, with its number and
 * first line, to the Session, which applies it to the catalog. Finish closes the run and turns the
 * Session's row ledger into data notes. For each original table that had rows, it finds the table
 * that holds them at the end. Column by column, it then reports whether values were carried with a
 * possible loss, replaced by an expression, or dropped. NoteText and DataEffectText turn notes
 * into report text.
 */
#include "verify/script_applier.h"

#include <algorithm>

#include "exec/batch_scanner.h"
#include "verify/apply_session.h"

namespace dbv {

TScriptApplier::TScriptApplier(TSchemaCatalog& catalog, const TSchemaCatalog* derived)
    : session_(std::make_unique<Session>(catalog, derived)) {}

TScriptApplier::~TScriptApplier() = default;

void TScriptApplier::ApplyScript(std::string_view script) {
  const Lines lines = LinesFromText(script);
  std::vector<int> goLines;
  FindGoLines(lines, goLines);
  goLines.push_back(static_cast<int>(lines.size()) + 1);
  int first = 1;
  int number = 0;
  for (int go : goLines) {
    std::string batch;
    // Line numbers are 1-based, hence the -1; each line is rejoined with CRLF so the batch keeps
    // its line breaks and the Session can count lines from `first`.
    for (int line = first; line < go; ++line) batch += lines[static_cast<std::size_t>(line - 1)] + "\r\n";
    // A batch of blanks only, such as between two go lines in a row, is skipped and takes no
    // number, so batch numbers count applied batches only.
    if (!Trim(batch).empty()) ApplyBatch(batch, ++number, first);
    first = go + 1;
  }
}

void TScriptApplier::ApplyBatch(std::string_view batch, int batchNumber, int firstLine) {
  session_->ApplyBatch(batch, batchNumber, firstLine);
}

TApplyResult TScriptApplier::Finish(const std::vector<TCatalogName>& keptTables) { return session_->Finish(keptTables); }

namespace {

bool Kept(const std::vector<TCatalogName>& keptTables, const TCatalogName& name) {
  return std::any_of(keptTables.begin(), keptTables.end(), [&](const TCatalogName& n) { return SameName(n, name); });
}

// The table that holds the rows of an original table at the end: the one of
// the same name if it does, else any other.
const TCatalogTable* Holder(const TSchemaCatalog& catalog, const TCatalogTable& original) {
  const std::string origin = original.Name.Text();
  const TCatalogTable* holder = nullptr;
  for (const TCatalogTable& table : catalog.Tables)
    if (table.Rows && table.Rows->Origin == origin && (!holder || SameName(table.Name, original.Name))) holder = &table;
  return holder;
}

}  // namespace

TApplyResult TScriptApplier::Session::Finish(const std::vector<TCatalogName>& keptTables) {
  if (TranCount > 0) {
    Result.Refused.push_back({BatchNumber, 0, "(end of the script)",
                              "the script ends inside a transaction, which the server rolls back when the session ends"});
    RollbackTransaction();
  }
  for (const TCatalogTable& original : Initial.Tables) {
    if (!original.Rows) continue;
    const std::string origin = original.Name.Text();
    const bool kept = Kept(keptTables, original.Name);
    const TCatalogTable* holder = Holder(Catalog, original);
    // No holder means the rows are gone; the note is expected only when the table is not among the
    // kept tables, and points at the statement recorded as dropping them, if one was.
    if (!holder) {
      const auto dropped = RowsDroppedAt.find(origin);
      const TApplyNote at = dropped != RowsDroppedAt.end() ? dropped->second : TApplyNote{};
      Result.Data.push_back({TDataEffect::RowsDropped, origin, "",
                             kept ? "the rows are lost: no table holds them at the end of the script"
                                  : "the table is dropped with its rows",
                             0, !kept, at.Line, at.Statement});
      continue;
    }
    const TRowSource& rows = *holder->Rows;
    for (const TCatalogColumn& column : original.Columns) {
      if (!column.ComputedText.empty()) continue;  // computed again from the other columns
      const auto& columns = holder->Rows->Columns;
      // First, a holder column whose values were copied from this column; a non-empty Loss means
      // the copy may cut values or, when its text mentions failing, may fail.
      const auto carried = std::find_if(columns.begin(), columns.end(),
                                        [&](const auto& entry) { return SameName(entry.second.Column, column.Name); });
      if (carried != columns.end()) {
        const std::string& loss = carried->second.Loss;
        if (!loss.empty())
          Result.Data.push_back({loss.find("fail") == std::string::npos ? TDataEffect::ValuesMayBeCut : TDataEffect::CopyMayFail,
                                 origin, column.Name, loss, 0, false, rows.Line, rows.Statement, carried->second.CutAt});
        continue;
      }
      // Otherwise, a holder column of the same name (keys are lower-cased) that is filled by an
      // expression other than NULL counts as replaced.
      const auto same = columns.find(AnsiLower(column.Name));
      if (same != columns.end() && !same->second.Replacement.empty() && same->second.Replacement != "NULL") {
        Result.Data.push_back({TDataEffect::ValuesReplaced, origin, column.Name, "replaced by " + same->second.Replacement,
                               0, false, rows.Line, rows.Statement});
        continue;
      }
      // Else the values are gone: expected when the holder has no column of that name, otherwise
      // the column exists but was not filled from the original.
      const bool expected = !holder->Column(column.Name);
      Result.Data.push_back({TDataEffect::ColumnDropped, origin, column.Name,
                             expected ? "the column is dropped" : "the values are not copied back", 0, expected,
                             rows.Line, rows.Statement});
    }
  }
  return Result;
}

std::string NoteText(const TApplyNote& note) {
  std::string text = "batch " + std::to_string(note.Batch);
  if (note.Line > 0) text += " (line " + std::to_string(note.Line) + ")";
  return text + ": " + note.Statement + ": " + note.Reason;
}

std::string_view DataEffectText(TDataEffect effect) {
  switch (effect) {
    case TDataEffect::RowsDropped: return "rows dropped";
    case TDataEffect::ColumnDropped: return "column values dropped";
    case TDataEffect::ValuesReplaced: return "values replaced";
    case TDataEffect::ValuesMayBeCut: return "values may be cut";
    case TDataEffect::CopyMayFail: return "copy may fail";
  }
  // Reached only for a value outside the enumerators; gives an empty text.
  return {};
}

}  // namespace dbv
