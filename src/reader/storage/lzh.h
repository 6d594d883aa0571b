#pragma once
// TLZH: LZSS coding with adaptive Huffman coding of the symbols (the LZHUF
// coding of 1988): a 4096-byte ring buffer, matches of 3 to 60 bytes found by
// a binary search tree, 314 symbols in an adaptive tree of 627 nodes, match
// positions through a fixed prefix code for their upper 6 bits. Bits are
// packed most significant first. The coded stream carries no length and no
// end symbol; the container stores the length.

#include <cstdint>

#include "reader/storage/block_io.h"

namespace dbv::storage {

class TLZH {
 public:
  // Codes every byte `in` yields into `out`. Writes nothing for empty input.
  static void Encode(BlockReader& in, BlockWriter& out);

  // Decodes from `in` into `out` until `length` bytes were output or the
  // coded bits run out; returns the number of bytes output (the last copy
  // may overshoot `length`, as the coding itself does not know the length).
  // A stream that ends before `length` bytes were decoded stops there.
  // With `exactEnd`, tells whether the coded bits ended in the last byte of
  // `in`, the bits after them zero, as the encoder leaves them.
  static std::uint64_t Decode(BlockReader& in, BlockWriter& out, std::uint32_t length, bool* exactEnd = nullptr);
};

}  // namespace dbv::storage
