#pragma once
// TLZR: decoding of LZRW1/KH chunks. Files written by this program never use
// it; it is kept so that containers with the "WRZL" signature can be read.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dbv::storage {

class TLZR {
 public:
  // Most bytes one chunk codes.
  static constexpr std::size_t kChunkData = 32768;

  // Decodes one chunk into `out` (replacing its content). Throws
  // ELzrw1KHCompressor when the chunk copies from before its own start or
  // decodes to more than kChunkData bytes.
  static void DecodeChunk(const std::uint8_t* chunk, std::size_t size, std::vector<std::uint8_t>& out);
};

}  // namespace dbv::storage
