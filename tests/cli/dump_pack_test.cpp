#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_run.h"
#include "reader/storage/compressor.h"
#include "reader/storage/result_set_codec.h"
#include "reader/storage/string_storage.h"

namespace dbv::cli {
namespace {

using testing::RunCliArgs;
namespace fs = std::filesystem;

class DumpPack : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("dbv_dump_pack_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // A small schema file like the reading writes: plain values and result sets.
  std::string WriteSampleSchema() {
    storage::TCustomStringsStorage store;
    store.Add("DB ID", "[Sales]");
    ResultSet users;
    users.AddColumn("uid", FieldType::Integer);
    users.AddColumn("name", FieldType::String);
    users.AddColumn("hasdbaccess", FieldType::Boolean);
    users.AddColumn("createdate", FieldType::DateTime);
    users.AddColumn("sid", FieldType::Binary);
    users.AddRow({FieldValue::Integer(1), FieldValue::String("dbo"), FieldValue::Boolean(true),
                  FieldValue::DateTime(36892.5), FieldValue::Binary("\x01")});
    users.AddRow({FieldValue::Integer(2), FieldValue::String("gu{e)st"), FieldValue::Boolean(false),
                  FieldValue::DateTime(36892.123456789), FieldValue()});
    storage::StoreResultSet(users, store, "Users");
    store.Add("DB VER", "3.3.0");
    const std::string path = Path("sample.sch");
    store.SaveToFile(path);
    return path;
  }

  fs::path dir_;
};

TEST_F(DumpPack, DumpPackDumpIsIdenticalAndPackDumpPackGivesTheSameBytes) {
  const std::string sch = WriteSampleSchema();
  const std::string json = Path("a.json");
  ASSERT_EQ(RunCliArgs({"dump", sch.c_str(), "-o", json.c_str()}).status, kExitOk);
  const std::string sch2 = Path("b.sch");
  auto packed = RunCliArgs({"pack", json.c_str(), "-o", sch2.c_str()});
  ASSERT_EQ(packed.status, kExitOk) << packed.err;
  EXPECT_EQ(Read(sch2), Read(sch));

  auto toStdout = RunCliArgs({"dump", sch2.c_str()});
  ASSERT_EQ(toStdout.status, kExitOk);
  EXPECT_EQ(toStdout.out, Read(json));
  EXPECT_NE(toStdout.out.find("\"format\": \"dbveltrix-schema\""), std::string::npos);
  EXPECT_NE(toStdout.out.find("\n      [2,\"gu{e)st\",false,"), std::string::npos) << toStdout.out;

  const std::string sch3 = Path("c.sch");
  ASSERT_EQ(RunCliArgs({"pack", json.c_str(), "-o", sch3.c_str()}).status, kExitOk);
  EXPECT_EQ(Read(sch3), Read(sch2));
}

TEST_F(DumpPack, DamagedSchemaFilesAreReportedWithTheFileAndTheMessage) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"header.sch", "not a schema file",
       " is not a schema file, or a damaged one (Lzrw1 decompression : input stream contains no valid header !)"},
      {"short.sch", storage::CompressBytes("{1-1){a){b)").substr(0, 10),
       " is not a schema file, or a damaged one (Lzrw1 (LZH decompression) : Original and compressed sizes do not "
       "match !)"},
      {"text.sch", storage::CompressBytes("{1-1){a){b]"),
       ": TCustomStringsStorage.LoadFromStream: inproper stream format!"},
  };
  for (const auto& c : cases) {
    const std::string path = Path(c.name);
    Write(path, c.bytes);
    auto result = RunCliArgs({"dump", path.c_str()});
    EXPECT_EQ(result.status, kExitError);
    EXPECT_EQ(result.err, "dbveltrix-cli dump: " + path + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
  const std::string missing = Path("missing.sch");
  auto result = RunCliArgs({"dump", missing.c_str()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_EQ(result.err, "dbveltrix-cli dump: no such file: " + missing + "\n");
}

TEST_F(DumpPack, BadJsonIsReportedWithTheFileItemAndField) {
  const std::string json = Path("bad.json");
  const std::string out = Path("out.sch");
  Write(json, R"({"format":"dbveltrix-schema","version":1,"items":[{"key":"DB ID","text":5}]})");
  auto result = RunCliArgs({"pack", json.c_str(), "-o", out.c_str()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_EQ(result.err, "dbveltrix-cli pack: " + json + ": item 1 (key \"DB ID\"), field text: must be a string\n");
  EXPECT_FALSE(fs::exists(out));

  Write(json, "{\"format\":");
  result = RunCliArgs({"pack", json.c_str(), "-o", out.c_str()});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_EQ(result.err.rfind("dbveltrix-cli pack: " + json + ": not valid JSON", 0), 0u) << result.err;

  EXPECT_EQ(RunCliArgs({"pack", json.c_str()}).status, kExitError);  // -o is required
}

}  // namespace
}  // namespace dbv::cli
