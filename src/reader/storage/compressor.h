#pragma once
// Tlzrw1: the compressor of the schema file and of the keyed string storage.
// It puts a container around coded data:
//   offset 0, 4 bytes: signature 0x4C5A4821 ("!HZL", LZH) or 0x4C5A5257
//                      ("WRZL", LZRW1/KH), little-endian;
//   offset 4, 4 bytes: length of the uncompressed data, little-endian;
//   offset 8:          LZH: one LZH bit stream to the end; LZRW1/KH: chunks,
//                      each a 2-byte length and that many bytes, ending with
//                      the first chunk that decodes to fewer than 32768 bytes.
// Writing always uses LZH.

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace dbv::storage {

// Container-level errors.
class ELzrw1Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// LZH coder errors.
class ElzhException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// LZRW1/KH coder errors.
class ELzrw1KHCompressor : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TCompressMode { Good = 0, Fast = 1, Auto = 2 };

inline constexpr std::uint32_t kLzhSignature = 0x4C5A4821;
inline constexpr std::uint32_t kLzrw1KHSignature = 0x4C5A5257;

class Tlzrw1 {
 public:
  // Only Good (LZH) is written; the other modes are accepted and ignored.
  TCompressMode CompressMode = TCompressMode::Good;
  bool UseStream = true;
  int Threshold = 40;

  // Writes the container for the data of `in` from its current position to
  // its end (the length field holds the stream's total size, so callers
  // position `in` at 0). Returns the number of bytes written.
  std::uint64_t Compress(std::istream& in, std::ostream& out) const;

  // Reads a container from the current position of `in` and writes the
  // decoded data to `out`. Returns the number of bytes written. With
  // `exactEnd`, tells whether the container is LZH coded and ends exactly
  // where Compress would have ended it (no bits or bytes after the coded
  // data other than the zero bits that fill its last byte).
  std::uint64_t Decompress(std::istream& in, std::ostream& out, bool* exactEnd = nullptr) const;
};

// An output stream buffer that appends to a string. Decompress reserves the
// container's length in it up front, so that the data is not copied as the
// string grows.
class StringSink : public std::streambuf {
 public:
  explicit StringSink(std::string& target) : target_(target) {}
  // Reserves room for `size` more bytes, up to a bound: the size comes from a
  // file and may be damaged.
  void Reserve(std::uint64_t size);

 protected:
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int_type overflow(int_type c) override;

 private:
  std::string& target_;
};

// Decompresses the container `in` holds from its position into a string
// (`exactEnd` as for Decompress).
std::string DecompressToString(std::istream& in, bool* exactEnd = nullptr);

// Convenience wrappers over in-memory data.
std::string CompressBytes(const std::string& data);
std::string DecompressBytes(const std::string& container);

}  // namespace dbv::storage
