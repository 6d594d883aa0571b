// Throughput of the schema file's LZH coding: encoding and decoding a few MB
// of schema-like text, of the storage text of a synthetic schema and of
// random bytes; the 1988 program's encoder on the same texts side by side.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "lzhuf_1988_encoder.h"
#include "reader/storage/compressor.h"
#include "reader/storage/result_set_codec.h"
#include "reader/storage/string_storage.h"
#include "support/synthetic_schema.h"

namespace {

// 4 << 20 is 4,194,304 bytes. Both the schema-like text and the random bytes have exactly this
// size.
constexpr std::size_t kSize = 4 << 20;

// Storage text as a schema file holds it: keyed items of result-set rows with
// repeated names, types and script text.
const std::string& SchemaLikeText() {
  // Built once, on first use, from seed 7, so every run encodes the same bytes. Whole records are
  // appended until the text reaches kSize, then resize cuts off the tail of the last record.
  static const std::string text = [] {
    std::mt19937 rng(7);
    const char* types[] = {"int", "varchar", "datetime", "nvarchar", "bit", "money", "sysname"};
    std::string out;
    while (out.size() < kSize) {
      const std::string table = "Table" + std::to_string(rng() % 400);
      out += "{9-" + std::to_string(rng() % 9000) + "){Columns U){DVRS\x01";
      for (int c = 0; c < 12; ++c) {
        out += "[dbo].[" + table + "] column_" + std::to_string(rng() % 60) + ' ' + types[rng() % 7];
        out += c % 3 == 0 ? " not null default (getdate())\r\n" : " null\r\n";
        // A byte from 0 to 7 after each column line puts control bytes among the text.
        out.push_back(static_cast<char>(rng() % 8));
      }
      out += "create procedure [dbo].[usp_" + table + "_select] as select * from [dbo].[" + table + "]\r\ngo\r\n)";
    }
    out.resize(kSize);
    return out;
  }();
  return text;
}

// The storage text of a schema file of 3,000 synthetic tables (about 6 MB).
const std::string& SyntheticSchemaText() {
  static const std::string text = [] {
    // Each result set is stored under its key in one string storage, and the whole storage is then
    // serialized into a single string.
    const dbv::testing::FxSchema schema = dbv::testing::SyntheticSchema({3000, 10}, 2);
    dbv::storage::TCustomStringsStorage store;
    for (const auto& [key, resultSet] : dbv::testing::BuildResultSets(schema))
      dbv::storage::StoreResultSet(resultSet, store, key);
    return store.SerializeTo();
  }();
  return text;
}

// Uniform bytes from seed 11 give the coder little repetition to find.
const std::string& RandomBytes() {
  static const std::string bytes = [] {
    std::mt19937 rng(11);
    std::string out(kSize, '\0');
    for (auto& c : out) c = static_cast<char>(rng() & 0xFF);
    return out;
  }();
  return bytes;
}

// packed keeps the size of the last output. ratio_pct is output over input in percent, so 1 MB
// packed from 4 MB reads 25. Throughput counts input bytes.
void Encode(benchmark::State& state, const std::string& data) {
  std::size_t packed = 0;
  for (auto _ : state) {
    const std::string out = dbv::storage::CompressBytes(data);
    packed = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
  state.counters["ratio_pct"] = 100.0 * static_cast<double>(packed) / static_cast<double>(data.size());
}

void Decode(benchmark::State& state, const std::string& data) {
  // Compressed once, outside the loop, so only decoding is timed. Throughput counts the decoded
  // bytes, which equal the input size.
  const std::string packed = dbv::storage::CompressBytes(data);
  for (auto _ : state) {
    const std::string out = dbv::storage::DecompressBytes(packed);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

// Same measures as Encode, but with the other encoder. Its ratio counts 8 bytes on top of the
// encoder's output size.
void Reference(benchmark::State& state, const std::string& data) {
  std::size_t packed = 0;
  for (auto _ : state) {
    const std::string out = dbv::bench::Lzhuf1988Encode(data);
    packed = out.size() + 8;
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
  state.counters["ratio_pct"] = 100.0 * static_cast<double>(packed) / static_cast<double>(data.size());
}

// The text argument is evaluated before Encode or Decode starts, so building a static text on
// first use is never timed.
void BM_LzhEncodeSchemaText(benchmark::State& state) { Encode(state, SchemaLikeText()); }
void BM_LzhEncodeSyntheticSchema(benchmark::State& state) { Encode(state, SyntheticSchemaText()); }
void BM_Lzhuf1988EncodeSyntheticSchema(benchmark::State& state) { Reference(state, SyntheticSchemaText()); }
void BM_LzhDecodeSyntheticSchema(benchmark::State& state) { Decode(state, SyntheticSchemaText()); }
void BM_Lzhuf1988EncodeSchemaText(benchmark::State& state) { Reference(state, SchemaLikeText()); }
void BM_LzhDecodeSchemaText(benchmark::State& state) { Decode(state, SchemaLikeText()); }
void BM_LzhEncodeRandom(benchmark::State& state) { Encode(state, RandomBytes()); }
void BM_LzhDecodeRandom(benchmark::State& state) { Decode(state, RandomBytes()); }

// Registration order is run order, so each encoder runs next to the reference encoder on the same
// text.
BENCHMARK(BM_LzhEncodeSchemaText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lzhuf1988EncodeSchemaText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzhEncodeSyntheticSchema)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lzhuf1988EncodeSyntheticSchema)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzhDecodeSyntheticSchema)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzhDecodeSchemaText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzhEncodeRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzhDecodeRandom)->Unit(benchmark::kMillisecond);

}  // namespace
