/*
 * Checks how SaveHistory writes a TConnections list to text lines, how LoadHistory reads them
 * back, and how FindConnection picks an entry. Each test builds entries with Entry, saves them
 * into a vector of lines, sometimes edits those lines, and then loads them into another
 * TConnections. The result is checked with ExpectSameEntry or with single fields. LoadHistory
 * returns std::nullopt on success and an error text otherwise. The tests show that a failed load
 * leaves the target history as it was, while a successful one replaces its contents.
 */
#include "connections/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dbv {
namespace {

using Lines = std::vector<std::string>;

// The four sub-objects are used through -> straight after make_unique, so a default-constructed
// TConnection must already own them. The source uses a saved SQL login whose password depends on
// the source name, which keeps entries apart; the target uses integrated security.
std::unique_ptr<TConnection> Entry(const std::string& source, const std::string& sourceDb, const std::string& target,
                                   const std::string& targetDb) {
  auto c = std::make_unique<TConnection>();
  c->Source->Name = source;
  c->Source->LastConnectedDB = sourceDb;
  c->Source->UserName = "sa";
  c->Source->SavePassword = true;
  c->Source->Password = "pw-" + source;
  c->Target->Name = target;
  c->Target->LastConnectedDB = targetDb;
  c->Target->IntegratedSecurity = true;
  // 46000.25 has a fractional part, so the round trip also checks that the time of day survives
  // formatting and parsing.
  c->LastConnected->ConnectedTime = 46000.25;
  c->SavedOptions->Options = DefaultComparisonOptions();
  c->SavedOptions->UseDefaults = true;
  return c;
}

// Compares every field that Entry sets: both servers, the connection time and the saved options.
void ExpectSameEntry(const TConnection& a, const TConnection& b) {
  EXPECT_EQ(a.Source->Name, b.Source->Name);
  EXPECT_EQ(a.Source->LastConnectedDB, b.Source->LastConnectedDB);
  EXPECT_EQ(a.Source->UserName, b.Source->UserName);
  EXPECT_EQ(a.Source->Password, b.Source->Password);
  EXPECT_EQ(a.Source->SavePassword, b.Source->SavePassword);
  EXPECT_EQ(a.Target->Name, b.Target->Name);
  EXPECT_EQ(a.Target->LastConnectedDB, b.Target->LastConnectedDB);
  EXPECT_EQ(a.Target->IntegratedSecurity, b.Target->IntegratedSecurity);
  EXPECT_EQ(a.Target->Password, b.Target->Password);
  EXPECT_DOUBLE_EQ(a.LastConnected->ConnectedTime, b.LastConnected->ConnectedTime);
  EXPECT_EQ(a.SavedOptions->Options, b.SavedOptions->Options);
  EXPECT_EQ(a.SavedOptions->UseDefaults, b.SavedOptions->UseDefaults);
}

TEST(History, WrittenAndReadBackGivesTheSameEntries) {
  TConnections history;
  history.AddConnection(Entry("[one]", "[db1]", "[two]", "[db2]"));
  history.AddConnection(Entry("[three]", "", "[four]", "[db4]"));
  // The second entry gets options that differ from the defaults, so the saved option digits
  // themselves must survive the round trip.
  history[1].SavedOptions->UseDefaults = false;
  history[1].SavedOptions->Options.EncryptOptions = {TEncryptOption::eoTriggers};
  Lines list;
  SaveHistory(history, list);
  EXPECT_EQ(list.front(), "DB Veltrix 2.0 History List");
  EXPECT_EQ(list.back(), "End of List");
  // After the title line, each connection starts with its last-connected record (class line, then
  // time), and its server records follow.
  EXPECT_EQ(list[1], "ClassName=TLastConnectedInfo");
  EXPECT_EQ(list[2], "ConnectedTime=46000.25");
  EXPECT_EQ(list[3], "ClassName=TServerInfo");

  TConnections read;
  // A stale entry in the target shows that loading replaces the history, because exactly two
  // entries remain afterwards.
  read.AddConnection(Entry("[old]", "", "[old]", ""));
  ASSERT_EQ(LoadHistory(read, list), std::nullopt);
  ASSERT_EQ(read.Count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) ExpectSameEntry(read[i], history[i]);
}

TEST(History, EntriesWithoutServerNamesAreNotWritten) {
  TConnections history;
  // Entries with an empty source or target name are left out on save, so only the third entry is
  // read back.
  history.AddConnection(Entry("", "[a]", "[t]", "[b]"));
  history.AddConnection(Entry("[s]", "[a]", "", "[b]"));
  history.AddConnection(Entry("[s]", "[a]", "[t]", "[b]"));
  Lines list;
  SaveHistory(history, list);
  TConnections read;
  ASSERT_EQ(LoadHistory(read, list), std::nullopt);
  ASSERT_EQ(read.Count(), 1u);
  EXPECT_EQ(read[0].Source->Name, "[s]");
}

TEST(History, EmptyListGivesEmptyHistory) {
  TConnections history;
  history.AddConnection(Entry("[s]", "", "[t]", ""));
  // A list with no lines at all is not an error, unlike a wrong title line, and it still clears
  // the history.
  EXPECT_EQ(LoadHistory(history, {}), std::nullopt);
  EXPECT_TRUE(history.Empty());
  Lines list;
  SaveHistory(history, list);
  EXPECT_EQ(list, (Lines{"DB Veltrix 2.0 History List", "End of List"}));
}

TEST(History, WrongFirstLineOrBrokenValueLeavesTheHistory) {
  TConnections history;
  history.AddConnection(Entry("[s]", "[a]", "[t]", "[b]"));
  EXPECT_EQ(LoadHistory(history, {"DB Veltrix 2.0 Connection List", "End of List"}),
            "List is not DB Veltrix 2.0 History List!");
  ASSERT_EQ(history.Count(), 1u);

  Lines list;
  SaveHistory(history, list);
  list[2] = "ConnectedTime=yesterday";
  auto message = LoadHistory(history, list);
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("Line 3"), std::string::npos) << *message;
  EXPECT_NE(message->find("yesterday"), std::string::npos) << *message;
  // The failed load kept the old entry rather than leaving a half-read or empty history.
  ASSERT_EQ(history.Count(), 1u);
  EXPECT_EQ(history[0].Source->Name, "[s]");
}

TEST(History, BrokenValueMessageNeverShowsThePassword) {
  TConnections history;
  history.AddConnection(Entry("[s]", "[a]", "[t]", "[b]"));
  Lines list;
  SaveHistory(history, list);
  std::string encoded;
  for (std::string& line : list) {
    // "SavePassword=" does not start with "Password=", so the next check only catches the encoded
    // password line; 9 is the length of "Password=".
    if (line.rfind("SavePassword=", 0) == 0) line = "SavePassword=perhaps";
    if (line.rfind("Password=", 0) == 0) encoded = line.substr(9);
  }
  ASSERT_FALSE(encoded.empty());
  TConnections read;
  auto message = LoadHistory(read, list);
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("perhaps"), std::string::npos) << *message;
  EXPECT_EQ(message->find(encoded), std::string::npos) << *message;
}

TEST(History, ListWithoutEndLineKeepsTheCompleteRecords) {
  TConnections history;
  history.AddConnection(Entry("[s]", "[a]", "[t]", "[b]"));
  Lines list;
  SaveHistory(history, list);
  list.pop_back();  // the options record is no longer followed by a boundary
  TConnections read;
  // The options record is the last one and no boundary follows it, so it is dropped while the
  // entry itself still loads. Its options stay as freshly constructed: UseDefaults false and an
  // empty compare set.
  ASSERT_EQ(LoadHistory(read, list), std::nullopt);
  ASSERT_EQ(read.Count(), 1u);
  EXPECT_EQ(read[0].Target->Name, "[t]");
  EXPECT_FALSE(read[0].SavedOptions->UseDefaults);
  EXPECT_TRUE(read[0].SavedOptions->Options.CompareOptions.Empty());
}

TEST(History, FindConnectionMatchesAllFourExactly) {
  TConnections history;
  history.AddConnection(Entry("[s]", "[a]", "[t]", "[b]"));
  // AddConnection returns the stored entry, so FindConnection results can be compared by address.
  // The names compare case-sensitively, and one differing database is enough to miss.
  TConnection* second = history.AddConnection(Entry("[s]", "[a]", "[t]", "[c]"));
  EXPECT_EQ(history.FindConnection("[s]", "[a]", "[t]", "[c]"), second);
  EXPECT_EQ(history.FindConnection("[s]", "[a]", "[t]", "[b]"), &history[0]);
  EXPECT_EQ(history.FindConnection("[S]", "[a]", "[t]", "[b]"), nullptr);
  EXPECT_EQ(history.FindConnection("[s]", "[a]", "[t]", "[d]"), nullptr);
}

}  // namespace
}  // namespace dbv
