#pragma once
// The password encoding of the connection and history lists: the RC6 block
// cipher (32-bit words, 20 rounds), a string cipher over it, and the encoding
// of a server's password as hexadecimal text.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace dbv {

// RC6-32/20 with a key of any length up to 255 bytes; blocks of 16 bytes whose
// four words are little-endian.
class TRC6 {
 public:
  static constexpr int kRounds = 20;
  static constexpr std::size_t kBlockSize = 16;
  using Block = std::array<std::uint8_t, kBlockSize>;

  explicit TRC6(const std::vector<std::uint8_t>& key);
  Block EncryptBlock(const Block& plain) const;
  Block DecryptBlock(const Block& cipher) const;

 private:
  std::array<std::uint32_t, 2 * kRounds + 4> roundKeys_{};
};

// The string cipher under a key text: the key text is extended cyclically to
// a multiple of 64 characters and folded into a 64-byte RC6 key; data is cut
// into 16-byte blocks, the last one filled with zero bytes, each block
// processed on its own (ECB).
class TStringCipher {
 public:
  explicit TStringCipher(std::string_view keyText);
  static std::vector<std::uint8_t> FoldKey(std::string_view keyText);

  std::string Encrypt(std::string_view data) const;
  // `data` must be a whole number of blocks; padding zeros stay in the output.
  std::string Decrypt(std::string_view data) const;

 private:
  std::string Process(std::string_view data, bool encrypt) const;
  TRC6 rc6_;
};

inline constexpr std::string_view kDefaultPasswordKey = "mepamepa";
inline constexpr const char* kPasswordKeyVariable = "DBVELTRIX_PASSWORD_KEY";

// The key text in force: the environment variable DBVELTRIX_PASSWORD_KEY when
// it is set and not empty, else the built-in eight letters that keep existing
// lists readable.
std::string PasswordKeyText();

// Encodes `password` of the server named `serverName` (brackets are ignored):
// encrypt(name + password), reversed, encrypted again, as hexadecimal digits
// whose letters are upper or lower case at random.
std::string EncodePassword(std::string_view serverName, std::string_view password, std::string_view keyText,
                           std::mt19937& random);
std::string EncodePassword(std::string_view serverName, std::string_view password, std::string_view keyText);

// Decodes an encoded password (a leading "&" is dropped). Text that is not
// whole blocks of hexadecimal digits, or that decodes to less than the server
// name, gives an empty password.
std::string DecodePassword(std::string_view serverName, std::string_view encoded, std::string_view keyText);

}  // namespace dbv
