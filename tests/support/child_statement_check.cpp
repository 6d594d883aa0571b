/*
 * Replays a script batch by batch against a running picture of the schema and reports each
 * statement that hangs a child on a table, column, view, rule, default or type that is absent at
 * that point. OrphanChildStatements splits the text on lines reading go, seeds a ScriptState from
 * the target schema and passes each batch to Batch. Batch matches every line against a fixed list
 * of case-insensitive patterns in Line. Create and drop lines update the state's name sets; child
 * lines look up their parents through NeedColumns and NeedName, which append to problems. State
 * carries across batches, so batch order decides what counts as present.
 */
#include "child_statement_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace dbv::testing {
namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char so std::tolower never receives a negative value from a byte
  // above 127; every stored and looked-up name passes through here, which makes all comparisons
  // case-insensitive.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Unbracket(std::string name) {
  // Strips one pair of outer brackets only when both ends carry them: "[r_x]" gives "r_x", while
  // "r_x" and "[" come back unchanged.
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  return name;
}

// Every bracketed name in the text, in order.
std::vector<std::string> BracketedNames(const std::string& text) {
  std::vector<std::string> names;
  // Static, so the pattern is compiled once; group 1 is the text between a [ and the next ], so
  // "[dbo].[Orders]" yields dbo and then Orders.
  static const std::regex name(R"(\[([^\]]+)\])");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// Holds the schema as it stands at the current point of the script: tables keyed by lowercased
// owner.name with their lowercased column names, views keyed the same way, and rules, defaults and
// types by bare lowercased name.
class ScriptState {
 public:
  // A null target means an empty database, so every child then needs its parent to have been
  // created earlier in the script.
  explicit ScriptState(const FxSchema* target) {
    if (!target) return;
    for (const FxTable& table : target->tables) {
      // operator[] creates the entry, so a table without columns is still recorded as present.
      std::set<std::string>& columns = tables_[Key(table.owner, table.name)];
      for (const FxColumn& column : table.columns) columns.insert(Lower(column.name));
    }
    for (const FxView& view : target->views) views_.insert(Key(view.text.owner, view.text.name));
    for (const FxText& rule : target->rules) rules_.insert(Lower(rule.name));
    for (const FxText& value : target->defaults) defaults_.insert(Lower(value.name));
    for (const FxUserType& type : target->userTypes) types_.insert(Lower(type.name));
  }

  void Batch(std::size_t number, const std::vector<std::string>& lines) {
    number_ = number;
    // The first non-empty line labels every problem in this batch; a batch with no such line gets
    // an empty label.
    auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
    first_ = first == lines.end() ? std::string() : *first;
    // Each line is visited once, but Constraint and Property also read the lines after the one
    // that triggered them.
    for (std::size_t i = 0; i < lines.size(); ++i) Line(lines, i);
  }

  std::vector<std::string> problems;

 private:
  static std::string Key(const std::string& owner, const std::string& name) { return Lower(owner) + "." + Lower(name); }

  void Problem(const std::string& what) {
    // For example "batch 2: no table dbo.Foo: " followed by the first line of batch 2.
    problems.push_back("batch " + std::to_string(number_) + ": " + what + ": " + first_);
  }

  // A table by owner and name; without owner, any table of that name.
  std::set<std::string>* Table(const std::string& owner, const std::string& name) {
    // With an owner the match is exact; without one, dbo is tried first, then the first key in
    // sorted order whose part after the dot matches, so with a.T and z.T but no dbo.T, a.T is
    // returned.
    if (!owner.empty()) {
      auto it = tables_.find(Key(owner, name));
      return it == tables_.end() ? nullptr : &it->second;
    }
    if (auto it = tables_.find(Key("dbo", name)); it != tables_.end()) return &it->second;
    for (auto& [key, columns] : tables_)
      if (key.substr(key.find('.') + 1) == Lower(name)) return &columns;
    return nullptr;
  }

  void NeedColumns(const std::string& owner, const std::string& name, const std::vector<std::string>& columns) {
    std::set<std::string>* table = Table(owner, name);
    if (!table) {
      // A missing table passes when a view of that name exists, with dbo assumed when no owner is
      // given; view columns are not tracked, so they go unchecked.
      if (views_.contains(Key(owner.empty() ? "dbo" : owner, name))) return;
      Problem("no table " + owner + "." + name);
      return;
    }
    for (const std::string& column : columns)
      if (!table->contains(Lower(column))) Problem("no column " + owner + "." + name + "." + column);
  }

  void NeedName(const std::set<std::string>& names, const std::string& name, const std::string& kind) {
    // Brackets are stripped for the lookup, but the message shows the name as written.
    if (!names.contains(Lower(Unbracket(name)))) Problem("no " + kind + " " + name);
  }

  // Lines from `i` + 1 on up to the one that starts with `end`, their bracketed names.
  static std::vector<std::string> NamesUntil(const std::vector<std::string>& lines, std::size_t i, const std::string& end,
                                             std::size_t* last = nullptr) {
    std::vector<std::string> names;
    // Scanning starts after line i and stops before the first line beginning with end, or at the
    // end of the batch; *last then holds that index, which is lines.size() when nothing matched.
    std::size_t j = i + 1;
    for (; j < lines.size() && !lines[j].starts_with(end); ++j)
      for (const std::string& n : BracketedNames(lines[j])) names.push_back(n);
    if (last) *last = j;
    return names;
  }

  // Only the first matching pattern acts. The sp_ patterns are unanchored, so they also match
  // after an exec. bindColumn is tried before bindType, so a binding with a quoted table.column
  // target is taken as a column binding.
  void Line(const std::vector<std::string>& lines, std::size_t i) {
    const std::string& line = lines[i];
    std::smatch m;
    // Needs the exact form "create table [owner].[name] (" with nothing after the parenthesis.
    static const std::regex createTable(R"(^create table \[([^\]]+)\]\.\[([^\]]+)\] \($)", std::regex::icase);
    static const std::regex dropTable(R"(^drop table \[([^\]]+)\]\.\[([^\]]+)\]$)", std::regex::icase);
    // Brackets are optional here, so both dbo.vOrderSummary and [dbo].[vOrderSummary] are
    // recognised.
    static const std::regex createView(R"(^create view \[?(\w+)\]?\.\[?(\w+)\]?)", std::regex::icase);
    static const std::regex dropView(R"(^drop view \[([^\]]+)\]\.\[([^\]]+)\])", std::regex::icase);
    static const std::regex createRule(R"(^create rule \[?(\w+)\]?)", std::regex::icase);
    static const std::regex createDefault(R"(^create default \[?(\w+)\]?)", std::regex::icase);
    static const std::regex dropRule(R"(^drop rule (\S+))", std::regex::icase);
    static const std::regex dropDefault(R"(^drop default (\S+))", std::regex::icase);
    static const std::regex addType(R"(sp_addtype @typename = \[?(\w+)\]?)", std::regex::icase);
    static const std::regex dropType(R"(sp_droptype '?\[?(\w+)\]?)", std::regex::icase);
    // Only an alter table line that ends in add is handled; Constraint reads the added constraint
    // from the lines that follow.
    static const std::regex alterTable(R"(^alter table \[([^\]]+)\]\.\[([^\]]+)\].* add$)", std::regex::icase);
    static const std::regex createIndex(R"(^create .*index \[[^\]]+\] on \[([^\]]+)\]\.\[([^\]]+)\]\((.*)\))",
                                        std::regex::icase);
    static const std::regex createTrigger(R"(^create trigger \S+ on \[?(\w+)\]?\.\[?(\w+)\]?)", std::regex::icase);
    static const std::regex bindColumn(R"(sp_(bindrule|bindefault) '(.*)', '\[([^\]]+)\]\.\[([^\]]+)\]')",
                                       std::regex::icase);
    // Covers bindings to a bare type name at the end of the line, e.g. sp_bindrule [r_positive],
    // amount.
    static const std::regex bindType(R"(sp_(bindrule|bindefault) (\[[^\]]+\]|\w+), (\w+)$)", std::regex::icase);
    static const std::regex fullTextTable(R"(sp_fulltext_table '\[([^\]]+)\]\.\[([^\]]+)\]', 'create')",
                                          std::regex::icase);
    static const std::regex fullTextColumn(R"(sp_fulltext_column '\[([^\]]+)\]\.\[([^\]]+)\]', '([^']+)', 'add')",
                                           std::regex::icase);

    if (std::regex_search(line, m, createTable)) {
      std::set<std::string> columns;
      // Column lines are those starting with two spaces and [, up to a line that is exactly ")";
      // each contributes its first bracketed name.
      for (std::size_t j = i + 1; j < lines.size() && lines[j] != ")"; ++j)
        if (lines[j].starts_with("  [")) columns.insert(Lower(BracketedNames(lines[j]).front()));
      // Assignment replaces any earlier entry, so a recreated table has only its new columns.
      tables_[Key(m[1], m[2])] = columns;
    } else if (std::regex_search(line, m, dropTable)) {
      tables_.erase(Key(m[1], m[2]));
    } else if (std::regex_search(line, m, createView)) {
      views_.insert(Key(m[1], m[2]));
    } else if (std::regex_search(line, m, dropView)) {
      views_.erase(Key(m[1], m[2]));
    } else if (std::regex_search(line, m, createRule)) {
      rules_.insert(Lower(m[1]));
    } else if (std::regex_search(line, m, createDefault)) {
      defaults_.insert(Lower(m[1]));
    } else if (std::regex_search(line, m, dropRule)) {
      // A bracketed operand such as [dbo].[r_x] drops its last part, r_x; an unbracketed token is
      // used as it stands.
      rules_.erase(Lower(BracketedNames(m[1]).empty() ? std::string(m[1]) : BracketedNames(m[1]).back()));
    } else if (std::regex_search(line, m, dropDefault)) {
      defaults_.erase(Lower(BracketedNames(m[1]).empty() ? std::string(m[1]) : BracketedNames(m[1]).back()));
    } else if (std::regex_search(line, m, addType)) {
      types_.insert(Lower(m[1]));
    } else if (std::regex_search(line, m, dropType)) {
      types_.erase(Lower(m[1]));
    } else if (std::regex_search(line, m, alterTable)) {
      Constraint(lines, i, m[1], m[2]);
    } else if (std::regex_search(line, m, createIndex)) {
      NeedColumns(m[1], m[2], BracketedNames(m[3]));
    } else if (std::regex_search(line, m, createTrigger)) {
      // A trigger needs only its table, or a view of that name; the empty list checks no columns.
      NeedColumns(m[1], m[2], {});
    } else if (std::regex_search(line, m, bindColumn)) {
      const std::vector<std::string> bound = BracketedNames(m[2]);
      // The quoted object may carry an owner, as in '[dbo].[d_zero]'; only its last bracketed part
      // is looked up.
      NeedName(Lower(m[1]) == "bindrule" ? rules_ : defaults_, bound.empty() ? std::string(m[2]) : bound.back(),
               Lower(m[1]) == "bindrule" ? "rule" : "default");
      // The column target is checked without an owner, so Table falls back to dbo and then to any
      // owner.
      NeedColumns("", m[3], {m[4]});
    } else if (std::regex_search(line, m, bindType)) {
      NeedName(Lower(m[1]) == "bindrule" ? rules_ : defaults_, m[2], Lower(m[1]) == "bindrule" ? "rule" : "default");
      NeedName(types_, m[3], "type");
    } else if (std::regex_search(line, m, fullTextTable)) {
      NeedColumns(m[1], m[2], {});
    } else if (std::regex_search(line, m, fullTextColumn)) {
      NeedColumns(m[1], m[2], {m[3]});
    } else if (line.starts_with("sp_addextendedproperty")) {
      Property(lines, i);
    }
  }

  // The constraint an alter table ... add statement adds.
  void Constraint(const std::vector<std::string>& lines, std::size_t i, const std::string& owner,
                  const std::string& table) {
    // An add with no following line in the batch is ignored.
    if (i + 1 >= lines.size()) return;
    const std::string& head = lines[i + 1];
    const std::vector<std::string> names = BracketedNames(head);
    if (head.find(" default ") != std::string::npos) {
      // The column is taken as the last bracketed name on the head line.
      NeedColumns(owner, table, {names.back()});
    } else if (head.find(" primary key") != std::string::npos || head.find(" unique") != std::string::npos) {
      // Key columns are the bracketed names on the lines after the head, up to one starting "  )".
      NeedColumns(owner, table, NamesUntil(lines, i + 1, "  )"));
    } else if (head.find(" foreign key") != std::string::npos) {
      std::size_t references = 0;
      // Local columns run up to the references line, whose index is kept so the referenced table
      // and its columns can be read from there.
      NeedColumns(owner, table, NamesUntil(lines, i + 1, "  ) references", &references));
      if (references >= lines.size()) return;
      const std::vector<std::string> target = BracketedNames(lines[references]);
      // The references line must give owner and table as its first two bracketed names; otherwise
      // the referenced side is not checked.
      if (target.size() >= 2) NeedColumns(target[0], target[1], NamesUntil(lines, references, "  )"));
    } else {
      // Any other constraint, such as a check, needs only its table.
      NeedColumns(owner, table, {});
    }
  }

  void Property(const std::vector<std::string>& lines, std::size_t i) {
    std::string text;
    // Joins the rest of the batch so that named arguments spread over several lines can be found.
    for (std::size_t j = i; j < lines.size(); ++j) text += lines[j] + "\n";
    std::smatch table, column, owner;
    // Only properties whose level 1 is a table are checked; any other property returns here.
    if (!std::regex_search(text, table, std::regex(R"(@level1type = N'TABLE', @level1name = N'([^']+)')"))) return;
    const bool ownerFound = std::regex_search(text, owner, std::regex(R"(@level0type = N'USER', @level0name = N'([^']+)')"));
    std::vector<std::string> columns;
    if (std::regex_search(text, column, std::regex(R"(@level2type = N'COLUMN', @level2name = N'([^']+)')")))
      columns.push_back(column[1]);
    // Without a USER level, the table is looked up under any owner.
    NeedColumns(ownerFound ? std::string(owner[1]) : std::string(), table[1], columns);
  }

  // The ordered map gives Table's fallback search over owners a fixed order.
  std::map<std::string, std::set<std::string>> tables_;
  std::set<std::string> views_, rules_, defaults_, types_;
  std::size_t number_ = 0;
  std::string first_;
};

}  // namespace

// A trailing \r is dropped from each line so CRLF scripts split correctly; a line equal to go in
// any case closes a batch, and batches are numbered from 1.
std::vector<std::string> OrphanChildStatements(const FxSchema* target, const std::string& script) {
  ScriptState state(target);
  std::istringstream in(script);
  std::vector<std::string> batch;
  std::size_t number = 1;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Lower(line) == "go") {
      state.Batch(number++, batch);
      batch.clear();
    } else {
      batch.push_back(line);
    }
  }
  // Text after the last go forms a final batch, possibly empty, which Batch handles without
  // effect.
  state.Batch(number, batch);
  return state.problems;
}

}  // namespace dbv::testing
