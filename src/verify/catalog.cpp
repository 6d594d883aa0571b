/*
 * Answers name lookups over an in-memory schema catalog that holds tables, modules, rules,
 * defaults, user types, users, file groups, logins, full-text catalogs and triggers. Every
 * comparison goes through SameName, so all lookups share one matching rule. A shared FindIn
 * template does a linear scan and returns the first match or null. Const overloads reuse the
 * non-const versions. ObjectKindOf ties these together by checking each kind in a fixed order and
 * naming the first kind that matches.
 */
#include "verify/catalog.h"

#include <algorithm>

namespace dbv {

// Owner and name are quoted separately before being joined with a dot, so a dot inside either part
// stays inside its quotes.
std::string TCatalogName::Text() const { return QuoteName(Owner) + "." + QuoteName(Name); }

bool SameName(std::string_view a, std::string_view b) { return SameTextAnsi(a, b); }

// A qualified name matches only when both the name and the owner match.
bool SameName(const TCatalogName& a, const TCatalogName& b) {
  return SameName(a.Name, b.Name) && SameName(a.Owner, b.Owner);
}

int TCatalogServer::Major() const {
  // Keeps the text before the first dot, or the whole string when there is no dot; for example
  // "10.50.1600" yields "10", which gives 10.
  const std::string major = VersionText.substr(0, VersionText.find('.'));
  // Falls back to 7 when the trimmed prefix is not all digits; for example "x.1" gives 7.
  return IsDigits(Trim(major)) ? std::stoi(Trim(major)) : 7;
}

namespace {

// The return type comes from list.front(), so a const list yields a const pointer. Duplicates
// resolve to the earliest entry.
template <typename List, typename Key>
auto FindIn(List& list, const Key& key, auto nameOf) -> decltype(&list.front()) {
  for (auto& item : list)
    if (SameName(nameOf(item), key)) return &item;
  return nullptr;
}

}  // namespace

TCatalogColumn* TCatalogTable::Column(std::string_view name) {
  return FindIn(Columns, name, [](const TCatalogColumn& c) -> const std::string& { return c.Name; });
}

const TCatalogColumn* TCatalogTable::Column(std::string_view name) const {
  // The non-const lookup only reads, so casting away const here does not modify the table.
  return const_cast<TCatalogTable*>(this)->Column(name);
}

TCatalogIndex* TCatalogTable::Index(std::string_view name) {
  return FindIn(Indexes, name, [](const TCatalogIndex& i) -> const std::string& { return i.Name; });
}

// Returns the first index whose kind is primary key, or null if there is none.
const TCatalogIndex* TCatalogTable::PrimaryKey() const {
  for (const TCatalogIndex& index : Indexes)
    if (index.Kind == ckPrimaryKey) return &index;
  return nullptr;
}

TCatalogTable* TSchemaCatalog::Table(const TCatalogName& name) {
  return FindIn(Tables, name, [](const TCatalogTable& t) -> const TCatalogName& { return t.Name; });
}

const TCatalogTable* TSchemaCatalog::Table(const TCatalogName& name) const {
  return const_cast<TSchemaCatalog*>(this)->Table(name);
}

TCatalogModule* TSchemaCatalog::Module(const TCatalogName& name) {
  return FindIn(Modules, name, [](const TCatalogModule& m) -> const TCatalogName& { return m.Name; });
}

const TCatalogModule* TSchemaCatalog::Module(const TCatalogName& name) const {
  return const_cast<TSchemaCatalog*>(this)->Module(name);
}

TCatalogTextObject* TSchemaCatalog::Rule(const TCatalogName& name) {
  return FindIn(Rules, name, [](const TCatalogTextObject& r) -> const TCatalogName& { return r.Name; });
}

TCatalogTextObject* TSchemaCatalog::Default(const TCatalogName& name) {
  return FindIn(Defaults, name, [](const TCatalogTextObject& d) -> const TCatalogName& { return d.Name; });
}

TCatalogUserType* TSchemaCatalog::UserType(std::string_view name) {
  // User types are matched on the bare name only, without the owner, so the first same-named type
  // under any owner wins.
  return FindIn(UserTypes, name, [](const TCatalogUserType& t) -> const std::string& { return t.Name.Name; });
}

const TCatalogUserType* TSchemaCatalog::UserType(std::string_view name) const {
  return const_cast<TSchemaCatalog*>(this)->UserType(name);
}

TCatalogUser* TSchemaCatalog::User(std::string_view name) {
  return FindIn(Users, name, [](const TCatalogUser& u) -> const std::string& { return u.Name; });
}

const TCatalogUser* TSchemaCatalog::User(std::string_view name) const {
  return const_cast<TSchemaCatalog*>(this)->User(name);
}

TCatalogFileGroup* TSchemaCatalog::FileGroup(std::string_view name) {
  return FindIn(FileGroups, name, [](const TCatalogFileGroup& g) -> const std::string& { return g.Name; });
}

// Searches logical file names across every file group, not within one group.
bool TSchemaCatalog::HasFile(std::string_view logicalName) const {
  for (const TCatalogFileGroup& group : FileGroups)
    for (const TCatalogFile& file : group.Files)
      if (SameName(file.Name, logicalName)) return true;
  return false;
}

bool TSchemaCatalog::HasLogin(std::string_view login) const {
  return std::any_of(Logins.begin(), Logins.end(), [&](const std::string& l) { return SameName(l, login); });
}

TCatalogFullTextCatalog* TSchemaCatalog::FullTextCatalog(std::string_view name) {
  return FindIn(FullTextCatalogs, name, [](const TCatalogFullTextCatalog& c) -> const std::string& { return c.Name; });
}

// Table triggers are searched before module triggers. When parent is non-null, it receives the
// owning object's name on a match and is left untouched on a miss.
TCatalogTrigger* TSchemaCatalog::Trigger(const TCatalogName& name, TCatalogName* parent) {
  auto search = [&](std::vector<TCatalogTrigger>& triggers, const TCatalogName& owner) -> TCatalogTrigger* {
    for (TCatalogTrigger& trigger : triggers)
      if (SameName(trigger.Name, name)) {
        if (parent) *parent = owner;
        return &trigger;
      }
    return nullptr;
  };
  for (TCatalogTable& table : Tables)
    if (TCatalogTrigger* found = search(table.Triggers, table.Name)) return found;
  for (TCatalogModule& module : Modules)
    if (TCatalogTrigger* found = search(module.Triggers, module.Name)) return found;
  return nullptr;
}

std::string TSchemaCatalog::ObjectKindOf(const TCatalogName& name) const {
  // The order of checks decides the answer for names used by several kinds; a name that matches
  // both a table and a module reports "table". Module kinds other than View and Procedure are
  // reported as "function".
  if (Table(name)) return "table";
  if (const TCatalogModule* module = Module(name))
    return module->Kind == TModuleKind::View ? "view" : module->Kind == TModuleKind::Procedure ? "procedure" : "function";
  for (const TCatalogTextObject& rule : Rules)
    if (SameName(rule.Name, name)) return "rule";
  for (const TCatalogTextObject& object : Defaults)
    if (SameName(object.Name, name)) return "default";
  if (const_cast<TSchemaCatalog*>(this)->Trigger(name)) return "trigger";
  // Constraints are not catalog entries of their own. They are found by scanning each table with
  // the same owner as the name and matching only the bare name, in this order: indexes, foreign
  // keys, checks, then column defaults.
  for (const TCatalogTable& table : Tables) {
    if (!SameName(table.Name.Owner, name.Owner)) continue;
    for (const TCatalogIndex& index : table.Indexes)
      if (index.IsConstraint() && SameName(index.Name, name.Name))
        return index.Kind == ckPrimaryKey ? "primary key constraint" : "unique constraint";
    for (const TCatalogForeignKey& key : table.ForeignKeys)
      if (SameName(key.Name, name.Name)) return "foreign key constraint";
    for (const TCatalogCheck& check : table.Checks)
      if (SameName(check.Name, name.Name)) return "check constraint";
    for (const TCatalogColumn& column : table.Columns)
      if (!column.DefaultName.empty() && SameName(column.DefaultName, name.Name)) return "default constraint";
  }
  // Returns an empty string when no kind matches.
  return {};
}

}  // namespace dbv
