// The coder's streams against the 1988 program: whatever matches the hash
// chains choose, every stream must decode through the transcribed 1988
// decoder to exactly its input, and on schema texts it may be at most 1 %
// larger than the tree search's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lzh_tree_search.h"
#include "reader/storage/compressor.h"
#include "reader/storage/result_set_codec.h"
#include "reader/storage/string_storage.h"
#include "support/example_schemas.h"
#include "support/lzhuf_1988.h"
#include "support/synthetic_schema.h"

namespace dbv::storage {
namespace {

namespace fs = std::filesystem;

std::string RandomBytes(std::size_t size, unsigned seed, int alphabet = 256) {
  std::mt19937 rng(seed);
  std::string out(size, '\0');
  // Values lie in 0 to alphabet - 1; alphabet 3 gives three byte values only.
  for (auto& c : out) c = static_cast<char>(rng() % alphabet);
  return out;
}

// The storage text of a schema file: every result set a reading stores.
std::string StorageText(const dbv::testing::FxSchema& schema) {
  TCustomStringsStorage store;
  store.Add("DB ID", schema.databaseName);
  // Each result set is stored under its key between the "DB ID" and "DB VER" entries; the whole
  // store is then serialized as one text.
  for (const auto& [key, resultSet] : dbv::testing::BuildResultSets(schema)) StoreResultSet(resultSet, store, key);
  store.Add("DB VER", "3.3.0");
  return store.SerializeTo();
}

std::string SyntheticStorageText(int tables) {
  return StorageText(dbv::testing::SyntheticSchema({tables, 10}, 2));
}

// Text whose repetitions sit at the distances and lengths where a match
// finder may go wrong: the window's edge, the ring's size, the longest match.
std::string RepeatAt(std::size_t period, std::size_t size, unsigned seed) {
  // The 64-symbol unit repeats exactly every `period` bytes, so long matches first appear at that
  // distance; e.g. period 4096 repeats every 4096 bytes.
  const std::string unit = RandomBytes(period, seed, 64);
  std::string out;
  while (out.size() < size) out += unit;
  out.resize(size);
  return out;
}

std::vector<std::pair<std::string, std::string>> MixedCorpus() {
  std::vector<std::pair<std::string, std::string>> corpus = {
      {"empty", ""},
      {"one byte", "x"},
      {"two bytes", "ab"},
      {"three zero bytes", std::string(3, '\0')},
      {"spaces as preset", std::string(5000, ' ')},
      {"spaces then text", std::string(70, ' ') + "create table t (a int)" + std::string(4100, ' ')},
      {"one byte repeated", std::string(100000, 'x')},
      {"zero bytes", std::string(70000, '\0')},
      {"random", RandomBytes(200000, 1)},
      {"small alphabet", RandomBytes(200000, 2, 3)},
      {"skewed", [] {
         std::string s;
         std::mt19937 rng(5);
         for (int i = 0; i < 200000; ++i) s.push_back(static_cast<char>(rng() % 97 < 90 ? 'e' : rng() & 0xFF));
         return s;
       }()},
      {"example shop v2", StorageText(dbv::testing::ExampleShopV2())},
      {"sample schema", StorageText(dbv::testing::SampleSchema("8.00.194", 80))},
      {"synthetic schema", SyntheticStorageText(150)},
  };
  for (const std::size_t period : {1u, 2u, 3u, 59u, 60u, 61u, 4035u, 4036u, 4037u, 4095u, 4096u, 4097u})
    corpus.emplace_back("period " + std::to_string(period), RepeatAt(period, 3 * period + 9000, period));
  // Input lengths around the 32768-byte blocks and the coder's own buffer.
  for (const std::size_t size : {32767u, 32768u, 32769u, 65535u, 65536u, 65537u, 131072u, 131133u})
    corpus.emplace_back("length " + std::to_string(size), SyntheticStorageText(40).substr(0, size));
  // Every regular file under fuzz/seeds joins the corpus; if the folder is missing, the iterator
  // constructor throws.
  const fs::path seeds = fs::path(DBV_SOURCE_DIR) / "fuzz" / "seeds";
  for (const auto& entry : fs::recursive_directory_iterator(seeds)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    corpus.emplace_back("fuzz seed " + entry.path().filename().string(), bytes.str());
  }
  return corpus;
}

TEST(LzhStreams, EveryStreamDecodesThroughThe1988Decoder) {
  const auto corpus = MixedCorpus();
  // The named and generated entries count 14 + 12 + 8 = 34, so passing requires at least two seed
  // files.
  ASSERT_GT(corpus.size(), 35u);
  for (const auto& [name, input] : corpus) {
    const std::string packed = CompressBytes(input);
    ASSERT_GE(packed.size(), 8u) << name;
    ASSERT_EQ(packed.substr(0, 4), "!HZL") << name;
    // Rebuilds the little-endian length from bytes 4 to 7.
    const auto length = static_cast<std::uint32_t>(static_cast<std::uint8_t>(packed[4]) |
                                                   static_cast<std::uint8_t>(packed[5]) << 8 |
                                                   static_cast<std::uint8_t>(packed[6]) << 16 |
                                                   static_cast<std::uint8_t>(packed[7]) << 24);
    ASSERT_EQ(length, input.size()) << name;
    // EXPECT_TRUE on == reports only the name on failure, not both whole strings.
    EXPECT_TRUE(dbv::testing::lzhuf1988::Decode(packed.substr(8), length) == input) << name;
    EXPECT_TRUE(DecompressBytes(packed) == input) << name;
  }
}

TEST(LzhStreams, SchemaTextsAreAtMostOnePercentLargerThanTheTreeSearch) {
  const std::pair<const char*, std::string> texts[] = {
      {"example shop v1", StorageText(dbv::testing::ExampleShopV1())},
      {"sample schema, SQL Server 7.0", StorageText(dbv::testing::SampleSchema("7.00.623", 70))},
      {"synthetic schema of 400 tables", SyntheticStorageText(400)},
  };
  for (const auto& [name, text] : texts) {
    // Both sizes include the eight-byte header, so the 1 % margin applies to whole containers.
    const double tree = static_cast<double>(testing::TreeSearchCompressBytes(text).size());
    const double chains = static_cast<double>(CompressBytes(text).size());
    EXPECT_LE(chains, tree * 1.01) << name << ": " << chains << " bytes against " << tree;
    // Each container must also stay under a third of its text.
    EXPECT_LT(chains, static_cast<double>(text.size()) / 3) << name;
  }
}

}  // namespace
}  // namespace dbv::storage
