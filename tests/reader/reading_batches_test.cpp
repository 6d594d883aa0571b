// The batches a full reading sends, checked against the transcribed texts in
// tests/support/reading (one list per version branch), byte for byte and in
// order; and the fixture's result sets checked against those texts: a column
// a fixture supplies must be one the query selects, so a reader that reads a
// column under another name than its query gives it cannot pass.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "reader/database.h"
#include "support/fake_connection.h"
#include "support/reading_conversation.h"
#include "support/schema_fixture.h"

namespace dbv {
namespace {

using testing::FxSchema;
using testing::FxTranscribedBatch;

struct Branch {
  const char* conversation;
  const char* version;
  int level;
};

void PrintTo(const Branch& branch, std::ostream* out) { *out << branch.conversation; }

class ReadingBatchesTest : public ::testing::TestWithParam<Branch> {
 protected:
  FxSchema Schema() const { return testing::SampleSchema(GetParam().version, GetParam().level); }
};

TEST_P(ReadingBatchesTest, TheBranchOfTheSchemaIsTheOneUnderTest) {
  EXPECT_EQ(testing::ConversationName(Schema()), GetParam().conversation);
}

TEST_P(ReadingBatchesTest, AReadingSendsTheTranscribedBatchesByteForByte) {
  const FxSchema schema = Schema();
  ASSERT_EQ(schema.databaseName, "[shop]");
  testing::FakeConnection connection;
  testing::ServeSchema(connection, schema);
  TSQLDatabase db("srv", &connection, schema.databaseName);
  db.ReadSchema();

  const std::vector<FxTranscribedBatch> expected = testing::TranscribedReading(GetParam().conversation);
  ASSERT_EQ(connection.sent.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(connection.sent[i], expected[i].text) << "batch " << i << " (" << expected[i].file << ")";
}

// Keys answered by a server procedure, a DBCC command or "select *" from a
// system table: their columns are the server's own, named by no alias.
const std::set<std::string> kServerColumns = {"Server Info", "allow updates", "Options", "FullTextCatalogs",
                                              "sp_helpsrvrolemember", "UDTs"};

std::string Escaped(const std::string& name) {
  std::string pattern;
  for (char ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') pattern += '\\';
    pattern += ch;
  }
  return pattern;
}

// Whether the text selects a column of that name: "name =" or "[name] =" (an
// alias), or "x.name" / "x.[name]" (a column taken under its own name).
bool Selects(const std::string& sql, const std::string& column) {
  const std::string name = "(" + Escaped(column) + "|\\[" + Escaped(column) + "\\])";
  const std::regex alias("(^|[^A-Za-z0-9_.\\[])" + name + "\\s*=", std::regex::icase);
  const std::regex dotted("\\." + name + "($|[^A-Za-z0-9_])", std::regex::icase);
  return std::regex_search(sql, alias) || std::regex_search(sql, dotted);
}

// The query's text and the texts of the batches that filled the temporary
// tables it reads from ("from #t" and "into #t").
std::string SelectingText(const std::vector<testing::FxExchange>& conversation, const testing::FxExchange& query) {
  std::string text = query.sql;
  const std::regex temp("from #([A-Za-z_]+)");
  for (auto it = std::sregex_iterator(query.sql.begin(), query.sql.end(), temp); it != std::sregex_iterator(); ++it)
    for (const testing::FxExchange& batch : conversation)
      if (batch.sql.find("into #" + (*it)[1].str()) != std::string::npos) text += "\r\n" + batch.sql;
  return text;
}

TEST_P(ReadingBatchesTest, EveryColumnAFixtureSuppliesIsSelectedByItsQuery) {
  const FxSchema schema = Schema();
  const std::map<std::string, ResultSet> sets = testing::BuildResultSets(schema);
  const std::vector<testing::FxExchange> conversation = testing::ReadingConversation(schema);
  for (const testing::FxExchange& exchange : conversation) {
    if (exchange.key.empty() || kServerColumns.count(exchange.key)) continue;
    const std::string text = SelectingText(conversation, exchange);
    const ResultSet& rs = sets.at(exchange.key);
    EXPECT_GT(rs.ColumnCount(), 0u) << exchange.key;
    for (std::size_t c = 0; c < rs.ColumnCount(); ++c) {
      const std::string& name = rs.Column(c).name;
      if (name.empty()) continue;  // an unnamed expression: read by position
      EXPECT_TRUE(Selects(text, name)) << exchange.key << ": column " << name << " is not selected by its query";
    }
  }
}

TEST(ReadingBatches, TheColumnCheckTellsAliasesFromOtherMentions) {
  EXPECT_TRUE(Selects("select SecurityAccount = u.name,", "SecurityAccount"));
  EXPECT_TRUE(Selects("select [Primary] =\r\n case", "Primary"));
  EXPECT_TRUE(Selects("  d.[DATA_TYPE],", "DATA_TYPE"));
  EXPECT_TRUE(Selects("       com.encrypted\r\nfrom", "encrypted"));
  EXPECT_TRUE(Selects("select [Select into/bulkcopy] =", "Select into/bulkcopy"));
  EXPECT_FALSE(Selects("select Account = u.name,", "SecurityAccount"));
  EXPECT_FALSE(Selects("where p.uid = u.uid", "name"));
  EXPECT_FALSE(Selects("select RuleName = r.name, RuleOwnerX = u.name", "RuleOwner"));
  EXPECT_FALSE(Selects("order by [Primary] desc", "Primary"));
}

INSTANTIATE_TEST_SUITE_P(Branches, ReadingBatchesTest,
                         ::testing::Values(Branch{"sql7", "7.00.623", 70}, Branch{"sql2000-level70", "8.00.194", 70},
                                           Branch{"sql2000-level80", "8.00.194", 80}),
                         [](const auto& param) {
                           std::string name = param.param.conversation;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace dbv
