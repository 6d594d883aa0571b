/*
 * Tests the compressor's two container kinds through CompressBytes and DecompressBytes. The first
 * is the "!HZL" container: a signature, a four-byte little-endian length, then an adaptive LZ
 * stream. The second is the "WRZL" container of LZRW1/KH chunks, which the helpers below build by
 * hand. Generators give deterministic inputs, and the reference tree-search coder supplies
 * byte-exact vectors that the transcribed decoder must read back. Each damaged container must fail
 * with one exact message, which ExpectThrowMessage turns into a string for comparison.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lzh_tree_search.h"
#include "reader/storage/compressor.h"
#include "support/lzhuf_1988.h"

namespace dbv::storage {
namespace {

// Each int is truncated to a char, so 0xF6 gives the byte 0xF6 whether char is signed or not.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// mt19937's sequence is fixed by the standard, so a seed always gives the same bytes; only the low
// 8 bits of each draw are kept.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out(size, '\0');
  for (auto& c : out) c = static_cast<char>(rng() & 0xFF);
  return out;
}

// Text with the repetitions of a schema: many similar lines, some variation.
std::string SchemaLikeText(std::size_t size) {
  std::mt19937 rng(7);
  std::string out;
  const char* types[] = {"int", "varchar", "datetime", "nvarchar", "bit", "money"};
  while (out.size() < size) {
    out += "{12-" + std::to_string(rng() % 900) + "){Columns U){[dbo].[Table";
    out += std::to_string(rng() % 50) + "] column" + std::to_string(rng() % 300) + ' ';
    out += types[rng() % 6];
    out += " not null default (0)\r\n)";
  }
  // The last line is cut at `size`, so the text may end mid-token; callers depend only on its
  // exact length.
  out.resize(size);
  return out;
}

// Returns what() of any std::exception that DecompressBytes throws, or "no error" if it returns,
// so each case compares a single string.
std::string ExpectThrowMessage(const std::string& container) {
  try {
    DecompressBytes(container);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

// Three 9-bit codes make 27 bits, which fill four bytes after the eight-byte header (signature and
// the length 3).
TEST(LzhCodec, ThreeLiteralsGiveTheHeaderAndTheirAdaptiveCodes) {
  // 'a', 'b' and 'c' have 9-bit codes in the initial tree (111101101,
  // 111101110, 111101111); the update after 'a' leaves the other two in place.
  EXPECT_EQ(CompressBytes("abc"),
            Bytes({'!', 'H', 'Z', 'L', 3, 0, 0, 0, 0xF6, 0xFB, 0xBD, 0xE0}));
  EXPECT_EQ(DecompressBytes(CompressBytes("abc")), "abc");
}

std::string FromHex(std::string_view hex) {
  std::string out;
  // Reads two hex digits per output byte; an odd trailing digit is dropped by the i + 1 < size
  // test.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// 64-bit FNV-1a: each byte is xored in and the hash multiplied by the prime, pinning large inputs
// and outputs to one number.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ULL;
  return hash;
}

// Deterministic schema-like words with stray bytes between them.
std::string GeneratedScript(std::size_t size) {
  static const char* const kWords[] = {"create ", "table ", "[dbo].", "[Orders] ", "(", "id ", "int ",
                                       "not null", ", ", "name ", "varchar(40)", ")\r\ngo\r\n", "", "\xff\xfe"};
  std::uint32_t x = 12345;
  std::string out;
  while (out.size() < size) {
    // 31-bit linear congruential step; bits 16 and up pick the word, and bits 3 to 10 supply the
    // stray byte.
    x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
    const std::size_t word = (x >> 16) % 14;
    // Entry 12 is empty in the table and is replaced by one zero byte.
    out += word == 12 ? std::string(1, '\0') : std::string(kWords[word]);
    // The stray byte is added when bits 8 to 10 are all zero, about one step in eight.
    if (((x >> 8) & 7) == 0) out.push_back(static_cast<char>((x >> 3) & 0xFF));
  }
  out.resize(size);
  return out;
}

// The tree search drives the product's symbol coder as the 1988 coder does,
// so its output is that coder's, byte for byte.
TEST(LzhCodec, MatchesAndPositionsAreCodedAsTheReferenceCoderDoes) {
  using testing::TreeSearchCompressBytes;
  // Expected bytes as the 1988 coder writes them (after its length header).
  const std::string script =
      "create table [dbo].[Orders] (id int not null, name varchar(40))\r\ngo\r\n"
      "create table [dbo].[Items] (id int not null, order_id int not null)\r\ngo\r\n";
  const std::string expected = FromHex(
      "f7ffbe3ed00c3d660e17bbf17303cff0bffdfa77577dbc4babd57ff715f69f5a9667ff54e6acb98c0180df4adc4f36"
      "57e649c0a8dac5fa450d870379b57dcce5be6fe5a56e642756ac7415820e4e249df5df09ab0110");
  ASSERT_EQ(script.size(), 142u);
  // substr(8) drops the signature and length, leaving only the coded stream to compare.
  EXPECT_EQ(TreeSearchCompressBytes(script).substr(8), expected);
  // The transcribed 1988 decoder reads those bytes back, as the product's does.
  EXPECT_EQ(dbv::testing::lzhuf1988::Decode(expected, 142), script);
  EXPECT_EQ(DecompressBytes(TreeSearchCompressBytes(script)), script);

  // 300000 bytes: window wrap-around, tree deletions and frequency rebuilds.
  const std::string generated = GeneratedScript(300000);
  // Fixes the generator's output, so the expected size and hash below stay tied to the same input.
  ASSERT_EQ(Fnv1a(generated), 0xa642f918a3544992ULL);
  const std::string packed = TreeSearchCompressBytes(generated);
  // 8 header bytes plus the stream the reference coder writes for this input.
  EXPECT_EQ(packed.size(), 8u + 65438u);
  EXPECT_EQ(Fnv1a(packed.substr(8)), 0x70fc62998635a680ULL);
  EXPECT_EQ(DecompressBytes(packed), generated);
}

TEST(LzhCodec, EmptyInputIsAHeaderOnly) {
  // Length zero and no code bytes at all follow the signature.
  EXPECT_EQ(CompressBytes(""), Bytes({'!', 'H', 'Z', 'L', 0, 0, 0, 0}));
  EXPECT_EQ(DecompressBytes(CompressBytes("")), "");
}

TEST(LzhCodec, IdenticalBytesCompressToASmallFraction) {
  const std::string data(100000, 'x');
  const std::string packed = CompressBytes(data);
  // The limit is 5 %: 100000 'x' must pack into fewer than 5000 bytes.
  EXPECT_LT(packed.size(), data.size() / 20);
  EXPECT_EQ(DecompressBytes(packed), data);
  // Leading spaces match the preset buffer content from the first byte on.
  const std::string spaces(100000, ' ');
  EXPECT_EQ(DecompressBytes(CompressBytes(spaces)), spaces);
}

TEST(LzhCodec, RoundTripsAcrossSizesAndContents) {
  // 4095 and 4097 straddle 4096; the random inputs barely compress but must still come back
  // exactly.
  std::vector<std::string> inputs = {
      "a", "ab", std::string(1, '\0'), std::string(3, '\0'), std::string(61, 'q'),
      RandomBytes(4095, 1), RandomBytes(4097, 2), RandomBytes(70000, 3),
      SchemaLikeText(300000)};
  // Enough skewed symbols to force many rebuilds of the frequency tree.
  std::string skewed;
  std::mt19937 rng(5);
  // About 90 draws in 97 give 'e'; the rest give the low byte of a second draw, which may also be
  // 'e'.
  for (int i = 0; i < 200000; ++i) skewed.push_back(static_cast<char>(rng() % 97 < 90 ? 'e' : rng() & 0xFF));
  inputs.push_back(skewed);
  for (const auto& input : inputs) {
    const std::string packed = CompressBytes(input);
    // ASSERT stops at the first input that fails and names its size.
    ASSERT_EQ(DecompressBytes(packed), input) << "size " << input.size();
  }
  const std::string text = SchemaLikeText(300000);
  EXPECT_LT(CompressBytes(text).size(), text.size() / 3);
}

TEST(LzhCodec, LengthOneMoreThanTheDataIsASizeMismatch) {
  for (const std::string& data : {std::string("abc"), SchemaLikeText(5000)}) {
    std::string packed = CompressBytes(data);
    // Adds one to the length's low byte at offset 4: "abc" claims 4 bytes, and 5000 (low byte
    // 0x88) claims 5001.
    packed[4] = static_cast<char>(packed[4] + 1);
    EXPECT_EQ(ExpectThrowMessage(packed),
              "Lzrw1 (LZH decompression) : Original and compressed sizes do not match !");
  }
}

TEST(LzhCodec, DamagedContainersAreRefusedWithTheirMessages) {
  const std::string packed = CompressBytes(SchemaLikeText(20000));
  struct Case {
    std::string container;
    std::string message;
  };
  std::string hugeLength = packed;
  // A length of 4294967295, far beyond what the stream codes.
  hugeLength.replace(4, 4, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  // A wrong signature is a header error, and an empty or cut-short header is a read error. Half a
  // stream and an inflated length are both size mismatches. "WRZL" with length 5 and no chunk is a
  // read error.
  const Case cases[] = {
      {"PK\3\4abcdefgh", "Lzrw1 decompression : input stream contains no valid header !"},
      {"", "Lzrw1 : Error reading from input stream !"},
      {"!HZ", "Lzrw1 : Error reading from input stream !"},
      {"!HZL\1\0", "Lzrw1 : Error reading from input stream !"},
      {packed.substr(0, packed.size() / 2),
       "Lzrw1 (LZH decompression) : Original and compressed sizes do not match !"},
      {hugeLength, "Lzrw1 (LZH decompression) : Original and compressed sizes do not match !"},
      {"WRZL\5\0\0\0", "Lzrw1 : Error reading from input stream !"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpectThrowMessage(c.container), c.message);
}

// A minimal LZRW1/KH chunk writer for building test containers: items are
// literals, copies (distance, length 3..18) and runs (count 16.., byte).
struct KhItem {
  // kLiteral: a is the byte. kCopy: a is the distance and b the length (3 to 18). kRun: a is the
  // count (16 or more) and b the byte.
  enum Kind { kLiteral, kCopy, kRun } kind;
  unsigned a = 0;
  unsigned b = 0;
};

std::string KhChunk(const std::vector<KhItem>& items) {
  // The chunk starts with the byte 0x40; items follow in groups of up to 16.
  std::string body(1, '\x40');
  for (std::size_t start = 0; start < items.size(); start += 16) {
    unsigned control = 0;
    std::string group;
    for (std::size_t i = start; i < items.size() && i < start + 16; ++i) {
      const KhItem& item = items[i];
      if (item.kind == KhItem::kLiteral) {
        group.push_back(static_cast<char>(item.a));
        continue;
      }
      // Item i - start sets bit 15 - (i - start), so the first item of a group takes the control
      // word's top bit; literals leave their bit clear.
      control |= 0x8000u >> (i - start);
      if (item.kind == KhItem::kCopy) {
        // Two bytes: the distance's upper 8 bits, then its low 4 bits above length - 3; distance 2
        // and length 5 give 0x00, 0x22.
        group.push_back(static_cast<char>(item.a >> 4));
        group.push_back(static_cast<char>(((item.a & 0xF) << 4) | (item.b - 3)));
      } else {
        // Four bytes: zero, count - 16 big-endian, then the byte; count 20 with 'z' gives 0, 0, 4,
        // 'z'.
        const unsigned count = item.a - 16;
        group += Bytes({0, static_cast<int>(count >> 8), static_cast<int>(count & 0xFF),
                        static_cast<int>(item.b)});
      }
    }
    // The control word goes high byte first, before the group it describes.
    body += Bytes({static_cast<int>(control >> 8), static_cast<int>(control & 0xFF)});
    body += group;
  }
  return body;
}

std::string KhContainer(const std::vector<std::string>& chunks, std::uint32_t length) {
  std::string out = "WRZL";
  // Total length little-endian after the signature; each chunk is then preceded by its size as two
  // little-endian bytes, and an empty chunk gets size 0.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(length >> (8 * i)));
  for (const auto& chunk : chunks) {
    out += Bytes({static_cast<int>(chunk.size() & 0xFF), static_cast<int>(chunk.size() >> 8)});
    out += chunk;
  }
  return out;
}

TEST(Lzrw1KHDecoding, LiteralsCopiesAndRunsDecode) {
  const std::string chunk = KhChunk({{KhItem::kLiteral, 'a'}, {KhItem::kLiteral, 'b'},
                                     {KhItem::kCopy, 2, 5},  // overlapping: ababa
                                     {KhItem::kRun, 20, 'z'}, {KhItem::kLiteral, '!'}});
  // 2 literals + 5 copied + 20 run + 1 literal = 28, the declared length.
  EXPECT_EQ(DecompressBytes(KhContainer({chunk}, 28)), "ab" "ababa" + std::string(20, 'z') + "!");
}

// 32768 bytes: 'x', then runs of 32767 'y' (a run codes at most 4111 bytes).
std::string FullKhChunk() {
  std::vector<KhItem> items = {{KhItem::kLiteral, 'x'}};
  for (int i = 0; i < 7; ++i) items.push_back({KhItem::kRun, 4111, 'y'});
  // 7 × 4111 = 28777, so the last run holds 3990, and the chunk decodes to 1 + 28777 + 3990 =
  // 32768 bytes.
  items.push_back({KhItem::kRun, 32767 - 7 * 4111, 'y'});
  return KhChunk(items);
}

TEST(Lzrw1KHDecoding, FullFinalChunkIsFollowedByAnEmptyChunk) {
  const std::string full = FullKhChunk();
  const std::string expected = "x" + std::string(32767, 'y');
  // Even when the full chunk reaches the declared total, a further chunk must follow; here it is
  // empty.
  EXPECT_EQ(DecompressBytes(KhContainer({full, ""}, 32768)), expected);

  const std::string stored = "\x80" + std::string("end");
  // Per this test, a chunk beginning with 0x80 decodes to the bytes after it.
  EXPECT_EQ(DecompressBytes(KhContainer({full, stored}, 32771)), expected + "end");
  // Two full chunks, then a chunk holding only the 0x40 byte, which decodes to nothing.
  EXPECT_EQ(DecompressBytes(KhContainer({full, full, std::string(1, '\x40')}, 65536)),
            expected + expected);
}

TEST(Lzrw1KHDecoding, DamagedChunksAreRefused) {
  const std::string full = FullKhChunk();
  // 8 × 4111 = 32888 bytes, more than the 32768 one chunk may hold.
  const std::vector<KhItem> tooLong(8, {KhItem::kRun, 4111, 'a'});
  struct Case {
    std::string container;
    std::string message;
  };
  // One literal against length 2; a full chunk with nothing after it; a copy of distance 2 after
  // one byte; the oversized chunk.
  const Case cases[] = {
      {KhContainer({KhChunk({{KhItem::kLiteral, 'a'}})}, 2),
       "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !"},
      {KhContainer({full}, 32768), "Lzrw1 : Error reading from input stream !"},
      {KhContainer({KhChunk({{KhItem::kLiteral, 'a'}, {KhItem::kCopy, 2, 3}})}, 4),
       "LZRW1KH : copy reaches before the start of the chunk !"},
      {KhContainer({KhChunk(tooLong)}, 32888),
       "LZRW1KH : chunk decodes to more than 32768 bytes !"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpectThrowMessage(c.container), c.message);
}

TEST(LzhCodec, CompressCodesFromTheCurrentPositionButStoresTheTotalSize) {
  std::istringstream in("xxabc");
  in.seekg(2);
  std::ostringstream out;
  // The seek skips "xx", so only "abc" is coded (the same four code bytes as above), yet the
  // length field reads 5; Compress returns the count of bytes it wrote.
  const auto written = Tlzrw1().Compress(in, out);
  EXPECT_EQ(written, out.str().size());
  EXPECT_EQ(out.str().substr(4, 4), Bytes({5, 0, 0, 0}));
  EXPECT_EQ(out.str().substr(8), Bytes({0xF6, 0xFB, 0xBD, 0xE0}));
}

}  // namespace
}  // namespace dbv::storage
