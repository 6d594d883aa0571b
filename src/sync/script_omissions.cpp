/*
 * Finds each differing object that the last built script leaves out and gives one reason for it.
 * CollectOmissions walks the difference tree depth-first, and OmissionFinder::Visit looks at each
 * node that holds a pair. It sorts the pair's objects into source and target sides by their
 * database, and skips objects that do not differ themselves, that were already seen, or that the
 * script handled. Explain then picks the first reason that applies, in a fixed order. The reasons
 * come from the Created and EverDropped flags and from the comparator's LeftOut and
 * MissingDependencies lists, so the build must run first. OmissionSummary groups the results by
 * kind and reason, and OmissionLines gives one line per object.
 */
#include "sync/script_omissions.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "sync/difference_words.h"

namespace dbv {
namespace {

// False when the kind has no such option at all, so a missing option never counts as set.
bool Has(const ComparisonOptions& options, const std::optional<TScriptOption>& option) {
  return option && options.ScriptOptions.Contains(*option);
}

std::string OptionWords(const char* what, TScriptOption option, const char* state) {
  return std::string(what) + " option " + std::string(MemberName(option)) + " is " + state;
}

// A kind without a script option counts as scripted; otherwise its option must be set.
bool KindScripted(const ComparisonOptions& options, const TCustomSQLObject& object) {
  const KindOptions& kind = OptionsOfKind(object.Kind());
  return !kind.script || Has(options, kind.script);
}

// Either drop option is enough; a kind with neither option gives false.
bool KindDropAllowed(const ComparisonOptions& options, const TCustomSQLObject& object) {
  const KindOptions& kind = OptionsOfKind(object.Kind());
  return Has(options, kind.drop) || Has(options, kind.alternativeDrop);
}

// A source-side object is handled when the build created it, and a target-only one when it was
// ever dropped. In both cases its kind must also be scripted, because a created object of an
// unscripted kind leaves no statement. Visit only calls this with a non-null object, so target is
// set whenever source is null.
bool Handled(const ComparisonOptions& options, const TCustomSQLObject* source, const TCustomSQLObject* target) {
  if (source) return source->Created && KindScripted(options, *source);
  return target->EverDropped && KindScripted(options, *target);
}

// Worked cases: "index" and "alias" take "es"; a one-letter "y" gets plain "s", because its size
// check fails.
std::string Plural(std::string word) {
  // "property" -> "properties", "key" -> "keys"
  const bool consonantY = word.size() > 1 && word.ends_with("y") &&
                          std::string_view("aeiou").find(word[word.size() - 2]) == std::string_view::npos;
  if (consonantY) return word.substr(0, word.size() - 1) + "ies";
  if (word.ends_with("x") || word.ends_with("s")) return word + "es";
  return word + "s";
}

class OmissionFinder {
 public:
  OmissionFinder(const TDatabaseComparator& comparator, const TLeftOutObjects* serverChanges)
      : c_(comparator), options_(comparator.Options), serverChanges_(serverChanges) {}

  // Nodes without a pair carry no object to judge. When both sides come from the same database,
  // the later one wins its slot.
  void Visit(const TDifferenceNode& node) {
    if (!node.HasPair) return;
    TCustomSQLObject* source = nullptr;
    TCustomSQLObject* target = nullptr;
    for (TCustomSQLObject* side : {node.First, node.Second})
      if (side) (side->Database == c_.Target() ? target : source) = side;
    TCustomSQLObject* object = source ? source : target;
    // The object is inserted into seen_ before the Handled test, so an object reached again under
    // another node is skipped whether or not it was handled.
    if (!object || !DiffersItself(*object) || !seen_.insert(object).second) return;
    if (Handled(options_, source, target)) return;
    TOmission omission{object, {}, {}};
    Explain(*object, source && target, omission);
    omissions.push_back(std::move(omission));
  }

  TOmissions omissions;

 private:
  // The first branch that matches decides the reason. For example, an unticked object of an
  // unscripted kind reports the cleared script option, not "unticked".
  void Explain(TCustomSQLObject& object, bool bothSides, TOmission& omission) const {
    const KindOptions& kind = OptionsOfKind(object.Kind());
    TCustomSQLObject* parent = ParentOf(object);
    if (!KindScripted(options_, object)) {
      omission.Reason = OptionWords("script", *kind.script, "clear");
    } else if (!object.MayScript()) {
      omission.Reason = object.Encrypted ? "encrypted" : "the target's login may not create it";
    } else if (const TLeftOutObject* server = FindLeftOut(serverChanges_, object)) {
      omission.Reason = server->Reason;
      omission.Detail = server->Detail;
    } else if (!object.IsChecked()) {
      omission.Reason = WhyUnticked(object, parent);
    } else if ((bothSides || object.Database == c_.Target()) && !KindDropAllowed(options_, object) && kind.drop) {
      omission.Reason = OptionWords("drop", *kind.drop, "clear");
    } else if (const TLeftOutObject* misfit = FindLeftOut(&c_.LeftOut, object)) {
      omission.Reason = misfit->Reason;
      omission.Detail = misfit->Detail;
    } else if (const TCustomSQLObject* missing = WaitsFor(object)) {
      omission.Reason = "it waits for objects the script does not create";
      omission.Detail = "waits for " + ObjectTitle(*missing);
    } else if (parent && parent->Database == c_.Source() && !parent->Created && !KindScripted(options_, *parent)) {
      omission.Reason = "its " + AsciiLower(KindName(*parent)) + " is not scripted";
    } else {
      omission.Reason = "the script does not reach it";
    }
  }

  // An unticked object: unticked itself, or with its table or the table it
  // refers to (a foreign key), which may have been left out for a server change.
  std::string WhyUnticked(TCustomSQLObject& object, TCustomSQLObject* parent) const {
    // The parent is checked before the referenced table, and being left out for a server change
    // beats being unticked. For example, a foreign key on a ticked table whose referenced table is
    // unticked gives "the table it refers to is unticked".
    const auto* key = dynamic_cast<const TForeignKey*>(&object);
    TCustomSQLObject* referenced = key ? key->RefTable : nullptr;
    const auto about = [this](TCustomSQLObject& other, const std::string& what) -> std::string {
      if (FindLeftOut(serverChanges_, other)) return what + " is left out for a server change";
      return other.IsChecked() ? std::string() : what + " is unticked";
    };
    if (parent)
      if (std::string why = about(*parent, "its " + AsciiLower(KindName(*parent))); !why.empty()) return why;
    if (referenced)
      if (std::string why = about(*referenced, "the table it refers to"); !why.empty()) return why;
    return "unticked";
  }

  // Matches by object identity, not by name, and returns the first entry found; a null list finds
  // nothing.
  static const TLeftOutObject* FindLeftOut(const TLeftOutObjects* list, const TCustomSQLObject& object) {
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&object](const TLeftOutObject& o) { return o.Object == &object; });
    return it == list->end() ? nullptr : &*it;
  }

  // Returns the first recorded dependency of the object, even when it has several.
  const TCustomSQLObject* WaitsFor(const TCustomSQLObject& object) const {
    for (const auto& pair : c_.MissingDependencies)
      if (pair->Object == &object) return pair->DependsOn;
    return nullptr;
  }

  const TDatabaseComparator& c_;
  const ComparisonOptions& options_;
  const TLeftOutObjects* serverChanges_;
  std::unordered_set<const TCustomSQLObject*> seen_;
};

}  // namespace

// A table, view or filegroup counts as differing itself only when its structure differs, so a
// table whose only changes are in its children is not reported itself. Other kinds go by their
// osDifferent status.
bool DiffersItself(const TCustomSQLObject& object) {
  if (object.Status == osOneSideOnly) return true;
  const TObjectKind kind = object.Kind();
  if (kind == TObjectKind::Table || kind == TObjectKind::View || kind == TObjectKind::FileGroup)
    return TDifferenceTree::StructureDiffers(object);
  return object.Status == osDifferent;
}

TOmissions CollectOmissions(const TDifferenceTree& tree, const TDatabaseComparator& comparator,
                            const TLeftOutObjects* serverChanges) {
  OmissionFinder finder(comparator, serverChanges);
  // The required-users root is skipped along with everything under it.
  for (const auto& root : tree.Roots()) {
    if (root.get() == tree.RequiredUsersNode()) continue;
    std::vector<const TDifferenceNode*> stack{root.get()};
    while (!stack.empty()) {
      const TDifferenceNode* node = stack.back();
      stack.pop_back();
      finder.Visit(*node);
      // Children are pushed in reverse, so they are popped and visited in tree order (pre-order).
      for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it) stack.push_back(it->get());
    }
  }
  return std::move(finder.omissions);
}

const TOmission* FindOmission(const TOmissions& omissions, const TCustomSQLObject* object) {
  auto it = std::find_if(omissions.begin(), omissions.end(), [object](const TOmission& o) { return o.Object == object; });
  return it == omissions.end() ? nullptr : &*it;
}

// The object's name as the summary lists it: its qualified name, with " on "
// and its parent's for a child.
std::string ListedName(const TCustomSQLObject& object) {
  std::string name = object.GetQualifiedName();
  if (const TCustomSQLObject* parent = ParentOf(object)) name += " on " + parent->GetQualifiedName();
  return name;
}

// Groups keep the order in which each kind-and-reason pair first appears. Example: five tables
// with one reason and namesShown 3 give "5 differing tables left out (a, b, c and 2 more):
// reason".
std::vector<std::string> OmissionSummary(const TOmissions& omissions, std::size_t namesShown) {
  struct Group {
    std::string kind, reason;
    std::vector<std::string> names;
  };
  std::vector<Group> groups;
  for (const TOmission& omission : omissions) {
    const std::string kind = AsciiLower(KindName(*omission.Object));
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const Group& g) { return g.kind == kind && g.reason == omission.Reason; });
    if (it == groups.end()) it = groups.insert(groups.end(), Group{kind, omission.Reason, {}});
    it->names.push_back(ListedName(*omission.Object));
  }
  std::vector<std::string> lines;
  for (const Group& g : groups) {
    const std::size_t count = g.names.size();
    std::string line = std::to_string(count) + " differing " + (count == 1 ? g.kind : Plural(g.kind)) + " left out (";
    for (std::size_t i = 0; i < std::min(count, namesShown); ++i) line += (i ? ", " : "") + g.names[i];
    if (count > namesShown) line += " and " + std::to_string(count - namesShown) + " more";
    lines.push_back(line + "): " + g.reason);
  }
  return lines;
}

// One line per omission, with the detail in parentheses only when it is non-empty.
std::vector<std::string> OmissionLines(const TOmissions& omissions) {
  std::vector<std::string> lines;
  for (const TOmission& omission : omissions)
    lines.push_back("left out: " + ObjectTitle(*omission.Object) + ": " + omission.Reason +
                    (omission.Detail.empty() ? "" : " (" + omission.Detail + ")"));
  return lines;
}

}  // namespace dbv
