/*
 * Encodes with a binary-tree match finder as a reference for the product's coder. TreeMatchFinder
 * keeps a ring of recent bytes, whose start is filled with spaces, and one binary search tree of
 * ring positions per first byte. TreeSearchEncode slides over the input: Insert finds the longest
 * match at each position, and the result goes to the product's SymbolWriter as a literal or a
 * (length, distance - 1) match. Before Store overwrites a ring slot, Delete removes that position
 * from its tree, so trees index only live text. TreeSearchCompressBytes writes the signature and
 * little-endian length, encodes, then flushes the BlockWriter.
 */
#include "lzh_tree_search.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

#include "reader/storage/compressor.h"
#include "reader/storage/lzh_symbols.h"

namespace dbv::storage::testing {
namespace {

using namespace lzh;

// kRingSize is one past the last ring position, so it can never be mistaken for a real node.
constexpr int kNil = kRingSize;  // empty tree link

// The ring buffer with its binary search trees of positions (one tree per
// first byte), and the longest match found by the last insertion.
class TreeMatchFinder {
 public:
  TreeMatchFinder() {
    // Leading input spaces can match this preset from the very first byte.
    std::fill(text_.begin(), text_.begin() + kStart, ' ');
    // The tree roots sit at rson_[kRingSize + 1 + byte], 256 slots past the ring, and start empty.
    std::fill(rson_.begin() + kRingSize + 1, rson_.end(), kNil);
    std::fill(dad_.begin(), dad_.end(), kNil);
  }

  std::uint8_t& At(int pos) { return text_[pos]; }
  // Stores a new byte at `pos`, mirroring the first F-1 positions past the end.
  void Store(int pos, std::uint8_t byte) {
    text_[pos] = byte;
    // Copies the first kMaxMatch - 1 bytes past the ring's end, so comparisons at text_[p + i]
    // near the end need no wrap.
    if (pos < kMaxMatch - 1) text_[pos + kRingSize] = byte;
  }

  void Insert(int r) {
    int cmp = 1;
    const std::uint8_t* key = &text_[r];
    int p = kRingSize + 1 + key[0];
    rson_[r] = lson_[r] = kNil;
    matchLength = 0;
    for (;;) {
      // cmp from the previous comparison picks the side; starting at 1 sends the first step to the
      // root's right link.
      std::int16_t& link = cmp >= 0 ? rson_[p] : lson_[p];
      if (link == kNil) {
        link = static_cast<std::int16_t>(r);
        dad_[r] = static_cast<std::int16_t>(p);
        return;
      }
      p = link;
      int i = 1;
      for (; i < kMaxMatch; ++i) {
        cmp = key[i] - text_[p + i];
        if (cmp != 0) break;
      }
      if (i > kThreshold) {
        // Distance from p back to r minus one, modulo the ring: r = 10 and p = 7 give 2.
        const int position = ((r - p) & (kRingSize - 1)) - 1;
        if (i > matchLength) {
          matchPosition = position;
          matchLength = i;
          if (matchLength >= kMaxMatch) break;
        } else if (i == matchLength && position < matchPosition) {
          matchPosition = position;
        }
      }
    }
    // Full-length match: r takes p's place in the tree.
    dad_[r] = dad_[p];
    lson_[r] = lson_[p];
    rson_[r] = rson_[p];
    dad_[lson_[p]] = static_cast<std::int16_t>(r);
    dad_[rson_[p]] = static_cast<std::int16_t>(r);
    ReplaceChild(p, r);
    dad_[p] = kNil;
  }

  void Delete(int p) {
    // A position with no parent was never inserted or is already removed, so it is skipped.
    if (dad_[p] == kNil) return;
    int q;
    if (rson_[p] == kNil) {
      q = lson_[p];
    } else if (lson_[p] == kNil) {
      q = rson_[p];
    } else {
      // With two children, the rightmost node of the left subtree is unlinked and takes p's place.
      q = lson_[p];
      if (rson_[q] != kNil) {
        do {
          q = rson_[q];
        } while (rson_[q] != kNil);
        rson_[dad_[q]] = lson_[q];
        dad_[lson_[q]] = dad_[q];
        lson_[q] = lson_[p];
        dad_[lson_[p]] = static_cast<std::int16_t>(q);
      }
      rson_[q] = rson_[p];
      dad_[rson_[p]] = static_cast<std::int16_t>(q);
    }
    dad_[q] = dad_[p];
    ReplaceChild(p, q);
    dad_[p] = kNil;
  }

  int matchLength = 0;
  int matchPosition = 0;  // distance minus 1

 private:
  void ReplaceChild(int oldChild, int newChild) {
    const int parent = dad_[oldChild];
    if (rson_[parent] == oldChild) {
      rson_[parent] = static_cast<std::int16_t>(newChild);
    } else {
      lson_[parent] = static_cast<std::int16_t>(newChild);
    }
  }

  std::array<std::uint8_t, kRingSize + kMaxMatch - 1> text_{};
  std::array<std::int16_t, kRingSize + 1> lson_{};
  std::array<std::int16_t, kRingSize + 257> rson_{};
  std::array<std::int16_t, kRingSize + 1> dad_{};
};

void TreeSearchEncode(const std::string& data, BlockWriter& out) {
  auto finder = std::make_unique<TreeMatchFinder>();
  std::size_t next = 0;
  // Yields -1 once the input is used up, which ends both reading loops.
  auto get = [&]() { return next < data.size() ? static_cast<std::uint8_t>(data[next++]) : -1; };
  int s = 0;
  int r = kStart;
  int len = 0;
  for (int c; len < kMaxMatch && (c = get()) >= 0; ++len) finder->At(r + len) = static_cast<std::uint8_t>(c);
  if (len == 0) return;
  auto symbols = std::make_unique<SymbolWriter>(out);
  // Indexes the kMaxMatch preset positions just before r, so early input can match them.
  for (int i = 1; i <= kMaxMatch; ++i) finder->Insert(r - i);
  finder->Insert(r);
  do {
    // Near the end, matches are clamped to the lookahead still held.
    int matchLength = std::min(finder->matchLength, len);
    if (matchLength <= kThreshold) {
      matchLength = 1;
      symbols->Literal(finder->At(r));
    } else {
      symbols->Match(matchLength, finder->matchPosition);
    }
    int i = 0;
    for (int c; i < matchLength && (c = get()) >= 0; ++i) {
      finder->Delete(s);
      finder->Store(s, static_cast<std::uint8_t>(c));
      s = (s + 1) & (kRingSize - 1);
      r = (r + 1) & (kRingSize - 1);
      finder->Insert(r);
    }
    // After the input runs out, the window keeps sliding and len shrinks; nothing is inserted once
    // len reaches zero.
    for (; i < matchLength; ++i) {
      finder->Delete(s);
      s = (s + 1) & (kRingSize - 1);
      r = (r + 1) & (kRingSize - 1);
      if (--len != 0) finder->Insert(r);
    }
  } while (len > 0);
  symbols->Finish();
}

}  // namespace

std::string TreeSearchCompressBytes(const std::string& data) {
  std::ostringstream stream;
  {
    BlockWriter out(stream);
    const auto size = static_cast<std::uint32_t>(data.size());
    // Signature, then input size, each written as four bytes, low byte first.
    for (const std::uint32_t word : {kLzhSignature, size})
      for (int i = 0; i < 4; ++i) out.Put(static_cast<std::uint8_t>(word >> (8 * i)));
    TreeSearchEncode(data, out);
    out.Flush();
  }
  return std::move(stream).str();
}

}  // namespace dbv::storage::testing
