// create, alter and drop of tables, their columns, keys, constraints and
// indexes.

#include <algorithm>
#include <cstdio>

#include "verify/apply_session.h"

namespace dbv {
namespace {

// Simulates CREATE, ALTER and DROP statements for tables, columns, keys, constraints and indexes
// against the in-memory catalog, and refuses whatever the server would refuse with the server's
// own error text. Create, Alter and Drop choose a handler from the word after the verb; handlers
// that open a batch go through the kBatchObjects table. CREATE TABLE parses every column and
// constraint first, with keys, foreign keys and checks only collected. It then adds the table and
// applies them through AddKey, AddForeignKey and AddCheck, removing the table again if any of them
// is refused. Generated constraint names and table ids share the Catalog.NextId counter. Temporary
// tables live apart in TempTables, and table.Rows, where present, receives notes on how a change
// affects copied data.
std::string Lower(std::string_view s) { return AnsiLower(s); }

// Words that can open a table-level constraint in a CREATE or ALTER TABLE column list; CreateTable
// also looks at the token after it, and AlterTable does not.
bool IsConstraintStart(const TSqlToken& t) {
  return t.IsWord("constraint") || t.IsWord("primary") || t.IsWord("unique") || t.IsWord("foreign") ||
         t.IsWord("check") || t.IsWord("default");
}

// Words that end a column's default expression.
bool EndsDefault(const TSqlToken& t) {
  // The default text runs up to the first token accepted here. "not" covers both NOT NULL and NOT
  // FOR REPLICATION, and StartsStatement stops the text at a following statement.
  return t.IsSymbol(",") || t.IsSymbol(")") || t.Kind == TSqlTokenKind::End || t.IsWord("constraint") ||
         t.IsWord("primary") || t.IsWord("unique") || t.IsWord("references") || t.IsWord("check") ||
         t.IsWord("not") || t.IsWord("null") || t.IsWord("collate") || t.IsWord("identity") ||
         t.IsWord("rowguidcol") || t.IsWord("foreign") || t.IsWord("for") || t.IsWord("with") || StartsStatement(t);
}

// The text the server keeps for a default expression: the expression in
// parentheses (an expression that is one parenthesised group already keeps them).
std::string StoredDefaultText(const std::string& expression) {
  // Examples: "0" becomes "(0)", "(getdate())" is kept as it is, and "(1)+(2)" becomes
  // "((1)+(2))".
  const std::string text = Trim(expression);
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    int depth = 0;
    bool single = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '(') ++depth;
      // A closing parenthesis that brings the depth back to zero before the last character means
      // the outer pair does not enclose the whole text. For "(1)+(2)", depth reaches zero at index
      // 2 while 3 < 7, so single becomes false.
      if (text[i] == ')' && --depth == 0 && i + 1 < text.size()) single = false;
    }
    if (single) return text;
  }
  return "(" + text + ")";
}

// Builds prefix__table__column__hex from the first 9 characters of the table name, the first 5 of
// the column (skipped when empty) and the low 32 bits of id as 8 hex digits. Example: "DF", table
// "Customers", column "Status" and id 1234 give "DF__Customers__Statu__000004D2".
std::string GeneratedName(const char* prefix, const TCatalogTable& table, const std::string& column, std::int64_t id) {
  char hex[16];
  // Masking to 32 bits keeps the output at exactly 8 digits, which fits the 16-byte buffer with
  // its terminator.
  std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(id) & 0xFFFFFFFFull);
  std::string name = std::string(prefix) + "__" + table.Name.Name.substr(0, 9);
  if (!column.empty()) name += "__" + column.substr(0, 5);
  return name + "__" + hex;
}

// Two lists match when they have the same length and each name of a has a SameName match in b, so
// column order does not matter: (a, b) matches (b, a).
bool SameColumnSet(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  return std::all_of(a.begin(), a.end(), [&](const std::string& x) {
    return std::any_of(b.begin(), b.end(), [&](const std::string& y) { return SameName(x, y); });
  });
}

bool HasColumn(const std::vector<std::string>& columns, const std::string& name) {
  return std::any_of(columns.begin(), columns.end(), [&](const std::string& c) { return SameName(c, name); });
}

// Gives the lowercase SQL type with the " identity" suffix removed that ColumnDefinition appends
// to identity columns. Example: "int identity" gives "int", so type checks treat identity and
// plain columns alike.
std::string BaseTypeOf(const TCatalogColumn& column) {
  std::string type = AsciiLower(column.SqlTypeName);
  if (const auto at = type.find(" identity"); at != std::string::npos) type = type.substr(0, at);
  return type;
}

// Filegroup used when neither the statement nor the table names one, and the target of the
// "default" keyword.
const char* kDefaultFileGroup = "PRIMARY";

}  // namespace

// ---- dispatch -------------------------------------------------------------------

namespace {

// The objects whose create (or alter) statement opens a batch and takes the
// rest of it.
struct TBatchObject {
  // word is the keyword matched after CREATE or ALTER, alias an optional second spelling (empty
  // for none), and caption the upper-case name used in the refusal text.
  std::string_view word, alias, caption;
  // When false, an ALTER of this kind is not handled here, so Alter falls through to its
  // TNotSimulated error.
  bool alterable;
  void (*run)(TScriptApplier::Session& s, TTokenCursor& c, bool alter);
};

// BatchObject scans these in order and the first entry whose word or alias matches wins; RULE and
// DEFAULT accept CREATE only and ignore the alter flag.
constexpr TBatchObject kBatchObjects[] = {
    {"view", "", "VIEW", true, [](TScriptApplier::Session& s, TTokenCursor& c, bool alter) {
       s.CreateModule(c, TModuleKind::View, alter);
     }},
    {"procedure", "proc", "PROCEDURE", true, [](TScriptApplier::Session& s, TTokenCursor& c, bool alter) {
       s.CreateModule(c, TModuleKind::Procedure, alter);
     }},
    {"function", "", "FUNCTION", true, [](TScriptApplier::Session& s, TTokenCursor& c, bool alter) {
       s.CreateModule(c, TModuleKind::Function, alter);
     }},
    {"trigger", "", "TRIGGER", true,
     [](TScriptApplier::Session& s, TTokenCursor& c, bool alter) { s.CreateTrigger(c, alter); }},
    {"rule", "", "RULE", false, [](TScriptApplier::Session& s, TTokenCursor& c, bool) { s.CreateTextObject(c, true); }},
    {"default", "", "DEFAULT", false,
     [](TScriptApplier::Session& s, TTokenCursor& c, bool) { s.CreateTextObject(c, false); }},
};

}  // namespace

// Returns true when the next word names a batch object and its handler ran. It returns false for
// any other word, and for ALTER of a kind that cannot be altered, so the caller can try its other
// forms.
bool TScriptApplier::Session::BatchObject(TTokenCursor& c, bool firstInBatch, bool alter) {
  const TSqlToken& what = c.Peek();
  for (const TBatchObject& object : kBatchObjects) {
    if (!what.IsWord(object.word) && (object.alias.empty() || !what.IsWord(object.alias))) continue;
    if (alter && !object.alterable) return false;
    if (!firstInBatch) {
      // The predicate never matches, so this consumes every remaining token of the batch before
      // the refusal. The rest of the batch is therefore not read as further statements.
      c.SkipUntil([](const TSqlToken&) { return false; });
      Refuse("'" + std::string(alter ? "ALTER " : "CREATE ") + std::string(object.caption) +
             "' must be the first statement in a query batch.");
    }
    object.run(*this, c, alter);
    return true;
  }
  return false;
}

// TABLE is tested before the batch objects, and CREATE UNIQUE/CLUSTERED/NONCLUSTERED/INDEX all go
// to CreateIndex. CREATE STATISTICS is skipped without any catalog effect.
void TScriptApplier::Session::Create(TTokenCursor& c, bool firstInBatch) {
  c.ExpectWord("create");
  const TSqlToken& what = c.Peek();
  if (what.IsWord("table")) return CreateTable(c);
  if (BatchObject(c, firstInBatch, false)) return;
  if (what.IsWord("unique") || what.IsWord("clustered") || what.IsWord("nonclustered") || what.IsWord("index"))
    return CreateIndex(c);
  if (what.IsWord("statistics")) return SkipStatement(c);
  throw TNotSimulated("CREATE " + AsciiUpper(what.Text) + " is not simulated");
}

// ALTER TABLE is not a batch object and may appear anywhere in a batch; ALTER DATABASE is tried
// only after the batch objects.
void TScriptApplier::Session::Alter(TTokenCursor& c, bool firstInBatch) {
  c.ExpectWord("alter");
  const TSqlToken& what = c.Peek();
  if (what.IsWord("table")) return AlterTable(c);
  if (BatchObject(c, firstInBatch, true)) return;
  if (what.IsWord("database")) return AlterDatabase(c);
  throw TNotSimulated("ALTER " + AsciiUpper(what.Text) + " is not simulated");
}

// Each form consumes only DROP here and leaves its object word for the handler. PROC is mapped to
// the same "procedure" kind as PROCEDURE.
void TScriptApplier::Session::Drop(TTokenCursor& c) {
  c.ExpectWord("drop");
  const TSqlToken& what = c.Peek();
  if (what.IsWord("table")) return DropTables(c);
  if (what.IsWord("view")) return DropModules(c, "view");
  if (what.IsWord("procedure") || what.IsWord("proc")) return DropModules(c, "procedure");
  if (what.IsWord("function")) return DropModules(c, "function");
  if (what.IsWord("trigger")) return DropTriggers(c);
  if (what.IsWord("rule")) return DropTextObjects(c, true);
  if (what.IsWord("default")) return DropTextObjects(c, false);
  if (what.IsWord("index")) return DropIndexes(c);
  if (what.IsWord("statistics")) return SkipStatement(c);
  throw TNotSimulated("DROP " + AsciiUpper(what.Text) + " is not simulated");
}

// Reads an optional "(n)" or "(p, s)" after a type name that the caller has already lowercased.
// Without a parenthesis every size stays zero and SizeGiven stays false. Examples: varchar(20)
// sets Length 20, decimal(10,2) sets Precision 10 and Scale 2, and numeric(8) sets Precision 8
// only.
void TakeTypeSize(TTokenCursor& c, TDeclaredType& type) {
  if (!c.TakeSymbol("(")) return;
  type.SizeGiven = true;
  const long long first = c.TakeInteger("length");
  if (c.TakeSymbol(",")) {
    type.Precision = static_cast<std::int32_t>(first);
    type.Scale = static_cast<std::int32_t>(c.TakeInteger("scale"));
  } else if (type.Name == "decimal" || type.Name == "numeric" || type.Name == "dec") {
    type.Precision = static_cast<std::int32_t>(first);
  } else {
    type.Length = static_cast<std::int32_t>(first);
  }
  c.ExpectSymbol(")");
}

// Parses what follows REFERENCES table. An omitted column list leaves RefColumns empty, and
// AddForeignKey then fills it with the referenced primary key's columns.
void TakeReferenceTail(TTokenCursor& c, TCatalogForeignKey& key) {
  if (c.TakeSymbol("(")) {
    do key.RefColumns.push_back(c.TakeName("referenced column"));
    while (c.TakeSymbol(","));
    c.ExpectSymbol(")");
  }
  // Each ON DELETE or ON UPDATE clause sets its cascade flag to true for CASCADE or false for NO
  // ACTION; a repeated clause overwrites the earlier one.
  while (c.TakeWord("on")) {
    const bool onDelete = c.TakeWord("delete");
    if (!onDelete) c.ExpectWord("update");
    const bool cascade = c.TakeWord("cascade");
    if (!cascade) {
      c.ExpectWord("no");
      c.ExpectWord("action");
    }
    (onDelete ? key.DeleteCascade : key.UpdateCascade) = cascade;
  }
  // Two tokens of lookahead are needed so that a following NOT NULL is left for the caller.
  if (c.Peek().IsWord("not") && c.Peek(1).IsWord("for")) {
    c.Take();
    c.Take();
    c.ExpectWord("replication");
    key.NotForReplication = true;
  }
}

// ---- columns ------------------------------------------------------------------------

TCatalogColumn TScriptApplier::Session::ColumnOfType(const std::string& name, const std::string& typeName,
                                                     const std::optional<TDeclaredType>& declared) {
  // Builds a column from a system type when declared is set, and otherwise from the user type
  // named typeName. A user type also passes on its nullability, bound rule and bound default, with
  // the FromType flags recording that they came from the type.
  TCatalogColumn column;
  column.Name = name;
  if (declared) {
    const TReportedType facts = ReportedFacts(*declared);
    column.TypeName = column.SqlTypeName = declared->Name;
    column.DataType = facts.DataType;
    column.Precision = facts.Precision;
    // nchar and nvarchar keep the declared length rather than the length ReportedFacts gives.
    column.Length = (declared->Name == "nchar" || declared->Name == "nvarchar") ? declared->Length : facts.Length;
    column.Scale = facts.Scale;
  } else {
    const TCatalogUserType* type = Catalog.UserType(typeName);
    if (!type) Refuse("Column or parameter '" + name + "': Cannot find data type " + typeName + ".");
    const TDeclaredType base = DeclaredTypeOf(type->BaseType, type->Length, type->Precision, type->Scale, false);
    const TReportedType facts = ReportedFacts(base);
    column.TypeName = type->Name.Name;
    column.SqlTypeName = base.Name;
    column.DataType = facts.DataType;
    column.Precision = facts.Precision;
    column.Length = facts.Length;
    column.Scale = facts.Scale;
    column.Nullable = type->Nullable;
    column.Rule = type->Rule;
    column.RuleFromType = !type->Rule.Empty();
    column.Default = type->Default;
    column.DefaultFromType = !type->Default.Empty();
  }
  const std::string base = BaseTypeOf(column);
  // This uses the resolved base type, so a user type over varchar also gets the server collation;
  // sysname is left without one. AnsiPadding records the session setting that was in force when
  // the column was created.
  if (IsCharacterType(base) && base != "sysname") column.Collation = Catalog.Server.Collation;
  if (base == "char" || base == "varchar" || base == "binary" || base == "varbinary") column.AnsiPadding = AnsiPadding;
  return column;
}

namespace {

// The collation id another column of that collation has, or 0.
std::int32_t CollationIdOf(const TSchemaCatalog& catalog, const std::string& collation) {
  // Returns the CollationId of the first column in any table whose collation name is exactly equal
  // (case-sensitive) and whose id is nonzero. ColumnDefinition asks Catalog, then Initial, then
  // Derived.
  for (const TCatalogTable& t : catalog.Tables)
    for (const TCatalogColumn& c : t.Columns)
      if (c.Collation == collation && c.CollationId != 0) return c.CollationId;
  return 0;
}

}  // namespace

// Parses one column definition and returns the column unattached. Inline PRIMARY KEY, UNIQUE,
// REFERENCES and CHECK constraints are only appended to the caller's vectors, so the caller
// decides when to validate and apply them.
TColumnDefinition TScriptApplier::Session::ColumnDefinition(TTokenCursor& c, TCatalogTable& table,
                                                            std::vector<TCatalogIndex>& keys,
                                                            std::vector<TCatalogForeignKey>& foreignKeys,
                                                            std::vector<TCatalogCheck>& checks) {
  TColumnDefinition def;
  const std::string name = c.TakeName("column");
  // A computed column keeps only its expression text and is nullable. If Derived holds a
  // same-named table whose same-named column has identical text, that recorded column is copied
  // whole instead.
  if (c.TakeWord("as")) {
    const std::size_t from = c.Position();
    c.SkipUntil([](const TSqlToken& t) { return t.IsSymbol(",") || t.IsSymbol(")"); });
    def.Column.Name = name;
    def.Column.ComputedText = c.TextSince(from);
    def.Column.Nullable = true;
    if (Derived)
      if (const TCatalogTable* twin = Derived->Table(table.Name))
        if (const TCatalogColumn* same = twin->Column(name); same && same->ComputedText == def.Column.ComputedText)
          def.Column = *same;
    return def;
  }
  const std::vector<std::string> typeParts = c.TakeNameParts("data type");
  // Only the last part of a qualified type name is used, and a qualified name never counts as a
  // system type, so "dbo.MyType" resolves the user type "MyType".
  const std::string typeName = typeParts.back();
  TDeclaredType declared{AsciiLower(typeName), 0, 0, 0, false};
  TakeTypeSize(c, declared);
  // float(n) keeps its single number in Length, also when it was parsed as a precision; float(24)
  // and float(24,0) both end with Length 24.
  if (declared.Name == "float" && declared.SizeGiven) declared.Length = declared.Precision ? declared.Precision : declared.Length;
  // The synonyms dec, integer and character are completed like system types. Any other name leaves
  // Declared empty, and ColumnOfType then looks it up as a user type.
  if (typeParts.size() == 1 && IsSystemType(declared.Name)) def.Declared = CompleteSystemType(declared);
  else if (typeParts.size() == 1 && (declared.Name == "dec" || declared.Name == "integer" || declared.Name == "character"))
    def.Declared = CompleteSystemType(declared);
  def.Column = ColumnOfType(name, typeName, def.Declared);
  bool identity = false;
  std::string constraintName;
  // Column options may come in any order. A CONSTRAINT name is held until the next DEFAULT, key,
  // reference or check uses it, and is then cleared.
  while (true) {
    const TSqlToken& t = c.Peek();
    if (c.TakeWord("collate")) {
      def.Column.Collation = c.TakeName("collation");
      def.Column.CollationId = CollationIdOf(Catalog, def.Column.Collation);
      if (!def.Column.CollationId) def.Column.CollationId = CollationIdOf(Initial, def.Column.Collation);
      if (!def.Column.CollationId && Derived) def.Column.CollationId = CollationIdOf(*Derived, def.Column.Collation);
    } else if (c.TakeWord("identity")) {
      identity = true;
      // IDENTITY without arguments means seed 1 and increment 1; with arguments both the seed and
      // the increment must be given.
      def.Column.IdentitySeed = def.Column.IdentityIncrement = 1;
      if (c.TakeSymbol("(")) {
        def.Column.IdentitySeed = static_cast<std::int32_t>(c.TakeInteger("seed"));
        c.ExpectSymbol(",");
        def.Column.IdentityIncrement = static_cast<std::int32_t>(c.TakeInteger("increment"));
        c.ExpectSymbol(")");
      }
    } else if (c.TakeWord("rowguidcol")) {
      def.Column.RowGuidCol = true;
    } else if (t.IsWord("not") && c.Peek(1).IsWord("null")) {
      c.Take();
      c.Take();
      def.Column.Nullable = false;
      // NullGiven records that nullability was stated explicitly; the primary key, identity and
      // timestamp rules below only change nullability when it was not stated.
      def.NullGiven = true;
    } else if (t.IsWord("not") && c.Peek(1).IsWord("for")) {
      c.Take();
      c.Take();
      c.ExpectWord("replication");
    } else if (c.TakeWord("null")) {
      def.Column.Nullable = true;
      def.NullGiven = true;
    } else if (c.TakeWord("constraint")) {
      constraintName = c.TakeName("constraint name");
    } else if (c.TakeWord("default")) {
      const std::size_t from = c.Position();
      c.SkipUntil(EndsDefault);
      def.Column.DefaultText = StoredDefaultText(c.TextSince(from));
      // An unnamed default gets a DF name that includes the column name and consumes the next
      // catalog id.
      def.Column.DefaultName = constraintName.empty() ? GeneratedName("DF", table, name, Catalog.NextId++) : constraintName;
      constraintName.clear();
    } else if (t.IsWord("primary") || t.IsWord("unique")) {
      const bool primary = c.TakeWord("primary");
      if (primary) c.ExpectWord("key");
      else c.ExpectWord("unique");
      TCatalogIndex key;
      key.Kind = primary ? ckPrimaryKey : ckUniqueConstraint;
      key.Name = constraintName.empty() ? GeneratedName(primary ? "PK" : "UQ", table, "", Catalog.NextId++) : constraintName;
      constraintName.clear();
      // PRIMARY KEY defaults to clustered and UNIQUE to nonclustered unless CLUSTERED or
      // NONCLUSTERED follows. The key covers only this column, and its WITH clause accepts only
      // FILLFACTOR.
      key.Clustered = primary;
      if (c.TakeWord("clustered")) key.Clustered = true;
      else if (c.TakeWord("nonclustered")) key.Clustered = false;
      key.Columns = {name};
      if (c.TakeWord("with")) {
        if (c.TakeWord("fillfactor")) {
          c.ExpectSymbol("=");
          key.FillFactor = static_cast<std::int32_t>(c.TakeInteger("fill factor"));
        }
      }
      if (c.TakeWord("on")) key.FileGroup = c.TakeName("filegroup");
      // A primary key makes the column NOT NULL unless NULL was written explicitly; in that case
      // the column stays nullable and AddKey refuses the key later.
      if (primary && !def.NullGiven) def.Column.Nullable = false;
      keys.push_back(std::move(key));
    } else if (t.IsWord("references") || t.IsWord("foreign")) {
      // Both "REFERENCES t" and "FOREIGN KEY REFERENCES t" are accepted as an inline reference.
      if (c.TakeWord("foreign")) c.ExpectWord("key");
      c.ExpectWord("references");
      TCatalogForeignKey key;
      key.Name = constraintName.empty() ? GeneratedName("FK", table, name, Catalog.NextId++) : constraintName;
      constraintName.clear();
      key.Columns = {name};
      key.RefTable = TakeObjectName(c, "referenced table");
      TakeReferenceTail(c, key);
      foreignKeys.push_back(std::move(key));
    } else if (c.TakeWord("check")) {
      if (c.Peek().IsWord("not")) {
        c.Take();
        c.ExpectWord("for");
        c.ExpectWord("replication");
      }
      TCatalogCheck check;
      check.Name = constraintName.empty() ? GeneratedName("CK", table, name, Catalog.NextId++) : constraintName;
      constraintName.clear();
      check.Text = c.TakeParenthesised();
      checks.push_back(std::move(check));
    } else {
      // Any other token ends the definition, leaving the comma or closing parenthesis for the
      // caller.
      break;
    }
  }
  // Identity needs an integer type or decimal/numeric with scale 0, so decimal(10,2) is refused.
  // An explicit NULL is refused, and otherwise the column is forced NOT NULL, even when its user
  // type was nullable.
  if (identity) {
    const std::string base = BaseTypeOf(def.Column);
    const bool integral = base == "int" || base == "smallint" || base == "tinyint" || base == "bigint" ||
                          ((base == "decimal" || base == "numeric") && def.Column.Scale == 0);
    if (!integral) Refuse("Identity column '" + name + "' must be of data type int, bigint, smallint, tinyint, or decimal or numeric with a scale of 0.");
    def.Column.TypeName = def.Column.SqlTypeName = base + " identity";
    if (def.Column.Nullable && def.NullGiven) Refuse("Could not create IDENTITY attribute on nullable column '" + name + "'.");
    def.Column.Nullable = false;
  }
  // A timestamp column becomes NOT NULL unless NULL or NOT NULL was written.
  if (BaseTypeOf(def.Column) == "timestamp" && !def.NullGiven) def.Column.Nullable = false;
  return def;
}

// Parses one table-level constraint. Keys, foreign keys and checks are only appended to the
// vectors, but a DEFAULT ... FOR constraint is applied to the table's column at once. nocheck
// marks only foreign keys as NotTrusted.
void TScriptApplier::Session::TableConstraint(TTokenCursor& c, TCatalogTable& table, std::vector<TCatalogIndex>& keys,
                                              std::vector<TCatalogForeignKey>& foreignKeys,
                                              std::vector<TCatalogCheck>& checks, bool nocheck) {
  std::string name;
  if (c.TakeWord("constraint")) name = c.TakeName("constraint name");
  // Reads a parenthesised column list; ASC or DESC after a name is accepted and discarded.
  auto columnList = [&c]() {
    std::vector<std::string> columns;
    c.ExpectSymbol("(");
    do {
      columns.push_back(c.TakeName("column"));
      if (!c.TakeWord("asc")) c.TakeWord("desc");
    } while (c.TakeSymbol(","));
    c.ExpectSymbol(")");
    return columns;
  };
  if (c.Peek().IsWord("primary") || c.Peek().IsWord("unique")) {
    const bool primary = c.TakeWord("primary");
    if (primary) c.ExpectWord("key");
    else c.ExpectWord("unique");
    TCatalogIndex key;
    key.Kind = primary ? ckPrimaryKey : ckUniqueConstraint;
    key.Name = name.empty() ? GeneratedName(primary ? "PK" : "UQ", table, "", Catalog.NextId++) : name;
    key.Clustered = primary;
    if (c.TakeWord("clustered")) key.Clustered = true;
    else if (c.TakeWord("nonclustered")) key.Clustered = false;
    key.Columns = columnList();
    // The WITH list takes PAD_INDEX and FILLFACTOR = n separated by commas; any other word fails
    // at the expected FILLFACTOR.
    if (c.TakeWord("with")) {
      do {
        if (c.TakeWord("pad_index")) {
          key.PadIndex = true;
        } else {
          c.ExpectWord("fillfactor");
          c.ExpectSymbol("=");
          key.FillFactor = static_cast<std::int32_t>(c.TakeInteger("fill factor"));
        }
      } while (c.TakeSymbol(","));
    }
    if (c.TakeWord("on")) key.FileGroup = c.TakeName("filegroup");
    keys.push_back(std::move(key));
  } else if (c.TakeWord("foreign")) {
    c.ExpectWord("key");
    TCatalogForeignKey key;
    // Table-level FK, CK and key names are generated with an empty column part, because a table
    // constraint may cover several columns.
    key.Name = name.empty() ? GeneratedName("FK", table, "", Catalog.NextId++) : name;
    key.Columns = columnList();
    c.ExpectWord("references");
    key.RefTable = TakeObjectName(c, "referenced table");
    TakeReferenceTail(c, key);
    key.NotTrusted = nocheck;
    foreignKeys.push_back(std::move(key));
  } else if (c.TakeWord("check")) {
    if (c.Peek().IsWord("not")) {
      c.Take();
      c.ExpectWord("for");
      c.ExpectWord("replication");
    }
    checks.push_back({name.empty() ? GeneratedName("CK", table, "", Catalog.NextId++) : name, c.TakeParenthesised()});
  } else if (c.TakeWord("default")) {
    const std::size_t from = c.Position();
    // The default expression is the text up to the FOR keyword, which names the column it applies
    // to.
    c.SkipUntil([](const TSqlToken& t) { return t.IsWord("for"); });
    const std::string text = StoredDefaultText(c.TextSince(from));
    c.ExpectWord("for");
    const std::string columnName = c.TakeName("column");
    // WITH VALUES is accepted but has no effect on the simulated catalog.
    if (c.TakeWord("with")) c.ExpectWord("values");
    // The column must already be in table.Columns, so in CREATE TABLE it must be defined before
    // this constraint in the list.
    TCatalogColumn* column = table.Column(columnName);
    if (!column) Refuse("Invalid column name '" + columnName + "'.");
    // Both a default constraint and a default bound through the column's type block a second one.
    if (!column->DefaultName.empty() || (!column->Default.Empty()))
      Refuse("Column already has a DEFAULT bound to it (column '" + column->Name + "' of " + table.Name.Text() + ").");
    if (column->IsIdentity()) Refuse("Defaults cannot be created on columns with an IDENTITY attribute (column '" + column->Name + "').");
    const std::string constraintName = name.empty() ? GeneratedName("DF", table, columnName, Catalog.NextId++) : name;
    RequireFreeName({table.Name.Owner, constraintName});
    column->DefaultName = constraintName;
    column->DefaultText = text;
  } else {
    throw TNotSimulated("constraint not understood");
  }
}

// ---- keys and constraints -----------------------------------------------------------

void TScriptApplier::Session::AddKey(TCatalogTable& table, TCatalogIndex key) {
  // Checks in order: the constraint name is free for the owner (plain indexes skip this), the
  // index name is free on the table, at most one primary key exists, and the clustered rule holds.
  // Then every key column must exist, must not be text, ntext or image, and for a primary key must
  // not be nullable.
  if (key.IsConstraint()) RequireFreeName({table.Name.Owner, key.Name});
  if (table.Index(key.Name)) Refuse("There is already an index on table '" + table.Name.Name + "' named '" + key.Name + "'.");
  if (key.Kind == ckPrimaryKey && table.PrimaryKey())
    Refuse("Table '" + table.Name.Name + "' already has a primary key defined on it.");
  const bool clusteredExists =
      std::any_of(table.Indexes.begin(), table.Indexes.end(), [](const TCatalogIndex& i) { return i.Clustered; });
  // A clustered unique constraint or index on a table that already has a clustered index is
  // refused, while a primary key falls back to nonclustered.
  if (key.Clustered && clusteredExists) {
    if (key.Kind != ckPrimaryKey)
      Refuse("Cannot create more than one clustered index on table '" + table.Name.Name + "'.");
    key.Clustered = false;  // a primary key is clustered only where no clustered index exists
  }
  for (const std::string& name : key.Columns) {
    const TCatalogColumn* column = table.Column(name);
    if (!column) Refuse("Column name '" + name + "' does not exist in the target table or view.");
    const std::string base = BaseTypeOf(*column);
    if (base == "text" || base == "ntext" || base == "image")
      Refuse("Column '" + name + "' in table '" + table.Name.Name + "' is of a type that is invalid for use as a key column in an index.");
    if (key.Kind == ckPrimaryKey && column->Nullable)
      Refuse("Cannot define PRIMARY KEY constraint on nullable column in table '" + table.Name.Name + "'.");
  }
  // An unnamed filegroup falls back to the table's filegroup, or PRIMARY when the table has none.
  // For example, a key without ON on a table stored on FG1 goes to FG1; a named filegroup must
  // exist unless it is "default".
  if (key.FileGroup.empty()) key.FileGroup = table.FileGroup.empty() ? kDefaultFileGroup : table.FileGroup;
  else if (!SameName(key.FileGroup, "default") && !Catalog.FileGroup(key.FileGroup))
    Refuse("Invalid filegroup '" + key.FileGroup + "' specified.");
  if (SameName(key.FileGroup, "default")) key.FileGroup = kDefaultFileGroup;
  // A clustered index holds the table's data, so the table moves to the index's filegroup.
  if (key.Clustered) table.FileGroup = key.FileGroup;
  table.Indexes.push_back(std::move(key));
}

// Validates a foreign key and attaches it. The name must be free, every referencing column must
// exist, and the referenced table must exist; that table is this table itself when the names match
// and no other owner is given.
void TScriptApplier::Session::AddForeignKey(TCatalogTable& table, TCatalogForeignKey key) {
  RequireFreeName({table.Name.Owner, key.Name});
  for (const std::string& name : key.Columns)
    if (!table.Column(name)) Refuse("Foreign key '" + key.Name + "' references invalid column '" + name + "' in referencing table '" + table.Name.Name + "'.");
  TCatalogTable* referenced = SameName(key.RefTable.Name, table.Name.Name) && (key.RefTable.Owner.empty() || SameName(key.RefTable.Owner, table.Name.Owner))
                                  ? &table
                                  : FindTable(key.RefTable);
  if (!referenced) Refuse("Foreign key '" + key.Name + "' references invalid table '" + key.RefTable.Name + "'.");
  // The stored reference takes the resolved table's full name, including its owner.
  key.RefTable = referenced->Name;
  // An omitted referenced-column list means the referenced table's primary key, which must exist.
  if (key.RefColumns.empty()) {
    const TCatalogIndex* pk = referenced->PrimaryKey();
    if (!pk) Refuse("There are no primary or candidate keys in the referenced table '" + referenced->Name.Name + "' that match the referencing column list in the foreign key '" + key.Name + "'.");
    key.RefColumns = pk->Columns;
  }
  if (key.RefColumns.size() != key.Columns.size())
    Refuse("Number of referencing columns in foreign key '" + key.Name + "' differs from the number of referenced columns, table '" + referenced->Name.Name + "'.");
  for (std::size_t i = 0; i < key.RefColumns.size(); ++i) {
    const TCatalogColumn* ref = referenced->Column(key.RefColumns[i]);
    if (!ref) Refuse("Foreign key '" + key.Name + "' references invalid column '" + key.RefColumns[i] + "' in referenced table '" + referenced->Name.Name + "'.");
    const TCatalogColumn* own = table.Column(key.Columns[i]);
    // Only base types are compared, so varchar(10) may reference varchar(20) but int may not
    // reference bigint. own is never null here because every referencing column was checked above.
    if (BaseTypeOf(*ref) != BaseTypeOf(*own))
      Refuse("Column '" + referenced->Name.Name + "." + ref->Name + "' is not the same data type as referencing column '" + table.Name.Name + "." + own->Name + "' in foreign key '" + key.Name + "'.");
  }
  // The referenced columns must match the column set of some unique index or constraint on the
  // referenced table, in any order.
  const bool candidate = std::any_of(referenced->Indexes.begin(), referenced->Indexes.end(), [&](const TCatalogIndex& i) {
    return i.IsUnique() && SameColumnSet(i.Columns, key.RefColumns);
  });
  if (!candidate)
    Refuse("There are no primary or candidate keys in the referenced table '" + referenced->Name.Name + "' that match the referencing column list in the foreign key '" + key.Name + "'.");
  table.ForeignKeys.push_back(std::move(key));
}

// Only the name is checked; the check's text is stored without being examined.
void TScriptApplier::Session::AddCheck(TCatalogTable& table, TCatalogCheck check) {
  RequireFreeName({table.Name.Owner, check.Name});
  table.Checks.push_back(std::move(check));
}

// ---- create table -----------------------------------------------------------------------

void TScriptApplier::Session::CreateTable(TTokenCursor& c) {
  c.ExpectWord("table");
  TCatalogTable table;
  table.Name = TakeObjectName(c, "table");
  // A name starting with "#" is a temporary table. It skips the owner and name checks and is later
  // stored in TempTables instead of the catalog.
  const bool temporary = StartsWith(table.Name.Name, "#");
  if (table.Name.Owner.empty()) table.Name.Owner = CurrentUser;
  if (!temporary) {
    RequireUser(table.Name.Owner);
    RequireFreeName(table.Name);
  }
  std::vector<TCatalogIndex> keys;
  std::vector<TCatalogForeignKey> foreignKeys;
  std::vector<TCatalogCheck> checks;
  c.ExpectSymbol("(");
  do {
    // A constraint word followed directly by a comma is not read as a table constraint and goes to
    // ColumnDefinition instead.
    if (IsConstraintStart(c.Peek()) && !c.Peek(1).IsSymbol(",")) {
      TableConstraint(c, table, keys, foreignKeys, checks, false);
      continue;
    }
    TColumnDefinition def = ColumnDefinition(c, table, keys, foreignKeys, checks);
    if (table.Column(def.Column.Name))
      Refuse("Column names in each table must be unique. Column name '" + def.Column.Name + "' in table '" + table.Name.Name + "' is specified more than once.");
    table.Columns.push_back(std::move(def.Column));
  } while (c.TakeSymbol(","));
  c.ExpectSymbol(")");
  // ON "default" keeps PRIMARY; any other filegroup must exist and is stored with the catalog's
  // spelling.
  table.FileGroup = kDefaultFileGroup;
  if (c.TakeWord("on")) {
    const std::string group = c.TakeName("filegroup");
    if (!SameName(group, "default")) {
      if (!Catalog.FileGroup(group)) Refuse("Invalid filegroup '" + group + "' specified.");
      table.FileGroup = Catalog.FileGroup(group)->Name;
    }
  }
  // TEXTIMAGE_ON and its filegroup are read and ignored.
  if (c.TakeWord("textimage_on")) c.TakeName("filegroup");
  const auto identities = std::count_if(table.Columns.begin(), table.Columns.end(),
                                        [](const TCatalogColumn& col) { return col.IsIdentity(); });
  if (identities > 1) Refuse("Multiple identity columns specified for table '" + table.Name.Name + "'. Only one identity column per table is allowed.");
  // The table id is taken after any generated constraint names, which consumed earlier ids during
  // parsing.
  table.Id = Catalog.NextId++;
  // A temporary table replaces any earlier one with the same lowercase name and clears its filled
  // mark. The keys, foreign keys and checks parsed for it are not applied.
  if (temporary) {
    FilledTempTables.erase(Lower(table.Name.Name));
    TempTables[Lower(table.Name.Name)] = std::move(table);
    return;
  }
  // The table is added before its constraints, so a foreign key can reference the table itself.
  // Each call looks the table up again by name instead of holding a reference.
  Catalog.Tables.push_back(std::move(table));
  const TCatalogName name = Catalog.Tables.back().Name;
  try {
    for (TCatalogIndex& key : keys) AddKey(*Catalog.Table(name), std::move(key));
    for (TCatalogForeignKey& key : foreignKeys) AddForeignKey(*Catalog.Table(name), std::move(key));
    for (TCatalogCheck& check : checks) AddCheck(*Catalog.Table(name), std::move(check));
  } catch (const TRefusal&) {
    // A constraint the server refuses fails the whole create table.
    Catalog.Tables.erase(std::find_if(Catalog.Tables.begin(), Catalog.Tables.end(),
                                      [&](const TCatalogTable& t) { return SameName(t.Name, name); }));
    // The refusal is passed on unchanged after the table has been removed.
    throw;
  }
}

// ---- alter table ------------------------------------------------------------------------

namespace {

// Which object of the table depends on the column, if any.
std::string ObjectUsingColumn(const TSchemaCatalog& catalog, const TCatalogTable& table, const std::string& column) {
  // Returns the name of the first dependent object found: an index or key on the column, a foreign
  // key of this table, the column's default constraint, then any foreign key in the catalog that
  // references the column. It returns an empty string when there is none; check constraints and
  // type-bound defaults are not looked at.
  for (const TCatalogIndex& index : table.Indexes)
    if (HasColumn(index.Columns, column)) return index.Name;
  for (const TCatalogForeignKey& key : table.ForeignKeys)
    if (HasColumn(key.Columns, column)) return key.Name;
  if (const TCatalogColumn* c = table.Column(column); c && !c->DefaultName.empty()) return c->DefaultName;
  for (const TCatalogTable& other : catalog.Tables)
    for (const TCatalogForeignKey& key : other.ForeignKeys)
      if (SameName(key.RefTable, table.Name) && HasColumn(key.RefColumns, column)) return key.Name;
  return {};
}

}  // namespace

void TScriptApplier::Session::AlterTable(TTokenCursor& c) {
  c.ExpectWord("table");
  TCatalogTable& table = RequireTable(TakeObjectName(c, "table"));
  bool nocheck = false;
  // WITH CHECK or WITH NOCHECK comes before ADD; NOCHECK marks the foreign keys added by this
  // statement as NotTrusted.
  if (c.TakeWord("with")) {
    nocheck = c.TakeWord("nocheck");
    if (!nocheck) c.ExpectWord("check");
  }
  if (c.TakeWord("add")) {
    std::vector<TCatalogIndex> keys;
    std::vector<TCatalogForeignKey> foreignKeys;
    std::vector<TCatalogCheck> checks;
    do {
      // Unlike CreateTable, any constraint word here starts a table constraint, with no look at
      // the following token.
      if (IsConstraintStart(c.Peek())) {
        TableConstraint(c, table, keys, foreignKeys, checks, nocheck);
        continue;
      }
      TColumnDefinition def = ColumnDefinition(c, table, keys, foreignKeys, checks);
      TCatalogColumn& column = def.Column;
      if (table.Column(column.Name))
        Refuse("Column names in each table must be unique. Column name '" + column.Name + "' in table '" + table.Name.Name + "' is specified more than once.");
      // A column needs a value when it is NOT NULL with no default constraint, bound default,
      // identity, computed text or timestamp type. That is refused only when the table holds rows.
      const bool needsValue = !column.Nullable && column.DefaultName.empty() && column.Default.Empty() &&
                              !column.IsIdentity() && column.ComputedText.empty() && BaseTypeOf(column) != "timestamp";
      if (needsValue && HasRows(table))
        Refuse("ALTER TABLE only allows columns to be added that can contain nulls or have a DEFAULT definition specified (column '" + column.Name + "' of " + table.Name.Text() + ").");
      // Row tracking gets an entry for the new column whose value text is the column's default, or
      // NULL when it has none.
      if (table.Rows)
        table.Rows->Columns[Lower(column.Name)] = {"", column.DefaultText.empty() ? "NULL" : column.DefaultText, ""};
      table.Columns.push_back(std::move(column));
    } while (c.TakeSymbol(","));
    // Keys, foreign keys and checks are applied after every column of the ADD list is in place, so
    // they may name columns added in the same statement.
    for (TCatalogIndex& key : keys) AddKey(table, std::move(key));
    for (TCatalogForeignKey& key : foreignKeys) {
      key.NotTrusted = key.NotTrusted || nocheck;
      AddForeignKey(table, std::move(key));
    }
    for (TCatalogCheck& check : checks) AddCheck(table, std::move(check));
    return;
  }
  if (c.TakeWord("drop")) {
    do {
      if (c.TakeWord("column")) {
        do DropColumn(table, c.TakeName("column"));
        while (c.Peek().IsSymbol(",") && !c.Peek(1).IsWord("constraint") && !c.Peek(1).IsWord("column") && c.TakeSymbol(","));
        continue;
      }
      // The CONSTRAINT keyword is optional before a constraint name.
      c.TakeWord("constraint");
      DropConstraint(table, c.TakeName("constraint"));
    } while (c.TakeSymbol(","));
    return;
  }
  if (c.TakeWord("alter")) {
    c.ExpectWord("column");
    AlterColumn(table, c);
    return;
  }
  // CHECK/NOCHECK CONSTRAINT and ENABLE/DISABLE TRIGGER forms are skipped to the next statement
  // without changing the catalog.
  if (c.TakeWord("nocheck") || c.TakeWord("check") || c.TakeWord("enable") || c.TakeWord("disable")) {
    c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t); });
    return;
  }
  throw TNotSimulated("ALTER TABLE form not understood");
}

// Searches key and unique constraints first, then foreign keys, then checks, then column default
// constraints. A plain index with that name is not a match, and a default bound through a type is
// never removed here.
void TScriptApplier::Session::DropConstraint(TCatalogTable& table, const std::string& name) {
  for (auto it = table.Indexes.begin(); it != table.Indexes.end(); ++it) {
    if (!it->IsConstraint() || !SameName(it->Name, name)) continue;
    // A key or unique constraint that a foreign key still needs cannot be dropped.
    RequireIndexNotReferenced(table, *it);
    DropPropertiesOf(table.Name.Name, table.Name.Owner, "CONSTRAINT", it->Name);
    table.Indexes.erase(it);
    return;
  }
  for (auto it = table.ForeignKeys.begin(); it != table.ForeignKeys.end(); ++it)
    if (SameName(it->Name, name)) {
      DropPropertiesOf(table.Name.Name, table.Name.Owner, "CONSTRAINT", it->Name);
      table.ForeignKeys.erase(it);
      return;
    }
  for (auto it = table.Checks.begin(); it != table.Checks.end(); ++it)
    if (SameName(it->Name, name)) {
      DropPropertiesOf(table.Name.Name, table.Name.Owner, "CONSTRAINT", it->Name);
      table.Checks.erase(it);
      return;
    }
  for (TCatalogColumn& column : table.Columns)
    if (!column.DefaultName.empty() && SameName(column.DefaultName, name)) {
      DropPropertiesOf(table.Name.Name, table.Name.Owner, "CONSTRAINT", column.DefaultName);
      column.DefaultName.clear();
      column.DefaultText.clear();
      return;
    }
  Refuse("'" + name + "' is not a constraint of " + table.Name.Text() + ".");
}

// A unique index may be removed only if every foreign key that references its exact column set
// still finds another unique index on the table. Foreign keys of every table count, including the
// table's own.
void TScriptApplier::Session::RequireIndexNotReferenced(const TCatalogTable& table, const TCatalogIndex& index) {
  if (!index.IsUnique()) return;
  for (const TCatalogTable& other : Catalog.Tables)
    for (const TCatalogForeignKey& key : other.ForeignKeys) {
      if (!SameName(key.RefTable, table.Name) || !SameColumnSet(key.RefColumns, index.Columns)) continue;
      // Indexes are compared by address, so the index being removed never counts as its own
      // replacement.
      const bool otherCandidate = std::any_of(table.Indexes.begin(), table.Indexes.end(), [&](const TCatalogIndex& i) {
        return &i != &index && i.IsUnique() && SameColumnSet(i.Columns, key.RefColumns);
      });
      if (!otherCandidate)
        Refuse("The constraint or index '" + index.Name + "' is being referenced by table '" + other.Name.Name +
               "', foreign key constraint '" + key.Name + "'.");
    }
}

// Drops a column only if it exists, nothing in ObjectUsingColumn depends on it, and no
// schema-bound module references the table. The module check covers the whole table, not just this
// column.
void TScriptApplier::Session::DropColumn(TCatalogTable& table, const std::string& name) {
  TCatalogColumn* column = table.Column(name);
  if (!column) Refuse("ALTER TABLE DROP COLUMN failed because column '" + name + "' does not exist in table '" + table.Name.Name + "'.");
  const std::string user = ObjectUsingColumn(Catalog, table, name);
  if (!user.empty()) Refuse("The object '" + user + "' is dependent on column '" + name + "'. ALTER TABLE DROP COLUMN " + name + " failed.");
  if (const TCatalogModule* bound = SchemaBoundUser(table.Name))
    Refuse("Cannot ALTER TABLE '" + table.Name.Name + "' because it is being referenced by object '" + bound->Name.Name + "'.");
  if (table.Rows) {
    auto origin = table.Rows->Columns.find(Lower(name));
    // When the dropped column carried data from the source (a nonempty origin column), a data-loss
    // note is recorded before its row-tracking entry is removed.
    if (origin != table.Rows->Columns.end()) {
      if (!origin->second.Column.empty()) NoteData(TDataEffect::ColumnDropped, table.Rows->Origin, origin->second.Column, "dropped by ALTER TABLE");
      table.Rows->Columns.erase(origin);
    }
  }
  DropPropertiesOf(table.Name.Name, table.Name.Owner, "COLUMN", column->Name);
  auto& perms = Catalog.Permissions;
  // Column-level permissions granted on this column are removed as well.
  perms.erase(std::remove_if(perms.begin(), perms.end(),
                             [&](const TCatalogPermission& p) { return SameName(p.Object, table.Name) && SameName(p.Column, name); }),
              perms.end());
  table.Columns.erase(table.Columns.begin() + (column - table.Columns.data()));
}

// Parses the new definition with ColumnDefinition; any constraints it collects are discarded. The
// column must exist and have no dependent object, and with rows present possible conversion loss
// is noted before the column is replaced.
void TScriptApplier::Session::AlterColumn(TCatalogTable& table, TTokenCursor& c) {
  std::vector<TCatalogIndex> keys;
  std::vector<TCatalogForeignKey> foreignKeys;
  std::vector<TCatalogCheck> checks;
  TColumnDefinition def = ColumnDefinition(c, table, keys, foreignKeys, checks);
  TCatalogColumn* column = table.Column(def.Column.Name);
  if (!column) Refuse("Invalid column name '" + def.Column.Name + "'.");
  const std::string user = ObjectUsingColumn(Catalog, table, column->Name);
  if (!user.empty()) Refuse("The object '" + user + "' is dependent on column '" + column->Name + "'. ALTER TABLE ALTER COLUMN failed.");
  const TDeclaredType from = DeclaredTypeOf(column->SqlTypeName, column->Length, column->Precision, column->Scale,
                                            column->TypeName == "nchar" || column->TypeName == "nvarchar");
  const TDeclaredType to = DeclaredTypeOf(def.Column.SqlTypeName, def.Column.Length, def.Column.Precision,
                                          def.Column.Scale, def.Column.TypeName == "nchar" || def.Column.TypeName == "nvarchar");
  if (table.Rows) {
    // A loss text that mentions "fail" means the copy may fail outright; any other loss means
    // values may be cut.
    const std::string loss = ConversionLoss(from, to, false);
    if (!loss.empty())
      NoteData(loss.find("fail") == std::string::npos ? TDataEffect::ValuesMayBeCut : TDataEffect::CopyMayFail,
               table.Rows->Origin, column->Name, "ALTER COLUMN to " + TypeText(to) + ": " + loss, NarrowedLength(from, to));
    if (!def.Column.Nullable && column->Nullable)
      NoteData(TDataEffect::CopyMayFail, table.Rows->Origin, column->Name,
               "ALTER COLUMN to NOT NULL fails where the column holds NULL", 0, true);
  }
  // The old column's default, rule and full-text flags are carried over, so any DEFAULT written in
  // the ALTER COLUMN text is replaced by the existing one.
  def.Column.DefaultName = column->DefaultName;
  def.Column.DefaultText = column->DefaultText;
  def.Column.Rule = column->Rule;
  def.Column.RuleFromType = column->RuleFromType;
  def.Column.Default = column->Default;
  def.Column.DefaultFromType = column->DefaultFromType;
  def.Column.FullTextIndexed = column->FullTextIndexed;
  *column = std::move(def.Column);
}

// ---- indexes ----------------------------------------------------------------------------

void TScriptApplier::Session::CreateIndex(TTokenCursor& c) {
  // Parses CREATE [UNIQUE] [CLUSTERED|NONCLUSTERED] INDEX name ON object (columns) [WITH options]
  // [ON filegroup]. Sort directions are discarded, and an unknown WITH option is read as a single
  // name and ignored.
  TCatalogIndex index;
  if (c.TakeWord("unique")) index.Kind = ckUniqueIndex;
  if (c.TakeWord("clustered")) index.Clustered = true;
  else c.TakeWord("nonclustered");
  c.ExpectWord("index");
  index.Name = c.TakeName("index");
  c.ExpectWord("on");
  const TCatalogName objectName = TakeObjectName(c, "table or view");
  c.ExpectSymbol("(");
  do {
    index.Columns.push_back(c.TakeName("column"));
    if (!c.TakeWord("asc")) c.TakeWord("desc");
  } while (c.TakeSymbol(","));
  c.ExpectSymbol(")");
  bool dropExisting = false;
  if (c.TakeWord("with")) {
    do {
      if (c.TakeWord("fillfactor")) {
        c.ExpectSymbol("=");
        index.FillFactor = static_cast<std::int32_t>(c.TakeInteger("fill factor"));
      } else if (c.TakeWord("pad_index")) {
        index.PadIndex = true;
      } else if (c.TakeWord("drop_existing")) {
        dropExisting = true;
      } else {
        c.TakeName("index option");
      }
    } while (c.TakeSymbol(","));
  }
  if (c.TakeWord("on")) index.FileGroup = c.TakeName("filegroup");
  TCatalogTable* table = FindTable(objectName);
  // When no table has that name, the object must be a schema-bound view. A view's first index must
  // be unique and clustered, and every column must exist in the view; AddKey's checks do not apply
  // to views.
  if (!table) {
    TCatalogModule* view = FindModule(objectName);
    if (!view || view->Kind != TModuleKind::View) Refuse("Cannot find the object '" + objectName.Name + "' to create an index on.");
    if (!view->SchemaBound) Refuse("Cannot create index on view '" + view->Name.Name + "' because the view is not schema bound.");
    if (view->Indexes.empty() && !(index.Clustered && index.Kind == ckUniqueIndex))
      Refuse("Cannot create index on view '" + view->Name.Name + "'. It does not have a unique clustered index.");
    for (const std::string& name : index.Columns)
      if (std::none_of(view->Columns.begin(), view->Columns.end(), [&](const TCatalogColumn& col) { return SameName(col.Name, name); }))
        Refuse("Column name '" + name + "' does not exist in the target table or view.");
    auto existing = std::find_if(view->Indexes.begin(), view->Indexes.end(), [&](const TCatalogIndex& i) { return SameName(i.Name, index.Name); });
    // A same-named index on the view is replaced only with DROP_EXISTING; without it the index is
    // refused.
    if (existing != view->Indexes.end() && !dropExisting)
      Refuse("There is already an index on view '" + view->Name.Name + "' named '" + index.Name + "'.");
    if (existing != view->Indexes.end()) view->Indexes.erase(existing);
    if (index.FileGroup.empty()) index.FileGroup = kDefaultFileGroup;
    view->Indexes.push_back(std::move(index));
    return;
  }
  // On a table, DROP_EXISTING requires the named index to exist and removes it before AddKey
  // validates the new one; without DROP_EXISTING an existing name is refused.
  if (TCatalogIndex* existing = table->Index(index.Name)) {
    if (!dropExisting) Refuse("There is already an index on table '" + table->Name.Name + "' named '" + index.Name + "'.");
    table->Indexes.erase(table->Indexes.begin() + (existing - table->Indexes.data()));
  } else if (dropExisting) {
    Refuse("Cannot create index '" + index.Name + "' WITH DROP_EXISTING: no such index on '" + table->Name.Name + "'.");
  }
  AddKey(*table, std::move(index));
}

void TScriptApplier::Session::DropIndexes(TTokenCursor& c) {
  c.ExpectWord("index");
  do {
    // Each name needs at least table.index; the parts before the last one name the table or view.
    const std::vector<std::string> parts = c.TakeNameParts("index");
    if (parts.size() < 2) throw TNotSimulated("DROP INDEX needs TABLE.INDEX");
    const std::string indexName = parts.back();
    const TCatalogName objectName = ObjectName({parts.begin(), parts.end() - 1});
    TCatalogTable* table = FindTable(objectName);
    std::vector<TCatalogIndex>* indexes = table ? &table->Indexes : nullptr;
    if (!table)
      if (TCatalogModule* view = FindModule(objectName)) indexes = &view->Indexes;
    auto found = indexes ? std::find_if(indexes->begin(), indexes->end(),
                                        [&](const TCatalogIndex& i) { return SameName(i.Name, indexName); })
                         : std::vector<TCatalogIndex>::iterator{};
    if (!indexes || found == indexes->end())
      Refuse("Cannot drop the index '" + objectName.Name + "." + indexName + "', because it does not exist in the system catalog.");
    // Indexes that back a primary key or unique constraint can only be removed through ALTER TABLE
    // DROP CONSTRAINT.
    if (found->IsConstraint())
      Refuse("An explicit DROP INDEX is not allowed on index '" + objectName.Name + "." + indexName + "'. It is being used for " +
             (found->Kind == ckPrimaryKey ? "PRIMARY KEY" : "UNIQUE KEY") + " constraint enforcement.");
    // Only table indexes are checked against referencing foreign keys.
    if (table) RequireIndexNotReferenced(*table, *found);
    indexes->erase(found);
  } while (c.TakeSymbol(","));
}

// ---- drop table --------------------------------------------------------------------------

void TScriptApplier::Session::DropTables(TTokenCursor& c) {
  // Names in the list are dropped one by one, so tables dropped before a refused name stay
  // dropped.
  c.ExpectWord("table");
  do {
    const TCatalogName name = TakeObjectName(c, "table");
    // Temporary tables are looked up by lowercase name in TempTables, and their filled mark is
    // cleared as well.
    if (StartsWith(name.Name, "#")) {
      if (TempTables.erase(Lower(name.Name)) == 0)
        Refuse("Cannot drop the table '" + name.Name + "', because it does not exist in the system catalog.");
      FilledTempTables.erase(Lower(name.Name));
      continue;
    }
    TCatalogTable* table = FindTable(name);
    if (!table) Refuse("Cannot drop the table '" + name.Name + "', because it does not exist in the system catalog.");
    // A foreign key in any other table that references this table blocks the drop; the table's own
    // self-references do not.
    for (const TCatalogTable& other : Catalog.Tables) {
      if (&other == table) continue;
      for (const TCatalogForeignKey& key : other.ForeignKeys)
        if (SameName(key.RefTable, table->Name))
          Refuse("Could not drop object '" + table->Name.Text() + "' because it is referenced by a FOREIGN KEY constraint (" +
                 key.Name + " of " + other.Name.Text() + ").");
    }
    if (const TCatalogModule* bound = SchemaBoundUser(table->Name))
      Refuse("Cannot DROP TABLE '" + table->Name.Text() + "' because it is being referenced by object '" + bound->Name.Name + "'.");
    DropTable(*table);
  } while (c.TakeSymbol(","));
}

// The name is copied first because the table record is erased last. Rows, permissions, properties
// and dependencies are cleared by name before that, and an IDENTITY_INSERT setting on this table
// is reset.
void TScriptApplier::Session::DropTable(TCatalogTable& table) {
  const TCatalogName name = table.Name;
  NoteRowsDropped(table);
  DropPermissionsOn(name);
  DropPropertiesOf(name.Name, name.Owner);
  DropDependenciesOf(name);
  if (SameName(IdentityInsert, name)) IdentityInsert = {};
  Catalog.Tables.erase(Catalog.Tables.begin() + (&table - Catalog.Tables.data()));
}

}  // namespace dbv
