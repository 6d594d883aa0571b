// Statements that move rows: SELECT INTO a work table, INSERT ... SELECT
// back from it, UPDATE, DELETE and TRUNCATE, and the system-table updates a
// script makes; the ledger of where each table's rows came from.

#include <algorithm>
#include <functional>

#include "verify/apply_session.h"

namespace dbv {
namespace {

// Ends one select item or the whole list: a clause word, the end of input, or a token that starts
// a statement. CASE and END are exempt from the statement test so that a CASE ... END expression
// inside an item does not cut the item short.
bool EndsSelectList(const TSqlToken& t) {
  return t.IsWord("into") || t.IsWord("from") || t.IsWord("where") || t.IsWord("union") || t.IsWord("order") ||
         t.IsWord("group") || t.Kind == TSqlTokenKind::End || (StartsStatement(t) && !t.IsWord("case") && !t.IsWord("end"));
}

// Marks where a FROM list stops. FromClause uses it twice: to tell whether a lone table name fills
// the whole clause, and to skip joins and lists up to WHERE or the next clause.
bool EndsFromClause(const TSqlToken& t) {
  return t.IsWord("where") || t.IsWord("group") || t.IsWord("order") || t.IsWord("having") || t.IsWord("union") ||
         t.IsWord("option") || t.Kind == TSqlTokenKind::End || StartsStatement(t);
}

// Reads a type name, lowercased, and its optional size, then hands the result to
// CompleteSystemType, which decides whether a type comes back.
std::optional<TDeclaredType> TypeOfTokens(TTokenCursor& c) {
  TDeclaredType type{AsciiLower(c.TakeName("data type")), 0, 0, 0, false};
  TakeTypeSize(c, type);
  return CompleteSystemType(type);
}

// What an item's expression is: a column (possibly converted) or something else.
void ClassifyExpression(TTokenCursor& c, std::size_t end, TSelectItem& item) {
  // The item's expression may be a bare column, a CONVERT(type, column) or CAST(column AS type)
  // over a column or IDENTITYCOL, or anything else. In the last case Column, Identity and
  // ConvertedTo stay empty. Whatever happens, the cursor ends at `end`.
  const std::size_t start = c.Position();
  // Reads a possibly dotted name from `at`, moves `at` past it and returns the last part, so
  // "t.price" yields "price".
  auto columnAt = [&](std::size_t& at) -> std::optional<std::string> {
    c.SetPosition(at);
    if (!c.Peek().IsName()) return std::nullopt;
    std::vector<std::string> parts = c.TakeNameParts("column");
    at = c.Position();
    return parts.back();
  };
  std::size_t at = start;
  // A name counts as a column only when it covers the whole expression. For "price * 2" the name
  // stops before "*", so `at` differs from `end` and the item falls through.
  if (auto column = columnAt(at); column && at == end) {
    item.Column = *column;
    // An item with no alias takes the column's own name as its output name.
    if (item.Name.empty()) item.Name = *column;
    return;
  }
  c.SetPosition(start);
  const bool convert = c.Peek().IsWord("convert");
  const bool cast = c.Peek().IsWord("cast");
  // CONVERT and CAST are the only wrappers recognised, and only when followed by "(".
  if ((convert || cast) && c.Peek(1).IsSymbol("(")) {
    // Drops the function word and its "(".
    c.Take();
    c.Take();
    try {
      if (convert) {
        item.ConvertedTo = TypeOfTokens(c);
        c.ExpectSymbol(",");
        if (c.TakeWord("identitycol")) item.Identity = true;
        else if (c.Peek().IsName()) item.Column = c.TakeNameParts("column").back();
      } else {
        if (c.TakeWord("identitycol")) item.Identity = true;
        else if (c.Peek().IsName()) item.Column = c.TakeNameParts("column").back();
        c.ExpectWord("as");
        item.ConvertedTo = TypeOfTokens(c);
      }
      // Anything left after the column, such as the style in CONVERT(varchar(10), d, 112), means
      // no ")" is found or it is not the last token. All three fields are then cleared and the
      // item is treated as a general expression.
      if (!c.TakeSymbol(")") || c.Position() != end) item.Column.clear(), item.Identity = false, item.ConvertedTo.reset();
    } catch (const TNotSimulated&) {
      item.Column.clear();
      item.Identity = false;
      item.ConvertedTo.reset();
    }
  }
  // Puts the cursor at the item's end, however far the parse above got.
  c.SetPosition(end);
}

// Rebuilds the declared type from catalog fields. The Unicode flag comes from TypeName being nchar
// or nvarchar.
TDeclaredType DeclaredOf(const TCatalogColumn& column) {
  return DeclaredTypeOf(column.SqlTypeName, column.Length, column.Precision, column.Scale,
                        column.TypeName == "nchar" || column.TypeName == "nvarchar");
}

bool IsTimestamp(const TCatalogColumn& column) { return AsciiLower(column.SqlTypeName) == "timestamp"; }

// The single table of a FROM clause ("from [owner].[table] [alias]"), or none
// for joins, subqueries and lists.
struct TFromClause {
  // Set only when the clause is one name with an optional alias; resolved through the caller's
  // function.
  std::optional<TCatalogName> Table;
  std::string Alias;
  bool Filtered = false;  // a WHERE clause follows
};

}  // namespace

// Splits the list into items that run up to the next comma or list terminator. Each item gets its
// name from the "name = expr", "expr AS name", "expr name" or "f(x) name" forms, and is then
// classified as a star, a column or an expression. An empty item throws.
std::vector<TSelectItem> TScriptApplier::Session::SelectList(TTokenCursor& c) {
  std::vector<TSelectItem> items;
  // DISTINCT, ALL and TOP change which rows come back but not the columns, so they are only
  // skipped.
  c.TakeWord("distinct");
  c.TakeWord("all");
  // Covers both TOP (n) and TOP n, each with optional PERCENT.
  if (c.TakeWord("top")) {
    c.SkipParenthesised();
    if (c.Peek().Kind == TSqlTokenKind::Number) c.Take();
    c.TakeWord("percent");
  }
  do {
    TSelectItem item;
    const std::size_t start = c.Position();
    c.SkipUntil([](const TSqlToken& t) { return t.IsSymbol(",") || EndsSelectList(t); });
    std::size_t end = c.Position();
    // Text keeps the whole item, alias included; later it becomes the origin recorded for values
    // that are not a plain column.
    item.Text = c.TextSince(start);
    // Saved because reading the name and classifying the expression move the cursor.
    const std::size_t afterItem = c.Position();
    if (end == start) throw TNotSimulated("empty select item");
    // "name = expression"
    std::size_t exprStart = start;
    // "total = price": the name comes first and the expression starts two tokens later.
    if (c.TokenAt(start).IsName() && c.TokenAt(start + 1).IsSymbol("=")) {
      item.Name = c.TokenAt(start).Text;
      exprStart = start + 2;
    } else if (end - start >= 2 && c.TokenAt(end - 1).IsName() && c.TokenAt(end - 2).IsWord("as")) {
      item.Name = c.TokenAt(end - 1).Text;
      end -= 2;
    } else if (end - start >= 2 && c.TokenAt(end - 1).IsName() && !c.TokenAt(end - 2).IsSymbol(".") &&
               !c.TokenAt(end - 2).IsSymbol("(") && c.TokenAt(end - 2).Kind != TSqlTokenKind::Symbol) {
      item.Name = c.TokenAt(end - 1).Text;
      end -= 1;
    } else if (end - start >= 2 && c.TokenAt(end - 1).IsName() && c.TokenAt(end - 2).IsSymbol(")")) {
      item.Name = c.TokenAt(end - 1).Text;
      end -= 1;
    }
    // A star is "*" alone or "t.*", which is exactly three tokens ending in "*".
    if (c.TokenAt(exprStart).IsSymbol("*") || (c.TokenAt(end - 1).IsSymbol("*") && end - exprStart == 3))
      item.Star = true;
    else {
      c.SetPosition(exprStart);
      ClassifyExpression(c, end, item);
    }
    // Back to the end of the item so the "," test sees the separator.
    c.SetPosition(afterItem);
    items.push_back(std::move(item));
  } while (c.TakeSymbol(","));
  return items;
}

namespace {

// Parses an optional FROM clause and leaves the cursor at the next statement start. A single-table
// clause is detected by lookahead and then rewound, so the full clause is always skipped the same
// way. Joins and lists leave Table empty.
TFromClause FromClause(TTokenCursor& c, const std::function<TCatalogName(const std::vector<std::string>&)>& resolve) {
  TFromClause from;
  if (!c.TakeWord("from")) return from;
  const std::size_t start = c.Position();
  if (c.Peek().IsName()) {
    std::vector<std::string> parts = c.TakeNameParts("table");
    // The alias either follows AS or is a following name that is not a clause or join word.
    if (c.TakeWord("as") || (c.Peek().IsName() && !EndsFromClause(c.Peek()) && !c.Peek().IsWord("join") &&
                             !c.Peek().IsWord("inner") && !c.Peek().IsWord("left") && !c.Peek().IsWord("with")))
      from.Alias = c.Take().Text;
    // Resolves the table only when nothing else follows it. For "from a, b" the "," is not a
    // clause end, so Table stays empty.
    if (EndsFromClause(c.Peek())) from.Table = resolve(parts);
  }
  // Rewinds so joins and lists are skipped by one uniform scan.
  c.SetPosition(start);
  c.SkipUntil(EndsFromClause);
  if (c.TakeWord("where")) {
    from.Filtered = true;
    // The lambda excludes WHERE, so a WHERE inside the condition, as in a subquery, does not end
    // the skip.
    c.SkipUntil([](const TSqlToken& t) { return EndsFromClause(t) && !t.IsWord("where"); });
  }
  // SELECT does not count as a statement start here, so a UNION SELECT or subquery that follows
  // stays part of this statement.
  c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t) && !t.IsWord("select"); });
  return from;
}

}  // namespace

// Only SELECT ... INTO changes anything. It builds a new table whose columns copy the source's, or
// take a CONVERT/CAST type, and whose row ledger follows the source's when the source has one.
void TScriptApplier::Session::Select(TTokenCursor& c) {
  c.ExpectWord("select");
  std::vector<TSelectItem> items = SelectList(c);
  // A plain SELECT leaves catalog and ledger untouched.
  if (!c.TakeWord("into")) {
    c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t) && !t.IsWord("select"); });
    return;
  }
  TCatalogName target = TakeObjectName(c, "table");
  // '#' tables live in the session's TempTables map, keyed by lowercased name, and never enter the
  // catalog.
  const bool temporary = StartsWith(target.Name, "#");
  if (target.Owner.empty()) target.Owner = CurrentUser;
  const TFromClause from = FromClause(c, [this](const std::vector<std::string>& parts) { return ObjectName(parts); });
  // The free-name check and the SELECT INTO option apply only to permanent tables.
  if (!temporary) {
    RequireFreeName(target);
    if (!Catalog.Server.SelectIntoBulkCopy)
      Refuse("Cannot run SELECT INTO in this database. The database owner must run sp_dboption to enable this option.");
  }
  const TCatalogTable* source = nullptr;
  if (from.Table) {
    // Temp tables are looked up before the catalog, under their lowercased name.
    const auto temp = TempTables.find(AnsiLower(from.Table->Name));
    source = temp != TempTables.end() ? &temp->second : FindTable(*from.Table);
    if (!source) Refuse("Invalid object name '" + from.Table->Name + "'.");
  } else {
    // Without a single source table, columns still get built but no row origins are traced.
    NoteNotSimulated("the rows of a query over several tables are not followed");
  }
  TCatalogTable table;
  table.Name = target;
  table.FileGroup = "PRIMARY";
  // The new table gets a ledger only when the source has one.
  if (source && source->Rows) table.Rows = RowsPutHere(source->Rows->Origin);
  // Only the first identity column copied keeps its identity. Later ones lose seed and increment
  // and fall back to their plain declared type.
  bool identityTaken = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TSelectItem& item = items[i];
    std::vector<std::pair<const TCatalogColumn*, std::string>> copies;  // the source column, the new name
    // "*" expands to every source column under its own name.
    if (item.Star) {
      if (!source) throw TNotSimulated("SELECT * INTO from a query over several tables");
      for (const TCatalogColumn& column : source->Columns) copies.push_back({&column, column.Name});
    } else if (!item.Column.empty() && source) {
      const TCatalogColumn* column = source->Column(item.Column);
      if (!column) Refuse("Invalid column name '" + item.Column + "'.");
      copies.push_back({column, item.Name.empty() ? column->Name : item.Name});
    }
    // An expression with neither alias nor source column cannot be named.
    if (item.Name.empty() && copies.empty())
      Refuse("No column was specified for column " + std::to_string(i + 1) + " of '" + target.Name + "'.");
    // A named expression becomes a single nullable column with no type taken from a source.
    if (copies.empty()) copies.push_back({nullptr, item.Name});
    for (auto& [column, name] : copies) {
      TCatalogColumn added;
      // A converted column takes the target type but keeps the source column's nullability, and is
      // nullable when there is no source column.
      if (item.ConvertedTo) {
        added = ColumnOfType(name, "", item.ConvertedTo);
        added.Nullable = column ? column->Nullable : true;
      } else if (column) {
        // A straight copy keeps type, nullability and identity. Default, rule and full-text
        // bindings are cleared, so the new column carries only its type.
        added = *column;
        added.Name = name;
        added.DefaultName.clear();
        added.DefaultText.clear();
        added.Rule = added.Default = {};
        added.RuleFromType = added.DefaultFromType = false;
        added.FullTextIndexed = false;
        // For example, in "select a.id, b.id as id2 into w" with both columns identities, id2 is
        // added as a plain column.
        if (added.IsIdentity() && identityTaken) {
          added.IdentitySeed = added.IdentityIncrement = 0;
          added.TypeName = added.SqlTypeName = DeclaredOf(*column).Name;
        }
        identityTaken = identityTaken || added.IsIdentity();
      } else {
        added.Name = name;
        added.Nullable = true;
      }
      if (table.Rows) {
        // Default origin is the item's text, used for expressions and when the source has no
        // ledger.
        TColumnOrigin origin{"", item.Text, ""};
        if (column && source->Rows) {
          const auto found = source->Rows->Columns.find(AnsiLower(column->Name));
          // A source column missing from the source ledger is recorded as coming from itself.
          origin = found != source->Rows->Columns.end() ? found->second : TColumnOrigin{"", column->Name, ""};
          if (item.ConvertedTo) {
            const std::string loss = ConversionLoss(DeclaredOf(*column), *item.ConvertedTo);
            // Example: converting a varchar(50) column to varchar(10) records the loss message
            // and, in CutAt, the length NarrowedLength reports.
            if (!loss.empty()) origin.Loss = "converted to " + TypeText(*item.ConvertedTo) + ": " + loss;
            if (!loss.empty()) origin.CutAt = NarrowedLength(DeclaredOf(*column), *item.ConvertedTo);
          }
        }
        // Appends after any conversion loss, separated by "; ".
        if (from.Filtered) origin.Loss += std::string(origin.Loss.empty() ? "" : "; ") + "only rows matching the WHERE clause";
        table.Rows->Columns[AnsiLower(name)] = origin;
      }
      if (table.Column(added.Name))
        Refuse("Column names in each table must be unique. Column name '" + added.Name + "' in table '" + target.Name + "' is specified more than once.");
      table.Columns.push_back(std::move(added));
    }
  }
  // Temp tables take an id from the catalog counter too.
  table.Id = Catalog.NextId++;
  if (temporary) {
    // Recreating a temp table clears its mark of having been filled by an INSERT.
    FilledTempTables.erase(AnsiLower(target.Name));
    TempTables[AnsiLower(target.Name)] = std::move(table);
  }
  else Catalog.Tables.push_back(std::move(table));
}

// Checks an INSERT's column list against the target. For INSERT ... SELECT it also rebuilds the
// target's row ledger: each column maps to the source column or expression it is filled from, with
// notes where values may be cut, converted or rejected.
void TScriptApplier::Session::Insert(TTokenCursor& c) {
  c.ExpectWord("insert");
  c.TakeWord("into");
  const TCatalogName targetName = TakeObjectName(c, "table");
  const bool temporary = StartsWith(targetName.Name, "#");
  // Uses count() before operator[] so a missing temp table is reported, not created.
  TCatalogTable* target = temporary ? (TempTables.count(AnsiLower(targetName.Name)) ? &TempTables[AnsiLower(targetName.Name)] : nullptr)
                                    : FindTable(targetName);
  if (!target) Refuse("Invalid object name '" + targetName.Name + "'.");
  std::vector<std::string> listed;
  if (c.TakeSymbol("(")) {
    do listed.push_back(c.TakeName("column"));
    while (c.TakeSymbol(","));
    c.ExpectSymbol(")");
  }
  const bool explicitList = !listed.empty();
  // With no column list, the columns the server fills itself (computed, identity, timestamp) are
  // left out.
  if (!explicitList)
    for (const TCatalogColumn& column : target->Columns)
      if (column.ComputedText.empty() && !column.IsIdentity() && !IsTimestamp(column)) listed.push_back(column.Name);
  std::vector<TSelectItem> items;
  TFromClause from;
  bool fromRows = false;
  // Only INSERT ... SELECT carries rows. DEFAULT VALUES and VALUES only go through the column
  // checks below.
  if (c.TakeWord("select")) {
    items = SelectList(c);
    from = FromClause(c, [this](const std::vector<std::string>& parts) { return ObjectName(parts); });
    fromRows = true;
  } else if (c.TakeWord("default")) {
    c.ExpectWord("values");
  } else if (c.TakeWord("values")) {
    c.SkipParenthesised();
  } else if (c.Peek().IsWord("exec") || c.Peek().IsWord("execute")) {
    throw TNotSimulated("INSERT ... EXEC is not simulated");
  } else {
    throw TNotSimulated("INSERT form not understood");
  }
  for (const std::string& name : listed) {
    const TCatalogColumn* column = target->Column(name);
    if (!column) Refuse("Invalid column name '" + name + "'.");
    if (!column->ComputedText.empty())
      Refuse("Column '" + column->Name + "' cannot be modified because it is either a computed column or is the result of a UNION operator.");
    if (IsTimestamp(*column)) Refuse("Cannot insert a non-null value into a timestamp column (" + column->Name + ").");
    // An identity column may be listed only while IDENTITY_INSERT names this table.
    if (column->IsIdentity() && !SameName(IdentityInsert, target->Name))
      Refuse("Cannot insert explicit value for identity column in table '" + target->Name.Name + "' when IDENTITY_INSERT is set to OFF.");
  }
  const auto identity = std::find_if(target->Columns.begin(), target->Columns.end(),
                                     [](const TCatalogColumn& col) { return col.IsIdentity(); });
  // The reverse check: with IDENTITY_INSERT on for this table, the identity column must be in the
  // list.
  if (identity != target->Columns.end() && SameName(IdentityInsert, target->Name) &&
      std::none_of(listed.begin(), listed.end(), [&](const std::string& n) { return SameName(n, identity->Name); }))
    Refuse("Explicit value must be specified for identity column in table '" + target->Name.Name + "' when IDENTITY_INSERT is set to ON.");
  // A temp table counts as filled after any successful insert form.
  if (temporary) FilledTempTables.insert(AnsiLower(targetName.Name));
  if (!fromRows) return;

  const TCatalogTable* source = nullptr;
  if (from.Table) {
    const auto temp = TempTables.find(AnsiLower(from.Table->Name));
    source = temp != TempTables.end() ? &temp->second : FindTable(*from.Table);
    if (!source) Refuse("Invalid object name '" + from.Table->Name + "'.");
  }
  // Expand the select list against the source.
  std::vector<TSelectItem> values;
  for (const TSelectItem& item : items) {
    if (!item.Star) {
      values.push_back(item);
      continue;
    }
    // "*" needs a single source to expand.
    if (!source) throw TNotSimulated("SELECT * over several tables");
    // A star expands to plain column items, one for each source column.
    for (const TCatalogColumn& column : source->Columns) values.push_back({column.Name, column.Name, column.Name, {}, false, false});
  }
  // Items and listed columns pair by position. Three values for four columns reports "fewer".
  if (values.size() != listed.size())
    Refuse(std::string("The select list for the INSERT statement contains ") + (values.size() < listed.size() ? "fewer" : "more") +
           " items than the insert list.");
  // Without a single traced source, rows are assumed to exist, so the NOT NULL check below still
  // refuses.
  const bool sourceRows = source ? source->Rows.has_value() : true;
  for (const TCatalogColumn& column : target->Columns) {
    const bool given = std::any_of(listed.begin(), listed.end(), [&](const std::string& n) { return SameName(n, column.Name); });
    // An unlisted column is fine when it can be NULL, has a default or binding, or is filled by
    // the server; any other unlisted column gets NULL and is refused.
    if (given || column.Nullable || column.IsIdentity() || !column.ComputedText.empty() || IsTimestamp(column) ||
        !column.DefaultName.empty() || !column.Default.Empty())
      continue;
    if (sourceRows)
      Refuse("Cannot insert the value NULL into column '" + column.Name + "', table '" + target->Name.Text() +
             "'; column does not allow nulls. INSERT fails.");
  }
  // The ledger is rebuilt only when a single source with a ledger is known.
  if (!source || !source->Rows) return;
  TRowSource rows = RowsPutHere(source->Rows->Origin);
  // Every target column starts as its default text or NULL; the listed columns are then
  // overwritten in the loop below.
  for (const TCatalogColumn& column : target->Columns) rows.Columns[AnsiLower(column.Name)] = {"", column.DefaultText.empty() ? "NULL" : column.DefaultText, ""};
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const TSelectItem& item = values[i];
    // Safe to dereference: every listed name was checked at the top of the function.
    const TCatalogColumn& column = *target->Column(listed[i]);
    TColumnOrigin origin{"", item.Text, ""};
    // Non-null only for a bare or converted source column.
    const TCatalogColumn* from_ = item.Column.empty() ? nullptr : source->Column(item.Column);
    if (!item.Column.empty() && !from_) Refuse("Invalid column name '" + item.Column + "'.");
    if (from_) {
      const auto found = source->Rows->Columns.find(AnsiLower(from_->Name));
      origin = found != source->Rows->Columns.end() ? found->second : TColumnOrigin{"", item.Text, ""};
      // The type actually arriving at the target: the CONVERT/CAST type if given, otherwise the
      // source column's.
      const TDeclaredType fromType = item.ConvertedTo ? *item.ConvertedTo : DeclaredOf(*from_);
      if (item.ConvertedTo) {
        const std::string loss = ConversionLoss(DeclaredOf(*from_), *item.ConvertedTo);
        if (!loss.empty())
          origin.Loss += std::string(origin.Loss.empty() ? "" : "; ") + "converted to " + TypeText(*item.ConvertedTo) + ": " + loss;
        // CutAt keeps the tighter limit. An origin already cut at 20 and converted to varchar(10)
        // ends at whichever is smaller of 20 and the new cut.
        if (const std::int64_t cut = NarrowedLength(DeclaredOf(*from_), *item.ConvertedTo); cut > 0)
          origin.CutAt = origin.CutAt > 0 ? std::min(origin.CutAt, cut) : cut;
      }
      // The implicit conversion into the target column's type. A message containing "fail" marks a
      // copy that may fail; any other message marks values that may be cut.
      const std::string implicit = ConversionLoss(fromType, DeclaredOf(column), false);
      if (!implicit.empty())
        NoteData(implicit.find("fail") == std::string::npos ? TDataEffect::ValuesMayBeCut : TDataEffect::CopyMayFail,
                 rows.Origin, column.Name, "copied into " + TypeText(DeclaredOf(column)) + ": " + implicit,
                 NarrowedLength(fromType, DeclaredOf(column)));
      if (!column.Nullable && from_->Nullable)
        NoteData(TDataEffect::CopyMayFail, rows.Origin, column.Name,
                 "copied into a NOT NULL column: fails where a value is NULL", 0, true);
    } else if (item.Identity) {
      origin = {"", "numbered by the work table's identity", ""};
    }
    // A rule on the target column that the initial catalog did not have, or had under another
    // name, is bound before this copy, so rows breaking it fail.
    if (!column.Rule.Empty() && from_) {
      const TCatalogTable* original = Initial.Table(target->Name);
      const TCatalogColumn* before = original ? original->Column(column.Name) : nullptr;
      if (!before || !SameName(before->Rule, column.Rule))
        NoteData(TDataEffect::CopyMayFail, rows.Origin, column.Name,
                 "the rule " + column.Rule.Text() + " is bound before the rows are copied back: rows that break it fail the copy");
    }
    rows.Columns[AnsiLower(column.Name)] = origin;
  }
  // Replaces the target's previous ledger.
  target->Rows = std::move(rows);
}

// UPDATE checks each assigned column and, when the table has a ledger, records the assigned
// expression as that column's replacement. Updates of syscolumns and sysobjects are handled by
// UpdateSystemTable instead.
void TScriptApplier::Session::Update(TTokenCursor& c) {
  c.ExpectWord("update");
  const std::vector<std::string> parts = c.TakeNameParts("table");
  const std::string last = AsciiLower(parts.back());
  if (last == "syscolumns" || last == "sysobjects") return UpdateSystemTable(c, last);
  c.ExpectWord("set");
  std::vector<std::pair<std::string, std::string>> assignments;
  do {
    std::vector<std::string> column = c.TakeNameParts("column");
    c.ExpectSymbol("=");
    // Each expression's text runs up to the next ",", FROM, WHERE or statement start.
    const std::size_t from = c.Position();
    c.SkipUntil([](const TSqlToken& t) { return t.IsSymbol(",") || t.IsWord("from") || t.IsWord("where") || StartsStatement(t); });
    assignments.push_back({column.back(), c.TextSince(from)});
  } while (c.TakeSymbol(","));
  // The name after UPDATE may be an alias; when it matches no table, the FROM list is searched
  // below.
  TCatalogTable* table = FindTable(ObjectName(parts));
  if (c.Peek().IsWord("from")) {
    const std::size_t at = c.Position();
    c.Take();
    // "update alias set ... from [owner].[table] alias"
    while (!table && c.Peek().IsName()) {
      const std::vector<std::string> tableParts = c.TakeNameParts("table");
      c.TakeWord("as");
      if (c.Peek().IsName() && SameName(c.Peek().Text, parts.back())) table = FindTable(ObjectName(tableParts));
      if (!c.TakeSymbol(",")) break;
    }
    // Rewinds so the final skip consumes the whole FROM and WHERE.
    c.SetPosition(at);
  }
  c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t) && !t.IsWord("select"); });
  if (!table) Refuse("Invalid object name '" + parts.back() + "'.");
  for (const auto& [name, expression] : assignments) {
    if (!table->Column(name)) Refuse("Invalid column name '" + name + "'.");
    // A table without a ledger gets only the column check.
    if (!table->Rows) continue;
    // operator[] adds an entry when the column was not yet in the ledger; that entry then holds
    // only the replacement.
    TColumnOrigin& origin = table->Rows->Columns[AnsiLower(name)];
    if (!origin.Column.empty()) NoteData(TDataEffect::ValuesReplaced, table->Rows->Origin, origin.Column, "UPDATE sets " + Trim(expression));
    origin.Replacement = Trim(expression);
  }
}

// Handles both DELETE and TRUNCATE TABLE; the first token is either verb. A filtered delete keeps
// the ledger with a note, while an unfiltered delete or a truncate clears it.
void TScriptApplier::Session::Delete(TTokenCursor& c, bool truncate) {
  c.Take();
  if (truncate) c.ExpectWord("table");
  else c.TakeWord("from");
  const TCatalogName name = TakeObjectName(c, "table");
  TCatalogTable* table = FindTable(name);
  if (!table) Refuse("Invalid object name '" + name.Name + "'.");
  bool filtered = false;
  // Any WHERE or FROM after the table counts as filtering; the condition is not read.
  if (!truncate && (c.Peek().IsWord("where") || c.Peek().IsWord("from"))) {
    filtered = true;
    c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t) && !t.IsWord("select"); });
  }
  // Truncation is refused while another table's foreign key references this one. A table
  // referencing itself does not block it.
  if (truncate)
    for (const TCatalogTable& other : Catalog.Tables)
      for (const TCatalogForeignKey& key : other.ForeignKeys)
        if (SameName(key.RefTable, table->Name) && &other != table)
          Refuse("Cannot truncate table '" + table->Name.Text() + "' because it is being referenced by a FOREIGN KEY constraint.");
  if (!table->Rows) return;
  if (filtered) {
    NoteData(TDataEffect::RowsDropped, table->Rows->Origin, "", "DELETE removes the rows matching its condition");
    return;
  }
  NoteRowsDropped(*table);
  table->Rows.reset();
}

// Reads SET column = value WHERE ..., where the WHERE names the object through object_id(...) and
// the columns through name = x or name IN (...), then applies the few system-table updates that
// are simulated.
void TScriptApplier::Session::UpdateSystemTable(TTokenCursor& c, const std::string& systemTable) {
  if (!Catalog.Server.AllowUpdates)
    Refuse("Ad hoc updates to system catalogs are not enabled. The system administrator must reconfigure SQL Server to allow this.");
  c.ExpectWord("set");
  const std::string column = AsciiLower(c.TakeName("column"));
  c.ExpectSymbol("=");
  const std::size_t valueStart = c.Position();
  c.SkipUntil([](const TSqlToken& t) { return t.IsWord("where"); });
  // The value is the raw text between "=" and WHERE.
  const std::string value = Trim(c.TextSince(valueStart));
  c.ExpectWord("where");
  std::string object;
  std::vector<std::string> names;
  while (!c.AtEnd() && !StartsStatement(c.Peek())) {
    const TSqlToken& t = c.Take();
    // The single argument token of object_id is kept as text and tokenised again below into owner
    // and name.
    if (t.IsWord("object_id") && c.TakeSymbol("(")) {
      object = c.Take().Text;
      c.ExpectSymbol(")");
    } else if ((t.IsWord("name") || (t.IsName() && c.Peek().IsSymbol(".") && c.Peek(1).IsWord("name"))) ) {
      if (!t.IsWord("name")) {
        c.Take();
        c.Take();
      }
      if (c.TakeSymbol("=")) names.push_back(c.Take().Text);
      else if (c.TakeWord("in")) {
        c.ExpectSymbol("(");
        do names.push_back(c.Take().Text);
        while (c.TakeSymbol(","));
        c.ExpectSymbol(")");
      }
    }
  }
  const std::vector<TSqlToken> nameTokens = TokenizeSql(object);
  TTokenCursor objectCursor(object, nameTokens);
  const TCatalogName target = ObjectName(objectCursor.TakeNameParts("object"));
  // Only base_schema_ver on sysobjects is simulated. It sets the schema version of a module, or of
  // a trigger, which is looked up under dbo when it has no owner.
  if (systemTable == "sysobjects" && column == "base_schema_ver") {
    TCatalogText* text = nullptr;
    if (TCatalogModule* module = FindModule(target)) text = &module->Text;
    else if (TCatalogTrigger* trigger = Catalog.Trigger(target.Owner.empty() ? TCatalogName{"dbo", target.Name} : target)) text = &trigger->Text;
    if (!text) Refuse("object_id('" + object + "') names no object: the update changes nothing.");
    // The value must be a plain integer; std::stol throws otherwise.
    text->SchemaVersion = static_cast<std::int32_t>(std::stol(value));
    return;
  }
  if (systemTable != "syscolumns") throw TNotSimulated("this update of sysobjects is not simulated");
  std::vector<TCatalogColumn>* columns = nullptr;
  // Columns of a table first, otherwise those of a module such as a view.
  if (TCatalogTable* table = FindTable(target)) columns = &table->Columns;
  else if (TCatalogModule* module = FindModule(target)) columns = &module->Columns;
  if (!columns) Refuse("object_id('" + object + "') names no table: the update changes nothing.");
  for (TCatalogColumn& col : *columns) {
    // Only columns named in the WHERE list change.
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, col.Name); })) continue;
    // Setting typestat clears AnsiPadding whatever value is assigned; collationid stores the
    // number.
    if (column == "typestat") col.AnsiPadding = false;
    else if (column == "collationid") col.CollationId = static_cast<std::int32_t>(std::stol(value));
    else throw TNotSimulated("this update of syscolumns is not simulated");
  }
}

}  // namespace dbv
