#include "reader/storage/lzh.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "reader/storage/lzh_symbols.h"

namespace dbv::storage {
namespace lzh {

AdaptiveTree::AdaptiveTree() {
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

void AdaptiveTree::Update(int symbol) {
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

void AdaptiveTree::Reconstruct() {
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

}  // namespace lzh

namespace {

using namespace lzh;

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
  // The bits of the current byte not read yet are zero and no byte follows.
  bool AtPaddedEnd() {
    return !exhausted_ && (current_ & ((1 << count_) - 1)) == 0 && in_.Get() < 0;
  }

 private:
  BlockReader& in_;
  int current_ = 0;
  int count_ = 0;
  bool exhausted_ = false;
};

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

// Hash chains over the input: every position is linked to the previous one
// whose next three bytes hash alike, so a match search walks only positions
// that may match. The text sits in one linear buffer that starts with the
// spaces the decoder's ring buffer starts with, so distances reaching before
// the input find those spaces, as they do in the ring.
class HashChainFinder {
 public:
  // The farthest distance a match may reach: the window of the tree search
  // (the ring less the look-ahead), so every stream stays within what the
  // decoder's ring holds.
  static constexpr std::uint64_t kWindow = kRingSize - kMaxMatch;

  explicit HashChainFinder(BlockReader& in) : in_(in), buffer_(kBufferSize) {
    std::fill(buffer_.begin(), buffer_.begin() + kHistory, static_cast<std::uint8_t>(' '));
    end_ = kHistory;
    pos_ = kHistory;
    head_.fill(0);
    Fill();
    // As the tree search does, the 60 positions before the input are candidates.
    for (std::uint64_t p = pos_ - kMaxMatch; p < pos_; ++p) Insert(p);
  }

  // Bytes of input left from the current position.
  std::size_t Available() const { return end_ - pos_; }
  std::uint8_t Current() const { return buffer_[pos_ - base_]; }

  // The longest match at the current position of at most min(60, available)
  // bytes (smallest distance among equal lengths); length 0 when none has 3.
  // The whole chain within the window is searched: schema texts hold runs of
  // blanks and zero bytes whose three-byte chains are long, and cutting them
  // short costs several per cent of size, while a full search stays many
  // times faster than the tree's.
  void Find(int& length, int& position) const {
    const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, Available()));
    length = 0;
    position = 0;
    if (limit <= kThreshold) return;
    const std::uint8_t* key = &buffer_[pos_ - base_];
    std::uint64_t candidate = head_[Hash(key)];
    for (; pos_ - candidate <= kWindow; candidate = prev_[candidate & (kRingSize - 1)]) {
      const std::uint8_t* text = &buffer_[candidate - base_];
      if (text[length] == key[length] || length == 0) {
        int n = 0;
        while (n < limit && text[n] == key[n]) ++n;
        if (n > length) {
          length = n;
          position = static_cast<int>(pos_ - candidate) - 1;
          if (n == limit) break;
        }
      }
    }
    if (length <= kThreshold) length = 0;
  }

  // Links the current position and moves on by `count` bytes, linking each.
  void Advance(int count) {
    for (int i = 0; i < count; ++i) {
      if (Available() >= 3) Insert(pos_);
      ++pos_;
    }
    if (end_ - pos_ < static_cast<std::size_t>(kMaxMatch)) Fill();
  }

 private:
  static constexpr std::uint64_t kHistory = kRingSize;
  static constexpr std::size_t kBufferSize = 1 << 17;
  static constexpr int kHashBits = 15;

  static std::uint32_t Hash(const std::uint8_t* p) {
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  void Insert(std::uint64_t p) {
    std::uint64_t& head = head_[Hash(&buffer_[p - base_])];
    prev_[p & (kRingSize - 1)] = head;
    head = p;
  }

  // Reads more input behind the look-ahead, first moving the window to the
  // buffer's start when the buffer is more than half full.
  void Fill() {
    if (ended_) return;
    if (end_ - base_ > kBufferSize / 2) {
      const std::uint64_t keep = end_ - pos_ + kHistory;
      std::memmove(buffer_.data(), &buffer_[end_ - keep - base_], keep);
      base_ = end_ - keep;
    }
    const std::size_t room = kBufferSize - (end_ - base_);
    const std::size_t got = in_.Read(&buffer_[end_ - base_], room);
    end_ += got;
    if (got < room) ended_ = true;
  }

  BlockReader& in_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t base_ = 0;  // stream position of buffer_[0]
  std::uint64_t pos_ = 0;   // stream position being coded
  std::uint64_t end_ = 0;   // stream position after the last byte read
  bool ended_ = false;
  std::array<std::uint64_t, 1 << kHashBits> head_{};
  std::array<std::uint64_t, kRingSize> prev_{};
};

}  // namespace

void TLZH::Encode(BlockReader& in, BlockWriter& out) {
  auto finder = std::make_unique<HashChainFinder>(in);
  if (finder->Available() == 0) return;
  auto symbols = std::make_unique<SymbolWriter>(out);
  while (finder->Available() > 0) {
    int length = 0;
    int position = 0;
    finder->Find(length, position);
    if (length == 0) {
      symbols->Literal(finder->Current());
      finder->Advance(1);
    } else {
      symbols->Match(length, position);
      finder->Advance(length);
    }
  }
  symbols->Finish();
}

std::uint64_t TLZH::Decode(BlockReader& in, BlockWriter& out, std::uint32_t length, bool* exactEnd) {
  auto tree = std::make_unique<AdaptiveTree>();
  auto text = std::make_unique<std::array<std::uint8_t, kRingSize>>();
  std::fill(text->begin(), text->begin() + kStart, ' ');
  BitReader bits(in);
  int r = kStart;
  std::uint64_t count = 0;
  std::uint8_t* ring = text->data();
  while (count < length) {
    const int c = DecodeSymbol(*tree, bits);
    if (c < 256) {
      if (bits.Exhausted()) break;
      out.Put(static_cast<std::uint8_t>(c));
      ring[r] = static_cast<std::uint8_t>(c);
      r = (r + 1) & (kRingSize - 1);
      ++count;
      continue;
    }
    const int from = (r - DecodePosition(bits) - 1) & (kRingSize - 1);
    if (bits.Exhausted()) break;
    const int copyLength = c - 255 + kThreshold;
    count += static_cast<std::uint64_t>(copyLength);
    const int distance = (r - from) & (kRingSize - 1);  // 0: the whole ring back
    if (from + copyLength <= kRingSize && r + copyLength <= kRingSize &&
        (distance == 0 || distance >= copyLength)) {
      // Neither end wraps and the copy does not overlap itself.
      std::memmove(ring + r, ring + from, static_cast<std::size_t>(copyLength));
      out.Write(ring + r, static_cast<std::size_t>(copyLength));
      r = (r + copyLength) & (kRingSize - 1);
      continue;
    }
    for (int k = 0; k < copyLength; ++k) {
      const std::uint8_t byte = ring[(from + k) & (kRingSize - 1)];
      ring[r] = byte;
      r = (r + 1) & (kRingSize - 1);
      out.Put(byte);
    }
  }
  if (exactEnd) *exactEnd = count == length && bits.AtPaddedEnd();
  return count;
}

}  // namespace dbv::storage
