/*
 * Tests the dump and pack commands through RunCliArgs. dump turns a schema file into JSON, written
 * to a file or to standard output. pack turns that JSON back into a schema file. Both report
 * damaged or unusable input on standard error and exit with kExitError. The DumpPack fixture gives
 * each test its own empty folder under the temporary directory, named after the test, and removes
 * it afterwards. The tests write their inputs there with Write, run a command and compare the
 * results byte for byte with Read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_run.h"
#include "reader/storage/compressor.h"
#include "reader/storage/result_set_codec.h"
#include "reader/storage/string_storage.h"
#include "support/example_schemas.h"

namespace dbv::cli {
namespace {

using testing::RunCliArgs;
namespace fs = std::filesystem;

class DumpPack : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the current test, so the tests in one process never share files.
    // remove_all first clears whatever an earlier run left when it did not reach TearDown.
    dir_ = fs::temp_directory_path() /
           ("dbv_dump_pack_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Joins a file name to the fixture's folder, so SetUp must have set dir_ before any call.
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // Reads the whole file in binary mode, so byte comparisons see line endings unchanged. A file
  // that cannot be opened gives an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static void Write(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so a command run on
    // the next line sees every byte. Any earlier content of the file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // The schema file of the example database version 1, as a reading writes it.
  std::string WriteSampleSchema() {
    const std::string path = Path("sample.sch");
    dbv::testing::WriteSchemaFile(dbv::testing::ExampleShopV1(), path, "SHOPSRV");
    return path;
  }

  fs::path dir_;
};

// Round trip: dump then pack must reproduce the original file exactly. A dump of the packed copy
// must then equal the first JSON, so the cycle is stable in both directions.
TEST_F(DumpPack, DumpPackDumpIsIdenticalAndPackDumpPackGivesTheSameBytes) {
  const std::string sch = WriteSampleSchema();
  const std::string json = Path("a.json");
  ASSERT_EQ(RunCliArgs({"dump", sch.c_str(), "-o", json.c_str()}).status, kExitOk);
  const std::string sch2 = Path("b.sch");
  auto packed = RunCliArgs({"pack", json.c_str(), "-o", sch2.c_str()});
  ASSERT_EQ(packed.status, kExitOk) << packed.err;
  EXPECT_EQ(Read(sch2), Read(sch));

  // Without -o, dump writes the JSON to standard output.
  auto toStdout = RunCliArgs({"dump", sch2.c_str()});
  ASSERT_EQ(toStdout.status, kExitOk);
  EXPECT_EQ(toStdout.out, Read(json));
  EXPECT_NE(toStdout.out.find("\"format\": \"dbveltrix-schema\""), std::string::npos);
  // The checksum belongs to the file, not to its content: the JSON form has none.
  EXPECT_EQ(toStdout.out.find("DB CRC32"), std::string::npos);
  // Each stored item appears as a one-line object with its key and its text.
  EXPECT_NE(toStdout.out.find("{\"key\":\"DB VER\",\"text\":\"3.3.0\"}"), std::string::npos) << toStdout.out;

  // -o - is standard output, for pack as for dump.
  auto packed2 = RunCliArgs({"pack", json.c_str(), "-o", "-"});
  ASSERT_EQ(packed2.status, kExitOk) << packed2.err;
  EXPECT_EQ(packed2.out, Read(sch2));
}

TEST_F(DumpPack, DamagedSchemaFilesAreReportedWithTheFileAndTheMessage) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  // Each case breaks the file at a later stage of reading: the header, the decompressed length,
  // the item list, and finally a required result set. The tail of the message is matched exactly.
  const Case cases[] = {
      {"header.sch", "not a schema file", ": it does not start with the header of a schema file"},
      {"short.sch", storage::CompressBytes("{1-1){a){b)").substr(0, 10),
       ": its compressed data does not give the length its header states"},
      {"text.sch", storage::CompressBytes("{1-1){a){b]"), ": its list of items is malformed"},
      {"keys.sch", storage::CompressBytes("{6-5){DB VER){3.3.0)"), ": it has no result set \"Server Info\""},
  };
  for (const auto& c : cases) {
    const std::string path = Path(c.name);
    Write(path, c.bytes);
    // inventory reads the same file and must fail with the same message, prefixed by its own
    // command name.
    for (const char* command : {"dump", "inventory"}) {
      auto result = RunCliArgs({command, path.c_str()});
      EXPECT_EQ(result.status, kExitError);
      EXPECT_EQ(result.err, "dbveltrix-cli " + std::string(command) + ": damaged schema file " + path + c.message + "\n");
      // A failed read writes nothing to standard output.
      EXPECT_EQ(result.out, "");
    }
  }
  // A file that does not exist gets its own message, not the damaged-file one.
  const std::string missing = Path("missing.sch");
  auto result = RunCliArgs({"dump", missing.c_str()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_EQ(result.err, "dbveltrix-cli dump: no such file: " + missing + "\n");
}

TEST_F(DumpPack, BadJsonIsReportedWithTheFileItemAndField) {
  const std::string json = Path("bad.json");
  const std::string out = Path("out.sch");
  // The text field holds a number instead of a string. The error names the item by its position
  // counted from 1, together with its key and the field.
  Write(json, R"({"format":"dbveltrix-schema","version":1,"items":[{"key":"DB ID","text":5}]})");
  auto result = RunCliArgs({"pack", json.c_str(), "-o", out.c_str()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_EQ(result.err, "dbveltrix-cli pack: " + json + ": item 1 (key \"DB ID\"), field text: must be a string\n");
  // The output file is not created when the input is rejected.
  EXPECT_FALSE(fs::exists(out));

  // Truncated JSON: only the start of the message is checked, because the parser's detail follows
  // it.
  Write(json, "{\"format\":");
  result = RunCliArgs({"pack", json.c_str(), "-o", out.c_str()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_EQ(result.err.rfind("dbveltrix-cli pack: " + json + ": not valid JSON", 0), 0u) << result.err;

  EXPECT_EQ(RunCliArgs({"pack", json.c_str()}).status, kExitError);  // -o is required
}

// pack writes only what a reading can use: the JSON is read as the file would be.
TEST_F(DumpPack, PackRefusesJsonThatNoReadingCouldUse) {
  const std::string out = Path("out.sch");
  const struct {
    const char* json;
    const char* detail;
  } cases[] = {
      {R"({"format":"dbveltrix-schema","version":1,"items":[]})", "Uncompatible schema file version!"},
      {R"({"format":"dbveltrix-schema","version":1,"items":[{"key":"DB VER","text":"3.3.0"}]})",
       "does not hold a schema file a reading can use: it has no result set \"Server Info\""},
      {R"({"format":"dbveltrix-schema","version":1,"items":[{"key":"DB VER","text":"3.3.0"},)"
       R"({"key":"DB VER","text":"3.3.0"}]})",
       "does not hold a schema file a reading can use: the item \"DB VER\" appears twice"},
      {R"({"format":"dbveltrix-schema","version":1,"items":[{"key":"DB VER","text":"3.3.0",)"
       R"("children":[{"key":"x","text":"y"}]}]})",
       "does not hold a schema file a reading can use: the item \"DB VER\" has nested items"},
  };
  const std::string json = Path("in.json");
  for (const auto& c : cases) {
    Write(json, c.json);
    auto result = RunCliArgs({"pack", json.c_str(), "-o", out.c_str()});
    EXPECT_EQ(result.status, kExitError);
    // The version message is joined to the path with ": ", while the details starting with "does
    // not hold" are joined with a space. The first letter 'U' picks the separator.
    const std::string separator = c.detail[0] == 'U' ? ": " : " ";
    EXPECT_EQ(result.err, "dbveltrix-cli pack: " + json + separator + c.detail + "\n");
    // Each rejected input leaves no output file behind.
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace dbv::cli
