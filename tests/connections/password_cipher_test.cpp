/*
 * Tests the password encoding built from three layers. TRC6 is an RC6 block cipher checked against
 * published vectors. TStringCipher folds any key text into 64 bytes and encrypts zero-padded
 * 16-byte blocks. EncodePassword and DecodePassword turn a password for a given server into hex
 * digits of random letter case and back. Decoding is case-insensitive, accepts a leading "&", and
 * yields an empty password for any text it cannot decode. PasswordKeyText picks the key text from
 * an environment variable, falling back to a built-in default.
 */
#include "connections/password_cipher.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <string>
#include <vector>

namespace dbv {
namespace {

// Reads two hex digits per byte; a trailing odd digit is ignored.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// The block starts zeroed and the bytes are copied from its start, so a 32-digit text fills all 16
// bytes.
TRC6::Block ToBlock(const std::string& hex) {
  TRC6::Block block{};
  auto bytes = FromHex(hex);
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

struct Rc6Vector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// The RC6-32/20 vectors published with the cipher.
const Rc6Vector kVectors[] = {
    {"00000000000000000000000000000000", "00000000000000000000000000000000", "8fc3a53656b1f778c129df4e9848a41e"},
    {"0123456789abcdef0112233445566778", "02132435465768798a9bacbdcedfe0f1", "524e192f4715c6231f51f6367ea43f18"},
    {"000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
     "6cd61bcb190b30384e8a3f168690ae82"},
    {"0123456789abcdef0112233445566778899aabbccddeeff0", "02132435465768798a9bacbdcedfe0f1",
     "688329d019e505041e52e92af95291d4"},
    {"0000000000000000000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
     "8f5fbd0510d15fa893fa3fda6e857ec2"},
    {"0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe", "02132435465768798a9bacbdcedfe0f1",
     "c8241816f0d7e48920ad16a1674e5d48"},
};

// The keys are 32, 48 and 64 hex digits long, which covers the three RC6 key sizes; each key must
// encrypt and also decrypt its vector.
TEST(RC6, MatchesThePublishedVectorsBothWays) {
  for (const Rc6Vector& v : kVectors) {
    SCOPED_TRACE(v.key);
    const TRC6 rc6(FromHex(v.key));
    EXPECT_EQ(rc6.EncryptBlock(ToBlock(v.plain)), ToBlock(v.cipher));
    EXPECT_EQ(rc6.DecryptBlock(ToBlock(v.cipher)), ToBlock(v.plain));
  }
}

TEST(StringCipher, FoldsTheKeyTextIntoSixtyFourBytes) {
  // A 64-character text fills each buffer word once: w = rotl(0, t) xor t = t.
  const std::string text64 = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?";
  const auto folded = TStringCipher::FoldKey(text64);
  // The folded bytes equal the text itself, as the comment above works out.
  EXPECT_EQ(std::string(folded.begin(), folded.end()), text64);
  // A short text is repeated up to 64 characters.
  std::string repeated;
  for (int i = 0; i < 16; ++i) repeated += "mepa";
  // "mepa" repeated 16 times is 64 characters, which is exactly what a short key is expanded to,
  // so both fold alike.
  EXPECT_EQ(TStringCipher::FoldKey("mepa"), TStringCipher::FoldKey(repeated));
  // A longer text wraps: words 16.. are folded into words 0.. again.
  const auto twice = TStringCipher::FoldKey(text64 + text64);
  // The second copy is folded onto the first, so the result differs from one copy but is still 64
  // bytes.
  EXPECT_NE(twice, folded);
  EXPECT_EQ(twice.size(), 64u);
}

TEST(StringCipher, PadsToWholeBlocksAndDecryptsBack) {
  const TStringCipher cipher("mepamepa");
  // Lengths 1, 16 and 17 test padding below, at and just past one block boundary.
  for (std::string text : {std::string("a"), std::string(16, 'x'), std::string("seventeen chars!!")}) {
    const std::string encrypted = cipher.Encrypt(text);
    EXPECT_EQ(encrypted.size() % 16, 0u);
    EXPECT_GE(encrypted.size(), text.size());
    std::string decrypted = cipher.Decrypt(encrypted);
    EXPECT_EQ(decrypted.substr(0, text.size()), text);
    // After the original text, the decrypted result may hold only zero padding bytes.
    EXPECT_EQ(decrypted.find_first_not_of('\0', text.size()), std::string::npos);
  }
  EXPECT_EQ(cipher.Encrypt(""), "");
}

TEST(PasswordEncoding, RoundTripsWithRandomLetterCase) {
  // Different seeds give different letter case, so the two encodings differ only in case.
  std::mt19937 first(1), second(2);
  const std::string a = EncodePassword("[srv]", "s3cret", "mepamepa", first);
  const std::string b = EncodePassword("[srv]", "s3cret", "mepamepa", second);
  EXPECT_NE(a, b);
  // This short password fits one 16-byte block, written as two hex digits per byte.
  EXPECT_EQ(a.size(), 2u * 16u);
  std::string upperA = a, upperB = b;
  for (char& c : upperA) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : upperB) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(upperA, upperB);
  EXPECT_EQ(DecodePassword("[srv]", a, "mepamepa"), "s3cret");
  // A leading "&" is skipped before decoding.
  EXPECT_EQ(DecodePassword("[srv]", "&" + b, "mepamepa"), "s3cret");
  // The name is taken without brackets on both sides.
  EXPECT_EQ(DecodePassword("srv", a, "mepamepa"), "s3cret");
}

// Encodings computed with an independent implementation of the cipher (RC6
// written from its published description and checked against the published
// vectors, the key folding and the encode steps of the list format).
struct KnownAnswer {
  const char* server;
  const char* password;
  const char* key;
  const char* hex;
};
// The expected digits are given in upper case. The second password is long enough to need two
// blocks, and even an empty password encodes to one block.
const KnownAnswer kKnownAnswers[] = {
    {"[srv]", "s3cret", "mepamepa", "BF0183299ABF597F4E6BC3809257E592"},
    {"[SQL01]", "Pa55w0rd-that-is-long", "mepamepa",
     "9C88B940B090A24AEB7BA941E52AA2C5B7DF69CEAEF76F203B10691E63350697"},
    {"[a]", "", "k", "D7E9796076DADA924176F3E0F90888F9"},
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(PasswordEncoding, KnownAnswersBothWays) {
  for (const KnownAnswer& k : kKnownAnswers) {
    SCOPED_TRACE(std::string(k.server) + " " + k.password);
    // Any seed would do, because the result is upper-cased before comparing.
    std::mt19937 seeded(7);
    EXPECT_EQ(Upper(EncodePassword(k.server, k.password, k.key, seeded)), k.hex);
    EXPECT_EQ(DecodePassword(k.server, k.hex, k.key), k.password);
    // Decoding accepts both the upper-case form and the lower-case form with a leading "&".
    EXPECT_EQ(DecodePassword(k.server, "&" + Lower(k.hex), k.key), k.password);
  }
}

TEST(PasswordEncoding, LongPasswordsAndEmptyOnes) {
  const std::string longPassword(40, 'p');
  // These calls use EncodePassword without a random generator. The 40-character password spans
  // more than one block.
  EXPECT_EQ(DecodePassword("[a]", EncodePassword("[a]", longPassword, "k"), "k"), longPassword);
  EXPECT_EQ(DecodePassword("[a]", EncodePassword("[a]", "", "k"), "k"), "");
}

TEST(PasswordEncoding, UndecodableTextGivesAnEmptyPassword) {
  const std::string good = EncodePassword("[server]", "pw", "mepamepa");
  // Each of these texts fails a different decoding check: digit count, block length, hex digits,
  // or emptiness.
  const std::string cases[] = {
      good.substr(1),           // odd number of digits
      good.substr(2),           // not whole blocks
      "zz" + good.substr(2),    // not hexadecimal
      "",                       //
  };
  for (const std::string& text : cases) EXPECT_EQ(DecodePassword("[server]", text, "mepamepa"), "") << text;
  // Decoding to fewer characters than the server name.
  const std::string shortOne = EncodePassword("[ab]", "", "mepamepa");
  EXPECT_EQ(DecodePassword("[a much longer server name]", shortOne, "mepamepa"), "");
}

TEST(PasswordEncoding, KeyTextComesFromTheEnvironmentWithTheBuiltInDefault) {
  ::unsetenv(kPasswordKeyVariable);
  EXPECT_EQ(PasswordKeyText(), "mepamepa");
  ::setenv(kPasswordKeyVariable, "", 1);
  // An empty value counts as unset and falls back to the default.
  EXPECT_EQ(PasswordKeyText(), "mepamepa");
  ::setenv(kPasswordKeyVariable, "another key", 1);
  EXPECT_EQ(PasswordKeyText(), "another key");
  ::unsetenv(kPasswordKeyVariable);

  const std::string encoded = EncodePassword("[s]", "pw", "another key");
  EXPECT_EQ(DecodePassword("[s]", encoded, "another key"), "pw");
  // A different key text cannot recover the password.
  EXPECT_NE(DecodePassword("[s]", encoded, "mepamepa"), "pw");
}

}  // namespace
}  // namespace dbv
