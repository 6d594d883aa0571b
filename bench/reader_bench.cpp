// Reading a schema file: the whole reading of a synthetic schema of 1,000
// tables, and decoding its largest result set (the columns of the tables).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "reader/database.h"
#include "reader/storage/result_set_codec.h"
#include "support/synthetic_schema.h"

namespace {

// The schema file, written once and removed when the program ends.
struct TempSchemaFile {
  TempSchemaFile()
      : path((std::filesystem::temp_directory_path() / ("dbv_reader_bench_" + std::to_string(::getpid()) + ".sch"))
                 .string()) {
    dbv::testing::WriteSchemaFileOf(dbv::testing::SyntheticSchema({1000, 10}, 2), path);
  }
  ~TempSchemaFile() { std::filesystem::remove(path); }
  std::string path;
};

const std::string& SchemaFile() {
  static const TempSchemaFile file;
  return file.path;
}

void BM_ReadSchemaFile(benchmark::State& state) {
  const std::string& path = SchemaFile();
  for (auto _ : state) {
    dbv::TSQLDatabase db("", nullptr, "");
    db.SetReadMode(dbv::rmSchemaFile);
    db.SetSchemaFileName(path);
    db.ReadSchema();
    benchmark::DoNotOptimize(db.Tables.size());
  }
}

void BM_DecodeTableColumns(benchmark::State& state) {
  const auto sets = dbv::testing::BuildResultSets(dbv::testing::SyntheticSchema({1000, 10}, 2));
  const std::string encoded = dbv::storage::EncodeResultSet(sets.at("Columns U"));
  for (auto _ : state) {
    const dbv::ResultSet resultSet = dbv::storage::DecodeResultSet(encoded);
    benchmark::DoNotOptimize(resultSet.RowCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}

BENCHMARK(BM_ReadSchemaFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTableColumns)->Unit(benchmark::kMillisecond);

}  // namespace
