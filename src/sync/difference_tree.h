#pragma once
// The difference tree of a comparison, without any window: category nodes
// per kind, one node per pair of objects, the pairs' child objects, extended
// properties under their objects, the summary category and the required
// users; the node texts, the report, and the facts a window needs to draw it
// (image index, text colour role, whether the label shows).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/text.h"
#include "sync/database_comparator.h"

namespace dbv {

struct TDifferenceNode {
  std::string Text;
  bool HasPair = false;  // false for category nodes
  // The label is not shown (a pair's node: the two object columns show the names).
  bool TextHidden = false;
  TCustomSQLObject* First = nullptr;
  TCustomSQLObject* Second = nullptr;
  TDifferenceNode* Parent = nullptr;
  int Row = 0;  // position among its siblings (the roots, for a category)
  std::vector<std::unique_ptr<TDifferenceNode>> Children;

  // The first object, or the second when there is no first.
  TCustomSQLObject* Object() const { return First ? First : Second; }
  TDifferenceNode* AddChild(std::string text, bool hasPair, TCustomSQLObject* first, TCustomSQLObject* second);
};

// The colour role of an object cell; the window picks the actual colour by
// the tick state.
enum class TCellColour { Changed, Plain, OneSideOnly };

class TDifferenceTree {
 public:
  void Clear();
  // Clears and fills the tree from the comparator's pairs.
  void Fill(TDatabaseComparator& comparator);
  // Replaces the children of the "Required Users" node with the given user
  // pairs and the objects each user owns; adds that node at the end when
  // there are pairs and it does not exist yet.
  void AddRequiredUsers(const TComparableObjectPairs& userPairs);

  // The first node in tree order whose object has the given object's name
  // (exact) and a matching owner (none on the node's object, or equal names).
  TDifferenceNode* FindObjectNode(const TCustomSQLObject& object) const;

  // One line per object node in tree order.
  Lines GetReport() const;
  // The report line of an object node without its indent: kind caption,
  // qualified name, the side it exists on alone or its state.
  static std::string ReportLine(const TDifferenceNode& node);

  // "Objects", then each side written as server.database (ver.version).
  const std::vector<std::string>& Header() const { return header_; }
  const std::vector<std::unique_ptr<TDifferenceNode>>& Roots() const { return roots_; }
  TDifferenceNode* RequiredUsersNode() const { return requiredUsers_; }
  // Visits every node in tree order (a node before its children).
  void ForEachNode(const std::function<void(TDifferenceNode&)>& visit) const;
  std::size_t NodeCount() const;
  // The tree holds at most one node after filling: nothing differs.
  bool ShowsNoDifferences() const { return NodeCount() <= 1; }

  static int ImageIndex(const TDifferenceNode& node);
  static TCellColour CellColour(const TCustomSQLObject& object);
  // Bit value 2 of the difference set of a table, view or filegroup.
  static bool StructureDiffers(const TCustomSQLObject& object);

 private:
  TDifferenceNode* AddCategory(std::string text);
  void AddPairs(TDifferenceNode& category, const TComparableObjectPairs& pairs);
  void PlaceExtendedProperties(const TComparableObjectPairs& pairs);
  // Under the node of their object; those of objects without a node under
  // a category "Permissions".
  void PlacePermissions(const TComparableObjectPairs& pairs);

  std::vector<std::unique_ptr<TDifferenceNode>> roots_;
  std::vector<std::string> header_;
  TDifferenceNode* requiredUsers_ = nullptr;
};

}  // namespace dbv
