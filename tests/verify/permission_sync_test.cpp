// Permissions compared: the pairs under their objects in the tree, the
// statements the script writes for them (expected lines written by hand),
// and the script applied as the server would leaves no permission
// difference behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/example_schemas.h"
#include "support/script_pairs.h"
#include "sync/difference_tree.h"
#include "sync/script_omissions.h"
#include "verify_fixture.h"

namespace dbv::testing {
namespace {

// Checks permission comparison and sync on a fixture pair whose tables are equal and whose
// permissions alone differ. With SetComparePermissions(true), the five pairs appear under their
// own Permissions root. The script then writes GRANT, DENY and REVOKE blocks that verify with
// nothing remaining. Left off, nothing differs, and a script built that way fails verification
// when permissions are compared. Unticked pairs are left out and announced.
FxPermission Permission(std::string object, std::string action, std::string protect, std::string grantee) {
  FxPermission p;
  p.object = std::move(object);
  p.action = std::move(action);
  p.protectType = std::move(protect);
  // protectType holds strings such as GRANT, DENY or GRANT_W_GRANT.
  p.grantee = std::move(grantee);
  return p;
}

FxSchema WithPermissions(bool source) { return ExampleWithPermissions(source); }

ComparisonOptions Defaults() { return DefaultComparisonOptions(); }

// True when `block` occurs in `script` as consecutive lines.
bool HasBlock(const Lines& script, const Lines& block) {
  // Needs every line of block in order with nothing between.
  return std::search(script.begin(), script.end(), block.begin(), block.end()) != script.end();
}

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(PermissionSync, PairsShowUnderTheirObjects) {
  TDatabaseComparator comparator;
  comparator.SetSource(ReadSchemaModel(WithPermissions(true), "SRC"));
  comparator.SetTarget(ReadSchemaModel(WithPermissions(false), "TGT"));
  comparator.SetComparePermissions(true);
  comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(comparator);
  // The tables are equal: their permissions alone differ, in a category of their own.
  std::vector<std::string> lines;
  // Only nodes holding a pair give report lines; sorting makes the check independent of tree
  // order.
  tree.ForEachNode([&](TDifferenceNode& node) {
    if (node.HasPair) lines.push_back(TDifferenceTree::ReportLine(node));
  });
  std::sort(lines.begin(), lines.end());
  // "(SRC.[shop] only)" marks a permission only the source has; no marker means both have it in a
  // different form.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Permission: DELETE on [dbo].[Customers] to [clerk]  ",
                       "Permission: INSERT on [dbo].[Orders] to [clerk] (TGT.[shop] only) ",
                       "Permission: SELECT on [dbo].[Customers] to [clerk] (SRC.[shop] only) ",
                       "Permission: SELECT on [dbo].[Orders] to [auditor]  ",
                       "Permission: UPDATE([Email]) on [dbo].[Customers] to [auditor] (SRC.[shop] only) ",
                   }));
  ASSERT_EQ(tree.Roots().size(), 2u);  // Permissions and the summary of extended properties
  EXPECT_EQ(tree.Roots()[0]->Text, "Permissions");
}

TEST(PermissionSync, OffByDefaultNothingDiffers) {
  TDatabaseComparator comparator;
  comparator.SetSource(ReadSchemaModel(WithPermissions(true), "SRC"));
  comparator.SetTarget(ReadSchemaModel(WithPermissions(false), "TGT"));
  comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(comparator);
  EXPECT_TRUE(tree.ShowsNoDifferences());
}

TEST(PermissionSync, ScriptGrantsDeniesAndRevokesAndVerifies) {
  const FxSchema source = WithPermissions(true);
  const FxSchema target = WithPermissions(false);
  const VerifiedScript run = BuildAndVerify(source, &target, Defaults(), {}, true);
  ASSERT_TRUE(run.built);
  // Each statement is split into an action line and an " on ..." line, then go and a blank line.
  // The grant option revoke carries cascade because the target granted it grantable.
  const Lines expected[] = {
      {"GRANT SELECT", " on [dbo].[Customers] to [clerk]", "go", ""},
      {"DENY DELETE", " on [dbo].[Customers] to [clerk]", "go", ""},
      {"GRANT UPDATE", "([Email]) on [dbo].[Customers] to [auditor]", "go", ""},
      {"REVOKE GRANT OPTION FOR SELECT", " on [dbo].[Orders] from [auditor] cascade", "go", ""},
      {"REVOKE INSERT", " on [dbo].[Orders] from [clerk]", "go", ""},
  };
  for (const Lines& block : expected)
    EXPECT_TRUE(HasBlock(run.script, block)) << block[0] << "\n" << Joined(run.script);
  EXPECT_TRUE(run.report.Passed()) << ReportText(run);
  EXPECT_TRUE(run.report.Remaining.empty()) << ReportText(run);
}

TEST(PermissionSync, AGrantableTargetPermissionIsDeniedWithCascade) {
  FxSchema source = ExampleShopV1();
  FxSchema target = ExampleShopV1();
  source.permissions = {Permission("Orders", "SELECT", "DENY", "reporting")};
  target.permissions = {Permission("Orders", "SELECT", "GRANT_W_GRANT", "reporting")};
  const VerifiedScript run = BuildAndVerify(source, &target, Defaults(), {}, true);
  ASSERT_TRUE(run.built);
  // Denying a permission the target holds with grant option needs cascade; without it the server
  // refuses with "specify the CASCADE option".
  EXPECT_TRUE(HasBlock(run.script, {"DENY SELECT", " on [dbo].[Orders] to [reporting] cascade", "go", ""}))
      << Joined(run.script);
  EXPECT_TRUE(run.report.Passed()) << ReportText(run);
}

TEST(PermissionSync, AScriptWithoutThePermissionsDoesNotVerifyWhenTheyAreCompared) {
  const FxSchema source = WithPermissions(true);
  const FxSchema target = WithPermissions(false);
  TDatabaseComparator comparator;
  comparator.SetSource(ReadSchemaModel(source, "SRC"));
  comparator.SetTarget(ReadSchemaModel(target, "TGT"));
  // Compared without SetComparePermissions, so the script holds no permission statements.
  comparator.Compare();
  comparator.BuildScript();
  ASSERT_TRUE(comparator.ScriptComplete);
  const TVerifyReport report = VerifyScript(*comparator.Source(), *comparator.Target(),
                                            LinesText(comparator.SyncScript), comparator.Options, {}, {}, true);
  // Five unannounced differences, one for each permission pair shown in the first test.
  EXPECT_EQ(report.UnannouncedCount(), 5) << ReportText({true, {}, report, {}, {}});
}

TEST(PermissionSync, UntickedPermissionsAreLeftOutAndAnnounced) {
  TDatabaseComparator comparator;
  comparator.SetSource(ReadSchemaModel(WithPermissions(true), "SRC"));
  comparator.SetTarget(ReadSchemaModel(WithPermissions(false), "TGT"));
  comparator.SetComparePermissions(true);
  comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(comparator);
  for (const TComparableObjectPair& pair : comparator.PermissionPairs)
    static_cast<TCustomSQLObject*>(pair[0] ? pair[0] : pair[1])->SetChecked(false);
  comparator.BuildScript();
  ASSERT_TRUE(comparator.ScriptComplete);
  const TOmissions omissions = CollectOmissions(tree, comparator);
  // One omission per unticked pair, each with reason "unticked".
  EXPECT_EQ(omissions.size(), 5u);
  for (const TOmission& omission : omissions) EXPECT_EQ(omission.Reason, "unticked");
}

}  // namespace
}  // namespace dbv::testing
