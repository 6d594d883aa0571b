// Fuzz target: the compressor's container decoder, and the LZH coder's round
// trip on arbitrary data.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "reader/storage/compressor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  try {
    dbv::storage::DecompressBytes(input);
  } catch (const std::exception&) {
  }
  if (dbv::storage::DecompressBytes(dbv::storage::CompressBytes(input)) != input) std::abort();
  return 0;
}
