// A model turned into its catalog and read back from the catalog's result
// sets is the model a reading of the fixture's own result sets gives: the
// comparison finds nothing under any option, and what it does not compare
// (users, permissions, server facts) is the same too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/example_schemas.h"
#include "support/script_pairs.h"
#include "support/synthetic_schema.h"
#include "sync/difference_report.h"
#include "sync/difference_tree.h"
#include "verify/catalog_from_model.h"
#include "verify/catalog_model.h"

namespace dbv::testing {
namespace {

// Turns a read model into its catalog and reads that catalog back, for several fixture schemas,
// and checks that the result is the same model. Each schema is read twice. One read becomes the
// comparator's source; the other goes through CatalogOfModel and then ModelOfCatalog to become the
// target. The comparison runs with every compare option included and must show no difference.
// Users, permissions, table and property counts, and server and database settings are then
// compared directly.
struct NamedSchema {
  const char* name;
  std::function<FxSchema()> schema;
};

// Sorted script texts, so the two sides match regardless of the order their permission lists are
// in.
std::vector<std::string> PermissionTexts(const TCustomSQLDatabase& db) {
  std::vector<std::string> texts;
  for (const TPermission* p : db.Permissions) texts.push_back(LinesText(p->CreateScript));
  std::sort(texts.begin(), texts.end());
  return texts;
}

// One line per user, joining name, login, NT flag and both role bit sets with '|', then sorted so
// list order does not matter.
std::vector<std::string> UserTexts(const TCustomSQLDatabase& db) {
  std::vector<std::string> texts;
  for (TUser* u : db.Users)
    texts.push_back(u->Name + "|" + u->LoginName + "|" + std::to_string(u->IsNtName) + "|" +
                    std::to_string(u->DbRoles.Bits()) + "|" + std::to_string(u->ServerRoles.Bits()));
  std::sort(texts.begin(), texts.end());
  return texts;
}

TEST(CatalogRoundTrip, GivesBackTheModelOfTheFixture) {
  const NamedSchema schemas[] = {
      {"sample 7.0", [] { return SampleSchema("7.00.623", 70); }},
      {"sample 2000 at level 70", [] { return SampleSchema("8.00.194", 70); }},
      {"sample 2000", Sample2000},
      {"pubs with isbn", [] { return PubsLike(true); }},
      {"rule and type", SampleWithRuleAndType},
      {"example v1", ExampleShopV1},
      {"example v2", ExampleShopV2},
      {"synthetic", [] { return SyntheticSchema({40, 20}, 2); }},
  };
  ComparisonOptions every = DefaultComparisonOptions();
  // Includes each compare option by index from 0 to kCompareOptionCount - 1.
  for (int i = 0; i < kCompareOptionCount; ++i) every.CompareOptions.Include(static_cast<TCompareOption>(i));
  for (const NamedSchema& s : schemas) {
    SCOPED_TRACE(s.name);
    const FxSchema schema = s.schema();
    TDatabaseComparator comparator;
    comparator.SetSource(ReadSchemaModel(schema, "SRC"));
    // A separate read of the same schema feeds the round trip, so the comparator's source is not
    // the object being converted.
    const std::unique_ptr<TSQLDatabase> read = ReadSchemaModel(schema, "SRC");
    comparator.SetTarget(ModelOfCatalog(CatalogOfModel(*read), "TGT"));
    comparator.SetOptions(every);
    comparator.Compare();
    TDifferenceTree tree;
    tree.Fill(comparator);
    // On failure the readable report lists every difference found.
    EXPECT_TRUE(tree.ShowsNoDifferences()) << LinesText(ReadableReport(tree, comparator));

    const TCustomSQLDatabase& original = *comparator.Source();
    const TCustomSQLDatabase& copy = *comparator.Target();
    EXPECT_EQ(PermissionTexts(copy), PermissionTexts(original));
    EXPECT_EQ(UserTexts(copy), UserTexts(original));
    EXPECT_EQ(copy.Tables.size(), original.Tables.size());
    EXPECT_EQ(copy.ExtendedProperties.size(), original.ExtendedProperties.size());
    EXPECT_EQ(copy.SelectIntoBulkCopyOn, original.SelectIntoBulkCopyOn);
    EXPECT_EQ(copy.Server.AllowUpdates, original.Server.AllowUpdates);
    EXPECT_EQ(copy.IsFullTextEnabled, original.IsFullTextEnabled);
    EXPECT_EQ(copy.UserOptions, original.UserOptions);
    EXPECT_EQ(copy.CompatibilityLevelValue, original.CompatibilityLevelValue);
    EXPECT_EQ(copy.Collation, original.Collation);
    // Stops here if only one side has a current user, so the dereference below runs only when both
    // have one.
    ASSERT_EQ(copy.CurrentUser != nullptr, original.CurrentUser != nullptr);
    if (copy.CurrentUser) {
      EXPECT_EQ(copy.CurrentUser->Name, original.CurrentUser->Name);
    }
  }
}

}  // namespace
}  // namespace dbv::testing
