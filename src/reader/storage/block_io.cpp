/*
 * Moves bytes between standard streams and the compressor through one 32768-byte buffer each way.
 * BlockReader refills its buffer with one stream read when it is used up, and marks the end once a
 * read returns less than a full block. BlockWriter fills its buffer, writes it out whole when full
 * or on Flush, and adds each written block to the total that Count reports.
 */
#include "reader/storage/block_io.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

#include "reader/storage/compressor.h"

namespace dbv::storage {

BlockReader::BlockReader(std::istream& in, const char* readErrorMessage)
    : in_(in), readError_(readErrorMessage), buffer_(std::make_unique<std::uint8_t[]>(kBlockSize)) {}

bool BlockReader::Refill() {
  if (ended_) return false;
  in_.read(reinterpret_cast<char*>(buffer_.get()), static_cast<std::streamsize>(kBlockSize));
  size_ = static_cast<std::size_t>(in_.gcount());
  pos_ = 0;
  if (in_.bad()) throw ELzrw1Exception(readError_);
  // After a short read, later calls return false without touching the stream again; a read of 0
  // bytes returns false at once.
  if (size_ < kBlockSize) ended_ = true;
  return size_ > 0;
}

std::size_t BlockReader::Read(std::uint8_t* target, std::size_t count) {
  std::size_t copied = 0;
  while (copied < count) {
    if (pos_ == size_ && !Refill()) break;
    const std::size_t n = std::min(count - copied, size_ - pos_);
    std::memcpy(target + copied, buffer_.get() + pos_, n);
    pos_ += n;
    copied += n;
  }
  return copied;
}

BlockWriter::BlockWriter(std::ostream& out)
    : out_(out), buffer_(std::make_unique<std::uint8_t[]>(kBlockSize)) {}

void BlockWriter::Write(const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    if (size_ == kBlockSize) Flush();
    const std::size_t n = std::min(count, kBlockSize - size_);
    std::memcpy(buffer_.get() + size_, data, n);
    size_ += n;
    data += n;
    count -= n;
  }
}

void BlockWriter::Flush() {
  if (size_ == 0) return;
  out_.write(reinterpret_cast<const char*>(buffer_.get()), static_cast<std::streamsize>(size_));
  if (!out_) throw ELzrw1Exception("Lzrw1 : Error writing to output stream !");
  flushed_ += size_;
  size_ = 0;
}

}  // namespace dbv::storage
