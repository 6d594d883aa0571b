// The conditions of IF and WHILE a script uses: @@trancount, object_id(),
// and EXISTS over the system tables that say whether an object, a file, a
// filegroup, a login, a user or a type exists. Anything else is unknown.

#include <algorithm>
#include <functional>
#include <map>

#include "verify/apply_session.h"

namespace dbv {
namespace {

// A value of a condition's operand: unknown, NULL, a number or a text.
struct TValue {
  // The default value is unknown; Null, Number and Text count only when Known, and IsText picks
  // Text over Number.
  bool Known = false;
  bool Null = false;
  long long Number = 0;
  std::string Text;
  bool IsText = false;
};

// Three-valued AND: a false side decides, two true sides give true, and anything else is unknown.
std::optional<bool> And(std::optional<bool> a, std::optional<bool> b) {
  if (a == false || b == false) return false;
  if (a && b) return true;
  return std::nullopt;
}

// Three-valued OR: a true side decides, two false sides give false, and anything else is unknown.
std::optional<bool> Or(std::optional<bool> a, std::optional<bool> b) {
  if (a == true || b == true) return true;
  if (a && b) return false;
  return std::nullopt;
}

std::optional<bool> Not(std::optional<bool> a) {
  if (!a) return std::nullopt;
  return !*a;
}

bool IsComparison(const TSqlToken& t) {
  return t.IsSymbol("=") || t.IsSymbol("<>") || t.IsSymbol("!=") || t.IsSymbol("<") || t.IsSymbol(">") ||
         t.IsSymbol("<=") || t.IsSymbol(">=");
}

std::optional<bool> Compare(const TValue& a, const std::string& op, const TValue& b) {
  // An unknown side makes the result unknown, while a NULL side makes it false rather than
  // unknown.
  if (!a.Known || !b.Known) return std::nullopt;
  if (a.Null || b.Null) return false;
  int order = 0;
  // A text against a number compares the number's decimal text, case-insensitively and character
  // by character: '10' > 9 is false, because "10" sorts before "9".
  if (a.IsText || b.IsText) {
    const std::string x = AnsiLower(a.IsText ? a.Text : std::to_string(a.Number));
    const std::string y = AnsiLower(b.IsText ? b.Text : std::to_string(b.Number));
    order = x < y ? -1 : x > y ? 1 : 0;
  } else {
    order = a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
  }
  if (op == "=") return order == 0;
  if (op == "<>" || op == "!=") return order != 0;
  if (op == "<") return order < 0;
  if (op == ">") return order > 0;
  if (op == "<=") return order <= 0;
  // Only >= is left here, since IsComparison lets no other symbol through.
  return order >= 0;
}

// OBJECTPROPERTY names and the kinds of object they hold for.
const std::map<std::string, std::string>& PropertyKinds() {
  // Keys are lower case; properties are looked up after AnsiLower.
  static const std::map<std::string, std::string> kKinds = {
      {"isusertable", "table"},     {"istable", "table"},         {"isview", "view"},
      {"isprocedure", "procedure"}, {"istrigger", "trigger"},     {"isscalarfunction", "function"},
      {"istablefunction", "function"}, {"isinlinefunction", "function"}, {"isrule", "rule"},
      {"isdefault", "default"},     {"isprimarykey", "primary key constraint"},
      {"isforeignkey", "foreign key constraint"}, {"ischeckcnst", "check constraint"},
      {"isdefaultcnst", "default constraint"},
  };
  return kKinds;
}

const std::map<std::string, std::string>& TypeCodeKinds() {
  // The xtype and type codes, looked up after lower-casing and trimming.
  static const std::map<std::string, std::string> kKinds = {
      {"u", "table"},   {"v", "view"},    {"p", "procedure"}, {"tr", "trigger"},
      {"fn", "function"}, {"tf", "function"}, {"if", "function"}, {"r", "rule"},
      {"d", "default"}, {"pk", "primary key constraint"}, {"f", "foreign key constraint"},
      {"c", "check constraint"}, {"uq", "unique constraint"},
  };
  return kKinds;
}

}  // namespace

// The conditions an EXISTS subquery puts on one system table.
struct TSystemQuery {
  std::string Table;  // syslogins, sysusers, sysfiles, sysfilegroups, sysobjects, systypes, sysindexes, syscolumns
  std::map<std::string, std::string> Equal;  // column -> text compared with
  std::string ObjectId;                      // the name object_id() was asked for
  std::string Kind;                          // what kind of object (OBJECTPROPERTY, xtype)
  bool Unknown = false;                      // a condition the evaluation does not understand
};

namespace {

std::string ObjectKind(const TSchemaCatalog& catalog, const TCatalogName& name) { return catalog.ObjectKindOf(name); }

}  // namespace

// Whether a #table has rows: known for one the script made and filled, not
// for one that took the rows of a table or that a condition filters.
std::optional<bool> TScriptApplier::Session::TempTableHasRows(const std::string& name, bool filtered) const {
  const auto table = TempTables.find(AnsiLower(name));
  // A filtered query depends on which rows match, so it stays unknown, as does any #table the
  // script did not create.
  if (table == TempTables.end() || filtered) return std::nullopt;
  if (FilledTempTables.count(AnsiLower(name))) return true;
  // A set Rows marks a table that took the rows of another table, whose count is not known; a
  // table without it that was never filled has no rows.
  if (table->second.Rows) return std::nullopt;
  return false;
}

std::optional<bool> TScriptApplier::Session::Condition(TTokenCursor& c) {
  // The name an object_id('...') text gives, resolved as the server does.
  auto objectKind = [this](const std::string& text) -> std::string {
    const std::vector<TSqlToken> tokens = TokenizeSql(text);
    TTokenCursor names(text, tokens);
    if (names.AtEnd()) return {};
    const std::vector<std::string> parts = names.TakeNameParts("object");
    // A temporary table, named alone or in tempdb ('tempdb..#name').
    if (StartsWith(parts.back(), "#") && (parts.size() == 1 || (parts.size() == 3 && SameName(parts[0], "tempdb"))))
      return TempTables.count(AnsiLower(parts.back())) ? "table" : "";
    // With an owner the name is looked up as given; without one, the current user's object is
    // tried first, then dbo's.
    const TCatalogName name = ObjectName(parts);
    if (!name.Owner.empty()) return ObjectKind(Catalog, name);
    std::string kind = ObjectKind(Catalog, {CurrentUser, name.Name});
    return kind.empty() ? ObjectKind(Catalog, {"dbo", name.Name}) : kind;
  };

  // Declared first so the lambdas below can capture them by reference; primary calls disjunction,
  // which is assigned only after it.
  std::function<std::optional<bool>()> disjunction;
  std::function<TValue()> operand;

  auto exists = [&]() -> std::optional<bool> {
    // Reads '( select ... from table [alias] [where ...] )' and skips the select list unread.
    c.ExpectSymbol("(");
    c.ExpectWord("select");
    c.SkipUntil([](const TSqlToken& t) { return t.IsWord("from"); });
    c.ExpectWord("from");
    TSystemQuery q;
    const std::vector<std::string> parts = c.TakeNameParts("table");
    q.Table = AnsiLower(parts.back());
    // A three-part name in a database other than master or the current one is not simulated; an
    // empty database part is allowed.
    if (parts.size() >= 3 && !parts[parts.size() - 3].empty() && !SameName(parts[parts.size() - 3], "master") &&
        !SameName(parts[parts.size() - 3], UnquoteName(Catalog.Server.DatabaseName)))
      q.Unknown = true;
    // Any name right after the table, other than where, is taken as its alias.
    if (c.Peek().IsName() && !c.Peek().IsWord("where")) c.Take();  // alias
    if (c.TakeWord("where")) {
      while (!c.Peek().IsSymbol(")") && !c.AtEnd()) {
        // Conditions are read as a chain joined by AND; each step either consumes a known form or
        // marks the query unknown.
        if (c.TakeWord("and")) continue;
        if (c.Peek().IsWord("objectproperty") && c.Peek(1).IsSymbol("(")) {
          c.Take();
          c.Take();
          c.SkipUntil([](const TSqlToken& t) { return t.IsSymbol(","); });
          c.ExpectSymbol(",");
          const std::string property = AnsiLower(c.Take().Text);
          c.ExpectSymbol(")");
          c.ExpectSymbol("=");
          // Only the literal text 1 asks for objects that have the property; any other value is
          // unknown.
          const bool wanted = c.Take().Text == "1";
          const auto kind = PropertyKinds().find(property);
          if (kind == PropertyKinds().end() || !wanted) q.Unknown = true;
          else q.Kind = kind->second;
          continue;
        }
        if (!c.Peek().IsName()) {
          q.Unknown = true;
          c.Take();
          continue;
        }
        const std::string column = AnsiLower(c.TakeNameParts("column").back());
        if (!c.Peek().IsSymbol("=")) {
          // A uid < or <= bound is accepted and ignored, and any other non-equality is unknown;
          // either way the operator and one operand token are skipped.
          if (!(column == "uid" && (c.Peek().IsSymbol("<") || c.Peek().IsSymbol("<=")))) q.Unknown = true;
          c.Take();
          c.Take();
          continue;
        }
        c.Take();
        // Whatever the column, = object_id(...) records the object sought.
        if (c.Peek().IsWord("object_id") && c.Peek(1).IsSymbol("(")) {
          c.Take();
          c.Take();
          q.ObjectId = c.Take().Text;
          c.ExpectSymbol(")");
        } else {
          // Other equalities keep the operand's token text per column; a repeated column keeps the
          // last one.
          q.Equal[column] = c.Take().Text;
        }
      }
    }
    c.ExpectSymbol(")");
    if (q.Unknown) return std::nullopt;
    // On a #table any condition counts as a filter, which leaves the answer unknown.
    if (StartsWith(q.Table, "#")) return TempTableHasRows(q.Table, !q.Equal.empty() || !q.ObjectId.empty() || !q.Kind.empty());
    auto equal = [&](const char* column) -> std::optional<std::string> {
      const auto found = q.Equal.find(column);
      return found == q.Equal.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    if (q.Table == "syslogins" || q.Table == "sysxlogins") {
      // loginname wins over name when both are given.
      const auto login = equal("loginname") ? equal("loginname") : equal("name");
      return login ? std::optional<bool>(Catalog.HasLogin(*login)) : std::nullopt;
    }
    if (q.Table == "sysusers") {
      const auto name = equal("name");
      return name ? std::optional<bool>(IsKnownPrincipal(*name)) : std::nullopt;
    }
    if (q.Table == "sysfiles") {
      const auto name = equal("name");
      return name ? std::optional<bool>(Catalog.HasFile(*name)) : std::nullopt;
    }
    if (q.Table == "sysfilegroups") {
      const auto name = equal("groupname");
      return name ? std::optional<bool>(Catalog.FileGroup(*name) != nullptr) : std::nullopt;
    }
    if (q.Table == "systypes") {
      const auto name = equal("name");
      // A name exists either as a user-defined type or as a system type.
      return name ? std::optional<bool>(Catalog.UserType(*name) || IsSystemType(AsciiLower(*name))) : std::nullopt;
    }
    if (q.Table == "sysobjects") {
      std::string kind;
      // object_id() wins over name; a bare name goes through QuoteName before it is resolved like
      // an object_id() text.
      if (!q.ObjectId.empty()) kind = objectKind(q.ObjectId);
      else if (const auto name = equal("name")) kind = objectKind(QuoteName(*name));
      else return std::nullopt;
      // A type code narrows the kind and replaces one set by OBJECTPROPERTY; when both xtype and
      // type are given, type is read last and wins, and an unknown code makes the answer unknown.
      for (const char* code : {"xtype", "type"})
        if (const auto value = equal(code)) {
          const auto wanted = TypeCodeKinds().find(AnsiLower(Trim(*value)));
          if (wanted == TypeCodeKinds().end()) return std::nullopt;
          q.Kind = wanted->second;
        }
      // The object must exist and, if a kind was asked for, be of that kind.
      return !kind.empty() && (q.Kind.empty() || q.Kind == kind);
    }
    if (q.Table == "sysindexes" || q.Table == "syscolumns") {
      const auto name = equal("name");
      // Both a name and an object_id() table are needed; a table missing from the catalog has no
      // columns or indexes, so the answer is false.
      if (!name || q.ObjectId.empty()) return std::nullopt;
      const std::vector<TSqlToken> tokens = TokenizeSql(q.ObjectId);
      TTokenCursor names(q.ObjectId, tokens);
      const TCatalogTable* table = FindTable(ObjectName(names.TakeNameParts("table")));
      if (!table) return false;
      if (q.Table == "syscolumns") return table->Column(*name) != nullptr;
      return std::any_of(table->Indexes.begin(), table->Indexes.end(),
                         [&](const TCatalogIndex& i) { return SameName(i.Name, *name); });
    }
    // Any other system table is unknown.
    return std::nullopt;
  };

  operand = [&]() -> TValue {
    const TSqlToken& t = c.Peek();
    if (t.IsWord("@@trancount")) {
      c.Take();
      return {true, false, TranCount, "", false};
    }
    if (t.IsWord("@@error")) {
      c.Take();
      return {true, false, LastError, "", false};
    }
    // Only numbers made of digits alone are read; other numbers fall to the unknown case below.
    if (t.Kind == TSqlTokenKind::Number && IsDigits(t.Text)) return {true, false, std::stoll(c.Take().Text), "", false};
    if (t.Kind == TSqlTokenKind::String) return {true, false, 0, c.Take().Text, true};
    if (t.IsWord("null")) {
      c.Take();
      return {true, true, 0, "", false};
    }
    if (t.IsWord("object_id") && c.Peek(1).IsSymbol("(")) {
      c.Take();
      c.Take();
      const std::string name = c.Take().Text;
      c.ExpectSymbol(")");
      const std::string kind = objectKind(name);
      // object_id() is NULL when the name resolves to no object, and 1 for any existing object, so
      // object_id('t') is null is true when t is neither in the catalog nor, as a #table, among
      // the script's tables.
      return {true, kind.empty(), 1, "", false};
    }
    // Anything else: the token is taken, SkipParenthesised is called, and the value is unknown.
    c.Take();
    c.SkipParenthesised();
    return {};
  };

  auto primary = [&]() -> std::optional<bool> {
    if (c.TakeWord("not")) {
      // NOT without EXISTS negates the whole disjunction that follows, not just the next primary:
      // NOT a = 1 OR b = 2 reads as NOT (a = 1 OR b = 2).
      if (c.TakeWord("exists")) return Not(exists());
      return Not(disjunction());
    }
    if (c.TakeWord("exists")) return exists();
    // A parenthesis opens a nested condition unless a subquery follows it.
    if (c.Peek().IsSymbol("(") && !c.Peek(1).IsWord("select")) {
      c.Take();
      const std::optional<bool> inner = disjunction();
      c.ExpectSymbol(")");
      return inner;
    }
    const TValue left = operand();
    if (c.TakeWord("is")) {
      const bool negated = c.TakeWord("not");
      c.ExpectWord("null");
      // IS [NOT] NULL on an unknown operand stays unknown.
      if (!left.Known) return std::nullopt;
      return negated ? !left.Null : left.Null;
    }
    // An operand with no comparison after it is unknown.
    if (!IsComparison(c.Peek())) return std::nullopt;
    const std::string op = c.Take().Text;
    const TValue right = operand();
    return Compare(left, op, right);
  };

  // AND and OR bind equally and group from the left: a OR b AND c reads as (a OR b) AND c.
  disjunction = [&]() -> std::optional<bool> {
    std::optional<bool> result = primary();
    while (true) {
      if (c.TakeWord("and")) result = And(result, primary());
      else if (c.TakeWord("or")) result = Or(result, primary());
      else return result;
    }
  };

  // Kept so that a condition that is not fully understood can be skipped from its start.
  const std::size_t start = c.Position();
  try {
    const std::optional<bool> result = disjunction();
    // A result counts only when parsing stopped at the guarded statement or at the end; leftover
    // tokens, or a TNotSimulated, mean the condition was not understood.
    if (StartsStatement(c.Peek()) || c.AtEnd()) return result;
  } catch (const TNotSimulated&) {
  }
  // A condition not understood ends where the statement it guards starts.
  c.SetPosition(start);
  c.SkipUntil([](const TSqlToken& t) { return StartsStatement(t); });
  return std::nullopt;
}

}  // namespace dbv
