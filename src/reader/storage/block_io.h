#pragma once
// Buffered byte input and output over standard streams, in blocks of 32768
// bytes, as the compressor moves its data.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>

namespace dbv::storage {

inline constexpr std::size_t kBlockSize = 32768;

// Reads a stream block by block. Get() returns the next byte or -1 at the end.
// A stream failure other than reaching the end throws the given message.
class BlockReader {
 public:
  BlockReader(std::istream& in, const char* readErrorMessage);
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  int Get() {
    if (pos_ == size_ && !Refill()) return -1;
    return buffer_[pos_++];
  }
  void SetReadError(const char* message) { readError_ = message; }
  // Copies up to `count` bytes into `target`; returns how many were copied.
  std::size_t Read(std::uint8_t* target, std::size_t count);

 private:
  bool Refill();

  std::istream& in_;
  const char* readError_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
};

// Writes a stream block by block; a short write throws "Lzrw1 : Error writing
// to output stream !". Flush() must be called before the writer goes away.
class BlockWriter {
 public:
  explicit BlockWriter(std::ostream& out);
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  void Put(std::uint8_t byte) {
    if (size_ == kBlockSize) Flush();
    buffer_[size_++] = byte;
  }
  void Write(const std::uint8_t* data, std::size_t count);
  void Flush();
  // Bytes handed to Put/Write so far.
  std::uint64_t Count() const { return flushed_ + size_; }

 private:
  std::ostream& out_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t size_ = 0;
  std::uint64_t flushed_ = 0;
};

}  // namespace dbv::storage
