/*
 * Compresses a string and returns the packed bytes. Encode slides a ring buffer of N bytes over
 * the input and keeps every position in binary search trees, one root per first byte, so the
 * longest earlier match of the next F bytes can be found. For each step it writes either a literal
 * byte or a length symbol followed by a position. Literals and lengths share one symbol alphabet,
 * coded from the tree in huff, which is updated after each symbol. Positions are written as a
 * table code for their upper bits plus six plain lower bits, and bits are packed most significant
 * first through putbuf.
 */
#include "lzhuf_1988_encoder.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "support/lzhuf_1988.h"

namespace dbv::bench {
namespace {

using namespace dbv::testing::lzhuf1988;

// table for encoding the upper 6 bits of position
const std::uint8_t p_len[64] = {
    0x03, 0x04, 0x04, 0x04, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x06, 0x06, 0x06, 0x06,
    0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08};

const std::uint8_t p_code[64] = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// Holds the whole coder state for one input. infile is a reference, so the text must outlive the
// Encoder.
struct Encoder {
  const std::string& infile;
  std::size_t inpos = 0;
  std::string outfile;
  Huffman huff;
  // The last F − 1 bytes mirror the first F − 1, so comparisons at p + i that run past N still
  // read valid bytes.
  unsigned char text_buf[N + F - 1];
  int match_position = 0, match_length = 0;
  // Entries are positions in text_buf, with NIL meaning none. rson[N + 1 + b] is the root for
  // strings starting with byte b.
  std::int16_t lson[N + 1], rson[N + 257], dad[N + 1];
  // Pending bits sit left-aligned in putbuf, and putlen counts how many of them are valid.
  std::uint16_t putbuf = 0;
  std::uint8_t putlen = 0;

  // Returns -1 at the end of the input, otherwise the next byte as 0 to 255.
  int getc() { return inpos < infile.size() ? static_cast<unsigned char>(infile[inpos++]) : -1; }

  void InitTree() {  // initialize trees
    int i;
    // Only the roots and dad are reset. A node's own lson and rson are set when that node is
    // inserted.
    for (i = N + 1; i <= N + 256; i++) rson[i] = NIL;  // root
    for (i = 0; i < N; i++) dad[i] = NIL;              // node
  }

  // Descends from the root for key[0], comparing up to F bytes at each node and recording the
  // longest match seen. If a node matches all F bytes, r takes that node's place in the tree and
  // the older node is dropped.
  void InsertNode(int r) {  // insert to tree
    int i, p, cmp;
    unsigned char* key;
    unsigned c;

    cmp = 1;
    key = &text_buf[r];
    p = N + 1 + key[0];
    rson[r] = lson[r] = NIL;
    match_length = 0;
    for (;;) {
      if (cmp >= 0) {
        if (rson[p] != NIL) {
          p = rson[p];
        } else {
          rson[p] = static_cast<std::int16_t>(r);
          dad[r] = static_cast<std::int16_t>(p);
          return;
        }
      } else {
        if (lson[p] != NIL) {
          p = lson[p];
        } else {
          lson[p] = static_cast<std::int16_t>(r);
          dad[r] = static_cast<std::int16_t>(p);
          return;
        }
      }
      for (i = 1; i < F; i++)
        if ((cmp = key[i] - text_buf[p + i]) != 0) break;
      if (i > THRESHOLD) {
        if (i > match_length) {
          // The stored position is distance − 1. With r = 100 and p = 90, it is 9.
          match_position = ((r - p) & (N - 1)) - 1;
          if ((match_length = i) >= F) break;
        }
        // On a tie in length, the nearer, smaller position wins.
        if (i == match_length) {
          if ((c = static_cast<unsigned>(((r - p) & (N - 1)) - 1)) < static_cast<unsigned>(match_position)) {
            match_position = static_cast<int>(c);
          }
        }
      }
    }
    dad[r] = dad[p];
    lson[r] = lson[p];
    rson[r] = rson[p];
    dad[lson[p]] = static_cast<std::int16_t>(r);
    dad[rson[p]] = static_cast<std::int16_t>(r);
    if (rson[dad[p]] == p)
      rson[dad[p]] = static_cast<std::int16_t>(r);
    else
      lson[dad[p]] = static_cast<std::int16_t>(r);
    dad[p] = NIL;  // remove p
  }

  void DeleteNode(int p) {  // remove from tree
    int q;

    // Positions never inserted, or already replaced, have dad NIL and are skipped.
    if (dad[p] == NIL) return;  // not registered
    if (rson[p] == NIL) {
      q = lson[p];
    } else if (lson[p] == NIL) {
      q = rson[p];
    } else {
      // With two children, the rightmost node of the left subtree, the in-order predecessor, moves
      // into p's place.
      q = lson[p];
      if (rson[q] != NIL) {
        do {
          q = rson[q];
        } while (rson[q] != NIL);
        rson[dad[q]] = lson[q];
        dad[lson[q]] = dad[q];
        lson[q] = lson[p];
        dad[lson[p]] = static_cast<std::int16_t>(q);
      }
      rson[q] = rson[p];
      dad[rson[p]] = static_cast<std::int16_t>(q);
    }
    dad[q] = dad[p];
    if (rson[dad[p]] == p)
      rson[dad[p]] = static_cast<std::int16_t>(q);
    else
      lson[dad[p]] = static_cast<std::int16_t>(q);
    dad[p] = NIL;
  }

  // Appends the top l bits of c after the putlen pending bits and pushes out each full byte. With
  // putlen 5 and l 6, the pending count reaches 11, so one byte is written and 3 bits stay,
  // shifted to the top. When l is large enough to fill two bytes, the leftover low bits of c are
  // reloaded into putbuf.
  void Putcode(int l, unsigned c) {  // output c bits of code
    putbuf = static_cast<std::uint16_t>(putbuf | (c >> putlen));
    if ((putlen = static_cast<std::uint8_t>(putlen + l)) >= 8) {
      outfile.push_back(static_cast<char>(putbuf >> 8));
      if ((putlen = static_cast<std::uint8_t>(putlen - 8)) >= 8) {
        outfile.push_back(static_cast<char>(putbuf));
        putlen = static_cast<std::uint8_t>(putlen - 8);
        putbuf = static_cast<std::uint16_t>(c << (l - putlen));
      } else {
        putbuf = static_cast<std::uint16_t>(putbuf << 8);
      }
    }
  }

  // Walks from leaf c + T up to the root R, taking one bit per level from whether the node index
  // is odd. Each new bit goes in at 0x8000 while earlier bits shift right, so the bit nearest the
  // root comes out first. j counts the levels.
  void EncodeChar(unsigned c) {
    unsigned i;
    int j, k;

    i = 0;
    j = 0;
    k = huff.prnt[c + T];

    // travel from leaf to root
    do {
      i >>= 1;
      // if node's address is odd-numbered, choose bigger brother node
      if (k & 1) i += 0x8000;
      j++;
    } while ((k = huff.prnt[k]) != R);
    Putcode(j, i);
    huff.update(static_cast<int>(c));
  }

  // Position 200 gives upper index 3 for the table lookup and 8 as its lower six bits. Both parts
  // are shifted left so they are aligned to the top, as Putcode expects.
  void EncodePosition(unsigned c) {
    unsigned i;
    // output upper 6 bits by table lookup
    i = c >> 6;
    Putcode(p_len[i], static_cast<unsigned>(p_code[i]) << 8);
    // output lower 6 bits verbatim
    Putcode(6, (c & 0x3f) << 10);
  }

  void EncodeEnd() {
    // With fewer than 8 bits pending, all of them sit in the high byte of putbuf.
    if (putlen) outfile.push_back(static_cast<char>(putbuf >> 8));
  }

  void Encode() {
    int i, c, len, r, s, last_match_length;

    // Empty input produces an empty output.
    if (infile.empty()) return;
    huff.StartHuff();
    InitTree();
    std::memset(text_buf, 0, sizeof text_buf);
    s = 0;
    // The look-ahead starts at N − F, and the space before it is filled with spaces so early
    // matches can point into it.
    r = N - F;
    for (i = s; i < r; i++) text_buf[i] = ' ';
    // len is the number of look-ahead bytes read, at most F.
    for (len = 0; len < F && (c = getc()) != -1; len++) text_buf[r + len] = static_cast<unsigned char>(c);
    // Inserts the F space-filled positions before r, then r itself. That last insert sets the
    // first match.
    for (i = 1; i <= F; i++) InsertNode(r - i);
    InsertNode(r);
    do {
      // Near the end of the input, a match can claim more bytes than remain, so it is cut to len.
      if (match_length > len) match_length = len;
      // Matches of THRESHOLD bytes or fewer are sent as a single literal instead.
      if (match_length <= THRESHOLD) {
        match_length = 1;
        EncodeChar(text_buf[r]);
      } else {
        EncodeChar(static_cast<unsigned>(255 - THRESHOLD + match_length));
        EncodePosition(static_cast<unsigned>(match_position));
      }
      last_match_length = match_length;
      // For each new input byte, the oldest position s leaves the tree, the byte is stored and
      // mirrored, and r is inserted. That insert sets the match used on the next pass.
      for (i = 0; i < last_match_length && (c = getc()) != -1; i++) {
        DeleteNode(s);
        text_buf[s] = static_cast<unsigned char>(c);
        if (s < F - 1) text_buf[s + N] = static_cast<unsigned char>(c);
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        InsertNode(r);
      }
      // Once the input runs out, the window still advances but len shrinks. Positions are inserted
      // only while look-ahead bytes remain, and the outer loop ends at len 0.
      while (i++ < last_match_length) {
        DeleteNode(s);
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        if (--len) InsertNode(r);
      }
    } while (len > 0);
    EncodeEnd();
  }
};

}  // namespace

std::string Lzhuf1988Encode(const std::string& text) {
  // The Encoder, whose arrays grow with N, is created on the heap.
  auto encoder = std::make_unique<Encoder>(Encoder{text});
  encoder->Encode();
  return std::move(encoder->outfile);
}

}  // namespace dbv::bench
