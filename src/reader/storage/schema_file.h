#pragma once
// The keyed string storage as a schema file: written with a checksum item in
// front of the others, read back with that checksum verified (when the file
// has one) and the flat shape of a schema file checked.
//
// Two checksums, both CRC-32 (the reflected polynomial 0xEDB88320 of zip and
// PNG): the first item of the storage text has the key "DB CRC32" and as
// value the checksum of the text that follows it, as eight lower-case hex
// digits; after the compressed data, the 4 bytes "DBVC" and the checksum of
// every byte before them, little-endian. Readers that look items up by key
// pass the item by, and the decoder stops at the length in the container's
// header, before the trailer; so a file written here reads in programs that
// know neither, and a file without both (written by an older program) is
// read as before. The trailer makes every changed bit of the file show, also
// one that leaves the decompressed text as it was.

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "reader/storage/string_storage.h"

namespace dbv::storage {

inline constexpr const char* kChecksumKey = "DB CRC32";

// A schema file that cannot be what the program or its predecessor wrote.
// The message is "damaged schema file FILE: detail".
class EDamagedSchemaFile : public std::runtime_error {
 public:
  EDamagedSchemaFile(const std::string& file, const std::string& detail);
  const std::string& Detail() const { return detail_; }

 private:
  std::string detail_;
};

// The CRC-32 of `bytes`, continuing from `crc` (0 to start).
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

// The storage text of a schema file: the checksum item, then the items of
// `store` (which must not hold a checksum item itself).
std::string SchemaFileText(const TCustomStringsStorage& store);

// Compresses the text of SchemaFileText into `stream`.
void SaveSchemaStore(const TCustomStringsStorage& store, std::ostream& stream);
// Writes the file beside `path` and moves it over `path` once complete;
// throws std::runtime_error naming the path and the system's reason.
void SaveSchemaStore(const TCustomStringsStorage& store, const std::string& path);

// Throws EDamagedSchemaFile (naming `file`) when an item has nested items
// or a key is held twice: a schema file is a flat list of distinct keys.
void CheckSchemaItems(const TCustomStringsStorage& store, const std::string& file);

// Reads the items of the schema file in `stream` into the empty `store`,
// without its checksum item. Throws EDamagedSchemaFile (naming `file`) for
// a container or text that does not decode, a checksum that does not match
// or that is only one of the two, a checksum item that is not the first,
// compressed data that does not end where the compressor ends it (in a file
// with checksums), nested items or a key held twice.
// Returns whether the file had a checksum.
bool LoadSchemaStore(std::istream& stream, const std::string& file, TCustomStringsStorage& store);
// The same for the file at `path`; a file that cannot be opened throws
// std::runtime_error with the system's reason.
bool LoadSchemaStore(const std::string& path, TCustomStringsStorage& store);

}  // namespace dbv::storage
