/*
 * Decodes one LZRW1/KH chunk into a byte vector and checks every copy and the output size. A
 * leading flag byte marks a stored chunk. Otherwise, groups of up to 16 items follow, each group
 * led by a 2-byte control word whose bits, most significant first, choose between a literal byte
 * and a copy or run item. All output goes through Append, which caps the chunk at kChunkData
 * bytes.
 */
#include "reader/storage/lzrw1kh.h"

#include "reader/storage/compressor.h"

namespace dbv::storage {
namespace {

constexpr std::uint8_t kStoredFlag = 0x80;
constexpr int kItemsPerGroup = 16;

void Append(std::vector<std::uint8_t>& out, std::uint8_t byte) {
  if (out.size() >= TLZR::kChunkData) {
    throw ELzrw1KHCompressor("LZRW1KH : chunk decodes to more than 32768 bytes !");
  }
  out.push_back(byte);
}

// Copies `length` bytes from `distance` back, byte by byte (may overlap).
void CopyBack(std::vector<std::uint8_t>& out, std::size_t distance, std::size_t length) {
  if (distance > out.size()) {
    throw ELzrw1KHCompressor("LZRW1KH : copy reaches before the start of the chunk !");
  }
  // The distance is checked once, and `out` only grows, so every later index stays in range. A
  // distance below the length repeats recent bytes: distance 1 with length 5 writes the last byte
  // five times.
  for (std::size_t k = 0; k < length; ++k) Append(out, out[out.size() - distance]);
}

}  // namespace

void TLZR::DecodeChunk(const std::uint8_t* chunk, std::size_t size, std::vector<std::uint8_t>& out) {
  out.clear();
  if (size < 2) return;
  if (chunk[0] == kStoredFlag) {
    if (size - 1 > kChunkData) {
      throw ELzrw1KHCompressor("LZRW1KH : chunk decodes to more than 32768 bytes !");
    }
    out.assign(chunk + 1, chunk + size);
    return;
  }
  std::size_t pos = 1;
  while (pos + 2 <= size) {
    unsigned control = (unsigned{chunk[pos]} << 8) | chunk[pos + 1];
    pos += 2;
    for (int item = 0; item < kItemsPerGroup && pos < size; ++item, control <<= 1) {
      if ((control & 0x8000) == 0) {
        Append(out, chunk[pos++]);
        continue;
      }
      // A group cut short ends the chunk quietly with whatever was decoded so far.
      if (pos + 2 > size) return;
      const std::uint8_t b0 = chunk[pos];
      const std::uint8_t b1 = chunk[pos + 1];
      // b0 and the high nibble of b1 form a 12-bit distance, 1 to 4095. The low nibble plus 3
      // gives a length of 3 to 18, and distance 0 marks a run instead.
      const std::size_t distance = std::size_t{b0} * 16 + (b1 >> 4);
      if (distance != 0) {
        pos += 2;
        CopyBack(out, distance, (b1 & 0x0F) + 3u);
        continue;
      }
      if (pos + 4 > size) return;
      // At least 16 copies: b1 = 0 and a next byte of 4 give a run of 20.
      const std::size_t run = std::size_t{b1} * 256 + chunk[pos + 2] + 16;
      const std::uint8_t value = chunk[pos + 3];
      pos += 4;
      for (std::size_t k = 0; k < run; ++k) Append(out, value);
    }
  }
}

}  // namespace dbv::storage
