/*
 * Builds the readable differences report from a filled difference tree. ReportWriter walks every
 * root category except the extended-properties summary and the required-users node. It turns each
 * pair node into an indented line and feeds the node's kind and state into StateCounts. It then
 * lists those summary properties whose object got no line, tagging each with the object it sits
 * on. The listed_ set of objects already written links the two passes, so the categories must be
 * walked before AddUnplacedProperties runs. The output is the header, then the body, then one
 * summary line per kind, or "No differences" when the body is empty.
 */
#include "sync/difference_report.h"

#include <array>
#include <map>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sync/difference_words.h"
#include "sync/script_omissions.h"

namespace dbv {
namespace {

// Must equal the category text the tree's filler gives the summary root: Write skips the root with
// this text, and AddUnplacedProperties walks only that root.
constexpr std::string_view kSummaryCategory = "Extended Properties (summary)";

// The word the state of a pair uses for what is compared.
std::string ComparedPart(const TCustomSQLObject& object) {
  const TObjectKind kind = object.Kind();
  // Tables and filegroups are compared by structure, so their states read "... structure"; every
  // other kind, views included, reads "... text".
  return kind == TObjectKind::Table || kind == TObjectKind::FileGroup ? "structure" : "text";
}

// Counts of the states of one kind, in the order of first appearance.
class StateCounts {
 public:
  void Add(const std::string& kind, const std::string& state) {
    // The map orders kinds alphabetically, so kinds_ keeps their first-appearance order; the check
    // before operator[] keeps a kind from being pushed twice.
    if (!counts_.contains(kind)) kinds_.push_back(kind);
    ++counts_[kind][state];
  }
  Lines Summary() const {
    Lines lines;
    for (const std::string& kind : kinds_) {
      std::string line = "  " + kind + ":";
      for (const auto& [state, count] : Ordered(counts_.at(kind)))
        line += " " + std::to_string(count) + " " + state + ",";
      // Removes the comma after the last count, e.g. "  Table: 2 source only, 1 different
      // structure," loses its final comma.
      line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

 private:
  static std::vector<std::pair<std::string, int>> Ordered(const std::map<std::string, int>& counts) {
    // The six states PairState can return, in summary order; a state missing from this list would
    // not be shown.
    static const std::array<std::string, 6> kOrder = {"source only",    "target only",     "different structure",
                                                      "different text", "equal structure", "equal text"};
    std::vector<std::pair<std::string, int>> ordered;
    for (const std::string& state : kOrder)
      if (auto it = counts.find(state); it != counts.end()) ordered.emplace_back(state, it->second);
    return ordered;
  }

  std::vector<std::string> kinds_;
  std::map<std::string, std::map<std::string, int>> counts_;
};

class ReportWriter {
 public:
  ReportWriter(const TDifferenceTree& tree, const TDatabaseComparator& comparator)
      : tree_(tree), comparator_(comparator) {}

  Lines Write() {
    Lines report = Header();
    // Category roots give no line themselves, so their children start at depth 0; the summary root
    // is handled later by AddUnplacedProperties.
    for (const auto& root : tree_.Roots())
      if (root->Text != kSummaryCategory && root.get() != tree_.RequiredUsersNode())
        for (const auto& node : root->Children) AddNode(*node, 0);
    AddUnplacedProperties();
    report.emplace_back();
    // Empty when no category child had a pair with an object; the summary section is then left out
    // too.
    if (body_.empty()) {
      report.emplace_back("No differences");
      return report;
    }
    Append(report, body_);
    report.emplace_back();
    report.emplace_back("Summary:");
    Append(report, counts_.Summary());
    return report;
  }

 private:
  Lines Header() const {
    const ComparisonOptions& options = comparator_.Options;
    const std::vector<std::string>& header = tree_.Header();
    // Header entry 0 is "Objects"; entries 1 and 2 are the source and target titles, and a shorter
    // header leaves that name blank.
    return {"Source: " + (header.size() > 1 ? header[1] : std::string()),
            "Target: " + (header.size() > 2 ? header[2] : std::string()),
            "Compare options: " + ToMemberList(options.CompareOptions),
            "Script options: " + ToMemberList(options.ScriptOptions),
            "Encrypt options: " + ToMemberList(options.EncryptOptions)};
  }

  void AddNode(const TDifferenceNode& node, int depth, const std::string& suffix = {}) {
    const TCustomSQLObject* object = node.Object();
    // Category nodes and nodes without an object produce no line and their children are not
    // visited.
    if (!node.HasPair || !object) return;
    // Both sides are recorded so that AddUnplacedProperties can tell a property already written
    // under its object.
    listed_.insert(node.First);
    listed_.insert(node.Second);
    const std::string kind = KindName(*object);
    const std::string state = PairState(node, comparator_);
    counts_.Add(kind, state);
    body_.push_back(std::string(2 * depth, ' ') + kind + ": " + object->GetQualifiedName() + suffix + " (" + state +
                    ")");
    // Each level adds two spaces, so a child of a depth-0 pair node starts with "  ".
    for (const auto& child : node.Children) AddNode(*child, depth + 1);
  }

  // The extended properties whose object has no node, each with the object it describes.
  void AddUnplacedProperties() {
    for (const auto& root : tree_.Roots()) {
      if (root->Text != kSummaryCategory) continue;
      for (const auto& node : root->Children) {
        // A property whose object pointer was written under its object is skipped, so it appears
        // only once in the report.
        if (listed_.contains(node->Object())) continue;
        // The suffix " on owner.name" names the object the property describes when it has one.
        const TCustomSQLObject* parent = node->Object() ? ParentOf(*node->Object()) : nullptr;
        AddNode(*node, 0, parent ? " on " + parent->GetQualifiedName() : std::string());
      }
    }
  }

  const TDifferenceTree& tree_;
  const TDatabaseComparator& comparator_;
  Lines body_;
  StateCounts counts_;
  std::unordered_set<const TCustomSQLObject*> listed_;
};

}  // namespace

std::string PairState(const TDifferenceNode& node, const TDatabaseComparator& comparator) {
  const TCustomSQLObject& object = *node.Object();
  // Object() is First when present, so a lone object from the target database means the pair
  // exists only there.
  if (!node.First || !node.Second) return object.Database == comparator.Target() ? "target only" : "source only";
  // A two-sided pair is "different" or "equal" by DiffersItself on the first object, followed by
  // the compared part.
  return (DiffersItself(object) ? "different " : "equal ") + ComparedPart(object);
}

Lines ReadableReport(const TDifferenceTree& tree, const TDatabaseComparator& comparator) {
  return ReportWriter(tree, comparator).Write();
}

}  // namespace dbv
