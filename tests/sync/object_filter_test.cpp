// Object filters: the name patterns, the rules as written, and the example
// pair compared and scripted with objects filtered out.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/example_schemas.h"
#include "support/schema_fixture.h"
#include "sync/difference_tree.h"
#include "sync/difference_words.h"
#include "sync/object_filter.h"
#include "sync/value_proposals.h"

namespace dbv {
namespace {

// One check: the pattern, the name, and whether MatchesNamePattern should accept it.
struct PatternCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// '*' takes any run of characters, including none ("Order*" accepts "Order"), while '?' takes
// exactly one, so "Order?" rejects both "Order" and "OrderLines". The whole name must match, so
// "Order*" rejects "LegacyOrders". "a*b*c" accepts "aXbYbZc" by trying a later b, but rejects
// "aXcYb" because the order is wrong. In the last two cases '?' stands for one character that
// spans more than one byte.
TEST(ObjectFilter, PatternsMatchWithStarAndQuestionMarkWhateverTheCase) {
  const PatternCase cases[] = {
      {"Orders", "Orders", true},
      {"orders", "ORDERS", true},
      {"Order*", "OrderLines", true},
      {"Order*", "Orders", true},
      {"Order*", "Order", true},
      {"Order*", "LegacyOrders", false},
      {"*Lines", "OrderLines", true},
      {"*Lines", "OrderLine", false},
      {"Order?", "Orders", true},
      {"Order?", "Order", false},
      {"Order?", "OrderLines", false},
      {"*", "", true},
      {"?", "", false},
      {"*o*e*", "vOrderSummary", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXcYb", false},
      {"K?hl", "K\xC3\xBChl", true},
      {"K\xC3\x9C*", "k\xC3\xBChl", true},  // Ü and ü: the case mapping covers more than ASCII
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(MatchesNamePattern(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

TEST(ObjectFilter, RulesAreKindsAndOwnerNamePatterns) {
  // Spaces around the word are trimmed and "Procedure" maps to the StoredProcedure kind. Both
  // patterns stay empty, and the second argument becomes Include.
  const TFilterRule kindOnly = TObjectFilter::ParseRule(" Procedure ", false);
  EXPECT_EQ(kindOnly.Kind, TObjectKind::StoredProcedure);
  EXPECT_TRUE(kindOnly.OwnerPattern.empty());
  EXPECT_TRUE(kindOnly.NamePattern.empty());
  EXPECT_FALSE(kindOnly.Include);

  // Kind, colon, then owner and name in brackets; the brackets are stripped from the patterns and
  // Text keeps the rule as written.
  const TFilterRule both = TObjectFilter::ParseRule("table:[dbo].[Order*]", true);
  EXPECT_EQ(both.Kind, TObjectKind::Table);
  EXPECT_EQ(both.OwnerPattern, "dbo");
  EXPECT_EQ(both.NamePattern, "Order*");
  EXPECT_EQ(both.Text, "table:[dbo].[Order*]");

  // Inside brackets "]]" stands for one "]" and a dot does not split, so the single part is the
  // name pattern "a.b]c" with no kind and no owner.
  const TFilterRule nameOnly = TObjectFilter::ParseRule("[a.b]]c]", true);
  EXPECT_FALSE(nameOnly.Kind.has_value());
  EXPECT_TRUE(nameOnly.OwnerPattern.empty());
  EXPECT_EQ(nameOnly.NamePattern, "a.b]c");

  // Without brackets a dot splits the owner from the name.
  const TFilterRule twoParts = TObjectFilter::ParseRule("sales.*", true);
  EXPECT_EQ(twoParts.OwnerPattern, "sales");
  EXPECT_EQ(twoParts.NamePattern, "*");

  // A word that names no kind is a name: "trigger" matches objects named so.
  EXPECT_EQ(TObjectFilter::ParseRule("trigger", true).NamePattern, "trigger");
  // Each of these throws std::invalid_argument: an empty rule, a kind word the parser refuses
  // ("index"), an unclosed bracket, three dotted parts, an empty name after the dot, and a bare
  // colon.
  for (const char* bad : {"", "index:[dbo].[x]", "table:[dbo].[x", "a.b.c", "table:[dbo].", " : "})
    EXPECT_THROW(TObjectFilter::ParseRule(bad, true), std::invalid_argument) << bad;
}

// The tree as "Kind name" lines, children indented.
std::vector<std::string> TreeLines(const TDifferenceTree& tree) {
  // Only paired nodes with an object become lines, so category roots are skipped; a node is
  // indented when its parent is itself a paired node.
  std::vector<std::string> lines;
  tree.ForEachNode([&](TDifferenceNode& node) {
    if (!node.HasPair || !node.Object()) return;
    const bool child = node.Parent && node.Parent->HasPair;
    lines.push_back((child ? "  " : "") + KindName(*node.Object()) + " " + node.Object()->GetQualifiedName());
  });
  return lines;
}

// The example pair, version 2 the source and version 1 the target, compared
// with the filter.
struct FilteredExamples {
  // Version 2 of the example schema is the source and version 1 the target. The filter is set
  // before Compare, and Fill runs last on the result.
  explicit FilteredExamples(const TObjectFilter& filter) {
    comparator.SetSource(testing::ReadSchemaModel(testing::ExampleShopV2(), "SRC"));
    comparator.SetTarget(testing::ReadSchemaModel(testing::ExampleShopV1(), "TGT"));
    // Every script and drop option: a changed view is dropped and created again.
    ComparisonOptions options = DefaultComparisonOptions();
    // Every script option is switched on by its index, from 0 to kScriptOptionCount - 1.
    for (int i = 0; i < kScriptOptionCount; ++i) options.ScriptOptions.Include(static_cast<TScriptOption>(i));
    comparator.SetOptions(options);
    comparator.SetFilter(filter);
    comparator.Compare();
    tree.Fill(comparator);
  }
  // If the first build leaves ScriptComplete false, every proposed value in NewFieldList is taken
  // and the script is built once more. The returned reference points at the comparator's script
  // and lives as long as the fixture.
  const Lines& Script() {
    comparator.BuildScript();
    if (!comparator.ScriptComplete) {
      RecommendAllValues(comparator.NewFieldList);
      comparator.BuildScript();
    }
    return comparator.SyncScript;
  }
  TDatabaseComparator comparator;
  TDifferenceTree tree;
};

// Include rules are added before exclude rules.
TObjectFilter Filter(std::vector<std::string> include, std::vector<std::string> exclude) {
  TObjectFilter filter;
  for (const std::string& text : include) filter.Include(text);
  for (const std::string& text : exclude) filter.Exclude(text);
  return filter;
}

// A case-insensitive substring search over all script lines, with both sides lowered by AnsiLower.
bool Mentions(const Lines& script, const std::string& text) {
  return std::any_of(script.begin(), script.end(), [&](const std::string& line) {
    return AnsiLower(line).find(AnsiLower(text)) != std::string::npos;
  });
}

// With no rules, every difference is a node, each table's children follow it, and the final line
// comes from the summary root.
TEST(ObjectFilter, WithoutRulesTheExampleTreeIsWhole) {
  FilteredExamples examples(TObjectFilter{});
  // The differences the example pair was built to have.
  EXPECT_EQ(TreeLines(examples.tree), (std::vector<std::string>{
                                          "User Defined Type [dbo].[amount]",
                                          "Rule [dbo].[r_positive]",
                                          "Default [dbo].[d_zero]",
                                          "Table [dbo].[Customers]",
                                          "  Column Default [DF_Customers_IsActive]",
                                          "  Extended Property [dbo].[MS_Description]",
                                          "Table [dbo].[OrderLines]",
                                          "  Primary Key [dbo].[PK_OrderLines]",
                                          "  Foreign Key [dbo].[FK_OrderLines_Orders]",
                                          "  Foreign Key [dbo].[FK_OrderLines_Products]",
                                          "  Check Constraint [CK_OrderLines_Qty]",
                                          "Table [dbo].[Orders]",
                                          "  Trigger [dbo].[tr_Orders_Insert]",
                                          "Table [dbo].[Products]",
                                          "  Bind Rule [dbo].[r_positive]",
                                          "  Bind Default [dbo].[d_zero]",
                                          "Table [dbo].[LegacyNotes]",
                                          "View [dbo].[vOrderSummary]",
                                          "Stored Procedure [dbo].[GetCustomerOrders]",
                                          "Extended Property [dbo].[MS_Description]",  // the summary: the customers'
                                      }));
}

TEST(ObjectFilter, ExcludedObjectsLeaveTheTreeWithTheirChildren) {
  // "table:[DBO].[order*]" removes Orders and OrderLines even though its case differs from theirs,
  // "procedure" removes the stored procedure, and "Legacy?otes" removes LegacyNotes. Their keys
  // and trigger go with them, while everything else stays, the summary included.
  FilteredExamples examples(Filter({}, {"table:[DBO].[order*]", "procedure", "[dbo].[Legacy?otes]"}));
  EXPECT_EQ(TreeLines(examples.tree), (std::vector<std::string>{
                                          "User Defined Type [dbo].[amount]",
                                          "Rule [dbo].[r_positive]",
                                          "Default [dbo].[d_zero]",
                                          "Table [dbo].[Customers]",
                                          "  Column Default [DF_Customers_IsActive]",
                                          "  Extended Property [dbo].[MS_Description]",
                                          "Table [dbo].[Products]",
                                          "  Bind Rule [dbo].[r_positive]",
                                          "  Bind Default [dbo].[d_zero]",
                                          "View [dbo].[vOrderSummary]",
                                          "Extended Property [dbo].[MS_Description]",
                                      }));
}

TEST(ObjectFilter, IncludedObjectsAloneAreCompared) {
  // Once include rules exist, only what they cover is compared. "table:customers" has no owner
  // pattern and still finds [dbo].[Customers], and "view" takes the view; the types, rules,
  // defaults and other tables disappear.
  FilteredExamples examples(Filter({"table:customers", "view"}, {}));
  EXPECT_EQ(TreeLines(examples.tree), (std::vector<std::string>{
                                          "Table [dbo].[Customers]",
                                          "  Column Default [DF_Customers_IsActive]",
                                          "  Extended Property [dbo].[MS_Description]",
                                          "View [dbo].[vOrderSummary]",
                                          "Extended Property [dbo].[MS_Description]",
                                      }));
}

TEST(ObjectFilter, FilteredObjectsStayOutOfTheScriptAndWhatNeedsThemIsNamed) {
  // OrderLines and LegacyNotes are excluded, so neither name may appear in the script.
  FilteredExamples examples(Filter({}, {"table:[dbo].[OrderLines]", "table:[dbo].[LegacyNotes]"}));
  const Lines& script = examples.Script();
  ASSERT_TRUE(examples.comparator.ScriptComplete);
  EXPECT_FALSE(Mentions(script, "OrderLines"));
  EXPECT_FALSE(Mentions(script, "LegacyNotes"));
  EXPECT_TRUE(Mentions(script, "DF_Customers_IsActive"));  // what is kept is still scripted
  // The new view reads the filtered table: it waits for it, as for an unticked one.
  ASSERT_EQ(examples.comparator.MissingDependencies.size(), 1u);
  // Object is the view that waits, and DependsOn is the table it needs.
  EXPECT_EQ(examples.comparator.MissingDependencies[0]->Object->GetQualifiedName(), "[dbo].[vOrderSummary]");
  EXPECT_EQ(examples.comparator.MissingDependencies[0]->DependsOn->GetQualifiedName(), "[dbo].[OrderLines]");
}

TEST(ObjectFilter, AChangedFilterComparesAgain) {
  // Compare returns true when a changed filter made it run again and false when nothing changed.
  // ViewPairs goes from 0, with views excluded, to 1 with no filter.
  FilteredExamples examples(Filter({}, {"view"}));
  EXPECT_EQ(examples.comparator.ViewPairs.size(), 0u);
  examples.comparator.SetFilter(TObjectFilter{});
  EXPECT_TRUE(examples.comparator.Compare());
  EXPECT_EQ(examples.comparator.ViewPairs.size(), 1u);
  EXPECT_FALSE(examples.comparator.Compare());  // the same filter: nothing to redo
}

}  // namespace
}  // namespace dbv
