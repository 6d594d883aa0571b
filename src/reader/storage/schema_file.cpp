/*
 * Writes and reads schema files. Saving puts a checksum item in front of the serialized items,
 * compresses that text in memory and appends a CRC trailer over the compressed bytes. Loading
 * reverses the steps: it strips and verifies the trailer, decompresses, parses the items and
 * checks their flat shape, then verifies and removes the checksum item. A file must carry both
 * checksums or neither. Compressor failures become EDamagedSchemaFile, with a detail chosen by
 * matching the compressor's message.
 */
#include "reader/storage/schema_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "reader/storage/compressor.h"

namespace dbv::storage {
namespace {

// Table for byte-at-a-time CRC-32, built at compile time: entry n is n put through eight shift
// steps, with the polynomial xored in whenever the bit shifted out is 1.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

// Always eight lower-case digits, zero-padded: 0x1a2b gives "00001a2b". The buffer holds those
// eight plus the terminating null.
std::string HexOf(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// What a failure of the compressor means to the person who gave the file.
struct ContainerFault {
  const char* messagePart;
  const char* detail;
};
// ContainerDetail matches these by substring against the compressor's message, in this order, and
// the first match wins; a message matching none is passed on as it stands.
constexpr ContainerFault kContainerFaults[] = {
    {"no valid header", "it does not start with the header of a schema file"},
    {"sizes do not match", "its compressed data does not give the length its header states"},
    {"Error reading", "it ends inside its header or its compressed data"},
    {"LZRW1KH", "its compressed data does not decode"},
};

std::string ContainerDetail(const std::exception& error) {
  for (const ContainerFault& fault : kContainerFaults)
    if (std::strstr(error.what(), fault.messagePart)) return fault.detail;
  return error.what();
}

// The decompressed text; throws EDamagedSchemaFile for a container that
// does not decode.
std::string ContainerText(std::istream& stream, const std::string& file, bool& exactEnd) {
  try {
    // DecompressToString reports through exactEnd whether the data ended where the compressor ends
    // it; CheckChecksum only looks at this for files with a checksum item.
    return DecompressToString(stream, &exactEnd);
  } catch (const ELzrw1Exception& error) {
    throw EDamagedSchemaFile(file, ContainerDetail(error));
  } catch (const ELzrw1KHCompressor& error) {
    throw EDamagedSchemaFile(file, ContainerDetail(error));
  }
}

// Checks the checksum item, when there is one, and takes it out of `store`.
bool CheckChecksum(const std::string& text, bool exactEnd, const std::string& file, TCustomStringsStorage& store) {
  // CheckSchemaItems has already refused a repeated key, so this is the only checksum item.
  const TCustomStringStorage* sum = store.Find(kChecksumKey);
  if (sum == nullptr) return false;
  if (sum != &store.Items(0)) throw EDamagedSchemaFile(file, "its checksum item is not the first item");
  // The checksum covers only the text after the checksum item, so that item's own serialized
  // length is skipped; SchemaFileText wrote exactly that serialization in front of the items.
  const std::size_t covered = sum->SerializeTo().size();
  if (sum->Value() != HexOf(Crc32(std::string_view(text).substr(covered))))
    throw EDamagedSchemaFile(file, "its content does not match its checksum");
  // The program's own files end where its compressor ends them.
  if (!exactEnd) throw EDamagedSchemaFile(file, "its compressed data does not end where it should");
  // Removed only after every check passes, so callers see just their own items and can save the
  // store again without SchemaFileText's logic_error.
  store.RemoveAt(0);
  return true;
}

// The end of the file: "DBVC" and the CRC-32 of the bytes before it, little-endian.
constexpr std::string_view kTrailerMark = "DBVC";
constexpr std::size_t kTrailerSize = 8;

std::string TrailerOf(const std::string& bytes) {
  std::string trailer(kTrailerMark);
  const std::uint32_t crc = Crc32(bytes);
  for (int i = 0; i < 4; ++i) trailer.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return trailer;
}

// Takes the trailer off `bytes` when there is one; throws when the bytes
// before it do not match it.
bool TakeTrailer(std::string& bytes, const std::string& file) {
  // Bytes without the mark are left whole and count as unsealed. With the mark, the last eight
  // bytes are cut off before the remaining bytes are compared against them.
  if (bytes.size() < kTrailerSize || std::string_view(bytes).substr(bytes.size() - kTrailerSize, 4) != kTrailerMark)
    return false;
  const std::string stated = bytes.substr(bytes.size() - kTrailerSize);
  bytes.resize(bytes.size() - kTrailerSize);
  if (TrailerOf(bytes) != stated) throw EDamagedSchemaFile(file, "its bytes do not match its checksum");
  return true;
}

}  // namespace

EDamagedSchemaFile::EDamagedSchemaFile(const std::string& file, const std::string& detail)
    : std::runtime_error("damaged schema file " + file + ": " + detail), detail_(detail) {}

// Inverting before and after lets a call continue an earlier result: Crc32(b, Crc32(a)) equals the
// CRC-32 of a followed by b.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  crc = ~crc;
  for (const char c : bytes) crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(c)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void CheckSchemaItems(const TCustomStringsStorage& store, const std::string& file) {
  std::set<std::string_view> keys;
  for (std::size_t i = 0; i < store.Count(); ++i) {
    const TCustomStringStorage& item = store.Items(i);
    if (item.Children().Count() > 0) throw EDamagedSchemaFile(file, "the item \"" + item.ID() + "\" has nested items");
    if (!keys.insert(item.ID()).second) throw EDamagedSchemaFile(file, "the item \"" + item.ID() + "\" appears twice");
  }
}

std::string SchemaFileText(const TCustomStringsStorage& store) {
  // A second checksum item would be refused as a duplicate key on loading, so a store that already
  // holds one is refused here.
  if (store.Find(kChecksumKey) != nullptr) throw std::logic_error("the store already holds a checksum item");
  const std::string items = store.SerializeTo();
  return TCustomStringStorage(kChecksumKey, HexOf(Crc32(items))).SerializeTo() + items;
}

void SaveSchemaStore(const TCustomStringsStorage& store, std::ostream& stream) {
  // Compressing into memory first lets the trailer's CRC cover exactly the bytes that are written.
  std::istringstream text(SchemaFileText(store));
  std::ostringstream container;
  Tlzrw1().Compress(text, container);
  const std::string bytes = std::move(container).str();
  stream << bytes << TrailerOf(bytes);
}

void SaveSchemaStore(const TCustomStringsStorage& store, const std::string& path) {
  WriteFileAtomically(path, [&store](std::ostream& file) { SaveSchemaStore(store, file); });
}

bool LoadSchemaStore(std::istream& stream, const std::string& file, TCustomStringsStorage& store) {
  // The whole stream is read into memory, because the trailer at its end must be taken off before
  // the decompressor sees the bytes.
  std::ostringstream read;
  read << stream.rdbuf();
  std::string bytes = std::move(read).str();
  const bool sealed = TakeTrailer(bytes, file);
  std::istringstream container(std::move(bytes));
  bool exactEnd = false;
  auto text = std::make_shared<const std::string>(ContainerText(container, file, exactEnd));
  try {
    store.ParseText(text);
  } catch (const EStorageFormat&) {
    throw EDamagedSchemaFile(file, "its list of items is malformed");
  }
  // Runs before the checksum check, so a repeated checksum key is reported as a duplicate instead
  // of Find silently taking the first one.
  CheckSchemaItems(store, file);
  const bool checked = CheckChecksum(*text, exactEnd, file, store);
  // This code writes both checksums and an older program writes neither, so a file with only one
  // of them is refused.
  if (checked != sealed)
    throw EDamagedSchemaFile(file, sealed ? "its checksum item is missing" : "its checksum is missing at its end");
  return checked;
}

bool LoadSchemaStore(const std::string& path, TCustomStringsStorage& store) {
  // Binary mode keeps the bytes exactly as stored, which both CRCs depend on.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  return LoadSchemaStore(file, path, store);
}

}  // namespace dbv::storage
