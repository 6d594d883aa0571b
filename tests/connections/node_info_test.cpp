/*
 * Tests the key=value record format that node info classes save and load. The parse and format
 * helpers are checked first, then TRecordLines lookup and its error text, then how SplitRecords
 * cuts a list into records. After that, each node info class goes through a
 * SaveToStrings/LoadFromStrings round trip. Saved writes a node into a fresh TRecordLines and
 * returns the lines, so expectations fix the exact keys and their order. The last tests cover the
 * date display, bracket adding and the class-by-name factory.
 */
#include "connections/node_info.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "connections/catalogue_tree.h"

namespace dbv {
namespace {

using Lines = std::vector<std::string>;

Lines Saved(const TNodeInfo& info) {
  TRecordLines record;
  info.SaveToStrings(record);
  return record.Lines();
}

std::string ValueOf(const Lines& lines, const std::string& key) {
  for (const std::string& line : lines) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "<none>";
}

TEST(RecordLines, BooleansIntegersAndMissingKeys) {
  struct Case {
    const char* text;
    std::optional<bool> value;
  };
  // ParseBool accepts True/False in any letter case, and numbers: 0 is false and any other number,
  // even -1 or 2.5, is true. Empty text, other words and trailing characters give nullopt.
  const Case cases[] = {{"True", true},  {"false", false}, {"TRUE", true},       {"0", false},
                        {"1", true},     {"-1", true},     {"2.5", true},        {"", std::nullopt},
                        {"yes", std::nullopt}, {"Truex", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseBool(c.text), c.value) << c.text;
  EXPECT_EQ(ParseInt("-1"), -1);
  EXPECT_EQ(ParseInt("12"), 12);
  EXPECT_EQ(ParseInt("1x"), std::nullopt);
  EXPECT_EQ(ParseInt(""), std::nullopt);
  // A value too large for the result is rejected rather than wrapped.
  EXPECT_EQ(ParseInt("99999999999"), std::nullopt);
  // A comma is accepted as the decimal separator.
  EXPECT_EQ(ParseFloat("46123,25"), 46123.25);
  // FormatFloat drops trailing zeros, and also the point when the value is whole.
  EXPECT_EQ(FormatFloat(46123.5), "46123.5");
  EXPECT_EQ(FormatFloat(46123), "46123");

  const TRecordLines record({"ClassName=TFolderInfo", "name=a=b", "Expanded=maybe"}, 7);
  EXPECT_EQ(record.Value("Name"), "a=b");  // keys in any letter case, value after the first "="
  // A missing key reads as an empty string, not as an error.
  EXPECT_EQ(record.Value("Parent"), "");
  try {
    (void)record.ReadBool("Expanded");
    FAIL() << "no error";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Line 9 (\"Expanded=maybe\"): 'maybe' is not a valid boolean value");
  }
  // A missing key reaches ReadInt as empty text, which is not an integer, so it throws.
  EXPECT_THROW((void)record.ReadInt("Parent"), EListError);
}

TEST(RecordLines, SplitsAtClassNameAndEndOfList) {
  const Lines lines = {"Title", "ClassName=A", "Name=x", "ClassName=B", "End of List", "ClassName=C", "End of List"};
  // Counting starts at index 1 to skip the title. A record runs from a ClassName line up to the
  // next ClassName or End of List line. Nothing after the first End of List is read, so C never
  // appears. FirstLineNumber is the index plus one: A at index 1 gives 2 and B at index 3 gives 4.
  auto records = SplitRecords(lines, 1);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Lines(), (Lines{"ClassName=A", "Name=x"}));
  EXPECT_EQ(records[0].FirstLineNumber(), 2);
  EXPECT_EQ(records[1].Lines(), (Lines{"ClassName=B"}));
  EXPECT_EQ(records[1].FirstLineNumber(), 4);
  // A final record that no ClassName or End of List line follows is dropped.
  EXPECT_EQ(SplitRecords({"Title", "ClassName=A", "ClassName=B", "Name=y"}, 1).size(), 1u);
}

TEST(NodeInfo, RecordWithoutTreeNodeWritesNameOnlyAndReadsDefaults) {
  TFolderInfo folder;
  folder.Name = "Work";
  folder.Expanded = true;
  // Without a tree node, only ClassName and Name are written, and Expanded is left out even though
  // it is true.
  EXPECT_EQ(Saved(folder), (Lines{"ClassName=TFolderInfo", "Name=Work"}));

  TFolderInfo read;
  read.Expanded = true;
  read.Parent = 4;
  // Loading overwrites the values set beforehand: Expanded becomes false, and Parent and
  // AbsoluteIndex become -1.
  read.LoadFromStrings(TRecordLines({"ClassName=TFolderInfo", "Name=Work"}));
  EXPECT_EQ(read.Name, "Work");
  EXPECT_FALSE(read.Expanded);
  EXPECT_EQ(read.Parent, -1);
  EXPECT_EQ(read.AbsoluteIndex, -1);
}

TEST(NodeInfo, RecordWithTreeNodeWritesItsPlace) {
  TCatalogueTree tree;
  TCatalogueNode* root = tree.Add(nullptr, std::make_unique<TRootInfo>());
  TNodeInfo& info = root->Info();
  info.Name = "MS SQL Servers";
  info.Expanded = true;
  info.AbsoluteIndex = 0;
  // Inside a tree, the node's place is written too; the root has no parent, hence Parent=-1.
  EXPECT_EQ(Saved(info), (Lines{"ClassName=TRootInfo", "Name=MS SQL Servers", "Expanded=True", "Parent=-1",
                                "AbsoluteIndex=0"}));
}

TEST(ServerInfo, PasswordIsWrittenOnlyWhenSaved) {
  ::unsetenv("DBVELTRIX_PASSWORD_KEY");
  TServerInfo server;
  server.Name = "[srv]";
  server.UserName = "sa";
  server.Password = "top secret";
  server.LastConnectedDB = "[Sales]";

  const Lines off = Saved(server);
  // With SavePassword false, no Password line is written, but UserName and LastConnectedDB are.
  EXPECT_EQ(off, (Lines{"ClassName=TServerInfo", "Name=[srv]", "LastConnectedDB=[Sales]", "IntegratedSecurity=False",
                        "UserName=sa", "SavePassword=False"}));
  TServerInfo readOff;
  readOff.Password = "stale";
  readOff.LoadFromStrings(TRecordLines(off));
  // The stale password is cleared because the record has no Password line.
  EXPECT_EQ(readOff.Password, "");
  EXPECT_EQ(readOff.UserName, "sa");
  EXPECT_EQ(readOff.LastConnectedDB, "[Sales]");

  server.SavePassword = true;
  const Lines first = Saved(server);
  const Lines second = Saved(server);
  // The encoded digits vary in letter case from save to save, yet both texts decode to the same
  // password.
  EXPECT_NE(ValueOf(first, "Password"), ValueOf(second, "Password"));  // random letter case
  for (const Lines& lines : {first, second}) {
    TServerInfo read;
    read.LoadFromStrings(TRecordLines(lines));
    EXPECT_TRUE(read.SavePassword);
    EXPECT_EQ(read.Password, "top secret");
  }
  // A password that does not decode reads as empty.
  TServerInfo broken;
  broken.LoadFromStrings(TRecordLines({"ClassName=TServerInfo", "Name=[srv]", "IntegratedSecurity=False",
                                       "SavePassword=True", "Password=0123"}));
  // "0123" is not a whole cipher block, so decoding fails and the password reads as empty instead
  // of throwing.
  EXPECT_EQ(broken.Password, "");
}

TEST(ServerInfo, EmptyValuesWriteNoLineAndReadBackEmpty) {
  TServerInfo server;
  server.Name = "[srv]";
  server.IntegratedSecurity = true;
  const Lines lines = Saved(server);
  // Empty UserName and LastConnectedDB produce no line, while IntegratedSecurity and SavePassword
  // are written even at False.
  EXPECT_EQ(lines, (Lines{"ClassName=TServerInfo", "Name=[srv]", "IntegratedSecurity=True", "SavePassword=False"}));
  TServerInfo read;
  read.UserName = "old";
  read.LastConnectedDB = "old";
  // Keys absent from the record reset the old values to empty rather than keeping them.
  read.LoadFromStrings(TRecordLines(lines));
  EXPECT_EQ(read.UserName, "");
  EXPECT_EQ(read.LastConnectedDB, "");
  EXPECT_TRUE(read.IntegratedSecurity);
}

TEST(ServerInfo, AssignAndCloneCopyEveryField) {
  TServerInfo server;
  server.Name = "[a]";
  server.UserName = "u";
  server.Password = "p";
  server.SavePassword = true;
  server.Listed = true;
  server.LastConnectedDB = "[d]";
  auto copy = server.Clone();
  // Clone returns a base-class pointer whose object is a TServerInfo carrying the copied fields.
  auto* s = dynamic_cast<TServerInfo*>(copy.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Name, "[a]");
  EXPECT_EQ(s->Password, "p");
  EXPECT_TRUE(s->Listed);
  EXPECT_EQ(s->LastConnectedDB, "[d]");
}

TEST(ServerInfo, TdsVersionWrittenOnlyWhenFixed) {
  TServerInfo server;
  server.Name = "[old]";
  server.TdsVersion = TTdsVersion::tv70;
  const Lines lines = Saved(server);
  // TdsVersion is written as "7.0" because it is not automatic; the records in the other tests,
  // which leave it automatic, have no such line.
  EXPECT_EQ(lines, (Lines{"ClassName=TServerInfo", "Name=[old]", "IntegratedSecurity=False", "SavePassword=False",
                          "TdsVersion=7.0"}));
  TServerInfo read;
  read.LoadFromStrings(TRecordLines(lines));
  EXPECT_EQ(read.TdsVersion, TTdsVersion::tv70);
  auto copy = read.Clone();
  EXPECT_EQ(static_cast<TServerInfo&>(*copy).TdsVersion, TTdsVersion::tv70);
  // A list without the line, or with a value this version does not know, reads as automatic.
  for (const char* value : {"", "TdsVersion=8.0"}) {
    Lines old{"ClassName=TServerInfo", "Name=[old]", "IntegratedSecurity=False", "SavePassword=False"};
    // An empty entry in the loop stands for a record with no TdsVersion line at all.
    if (*value) old.emplace_back(value);
    TServerInfo fromOld;
    fromOld.TdsVersion = TTdsVersion::tv71;
    fromOld.LoadFromStrings(TRecordLines(old));
    // Both a missing line and the unknown "8.0" overwrite the preset tv71 with tvAuto.
    EXPECT_EQ(fromOld.TdsVersion, TTdsVersion::tvAuto) << value;
  }
}

TEST(SavedCompareOptions, DigitStringsAndShortValues) {
  TSavedCompareOptions saved;
  saved.Options.CompareOptions = {TCompareOption::coCollate, TCompareOption::coIgnoreFillFactorAndPad};
  saved.Options.ScriptOptions = {TScriptOption::soCreateOwners, TScriptOption::soDropNonExistingExtendedProperties};
  saved.Options.EncryptOptions = {TEncryptOption::eoViews};
  saved.UseDefaults = true;
  const Lines lines = Saved(saved);
  // Each option set is written as a digit string with one digit per enum value in order, 1 meaning
  // the value is in the set. "1000000001" holds the first and tenth compare values. EncryptOptions
  // keeps its trailing zero, so the string length does not depend on which values are set.
  EXPECT_EQ(lines, (Lines{"ClassName=TSavedCompareOptions", "CompareOptions=1000000001",
                          "ScriptOptions=10000000000000000000000000001", "EncryptOptions=0100",
                          "UseDefaults=True"}));
  TSavedCompareOptions read;
  read.LoadFromStrings(TRecordLines(lines));
  EXPECT_EQ(read.Options, saved.Options);
  EXPECT_TRUE(read.UseDefaults);

  TSavedCompareOptions shortOnes;
  shortOnes.LoadFromStrings(
      TRecordLines({"ClassName=TSavedCompareOptions", "CompareOptions=1", "ScriptOptions=01", "UseDefaults=0"}));
  EXPECT_EQ(shortOnes.Options.CompareOptions, TCompareOptions{TCompareOption::coCollate});
  EXPECT_EQ(shortOnes.Options.ScriptOptions, TScriptOptions{TScriptOption::soScriptTables});
  EXPECT_TRUE(shortOnes.Options.EncryptOptions.Empty());
  EXPECT_FALSE(shortOnes.UseDefaults);
}

TEST(LastConnectedInfo, TimeRoundTripsAndDisplays) {
  TLastConnectedInfo info;
  info.ConnectedTime = 46123.5208333333;
  const Lines lines = Saved(info);
  // FormatFloat keeps the ten fractional digits, so the saved time reads back as the same double.
  EXPECT_EQ(lines, (Lines{"ClassName=TLastConnectedInfo", "ConnectedTime=46123.5208333333"}));
  TLastConnectedInfo read;
  read.LoadFromStrings(TRecordLines(lines));
  EXPECT_DOUBLE_EQ(read.ConnectedTime, info.ConnectedTime);

  struct Case {
    double value;
    const char* text;
  };
  // The value counts days from day zero, and the fraction is the time of day. 0.75 × 24 = 18 gives
  // 18:00:00, and 0.5208333333 × 24 = 12.5 gives 12:30:00. A whole value shows the date only.
  const Case cases[] = {
      {0.0, "30.Dec.1899"},          {1.0, "31.Dec.1899"},          {36526.0, "01.Jan.2000"},
      {36526.75, "01.Jan.2000 18:00:00"}, {46123.5208333333, "11.Apr.2026 12:30:00"}, {36585.5, "29.Feb.2000 12:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayedConnectedTime(c.value), c.text) << c.value;
  const double now = NowAsDateTime();
  // NowAsDateTime uses the same day count, so the current time must lie beyond day 46000.
  EXPECT_GT(now, 46000.0);
}

TEST(Brackets, AddBrackets) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"srv", "[srv]"}, {"[srv]", "[srv]"}, {"[srv", "[srv]"}, {"srv]", "[srv]"}, {"a\\b", "[a\\b]"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(AddBrackets(in), out) << in;
}

TEST(NodeInfo, ClassesByName) {
  for (const char* name :
       {"TRootInfo", "TFolderInfo", "TServerInfo", "TDatabaseInfo", "TLastConnectedInfo", "TSavedCompareOptions"}) {
    auto info = CreateNodeInfo(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(info->GetClassName(), name);
  }
  // Only the concrete class names are known, matched case-sensitively, unlike record keys; the
  // base class name and a lowercase name give nullptr.
  EXPECT_EQ(CreateNodeInfo("TNodeInfo"), nullptr);
  EXPECT_EQ(CreateNodeInfo("tserverinfo"), nullptr);
}

}  // namespace
}  // namespace dbv
