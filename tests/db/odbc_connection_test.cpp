// The live connection against the TDS test server (tests/support/tds_server.py)
// over unixODBC and the FreeTDS driver.

#include "db/odbc_connection.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/tds_test_server.h"

namespace dbv {
namespace {

using testing::TdsTestServer;

std::string Trim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Quotes, backslashes, CR and LF are escaped; other characters pass through unchanged.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\r') {
      out += "\\r";
      continue;
    }
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// A fixture text: the version, the login sa/secret and the given batch rules
// (each a JSON object text).
std::string Fixture(const std::string& version, const std::vector<std::string>& rules = {}) {
  std::string batches;
  // Joins the rule texts with commas into the JSON array.
  for (const std::string& rule : rules) batches += (batches.empty() ? "" : ",") + rule;
  return R"({"version": ")" + version + R"(", "database": "master", "login": {"user": "sa", "password": "secret"},)" +
         R"( "batches": [)" + batches + "]}";
}

std::string Rule(const std::string& sql, const std::string& replies) {
  // A rule pairs the exact batch text with the replies the server sends for it, in order.
  return R"({"sql": )" + JsonString(sql) + R"(, "replies": [)" + replies + "]}";
}

std::string ConnectionString(const TdsTestServer& server, const std::string& password = "secret") {
  // Follows the same layout as BuildConnectionString. The default password matches the fixture's
  // login.
  return "Auto translate=False;Provider=SQLOLEDB.1;Persist Security Info=True;Initial Catalog=master;Data Source=" +
         server.DataSource() + ";Use Procedure for Prepare=0;User ID=sa;Password=" + password + ";";
}

// The EServerError that `action` throws.
template <typename Action>
EServerError Failure(Action action) {
  // Returns the caught error. If nothing was thrown, it records a failure and returns an empty
  // error so the caller's checks can still run.
  try {
    action();
  } catch (const EServerError& e) {
    return e;
  }
  ADD_FAILURE() << "no EServerError";
  return EServerError("", 0, "", 0);
}

class OdbcConnectionTest : public ::testing::Test {
 protected:
  void StartServer(const std::string& fixture, const std::vector<std::string>& switches = {}) {
    // GTEST_SKIP in this helper only leaves the helper, so each test checks IsSkipped() after
    // calling it.
    if (TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed: the TDS test server cannot run";
    const std::string failure = server_.Start(fixture, switches);
    // Start returns an empty text on success and a failure description otherwise.
    ASSERT_EQ(failure, "");
  }

  TdsTestServer server_;
  TOdbcConnection connection_;
};

// ---------------------------------------------------------------- address

TEST(ServerAddressTest, DataSourceFormsAndQuotedValues) {
  const TServerAddress plain = ParseServerAddress("Initial Catalog=pubs;Data Source=SRV;User ID=sa;Password=x;");
  EXPECT_EQ(plain.Host, "SRV");
  // With no port after the host, Port stays empty.
  EXPECT_EQ(plain.Port, "");
  EXPECT_EQ(plain.Database, "pubs");
  EXPECT_EQ(plain.UserName, "sa");
  EXPECT_EQ(plain.Password, "x");
  EXPECT_FALSE(plain.IntegratedSecurity);

  // A comma separates host and port.
  const TServerAddress withPort = ParseServerAddress("Data Source=10.0.0.5,1500;Integrated Security=SSPI;");
  EXPECT_EQ(withPort.Host, "10.0.0.5");
  EXPECT_EQ(withPort.Port, "1500");
  EXPECT_TRUE(withPort.IntegratedSecurity);

  // Keys match in any letter case and a backslash separates the instance. A value wholly enclosed
  // in double quotes may hold ";", and a doubled quote stands for one quote.
  const TServerAddress instance = ParseServerAddress("data source=HOST\\SQL2000;password=\"a;b\"\"c\";");
  EXPECT_EQ(instance.Host, "HOST");
  EXPECT_EQ(instance.Instance, "SQL2000");
  EXPECT_EQ(instance.Password, "a;b\"c");

  // The product writes values as they are: a quote that does not enclose the
  // whole value is part of it.
  EXPECT_EQ(ParseServerAddress("Data Source=h;Password=\"x;User ID=u").Password, "\"x");
  EXPECT_EQ(ParseServerAddress("Data Source=h;Password='a'b;").Password, "'a'b");
  // "(local)" becomes the loopback address.
  EXPECT_EQ(ParseServerAddress("Data Source=(local);").Host, "127.0.0.1");
}

TEST(ServerAddressTest, MissingServerOrBadPortIsAnError) {
  // Cases: no Data Source, an empty one, a non-numeric port, and a port above 65535.
  for (const char* text : {"Initial Catalog=pubs;User ID=sa;", "Data Source=;", "Data Source=host,14x3;",
                           "Data Source=host,99999;"}) {
    EXPECT_THROW(ParseServerAddress(text), EDatabaseError) << text;
  }
}

TEST(ServerAddressTest, DriverStringBracesValuesThatWouldEndIt) {
  TServerAddress address;
  address.Host = "h";
  address.UserName = "sa";
  address.Password = "p;w}d";
  TOdbcSettings settings;
  settings.Driver = "FreeTDS";
  const std::string text = BuildOdbcConnectionString(address, settings, "7.0");
  // A value holding ";" or "}" is enclosed in braces, and each "}" inside it is doubled.
  EXPECT_NE(text.find("PWD={p;w}}d};"), std::string::npos) << text;
  EXPECT_NE(text.find("TDS_Version=7.0;"), std::string::npos) << text;
  // Encryption is off unless settings.Encrypt is set, and then it is require.
  EXPECT_NE(text.find("Encryption=off;"), std::string::npos) << text;

  // Integrated security is the driver's trusted (Kerberos) login: no user or password travels.
  address.IntegratedSecurity = true;
  settings.Encrypt = true;
  const std::string trusted = BuildOdbcConnectionString(address, settings, "7.1");
  EXPECT_NE(trusted.find("Trusted_Connection=Yes;"), std::string::npos) << trusted;
  EXPECT_EQ(trusted.find("PWD="), std::string::npos) << trusted;
  EXPECT_NE(trusted.find("Encryption=require;"), std::string::npos) << trusted;
}

// ---------------------------------------------------------------- login

TEST_F(OdbcConnectionTest, LogsInWithTds71AndFallsBackTo70WhenPreLoginIsRefused) {
  for (const char* version : {"7.1", "7.0"}) {
    SCOPED_TRACE(version);
    // Each version gets its own server, which is stopped at the end of the loop before the next
    // start.
    StartServer(Fixture(version));
    if (IsSkipped()) return;
    TOdbcConnection connection;
    connection.Open(ConnectionString(server_));
    EXPECT_TRUE(connection.IsOpen());
    // With the default settings, the connection ends up on the version the server speaks.
    EXPECT_EQ(connection.TdsVersion(), version);
    EXPECT_EQ(connection.ConnectionString(), ConnectionString(server_));
    // Long text is not cut at the server's default text size.
    const std::vector<std::string> batches = server_.Batches();
    ASSERT_EQ(batches.size(), 1u);
    // The only batch sent while opening sets the text size to the largest int value.
    EXPECT_EQ(Trim(batches[0]), "set textsize 2147483647");
    connection.Close();
    EXPECT_FALSE(connection.IsOpen());
    server_.Stop();
  }
}

TEST_F(OdbcConnectionTest, AskedVersionIsKeptDespiteTdsEnvironmentVariables) {
  StartServer(Fixture("7.1"));
  if (IsSkipped()) return;
  // These variables would ask for another version and port. The login must still use 7.1 and the
  // given Data Source.
  setenv("TDSVER", "7.0", 1);
  setenv("TDSPORT", "1", 1);
  connection_.Settings().TdsVersion = TTdsVersion::tv71;
  EXPECT_NO_THROW(connection_.Open(ConnectionString(server_)));
  // Open leaves the caller's TDSVER value as it was.
  EXPECT_STREQ(std::getenv("TDSVER"), "7.0");
  unsetenv("TDSVER");
  unsetenv("TDSPORT");
  const std::vector<std::string> logins = server_.Logins();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0], "tds=71000001 user=sa database=master");
}

TEST_F(OdbcConnectionTest, Version71AskedOfA70ServerFails) {
  StartServer(Fixture("7.0"));
  if (IsSkipped()) return;
  connection_.Settings().TdsVersion = TTdsVersion::tv71;
  // With a fixed version there is no fallback, so opening fails and the error names the server.
  const EServerError e = Failure([&] { connection_.Open(ConnectionString(server_)); });
  EXPECT_NE(std::string(e.what()).find("Cannot connect to server " + server_.DataSource()), std::string::npos)
      << e.what();
  EXPECT_FALSE(connection_.IsOpen());
}

TEST_F(OdbcConnectionTest, LoginNamesAndPasswordOutsideAsciiArriveWhole) {
  for (const char* version : {"7.1", "7.0"}) {
    SCOPED_TRACE(version);
    // The password, enclosed in quotes, holds a semicolon and characters outside ASCII, some of
    // them four bytes long in UTF-8.
    StartServer(std::string(R"({"version": ")") + version +
                R"(", "login": {"user": "Jürgen", "password": "pä;ß€ 𝄞"}, "batches": []})");
    if (IsSkipped()) return;
    TOdbcConnection connection;
    connection.Open("Initial Catalog=Dätä_Заказы;Data Source=" + server_.DataSource() +
                    ";User ID=Jürgen;Password=\"pä;ß€ 𝄞\";");
    EXPECT_TRUE(connection.IsOpen());
    const std::vector<std::string> logins = server_.Logins();
    ASSERT_EQ(logins.size(), 1u);
    // The text is cut at " user=" because the version part before it differs between the two loop
    // runs.
    EXPECT_EQ(logins[0].substr(logins[0].find(" user=")), " user=Jürgen database=Dätä_Заказы");
    server_.Stop();
  }
}

TEST_F(OdbcConnectionTest, WrongLoginNamesServerButNotPassword) {
  StartServer(Fixture("7.1"));
  if (IsSkipped()) return;
  const EServerError e = Failure([&] { connection_.Open(ConnectionString(server_, "wrong-pass")); });
  const std::string message = e.what();
  // 18456 is the server's login-failure number. The message names the user and the server, but
  // neither the password nor a driver tag.
  EXPECT_EQ(e.Number(), 18456);
  EXPECT_NE(message.find("Login failed for user 'sa'."), std::string::npos) << message;
  EXPECT_NE(message.find(server_.DataSource()), std::string::npos) << message;
  EXPECT_EQ(message.find("wrong-pass"), std::string::npos) << message;
  EXPECT_EQ(message.find("[FreeTDS]"), std::string::npos) << message;
  EXPECT_FALSE(connection_.IsOpen());
}

TEST_F(OdbcConnectionTest, RejectSwitchRefusesEvenTheRightLogin) {
  // With --reject the server refuses every login.
  StartServer(Fixture("7.0"), {"--reject"});
  if (IsSkipped()) return;
  const EServerError e = Failure([&] { connection_.Open(ConnectionString(server_)); });
  EXPECT_EQ(e.Number(), 18456) << e.what();
}

TEST_F(OdbcConnectionTest, LoginTimeOut) {
  // The server waits 20 seconds before answering the login, while the timeout is 1 second, so the
  // open fails with SQLSTATE HYT00.
  StartServer(Fixture("7.1"), {"--login-delay", "20"});
  if (IsSkipped()) return;
  connection_.Settings().LoginTimeoutSeconds = 1;
  const EServerError e = Failure([&] { connection_.Open(ConnectionString(server_)); });
  EXPECT_EQ(e.SqlState(), "HYT00") << e.what();
  EXPECT_NE(std::string(e.what()).find(server_.DataSource()), std::string::npos) << e.what();
  EXPECT_FALSE(connection_.IsOpen());
}

TEST_F(OdbcConnectionTest, RefusedConnectionNamesServer) {
  if (TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed";
  // A port nobody listens on: bound and released again.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding to port 0 lets the system pick a free port, and getsockname reads it back. Closing the
  // socket leaves no listener, so the connect is refused.
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t length = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length);
  const std::string source = "127.0.0.1," + std::to_string(ntohs(addr.sin_port));
  close(s);
  const EServerError e = Failure([&] { connection_.Open("Data Source=" + source + ";User ID=sa;Password=pw;"); });
  // The message names the address as given and then, after ": ", the reason.
  EXPECT_NE(std::string(e.what()).find("Cannot connect to server " + source + ": "), std::string::npos) << e.what();
  EXPECT_FALSE(connection_.IsOpen());
}

TEST_F(OdbcConnectionTest, StatementsOnAClosedConnectionFail) {
  // The connection was never opened, so both calls throw.
  EXPECT_THROW(connection_.Execute("select 1", 30), EDatabaseError);
  EXPECT_THROW(connection_.OpenQuery("select 1", 30), EDatabaseError);
}

// ---------------------------------------------------------------- results

const char* kAllTypesColumns = R"([
  {"name": "i", "type": "int"}, {"name": "si", "type": "smallint"}, {"name": "b", "type": "bit"},
  {"name": "f", "type": "float"}, {"name": "nv", "type": "nvarchar", "length": 128},
  {"name": "v", "type": "varchar", "length": 30}, {"name": "nt", "type": "ntext"}, {"name": "t", "type": "text"},
  {"name": "d", "type": "datetime"}, {"name": "vb", "type": "varbinary", "length": 16}])";

TEST_F(OdbcConnectionTest, EveryColumnTypeWithValuesAndNulls) {
  for (const char* version : {"7.1", "7.0"}) {
    SCOPED_TRACE(version);
    // One row of values, one of nulls, and one of zeros and empty values; "0x" is an empty binary
    // value.
    const std::string rows = R"([[-7, 300, true, 2.5, "Ab", "cd", "long", "txt", "2001-02-03 04:05:06.120", "0x00ff10"],
                                  [null, null, null, null, null, null, null, null, null, null],
                                  [0, 0, false, 0.0, "", "", "", "", "1753-01-01 00:00:00", "0x"]])";
    // The batch holds CR LF, so the rule only matches if the text arrives byte for byte.
    StartServer(Fixture(version, {Rule("select *\r\nfrom t", R"({"columns": )" + std::string(kAllTypesColumns) +
                                                                R"(, "rows": )" + rows + "}")}));
    if (IsSkipped()) return;
    TOdbcConnection connection;
    connection.Open(ConnectionString(server_));
    const ResultSet rs = connection.OpenQuery("select *\r\nfrom t", 65535);
    // All integer types map to Integer, and all character and text types to String.
    const std::vector<FieldType> types{FieldType::Integer, FieldType::Integer, FieldType::Boolean, FieldType::Float,
                                       FieldType::String,  FieldType::String,  FieldType::String,  FieldType::String,
                                       FieldType::DateTime, FieldType::Binary};
    ASSERT_EQ(rs.ColumnCount(), types.size());
    for (std::size_t c = 0; c < types.size(); ++c) EXPECT_EQ(rs.Column(c).type, types[c]) << rs.Column(c).name;
    EXPECT_EQ(rs.Column(4).name, "nv");
    ASSERT_EQ(rs.RowCount(), 3u);
    const ResultRow& r = rs.Row(0);
    EXPECT_EQ(r[0], FieldValue::Integer(-7));
    EXPECT_EQ(r[1], FieldValue::Integer(300));
    EXPECT_EQ(r[2], FieldValue::Boolean(true));
    EXPECT_EQ(r[3], FieldValue::Float(2.5));
    EXPECT_EQ(r[4], FieldValue::String("Ab"));
    EXPECT_EQ(r[5], FieldValue::String("cd"));
    EXPECT_EQ(r[6], FieldValue::String("long"));
    EXPECT_EQ(r[7], FieldValue::String("txt"));
    // Datetime values are compared as text, milliseconds included.
    EXPECT_EQ(r[8].AsString(), "2001-02-03 04:05:06.120");
    EXPECT_EQ(r[9], FieldValue::Binary(std::string("\x00\xff\x10", 3)));
    for (const FieldValue& v : rs.Row(1)) EXPECT_TRUE(v.IsNull());
    const ResultRow& empty = rs.Row(2);
    EXPECT_EQ(empty[2], FieldValue::Boolean(false));
    EXPECT_EQ(empty[4], FieldValue::String(""));
    EXPECT_EQ(empty[6], FieldValue::String(""));
    EXPECT_EQ(empty[8].AsString(), "1753-01-01 00:00:00");
    EXPECT_EQ(empty[9], FieldValue::Binary(""));
    server_.Stop();
  }
}

// ---------------------------------------------------------------- one shared server

const std::string kGreek = "Ωμέγα 日本語 café € ß";
const std::string kNonAsciiSql = "select name from [Ünïcode] where n = N'" + kGreek + "'";
// The first statement yields only a row count and the second yields rows.
const std::string kRowCountFirstSql = "select * into #t from x\r\nselect * from #t";

// 20,000 characters, some of them several bytes long in UTF-8.
std::string LongText() {
  std::string text;
  // 5000 pieces of 4 characters make 20,000 characters; every seventh piece holds multi-byte
  // characters.
  for (int i = 0; i < 5000; ++i) text += i % 7 == 0 ? "aé€日" : "abcd";
  return text;
}

std::string Nvarchar4000() {
  std::string text;
  // 1000 pieces of 4 characters make 4000, the declared nvarchar length.
  for (int i = 0; i < 1000; ++i) text += "xé€日";
  return text;
}

std::vector<std::string> SharedRules() {
  const std::string error =
      R"({"error": {"number": 208, "state": 1, "severity": 16, "line": 3, "message": "Invalid object name 'x'."}})";
  const std::string one = R"({"columns": [{"name": "one", "type": "int"}], "rows": [[1]]})";
  // Each rule covers one behaviour: non-ASCII text, long text, a row count before rows, error 208
  // alone or after other results, no results, an info message, a disconnect after a row, and a
  // delayed reply.
  return {
      Rule(kNonAsciiSql, R"({"columns": [{"name": "név", "type": "nvarchar"}, {"name": "nt", "type": "ntext"},)"
                         R"( {"name": "v", "type": "varchar"}], "rows": [[)" +
                             JsonString(kGreek) + "," + JsonString(kGreek) + R"(, "café €"]]})"),
      Rule("select text from syscomments",
           R"({"columns": [{"name": "nt", "type": "ntext"}, {"name": "t", "type": "text"},)"
           R"( {"name": "nv", "type": "nvarchar", "length": 4000}], "rows": [[)" +
               JsonString(LongText()) + "," + JsonString(std::string(20000, 'q')) + "," + JsonString(Nvarchar4000()) +
               "]]}"),
      Rule(kRowCountFirstSql, R"({"rowcount": 5}, {"columns": [{"name": "a", "type": "int"}], "rows": [[1], [2]]},)"
                              R"( {"columns": [{"name": "other", "type": "int"}], "rows": [[9]]})"),
      Rule("select * from x", error),
      Rule("select 2", R"({"columns": [{"name": "", "type": "int"}], "rows": [[2]]},)" + error),
      Rule("exec p", R"({"rowcount": 1},)" + error),
      Rule("select 1", one),
      Rule("insert t values (1)", R"({"rowcount": 1})"),
      Rule("print 'x'", R"({"info": {"message": "x"}})"),
      Rule("select 3", one + R"(, {"disconnect": true})"),
      Rule("waitfor delay '00:01'", R"({"delay": 30})"),
  };
}

// The result tests share one 7.1 server; each test has its own connection.
class OdbcResultTest : public ::testing::Test {
 protected:
  // The server is started once for all tests. Without python3, server_ stays null and SetUp skips
  // each test.
  static void SetUpTestSuite() {
    if (TdsTestServer::FindPython().empty()) return;
    server_ = std::make_unique<TdsTestServer>();
    // The start failure is stored, so each test reports it instead of failing silently.
    startFailure_ = server_->Start(Fixture("7.1", SharedRules()));
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!server_) GTEST_SKIP() << "python3 is not installed: the TDS test server cannot run";
    ASSERT_EQ(startFailure_, "");
    // The server is shared, so its batch log grows across tests; the checks only look at its last
    // entries or at counts taken first.
    connection_.Open(ConnectionString(*server_));
  }

  static inline std::unique_ptr<TdsTestServer> server_;
  static inline std::string startFailure_;
  TOdbcConnection connection_;
};

TEST_F(OdbcResultTest, NonAsciiTextRoundTrips) {
  const ResultSet rs = connection_.OpenQuery(kNonAsciiSql, 65535);
  ASSERT_EQ(rs.RowCount(), 1u);
  EXPECT_EQ(rs.Column(0).name, "név");
  EXPECT_EQ(rs.Row(0)[0].AsString(), kGreek);
  EXPECT_EQ(rs.Row(0)[1].AsString(), kGreek);
  EXPECT_EQ(rs.Row(0)[2].AsString(), "café €");
  // The batch reaches the server exactly as sent, non-ASCII text included.
  EXPECT_EQ(server_->Batches().back(), kNonAsciiSql);
}

TEST_F(OdbcResultTest, LongTextArrivesWhole) {
  const ResultSet rs = connection_.OpenQuery("select text from syscomments", 65535);
  ASSERT_EQ(rs.RowCount(), 1u);
  EXPECT_EQ(rs.Row(0)[0].AsString(), LongText());
  // Neither column is cut short, despite both being far longer than 4000 characters.
  EXPECT_EQ(rs.Row(0)[1].AsString(), std::string(20000, 'q'));
  EXPECT_EQ(rs.Row(0)[2].AsString(), Nvarchar4000());
}

TEST_F(OdbcResultTest, QueryOpensOnTheFirstResultWithColumns) {
  // The leading row-count result is skipped and the query opens on the first result with columns.
  // The later result, column "other", is not read.
  const ResultSet rs = connection_.OpenQuery(kRowCountFirstSql, 65535);
  ASSERT_EQ(rs.ColumnCount(), 1u);
  EXPECT_EQ(rs.Column(0).name, "a");
  EXPECT_EQ(rs.RowCount(), 2u);
}

TEST_F(OdbcResultTest, ServerErrorsReadLineAndTextAlsoAfterEarlierResults) {
  for (const char* sql : {"select * from x", "select 2", "exec p"}) {
    SCOPED_TRACE(sql);
    const EServerError e = Failure([&] { connection_.OpenQuery(sql, 65535); });
    // The error is raised even when other results came first, and its text is "Line N: message".
    // Execute reports it in the same way.
    EXPECT_STREQ(e.what(), "Line 3: Invalid object name 'x'.");
    EXPECT_EQ(e.Number(), 208);
    EXPECT_EQ(e.Line(), 3);
    const EServerError executed = Failure([&] { connection_.Execute(sql, 65535); });
    EXPECT_STREQ(executed.what(), "Line 3: Invalid object name 'x'.");
  }
  // Server errors leave the connection open.
  EXPECT_TRUE(connection_.IsOpen());
}

TEST_F(OdbcResultTest, BatchWithoutRuleGetsAnErrorAndConnectionStaysUsable) {
  const EServerError e = Failure([&] { connection_.Execute("drop table nothing", 30); });
  // The test server answers a batch that no rule matches with error 50000.
  EXPECT_EQ(e.Number(), 50000);
  EXPECT_EQ(connection_.OpenQuery("select 1", 30).Row(0)[0], FieldValue::Integer(1));
}

TEST_F(OdbcResultTest, ExecuteRunsStatementsWithoutResults) {
  EXPECT_NO_THROW(connection_.Execute("insert t values (1)", 65535));
  EXPECT_NO_THROW(connection_.Execute("print 'x'", 65535));
  EXPECT_NO_THROW(connection_.Execute("use [pubs]", 65535));
  // A statement without a result set gives OpenQuery zero columns instead of an error.
  EXPECT_EQ(connection_.OpenQuery("insert t values (1)", 65535).ColumnCount(), 0u);
  const std::vector<std::string> batches = server_->Batches();
  ASSERT_GE(batches.size(), 3u);
  // The batch before last is the "use" one, because the OpenQuery insert came after it.
  EXPECT_EQ(batches[batches.size() - 2], "use [pubs]");
}

TEST_F(OdbcResultTest, LostConnectionClosesIt) {
  // The server drops the connection after the row, so the query fails naming a lost connection.
  const EServerError e = Failure([&] { connection_.OpenQuery("select 3", 65535); });
  EXPECT_NE(std::string(e.what()).find("Lost the connection to server " + server_->DataSource()), std::string::npos)
      << e.what();
  EXPECT_FALSE(connection_.IsOpen());
  // The connection is now closed, so a later statement throws.
  EXPECT_THROW(connection_.Execute("select 1", 30), EDatabaseError);
}

TEST_F(OdbcResultTest, CommandTimeOutCancelsAndKeepsTheConnection) {
  // The server delays its reply while the timeout is 1 second, so the batch fails with SQLSTATE
  // HYT00 but the connection stays open.
  const EServerError e = Failure([&] { connection_.Execute("waitfor delay '00:01'", 1); });
  EXPECT_EQ(e.SqlState(), "HYT00") << e.what();
  EXPECT_TRUE(connection_.IsOpen());
  EXPECT_EQ(connection_.OpenQuery("select 1", 30).Row(0)[0], FieldValue::Integer(1));
}

// A batch another thread runs is cancelled on the server: the server gets
// the attention, the batch fails with the cancel named, and the connection
// stays usable.
TEST_F(OdbcResultTest, CancelStopsTheRunningBatchOnTheServer) {
  // These counts are taken first because the shared server's logs already hold earlier tests'
  // entries.
  const std::size_t before = server_->Batches().size();
  const std::size_t attentions = server_->Attentions();
  std::string failure = "no failure";
  std::thread running([&] {
    try {
      connection_.Execute("waitfor delay '00:01'", 65535);
    } catch (const EServerError& e) {
      failure = e.what();
    }
  });
  while (server_->Batches().size() == before) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  connection_.Cancel();
  running.join();
  EXPECT_EQ(failure, "Operation cancelled by the user on server " + server_->DataSource());
  // The cancel reaches the server as exactly one attention.
  EXPECT_EQ(server_->Attentions(), attentions + 1);
  EXPECT_TRUE(connection_.IsOpen());
  EXPECT_EQ(connection_.OpenQuery("select 1", 30).Row(0)[0], FieldValue::Integer(1));
  // Nothing runs: a cancel changes nothing.
  connection_.Cancel();
  EXPECT_EQ(connection_.OpenQuery("select 1", 30).Row(0)[0], FieldValue::Integer(1));
}

}  // namespace
}  // namespace dbv
