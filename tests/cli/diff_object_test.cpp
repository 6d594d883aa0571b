// `diff --object`: one object of two schema files side by side.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/object_spec.h"
#include "cli_run.h"
#include "reader/database.h"
#include "support/schema_fixture.h"

namespace dbv::cli {
namespace {

using dbv::testing::FxSchema;
using testing::CliResult;
using testing::RunCliArgs;
namespace fs = std::filesystem;

// Kind words match in any case, and blanks inside are ignored, as in "Check  Constraint" with two
// blanks; "Primary Key" and "index" both map to Index.
TEST(ObjectSpec, KindWordsInAnyCaseWithOrWithoutBlanks) {
  const std::vector<std::pair<const char*, TObjectKind>> cases = {
      {"Stored Procedure", TObjectKind::StoredProcedure}, {"storedprocedure", TObjectKind::StoredProcedure},
      {"PROCEDURE", TObjectKind::StoredProcedure},        {"table", TObjectKind::Table},
      {"User Defined Type", TObjectKind::UserDefinedType}, {"userdefinedtype", TObjectKind::UserDefinedType},
      {"type", TObjectKind::UserDefinedType},              {"Check  Constraint", TObjectKind::CheckConstraint},
      {"function", TObjectKind::Function},                 {"Default", TObjectKind::Default},
      {"Rule", TObjectKind::Rule},                         {"trigger", TObjectKind::Trigger},
      {"Primary Key", TObjectKind::Index},                 {"index", TObjectKind::Index},
      // Every kind the program prints, also those without a kind caption.
      {"Bind Rule", TObjectKind::BindRule},                {"extended property", TObjectKind::ExtendedProperty},
      {"User", TObjectKind::User},                         {"full-text column", TObjectKind::FullTextColumn},
      {"FullTextCatalog", TObjectKind::FullTextCatalog},   {"Collation", TObjectKind::CollateScript},
      {"Bind Default", TObjectKind::BindDefault},          {"Permission", TObjectKind::Permission},
      {"File Group", TObjectKind::FileGroup},              {"file", TObjectKind::File},
  };
  for (const auto& [word, kind] : cases) {
    auto parsed = ParseObjectKind(word);
    ASSERT_TRUE(parsed.has_value()) << word;
    EXPECT_EQ(*parsed, kind) << word;
  }
  // Empty and blank words, abbreviations, plurals and misspellings are all rejected.
  for (const char* word : {"", " ", "proc", "tables", "store procedure", "Extended Properties", "Users"})
    EXPECT_FALSE(ParseObjectKind(word).has_value()) << word;
}

TEST(ObjectSpec, QualifiedNamesWithAndWithoutBrackets) {
  struct Case {
    const char* text;
    const char* owner;
    const char* name;
  };
  // Brackets may hold dots and a doubled `]]` for a literal `]`; an owner may be left out, giving
  // an empty Owner; an unclosed bracket must throw.
  for (const Case& c : {Case{"view:[dbo].[vOrders]", "dbo", "vOrders"}, Case{"view:dbo.vOrders", "dbo", "vOrders"},
                        Case{"view:[my.owner].[a]]b]", "my.owner", "a]b"}, Case{"view:dbo.[x.y]", "dbo", "x.y"},
                        Case{"view:[odd", "", ""}, Case{"view:vOrders", "", "vOrders"}}) {
    // An empty expected name marks a case that must throw instead of parsing.
    if (std::string(c.name).empty()) {
      EXPECT_THROW(ParseObjectSpec(c.text), std::invalid_argument) << c.text;
      continue;
    }
    ObjectSpec wanted = ParseObjectSpec(c.text);
    EXPECT_EQ(wanted.Kind, TObjectKind::View) << c.text;
    EXPECT_EQ(wanted.Owner, c.owner) << c.text;
    EXPECT_EQ(wanted.Name, c.name) << c.text;
  }
  // Refused: a missing kind prefix, three parts, an empty owner or name, text after a closing
  // bracket, and an unknown kind word.
  for (const char* bad : {"dbo.vOrders", "view:a.b.c", "view:dbo.", "view:.x", "view:[dbo]x", "view:", "widget:dbo.x"})
    EXPECT_THROW(ParseObjectSpec(bad), std::invalid_argument) << bad;
  // Brackets are added back and an inner `]` is doubled again: name a]b gives [a]]b].
  EXPECT_EQ(SpecQualifiedName(ParseObjectSpec("view:[my].[a]]b]")), "[my].[a]]b]");
}

class CliDiffObject : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name in the directory keeps tests of this fixture from sharing files.
    dir_ = fs::temp_directory_path() / ("dbv-cli-diffobj-" + std::to_string(::getpid()) + "-" + info->name());
    fs::create_directories(dir_);
    schema_ = dbv::testing::SampleSchema("8.00.194", 80);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Reads `schema` from a fake server into a schema file.
  std::string Write(const FxSchema& schema, const std::string& name) {
    const std::string path = (dir_ / name).string();
    dbv::testing::WriteSchemaFile(schema, path);
    return path;
  }

  // Writes the source from the sample, applies `change` for the target.
  template <typename Change>
  CliResult Diff(const char* object, Change change) {
    source_ = Write(schema_, "source.sch");
    FxSchema target = schema_;
    target.databaseName = "[shop2]";
    change(target);
    target_ = Write(target, "target.sch");
    return RunCliArgs({"diff", source_.c_str(), target_.c_str(), "--object", object, "--width", "0"});
  }

  // The rows after the header line.
  static std::vector<std::string> Rows(const std::string& out) {
    std::vector<std::string> rows;
    std::istringstream stream(out);
    std::string line;
    std::getline(stream, line);
    while (std::getline(stream, line)) rows.push_back(line);
    return rows;
  }

  fs::path dir_;
  FxSchema schema_;
  std::string source_, target_;
};

TEST_F(CliDiffObject, TheSameObjectShowsEqualRowsAndExitsZero) {
  // Object names match in any case and with or without brackets; every row of an unchanged object
  // starts with two blanks.
  for (const char* object : {"view:[dbo].[vCustomerOrders]", "View:dbo.vcustomerorders", "procedure:dbo.GetCustomer",
                             "Stored Procedure:[dbo].[GetCustomer]", "trigger:dbo.tr_vCustomerOrders",
                             "table:dbo.Customers", "User Defined Type:dbo.phone", "index:dbo.IX_Customers_Region",
                             "Primary Key:dbo.PK_Customers", "foreignkey:dbo.FK_Lines_Orders"}) {
    auto result = Diff(object, [](FxSchema&) {});
    ASSERT_EQ(result.status, kExitOk) << object << "\n" << result.err << result.out;
    EXPECT_NE(result.out.find(source_), std::string::npos) << object;
    auto rows = Rows(result.out);
    ASSERT_FALSE(rows.empty()) << object;
    for (const std::string& row : rows) EXPECT_EQ(row.substr(0, 2), "  ") << object << ": " << row;
  }
}

TEST_F(CliDiffObject, ChangedDefinitionIsMarkedAndExitsOne) {
  // Only the rule text changes; the row holding the new text must start with `~` and show the old
  // text, containing in ('A', 'B'), left of " | ".
  auto result = Diff("Rule:[dbo].[r_status]", [](FxSchema& target) {
    target.rules[0].text = "create rule r_status as @s in ('A', 'B', 'C')";
  });
  ASSERT_EQ(result.status, kExitDifferent) << result.err;
  bool marked = false;
  for (const std::string& row : Rows(result.out)) {
    if (row.find("('A', 'B', 'C')") == std::string::npos) continue;
    EXPECT_EQ(row[0], '~') << row;
    auto bar = row.find(" | ");
    ASSERT_NE(bar, std::string::npos) << row;
    EXPECT_NE(row.substr(0, bar).find("in ('A', 'B')"), std::string::npos) << row;
    marked = true;
  }
  EXPECT_TRUE(marked) << result.out;
}

TEST_F(CliDiffObject, ObjectOnOneSideOnlyShowsAnEmptyOtherSide) {
  // Removing the first procedure leaves NumProc only in the source: every row starts with `<` and
  // ends with an empty right side.
  auto result = Diff("procedure:dbo.NumProc", [](FxSchema& target) {
    target.procedures.erase(target.procedures.begin());
  });
  ASSERT_EQ(result.status, kExitDifferent) << result.err;
  auto rows = Rows(result.out);
  ASSERT_FALSE(rows.empty());
  bool sawText = false;
  for (const std::string& row : rows) {
    EXPECT_EQ(row[0], '<') << row;
    EXPECT_EQ(row.substr(row.size() - 3), " | ") << row;
    sawText = sawText || row.find("NumProc") != std::string::npos;
  }
  EXPECT_TRUE(sawText) << result.out;

  // The mirror case: only in the target.
  schema_.procedures.erase(schema_.procedures.begin());
  auto mirror = Diff("procedure:dbo.NumProc", [](FxSchema& target) {
    target.procedures = dbv::testing::SampleSchema("8.00.194", 80).procedures;
  });
  ASSERT_EQ(mirror.status, kExitDifferent) << mirror.err;
  for (const std::string& row : Rows(mirror.out)) EXPECT_EQ(row[0], '>') << row;
}

TEST_F(CliDiffObject, UnknownKindsAndMissingObjectsAreErrorsNamingThem) {
  struct Case {
    const char* object;
    const char* named;
  };
  // Each error names what was asked for: an unknown kind in quotes, a missing object as kind and
  // bracketed name (also when the name exists under another kind or owner), and a malformed name
  // as typed.
  for (const Case& c : {Case{"widget:dbo.x", "\"widget\""}, Case{"view:dbo.nowhere", "View [dbo].[nowhere]"},
                        Case{"table:[dbo].[vCustomerOrders]", "Table [dbo].[vCustomerOrders]"},
                        Case{"view:bob.vCustomerOrders", "View [bob].[vCustomerOrders]"},
                        Case{"view:dbo.a.b", "dbo.a.b"}}) {
    auto result = Diff(c.object, [](FxSchema&) {});
    EXPECT_EQ(result.status, kExitError) << c.object;
    EXPECT_NE(result.err.find(c.named), std::string::npos) << c.object << ": " << result.err;
    EXPECT_EQ(result.out, "") << c.object;
  }
  const std::string missing = (dir_ / "none.sch").string();
  // A schema file that does not exist is an error naming its path.
  auto result = RunCliArgs({"diff", missing.c_str(), missing.c_str(), "--object", "view:dbo.v"});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_NE(result.err.find(missing), std::string::npos) << result.err;
}

}  // namespace
}  // namespace dbv::cli
