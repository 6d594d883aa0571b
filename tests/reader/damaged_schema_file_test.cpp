// Schema files with one bit flipped, generated here from the example
// databases: every byte position of the file, the flipped bit moving with
// the position. A file this program writes carries a checksum, and every
// flip in it is reported as damage. A file without the checksum (as older
// programs wrote them) is validated as it is read: a flip it accepts reads
// no name with a control character and no structure that differs from the
// file's own: the same result sets with the same columns and row counts,
// the same objects per kind, and no table or view without columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "reader/database.h"
#include "reader/storage/compressor.h"
#include "reader/storage/result_set_codec.h"
#include "reader/storage/schema_file.h"
#include "support/example_schemas.h"

namespace dbv {
namespace {

namespace fs = std::filesystem;
using storage::TCustomStringsStorage;

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The bytes of the example's schema file as the program writes it.
std::string ExampleFile(const testing::FxSchema& schema, const char* name) {
  const fs::path path = fs::temp_directory_path() / (std::string("dbv-flip-") + name + ".sch");
  testing::WriteSchemaFile(schema, path.string(), "SHOPSRV");
  std::string bytes = FileBytes(path.string());
  fs::remove(path);
  return bytes;
}

// The same items compressed as a plain keyed storage, without the checksum.
std::string WithoutChecksum(const std::string& file) {
  TCustomStringsStorage store;
  std::istringstream in(file);
  storage::LoadSchemaStore(in, "example", store);
  std::ostringstream out;
  store.SaveToStream(out);
  return out.str();
}

// What the test compares a reading with: each result set's columns and row
// count, and the objects per kind with their column counts.
struct Shape {
  std::map<std::string, std::string> resultSets;  // key -> "name:type,...;rows"
  std::map<std::string, int> objectsPerKind;
  std::vector<std::size_t> columnsPerObject;  // of the tables, then the views
  std::vector<std::string> names;             // every object's, owner's and column's name
};

Shape ShapeOf(const TCustomStringsStorage& store, const TSQLDatabase& db) {
  Shape shape;
  for (std::size_t i = 0; i < store.Count(); ++i) {
    const auto& item = store.Items(i);
    if (!storage::LooksLikeResultSet(item.Value())) continue;
    const ResultSet rs = storage::DecodeItemResultSet(item);
    std::string text;
    for (const auto& column : rs.Columns()) text += column.name + ":" + std::to_string(int(column.type)) + ",";
    shape.resultSets[item.ID()] = text + ";" + std::to_string(rs.RowCount());
  }
  for (const TCustomSQLObject* object : db.Objects) {
    ++shape.objectsPerKind[object->KindCaption() + "/" + std::to_string(int(object->Kind()))];
    shape.names.push_back(object->Name);
    if (object->Owner) shape.names.push_back(object->Owner->Name);
  }
  for (const TSQLTable* table : db.Tables) {
    shape.columnsPerObject.push_back(table->Fields.size());
    for (const TSQLField* field : table->Fields) shape.names.push_back(field->Name);
  }
  for (const TView* view : db.Views) {
    shape.columnsPerObject.push_back(view->Fields.size());
    for (const TSQLField* field : view->Fields) shape.names.push_back(field->Name);
  }
  return shape;
}

bool HasControlCharacter(const std::string& name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// A reading of the file's bytes through the reading's own steps: the
// container, the checksum, the items, the replay into a model.
struct Reading {
  std::unique_ptr<TCustomStringsStorage> store = std::make_unique<TCustomStringsStorage>();
  std::unique_ptr<TSQLDatabase> model;
  bool damaged = false;       // refused as a damaged schema file
  bool otherVersion = false;  // refused for its version
};

Reading Read(const std::string& bytes) {
  Reading reading;
  try {
    std::istringstream in(bytes);
    storage::LoadSchemaStore(in, "flipped.sch", *reading.store);
    reading.model = std::make_unique<TSQLDatabase>("", nullptr, "");
    reading.model->SetReadMode(rmSchemaFile);
    reading.model->UseSchemaItems(*reading.store, "flipped.sch");
    reading.model->ReadSchema();
  } catch (const storage::EDamagedSchemaFile& error) {
    EXPECT_EQ(std::string(error.what()).rfind("damaged schema file flipped.sch: ", 0), 0u) << error.what();
    reading.damaged = true;
  } catch (const ESchemaFileVersion&) {
    reading.otherVersion = true;
  }
  return reading;
}

// The file with bit (position mod 8) of the byte at `position` flipped.
std::string Flipped(std::string bytes, std::size_t position) {
  bytes[position] = static_cast<char>(bytes[position] ^ (1 << (position % 8)));
  return bytes;
}

struct Example {
  const char* name;
  testing::FxSchema (*schema)();
};

class FlippedBits : public ::testing::TestWithParam<Example> {};

TEST_P(FlippedBits, EveryFlipInAFileWithChecksumIsReportedAsDamage) {
  const std::string file = ExampleFile(GetParam().schema(), GetParam().name);
  const Reading intact = Read(file);
  ASSERT_TRUE(intact.model) << "the intact file does not read";
  std::size_t undetected = 0;
  for (std::size_t position = 0; position < file.size(); ++position) {
    const Reading reading = Read(Flipped(file, position));
    if (!reading.damaged) {
      ++undetected;
      ADD_FAILURE() << "flip at byte " << position << " was not reported as damage"
                    << (reading.model ? " (it read)" : " (refused for its version)");
    }
  }
  EXPECT_EQ(undetected, 0u) << "of " << file.size() << " flips";
}

TEST_P(FlippedBits, AFileWithoutChecksumReadsNoFlipIntoControlCharactersOrAnotherStructure) {
  const std::string file = WithoutChecksum(ExampleFile(GetParam().schema(), GetParam().name));
  const Reading intact = Read(file);
  ASSERT_TRUE(intact.model) << "the intact file does not read";
  const Shape expected = ShapeOf(*intact.store, *intact.model);
  std::size_t accepted = 0;
  for (std::size_t position = 0; position < file.size(); ++position) {
    const Reading reading = Read(Flipped(file, position));
    if (!reading.model || reading.damaged || reading.otherVersion) continue;
    ++accepted;
    // Nothing but the bytes of one name or one text may have changed.
    const Shape shape = ShapeOf(*reading.store, *reading.model);
    for (const auto& [key, columns] : shape.resultSets)
      EXPECT_EQ(columns, expected.resultSets.at(key)) << "flip at byte " << position << ", result set " << key;
    EXPECT_TRUE(shape.objectsPerKind == expected.objectsPerKind) << "flip at byte " << position;
    for (std::size_t columns : shape.columnsPerObject) EXPECT_GT(columns, 0u) << "flip at byte " << position;
    for (const std::string& name : shape.names)
      EXPECT_FALSE(HasControlCharacter(name)) << "flip at byte " << position << " reads the name " << name;
  }
  std::cout << GetParam().name << ": " << accepted << " of " << file.size() << " flips read without error\n";
}

INSTANTIATE_TEST_SUITE_P(Examples, FlippedBits,
                         ::testing::Values(Example{"shop-v1", testing::ExampleShopV1},
                                           Example{"shop-v2", testing::ExampleShopV2}),
                         [](const ::testing::TestParamInfo<Example>& p) {
                           return std::string(p.param.name[6] == '1' ? "V1" : "V2");
                         });

}  // namespace
}  // namespace dbv
