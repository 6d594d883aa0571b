/*
 * Builds the compared example shop pair for the window tests. Each example's schema file is taken
 * from the examples folder next to the build output if it exists; otherwise it is packed from the
 * JSON form in the sources into a temporary folder. Each file is then read into a database model
 * in schema-file mode. Version 2 is compared as the source against version 1 as the target under
 * the default options.
 */
#include "differences_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "reader/database.h"
#include "reader/storage/schema_json.h"
#include "reader/storage/string_storage.h"

namespace dbv::app::test {
namespace {

std::string PackFromSources(const std::string& name) {
  // The folder is static, so it lives for the whole test process; a second call for the same name
  // finds the packed file and returns it without parsing the JSON again.
  static QTemporaryDir folder;
  const std::string target = QDir(folder.path()).filePath(QString::fromStdString(name + ".sch")).toStdString();
  if (QFileInfo::exists(QString::fromStdString(target))) return target;
  std::ifstream json(std::string(DBV_SOURCE_DIR) + "/examples/" + name + ".json", std::ios::binary);
  std::ostringstream text;
  text << json.rdbuf();
  storage::TCustomStringsStorage store;
  storage::SchemaFromJson(nlohmann::ordered_json::parse(text.str()), store);
  store.SaveToFile(target);
  return target;
}

std::unique_ptr<TCustomSQLDatabase> ReadSchemaFile(const std::string& path) {
  auto model = std::make_unique<TSQLDatabase>("", nullptr, "");
  // The read mode and the file name are set before ReadSchema, which reads from that file.
  model->SetReadMode(rmSchemaFile);
  model->SetSchemaFileName(path);
  model->ReadSchema();
  return model;
}

}  // namespace

std::string ExampleSchemaFile(const std::string& name) {
  const QString built = QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral("../examples/%1.sch").arg(QString::fromStdString(name)));
  // The path is cleaned so that the "../" step is folded away in the returned path.
  if (QFileInfo::exists(built)) return QDir::cleanPath(built).toStdString();
  return PackFromSources(name);
}

std::unique_ptr<TDatabaseComparator> CompareExamplePair() {
  auto comparator = std::make_unique<TDatabaseComparator>();
  comparator->SetOptions(DefaultComparisonOptions());
  // Version 2 is the source and version 1 the target, so objects added in version 2 show as
  // source-side differences.
  comparator->SetSource(ReadSchemaFile(ExampleSchemaFile("shop-v2")));
  comparator->SetTarget(ReadSchemaFile(ExampleSchemaFile("shop-v1")));
  comparator->Compare();
  return comparator;
}

}  // namespace dbv::app::test
