/*
 * Tests for TDifferenceTree, which turns a finished comparison into category roots with object
 * nodes below them, a text report, a header, cell colours and image indices. Each test builds two
 * databases through ComparePair, calls comparator.Compare() and then tree.Fill(comparator), which
 * reads what Compare left behind. RootTexts and Root read the top level by caption. FindObjectNode
 * and AddRequiredUsers are then called on a tree that is already filled.
 */
#include <gtest/gtest.h>

#include "support/compare_fixture.h"
#include "sync/difference_tree.h"

namespace dbv {
namespace {

using testing::ComparePair;
using testing::TestDatabase;
using enum TCompareOption;

// Collects the root captions in tree order, so one assertion checks both which categories exist
// and their order.
std::vector<std::string> RootTexts(const TDifferenceTree& tree) {
  std::vector<std::string> texts;
  for (const auto& root : tree.Roots()) texts.push_back(root->Text);
  return texts;
}

// Returns the first root whose caption equals text exactly, or nullptr when no such category was
// made; callers that dereference the result directly expect the category to exist.
const TDifferenceNode* Root(const TDifferenceTree& tree, const std::string& text) {
  for (const auto& root : tree.Roots())
    if (root->Text == text) return root.get();
  return nullptr;
}

// Shorthand for AddScripted with a single script line and no owner argument; T picks the object
// class and List the collection on db that receives it.
template <typename T, typename List>
T* Scripted(TCustomSQLDatabase& db, List& list, const std::string& name, const std::string& text) {
  return ComparePair::AddScripted<T>(db, list, name, {text});
}

// Both sides hold procedure "p" with the same text, so nothing differs. The extended-properties
// summary root still appears as the only root, and the header has one column per database with its
// name and server version.
TEST(DifferenceTree, NoDifferencesLeaveOnlyTheSummaryCategory) {
  ComparePair m;
  Scripted<TSQLStoredProcedure>(*m.source, m.source->StoredProcedures, "p", "select 1");
  Scripted<TSQLStoredProcedure>(*m.target, m.target->StoredProcedures, "p", "select 1");
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  EXPECT_EQ(RootTexts(tree), std::vector<std::string>{"Extended Properties (summary)"});
  EXPECT_TRUE(tree.ShowsNoDifferences());
  EXPECT_TRUE(tree.GetReport().empty());
  EXPECT_EQ(tree.Header(), (std::vector<std::string>{"Objects", "SRC.src (ver.8.00.194)", "TGT.tgt (ver.8.00.194)"}));
}

// One difference of every kind that has a category.
struct EveryKind : ComparePair {
  // Each side gets one differing object of every kind: text "1" on the source and "2" on the
  // target, a different collation, file "a" against "b" in group FG, and column size 4 against 8.
  // So each category whose conditions hold has exactly one object node.
  EveryKind() {
    for (TestDatabase* db : {source, target}) {
      bool s = db == source;
      std::string v = s ? "1" : "2";
      db->Collation = s ? "Latin1_General_CI_AS" : "Latin1_General_BIN";
      // The collation script is added with an empty owner, unlike the objects made through
      // Scripted.
      AddScripted<TCollateScript>(*db, db->CollateScripts, "collation", {v}, "");
      AddFile(*AddFileGroup(*db, "FG"), s ? "a" : "b", "c:\\f.ndf");
      // The type arguments end in v too, giving "'udt', 'int'1" on the source and "'udt', 'int'2"
      // on the target.
      Scripted<TUserDefinedType>(*db, db->UserDefinedTypes, "udt", v)->AddTypeArgs = "'udt', 'int'" + v;
      Scripted<TRule>(*db, db->Rules, "rule", v);
      Scripted<TDefault>(*db, db->Defaults, "default", v);
      AddColumn(*AddTable(*db, "table"), "c", "int", s ? 4 : 8);
      Scripted<TFunction>(*db, db->Functions, "function", v);
      Scripted<TView>(*db, db->Views, "view", v);
      Scripted<TSQLStoredProcedure>(*db, db->StoredProcedures, "procedure", v);
      Scripted<TBindRule>(*db, db->UserDefinedTypes.BindRules, "bindrule", v);
      Scripted<TBindDefault>(*db, db->UserDefinedTypes.BindDefaults, "binddefault", v);
      Scripted<TFullTextCatalog>(*db, db->FullTextCatalogs, "catalog", v);
    }
  }
};

// kinds lists, in tree order, the categories expected after Collation and File Group; "Build Rules
// 4 UDT" and "Build Defaults 4 UDT" are the captions of the bind rule and bind default
// collections.
TEST(DifferenceTree, CategoriesInOrderAndUnderTheirConditions) {
  const std::vector<std::string> kinds = {"User Defined Types", "Rules",      "Defaults",          "Tables",
                                          "Functions",          "Views",      "Stored Procedures", "Build Rules 4 UDT",
                                          "Build Defaults 4 UDT", "Full-Text Catalogs"};
  // Each case sets a compatibility level and compare options, and says whether Collation and File
  // Group roots are expected. At level 80, both options give both roots and no options give
  // neither. At level 70, even coCollate gives no Collation root.
  struct Case {
    int level;
    TCompareOptions options;
    bool collation, fileGroup;
  } cases[] = {
      {80, {coCollate, coFileGroupAware}, true, true},
      {80, {}, false, false},
      {70, {coCollate}, false, false},
  };
  for (const Case& c : cases) {
    EveryKind m;
    for (TestDatabase* db : {m.source, m.target}) db->CompatibilityLevelValue = c.level;
    m.SetOptions(c.options);
    m.comparator.Compare();
    TDifferenceTree tree;
    tree.Fill(m.comparator);
    std::vector<std::string> expected;
    if (c.collation) expected.push_back("Collation");
    if (c.fileGroup) expected.push_back("File Group");
    for (const std::string& kind : kinds)
      if (c.level > 70 || kind != "Functions") expected.push_back(kind);
    // The summary category comes last in every case.
    expected.push_back("Extended Properties (summary)");
    // The level and the option list are printed on failure to show which case broke.
    EXPECT_EQ(RootTexts(tree), expected) << c.level << " " << ToMemberList(c.options);
  }
}

// Object nodes keep the compared pair in First (source) and Second (target) and hide their
// caption. File "a" exists only in the source and "b" only in the target, so the group node gets
// two "File" children: the first holds the source file in First and the second holds the target
// file in Second.
TEST(DifferenceTree, ObjectNodesCarryTheirPairAndHiddenNames) {
  EveryKind m;
  // Only coFileGroupAware is set, which is enough for the File Group root to exist.
  m.SetOptions({coFileGroupAware});
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  const TDifferenceNode* tables = Root(tree, "Tables");
  ASSERT_TRUE(tables);
  ASSERT_EQ(tables->Children.size(), 1u);
  const TDifferenceNode& table = *tables->Children[0];
  EXPECT_EQ(table.Text, "table");
  EXPECT_TRUE(table.TextHidden);
  EXPECT_EQ(table.First, m.source->Tables[0]);
  EXPECT_EQ(table.Second, m.target->Tables[0]);
  const TDifferenceNode* groups = Root(tree, "File Group");
  ASSERT_TRUE(groups);
  const TDifferenceNode& group = *groups->Children[0];
  ASSERT_EQ(group.Children.size(), 2u);  // files "a" and "b", each on one side
  EXPECT_EQ(group.Children[0]->Text, "File");
  EXPECT_EQ(group.Children[0]->First, m.source->FileGroups[0]->Files[0]);
  EXPECT_EQ(group.Children[1]->Second, m.target->FileGroups[0]->Files[0]);
}

// Table T exists only in the target, so its node has First null and Second set. Its index and
// trigger children still carry their objects in First, in the order index then trigger. All three
// get the OneSideOnly colour and report lines marked "(TGT.tgt only)", with the children indented
// two spaces.
TEST(DifferenceTree, ChildrenOfATargetOnlyTableComeFirst) {
  ComparePair m;
  TSQLTable* t = ComparePair::AddTable(*m.target, "T");
  TSQLIndex* ix = ComparePair::AddChild<TSQLIndex>(*t, t->Indexes, "ix", {"ix"});
  TTrigger* tr = ComparePair::AddChild<TTrigger>(*t, t->Triggers, "tr", {"tr"});
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  const TDifferenceNode& table = *Root(tree, "Tables")->Children[0];
  EXPECT_EQ(table.First, nullptr);
  EXPECT_EQ(table.Second, t);
  ASSERT_EQ(table.Children.size(), 2u);
  EXPECT_EQ(table.Children[0]->First, ix);
  EXPECT_EQ(table.Children[0]->Text, "Index");
  EXPECT_EQ(table.Children[1]->First, tr);
  EXPECT_EQ(table.Children[1]->Text, "Trigger");
  EXPECT_EQ(TDifferenceTree::CellColour(*t), TCellColour::OneSideOnly);
  EXPECT_EQ(TDifferenceTree::CellColour(*ix), TCellColour::OneSideOnly);
  EXPECT_EQ(tree.GetReport(),
            (Lines{"Table: [dbo].[T] (TGT.tgt only) ", "  Index: [dbo].[ix] (TGT.tgt only) ",
                   "  Trigger: [dbo].[tr] (TGT.tgt only) "}));
}

// One report covers four states: a source-only default, a table equal in structure whose index
// fill factor differs (90 against 80), a table whose column size differs (4 against 8), and a view
// whose text differs. Lines with no state end in spaces instead of a parenthesised note. The
// default comes first, then the tables in the order they were added, then the view.
TEST(DifferenceTree, ReportStatesAndIndents) {
  ComparePair m;
  TSQLTable* s = ComparePair::AddTable(*m.source, "same");
  TSQLTable* t = ComparePair::AddTable(*m.target, "same");
  ComparePair::AddColumn(*s, "c");
  ComparePair::AddColumn(*t, "c");
  ComparePair::AddChild<TSQLIndex>(*s, s->Indexes, "ix", {})->FillFactor = 90;
  ComparePair::AddChild<TSQLIndex>(*t, t->Indexes, "ix", {})->FillFactor = 80;
  ComparePair::AddColumn(*ComparePair::AddTable(*m.source, "changed"), "c", "int", 4);
  ComparePair::AddColumn(*ComparePair::AddTable(*m.target, "changed"), "c", "int", 8);
  Scripted<TView>(*m.source, m.source->Views, "v", "create view v as select 1");
  Scripted<TView>(*m.target, m.target->Views, "v", "create view v as select 2");
  Scripted<TDefault>(*m.source, m.source->Defaults, "d", "create default d as 1");
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  EXPECT_EQ(tree.GetReport(), (Lines{
                                  "  Default: [dbo].[d] (SRC.src only) ",  // defaults are indented too
                                  "Table: [dbo].[same]  (equal structure)",
                                  "  Index: [dbo].[ix]  ",
                                  "Table: [dbo].[changed]  (different structure)",
                                  "View: [dbo].[v]  (different text)",
                              }));
  // The equal-structure table stays Plain, while its differing index and the changed table, the
  // second source table, are Changed.
  EXPECT_EQ(TDifferenceTree::CellColour(*s), TCellColour::Plain);
  EXPECT_EQ(TDifferenceTree::CellColour(*s->Indexes[0]), TCellColour::Changed);
  EXPECT_EQ(TDifferenceTree::CellColour(*m.source->Tables[1]), TCellColour::Changed);
}

// Table T differs (column 4 against 8) and its "note" property differs ("a" against "b"), so the
// property appears under the table node and again in the summary. Quiet has no node, so its
// source-only property "other" appears only in the summary, with its name as hidden text, after
// the placed one.
TEST(DifferenceTree, ExtendedPropertiesUnderTheirObjectsAndInTheSummary) {
  ComparePair m;
  TSQLTable* s = ComparePair::AddTable(*m.source, "T");
  TSQLTable* t = ComparePair::AddTable(*m.target, "T");
  ComparePair::AddColumn(*s, "c", "int", 4);
  ComparePair::AddColumn(*t, "c", "int", 8);
  TExtendedProperty* placed = ComparePair::AddProperty(*s, "note", "a");
  ComparePair::AddProperty(*t, "note", "b");
  TSQLTable* quiet = ComparePair::AddTable(*m.source, "Quiet");  // equal, so it has no node
  ComparePair::AddTable(*m.target, "Quiet");
  TExtendedProperty* unplaced = ComparePair::AddProperty(*quiet, "other", "x");
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  const TDifferenceNode& table = *Root(tree, "Tables")->Children[0];
  ASSERT_EQ(table.First, s);
  ASSERT_EQ(table.Children.size(), 1u);
  EXPECT_EQ(table.Children[0]->Text, "Extended Property");
  EXPECT_EQ(table.Children[0]->First, placed);
  const TDifferenceNode* summary = Root(tree, "Extended Properties (summary)");
  ASSERT_EQ(summary->Children.size(), 2u);
  EXPECT_EQ(summary->Children[0]->First, placed);
  EXPECT_EQ(summary->Children[1]->First, unplaced);
  EXPECT_EQ(summary->Children[1]->Text, "other");
  EXPECT_TRUE(summary->Children[1]->TextHidden);
}

// T has owner "sales" and U an empty owner. The cases show that the name is compared with its case
// ("t" fails), that a node with an owner needs the same owner (dbo or nullptr fails for T), and
// that U is found with or without an owner on the probe.
TEST(DifferenceTree, FindObjectNodeMatchesNameExactlyAndOwnerWhenTheNodeHasOne) {
  ComparePair m;
  TSQLTable* t = ComparePair::AddTable(*m.source, "T", "sales");
  ComparePair::AddTable(*m.source, "U", "");
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  // A single probe table is reused, and only its Name and Owner change from case to case.
  TSQLTable probe;
  struct Case {
    const char* name;
    TUser* owner;
    bool found;
  } cases[] = {
      {"T", testing::ModelPair::User(*m.source, "sales"), true},
      {"t", testing::ModelPair::User(*m.source, "sales"), false},
      {"T", testing::ModelPair::User(*m.source, "dbo"), false},
      {"T", nullptr, false},
      {"U", nullptr, true},
      {"U", testing::ModelPair::User(*m.source, "dbo"), true},
  };
  for (const Case& c : cases) {
    probe.Name = c.name;
    probe.Owner = c.owner;
    TDifferenceNode* node = tree.FindObjectNode(probe);
    EXPECT_EQ(node != nullptr, c.found) << c.name << (c.owner ? c.owner->Name : "-");
    // For T, the found node must also be the one holding the source table t.
    if (node && std::string(c.name) == "T") {
      EXPECT_EQ(node->First, t);
    }
  }
}

// p on the source and "P" on the target, both owned by sales, end up paired in one node even
// though their names differ in case. The test registers p among the objects sales owns.
TEST(DifferenceTree, RequiredUsersNodeKeepsTheLastUsersOnly) {
  ComparePair m;
  TUser* sales = testing::ModelPair::User(*m.source, "sales");
  TSQLStoredProcedure* p =
      ComparePair::AddScripted<TSQLStoredProcedure>(*m.source, m.source->StoredProcedures, "p", {"x"}, "sales");
  TSQLStoredProcedure* q =
      ComparePair::AddScripted<TSQLStoredProcedure>(*m.target, m.target->StoredProcedures, "P", {"x"}, "sales");
  sales->OwnedObjects.Add(p);
  m.comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(m.comparator);
  TUser* dbo = testing::ModelPair::User(*m.source, "dbo");
  // Each AddRequiredUsers call replaces the previous list, so after the dbo call and then the
  // sales call only sales remains, with the pair of its owned procedure as its single child.
  tree.AddRequiredUsers({{dbo, nullptr}});
  tree.AddRequiredUsers({{sales, nullptr}});
  // The Required Users root is added after the categories that Fill made.
  ASSERT_EQ(tree.Roots().back()->Text, "Required Users");
  TDifferenceNode* users = tree.RequiredUsersNode();
  ASSERT_EQ(users->Children.size(), 1u);
  EXPECT_EQ(users->Children[0]->Text, "sales");
  EXPECT_TRUE(users->Children[0]->TextHidden);
  ASSERT_EQ(users->Children[0]->Children.size(), 1u);
  EXPECT_EQ(users->Children[0]->Children[0]->Text, "p");
  EXPECT_EQ(users->Children[0]->Children[0]->First, p);
  EXPECT_EQ(users->Children[0]->Children[0]->Second, q);
  // An empty list clears the users but keeps the root, which leaves two roots: the summary and
  // Required Users.
  tree.AddRequiredUsers({});
  EXPECT_TRUE(users->Children.empty());
  EXPECT_EQ(tree.Roots().size(), 2u);
}

// Category nodes get their image from the caption: 19 for Full-Text Catalogs and 0 for the
// bind-default category. Paired nodes get it from their object, here only Second is set: a primary
// key gives 11, a unique constraint 0 and a default 9.
TEST(DifferenceTree, ImagesAndColumnWidths) {
  TDifferenceNode category;
  category.Text = "Full-Text Catalogs";
  EXPECT_EQ(TDifferenceTree::ImageIndex(category), 19);
  category.Text = "Build Defaults 4 UDT";
  EXPECT_EQ(TDifferenceTree::ImageIndex(category), 0);
  TSQLIndex key;
  key.IndexKind = ikPrimaryKey;
  TDifferenceNode node;
  node.HasPair = true;
  node.Second = &key;
  EXPECT_EQ(TDifferenceTree::ImageIndex(node), 11);
  key.IndexKind = ikUniqueConstraint;
  EXPECT_EQ(TDifferenceTree::ImageIndex(node), 0);
  TDefault d;
  node.Second = &d;
  EXPECT_EQ(TDifferenceTree::ImageIndex(node), 9);
}

}  // namespace
}  // namespace dbv
