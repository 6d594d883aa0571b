// The profile file: a hand-written profile read, written back, and every
// kind of fault named with its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "sync/comparison_profile.h"

namespace dbv {
namespace {

namespace fs = std::filesystem;

const char* const kProfile =
    "# the team's comparison\r\n"
    "[sides]\r\n"
    "source = ../schemas/shop-v2.sch\r\n"
    "target = mssql://deploy@dbhost:1433/shop?tds=7.1\r\n"
    "\r\n"
    "[options]\r\n"
    "compare = [coIgnoreCase,coIgnoreComments]\r\n"
    "Compare-Permissions = yes\r\n"
    "[filters]\r\n"
    "include = table:[dbo].[Order*]\r\n"
    "include = view\r\n"
    "exclude = [dbo].[tmp_*]\r\n"
    "[script]\r\n"
    "value = dbo.Products.Rank = 0\r\n"
    "file-path = shop_data2=e:\\data\\shop2.ndf\r\n";

TEST(ComparisonProfile, ReadsEveryKey) {
  const TComparisonProfile p = ParseProfile(kProfile, "/srv/team/ci/team.dbvprofile");
  EXPECT_EQ(p.Source, "/srv/team/schemas/shop-v2.sch");
  EXPECT_EQ(p.Target, "mssql://deploy@dbhost:1433/shop?tds=7.1");
  ASSERT_TRUE(p.CompareOptions.has_value());
  EXPECT_EQ(ToMemberList(*p.CompareOptions), "[coIgnoreCase,coIgnoreComments]");
  EXPECT_FALSE(p.ScriptOptions.has_value());
  EXPECT_TRUE(p.ComparePermissions);
  EXPECT_EQ(p.Include, (std::vector<std::string>{"table:[dbo].[Order*]", "view"}));
  EXPECT_EQ(p.Exclude, (std::vector<std::string>{"[dbo].[tmp_*]"}));
  EXPECT_EQ(p.Values, (std::vector<std::string>{"dbo.Products.Rank = 0"}));
  EXPECT_EQ(p.FilePaths, (std::vector<std::string>{"shop_data2=e:\\data\\shop2.ndf"}));
  // The options it leaves out are the defaults.
  EXPECT_EQ(p.Options().ScriptOptions, DefaultComparisonOptions().ScriptOptions);
  EXPECT_EQ(p.Filter().Rules().size(), 3u);
}

TEST(ComparisonProfile, WritesItBackInOneOrderWithRelativePaths) {
  const TComparisonProfile p = ParseProfile(kProfile, "/srv/team/ci/team.dbvprofile");
  EXPECT_EQ(ProfileText(p, "/srv/team/ci/team.dbvprofile"),
            "# DBVeltrix comparison profile\n"
            "\n[sides]\n"
            "source = ../schemas/shop-v2.sch\n"
            "target = mssql://deploy@dbhost:1433/shop?tds=7.1\n"
            "\n[options]\n"
            "compare = [coIgnoreCase,coIgnoreComments]\n"
            "compare-permissions = true\n"
            "\n[filters]\n"
            "include = table:[dbo].[Order*]\n"
            "include = view\n"
            "exclude = [dbo].[tmp_*]\n"
            "\n[script]\n"
            "value = dbo.Products.Rank = 0\n"
            "file-path = shop_data2=e:\\data\\shop2.ndf\n");
  // Saved elsewhere, the side still names the same file.
  const TComparisonProfile moved = ParseProfile(ProfileText(p, "/srv/other/x.dbvprofile"), "/srv/other/x.dbvprofile");
  EXPECT_EQ(moved, p);
}

TEST(ComparisonProfile, SavedAndReadFromAFile) {
  const fs::path dir = fs::temp_directory_path() / ("dbv_profile_" + std::to_string(::getpid()));
  fs::create_directories(dir / "schemas");
  const std::string path = (dir / "team.dbvprofile").string();
  TComparisonProfile p;
  p.Source = (dir / "schemas" / "a.sch").string();
  p.Target = (dir / "schemas" / "b.sch").string();
  p.ScriptOptions = DefaultComparisonOptions().ScriptOptions;
  p.Exclude = {"procedure"};
  WriteProfile(p, path);
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("source = schemas/a.sch\n"), std::string::npos) << text;
  EXPECT_EQ(ReadProfile(path), p);
  fs::remove_all(dir);
  EXPECT_THROW(ReadProfile(path), EProfileError);
}

struct FaultCase {
  const char* text;
  const char* message;  // the whole message after the file name
};

TEST(ComparisonProfile, FaultsNameTheFileAndTheLine) {
  const FaultCase cases[] = {
      {"[sides]\nsource = a.sch\nsorce = b.sch\n", "p.dbvprofile:3: unknown key \"sorce\" in section [sides]"},
      {"[sides]\n[option]\n", "p.dbvprofile:2: unknown section [option]"},
      {"source = a.sch\n", "p.dbvprofile:1: a key before the first section"},
      {"[options]\n\ncompare = [coIgnoreCase,coIgnoreCoffee]\n",
       "p.dbvprofile:3: compare: unknown option coIgnoreCoffee"},
      {"[options]\ncompare-permissions = maybe\n",
       "p.dbvprofile:2: compare-permissions: expected true or false, got \"maybe\""},
      {"[filters]\ninclude = index:[dbo].[x]\n",
       "p.dbvprofile:2: include: unknown kind \"index\" in the filter \"index:[dbo].[x]\" (kinds: table, view, "
       "procedure, function, rule, default, type)"},
      {"[script]\nfile-path = shop_data2\n",
       "p.dbvprofile:2: file-path: expected LOGICAL_NAME=PHYSICAL_PATH, got \"shop_data2\""},
      {"[sides]\nsource = a.sch\nsource = b.sch\n", "p.dbvprofile:3: \"source\" is given twice in section [sides]"},
      {"[sides]\ntarget = mssql://sa:secret@dbhost/shop\n",
       "p.dbvprofile:2: target: a server address in a profile holds no password (give it in an environment "
       "variable or at the prompt)"},
      {"[sides\n", "p.dbvprofile:1: a section line is [NAME], got \"[sides\""},
      {"[script]\nvalue\n", "p.dbvprofile:2: expected KEY = VALUE, got \"value\""},
  };
  for (const FaultCase& c : cases) {
    try {
      ParseProfile(c.text, "p.dbvprofile");
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const EProfileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace dbv
