// Views, procedures, functions, triggers, rules and defaults; the database's
// own settings; what a dropped object takes with it.

#include <algorithm>
#include <cctype>

#include "verify/apply_session.h"

namespace dbv {
namespace {

// Splits the text with SplitLines and rejoins the lines with "\r\n", so stored text always uses
// CRLF between lines, whatever the input used.
std::string TrimBlankLines(std::string_view text) {
  Lines lines;
  SplitLines(text, lines);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\r\n" : "") + lines[i];
  return joined;
}

// The position of the AS that ends a module's header: the first AS at
// parenthesis depth zero that does not follow a parameter name.
std::size_t HeaderEnd(const std::vector<TSqlToken>& tokens, std::size_t from) {
  // Depth counting skips AS inside parentheses, such as in a parameter default or a CAST. In
  // "create procedure p @a as int as select 1" the first AS follows "@a" and is passed over.
  int depth = 0;
  for (std::size_t i = from; i < tokens.size(); ++i) {
    const TSqlToken& t = tokens[i];
    if (t.IsSymbol("(")) ++depth;
    if (t.IsSymbol(")")) --depth;
    if (depth == 0 && t.IsWord("as") && !(i > 0 && StartsWith(tokens[i - 1].Text, "@"))) return i;
  }
  // With no qualifying AS, the last token's index is returned.
  return tokens.size() - 1;
}

// Looks for the option in the comma-separated run of words after any WITH in the header, e.g.
// "with encryption, schemabinding".
bool HasOption(const std::vector<TSqlToken>& tokens, std::size_t from, std::size_t to, std::string_view option) {
  for (std::size_t i = from; i < to; ++i)
    if (tokens[i].IsWord("with"))
      for (std::size_t j = i + 1; j < to; ++j) {
        if (tokens[j].IsWord(option)) return true;
        // The run ends at the first token that is neither a word nor a comma.
        if (!tokens[j].IsSymbol(",") && tokens[j].Kind != TSqlTokenKind::Word) break;
      }
  return false;
}

const char* KindWord(TModuleKind kind) {
  // Any kind other than view or procedure maps to "function". DropModules compares this word
  // against the DROP keyword.
  return kind == TModuleKind::View ? "view" : kind == TModuleKind::Procedure ? "procedure" : "function";
}

// Words that may follow a table name in FROM or JOIN without being its alias.
bool IsAliasStop(const TSqlToken& t) {
  static constexpr std::string_view kWords[] = {"where", "join", "inner", "left", "right", "full", "cross", "on",
                                                "group", "order", "having", "union", "outer", "with", "option",
                                                "for", "compute", "into"};
  for (std::string_view w : kWords)
    if (t.IsWord(w)) return true;
  return StartsStatement(t);
}

}  // namespace

// Packs the session's ANSI_NULLS and QUOTED_IDENTIFIER settings into the status stored with module
// text. The bit positions depend on the server's major version: with both settings on, major 8 and
// above gives 0x60000000, earlier versions 24.
std::int32_t TScriptApplier::Session::SessionStatus() const {
  const bool v8 = Catalog.Server.Major() >= 8;
  const std::uint32_t ansiNulls = v8 ? 0x20000000u : 16u;
  const std::uint32_t quoted = v8 ? 0x40000000u : 8u;
  return static_cast<std::int32_t>((AnsiNulls ? ansiNulls : 0u) | (QuotedIdentifier ? quoted : 0u));
}

TCatalogText TScriptApplier::Session::NewText(const std::string& text, bool encrypted) {
  // Each new text takes the next create date, so objects made later in the script carry later
  // dates.
  return {TrimBlankLines(text), encrypted, SessionStatus(), 0, NextCreateDate++};
}

// A module of the same name, kind and exactly the same text in the derived catalog, then the
// initial one, supplies its columns with their types. Without one, only a view gets columns, named
// from its select list.
std::vector<TCatalogColumn> TScriptApplier::Session::DerivedColumns(const TCatalogName& name, const std::string& text,
                                                                    TModuleKind kind) {
  for (const TSchemaCatalog* catalog : {Derived, static_cast<const TSchemaCatalog*>(&Initial)}) {
    if (!catalog) continue;
    const TCatalogModule* twin = catalog->Module(name);
    if (twin && twin->Kind == kind && twin->Text.Text == text) return twin->Columns;
  }
  if (kind != TModuleKind::View) return {};
  // Without a twin, the names of the view's select list (their types are
  // not known without compiling it).
  const std::vector<TSqlToken> tokens = TokenizeSql(text);
  const std::size_t body = HeaderEnd(tokens, 0);
  // The body must be a SELECT directly after the header's AS.
  if (body + 1 >= tokens.size() || !tokens[body + 1].IsWord("select")) return {};
  TTokenCursor c(text, tokens);
  c.SetPosition(body + 2);
  std::vector<TCatalogColumn> columns;
  try {
    for (const TSelectItem& item : SelectList(c)) {
      // A star or an unnamed expression means the names cannot all be known, so an empty list is
      // returned instead of a partial one.
      if (item.Star || item.Name.empty()) return {};
      TCatalogColumn column;
      column.Name = item.Name;
      columns.push_back(std::move(column));
    }
  } catch (const TNotSimulated&) {
    return {};
  }
  return columns;
}

// Collects the objects named after FROM and JOIN in module text. One- and two-part names are kept,
// and three-part names only when their database is this one. Names starting with "#" or "@" are
// skipped.
std::vector<TCatalogName> TScriptApplier::Session::NamedObjects(const std::string& text) {
  const std::vector<TSqlToken> tokens = TokenizeSql(text);
  std::vector<TCatalogName> names;
  TTokenCursor c(text, tokens);
  while (!c.AtEnd()) {
    const TSqlToken& t = c.Take();
    if (!t.IsWord("from") && !t.IsWord("join")) continue;
    bool more = true;
    while (more && c.Peek().IsName()) {
      std::vector<std::string> parts = c.TakeNameParts("object");
      more = false;
      if (parts.size() <= 2 || (parts.size() == 3 && SameName(parts[0], UnquoteName(Catalog.Server.DatabaseName))))
        if (!StartsWith(parts.back(), "#") && !StartsWith(parts.back(), "@"))
          names.push_back(parts.size() == 1 ? TCatalogName{"", parts[0]} : TCatalogName{parts[parts.size() - 2], parts.back()});
      // Skips a parenthesised part after the name, such as function arguments.
      c.SkipParenthesised();
      if (c.TakeWord("as") || (c.Peek().IsName() && !IsAliasStop(c.Peek()))) c.Take();
      // Only FROM takes a comma list: "from a, b" yields both, while JOIN yields one name.
      if (t.IsWord("from") && c.TakeSymbol(",")) more = true;
    }
  }
  return names;
}

// Only the header is scanned, so types used in the body are not recorded. Every name token that
// names a user type counts.
std::vector<TCatalogName> TScriptApplier::Session::TypesNamedIn(const std::string& header) const {
  std::vector<TCatalogName> types;
  for (const TSqlToken& t : TokenizeSql(header))
    if (t.IsName())
      if (const TCatalogUserType* type = Catalog.UserType(t.Text)) types.push_back(type->Name);
  return types;
}

// Returns the first schema-bound module depending on this name, ignoring self-references.
const TCatalogModule* TScriptApplier::Session::SchemaBoundUser(const TCatalogName& name) const {
  for (const TCatalogDependency& d : Catalog.Dependencies)
    if (d.SchemaBound && SameName(d.DependsOn, name) && !SameName(d.Object, name))
      if (const TCatalogModule* user = Catalog.Module(d.Object)) return user;
  return nullptr;
}

// Removes the USER-level properties of one owner's object. With level2Type empty, every property
// of that object goes, lower levels included; otherwise only the one level-2 entry goes.
void TScriptApplier::Session::DropPropertiesOf(const std::string& level1Name, const std::string& owner,
                                               const std::string& level2Type, const std::string& level2Name) {
  auto& props = Catalog.Properties;
  props.erase(std::remove_if(props.begin(), props.end(),
                             [&](const TCatalogProperty& p) {
                               if (!SameName(p.Level0Type, "USER") || !SameName(p.Level0Name, owner) ||
                                   !SameName(p.Level1Name, level1Name))
                                 return false;
                               return level2Type.empty() ||
                                      (SameName(p.Level2Type, level2Type) && SameName(p.Level2Name, level2Name));
                             }),
              props.end());
}

void TScriptApplier::Session::DropPermissionsOn(const TCatalogName& name) {
  auto& perms = Catalog.Permissions;
  perms.erase(std::remove_if(perms.begin(), perms.end(), [&](const TCatalogPermission& p) { return SameName(p.Object, name); }),
              perms.end());
}

// Removes the object's entries in both directions: as dependant and as dependency.
void TScriptApplier::Session::DropDependenciesOf(const TCatalogName& name) {
  auto& deps = Catalog.Dependencies;
  deps.erase(std::remove_if(deps.begin(), deps.end(),
                            [&](const TCatalogDependency& d) { return SameName(d.Object, name) || SameName(d.DependsOn, name); }),
             deps.end());
}

// ---- views, procedures, functions --------------------------------------------------

void TScriptApplier::Session::CreateModule(TTokenCursor& c, TModuleKind kind, bool alter) {
  // Drops the token before the name.
  c.Take();
  TCatalogName name = TakeObjectName(c, KindWord(kind));
  int number = 1;
  // "proc;2" names a member of a numbered procedure group.
  if (kind == TModuleKind::Procedure && c.Peek().IsSymbol(";") && c.Peek(1).Kind == TSqlTokenKind::Number) {
    c.Take();
    number = static_cast<int>(c.TakeInteger("procedure number"));
  }
  if (name.Owner.empty()) name.Owner = CurrentUser;
  // The module takes the whole batch, so its stored text is everything up to the batch's end.
  const std::string text = TrimBlankLines(c.BatchText());
  c.SkipUntil([](const TSqlToken&) { return false; });  // the module takes the rest of the batch
  RequireUser(name.Owner);
  const std::vector<TSqlToken> tokens = TokenizeSql(text);
  std::size_t bodyStart = 0;
  while (bodyStart < tokens.size() && !tokens[bodyStart].IsWord(alter ? "alter" : "create")) ++bodyStart;
  const std::size_t headerEnd = HeaderEnd(tokens, bodyStart);
  const bool encrypted = HasOption(tokens, bodyStart, headerEnd, "encryption");
  const bool schemaBound = HasOption(tokens, bodyStart, headerEnd, "schemabinding");
  // The header runs up to the AS that ends it; TypesNamedIn reads only this part.
  const std::string header = headerEnd < tokens.size() ? text.substr(0, tokens[headerEnd].Start) : text;

  TCatalogModule* existing = Catalog.Module(name);
  if (alter && (!existing || existing->Kind != kind)) Refuse("Invalid object name '" + name.Name + "'.");
  // A group member numbered above 1 is appended to the existing procedure's text after a "go"
  // separator and creates no object of its own.
  if (!alter && number > 1 && existing && existing->Kind == TModuleKind::Procedure) {
    existing->Text.Text += "\r\ngo\r\n\r\n" + text;
    return;
  }
  if (!alter) RequireFreeName(name);
  // Procedures are not checked for the objects they name and get no dependencies.
  const std::vector<TCatalogName> named = kind == TModuleKind::Procedure ? std::vector<TCatalogName>{} : NamedObjects(text);
  std::vector<TCatalogName> found;
  for (const TCatalogName& object : named) {
    TCatalogName resolved;
    if (const TCatalogTable* table = FindTable(object)) resolved = table->Name;
    else if (const TCatalogModule* module = FindModule(object); module && module->Kind != TModuleKind::Procedure)
      resolved = module->Name;
    // INFORMATION_SCHEMA names and names starting with "sys" never cause a refusal.
    const bool system = SameName(object.Owner, "INFORMATION_SCHEMA") || StartsWith(AnsiLower(object.Name), "sys");
    // Unresolved names stop only views and schema-bound functions; other functions go ahead
    // without that dependency.
    if (resolved.Empty() && !system && (kind == TModuleKind::View || schemaBound))
      Refuse("Invalid object name '" + object.Name + "' in " + KindWord(kind) + " " + name.Text() + ".");
    if (!resolved.Empty()) found.push_back(resolved);
  }
  TCatalogModule module;
  module.Kind = kind;
  module.Name = name;
  // ALTER keeps the object's id and, below, its create date.
  module.Id = alter ? existing->Id : Catalog.NextId++;
  module.Text = NewText(text, encrypted);
  if (alter) module.Text.CreateDate = existing->Text.CreateDate;
  module.SchemaBound = schemaBound;
  module.UsesTypes = TypesNamedIn(header);
  if (kind == TModuleKind::Function) {
    // FN by default; "returns table" gives IF, and "returns @t table" gives TF.
    module.FunctionType = "FN";
    for (std::size_t i = bodyStart; i < headerEnd; ++i)
      if (tokens[i].IsWord("returns")) {
        if (tokens[i + 1].IsWord("table")) module.FunctionType = "IF";
        else if (StartsWith(tokens[i + 1].Text, "@") && tokens[i + 2].IsWord("table")) module.FunctionType = "TF";
        break;
      }
  }
  if (kind != TModuleKind::Procedure) module.Columns = DerivedColumns(name, module.Text.Text, kind);
  if (alter) {
    // Altering a view drops its indexes; other kinds keep theirs, and triggers are always kept.
    module.Indexes = kind == TModuleKind::View ? std::vector<TCatalogIndex>{} : existing->Indexes;
    module.Triggers = existing->Triggers;
    // The old dependencies are removed here and rebuilt from the new text below.
    DropDependenciesOf(name);
    *existing = std::move(module);
  } else {
    Catalog.Modules.push_back(std::move(module));
  }
  if (kind != TModuleKind::Procedure)
    for (const TCatalogName& object : found)
      if (!SameName(object, name)) Catalog.Dependencies.push_back({name, object, schemaBound});
}

void TScriptApplier::Session::DropModules(TTokenCursor& c, const std::string& what) {
  c.Take();
  do {
    const TCatalogName name = TakeObjectName(c, what);
    // "drop procedure p;2" is refused.
    if (c.Peek().IsSymbol(";")) Refuse("A member of a numbered procedure group cannot be dropped on its own.");
    TCatalogModule* module = FindModule(name);
    // The kind must match the DROP keyword, so DROP VIEW on a procedure is refused.
    if (!module || KindWord(module->Kind) != what)
      Refuse("Cannot drop the " + what + " '" + name.Name + "', because it does not exist in the system catalog.");
    if (const TCatalogModule* bound = SchemaBoundUser(module->Name))
      Refuse("Cannot DROP " + AsciiUpper(what) + " '" + module->Name.Text() + "' because it is being referenced by object '" +
             bound->Name.Name + "'.");
    const TCatalogName dropped = module->Name;
    DropPermissionsOn(dropped);
    DropPropertiesOf(dropped.Name, dropped.Owner);
    DropDependenciesOf(dropped);
    // The pointer's offset from the vector's start gives the index to erase.
    Catalog.Modules.erase(Catalog.Modules.begin() + (module - Catalog.Modules.data()));
  } while (c.TakeSymbol(","));
}

// ---- triggers ----------------------------------------------------------------------------

void TScriptApplier::Session::CreateTrigger(TTokenCursor& c, bool alter) {
  // The trigger's owner defaults to the parent's owner, not the current user. ALTER keeps the
  // original create date and refuses a trigger that belongs to another parent.
  c.ExpectWord("trigger");
  TCatalogName name = TakeObjectName(c, "trigger");
  c.ExpectWord("on");
  const TCatalogName parentName = TakeObjectName(c, "table or view");
  const std::string text = TrimBlankLines(c.BatchText());
  const std::vector<TSqlToken> tokens = TokenizeSql(text);
  const std::size_t headerEnd = HeaderEnd(tokens, 0);
  const bool encrypted = HasOption(tokens, 0, headerEnd, "encryption");
  c.SkipUntil([](const TSqlToken&) { return false; });

  std::vector<TCatalogTrigger>* triggers = nullptr;
  TCatalogName owner;
  // The parent may be a table or a view.
  if (TCatalogTable* table = FindTable(parentName)) {
    triggers = &table->Triggers;
    owner = table->Name;
  } else if (TCatalogModule* view = FindModule(parentName); view && view->Kind == TModuleKind::View) {
    triggers = &view->Triggers;
    owner = view->Name;
  }
  if (!triggers) Refuse("Invalid object name '" + parentName.Name + "'.");
  if (name.Owner.empty()) name.Owner = owner.Owner;
  TCatalogName existingParent;
  TCatalogTrigger* existing = Catalog.Trigger(name, &existingParent);
  if (alter) {
    if (!existing || !SameName(existingParent, owner)) Refuse("Invalid object name '" + name.Name + "'.");
    const double created = existing->Text.CreateDate;
    existing->Text = NewText(text, encrypted);
    existing->Text.CreateDate = created;
    return;
  }
  RequireFreeName(name);
  triggers->push_back({name, NewText(text, encrypted)});
}

void TScriptApplier::Session::DropTriggers(TTokenCursor& c) {
  c.ExpectWord("trigger");
  do {
    TCatalogName name = TakeObjectName(c, "trigger");
    TCatalogName parent;
    // An unowned name is tried under the current user first, then under dbo.
    TCatalogTrigger* trigger = name.Owner.empty() ? Catalog.Trigger({CurrentUser, name.Name}, &parent) : nullptr;
    if (!trigger) trigger = Catalog.Trigger(name.Owner.empty() ? TCatalogName{"dbo", name.Name} : name, &parent);
    if (!trigger) Refuse("Cannot drop the trigger '" + name.Name + "', because it does not exist in the system catalog.");
    std::vector<TCatalogTrigger>& list =
        Catalog.Table(parent) ? Catalog.Table(parent)->Triggers : Catalog.Module(parent)->Triggers;
    DropPropertiesOf(parent.Name, parent.Owner, "TRIGGER", trigger->Name.Name);
    list.erase(list.begin() + (trigger - list.data()));
  } while (c.TakeSymbol(","));
}

// ---- rules and defaults ------------------------------------------------------------------

void TScriptApplier::Session::CreateTextObject(TTokenCursor& c, bool rule) {
  // The whole batch becomes the rule or default's text.
  c.Take();
  TCatalogName name = TakeObjectName(c, rule ? "rule" : "default");
  if (name.Owner.empty()) name.Owner = CurrentUser;
  const std::string text = TrimBlankLines(c.BatchText());
  c.SkipUntil([](const TSqlToken&) { return false; });
  RequireUser(name.Owner);
  RequireFreeName(name);
  (rule ? Catalog.Rules : Catalog.Defaults).push_back({name, NewText(text, false)});
}

void TScriptApplier::Session::DropTextObjects(TTokenCursor& c, bool rule) {
  // A rule or default is refused while it is bound to any user type or table column.
  c.Take();
  const std::string what = rule ? "rule" : "default";
  do {
    const TCatalogName name = TakeObjectName(c, what);
    TCatalogTextObject* object = FindTextObject(name, rule);
    if (!object) Refuse("Cannot drop the " + what + " '" + name.Name + "', because it does not exist in the system catalog.");
    const TCatalogName found = object->Name;
    for (const TCatalogUserType& type : Catalog.UserTypes)
      if (SameName(rule ? type.Rule : type.Default, found))
        Refuse("The " + what + " '" + found.Text() + "' cannot be dropped because it is bound to one or more user data types (" +
               type.Name.Name + ").");
    for (const TCatalogTable& table : Catalog.Tables)
      for (const TCatalogColumn& column : table.Columns)
        if (SameName(rule ? column.Rule : column.Default, found))
          Refuse("The " + what + " '" + found.Text() + "' cannot be dropped because it is bound to one or more columns (" +
                 table.Name.Text() + "." + QuoteName(column.Name) + ").");
    DropPropertiesOf(found.Name, found.Owner);
    auto& list = rule ? Catalog.Rules : Catalog.Defaults;
    list.erase(list.begin() + (object - list.data()));
  } while (c.TakeSymbol(","));
}

// ---- the database ------------------------------------------------------------------------

namespace {

// A size such as 10MB, 800KB, 2GB or 10% in 8 KB pages (or percent).
std::int32_t SizeInPages(const std::string& text, bool& percent) {
  // Converts a size into 8 KB pages. "10MB" is 10240 KB, or 1280 pages, and "2GB" is 262144 pages.
  // A number with no unit counts as MB. "10%" returns 10 with percent set.
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  const long long value = digits ? std::stoll(text.substr(0, digits)) : 0;
  const std::string unit = AsciiUpper(text.substr(digits));
  percent = unit == "%";
  if (percent) return static_cast<std::int32_t>(value);
  const long long kb = unit == "GB" ? value * 1024 * 1024 : unit == "KB" ? value : value * 1024;
  return static_cast<std::int32_t>(kb / 8);
}

}  // namespace

// Simulates COLLATE, ADD FILEGROUP and ADD FILE for the current database only. MODIFY is passed
// over without effect, and other forms throw.
void TScriptApplier::Session::AlterDatabase(TTokenCursor& c) {
  c.ExpectWord("database");
  const std::string database = c.TakeName("database");
  if (!SameName(database, UnquoteName(Catalog.Server.DatabaseName)))
    throw TNotSimulated("ALTER DATABASE of another database (" + database + ")");
  RequireNoTransaction("ALTER DATABASE");
  if (c.TakeWord("collate")) {
    const std::string collation = c.TakeName("collation");
    // A collation change is refused while any table has check constraints or computed columns, or
    // any module is schema-bound.
    for (const TCatalogTable& table : Catalog.Tables) {
      if (!table.Checks.empty())
        Refuse("The object '" + table.Checks.front().Name + "' is dependent on database collation.");
      for (const TCatalogColumn& column : table.Columns)
        if (!column.ComputedText.empty())
          Refuse("The object '" + table.Name.Name + "' is dependent on database collation (computed column '" + column.Name + "').");
    }
    for (const TCatalogModule& module : Catalog.Modules)
      if (module.SchemaBound) Refuse("The object '" + module.Name.Name + "' is dependent on database collation.");
    Catalog.Server.Collation = collation;
    return;
  }
  if (c.TakeWord("add")) {
    if (c.TakeWord("filegroup")) {
      const std::string group = c.TakeName("filegroup");
      if (Catalog.FileGroup(group)) Refuse("A filegroup named '" + group + "' already exists in the database.");
      Catalog.FileGroups.push_back({group, {}});
      return;
    }
    c.ExpectWord("file");
    std::vector<TCatalogFile> files;
    do {
      c.ExpectSymbol("(");
      TCatalogFile file;
      do {
        // Unrecognised option keys are read and ignored.
        const std::string key = AsciiLower(c.TakeName("file option"));
        c.ExpectSymbol("=");
        const TSqlToken& value = c.Take();
        bool percent = false;
        if (key == "name") file.Name = value.Text;
        else if (key == "filename") file.FileName = value.Text;
        else if (key == "size") file.Size = SizeInPages(value.Text, percent);
        else if (key == "maxsize") file.MaxSize = value.IsWord("unlimited") ? -1 : SizeInPages(value.Text, percent);
        else if (key == "filegrowth") {
          file.Growth = SizeInPages(value.Text, percent);
          file.PercentGrowth = percent;
        }
      } while (c.TakeSymbol(","));
      c.ExpectSymbol(")");
      files.push_back(std::move(file));
    } while (c.TakeSymbol(","));
    // Files without TO FILEGROUP go to PRIMARY.
    std::string group = "PRIMARY";
    if (c.TakeWord("to")) {
      c.ExpectWord("filegroup");
      group = c.TakeName("filegroup");
    }
    TCatalogFileGroup* target = Catalog.FileGroup(group);
    if (!target) Refuse("The filegroup '" + group + "' does not exist in the database.");
    for (TCatalogFile& file : files) {
      if (Catalog.HasFile(file.Name)) Refuse("The file '" + file.Name + "' already exists in the database.");
      target->Files.push_back(std::move(file));
    }
    return;
  }
  if (c.TakeWord("modify")) {
    // MODIFY is consumed without changing the catalog.
    c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t); });
    return;
  }
  throw TNotSimulated("ALTER DATABASE form not simulated");
}

}  // namespace dbv
