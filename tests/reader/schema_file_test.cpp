// The schema file's checksums and the damage messages of its reading.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "reader/storage/compressor.h"
#include "reader/storage/schema_file.h"

namespace dbv::storage {
namespace {

// Crc32 takes an optional running value: feeding "6789" after the CRC of "12345" gives the CRC of
// "123456789", and empty input gives 0.
TEST(SchemaFile, Crc32IsTheCrcOfZipAndPng) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the check value of CRC-32/ISO-HDLC
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926u);
}

// SchemaFileText puts a "DB CRC32" item before the others; its value is the CRC of their text as
// eight hex digits.
TEST(SchemaFile, TheChecksumItemComesFirstAndTheTrailerLast) {
  TCustomStringsStorage store;
  store.Add("DB ID", "Sales");
  // The CRC-32 of "{5-5){DB ID){Sales)", by zlib's crc32.
  EXPECT_EQ(SchemaFileText(store), "{8-8){DB CRC32){eae1d73b){5-5){DB ID){Sales)");

  std::ostringstream out;
  SaveSchemaStore(store, out);
  const std::string file = out.str();
  // The file is the compressed text followed by an eight-byte trailer: "DBVC", then the CRC-32 of
  // the compressed bytes, least significant byte first.
  const std::string container = file.substr(0, file.size() - 8);
  EXPECT_EQ(DecompressBytes(container), SchemaFileText(store));
  const std::uint32_t crc = Crc32(container);
  EXPECT_EQ(file.substr(file.size() - 8), std::string("DBVC") + static_cast<char>(crc & 0xFF) +
                                              static_cast<char>((crc >> 8) & 0xFF) +
                                              static_cast<char>((crc >> 16) & 0xFF) + static_cast<char>(crc >> 24));

  std::istringstream in(file);
  TCustomStringsStorage back;
  // LoadSchemaStore returns true when the file had a checksum, and it leaves the checksum item out
  // of the loaded store.
  EXPECT_TRUE(LoadSchemaStore(in, "f.sch", back));
  ASSERT_EQ(back.Count(), 1u);  // without the checksum item
  EXPECT_EQ(back.Items(0).ID(), "DB ID");
}

TEST(SchemaFile, DamageIsOneLineNamingTheFileAndWhatIsWrong) {
  const std::string good = "{5-5){DB ID){Sales)";
  const std::string sum = "{8-8){DB CRC32){eae1d73b)";
  // withTrailer appends the same trailer that SaveSchemaStore writes, so a case can seal text that
  // is wrong in some other way; sealed compresses the text first.
  const auto withTrailer = [](const std::string& container) {
    const std::uint32_t crc = Crc32(container);
    std::string trailer = "DBVC";
    for (int i = 0; i < 4; ++i) trailer.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return container + trailer;
  };
  const auto sealed = [&](const std::string& text) { return withTrailer(CompressBytes(text)); };
  std::string flippedTrailer = sealed(sum + good);
  // Flipping the low bit of the last byte changes the top byte of the stored CRC, so only the
  // trailer check fails.
  flippedTrailer.back() = static_cast<char>(flippedTrailer.back() ^ 1);
  const struct {
    std::string bytes;
    const char* detail;
  } cases[] = {
      {"not a schema file", "it does not start with the header of a schema file"},
      {CompressBytes(good).substr(0, 12), "its compressed data does not give the length its header states"},
      {"!HZL\x01", "it ends inside its header or its compressed data"},
      {CompressBytes("{5-5){DB ID]{Sales)"), "its list of items is malformed"},
      {CompressBytes(good + good), "the item \"DB ID\" appears twice"},
      {CompressBytes("{1-1-1){P){v){1-1){c){d)"), "the item \"P\" has nested items"},
      {sealed(good + sum), "its checksum item is not the first item"},
      {sealed("{8-8){DB CRC32){eae1d73c)" + good), "its content does not match its checksum"},
      {flippedTrailer, "its bytes do not match its checksum"},
      {CompressBytes(sum + good), "its checksum is missing at its end"},
      {withTrailer(CompressBytes(sum + good) + '\0'), "its compressed data does not end where it should"},
      {sealed(good), "its checksum item is missing"},
  };
  // Each case must throw EDamagedSchemaFile with a one-line message: the file name given to
  // LoadSchemaStore, followed by the detail.
  for (const auto& c : cases) {
    std::istringstream in(c.bytes);
    TCustomStringsStorage store;
    try {
      LoadSchemaStore(in, "f.sch", store);
      ADD_FAILURE() << "read: " << c.detail;
    } catch (const EDamagedSchemaFile& e) {
      EXPECT_EQ(std::string(e.what()), std::string("damaged schema file f.sch: ") + c.detail);
    }
  }
  // A file of an older program: no checksum, read as it is.
  std::istringstream older(CompressBytes(good));
  TCustomStringsStorage store;
  EXPECT_FALSE(LoadSchemaStore(older, "f.sch", store));
  EXPECT_EQ(store.Count(), 1u);
}

}  // namespace
}  // namespace dbv::storage
