#pragma once
// The symbol side of the LZH coding, shared by every match finder: the
// adaptive Huffman tree of the 314 symbols, the fixed code of the upper six
// position bits, and the bit packing (most significant bit first).

#include <algorithm>
#include <array>
#include <cstdint>

#include "reader/storage/block_io.h"

namespace dbv::storage::lzh {

inline constexpr int kRingSize = 4096;                        // N
inline constexpr int kMaxMatch = 60;                          // F
inline constexpr int kThreshold = 2;                          // longest match still sent as a literal
inline constexpr int kSymbols = 256 - kThreshold + kMaxMatch;  // 314
inline constexpr int kNodes = kSymbols * 2 - 1;               // 627
inline constexpr int kRoot = kNodes - 1;                      // 626
inline constexpr unsigned kMaxFreq = 0x8000;
inline constexpr int kStart = kRingSize - kMaxMatch;  // first write position, 4036

// Prefix code of the upper 6 bits of a match position: code lengths, and the
// codes left-aligned in a byte.
inline constexpr std::array<std::uint8_t, 64> kPositionLength = {
    3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
inline constexpr std::array<std::uint8_t, 64> kPositionCode = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// The adaptive Huffman tree: nodes 0..626 ordered by frequency, leaves
// marked by son >= kNodes (son - kNodes is the symbol), prnt[kNodes + s] the
// leaf of symbol s.
class AdaptiveTree {
 public:
  AdaptiveTree();

  // The code of `symbol`, root bit first in the low `length` bits of `bits`.
  void CodeOf(int symbol, std::uint32_t& bits, int& length) const {
    bits = 0;
    length = 0;
    for (int k = prnt_[symbol + kNodes]; k != kRoot; k = prnt_[k]) {
      bits |= static_cast<std::uint32_t>(k & 1) << length;
      ++length;
    }
  }

  int Root() const { return son_[kRoot]; }
  // Child `bit` of the node whose first child is `first`; >= kNodes is a leaf.
  int Child(int first, int bit) const { return son_[first + bit]; }

  // Counts one more occurrence of `symbol`, keeping the nodes ordered.
  void Update(int symbol);

 private:
  // Halves every leaf frequency (rounding up) and rebuilds the tree.
  void Reconstruct();

  std::array<unsigned, kNodes + 1> freq_{};
  std::array<int, kNodes + kSymbols> prnt_{};
  std::array<int, kNodes> son_{};
};

class BitWriter {
 public:
  explicit BitWriter(BlockWriter& out) : out_(out) {}
  // Appends the low `count` bits of `bits` (count <= 32), most significant first.
  void Put(std::uint32_t bits, int count) {
    pending_ = (pending_ << count) | (bits & ((std::uint64_t{1} << count) - 1));
    pendingCount_ += count;
    while (pendingCount_ >= 8) {
      pendingCount_ -= 8;
      out_.Put(static_cast<std::uint8_t>(pending_ >> pendingCount_));
    }
    pending_ &= (std::uint64_t{1} << pendingCount_) - 1;
  }
  // Pads the last byte with zero bits.
  void Finish() {
    if (pendingCount_ > 0) Put(0, 8 - pendingCount_);
  }

 private:
  BlockWriter& out_;
  std::uint64_t pending_ = 0;
  int pendingCount_ = 0;
};

// Writes literals and matches as LZH symbols.
class SymbolWriter {
 public:
  explicit SymbolWriter(BlockWriter& out) : bits_(out) {}

  void Literal(std::uint8_t byte) { Symbol(byte); }
  // A copy of `length` (3 to 60) bytes from `position` + 1 bytes back.
  void Match(int length, int position) {
    Symbol(255 - kThreshold + length);
    const int upper = position >> 6;
    bits_.Put(kPositionCode[upper] >> (8 - kPositionLength[upper]), kPositionLength[upper]);
    bits_.Put(static_cast<std::uint32_t>(position & 0x3F), 6);
  }
  void Finish() { bits_.Finish(); }

 private:
  void Symbol(int symbol) {
    std::uint32_t code = 0;
    int length = 0;
    tree_.CodeOf(symbol, code, length);
    bits_.Put(code, length);
    tree_.Update(symbol);
  }

  AdaptiveTree tree_;
  BitWriter bits_;
};

}  // namespace dbv::storage::lzh
