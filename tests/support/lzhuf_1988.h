#pragma once
// A transcription of the 1988 LZHUF program (LZSS with adaptive Huffman
// coding), kept apart from the product's coder as the reference that every
// stream the product writes must decode with. The program's globals live in
// one state object; its ints are the 16-bit ints it was written for.

#include <cstdint>
#include <string>

namespace dbv::testing::lzhuf1988 {

constexpr int N = 4096;        // buffer size
constexpr int F = 60;          // lookahead buffer size
constexpr int THRESHOLD = 2;
constexpr int NIL = N;         // leaf of tree
constexpr int N_CHAR = 256 - THRESHOLD + F;  // kinds of characters
constexpr int T = N_CHAR * 2 - 1;            // size of table
constexpr int R = T - 1;                     // position of root
constexpr unsigned MAX_FREQ = 0x8000;

// The Huffman half of the program, shared by its encoder and decoder.
struct Huffman {
  std::uint16_t freq[T + 1];  // frequency table
  std::int16_t prnt[T + N_CHAR];
  std::int16_t son[T];

  void StartHuff();
  void reconst();
  void update(int c);
};

// Decode(): the program's decoder over `coded` (the bits after its own
// length header), producing `textsize` bytes. Past the end of `coded` the
// program's getc yields EOF, which its bit reader turns into zero bits.
std::string Decode(const std::string& coded, std::uint32_t textsize);

}  // namespace dbv::testing::lzhuf1988
