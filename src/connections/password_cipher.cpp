/*
 * Provides the RC6 key schedule and block transforms, and a string cipher that folds a key text
 * into a 64-byte key and runs RC6 over zero-padded 16-byte blocks. It also provides the
 * hexadecimal password encoding. EncodePassword joins the server name and password, encrypts,
 * reverses the bytes, encrypts again and writes hex; DecodePassword undoes these in reverse and
 * cuts off the name's length. Each call builds its own TStringCipher from the key text. The only
 * state kept between calls is the per-thread random generator used for letter case.
 */
#include "connections/password_cipher.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "model/text.h"

namespace dbv {
namespace {

// Start and step of the round-key table that the key schedule then mixes with the key words.
constexpr std::uint32_t kP32 = 0xB7E15163;
constexpr std::uint32_t kQ32 = 0x9E3779B9;
constexpr std::size_t kFoldedKeySize = 64;

// Only the low five bits of the count are used, so data-dependent amounts rotate by 0 to 31.
std::uint32_t Rotl(std::uint32_t x, std::uint32_t n) { return std::rotl(x, static_cast<int>(n & 31)); }
std::uint32_t Rotr(std::uint32_t x, std::uint32_t n) { return std::rotr(x, static_cast<int>(n & 31)); }

// Little-endian: bytes 01 02 03 04 give 0x04030201.
std::uint32_t LoadWord(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void StoreWord(std::uint8_t* p, std::uint32_t w) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(w >> (8 * i));
}

std::uint32_t Mix(std::uint32_t x) { return Rotl(x * (2 * x + 1), 5); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Both letter cases are accepted, matching the random case EncodePassword writes. An odd length or
// a non-hex character fails.
bool HexToBytes(std::string_view hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = HexValue(hex[i]);
    int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
  }
  return true;
}

std::mt19937& DefaultRandom() {
  thread_local std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

// Packs key bytes into little-endian words, one zero word for an empty key: bytes 01 02 03 04 05
// give 0x04030201 and 0x00000005. The 44 round keys are then mixed with these words over three
// times the larger of the two counts.
TRC6::TRC6(const std::vector<std::uint8_t>& key) {
  const std::size_t wordCount = std::max<std::size_t>(1, (key.size() + 3) / 4);
  std::vector<std::uint32_t> l(wordCount, 0);
  for (std::size_t i = key.size(); i-- > 0;) l[i / 4] = (l[i / 4] << 8) + key[i];
  roundKeys_[0] = kP32;
  for (std::size_t i = 1; i < roundKeys_.size(); ++i) roundKeys_[i] = roundKeys_[i - 1] + kQ32;
  std::uint32_t a = 0, b = 0;
  std::size_t i = 0, j = 0;
  const std::size_t steps = 3 * std::max(roundKeys_.size(), wordCount);
  for (std::size_t s = 0; s < steps; ++s) {
    a = roundKeys_[i] = Rotl(roundKeys_[i] + a + b, 3);
    b = l[j] = Rotl(l[j] + a + b, a + b);
    i = (i + 1) % roundKeys_.size();
    j = (j + 1) % wordCount;
  }
}

// b and d are whitened with the first two round keys. Each round changes a and c from Mix of b and
// d, then turns the four words one place. Finally a and c take the last two keys.
TRC6::Block TRC6::EncryptBlock(const Block& plain) const {
  std::uint32_t a = LoadWord(&plain[0]), b = LoadWord(&plain[4]), c = LoadWord(&plain[8]), d = LoadWord(&plain[12]);
  b += roundKeys_[0];
  d += roundKeys_[1];
  for (int round = 1; round <= kRounds; ++round) {
    const std::uint32_t t = Mix(b);
    const std::uint32_t u = Mix(d);
    a = Rotl(a ^ t, u) + roundKeys_[2 * round];
    c = Rotl(c ^ u, t) + roundKeys_[2 * round + 1];
    const std::uint32_t oldA = a;
    a = b, b = c, c = d, d = oldA;
  }
  a += roundKeys_[2 * kRounds + 2];
  c += roundKeys_[2 * kRounds + 3];
  Block out{};
  StoreWord(&out[0], a), StoreWord(&out[4], b), StoreWord(&out[8], c), StoreWord(&out[12], d);
  return out;
}

// Reverses encryption step by step. Each round turns the words back first, so b and d are again
// the values Mix used.
TRC6::Block TRC6::DecryptBlock(const Block& cipher) const {
  std::uint32_t a = LoadWord(&cipher[0]), b = LoadWord(&cipher[4]), c = LoadWord(&cipher[8]),
                d = LoadWord(&cipher[12]);
  c -= roundKeys_[2 * kRounds + 3];
  a -= roundKeys_[2 * kRounds + 2];
  for (int round = kRounds; round >= 1; --round) {
    const std::uint32_t oldD = d;
    d = c, c = b, b = a, a = oldD;
    const std::uint32_t u = Mix(d);
    const std::uint32_t t = Mix(b);
    c = Rotr(c - roundKeys_[2 * round + 1], t) ^ u;
    a = Rotr(a - roundKeys_[2 * round], u) ^ t;
  }
  d -= roundKeys_[1];
  b -= roundKeys_[0];
  Block out{};
  StoreWord(&out[0], a), StoreWord(&out[4], b), StoreWord(&out[8], c), StoreWord(&out[12], d);
  return out;
}

// A 3-character key text is repeated to 64 characters. Its 16 four-byte chunks then reach the 16
// words once each, and since words start at zero each becomes its chunk. Longer texts fold several
// chunks into each word. An empty key text gives 64 zero bytes.
std::vector<std::uint8_t> TStringCipher::FoldKey(std::string_view keyText) {
  std::string extended(keyText);
  while (!keyText.empty() && extended.size() % kFoldedKeySize != 0) {
    extended += keyText[extended.size() % keyText.size()];
  }
  std::array<std::uint32_t, kFoldedKeySize / 4> words{};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(extended.data());
  for (std::size_t n = 0; n < extended.size() / 4; ++n) {
    const std::uint32_t t = LoadWord(bytes + 4 * n);
    std::uint32_t& w = words[n % words.size()];
    w = Rotl(w, t) ^ t;
  }
  std::vector<std::uint8_t> key(kFoldedKeySize);
  for (std::size_t i = 0; i < words.size(); ++i) StoreWord(&key[4 * i], words[i]);
  return key;
}

TStringCipher::TStringCipher(std::string_view keyText) : rc6_(FoldKey(keyText)) {}

// Output is always whole blocks: 20 bytes of data give 32, and empty data gives empty text.
std::string TStringCipher::Process(std::string_view data, bool encrypt) const {
  std::string out;
  out.reserve((data.size() + TRC6::kBlockSize - 1) / TRC6::kBlockSize * TRC6::kBlockSize);
  for (std::size_t pos = 0; pos < data.size(); pos += TRC6::kBlockSize) {
    TRC6::Block block{};
    const std::size_t n = std::min(TRC6::kBlockSize, data.size() - pos);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(data.data() + pos), n, block.begin());
    const TRC6::Block result = encrypt ? rc6_.EncryptBlock(block) : rc6_.DecryptBlock(block);
    out.append(reinterpret_cast<const char*>(result.data()), result.size());
  }
  return out;
}

std::string TStringCipher::Encrypt(std::string_view data) const { return Process(data, true); }

std::string TStringCipher::Decrypt(std::string_view data) const { return Process(data, false); }

std::string PasswordKeyText() {
  const char* value = std::getenv(kPasswordKeyVariable);
  return (value != nullptr && *value != '\0') ? std::string(value) : std::string(kDefaultPasswordKey);
}

// A 3-character name and an 8-character password make 11 bytes, padded to one block of 16.
// Reversing and the second pass keep 16 bytes, so the result is 32 hex digits. Only letters A to F
// may change case.
std::string EncodePassword(std::string_view serverName, std::string_view password, std::string_view keyText,
                           std::mt19937& random) {
  const TStringCipher cipher(keyText);
  std::string joined = StripBrackets(serverName);
  joined += password;
  std::string once = cipher.Encrypt(joined);
  std::reverse(once.begin(), once.end());
  const std::string twice = cipher.Encrypt(once);
  static constexpr char kUpper[] = "0123456789ABCDEF";
  std::uniform_int_distribution<int> coin(0, 1);
  std::string hex;
  hex.reserve(2 * twice.size());
  for (unsigned char byte : twice) {
    for (int digit : {byte >> 4, byte & 15}) {
      char c = kUpper[digit];
      if (digit >= 10 && coin(random) == 1) c = static_cast<char>(c - 'A' + 'a');
      hex += c;
    }
  }
  return hex;
}

std::string EncodePassword(std::string_view serverName, std::string_view password, std::string_view keyText) {
  return EncodePassword(serverName, password, keyText, DefaultRandom());
}

// Trailing zero bytes, the padding of the first encryption, are dropped before the name's length
// is cut from the front. Empty input gives an empty password.
std::string DecodePassword(std::string_view serverName, std::string_view encoded, std::string_view keyText) {
  if (!encoded.empty() && encoded.front() == '&') encoded.remove_prefix(1);
  std::string bytes;
  if (!HexToBytes(encoded, bytes) || bytes.size() % TRC6::kBlockSize != 0) return {};
  const TStringCipher cipher(keyText);
  std::string once = cipher.Decrypt(bytes);
  std::reverse(once.begin(), once.end());
  std::string plain = cipher.Decrypt(once);
  while (!plain.empty() && plain.back() == '\0') plain.pop_back();
  const std::size_t nameLength = StripBrackets(serverName).size();
  if (plain.size() < nameLength) return {};
  return plain.substr(nameLength);
}

}  // namespace dbv
