#pragma once
// Applies a T-SQL script to a catalog as SQL Server 7.0 or 2000 would change
// its own: batch by batch (split at `go` lines), statement by statement. A
// statement the server would refuse is reported with its batch and the
// reason, and changes nothing; a statement outside what is simulated is
// listed as such and changes nothing. A ledger follows the rows of every
// table of the catalog: kept, copied through a work table, lost with a drop,
// or values replaced by an expression.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "verify/catalog.h"

namespace dbv {

// One statement the application reports.
struct TApplyNote {
  int Batch = 0;       // 1-based
  int Line = 0;        // 1-based line of the script where the statement starts
  std::string Statement{};  // the statement's first line
  std::string Reason{};
};

enum class TDataEffect : unsigned char {
  RowsDropped,     // a table was dropped with its rows and nothing holds them any more
  ColumnDropped,   // the values of a column are gone
  ValuesReplaced,  // the values of a column were replaced (or filled) by an expression
  ValuesMayBeCut,  // a conversion may cut or round values
  CopyMayFail,     // copying the rows fails for some values (then the rows are lost)
};

struct TDataNote {
  TDataEffect Effect = TDataEffect::RowsDropped;
  std::string Table{};   // [owner].[name] of the original table
  std::string Column{};  // empty for a whole table
  std::string Detail{};
  int Batch = 0;       // where it happens; 0 when it is the net result of the script
  // The source has no such table (or column): the loss is what the script is for.
  bool Expected = false;
  // The statement that does it: its first line in the script and that
  // line's text (for a net result, the statement that drops the rows last
  // or copies them where they end); 0 and empty when none is known.
  int Line = 0;
  std::string Statement{};
  // Values longer than this many characters (bytes for binary types) are
  // cut or fail; 0 when the note is no narrowing.
  std::int64_t CutAt = 0;
  // The copy fails for rows where the column holds NULL.
  bool NullsFail = false;
};

struct TApplyResult {
  std::vector<TApplyNote> Refused{};
  std::vector<TApplyNote> NotSimulated{};
  std::vector<TDataNote> Data{};
  int Batches = 0;
  int Statements = 0;
};

class TScriptApplier {
 public:
  // `catalog` is changed in place. `derived`, when given, is asked for facts
  // the server derives by compiling a text (the result columns of a view or
  // table function): an object of the same name there with the same text
  // lends them.
  explicit TScriptApplier(TSchemaCatalog& catalog, const TSchemaCatalog* derived = nullptr);
  ~TScriptApplier();
  TScriptApplier(const TScriptApplier&) = delete;
  TScriptApplier& operator=(const TScriptApplier&) = delete;

  // Applies every batch of the script.
  void ApplyScript(std::string_view script);
  // Applies one batch; `firstLine` is its first line in the script.
  void ApplyBatch(std::string_view batch, int batchNumber, int firstLine);
  // Ends the run (an open transaction is rolled back, as when the session
  // ends) and settles the ledger against `keptTables`: the original tables
  // the script must keep with their rows (the others may lose them).
  TApplyResult Finish(const std::vector<TCatalogName>& keptTables);

  // The state of one application (apply_session.h).
  class Session;

 private:
  std::unique_ptr<Session> session_;
};

// The text of a note list, one "batch N (line L): statement: reason" per line.
std::string NoteText(const TApplyNote& note);
std::string_view DataEffectText(TDataEffect effect);

}  // namespace dbv
