// Live sides of the commands: the connection factory hands out a connection
// that answers every reading query from a fixture schema, so a live side must
// give what the schema file of the same reading gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/live_target.h"
#include "cli_run.h"
#include "model/text.h"
#include "reader/database.h"
#include "reader/queries.h"
#include "reader/storage/result_set_codec.h"
#include "reader/storage/schema_file.h"
#include "reader/storage/string_storage.h"
#include "support/schema_fixture.h"

namespace dbv::cli {
namespace {

namespace fs = std::filesystem;
using dbv::testing::FakeConnection;
using dbv::testing::FxSchema;
using testing::CliResult;
using testing::RunCliArgs;

constexpr const char* kPasswordVar = "DBV_LIVE_SIDE_TEST_PASSWORD";
constexpr const char* kPassword = "pa$$;w0rd}";
constexpr const char* kLive = "mssql://sa@db.example:1433/shop";

// A fixture connection that loses the server at its n-th query (1-based; 0: never).
class FailingConnection : public FakeConnection {
 public:
  explicit FailingConnection(int failAt) : failAt_(failAt) {}
  ResultSet OpenQuery(std::string_view sql, int timeout) override {
    if (++count_ == failAt_) throw EDatabaseError("Lost the connection to server db.example,1433");
    return FakeConnection::OpenQuery(sql, timeout);
  }

 private:
  int failAt_;
  int count_ = 0;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The last "[n/total] caption" line the reading showed on stderr.
std::string LastStep(const std::string& err) {
  std::string caption;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '[' && line.find("] ") != std::string::npos)
      caption = line.substr(line.find("] ") + 2);
  return caption;
}

class LiveSide : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = LiveConnections();
    LiveConnections() = [this](const TServerUrl& url, const std::string& password) -> std::unique_ptr<TDbConnection> {
      ++connects;
      seenUrl = url;
      seenPassword = password;
      if (!connectError.empty()) throw EDatabaseError(connectError);
      auto connection = std::make_unique<FailingConnection>(failAtQuery);
      dbv::testing::ServeSchema(*connection, schema);
      connection->Open("fixture");
      return connection;
    };
    dir = fs::temp_directory_path() / ("dbv-live-side-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    ::setenv(kPasswordVar, kPassword, 1);
  }
  void TearDown() override {
    LiveConnections() = saved_;
    ::unsetenv(kPasswordVar);
    fs::remove_all(dir);
  }

  // The schema file a reading of `fixture` to file writes.
  std::string SchemaFile(const FxSchema& fixture, const std::string& name) {
    const std::string path = (dir / name).string();
    queriesPerReading = static_cast<int>(dbv::testing::WriteSchemaFile(fixture, path, "db.example,1433"));
    return path;
  }

  CliResult Run(std::vector<const char*> args) {
    CliResult result = RunCliArgs(std::move(args));
    EXPECT_EQ(result.out.find(kPassword), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find(kPassword), std::string::npos) << result.err;
    return result;
  }

  FxSchema schema = dbv::testing::SampleSchema("8.00.194", 80);
  int failAtQuery = 0;
  std::string connectError;
  int connects = 0;
  int queriesPerReading = 0;
  TServerUrl seenUrl;
  std::string seenPassword;
  fs::path dir;

 private:
  LiveConnectionFactory saved_;
};

// The snapshot keeps every result set the server gave, as it gave it: each
// item of the file is one the fixture's server answers with.
TEST_F(LiveSide, SnapshotWritesTheResultSetsTheServerGave) {
  // The reading steps' result sets: 26 on 7.0; on 2000 the collation, level
  // and machine name (4) instead of the 7.0 facts (1); at level 80 functions,
  // their two column sets and extended properties (4) besides.
  const std::pair<FxSchema, std::size_t> flavours[] = {{dbv::testing::SampleSchema("7.00.623", 70), 26},
                                                       {dbv::testing::SampleSchema("8.00.194", 70), 29},
                                                       {dbv::testing::SampleSchema("8.00.194", 80), 33}};
  for (const auto& [fixture, expectedSets] : flavours) {
    SCOPED_TRACE(fixture.version + " level " + std::to_string(fixture.level));
    schema = fixture;
    const std::string written = (dir / "written.sch").string();
    CliResult result = Run({"snapshot", kLive, "-o", written.c_str(), "--force", "--password-env", kPasswordVar,
                            "--login-timeout", "7", "--progress"});
    ASSERT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(seenUrl.LoginTimeoutSeconds, 7);
    EXPECT_NE(result.err.find("] Server Info\n"), std::string::npos) << result.err;
    EXPECT_EQ(LastStep(result.err), "Compressing");
    EXPECT_EQ(seenUrl.ServerName(), "db.example,1433");
    EXPECT_EQ(seenUrl.UserName, "sa");
    EXPECT_EQ(seenPassword, kPassword);

    storage::TCustomStringsStorage got;
    got.LoadFromFile(written);
    const std::map<std::string, ResultSet> served = dbv::testing::BuildResultSets(fixture);
    std::size_t sets = 0;
    for (std::size_t i = 0; i < got.Count(); ++i) {
      const std::string& key = got.Items(i).ID();
      if (key == queries::keys::kDbId || key == queries::keys::kDbVersion || key == storage::kChecksumKey) continue;
      SCOPED_TRACE(key);
      ASSERT_EQ(served.count(key), 1u);
      EXPECT_TRUE(storage::DecodeResultSet(got.Items(i).Value()) == served.at(key));
      ++sets;
    }
    EXPECT_EQ(sets, expectedSets);
    ASSERT_NE(got.Find(queries::keys::kDbVersion), nullptr);
    EXPECT_EQ(got.Find(queries::keys::kDbVersion)->Value(), queries::keys::kDbVersionValue);
    // The database name the file records is the bracketed one the window would give.
    ASSERT_NE(got.Find(queries::keys::kDbId), nullptr);
    EXPECT_EQ(got.Find(queries::keys::kDbId)->Value(), "[shop]");
  }
}

// Each command gives for a live side what it gives for the schema file of
// the same reading, and the password goes from its variable to the factory.
TEST_F(LiveSide, CommandsGiveForALiveSideWhatTheyGiveForItsSchemaFile) {
  const std::string same = SchemaFile(schema, "same.sch");
  FxSchema changedSchema = schema;
  changedSchema.procedures[0].text.text += "\r\n-- changed";
  changedSchema.tables.pop_back();
  const std::string other = SchemaFile(changedSchema, "other.sch");
  const std::string copy = (dir / "copy.sch").string();
  fs::copy_file(same, copy);
  const char* s = same.c_str();
  const char* o = other.c_str();
  const char* c2 = copy.c_str();
  const struct {
    std::vector<const char*> live, files;
  } cases[] = {
      {{"inventory", kLive, "--password-env", kPasswordVar}, {"inventory", s}},
      // Equal databases: the header of the text format, naming the target file as given.
      {{"compare", kLive, c2, "--source-password-env", kPasswordVar, "--format", "report"},
       {"compare", s, c2, "--format", "report"}},
      {{"compare", kLive, o, "--source-password-env", kPasswordVar}, {"compare", s, o}},
      {{"compare", o, kLive, "--target-password-env", kPasswordVar}, {"compare", o, s}},
      {{"script", kLive, o, "--source-password-env", kPasswordVar}, {"script", s, o}},
      {{"script", o, kLive, "--target-password-env", kPasswordVar}, {"script", o, s}},
      {{"diff", o, kLive, "--object", "procedure:dbo.NumProc", "--target-password-env", kPasswordVar},
       {"diff", o, s, "--object", "procedure:dbo.NumProc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.live[0]) + " " + c.live[1] + " " + c.live[2]);
    connects = 0;
    seenPassword.clear();
    CliResult live = Run(c.live);
    CliResult files = Run(c.files);
    EXPECT_NE(files.status, kExitError) << files.err;
    EXPECT_EQ(live.status, files.status) << live.err;
    // A report names a schema file's side by the file, a live side by its
    // server; the side-by-side view titles each side as given (the right one
    // here, so that the columns are as wide).
    EXPECT_EQ(live.out, ReplaceAll(ReplaceAll(files.out, "[" + same + "]", "db.example,1433"), same, kLive));
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(seenPassword, kPassword);
    EXPECT_EQ(seenUrl.Database, "shop");
  }
}

TEST_F(LiveSide, UsageAndConnectionErrorsNameTheSideAndExitWithTwo) {
  const std::string out = (dir / "out.sch").string();
  const std::string file = SchemaFile(schema, "file.sch");
  const char* f = file.c_str();
  struct Case {
    std::vector<const char*> args;
    std::vector<std::string> told;  // each in the message
    const char* connectError;
  };
  std::vector<Case> cases = {
      {{"inventory", kLive, "--password-env", "DBV_LIVE_SIDE_UNSET"}, {"DBV_LIVE_SIDE_UNSET", "is not set"}, ""},
      {{"compare", f, kLive, "--target-password-env", "DBV_LIVE_SIDE_UNSET"},
       {"target: ", "DBV_LIVE_SIDE_UNSET", "--target-password-env", "sa@db.example,1433"},
       ""},
      {{"snapshot", "mssql://sa@db.example:1433", "-o", out.c_str(), "--password-env", kPasswordVar},
       {"mssql://sa@db.example:1433 names no database"},
       ""},
      {{"script", "mssql://sa@db.example/", f, "--source-password-env", kPasswordVar},
       {"source: ", "names no database"},
       ""},
      {{"compare", kLive, f, "--password-env", kPasswordVar}, {"--password-env"}, ""},
      {{"snapshot", f, "-o", out.c_str()}, {"does not start with mssql://"}, ""},
      {{"compare", f, kLive, "--target-password-env", kPasswordVar},
       {"target: cannot connect to sa@db.example,1433/shop: login failed: check the user name and the password "
        "variable (--password-env names the variable, not the password) (Login failed for user 'sa'.)"},
       "Login failed for user 'sa'."},
  };
  if (!::isatty(STDIN_FILENO))  // no terminal to ask on
    cases.push_back({{"script", kLive, f}, {"source: No password for sa@db.example,1433", "--source-password-env"}, ""});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args[0]) + " " + c.args[1]);
    connectError = c.connectError;
    CliResult result = Run(c.args);
    EXPECT_EQ(result.status, kExitError);
    for (const std::string& text : c.told) EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

// A reading that fails anywhere, up to writing the file, leaves no file and
// no temporary behind, keeps an older file as it was and names the step.
TEST_F(LiveSide, FailedSnapshotNamesTheStepAndLeavesNoFile) {
  SchemaFile(schema, "reference.sch");
  fs::remove(dir / "reference.sch");
  // The sample at level 80 is read with 33 queries: the 1st asks for the
  // version, the 16th reads the views, the 33rd the extended properties.
  ASSERT_EQ(queriesPerReading, 33);
  const fs::path older = dir / "older.sch";
  const std::string olderBytes = "an older schema file";
  const struct {
    int failAt;
    fs::path output;
    const char* step;
  } cases[] = {
      {1, dir / "new.sch", "Server Info"},
      {16, dir / "new.sch", "Query Views"},
      {33, older, "Query Extended Properties"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("query " + std::to_string(c.failAt) + " of " + std::to_string(queriesPerReading));
    std::ofstream(older, std::ios::binary) << olderBytes;
    failAtQuery = c.failAt;
    const std::string output = c.output.string();
    CliResult result =
        Run({"snapshot", kLive, "-o", output.c_str(), "--force", "--password-env", kPasswordVar, "--progress"});
    EXPECT_EQ(result.status, kExitError);
    EXPECT_EQ(LastStep(result.err), c.step) << result.err;
    EXPECT_NE(result.err.find("Reading database [shop] on server db.example,1433 failed at step \"" +
                              std::string(c.step) + "\""),
              std::string::npos)
        << result.err;
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"older.sch"});
    EXPECT_EQ(ReadBytes(older), olderBytes);
  }
  // A path that cannot be written is refused before connecting.
  connects = 0;
  const std::string unwritable = (dir / "no-such-folder" / "new.sch").string();
  CliResult result = Run({"snapshot", kLive, "-o", unwritable.c_str(), "--password-env", kPasswordVar});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_EQ(result.err, "dbveltrix-cli snapshot: cannot write " + unwritable + ": No such file or directory\n");
  EXPECT_EQ(connects, 0);
}

// A live side that fails while reading fails the command, naming the side and the step.
TEST_F(LiveSide, FailedLiveReadingFailsTheComparison) {
  const std::string file = SchemaFile(schema, "file.sch");
  failAtQuery = 16;  // the query that reads the views
  for (const char* command : {"compare", "script", "inventory"}) {
    SCOPED_TRACE(command);
    const bool twoSides = std::string(command) != "inventory";
    CliResult result = twoSides ? Run({command, file.c_str(), kLive, "--target-password-env", kPasswordVar})
                                : Run({command, kLive, "--password-env", kPasswordVar});
    EXPECT_EQ(result.status, kExitError);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(std::string(twoSides ? "target: " : "") +
                              "Reading database [shop] on server db.example,1433 failed at step \"Query Views\""),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("Lost the connection"), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace dbv::cli
