/*
 * Builds and queries the window-free difference tree of a comparison. Fill clears the tree and
 * records the header. It then adds a category root per shown kind, with one node per pair and
 * child pair nodes for tables, views and filegroups. Only after those exist are extended
 * properties and permissions placed, because placing searches the built tree; the summary category
 * is added last. AddRequiredUsers rebuilds its own root separately. Nodes own their children
 * through unique_ptr, while First, Second and Parent are non-owning pointers. Static helpers
 * derive a node's report line, image index and colour role from its objects.
 */
#include "sync/difference_tree.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace dbv {
namespace {

using enum TCompareOption;

// A pair's node: named after its object, the label itself not shown.
void NameAfterObject(TDifferenceNode& node) {
  // The node must have an object; the label holds its bare name, while the window's two object
  // columns show the sides.
  node.Text = node.Object()->Name;
  node.TextHidden = true;
}

// The child lists shown under a table, view or filegroup node, in order.
std::vector<const TComparableObjectList*> ChildLists(const TCustomSQLObject& object) {
  // Tables supply their own ordered child lists, views show indexes then triggers, filegroups
  // their files; every other kind gets no child pairs.
  if (auto* table = dynamic_cast<const TSQLTable*>(&object)) return table->ChildLists();
  if (auto* view = dynamic_cast<const TView*>(&object)) return {&view->Indexes, &view->Triggers};
  if (auto* group = dynamic_cast<const TFileGroup*>(&object)) return {&group->Files};
  return {};
}

std::string DatabaseTitle(const TCustomSQLDatabase& db) {
  // e.g. server "S1", database "Sales" and version text "8.00" give "S1.Sales (ver.8.00)".
  return db.Server.Name + "." + db.DatabaseName + " (ver." + db.Server.Version.Text + ")";
}

bool OwnersMatch(const TCustomSQLObject& nodeObject, const TCustomSQLObject& object) {
  // A node object without an owner matches any owner; otherwise both owners must exist and their
  // names must be equal (case-sensitive).
  if (!nodeObject.Owner) return true;
  return object.Owner && nodeObject.Owner->Name == object.Owner->Name;
}

// Kinds shown under another object; GetReport indents their lines by two spaces.
bool IsIndentedKind(const TCustomSQLObject& object) {
  switch (object.Kind()) {
    case TObjectKind::Index:
    case TObjectKind::Trigger:
    case TObjectKind::Permission:
    case TObjectKind::ForeignKey:
    case TObjectKind::Default:
    case TObjectKind::ExtendedProperty:
    case TObjectKind::CheckConstraint:
    case TObjectKind::BindRule:
    case TObjectKind::BindDefault:
    case TObjectKind::ColumnDefault: return true;
    default: return false;
  }
}

// Only tables and views get a state in the flat report; filegroups and all other kinds get an
// empty state.
std::string StateText(const TCustomSQLObject& object) {
  bool differs = TDifferenceTree::StructureDiffers(object);
  if (object.Kind() == TObjectKind::Table) return differs ? "(different structure)" : "(equal structure)";
  if (object.Kind() == TObjectKind::View) return differs ? "(different text)" : "(equal text)";
  return {};
}

std::string OneSideText(const TCustomSQLObject& object) {
  const TCustomSQLDatabase* db = object.Database;
  // An object without a database gives "()".
  return db ? "(" + db->Server.Name + "." + db->DatabaseName + " only)" : "()";
}

// Pre-order recursion: a node is visited before its children, then the next sibling.
void VisitNodes(const std::vector<std::unique_ptr<TDifferenceNode>>& nodes,
                const std::function<void(TDifferenceNode&)>& visit) {
  for (const auto& node : nodes) {
    visit(*node);
    VisitNodes(node->Children, visit);
  }
}

struct CategoryImage {
  std::string_view text;
  int index;
};
// Category roots are matched by exact text; "Defaults", "Build Defaults 4 UDT" and "Permissions"
// are not listed, so ImageIndex gives them 0.
constexpr std::array<CategoryImage, 13> kCategoryImages = {{{"Tables", 0},
                                                            {"User Defined Types", 1},
                                                            {"Rules", 2},
                                                            {"Functions", 3},
                                                            {"Views", 4},
                                                            {"Stored Procedures", 5},
                                                            {"Build Rules 4 UDT", 6},
                                                            {"Collation", 14},
                                                            {"Required Users", 15},
                                                            {"File Group", 16},
                                                            {"File", 17},
                                                            {"Extended Properties (summary)", 18},
                                                            {"Full-Text Catalogs", 19}}};

// Used both as the label of permission child nodes and as the kind in permission report lines.
constexpr const char* kPermissionCaption = "Permission";

// Only nodes of these kinds can receive permission children in PlacePermissions.
bool TakesPermissions(const TCustomSQLObject& object) {
  const TObjectKind kind = object.Kind();
  return kind == TObjectKind::Table || kind == TObjectKind::View || kind == TObjectKind::StoredProcedure ||
         kind == TObjectKind::Function;
}

int ObjectImage(const TCustomSQLObject& object) {
  switch (object.Kind()) {
    case TObjectKind::Table: return 0;
    case TObjectKind::UserDefinedType: return 1;
    case TObjectKind::Rule: return 2;
    case TObjectKind::Function: return 3;
    case TObjectKind::View: return 4;
    case TObjectKind::StoredProcedure: return 5;
    case TObjectKind::BindRule: return 6;
    case TObjectKind::ForeignKey: return 7;
    case TObjectKind::Trigger: return 8;
    case TObjectKind::ColumnDefault: return 9;
    case TObjectKind::CheckConstraint: return 10;
    case TObjectKind::Index: {
      // IndexKind 0 gives 11, 1 gives 12, 2 gives 0 (the table image), 3 gives 13; a larger kind
      // also gives 13.
      static constexpr std::array<int, 4> kByIndexKind = {11, 12, 0, 13};
      auto kind = static_cast<const TSQLIndex&>(object).IndexKind;
      return kind < kByIndexKind.size() ? kByIndexKind[kind] : 13;
    }
    case TObjectKind::CollateScript: return 14;
    case TObjectKind::User: return 15;
    case TObjectKind::FileGroup: return 16;
    case TObjectKind::File: return 17;
    case TObjectKind::Default: return 9;
    case TObjectKind::ExtendedProperty: return 18;
    case TObjectKind::FullTextCatalog: return 19;
    case TObjectKind::FullTextColumn: return 20;
    // Unlisted kinds share 21 with a pair node that has no object.
    default: return 21;
  }
}

}  // namespace

TDifferenceNode* TDifferenceNode::AddChild(std::string text, bool hasPair, TCustomSQLObject* first,
                                           TCustomSQLObject* second) {
  auto node = std::make_unique<TDifferenceNode>();
  node->Text = std::move(text);
  node->HasPair = hasPair;
  node->First = first;
  node->Second = second;
  node->Parent = this;
  // Row equals the child's index because children are only appended, or cleared all at once.
  node->Row = static_cast<int>(Children.size());
  Children.push_back(std::move(node));
  return Children.back().get();
}

void TDifferenceTree::Clear() {
  roots_.clear();
  // requiredUsers_ points into roots_, so it must be reset when the roots are destroyed; header_
  // is left for Fill to overwrite.
  requiredUsers_ = nullptr;
}

TDifferenceNode* TDifferenceTree::AddCategory(std::string text) {
  auto node = std::make_unique<TDifferenceNode>();
  node->Text = std::move(text);
  node->Row = static_cast<int>(roots_.size());
  roots_.push_back(std::move(node));
  return roots_.back().get();
}

// One node per pair, with the child pairs of tables, views and filegroups.
void TDifferenceTree::AddPairs(TDifferenceNode& category, const TComparableObjectPairs& pairs) {
  for (const TComparableObjectPair& pair : pairs) {
    auto* first = static_cast<TCustomSQLObject*>(pair[0]);
    auto* second = static_cast<TCustomSQLObject*>(pair[1]);
    // The label starts empty and NameAfterObject sets it from the node's object.
    TDifferenceNode* node = category.AddChild("", true, first, second);
    NameAfterObject(*node);
    // The child pairs come from the lists of the present parent, its own
    // children first: the target's when the parent exists only there.
    for (const TComparableObjectList* list : ChildLists(*node->Object())) {
      for (const TComparableObjectPair& child : list->Pairs) {
        auto* a = static_cast<TCustomSQLObject*>(child[0]);
        auto* b = static_cast<TCustomSQLObject*>(child[1]);
        // A child node's label is the kind caption of whichever side exists.
        node->AddChild((a ? a : b)->KindCaption(), true, a, b);
      }
    }
  }
}

void TDifferenceTree::Fill(TDatabaseComparator& comparator) {
  Clear();
  // A missing source or target database leaves its title empty.
  header_ = {"Objects", comparator.Source() ? DatabaseTitle(*comparator.Source()) : std::string(),
             comparator.Target() ? DatabaseTitle(*comparator.Target()) : std::string()};
  const TCompareOptions options = comparator.GetOptions().CompareOptions;
  struct Category {
    const char* text;
    const TComparableObjectPairs& pairs;
    bool shown;
  };
  // Array order is display order. Collation shows only with coCollate and a server version above
  // 70, and filegroups only with coFileGroupAware.
  const Category categories[] = {
      {"Collation", comparator.CollationPairs, options.Contains(coCollate) && comparator.ServerVersion() > 70},
      {"File Group", comparator.FileGroupPairs, options.Contains(coFileGroupAware)},
      {"User Defined Types", comparator.UDTPairs, true},
      {"Rules", comparator.RulePairs, true},
      {"Defaults", comparator.DefaultPairs, true},
      {"Tables", comparator.TablePairs, true},
      {"Functions", comparator.FunctionPairs, true},
      {"Views", comparator.ViewPairs, true},
      {"Stored Procedures", comparator.ProcedurePairs, true},
      {"Build Rules 4 UDT", comparator.UDTBindRulePairs, true},
      {"Build Defaults 4 UDT", comparator.UDTBindDefaultPairs, true},
      {"Full-Text Catalogs", comparator.FullTextCatalogPairs, true},
  };
  // A kind with no pairs adds no category.
  for (const Category& category : categories)
    if (category.shown && !category.pairs.empty()) AddPairs(*AddCategory(category.text), category.pairs);
  // Placed before the summary category exists, so FindObjectNode looks only among the object
  // categories and cannot match a summary property node.
  PlaceExtendedProperties(comparator.ExtendedPropertyPairs);
  PlacePermissions(comparator.PermissionPairs);
  // The summary repeats every property pair, including those already placed under their object.
  AddPairs(*AddCategory("Extended Properties (summary)"), comparator.ExtendedPropertyPairs);
}

void TDifferenceTree::PlaceExtendedProperties(const TComparableObjectPairs& pairs) {
  for (const TComparableObjectPair& pair : pairs) {
    // The property comes from whichever side exists, and its Parent decides the node; one without
    // a parent, or without a matching node, appears only in the summary.
    auto* property = static_cast<TExtendedProperty*>(pair[0] ? pair[0] : pair[1]);
    if (!property || !property->Parent) continue;
    // Takes the first node in tree order with the parent's exact name and a matching owner.
    if (TDifferenceNode* node = FindObjectNode(*property->Parent))
      node->AddChild(property->KindCaption(), true, static_cast<TCustomSQLObject*>(pair[0]),
                     static_cast<TCustomSQLObject*>(pair[1]));
  }
}

void TDifferenceTree::PlacePermissions(const TComparableObjectPairs& pairs) {
  // The "Permissions" category is created on first need and reused for later unmatched
  // permissions.
  TDifferenceNode* category = nullptr;
  for (const TComparableObjectPair& pair : pairs) {
    auto* first = static_cast<TCustomSQLObject*>(pair[0]);
    auto* second = static_cast<TCustomSQLObject*>(pair[1]);
    const auto& permission = static_cast<const TPermission&>(first ? *first : *second);
    TDifferenceNode* node = nullptr;
    // Walks the whole tree for each permission. Once node is set, further candidates are ignored.
    // Names compare case-insensitively through SameTextAnsi, and the candidate object must have an
    // owner.
    ForEachNode([&](TDifferenceNode& candidate) {
      const TCustomSQLObject* object = candidate.HasPair ? candidate.Object() : nullptr;
      if (node || !object || !TakesPermissions(*object)) return;
      if (SameTextAnsi(object->Name, permission.Name) && object->Owner &&
          SameTextAnsi(object->Owner->Name, permission.ObjectOwnerName))
        node = &candidate;
    });
    // The fallback category is appended after the existing roots, before the summary root that
    // Fill adds next.
    if (!node) node = category ? category : category = AddCategory("Permissions");
    node->AddChild(kPermissionCaption, true, first, second);
  }
}

void TDifferenceTree::AddRequiredUsers(const TComparableObjectPairs& userPairs) {
  // Old child nodes are destroyed while the node keeps its row; an empty list leaves an existing
  // node childless.
  if (requiredUsers_) requiredUsers_->Children.clear();
  if (userPairs.empty()) return;
  if (!requiredUsers_) requiredUsers_ = AddCategory("Required Users");
  for (const TComparableObjectPair& pair : userPairs) {
    auto* first = static_cast<TCustomSQLObject*>(pair[0]);
    auto* second = static_cast<TCustomSQLObject*>(pair[1]);
    TDifferenceNode* node = requiredUsers_->AddChild("", true, first, second);
    NameAfterObject(*node);
    auto* user = dynamic_cast<TUser*>(node->Object());
    // A pair whose object is not a TUser gets no owned-object children.
    if (!user) continue;
    for (TCustomSQLObject* owned : user->OwnedObjects) {
      // The counterpart is searched in the partner of the owned object's database, by name, the
      // user's name as owner, the parent's name and the same dynamic type; it stays null without a
      // partner.
      const TCustomSQLDatabase* other = owned->Database ? owned->Database->Partner : nullptr;
      TCustomSQLObject* counterpart = nullptr;
      if (other) {
        auto* child = dynamic_cast<TCustomChieldObject*>(owned);
        std::string parentName = child && child->Parent ? child->Parent->Name : std::string();
        const std::type_info& kind = typeid(*owned);
        counterpart = other->FindObjectIf(owned->Name, user->Name, parentName,
                                          [&kind](const TCustomSQLObject* o) { return typeid(*o) == kind; });
      }
      // The owned object always becomes First and its counterpart, possibly null, Second.
      node->AddChild(owned->Name, true, owned, counterpart);
    }
  }
}

TDifferenceNode* TDifferenceTree::FindObjectNode(const TCustomSQLObject& object) const {
  TDifferenceNode* found = nullptr;
  ForEachNode([&](TDifferenceNode& node) {
    // After the first match the remaining nodes are still visited but ignored.
    if (found || !node.HasPair) return;
    const TCustomSQLObject* nodeObject = node.Object();
    if (nodeObject && nodeObject->Name == object.Name && OwnersMatch(*nodeObject, object)) found = &node;
  });
  return found;
}

Lines TDifferenceTree::GetReport() const {
  Lines report;
  ForEachNode([&](TDifferenceNode& node) {
    if (!node.HasPair || !node.Object()) return;
    // The report is flat: only the kinds in IsIndentedKind get a fixed two-space indent, whatever
    // their depth.
    report.push_back((IsIndentedKind(*node.Object()) ? "  " : "") + ReportLine(node));
  });
  return report;
}

std::string TDifferenceTree::ReportLine(const TDifferenceNode& node) {
  const TCustomSQLObject& object = *node.Object();
  const bool both = node.First && node.Second;
  std::string oneSide = both ? std::string() : OneSideText(object);
  std::string state = both ? StateText(object) : std::string();
  const std::string kind = object.Kind() == TObjectKind::Permission ? kPermissionCaption : object.KindCaption();
  // With both sides, e.g. "Table: dbo.T  (equal structure)" has two spaces before the state; with
  // one side, e.g. "Table: dbo.T (S1.Sales only) " ends in a space.
  return kind + ": " + object.GetQualifiedName() + " " + oneSide + " " + state;
}

void TDifferenceTree::ForEachNode(const std::function<void(TDifferenceNode&)>& visit) const {
  VisitNodes(roots_, visit);
}

std::size_t TDifferenceTree::NodeCount() const {
  std::size_t count = 0;
  ForEachNode([&](TDifferenceNode&) { ++count; });
  return count;
}

int TDifferenceTree::ImageIndex(const TDifferenceNode& node) {
  // Category nodes are looked up by text; unknown texts give 0.
  if (!node.HasPair) {
    for (const CategoryImage& image : kCategoryImages)
      if (image.text == node.Text) return image.index;
    return 0;
  }
  return node.Object() ? ObjectImage(*node.Object()) : 21;
}

bool TDifferenceTree::StructureDiffers(const TCustomSQLObject& object) {
  // The same bit value 2 is tested in the difference set of each of the three kinds.
  if (auto* table = dynamic_cast<const TSQLTable*>(&object)) return (table->Differences & 2) != 0;
  if (auto* view = dynamic_cast<const TView*>(&object)) return (view->Differences & 2) != 0;
  if (auto* group = dynamic_cast<const TFileGroup*>(&object)) return (group->Differences & 2) != 0;
  return false;
}

TCellColour TDifferenceTree::CellColour(const TCustomSQLObject& object) {
  // One-sided objects are checked first. Tables, views and filegroups count as plain whenever bit
  // 2 is clear, even if other bits are set. Other kinds are plain only with status osEqual, so
  // osUndecided counts as Changed.
  if (object.Status == osOneSideOnly) return TCellColour::OneSideOnly;
  const TObjectKind kind = object.Kind();
  bool hasStructure = kind == TObjectKind::Table || kind == TObjectKind::View || kind == TObjectKind::FileGroup;
  if (hasStructure ? !StructureDiffers(object) : object.Status == osEqual) return TCellColour::Plain;
  return TCellColour::Changed;
}

}  // namespace dbv
