// The example databases under examples/ are the JSON form of schema files
// that these descriptions give. Run with DBV_UPDATE_EXAMPLES=1 to rewrite them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "reader/database.h"
#include "reader/storage/schema_file.h"
#include "reader/storage/schema_json.h"
#include "support/example_schemas.h"
#include "support/model_dump.h"

namespace dbv {
namespace {

namespace fs = std::filesystem;

// Read in binary so line breaks reach the comparison byte for byte.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Example {
  const char* name;
  testing::FxSchema (*schema)();
};

class ExamplesTest : public ::testing::TestWithParam<Example> {};

// The schema file written from the description is turned into JSON and compared with the
// checked-in example, then the example is packed back into a schema file that must read into the
// same model.
TEST_P(ExamplesTest, JsonFormMatchesTheDescriptionAndReadsBack) {
  const fs::path dir = fs::temp_directory_path() / ("dbv-examples-" + std::string(GetParam().name));
  fs::create_directories(dir);
  const std::string written = (dir / "written.sch").string();
  testing::WriteSchemaFile(GetParam().schema(), written, "SHOPSRV");

  storage::TCustomStringsStorage store;
  storage::LoadSchemaStore(written, store);
  const std::string json = storage::FormatSchemaJson(storage::SchemaToJson(store));
  const fs::path example = fs::path(DBV_SOURCE_DIR) / "examples" / (std::string(GetParam().name) + ".json");
  // With the variable set to any value the example is rewritten first, so the comparison after it
  // passes.
  if (std::getenv("DBV_UPDATE_EXAMPLES")) std::ofstream(example, std::ios::binary) << json;
  EXPECT_EQ(ReadText(example), json) << "examples are out of date: run with DBV_UPDATE_EXAMPLES=1";

  // Packed from its JSON form, the file reads back into the model of the file written.
  storage::TCustomStringsStorage packed;
  // The checked-in example is parsed, not the freshly built JSON, so the file on disk is what gets
  // tested.
  storage::SchemaFromJson(nlohmann::ordered_json::parse(ReadText(example)), packed);
  const std::string repacked = (dir / "packed.sch").string();
  storage::SaveSchemaStore(packed, repacked);
  auto read = [](const std::string& file) {
    auto db = std::make_unique<TSQLDatabase>("", nullptr, "");
    db->SetReadMode(rmSchemaFile);
    db->SetSchemaFileName(file);
    db->ReadSchema();
    return db;
  };
  const std::unique_ptr<TSQLDatabase> replay = read(repacked);
  EXPECT_EQ(testing::DumpModel(*replay), testing::DumpModel(*read(written)));
  // Guards against two dumps being equal only because both models are empty.
  EXPECT_FALSE(replay->Tables.empty());
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shop, ExamplesTest,
                         ::testing::Values(Example{"shop-v1", testing::ExampleShopV1},
                                           Example{"shop-v2", testing::ExampleShopV2}),
                         [](const ::testing::TestParamInfo<Example>& p) {
                           // Index 6 is the digit after "shop-v", giving the test names V1 and V2.
                           return std::string(p.param.name[6] == '1' ? "V1" : "V2");
                         });

}  // namespace
}  // namespace dbv
