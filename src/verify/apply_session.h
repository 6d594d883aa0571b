#pragma once
// The state of one application of a script to a catalog and the statement
// handlers, shared by the files that implement them.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "verify/catalog.h"
#include "verify/script_applier.h"
#include "model/sql_types.h"
#include "verify/token_cursor.h"

namespace dbv {

// One item of a select list: its name in the result and where its values
// come from.
struct TSelectItem {
  std::string Name{};       // the result column's name (alias or column name); empty when it has none
  std::string Column{};     // the source column it copies, possibly converted; empty for other expressions
  std::string Text{};       // the item's text
  std::optional<TDeclaredType> ConvertedTo{};  // Convert(type, column)
  bool Identity = false;  // Convert(type, identitycol)
  bool Star = false;
};

// A column definition of a create table, alter table add or a table return type.
struct TColumnDefinition {
  TCatalogColumn Column{};
  std::optional<TDeclaredType> Declared{};  // the system type, when the column is not of a user type
  bool NullGiven = false;
};

// The size of a type after its name, "(n)" or "(p, s)", when one follows.
void TakeTypeSize(TTokenCursor& c, TDeclaredType& type);
// The rest of a foreign key after its referenced table: the referenced
// columns, the cascades and NOT FOR REPLICATION.
void TakeReferenceTail(TTokenCursor& c, TCatalogForeignKey& key);

class TScriptApplier::Session {
 public:
  Session(TSchemaCatalog& catalog, const TSchemaCatalog* derived);

  void ApplyBatch(std::string_view batch, int batchNumber, int firstLine);
  TApplyResult Finish(const std::vector<TCatalogName>& keptTables);

  // --- statements (apply_statements.cpp) ---
  // Applies the statement at the cursor, noting a refusal or what is not
  // simulated, and moves past it.
  // Returns whether the server refused it.
  bool RunStatement(TTokenCursor& c, bool firstInBatch);
  void Statement(TTokenCursor& c, bool firstInBatch);
  void StatementOrBlock(TTokenCursor& c);
  void Create(TTokenCursor& c, bool firstInBatch);
  // A view, procedure, function, trigger, rule or default at the cursor,
  // created or altered; false when the cursor names none of them.
  bool BatchObject(TTokenCursor& c, bool firstInBatch, bool alter);
  void Alter(TTokenCursor& c, bool firstInBatch);
  void Drop(TTokenCursor& c);
  void Set(TTokenCursor& c);
  void If(TTokenCursor& c);
  void While(TTokenCursor& c);
  void Begin(TTokenCursor& c);
  void Commit(TTokenCursor& c);
  void Rollback(TTokenCursor& c);
  // The open transaction's changes undone (ROLLBACK, or XACT_ABORT after an error).
  void RollbackTransaction();
  void Use(TTokenCursor& c);
  void SetUser(TTokenCursor& c);
  void Permission(TTokenCursor& c, const std::string& verb);
  void SkipStatement(TTokenCursor& c);

  // --- tables (apply_tables.cpp) ---
  void CreateTable(TTokenCursor& c);
  void AlterTable(TTokenCursor& c);
  void CreateIndex(TTokenCursor& c);
  void DropTables(TTokenCursor& c);
  void DropIndexes(TTokenCursor& c);
  TColumnDefinition ColumnDefinition(TTokenCursor& c, TCatalogTable& table, std::vector<TCatalogIndex>& keys,
                                     std::vector<TCatalogForeignKey>& foreignKeys, std::vector<TCatalogCheck>& checks);
  void TableConstraint(TTokenCursor& c, TCatalogTable& table, std::vector<TCatalogIndex>& keys,
                       std::vector<TCatalogForeignKey>& foreignKeys, std::vector<TCatalogCheck>& checks,
                       bool nocheck);
  void AddKey(TCatalogTable& table, TCatalogIndex key);
  void AddForeignKey(TCatalogTable& table, TCatalogForeignKey key);
  void AddCheck(TCatalogTable& table, TCatalogCheck check);
  void DropTable(TCatalogTable& table);
  void DropConstraint(TCatalogTable& table, const std::string& name);
  void DropColumn(TCatalogTable& table, const std::string& name);
  void AlterColumn(TCatalogTable& table, TTokenCursor& c);
  // Refuses the drop of a unique index or key that a foreign key needs.
  void RequireIndexNotReferenced(const TCatalogTable& table, const TCatalogIndex& index);
  void AlterDatabase(TTokenCursor& c);

  // --- programmable objects (apply_modules.cpp) ---
  void CreateModule(TTokenCursor& c, TModuleKind kind, bool alter);
  void CreateTrigger(TTokenCursor& c, bool alter);
  void CreateTextObject(TTokenCursor& c, bool rule);
  void DropModules(TTokenCursor& c, const std::string& what);
  void DropTextObjects(TTokenCursor& c, bool rule);
  void DropTriggers(TTokenCursor& c);

  // --- system procedures (apply_procedures.cpp) ---
  void Execute(TTokenCursor& c);
  void CallProcedure(const std::string& name, TTokenCursor& c);

  // --- data (apply_data.cpp) ---
  void Select(TTokenCursor& c);
  void Insert(TTokenCursor& c);
  void Update(TTokenCursor& c);
  void Delete(TTokenCursor& c, bool truncate);
  // update syscolumns / sysobjects: the ANSI_PADDING and collation repairs and
  // the schema version of encrypted objects.
  void UpdateSystemTable(TTokenCursor& c, const std::string& systemTable);
  std::vector<TSelectItem> SelectList(TTokenCursor& c);

  // --- conditions (apply_conditions.cpp); nullopt when not known ---
  std::optional<bool> Condition(TTokenCursor& c);
  // EXISTS over a #table; nullopt when not known (a filter, rows of a table).
  std::optional<bool> TempTableHasRows(const std::string& name, bool filtered) const;

  // --- names and lookups ---
  // The owner and name of a one- to four-part name in this database; a name
  // of another database or server throws TNotSimulated.
  TCatalogName ObjectName(const std::vector<std::string>& parts);
  TCatalogName TakeObjectName(TTokenCursor& c, std::string_view what);
  // An unqualified name names the current user's object, else dbo's.
  TCatalogTable* FindTable(const TCatalogName& name);
  TCatalogModule* FindModule(const TCatalogName& name);
  TCatalogTable& RequireTable(const TCatalogName& name);
  TCatalogTextObject* FindTextObject(const TCatalogName& name, bool rule);
  // Refuses a new object whose name an object of its owner already has.
  void RequireFreeName(const TCatalogName& name);
  void RequireNoTransaction(const std::string& what);
  void RequireUser(const std::string& name);
  bool IsKnownPrincipal(const std::string& name) const;
  std::string Owned(const TCatalogName& name) const { return name.Text(); }

  // --- facts of new objects ---
  TCatalogText NewText(const std::string& text, bool encrypted);
  std::int32_t SessionStatus() const;
  TCatalogColumn ColumnOfType(const std::string& name, const std::string& typeName,
                              const std::optional<TDeclaredType>& declared);
  // Result columns of a view or table function compiled from `text`: those of
  // the derived catalog's object of that name with the same text, else of
  // the original catalog's; else, for a view, the names of its select list.
  std::vector<TCatalogColumn> DerivedColumns(const TCatalogName& name, const std::string& text, TModuleKind kind);
  // Objects a view or function text names that exist (tables, views, functions).
  std::vector<TCatalogName> NamedObjects(const std::string& text);
  std::vector<TCatalogName> TypesNamedIn(const std::string& header) const;
  // A schema-bound view or function that names the object, if any.
  const TCatalogModule* SchemaBoundUser(const TCatalogName& name) const;
  void DropPropertiesOf(const std::string& level1Name, const std::string& owner, const std::string& level2Type = {},
                        const std::string& level2Name = {});
  void DropPermissionsOn(const TCatalogName& name);
  void DropDependenciesOf(const TCatalogName& name);

  // --- the ledger ---
  void NoteData(TDataEffect effect, const std::string& table, const std::string& column, const std::string& detail,
                std::int64_t cutAt = 0, bool nullsFail = false);
  // The rows of the table's origin are dropped by the statement being applied.
  void NoteRowsDropped(const TCatalogTable& table);
  // The statement being applied puts the rows in place.
  TRowSource RowsPutHere(const std::string& origin) const;
  bool HasRows(const TCatalogTable& table) const { return table.Rows.has_value(); }

  // --- reporting ---
  void Refuse(const std::string& reason);  // throws TRefusal
  void NoteNotSimulated(const std::string& reason);

  TSchemaCatalog& Catalog;
  const TSchemaCatalog* Derived;
  TSchemaCatalog Initial;
  TApplyResult Result;

  int TranCount = 0;
  std::optional<TSchemaCatalog> TransactionStart{};
  std::vector<TDataNote> TransactionStartNotes{};
  std::string LoginUser{};
  std::string CurrentUser{};
  bool AnsiNulls = true;
  bool QuotedIdentifier = true;
  bool AnsiPadding = true;
  TCatalogName IdentityInsert{};
  std::optional<bool> PendingAllowUpdates{};
  std::map<std::string, TCatalogTable> TempTables{};  // #tables, by lower-cased name
  std::set<std::string> FilledTempTables{};            // #tables rows were inserted into
  std::map<std::string, TApplyNote> RowsDroppedAt{};   // by origin: the statement that dropped its rows last
  bool XactAbort = false;  // an error aborts the batch and rolls the transaction back
  bool NoExec = false;     // batches are compiled, not executed
  int LastError = 0;       // @@error: nonzero after a refused statement
  std::set<std::string> Roles;                      // roles known to exist
  double NextCreateDate = 0;

  // The statement being applied.
  int BatchNumber = 0;
  int StatementLine = 0;
  std::string StatementHead{};
  int FirstLine = 0;
  std::string_view BatchTextView;
};

}  // namespace dbv
