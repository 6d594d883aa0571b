#include "reader/storage/lzh.h"

#include <algorithm>
#include <array>
#include <memory>

namespace dbv::storage {
namespace {

constexpr int kRingSize = 4096;                 // N
constexpr int kMaxMatch = 60;                   // F
constexpr int kThreshold = 2;                   // longest match still sent as a literal
constexpr int kNil = kRingSize;                 // empty tree link
constexpr int kSymbols = 256 - kThreshold + kMaxMatch;  // 314
constexpr int kNodes = kSymbols * 2 - 1;        // 627
constexpr int kRoot = kNodes - 1;               // 626
constexpr unsigned kMaxFreq = 0x8000;
constexpr int kStart = kRingSize - kMaxMatch;   // first write position, 4036

// Prefix code of the upper 6 bits of a match position: code lengths, and the
// codes left-aligned in a byte.
constexpr std::array<std::uint8_t, 64> kPositionLength = {
    3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
constexpr std::array<std::uint8_t, 64> kPositionCode = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// For decoding: the upper position bits and the code length of every byte
// whose leading bits hold a position code.
struct PositionDecodeTable {
  std::array<std::uint8_t, 256> upper{};
  std::array<std::uint8_t, 256> length{};
  constexpr PositionDecodeTable() {
    for (int i = 0; i < 64; ++i) {
      const int span = 1 << (8 - kPositionLength[i]);
      for (int b = kPositionCode[i]; b < kPositionCode[i] + span; ++b) {
        upper[b] = static_cast<std::uint8_t>(i);
        length[b] = kPositionLength[i];
      }
    }
  }
};
constexpr PositionDecodeTable kPositionDecode;

// The adaptive Huffman tree: nodes 0..626 ordered by frequency, leaves
// marked by son >= kNodes (son - kNodes is the symbol), prnt[kNodes + s] the
// leaf of symbol s.
class AdaptiveTree {
 public:
  AdaptiveTree() {
    for (int i = 0; i < kSymbols; ++i) {
      freq_[i] = 1;
      son_[i] = i + kNodes;
      prnt_[i + kNodes] = i;
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
      freq_[j] = freq_[i] + freq_[i + 1];
      son_[j] = i;
      prnt_[i] = prnt_[i + 1] = j;
    }
    freq_[kNodes] = 0xFFFF;  // sentinel above every frequency
    prnt_[kRoot] = 0;
  }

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

  void Update(int symbol) {
    if (freq_[kRoot] == kMaxFreq) Reconstruct();
    int c = prnt_[symbol + kNodes];
    do {
      const unsigned k = ++freq_[c];
      int l = c + 1;
      if (k > freq_[l]) {
        while (k > freq_[++l]) {
        }
        --l;
        freq_[c] = freq_[l];
        freq_[l] = k;
        const int i = son_[c];
        prnt_[i] = l;
        if (i < kNodes) prnt_[i + 1] = l;
        const int j = son_[l];
        son_[l] = i;
        prnt_[j] = c;
        if (j < kNodes) prnt_[j + 1] = c;
        son_[c] = j;
        c = l;
      }
      c = prnt_[c];
    } while (c != 0);
  }

 private:
  // Halves every leaf frequency (rounding up) and rebuilds the tree.
  void Reconstruct() {
    int j = 0;
    for (int i = 0; i < kNodes; ++i) {
      if (son_[i] >= kNodes) {
        freq_[j] = (freq_[i] + 1) / 2;
        son_[j] = son_[i];
        ++j;
      }
    }
    for (int i = 0, n = kSymbols; n < kNodes; i += 2, ++n) {
      const unsigned f = freq_[i] + freq_[i + 1];
      int k = n - 1;
      while (f < freq_[k]) --k;
      ++k;
      std::copy_backward(freq_.begin() + k, freq_.begin() + n, freq_.begin() + n + 1);
      std::copy_backward(son_.begin() + k, son_.begin() + n, son_.begin() + n + 1);
      freq_[k] = f;
      son_[k] = i;
    }
    for (int i = 0; i < kNodes; ++i) {
      const int k = son_[i];
      prnt_[k] = i;
      if (k < kNodes) prnt_[k + 1] = i;
    }
  }

  std::array<unsigned, kNodes + 1> freq_{};
  std::array<int, kNodes + kSymbols> prnt_{};
  std::array<int, kNodes> son_{};
};

class BitWriter {
 public:
  explicit BitWriter(BlockWriter& out) : out_(out) {}
  // Appends the low `count` bits of `bits`, most significant first.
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

// Reads bits most significant first. Past the end of the input it yields 0
// and remembers that the stream ran out.
class BitReader {
 public:
  explicit BitReader(BlockReader& in) : in_(in) {}
  int Bit() {
    if (count_ == 0) {
      const int byte = in_.Get();
      if (byte < 0) {
        exhausted_ = true;
        return 0;
      }
      current_ = byte;
      count_ = 8;
    }
    --count_;
    return (current_ >> count_) & 1;
  }
  int Bits(int count) {
    int value = 0;
    while (count-- > 0) value = (value << 1) | Bit();
    return value;
  }
  bool Exhausted() const { return exhausted_; }

 private:
  BlockReader& in_;
  int current_ = 0;
  int count_ = 0;
  bool exhausted_ = false;
};

// The ring buffer with its binary search trees of positions (one tree per
// first byte), and the longest match found by the last insertion.
class MatchFinder {
 public:
  MatchFinder() {
    std::fill(text_.begin(), text_.begin() + kStart, ' ');
    std::fill(rson_.begin() + kRingSize + 1, rson_.end(), kNil);
    std::fill(dad_.begin(), dad_.end(), kNil);
  }

  std::uint8_t& At(int pos) { return text_[pos]; }
  // Stores a new byte at `pos`, mirroring the first F-1 positions past the end.
  void Store(int pos, std::uint8_t byte) {
    text_[pos] = byte;
    if (pos < kMaxMatch - 1) text_[pos + kRingSize] = byte;
  }

  void Insert(int r) {
    int cmp = 1;
    const std::uint8_t* key = &text_[r];
    int p = kRingSize + 1 + key[0];
    rson_[r] = lson_[r] = kNil;
    matchLength = 0;
    for (;;) {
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
    if (dad_[p] == kNil) return;
    int q;
    if (rson_[p] == kNil) {
      q = lson_[p];
    } else if (lson_[p] == kNil) {
      q = rson_[p];
    } else {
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

struct EncoderState {
  MatchFinder finder;
  AdaptiveTree tree;
};

void EncodeSymbol(EncoderState& state, BitWriter& bits, int symbol) {
  std::uint32_t code = 0;
  int length = 0;
  state.tree.CodeOf(symbol, code, length);
  bits.Put(code, length);
  state.tree.Update(symbol);
}

void EncodePosition(BitWriter& bits, int position) {
  const int upper = position >> 6;
  bits.Put(kPositionCode[upper] >> (8 - kPositionLength[upper]), kPositionLength[upper]);
  bits.Put(static_cast<std::uint32_t>(position & 0x3F), 6);
}

int DecodeSymbol(AdaptiveTree& tree, BitReader& bits) {
  int c = tree.Root();
  while (c < kNodes) c = tree.Child(c, bits.Bit());
  c -= kNodes;
  tree.Update(c);
  return c;
}

int DecodePosition(BitReader& bits) {
  const int first = bits.Bits(8);
  const int upper = kPositionDecode.upper[first];
  const int rest = bits.Bits(kPositionDecode.length[first] - 2);
  const int lower = ((first << (kPositionDecode.length[first] - 2)) | rest) & 0x3F;
  return (upper << 6) | lower;
}

}  // namespace

void TLZH::Encode(BlockReader& in, BlockWriter& out) {
  auto state = std::make_unique<EncoderState>();
  MatchFinder& finder = state->finder;
  BitWriter bits(out);

  int s = 0;
  int r = kStart;
  int len = 0;
  for (int c; len < kMaxMatch && (c = in.Get()) >= 0; ++len) {
    finder.At(r + len) = static_cast<std::uint8_t>(c);
  }
  if (len == 0) return;
  for (int i = 1; i <= kMaxMatch; ++i) finder.Insert(r - i);
  finder.Insert(r);
  do {
    int matchLength = std::min(finder.matchLength, len);
    if (matchLength <= kThreshold) {
      matchLength = 1;
      EncodeSymbol(*state, bits, finder.At(r));
    } else {
      EncodeSymbol(*state, bits, 255 - kThreshold + matchLength);
      EncodePosition(bits, finder.matchPosition);
    }
    int i = 0;
    for (int c; i < matchLength && (c = in.Get()) >= 0; ++i) {
      finder.Delete(s);
      finder.Store(s, static_cast<std::uint8_t>(c));
      s = (s + 1) & (kRingSize - 1);
      r = (r + 1) & (kRingSize - 1);
      finder.Insert(r);
    }
    for (; i < matchLength; ++i) {
      finder.Delete(s);
      s = (s + 1) & (kRingSize - 1);
      r = (r + 1) & (kRingSize - 1);
      if (--len != 0) finder.Insert(r);
    }
  } while (len > 0);
  bits.Finish();
}

std::uint64_t TLZH::Decode(BlockReader& in, BlockWriter& out, std::uint32_t length) {
  auto tree = std::make_unique<AdaptiveTree>();
  auto text = std::make_unique<std::array<std::uint8_t, kRingSize>>();
  std::fill(text->begin(), text->begin() + kStart, ' ');
  BitReader bits(in);
  int r = kStart;
  std::uint64_t count = 0;
  auto emit = [&](std::uint8_t byte) {
    out.Put(byte);
    (*text)[r] = byte;
    r = (r + 1) & (kRingSize - 1);
    ++count;
  };
  while (count < length) {
    const int c = DecodeSymbol(*tree, bits);
    if (c < 256) {
      if (bits.Exhausted()) break;
      emit(static_cast<std::uint8_t>(c));
      continue;
    }
    const int from = (r - DecodePosition(bits) - 1) & (kRingSize - 1);
    if (bits.Exhausted()) break;
    const int copyLength = c - 255 + kThreshold;
    for (int k = 0; k < copyLength; ++k) emit((*text)[(from + k) & (kRingSize - 1)]);
  }
  return count;
}

}  // namespace dbv::storage
