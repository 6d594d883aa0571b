// The system procedures a synchronisation script (or a person) calls: user
// types, bindings, renames, extended properties, logins, users and roles,
// database options, configuration and full-text indexing.

#include <algorithm>
#include <functional>
#include <map>

#include "verify/apply_session.h"

namespace dbv {
namespace {

// The arguments of one call, by position or by parameter name.
class TArguments {
 public:
  // Holds the call's arguments in the order given, each with its name (empty when passed by
  // position), plus the procedure's parameter names in declaration order; At() resolves a
  // parameter index against both.
  TArguments(std::vector<std::pair<std::string, TSqlToken>> given, std::vector<std::string> parameters)
      : given_(std::move(given)), parameters_(std::move(parameters)) {}

  // The value of the parameter at `index` of the procedure's list, or nullptr.
  const TSqlToken* At(std::size_t index) const {
    // An index beyond the procedure's parameter list has no value, whatever the call passed.
    if (index >= parameters_.size()) return nullptr;
    const std::string& name = parameters_[index];
    // A named argument matches wherever it appears in the call, and it is checked before any
    // positional one.
    for (const auto& [argName, value] : given_)
      if (!argName.empty() && SameName(argName, name)) return Present(value);
    // Only the leading positional arguments count, because the first named argument ends the run.
    // In sp_rename 'a', @newname = 'b', 'COLUMN', At(2) sees ('', a) at position 0, then hits the
    // named argument and stops, so the trailing 'COLUMN' is never returned.
    std::size_t position = 0;
    for (const auto& [argName, value] : given_) {
      if (!argName.empty()) break;
      if (position++ == index) return Present(value);
    }
    return nullptr;
  }
  // Returns an empty string whenever At() gives nullptr, so an omitted, NULL or DEFAULT argument
  // reads as empty; handlers that must tell these apart use Has().
  std::string Text(std::size_t index) const {
    const TSqlToken* value = At(index);
    return value ? value->Text : std::string();
  }
  bool Has(std::size_t index) const { return At(index) != nullptr; }

 private:
  // The keyword NULL or DEFAULT counts as not passing the argument, so handlers fall back to their
  // own defaults for it.
  static const TSqlToken* Present(const TSqlToken& value) {
    return value.IsWord("null") || value.IsWord("default") ? nullptr : &value;
  }
  std::vector<std::pair<std::string, TSqlToken>> given_;
  std::vector<std::string> parameters_;
};

// The parts of a name given as a string ('[dbo].[t].[c]', 'dbo.t', 'T').
std::vector<std::string> NameParts(const std::string& text) {
  // Runs the SQL tokenizer over the string's contents, so bracketed and dotted names split the
  // same way they do in script text.
  const std::vector<TSqlToken> tokens = TokenizeSql(text);
  TTokenCursor c(text, tokens);
  // A blank string gives no parts, and callers treat that as no object named.
  if (c.AtEnd()) return {};
  std::vector<std::string> parts = c.TakeNameParts("name");
  // Trailing text after the name, as in 'dbo.t extra', stops the simulation instead of guessing
  // what was meant.
  if (!c.AtEnd()) throw TNotSimulated("name \"" + text + "\" not understood");
  return parts;
}

// After trimming and ASCII lowering, only 'true', 'on' or '1' are true; every other value,
// including an empty one, is false.
bool TrueText(const std::string& text) {
  const std::string value = AsciiLower(Trim(text));
  return value == "true" || value == "on" || value == "1";
}

// Column types that Bind will not attach a rule or default to.
bool IsTextType(const std::string& type) {
  const std::string t = AsciiLower(type);
  return t == "text" || t == "ntext" || t == "image" || t == "timestamp";
}

// Column label for messages: the table's Text() form, a dot, then the quoted column name.
std::string ColumnText(const TCatalogTable& table, const TCatalogColumn& column) {
  return table.Name.Text() + "." + QuoteName(column.Name);
}

// Fixed database role names. kFixedRoleBits holds, at the same index, which role byte to change (0
// for HiRoles, 1 for LoRoles) and the mask to set or clear, so both arrays must keep the same
// length and order.
constexpr std::string_view kFixedRoles[] = {"db_owner",         "db_accessadmin",   "db_securityadmin",
                                            "db_ddladmin",      "db_backupoperator", "db_datareader",
                                            "db_datawriter",    "db_denydatareader", "db_denydatawriter"};
constexpr std::pair<int, std::uint8_t> kFixedRoleBits[] = {{0, 0x01}, {0, 0x02}, {0, 0x04}, {0, 0x08}, {0, 0x20},
                                                           {0, 0x40}, {0, 0x80}, {1, 0x01}, {1, 0x02}};

}  // namespace

// Handles EXEC. It takes the keyword, drops a "@var =" return-value capture, then dispatches on
// the last name part, so 'master.dbo.sp_addtype' and 'sp_addtype' reach the same handler.
void TScriptApplier::Session::Execute(TTokenCursor& c) {
  c.Take();
  // In the "@rc = proc" form the variable and '=' are consumed; the return value is not tracked.
  if (c.Peek().Kind == TSqlTokenKind::Word && StartsWith(c.Peek().Text, "@") && c.Peek(1).IsSymbol("=")) {
    c.Take();
    c.Take();
  }
  // EXEC ( ... ) runs a string built at run time, which the script text cannot reveal.
  if (c.Peek().IsSymbol("(")) throw TNotSimulated("dynamic SQL is not simulated");
  const std::vector<std::string> parts = c.TakeNameParts("procedure");
  CallProcedure(parts.back(), c);
}

namespace {

using Session = TScriptApplier::Session;

// One row of the procedure table. Parameters are the names in declaration order that TArguments
// maps positions through; OutsideTransaction makes CallProcedure refuse the call inside an open
// transaction.
struct TProcedureEntry {
  std::vector<std::string> Parameters;
  bool OutsideTransaction = false;
  void (*Handler)(Session& s, const TArguments& a);
};

// ---- user types and bindings -------------------------------------------------------

void AddType(Session& s, const TArguments& a) {
  const std::string name = a.Text(0);
  // A name already used by a user type or a system type is refused.
  if (s.Catalog.UserType(name) || IsSystemType(AsciiLower(name))) s.Refuse("The type '" + name + "' already exists in the database.");
  const std::string phys = a.Text(1);
  // The physical type arrives as a string such as 'varchar(20)'. It is parsed with the
  // column-declaration size parser, then completed by CompleteSystemType; an unknown base type
  // yields no value and is refused.
  const std::vector<TSqlToken> tokens = TokenizeSql(phys);
  TTokenCursor c(phys, tokens);
  TDeclaredType declared{AsciiLower(c.TakeName("physical type")), 0, 0, 0, false};
  TakeTypeSize(c, declared);
  const std::optional<TDeclaredType> type = CompleteSystemType(declared);
  if (!type) s.Refuse("The physical data type '" + phys + "' does not exist.");
  // After trimming and lowering, only 'not null' or 'nonull' make the type non-nullable, so an
  // omitted value gives a nullable type.
  const std::string nullType = AsciiLower(Trim(a.Text(2)));
  // The owner defaults to dbo when not passed, and it must be an existing user.
  const std::string owner = a.Has(3) ? a.Text(3) : "dbo";
  s.RequireUser(owner);
  TCatalogUserType t;
  t.Name = {owner, name};
  t.BaseType = type->Name;
  // Length holds the storage size and Precision the reported precision of the completed type, not
  // the declared numbers.
  t.Length = StorageBytes(*type);
  t.Precision = ReportedFacts(*type).Precision;
  t.Scale = type->Scale;
  t.Nullable = !(nullType == "not null" || nullType == "nonull");
  s.Catalog.UserTypes.push_back(std::move(t));
}

void DropType(Session& s, const TArguments& a) {
  const std::string name = a.Text(0);
  TCatalogUserType* type = s.Catalog.UserType(name);
  if (!type) s.Refuse("The type '" + name + "' does not exist in the database.");
  // Refuses while any table column names the type; the first such column found appears in the
  // message.
  for (const TCatalogTable& table : s.Catalog.Tables)
    for (const TCatalogColumn& column : table.Columns)
      if (SameName(column.TypeName, type->Name.Name))
        s.Refuse("Cannot drop type '" + name + "'. The data type is being used (" + ColumnText(table, column) + ").");
  // A module uses the type if it appears in its UsesTypes list or among the module's own columns.
  for (const TCatalogModule& module : s.Catalog.Modules) {
    const bool used = std::any_of(module.UsesTypes.begin(), module.UsesTypes.end(),
                                  [&](const TCatalogName& t) { return SameName(t.Name, type->Name.Name); }) ||
                      std::any_of(module.Columns.begin(), module.Columns.end(),
                                  [&](const TCatalogColumn& col) { return SameName(col.TypeName, type->Name.Name); });
    if (used) s.Refuse("Cannot drop type '" + name + "'. The data type is being used (" + module.Name.Text() + ").");
  }
  // type points into UserTypes, so its distance from data() is the index to erase; the pointer is
  // not used afterwards.
  s.Catalog.UserTypes.erase(s.Catalog.UserTypes.begin() + (type - s.Catalog.UserTypes.data()));
}

// The column a binding names ('[table].[column]' or '[owner].[table].[column]'),
// or nullptr for a name of one part (a user type).
TCatalogColumn* BoundColumn(Session& s, const std::string& objname, TCatalogTable** table) {
  // A one-part name is a user type, so the caller gets nullptr. With two or more parts the last is
  // the column and the rest name the table; RequireTable refuses a missing table.
  std::vector<std::string> parts = NameParts(objname);
  if (parts.size() < 2) return nullptr;
  const std::string column = parts.back();
  parts.pop_back();
  TCatalogTable& t = s.RequireTable(s.ObjectName(parts));
  TCatalogColumn* found = t.Column(column);
  // The out parameter is written only after the column is found.
  if (!found) s.Refuse("Invalid column name '" + column + "' in " + t.Name.Text() + ".");
  *table = &t;
  return found;
}

// One body serves sp_bindrule (kRule true) and sp_bindefault (false); each ternary picks the Rule
// or the Default fields.
template <bool kRule>
void Bind(Session& s, const TArguments& a) {
  const char* what = kRule ? "rule" : "default";
  const std::vector<std::string> objectParts = NameParts(a.Text(0));
  if (objectParts.empty()) s.Refuse(std::string("No ") + what + " named.");
  // The rule or default is looked up by object name, and kRule tells FindTextObject which kind to
  // look for.
  TCatalogTextObject* object = s.FindTextObject(s.ObjectName(objectParts), kRule);
  if (!object) s.Refuse(std::string("The ") + what + " '" + a.Text(0) + "' does not exist.");
  const TCatalogName bound = object->Name;
  // futureonly matters only when binding to a user type; a column binding ignores it.
  const bool futureOnly = a.Has(2) && AsciiLower(a.Text(2)) == "futureonly";
  TCatalogTable* table = nullptr;
  if (TCatalogColumn* column = BoundColumn(s, a.Text(1), &table)) {
    // Text-like columns refuse both kinds of binding, while identity columns refuse only a
    // default.
    if (IsTextType(column->SqlTypeName) || (column->IsIdentity() && !kRule))
      s.Refuse(std::string("Cannot bind a ") + what + " to column " + ColumnText(*table, *column) + " of its type.");
    // A direct column binding is marked as not inherited, so later type-level binds and unbinds
    // leave it alone.
    if constexpr (kRule) {
      column->Rule = bound;
      column->RuleFromType = false;
    } else {
      // A column that already has a named DEFAULT constraint cannot also take a bound default.
      if (!column->DefaultName.empty())
        s.Refuse("The column " + ColumnText(*table, *column) + " already has a DEFAULT constraint (" + column->DefaultName + ").");
      column->Default = bound;
      column->DefaultFromType = false;
    }
    return;
  }
  TCatalogUserType* type = s.Catalog.UserType(a.Text(1));
  if (!type) s.Refuse("The user data type or column '" + a.Text(1) + "' does not exist.");
  // The type's old binding is kept so columns that inherited it can be told apart from columns
  // bound directly.
  const TCatalogName previous = kRule ? type->Rule : type->Default;
  (kRule ? type->Rule : type->Default) = bound;
  // With futureonly, only columns created later pick up the binding; existing columns keep what
  // they have.
  if (futureOnly) return;
  for (TCatalogTable& t : s.Catalog.Tables)
    for (TCatalogColumn& column : t.Columns) {
      if (!SameName(column.TypeName, type->Name.Name)) continue;
      TCatalogName& current = kRule ? column.Rule : column.Default;
      bool& fromType = kRule ? column.RuleFromType : column.DefaultFromType;
      if (!kRule && !column.DefaultName.empty()) continue;
      // A column takes the new binding if it has none, or if it still holds the type's previous
      // binding as an inherited one. Example: type T has rule r1, column c inherited r1 and column
      // d has r2 bound directly; binding r3 to T moves c to r3 and leaves d on r2.
      if (current.Empty() || (fromType && SameName(current, previous))) {
        current = bound;
        fromType = true;
      }
    }
}

template <bool kRule>
void Unbind(Session& s, const TArguments& a) {
  // Here futureonly is the second parameter, because unbinding takes no rule or default name.
  const bool futureOnly = a.Has(1) && AsciiLower(a.Text(1)) == "futureonly";
  TCatalogTable* table = nullptr;
  // Unbinding a column clears its binding whether it came from the type or was bound directly.
  if (TCatalogColumn* column = BoundColumn(s, a.Text(0), &table)) {
    (kRule ? column->Rule : column->Default) = {};
    (kRule ? column->RuleFromType : column->DefaultFromType) = false;
    return;
  }
  TCatalogUserType* type = s.Catalog.UserType(a.Text(0));
  if (!type) s.Refuse("The user data type or column '" + a.Text(0) + "' does not exist.");
  const TCatalogName previous = kRule ? type->Rule : type->Default;
  (kRule ? type->Rule : type->Default) = {};
  // With futureonly, or when the type had nothing bound, existing columns are left as they are.
  if (futureOnly || previous.Empty()) return;
  for (TCatalogTable& t : s.Catalog.Tables)
    for (TCatalogColumn& column : t.Columns) {
      if (!SameName(column.TypeName, type->Name.Name)) continue;
      TCatalogName& current = kRule ? column.Rule : column.Default;
      bool& fromType = kRule ? column.RuleFromType : column.DefaultFromType;
      // Only columns still holding the type's old binding as an inherited one are cleared; a
      // directly bound column keeps its binding.
      if (fromType && SameName(current, previous)) {
        current = {};
        fromType = false;
      }
    }
}

// ---- renames and owners -------------------------------------------------------------

void RenameTableEverywhere(Session& s, const TCatalogName& from, const TCatalogName& to) {
  // Points every reference to the old name at the new one: foreign keys of all tables,
  // permissions, dependency rows on both sides, and properties whose level-0 and level-1 names
  // equal the old owner and name. Renames and owner changes of any object kind call it, not only
  // tables.
  for (TCatalogTable& table : s.Catalog.Tables)
    for (TCatalogForeignKey& key : table.ForeignKeys)
      if (SameName(key.RefTable, from)) key.RefTable = to;
  for (TCatalogPermission& p : s.Catalog.Permissions)
    if (SameName(p.Object, from)) p.Object = to;
  for (TCatalogDependency& d : s.Catalog.Dependencies) {
    if (SameName(d.Object, from)) d.Object = to;
    if (SameName(d.DependsOn, from)) d.DependsOn = to;
  }
  for (TCatalogProperty& p : s.Catalog.Properties)
    if (SameName(p.Level0Name, from.Owner) && SameName(p.Level1Name, from.Name)) {
      p.Level0Name = to.Owner;
      p.Level1Name = to.Name;
    }
}

void RenameColumn(Session& s, TCatalogTable& table, const std::string& column, const std::string& newName) {
  TCatalogColumn* found = table.Column(column);
  // The column must exist in the resolved table.
  if (!found) s.Refuse("Either the parameter @objname is ambiguous or the claimed @objtype (COLUMN) is wrong.");
  // The new name must not already be taken by another column of the same table.
  if (table.Column(newName)) s.Refuse("Column name '" + newName + "' already exists in " + table.Name.Text() + ".");
  const std::string old = found->Name;
  found->Name = newName;
  // Indexes and foreign keys store column names, so each list is rewritten by the old name, as are
  // the referenced-column lists of foreign keys in any table that points at this one.
  auto rename = [&](std::vector<std::string>& names) {
    for (std::string& n : names)
      if (SameName(n, old)) n = newName;
  };
  for (TCatalogIndex& index : table.Indexes) rename(index.Columns);
  for (TCatalogForeignKey& key : table.ForeignKeys) rename(key.Columns);
  for (TCatalogTable& other : s.Catalog.Tables)
    for (TCatalogForeignKey& key : other.ForeignKeys)
      if (SameName(key.RefTable, table.Name)) rename(key.RefColumns);
  for (TCatalogPermission& p : s.Catalog.Permissions)
    if (SameName(p.Object, table.Name) && SameName(p.Column, old)) p.Column = newName;
  // Column properties are matched by the table's name, a level-2 type of COLUMN and the old column
  // name.
  for (TCatalogProperty& p : s.Catalog.Properties)
    if (SameName(p.Level1Name, table.Name.Name) && SameName(p.Level2Type, "COLUMN") && SameName(p.Level2Name, old))
      p.Level2Name = newName;
  // When the table carries row data, its column origins are keyed by the lowercased name, so the
  // entry moves from the old key to the new one.
  if (table.Rows) {
    auto origin = table.Rows->Columns.find(AnsiLower(old));
    if (origin != table.Rows->Columns.end()) {
      // The value is copied out before erase, because erasing invalidates origin.
      TColumnOrigin moved = origin->second;
      table.Rows->Columns.erase(origin);
      table.Rows->Columns[AnsiLower(newName)] = moved;
    }
  }
}

void Rename(Session& s, const TArguments& a) {
  const std::vector<std::string> parts = NameParts(a.Text(0));
  const std::string newName = a.Text(1);
  // objtype is trimmed and uppercased; an empty value means a plain object.
  const std::string type = AsciiUpper(Trim(a.Text(2)));
  if (parts.empty() || newName.empty()) s.Refuse("sp_rename needs an object and a new name.");
  if (type == "COLUMN" || type == "INDEX") {
    // For COLUMN and INDEX the last part names the column or index and the rest names the table,
    // so 'dbo.t.c' splits into table dbo.t and column c.
    std::vector<std::string> tableParts(parts.begin(), parts.end() - 1);
    TCatalogTable& table = s.RequireTable(s.ObjectName(tableParts));
    if (type == "COLUMN") return RenameColumn(s, table, parts.back(), newName);
    TCatalogIndex* index = table.Index(parts.back());
    if (!index) s.Refuse("No index named '" + parts.back() + "' on " + table.Name.Text() + ".");
    // Index names must stay unique within the table.
    if (table.Index(newName)) s.Refuse("There is already an index named '" + newName + "' on " + table.Name.Text() + ".");
    index->Name = newName;
    return;
  }
  if (type == "USERDATATYPE") {
    TCatalogUserType* udt = s.Catalog.UserType(parts.back());
    if (!udt) s.Refuse("The type '" + parts.back() + "' does not exist.");
    if (s.Catalog.UserType(newName)) s.Refuse("The type '" + newName + "' already exists.");
    // Table columns that name the user type are repointed to the new name before the type itself
    // is renamed.
    for (TCatalogTable& table : s.Catalog.Tables)
      for (TCatalogColumn& column : table.Columns)
        if (SameName(column.TypeName, udt->Name.Name)) column.TypeName = newName;
    udt->Name.Name = newName;
    return;
  }
  // Any other objtype stops the simulation rather than being guessed at.
  if (!type.empty() && type != "OBJECT") throw TNotSimulated("sp_rename of type " + type + " is not simulated");
  const TCatalogName from = s.ObjectName(parts);
  // When no owner is given, the constraint and trigger search below uses the current user as
  // owner.
  const TCatalogName owned{from.Owner.empty() ? s.CurrentUser : from.Owner, from.Name};
  // Only one- or two-part names are tried as a table, module, rule or default, in that order, and
  // the first hit wins.
  if (parts.size() == 1 || parts.size() == 2) {
    TCatalogTable* table = s.FindTable(from);
    TCatalogModule* module = table ? nullptr : s.FindModule(from);
    TCatalogTextObject* rule = table || module ? nullptr : s.FindTextObject(from, true);
    TCatalogTextObject* def = table || module || rule ? nullptr : s.FindTextObject(from, false);
    TCatalogName* name = table ? &table->Name : module ? &module->Name : rule ? &rule->Name : def ? &def->Name : nullptr;
    if (name) {
      const TCatalogName old = *name;
      // The new name must be free under the object's own owner.
      s.RequireFreeName({old.Owner, newName});
      name->Name = newName;
      RenameTableEverywhere(s, old, *name);
      return;
    }
  }
  // A constraint or a trigger.
  for (TCatalogTable& table : s.Catalog.Tables) {
    // Constraints and triggers are found by scanning the owner's tables, matching on the bare
    // name, so the first match in table order wins.
    if (!SameName(table.Name.Owner, owned.Owner)) continue;
    // tryRename checks that the new name is free under the table's owner before it renames
    // anything.
    auto tryRename = [&](std::string& n) {
      if (!SameName(n, from.Name)) return false;
      s.RequireFreeName({table.Name.Owner, newName});
      n = newName;
      return true;
    };
    // Candidates are checked in this order: indexes that are constraints, foreign keys, checks,
    // named column defaults, then triggers.
    for (TCatalogIndex& index : table.Indexes)
      if (index.IsConstraint() && tryRename(index.Name)) return;
    for (TCatalogForeignKey& key : table.ForeignKeys)
      if (tryRename(key.Name)) return;
    for (TCatalogCheck& check : table.Checks)
      if (tryRename(check.Name)) return;
    for (TCatalogColumn& column : table.Columns)
      if (!column.DefaultName.empty() && tryRename(column.DefaultName)) return;
    for (TCatalogTrigger& trigger : table.Triggers)
      if (tryRename(trigger.Name.Name)) return;
  }
  // Reached when no object, constraint or trigger matched; the message gives OBJECT when no
  // objtype was passed.
  s.Refuse("Either the parameter @objname is ambiguous or the claimed @objtype (" + (type.empty() ? "OBJECT" : type) +
           ") is wrong: " + a.Text(0) + ".");
}

void ChangeOwner(Session& s, const TArguments& a) {
  const TCatalogName from = s.ObjectName(NameParts(a.Text(0)));
  const std::string owner = a.Text(1);
  // The new owner must be an existing user.
  s.RequireUser(owner);
  // Only tables and modules can change owner; tables are tried first.
  TCatalogTable* table = s.FindTable(from);
  TCatalogModule* module = table ? nullptr : s.FindModule(from);
  TCatalogName* name = table ? &table->Name : module ? &module->Name : nullptr;
  if (!name) s.Refuse("Object '" + a.Text(0) + "' does not exist or is not a valid object for this operation.");
  // The object's name must be free under the new owner.
  s.RequireFreeName({owner, name->Name});
  const TCatalogName old = *name;
  // Permissions on the object are dropped using the old name, before the owner changes.
  s.DropPermissionsOn(old);
  // The owner is stored as the catalog spells the user, not as the argument spells it.
  name->Owner = s.Catalog.User(owner)->Name;
  RenameTableEverywhere(s, old, *name);
}

// ---- extended properties ----------------------------------------------------------

struct TPropertyTarget {
  // Property name and the three type/name levels it is attached to.
  std::string Name, Level0Type, Level0Name, Level1Type, Level1Name, Level2Type, Level2Name;
};

// Arguments from `first` on are the three type/name pairs. Types are uppercased so later checks
// against "TYPE", "USER", "COLUMN" and the rest match. Drop has no @value, so its pairs start at
// 1; add and update start at 2.
TPropertyTarget PropertyTarget(const TArguments& a, std::size_t first) {
  return {a.Text(0),
          AsciiUpper(a.Text(first)),     a.Text(first + 1), AsciiUpper(a.Text(first + 2)),
          a.Text(first + 3),             AsciiUpper(a.Text(first + 4)), a.Text(first + 5)};
}

// Dotted place used in messages, such as 'dbo.t.c'; empty levels are skipped.
std::string PropertyPlace(const TPropertyTarget& p) {
  std::string place = p.Level0Name;
  if (!p.Level1Name.empty()) place += "." + p.Level1Name;
  if (!p.Level2Name.empty()) place += "." + p.Level2Name;
  return place;
}

// Checks the level-2 item on the object named by owner Level0Name and name Level1Name. Columns and
// indexes are checked on a table or module, and a constraint is any object with that name under
// the owner, but only on a table. A trigger is looked up by owner and name, and PARAMETER only
// needs the object to be a module. Any other level-2 type fails.
bool ObjectHasLevel2(const Session& s, const TPropertyTarget& p) {
  const TCatalogName owner{p.Level0Name, p.Level1Name};
  const TCatalogTable* table = s.Catalog.Table(owner);
  const TCatalogModule* module = table ? nullptr : s.Catalog.Module(owner);
  auto hasColumn = [&](const std::vector<TCatalogColumn>& columns) {
    return std::any_of(columns.begin(), columns.end(), [&](const TCatalogColumn& c) { return SameName(c.Name, p.Level2Name); });
  };
  if (p.Level2Type == "COLUMN") return table ? hasColumn(table->Columns) : module && hasColumn(module->Columns);
  if (p.Level2Type == "INDEX") {
    const auto& indexes = table ? table->Indexes : module ? module->Indexes : std::vector<TCatalogIndex>{};
    return std::any_of(indexes.begin(), indexes.end(), [&](const TCatalogIndex& i) { return SameName(i.Name, p.Level2Name); });
  }
  if (p.Level2Type == "CONSTRAINT") return !s.Catalog.ObjectKindOf({p.Level0Name, p.Level2Name}).empty() && table;
  if (p.Level2Type == "TRIGGER") return const_cast<TSchemaCatalog&>(s.Catalog).Trigger({p.Level0Name, p.Level2Name}) != nullptr;
  return p.Level2Type == "PARAMETER" && module;
}

void RequirePropertyObject(Session& s, const TPropertyTarget& p) {
  // Before major version 8 the server has no extended properties.
  if (s.Catalog.Server.Major() < 8) s.Refuse("Could not find stored procedure (extended properties need SQL Server 2000).");
  auto invalid = [&]() {
    s.Refuse("Object is invalid. Extended properties are not permitted on '" + PropertyPlace(p) + "', or the object does not exist.");
  };
  // With no level-0 type the property belongs to the database itself and needs no object.
  if (p.Level0Type.empty()) return;
  // A TYPE at level 0 must name an existing user type, and no deeper level is checked.
  if (p.Level0Type == "TYPE") {
    if (!s.Catalog.UserType(p.Level0Name)) invalid();
    return;
  }
  // Otherwise level 0 must be USER and must name an existing user.
  if (p.Level0Type != "USER" || !s.Catalog.User(p.Level0Name)) invalid();
  if (p.Level1Type.empty()) return;
  const std::string kind = s.Catalog.ObjectKindOf({p.Level0Name, p.Level1Name});
  // The lowered level-1 type must equal the kind ObjectKindOf reports for the object; a non-empty
  // type never matches an empty kind.
  if (AsciiLower(p.Level1Type) != kind) invalid();
  // A level-2 type is checked only when one is given.
  if (!p.Level2Type.empty() && !ObjectHasLevel2(s, p)) invalid();
}

// A property is identified by its name together with all six level fields.
TCatalogProperty* FindProperty(Session& s, const TPropertyTarget& p) {
  for (TCatalogProperty& q : s.Catalog.Properties)
    if (SameName(q.Name, p.Name) && SameName(q.Level0Type, p.Level0Type) && SameName(q.Level0Name, p.Level0Name) &&
        SameName(q.Level1Type, p.Level1Type) && SameName(q.Level1Name, p.Level1Name) &&
        SameName(q.Level2Type, p.Level2Type) && SameName(q.Level2Name, p.Level2Name))
      return &q;
  return nullptr;
}

void AddProperty(Session& s, const TArguments& a) {
  const TPropertyTarget p = PropertyTarget(a, 2);
  RequirePropertyObject(s, p);
  // Adding a property that already exists at the same place is refused.
  if (FindProperty(s, p)) s.Refuse("Property cannot be added. Property '" + p.Name + "' already exists for '" + PropertyPlace(p) + "'.");
  // The value comes from argument 1.
  s.Catalog.Properties.push_back({p.Name, a.Text(1), p.Level0Type, p.Level0Name, p.Level1Type, p.Level1Name,
                                  p.Level2Type, p.Level2Name, 0});
}

void UpdateProperty(Session& s, const TArguments& a) {
  const TPropertyTarget p = PropertyTarget(a, 2);
  RequirePropertyObject(s, p);
  TCatalogProperty* found = FindProperty(s, p);
  // Update and drop share the message for a property that is missing.
  if (!found) s.Refuse("Property cannot be updated or deleted. Property '" + p.Name + "' does not exist for '" + PropertyPlace(p) + "'.");
  found->Value = a.Text(1);
}

void DropProperty(Session& s, const TArguments& a) {
  const TPropertyTarget p = PropertyTarget(a, 1);
  RequirePropertyObject(s, p);
  TCatalogProperty* found = FindProperty(s, p);
  if (!found) s.Refuse("Property cannot be updated or deleted. Property '" + p.Name + "' does not exist for '" + PropertyPlace(p) + "'.");
  // found points into Properties, so its offset from data() gives the index to erase.
  s.Catalog.Properties.erase(s.Catalog.Properties.begin() + (found - s.Catalog.Properties.data()));
}

// ---- logins, users and roles ----------------------------------------------------------

void AddLogin(Session& s, const TArguments& a) {
  const std::string login = a.Text(0);
  // Creating a login that already exists is refused.
  if (s.Catalog.HasLogin(login)) s.Refuse("The login '" + login + "' already exists.");
  s.Catalog.Logins.push_back(login);
}

void GrantLogin(Session& s, const TArguments& a) {
  // Granting a login that already exists is not an error, unlike sp_addlogin.
  if (!s.Catalog.HasLogin(a.Text(0))) s.Catalog.Logins.push_back(a.Text(0));
}

// Also serves sp_revokelogin; it removes every entry that matches the name.
void DropLogin(Session& s, const TArguments& a) {
  auto& logins = s.Catalog.Logins;
  const std::string login = a.Text(0);
  if (!s.Catalog.HasLogin(login)) s.Refuse("The login '" + login + "' does not exist.");
  logins.erase(std::remove_if(logins.begin(), logins.end(), [&](const std::string& l) { return SameName(l, login); }), logins.end());
}

void GrantDbAccess(Session& s, const TArguments& a) {
  const std::string login = a.Text(0);
  // The database name defaults to the part of the login after the first backslash ('DOMAIN\jo'
  // gives 'jo'); a login without one is used whole.
  const std::string name = a.Has(1) ? a.Text(1) : login.substr(login.find('\\') == std::string::npos ? 0 : login.find('\\') + 1);
  if (!s.Catalog.HasLogin(login)) s.Refuse("The login '" + login + "' does not exist.");
  // Users and session roles share one namespace, so either name blocks the new user.
  if (s.Catalog.User(name) || s.Roles.count(AnsiLower(name))) s.Refuse("User or role '" + name + "' already exists in the current database.");
  TCatalogUser user;
  user.Name = name;
  user.LoginName = login;
  // IsNtName is set when the login has a backslash.
  user.IsNtName = login.find('\\') != std::string::npos;
  s.Catalog.Users.push_back(std::move(user));
}

void AddUser(Session& s, const TArguments& a) {
  // The user is created first, so a refused grant stops the call before any role is set.
  GrantDbAccess(s, a);
  if (!a.Has(2)) return;
  const std::string name = a.Has(1) ? a.Text(1) : a.Text(0);
  // Only a group that names a fixed role sets a bit; any other group name is accepted and has no
  // effect.
  for (std::size_t r = 0; r < std::size(kFixedRoles); ++r)
    if (SameName(kFixedRoles[r], a.Text(2))) {
      TCatalogUser* user = s.Catalog.User(name);
      (kFixedRoleBits[r].first == 0 ? user->HiRoles : user->LoRoles) |= kFixedRoleBits[r].second;
    }
}

void DropUser(Session& s, const TArguments& a) {
  const std::string name = a.Text(0);
  TCatalogUser* user = s.Catalog.User(name);
  if (!user) s.Refuse("User '" + name + "' does not exist in the current database.");
  // Ownership is checked on tables and modules only.
  auto owns = [&](const TCatalogName& n) { return SameName(n.Owner, name); };
  const bool ownsObjects =
      std::any_of(s.Catalog.Tables.begin(), s.Catalog.Tables.end(), [&](const TCatalogTable& t) { return owns(t.Name); }) ||
      std::any_of(s.Catalog.Modules.begin(), s.Catalog.Modules.end(), [&](const TCatalogModule& m) { return owns(m.Name); });
  if (ownsObjects) s.Refuse("The user '" + name + "' owns objects in the database and cannot be dropped.");
  s.Catalog.Users.erase(s.Catalog.Users.begin() + (user - s.Catalog.Users.data()));
}

template <bool kAdd>
void RoleMember(Session& s, const TArguments& a) {
  const std::string role = a.Text(0);
  const std::string member = a.Text(1);
  // The member must be an existing catalog user; session roles cannot be members here.
  TCatalogUser* user = s.Catalog.User(member);
  if (!user) s.Refuse("User or role '" + member + "' does not exist in this database.");
  for (std::size_t r = 0; r < std::size(kFixedRoles); ++r)
    if (SameName(kFixedRoles[r], role)) {
      std::uint8_t& bits = kFixedRoleBits[r].first == 0 ? user->HiRoles : user->LoRoles;
      // For a fixed role the bit is set or cleared; the casts narrow back to uint8 because | and &
      // promote to int.
      bits = kAdd ? static_cast<std::uint8_t>(bits | kFixedRoleBits[r].second)
                  : static_cast<std::uint8_t>(bits & ~kFixedRoleBits[r].second);
      return;
    }
  // Any other role must exist in the session's role set, but the membership itself is not
  // recorded.
  if (!s.Roles.count(AnsiLower(role))) s.Refuse("The role '" + role + "' does not exist in the current database.");
}

void AddRole(Session& s, const TArguments& a) {
  // Roles live in the session as lowercased names, not in the catalog, and they share the
  // namespace with users.
  if (s.Catalog.User(a.Text(0)) || s.Roles.count(AnsiLower(a.Text(0))))
    s.Refuse("User or role '" + a.Text(0) + "' already exists in the current database.");
  s.Roles.insert(AnsiLower(a.Text(0)));
}

void DropRole(Session& s, const TArguments& a) {
  // erase returns how many names it removed, so zero means there was no such role.
  if (!s.Roles.erase(AnsiLower(a.Text(0)))) s.Refuse("The role '" + a.Text(0) + "' does not exist in the current database.");
}

template <bool kAdd>
void ServerRoleMember(Session& s, const TArguments& a) {
  const std::string login = a.Text(0);
  // Server role names are stored lowercased.
  const std::string role = AsciiLower(a.Text(1));
  if (!s.Catalog.HasLogin(login)) s.Refuse("The login '" + login + "' does not exist.");
  // Every user mapped to the login is updated. Any old entry is removed first, then added back
  // when adding, so no role is listed twice. If no user maps to the login, nothing is recorded.
  for (TCatalogUser& user : s.Catalog.Users) {
    if (!SameName(user.LoginName, login)) continue;
    auto& roles = user.ServerRoles;
    roles.erase(std::remove(roles.begin(), roles.end(), role), roles.end());
    if (kAdd) roles.push_back(role);
  }
}

// ---- database settings --------------------------------------------------------------

void DbOption(Session& s, const TArguments& a) {
  // Only the current database can be changed; the name is compared to the unquoted database name.
  if (!SameName(a.Text(0), UnquoteName(s.Catalog.Server.DatabaseName)))
    throw TNotSimulated("sp_dboption of another database (" + a.Text(0) + ")");
  const std::string option = AsciiLower(Trim(a.Text(1)));
  // Only the select into/bulkcopy options change state; other options are accepted and ignored.
  if (option == "select into/bulkcopy" || option == "select into" || option == "bulkcopy")
    s.Catalog.Server.SelectIntoBulkCopy = TrueText(a.Text(2));
}

void Configure(Session& s, const TArguments& a) {
  // Only 'allow updates' is recorded, and only as a pending setting held on the session; other
  // options are ignored.
  if (AsciiLower(Trim(a.Text(0))) == "allow updates") s.PendingAllowUpdates = TrueText(a.Text(1));
}

// ---- full-text indexing -----------------------------------------------------------------

void RequireFullText(Session& s) {
  // The full-text catalog, table and column procedures all need full-text enabled first.
  if (!s.Catalog.Server.FullTextEnabled)
    s.Refuse("Full-Text Search is not enabled for the current database. Use sp_fulltext_database to enable full-text search for the database.");
}

void FullTextDatabase(Session& s, const TArguments& a) {
  const std::string action = AsciiLower(a.Text(0));
  // Actions other than enable and disable are ignored.
  if (action == "enable") s.Catalog.Server.FullTextEnabled = true;
  else if (action == "disable") s.Catalog.Server.FullTextEnabled = false;
}

void FullTextCatalog(Session& s, const TArguments& a) {
  RequireFullText(s);
  const std::string name = a.Text(0);
  const std::string action = AsciiLower(a.Text(1));
  TCatalogFullTextCatalog* catalog = s.Catalog.FullTextCatalog(name);
  if (action == "create") {
    // Creating a catalog that already exists is refused; the path argument is stored with the new
    // catalog.
    if (catalog) s.Refuse("Full-text catalog '" + name + "' already exists in this database.");
    s.Catalog.FullTextCatalogs.push_back({name, a.Text(2)});
    return;
  }
  // Every action except create needs the catalog to exist, and only drop changes state.
  if (!catalog) s.Refuse("Full-text catalog '" + name + "' does not exist.");
  if (action == "drop") {
    // A catalog cannot be dropped while any table's full-text index uses it.
    for (const TCatalogTable& table : s.Catalog.Tables)
      if (table.HasFullTextIndex && SameName(table.FullTextCatalog, name))
        s.Refuse("Full-text catalog '" + name + "' has full-text indexes (" + table.Name.Text() + ") and cannot be dropped.");
    s.Catalog.FullTextCatalogs.erase(s.Catalog.FullTextCatalogs.begin() + (catalog - s.Catalog.FullTextCatalogs.data()));
  }
}

void FullTextTable(Session& s, const TArguments& a) {
  RequireFullText(s);
  TCatalogTable& table = s.RequireTable(s.ObjectName(NameParts(a.Text(0))));
  const std::string action = AsciiLower(a.Text(1));
  // Create needs an existing catalog and a unique, single-column, non-nullable key index; the new
  // index starts inactive.
  if (action == "create") {
    if (table.HasFullTextIndex) s.Refuse("Table " + table.Name.Text() + " already has a full-text index.");
    TCatalogFullTextCatalog* catalog = s.Catalog.FullTextCatalog(a.Text(2));
    if (!catalog) s.Refuse("Full-text catalog '" + a.Text(2) + "' does not exist.");
    const TCatalogIndex* key = table.Index(a.Text(3));
    if (!key || !key->IsUnique() || key->Columns.size() != 1 || table.Column(key->Columns[0])->Nullable)
      s.Refuse("'" + a.Text(3) + "' is not a valid index to enforce a full-text search key: a unique, non-nullable, single-column index of " + table.Name.Text() + " is needed.");
    table.HasFullTextIndex = true;
    table.FullTextActive = false;
    table.FullTextCatalog = catalog->Name;
    table.FullTextKeyIndex = key->Name;
    return;
  }
  // Every action except create needs the table to already have a full-text index.
  if (!table.HasFullTextIndex) s.Refuse("Table " + table.Name.Text() + " does not have a full-text index.");
  if (action == "drop") {
    // Dropping the index also clears the indexed flag on each column.
    table.HasFullTextIndex = table.FullTextActive = false;
    table.FullTextCatalog.clear();
    table.FullTextKeyIndex.clear();
    for (TCatalogColumn& column : table.Columns) column.FullTextIndexed = false;
  } else if (action == "activate") {
    // Other actions are ignored.
    table.FullTextActive = true;
  } else if (action == "deactivate") {
    table.FullTextActive = false;
  }
}

void FullTextColumn(Session& s, const TArguments& a) {
  RequireFullText(s);
  TCatalogTable& table = s.RequireTable(s.ObjectName(NameParts(a.Text(0))));
  if (!table.HasFullTextIndex) s.Refuse("Table " + table.Name.Text() + " does not have a full-text index.");
  TCatalogColumn* column = table.Column(a.Text(1));
  if (!column) s.Refuse("Invalid column name '" + a.Text(1) + "'.");
  const std::string type = AsciiLower(column->SqlTypeName);
  // Only character types or image can be indexed.
  if (!IsCharacterType(type) && type != "image")
    s.Refuse("Column '" + column->Name + "' is not of a character or image type and cannot be full-text indexed.");
  // Action 'add' marks the column; any other action clears the mark.
  column->FullTextIndexed = AsciiLower(a.Text(2)) == "add";
}

void NamedObjectMustExist(Session& s, const TArguments& a) {
  // sp_refreshview and sp_recompile only check that a table or module with that name exists.
  const TCatalogName name = s.ObjectName(NameParts(a.Text(0)));
  if (!s.FindTable(name) && !s.FindModule(name)) s.Refuse("Object '" + a.Text(0) + "' does not exist in the database.");
}

const std::map<std::string, TProcedureEntry, std::less<>>& Procedures() {
  // The table is built on first use. Keys are lowercase, and std::less<> allows lookup without
  // building a key string. Each parameter list must follow the procedure's real positional order,
  // because TArguments maps positions through it.
  static const std::map<std::string, TProcedureEntry, std::less<>> kProcedures = {
      {"sp_addtype", {{"@typename", "@phystype", "@nulltype", "@owner"}, false, AddType}},
      {"sp_droptype", {{"@typename"}, false, DropType}},
      {"sp_bindrule", {{"@rulename", "@objname", "@futureonly"}, false, Bind<true>}},
      {"sp_unbindrule", {{"@objname", "@futureonly"}, false, Unbind<true>}},
      {"sp_bindefault", {{"@defname", "@objname", "@futureonly"}, false, Bind<false>}},
      {"sp_unbindefault", {{"@objname", "@futureonly"}, false, Unbind<false>}},
      {"sp_rename", {{"@objname", "@newname", "@objtype"}, false, Rename}},
      {"sp_changeobjectowner", {{"@objname", "@newowner"}, false, ChangeOwner}},
      {"sp_addextendedproperty",
       {{"@name", "@value", "@level0type", "@level0name", "@level1type", "@level1name", "@level2type", "@level2name"},
        false, AddProperty}},
      {"sp_updateextendedproperty",
       {{"@name", "@value", "@level0type", "@level0name", "@level1type", "@level1name", "@level2type", "@level2name"},
        false, UpdateProperty}},
      {"sp_dropextendedproperty",
       {{"@name", "@level0type", "@level0name", "@level1type", "@level1name", "@level2type", "@level2name"}, false,
        DropProperty}},
      {"sp_addlogin", {{"@loginame", "@passwd", "@defdb", "@deflanguage", "@sid", "@encryptopt"}, true, AddLogin}},
      {"sp_grantlogin", {{"@loginame"}, true, GrantLogin}},
      {"sp_droplogin", {{"@loginame"}, true, DropLogin}},
      {"sp_revokelogin", {{"@loginame"}, true, DropLogin}},
      {"sp_grantdbaccess", {{"@loginame", "@name_in_db"}, true, GrantDbAccess}},
      {"sp_adduser", {{"@loginame", "@name_in_db", "@grpname"}, true, AddUser}},
      {"sp_revokedbaccess", {{"@name_in_db"}, true, DropUser}},
      {"sp_dropuser", {{"@name_in_db"}, true, DropUser}},
      {"sp_addrole", {{"@rolename", "@ownername"}, true, AddRole}},
      {"sp_droprole", {{"@rolename"}, true, DropRole}},
      {"sp_addrolemember", {{"@rolename", "@membername"}, true, RoleMember<true>}},
      {"sp_droprolemember", {{"@rolename", "@membername"}, true, RoleMember<false>}},
      {"sp_addsrvrolemember", {{"@loginame", "@rolename"}, true, ServerRoleMember<true>}},
      {"sp_dropsrvrolemember", {{"@loginame", "@rolename"}, true, ServerRoleMember<false>}},
      {"sp_dboption", {{"@dbname", "@optname", "@optvalue"}, true, DbOption}},
      {"sp_configure", {{"@configname", "@configvalue"}, false, Configure}},
      {"sp_fulltext_database", {{"@action"}, true, FullTextDatabase}},
      {"sp_fulltext_catalog", {{"@ftcat", "@action", "@path"}, true, FullTextCatalog}},
      {"sp_fulltext_table", {{"@tabname", "@action", "@ftcat", "@keyname"}, true, FullTextTable}},
      {"sp_fulltext_column", {{"@tabname", "@colname", "@action", "@language", "@type_colname"}, true, FullTextColumn}},
      {"sp_refreshview", {{"@viewname"}, false, NamedObjectMustExist}},
      {"sp_recompile", {{"@objname"}, false, NamedObjectMustExist}},
  };
  return kProcedures;
}

// The arguments of a call: "@name = value" or "value", separated by commas,
// up to the end of the statement.
std::vector<std::pair<std::string, TSqlToken>> CallArguments(TTokenCursor& c) {
  std::vector<std::pair<std::string, TSqlToken>> args;
  // There are no arguments when the next token starts another statement, ends the input, or is
  // ';'.
  if (StartsStatement(c.Peek()) || c.AtEnd() || c.Peek().IsSymbol(";")) return args;
  do {
    std::string name;
    // "@name = value" form: the name is kept and the '=' is consumed.
    if (c.Peek().Kind == TSqlTokenKind::Word && StartsWith(c.Peek().Text, "@") && c.Peek(1).IsSymbol("=")) {
      name = c.Take().Text;
      c.Take();
    }
    TSqlToken value = c.Take();
    // A leading minus is folded into the number, so -1 arrives as one token with text "-1".
    if (value.IsSymbol("-") && c.Peek().Kind == TSqlTokenKind::Number) value.Text = "-" + c.Take().Text;
    // A variable's value is not known to the simulation.
    if (value.Kind == TSqlTokenKind::Word && StartsWith(value.Text, "@"))
      throw TNotSimulated("an argument given by the variable " + value.Text + " is not simulated");
    // A symbol or the end of input where a value belongs means the list is not understood.
    if (value.Kind == TSqlTokenKind::End || value.Kind == TSqlTokenKind::Symbol)
      throw TNotSimulated("argument list not understood");
    // An OUTPUT marker after a value is skipped.
    c.TakeWord("output");
    args.emplace_back(name, value);
  } while (c.TakeSymbol(","));
  return args;
}

}  // namespace

void TScriptApplier::Session::CallProcedure(const std::string& name, TTokenCursor& c) {
  // Arguments are read first, then the procedure is looked up by its lowercased name.
  std::vector<std::pair<std::string, TSqlToken>> given = CallArguments(c);
  const auto& procedures = Procedures();
  const auto found = procedures.find(AsciiLower(name));
  if (found == procedures.end()) {
    // A procedure defined by the script itself exists, but its body is not run, so the call cannot
    // be simulated.
    if (FindModule({"", name})) throw TNotSimulated("the effects of procedure " + name + " are not simulated");
    throw TNotSimulated("procedure " + name + " is not simulated");
  }
  const TProcedureEntry& entry = found->second;
  // Procedures marked to run outside a transaction refuse the call inside an open one.
  if (entry.OutsideTransaction) RequireNoTransaction("The procedure '" + AsciiLower(name) + "'");
  // TArguments gets the entry's parameter list, so each handler reads arguments by position
  // whether they were passed by name or by position.
  entry.Handler(*this, TArguments(std::move(given), entry.Parameters));
}

}  // namespace dbv
