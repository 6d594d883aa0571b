#pragma once
// Which objects a comparison looks at: include and exclude rules by kind and
// by a name pattern "[owner].[name]" with * (any run of characters) and ?
// (one character), compared without regard to case as object names are
// looked up. An object the filter drops is left out before pairing: it
// appears neither in the difference tree nor in the script, and an object
// kept that needs it is reported as waiting for it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/sql_object.h"

namespace dbv {

struct TFilterRule {
  bool Include = true;
  std::optional<TObjectKind> Kind;  // none: every kind the filter reaches
  std::string OwnerPattern;         // empty: any owner
  std::string NamePattern;          // empty: any name
  std::string Text;                 // the rule as written

  bool Matches(const TCustomSQLObject& object) const;
};

class TObjectFilter {
 public:
  // "KIND", "KIND:[owner].[name]", "[owner].[name]" or "name" (any owner);
  // KIND is table, view, procedure, function, rule, default or type.
  // Throws std::invalid_argument naming what is wrong.
  static TFilterRule ParseRule(std::string_view text, bool include);
  // The kinds a rule may name, as the words above.
  static std::string KindWords();

  void Add(TFilterRule rule) { rules_.push_back(std::move(rule)); }
  void Include(std::string_view text) { Add(ParseRule(text, true)); }
  void Exclude(std::string_view text) { Add(ParseRule(text, false)); }
  bool Empty() const { return rules_.empty(); }
  const std::vector<TFilterRule>& Rules() const { return rules_; }
  // The rules as written, includes and excludes apart.
  std::vector<std::string> Texts(bool include) const;

  // With include rules, an object is kept when one of them matches it; an
  // object kept so far is dropped when an exclude rule matches it. Objects
  // of the other kinds (users, filegroups, ...) are always kept; children
  // (columns' constraints, indexes, triggers, extended properties) follow
  // the object they belong to.
  bool Keeps(const TCustomSQLObject& object) const;
  // Sets Filtered on every object of the model.
  void Mark(TCustomSQLDatabase& db) const;

  bool operator==(const TObjectFilter& other) const {
    return Texts(true) == other.Texts(true) && Texts(false) == other.Texts(false);
  }

 private:
  std::vector<TFilterRule> rules_;
};

// The dot-separated parts of "[owner].[name]", "owner.name" or "name";
// brackets quote a part ("]]" inside them is "]"). Throws
// std::invalid_argument for a bracket left open.
std::vector<std::string> QuotedNameParts(std::string_view text);

// A pattern with * and ? matched against a name, without regard to case.
bool MatchesNamePattern(std::string_view pattern, std::string_view name);

}  // namespace dbv
