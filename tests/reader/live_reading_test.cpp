// Whole readings over the live connection, against the TDS test server
// answering the transcribed reading batches of a fixture schema (any other
// text gets an error): the model and the schema file equal what a reading of
// the same result sets gives, the batches sent are the transcribed texts in
// order, byte for byte, and failures in the middle of a reading name the
// server and the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/connection_string.h"
#include "db/odbc_connection.h"
#include "model/text.h"
#include "reader/database.h"
#include "reader/queries.h"
#include "support/model_dump.h"
#include "support/reading_conversation.h"
#include "support/schema_fixture.h"
#include "support/tds_test_server.h"

namespace dbv {
namespace {

using testing::FxSchema;
using testing::TdsTestServer;

// The sample schema's version and compatibility level, and the TDS version the connection is
// expected to use, for one server flavour.
struct LiveFlavour {
  const char* name;
  const char* version;
  int level;
  const char* tds;
};

// Makes test output show only the flavour name.
void PrintTo(const LiveFlavour& flavour, std::ostream* out) { *out << flavour.name; }

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "ä" has two bytes and counts
// once.
std::size_t CharacterCount(const std::string& text) {
  std::size_t chars = 0;
  for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80;
  return chars;
}

// The sample schema with what a live reading must carry unchanged: names and
// texts outside ASCII and a procedure text of 20,000 characters, stored in
// syscomments pieces of 4,000.
FxSchema LiveSchema(const LiveFlavour& flavour) {
  FxSchema schema = testing::SampleSchema(flavour.version, flavour.level);
  testing::FxTable table;
  table.name = "Größe_Заказы";
  testing::FxColumn column;
  column.name = "Ärger_名前";
  column.type = "nvarchar";
  column.length = 40;
  // A collation is given only above major version 7.
  column.collation = schema.Major() > 7 ? "SQL_Latin1_General_CP1_CI_AS" : "";
  table.columns = {column};
  schema.tables.push_back(table);
  std::string text = "create procedure dbo.[Отчёт_€] as";
  // Appends numbered comment lines until at least 19950 characters.
  for (int n = 0; CharacterCount(text) < 19950; ++n) text += "\r\n-- строка " + std::to_string(n) + " «ü» 名前";
  // The tail "\r\nselect '" is 10 characters and the closing quote one more, hence the 11
  // subtracted to reach exactly 20000 characters.
  text += "\r\nselect '" + std::string(20000 - CharacterCount(text) - 11, 'x') + "'";
  testing::FxProcedure procedure;
  procedure.text = {"Отчёт_€", "dbo", text};
  schema.procedures.push_back(procedure);
  return schema;
}

class TempFolder {
 public:
  // mkdtemp fills in the X's of the pattern in place and creates a new directory.
  TempFolder() {
    char pattern[] = "/tmp/dbv-live-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Counts the entries in the folder, used to check that a failed reading left no file.
  std::size_t Count() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_), {}));
  }

 private:
  std::filesystem::path path_;
};

class LiveReadingTest : public ::testing::TestWithParam<LiveFlavour> {
 protected:
  void SetUp() override {
    if (TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed: the TDS test server cannot run";
    schema_ = LiveSchema(GetParam());
  }

  // Each test starts its own server, then connects to the schema's database as sa.
  void StartServer(const std::string& fixture, const std::vector<std::string>& switches = {}) {
    ASSERT_EQ(server_.Start(fixture, switches), "");
    OpenServerConnection(connection_, "[" + server_.DataSource() + "]", schema_.databaseName, "sa", "pw", false);
  }
  // The fixture answers the reading batches for this flavour's TDS version and the database name
  // without brackets.
  void StartServer() { StartServer(testing::TdsSchemaFixture(schema_, GetParam().tds, StripBrackets(schema_.databaseName))); }

  std::unique_ptr<TSQLDatabase> LiveModel(TReadMode mode, const std::string& file = {}) {
    auto db = std::make_unique<TSQLDatabase>(server_.DataSource(), &connection_, schema_.databaseName);
    db->SetReadMode(mode);
    if (!file.empty()) db->SetSchemaFileName(file);
    return db;
  }

  // The schema file of a reading of the same result sets through a scripted connection.
  void WriteReferenceFile(const std::string& file) { testing::WriteSchemaFile(schema_, file, server_.DataSource()); }

  // The batches the server received from the reading, without the one the
  // driver sends after login.
  std::vector<std::string> ReadingBatches() const {
    std::vector<std::string> batches = server_.Batches();
    // Leaves out the "set textsize" batch the driver sends after login.
    std::erase_if(batches, [](const std::string& b) { return b.rfind("set textsize ", 0) == 0; });
    return batches;
  }

  FxSchema schema_;
  TdsTestServer server_;
  TOdbcConnection connection_;
};

TEST_P(LiveReadingTest, LiveReadingEqualsTheReadingOfTheSchemaFile) {
  StartServer();
  TempFolder folder;
  const std::string file = folder.File("reference.sch");
  WriteReferenceFile(file);
  TSQLDatabase fromFile("", nullptr, "");
  fromFile.SetReadMode(rmSchemaFile);
  fromFile.SetSchemaFileName(file);
  fromFile.ReadSchema();

  std::unique_ptr<TSQLDatabase> live = LiveModel(rmServer);
  live->ReadSchema();
  EXPECT_EQ(connection_.TdsVersion(), GetParam().tds);
  // At major 7 the machine name is copied from the file reading, so the dump comparison covers
  // only the rest.
  if (schema_.Major() == 7) live->Server.MachineName = fromFile.Server.MachineName;
  EXPECT_EQ(testing::DumpModel(*live), testing::DumpModel(fromFile));

  const TSQLStoredProcedure* report = live->FindObject<TSQLStoredProcedure>("Отчёт_€", "dbo");
  ASSERT_NE(report, nullptr);
  const std::string& text = schema_.procedures.back().text.text;
  ASSERT_EQ(CharacterCount(text), 20000u);
  // LinesText ends the definition with a CRLF, which TrimRight removes before comparing with the
  // built text.
  EXPECT_EQ(TrimRight(LinesText(report->Definition)), text);
  const TSQLTable* table = live->FindObject<TSQLTable>("Größe_Заказы", "dbo");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Fields.size(), 1u);
  EXPECT_EQ(table->Fields[0]->Name, "Ärger_名前");
}

TEST_P(LiveReadingTest, ServerToFileWritesTheItemsOfTheReference) {
  StartServer();
  TempFolder folder;
  const std::string reference = folder.File("reference.sch");
  const std::string snapshot = folder.File("live.sch");
  WriteReferenceFile(reference);
  LiveModel(rmServerToFile, snapshot)->ReadSchema();

  testing::ExpectSameSchemaFileItems(snapshot, reference);
}

TEST_P(LiveReadingTest, TheReadingSendsItsQueriesInOrder) {
  StartServer();
  LiveModel(rmServer)->ReadSchema();
  // The transcribed reading belongs to the database "[shop]", so the name is asserted first.
  ASSERT_EQ(schema_.databaseName, "[shop]");
  const std::vector<testing::FxTranscribedBatch> expected =
      testing::TranscribedReading(testing::ConversationName(schema_));
  const std::vector<std::string> sent = ReadingBatches();
  ASSERT_EQ(sent.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(sent[i], expected[i].text) << "batch " << i << " (" << expected[i].file << ")";
  ASSERT_EQ(server_.Logins().size(), 1u);
  // tds[2] is the digit after "7.": 1 expects the login prefix tds=71000001, anything else
  // tds=70000000, both 12 characters.
  EXPECT_EQ(server_.Logins()[0].substr(0, 12), std::string("tds=") + (GetParam().tds[2] == '1' ? "71000001" : "70000000"));
}

TEST_P(LiveReadingTest, ADatabaseNameWithQuoteBracketAndUmlautsIsQuotedInEveryQuery) {
  // QuoteName doubles the closing bracket, giving "[Shop's]]Dätä]".
  schema_.databaseName = QuoteName("Shop's]Dätä");
  StartServer();
  std::unique_ptr<TSQLDatabase> live = LiveModel(rmServer);
  live->ReadSchema();
  EXPECT_EQ(live->DatabaseName, "[Shop's]]Dätä]");
  EXPECT_NE(live->FindObject<TSQLTable>("Customers", "dbo"), nullptr);
  const std::vector<std::string> sent = ReadingBatches();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "use [Shop's]]Dätä]"), sent.end());
  // At login the database name is sent unquoted, with its bracket single again.
  EXPECT_EQ(server_.Logins()[0].substr(server_.Logins()[0].find(" database=")), " database=Shop's]Dätä");
}

// The text of the reading query answered by the result set under `key`.
std::string QueryText(const FxSchema& schema, const std::string& key) {
  // An empty text is returned if no exchange has the key.
  for (const testing::FxExchange& exchange : testing::ReadingConversation(schema))
    if (exchange.key == key) return exchange.sql;
  return {};
}

// The fixture with the reply to one reading query replaced.
std::string FixtureBreaking(const std::string& fixture, const std::string& sql, const nlohmann::json& replies) {
  nlohmann::json json = nlohmann::json::parse(fixture);
  // Every rule whose text equals the query gets the new replies.
  for (auto& rule : json["batches"])
    if (rule["sql"] == sql) rule["replies"] = replies;
  return json.dump();
}

TEST_P(LiveReadingTest, AQueryErrorEndsTheReadingNamingServerAndStepAndLeavesNoFile) {
  const std::string fixture = testing::TdsSchemaFixture(schema_, GetParam().tds, StripBrackets(schema_.databaseName));
  const std::string triggers = QueryText(schema_, queries::keys::kTriggers);
  const nlohmann::json error = nlohmann::json::array(
      {{{"error", {{"number", 229}, {"severity", 14}, {"line", 12},
                   {"message", "SELECT permission denied on object 'syscomments'."}}}}});
  StartServer(FixtureBreaking(fixture, triggers, error));
  TempFolder folder;
  const std::string file = folder.File("snapshot.sch");
  std::unique_ptr<TSQLDatabase> db = LiveModel(rmServerToFile, file);
  try {
    db->ReadSchema();
    FAIL() << "the reading succeeded";
  } catch (const ESchemaReadError& e) {
    EXPECT_EQ(e.Step(), "Query Triggers");
    EXPECT_EQ(std::string(e.what()), "Reading database [shop] on server " + server_.DataSource() +
                                         " failed at step \"Query Triggers\": Line 12: SELECT permission denied on "
                                         "object 'syscomments'.");
  }
  // Neither a file in the folder nor items in the store remain after the failed step.
  EXPECT_EQ(folder.Count(), 0u);
  EXPECT_EQ(db->SchemaStore.Count(), 0u);
}

TEST_P(LiveReadingTest, ALostConnectionEndsTheReadingNamingTheStep) {
  const std::string fixture = testing::TdsSchemaFixture(schema_, GetParam().tds, StripBrackets(schema_.databaseName));
  const std::string users = QueryText(schema_, queries::keys::kUsers);
  // The server drops the connection instead of answering the users query.
  StartServer(FixtureBreaking(fixture, users, nlohmann::json::array({{{"disconnect", true}}})));
  std::unique_ptr<TSQLDatabase> db = LiveModel(rmServer);
  try {
    db->ReadSchema();
    FAIL() << "the reading succeeded";
  } catch (const ESchemaReadError& e) {
    EXPECT_EQ(e.Step(), "Users");
    EXPECT_NE(std::string(e.what()).find("on server " + server_.DataSource()), std::string::npos) << e.what();
  }
  // After the lost connection it is no longer reported as open.
  EXPECT_FALSE(connection_.IsOpen());
}

// SQL 7 over TDS 7.0, and SQL 2000 at levels 70 and 80 over TDS 7.1.
INSTANTIATE_TEST_SUITE_P(Flavours, LiveReadingTest,
                         ::testing::Values(LiveFlavour{"Sql7", "7.00.623", 70, "7.0"},
                                           LiveFlavour{"Sql2000Level70", "8.00.194", 70, "7.1"},
                                           LiveFlavour{"Sql2000Level80", "8.00.194", 80, "7.1"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace dbv
