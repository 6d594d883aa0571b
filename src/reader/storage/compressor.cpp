/*
 * Wraps LZH-coded data in a container: a 4-byte signature and a 4-byte length, both little-endian.
 * It reads back either LZH or LZRW1/KH containers. Compress measures the whole input stream,
 * writes the header and streams the data through BlockReader and BlockWriter into the LZH encoder.
 * Decompress reads the header, picks the decoder by signature and checks the decoded count against
 * the stored length. An out-of-memory error while coding becomes ELzrw1Exception. The string
 * helpers run both directions over in-memory streams, and StringSink lets Decompress reserve the
 * output string's room up front.
 */
#include "reader/storage/compressor.h"

#include <algorithm>
#include <array>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <sstream>
#include <vector>

#include "reader/storage/block_io.h"
#include "reader/storage/lzh.h"
#include "reader/storage/lzrw1kh.h"

namespace dbv::storage {
namespace {

constexpr const char* kReadError = "Lzrw1 : Error reading from input stream !";
constexpr const char* kLzhReadError = "Lzrw1 : Error reading from input stream ! (LZH)";

// Least significant byte first, so 0x4C5A4821 goes out as 21 48 5A 4C.
void PutU32(BlockWriter& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.Put(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t LittleEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  // Starts at the last byte and shifts each earlier one in below it, so bytes 21 48 5A 4C give
  // 0x4C5A4821.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

std::uint32_t ReadU32(BlockReader& in) {
  std::array<std::uint8_t, 4> bytes{};
  // A short read, including an empty stream, is reported as a read error, not returned as a
  // smaller value.
  if (in.Read(bytes.data(), bytes.size()) != bytes.size()) throw ELzrw1Exception(kReadError);
  return LittleEndian(bytes.data(), 4);
}

// Size of the whole of `in`; the read position is left where it was.
std::uint64_t StreamSize(std::istream& in) {
  const std::istream::pos_type start = in.tellg();
  // A stream that cannot report its position has no knowable size, so compression refuses it.
  if (start == std::istream::pos_type(-1)) {
    throw ELzrw1Exception("Lzrw1 compression : Failed to obtain the size of the input stream !");
  }
  in.seekg(0, std::ios::end);
  const std::istream::pos_type end = in.tellg();
  // The position is restored before the state check, so a successful call leaves `in` where
  // Compress starts reading.
  in.seekg(start);
  if (end == std::istream::pos_type(-1) || !in) {
    throw ELzrw1Exception("Lzrw1 compression : Failed to obtain the size of the input stream !");
  }
  return static_cast<std::uint64_t>(end);
}

std::uint64_t DecodeLzrw1KH(BlockReader& in, BlockWriter& out) {
  std::vector<std::uint8_t> chunk;
  std::vector<std::uint8_t> decoded;
  do {
    std::array<std::uint8_t, 2> header{};
    if (in.Read(header.data(), header.size()) != header.size()) throw ELzrw1Exception(kReadError);
    // Each chunk is a 2-byte little-endian length followed by that many coded bytes; a length
    // below 2 decodes to nothing.
    chunk.resize(LittleEndian(header.data(), 2));
    if (in.Read(chunk.data(), chunk.size()) != chunk.size()) throw ELzrw1Exception(kReadError);
    TLZR::DecodeChunk(chunk.data(), chunk.size(), decoded);
    out.Write(decoded.data(), decoded.size());
  } while (decoded.size() == TLZR::kChunkData);
  return out.Count();
}

}  // namespace

std::uint64_t Tlzrw1::Compress(std::istream& in, std::ostream& out) const {
  const std::uint64_t size = StreamSize(in);
  // The length field is 32 bits, so 4294967296 bytes or more cannot be recorded.
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    throw ELzrw1Exception("Lzrw1 compression : input stream is 4 GB or larger !");
  }
  try {
    BlockReader reader(in, kReadError);
    BlockWriter writer(out);
    PutU32(writer, kLzhSignature);
    PutU32(writer, static_cast<std::uint32_t>(size));
    TLZH::Encode(reader, writer);
    // Pushes out any bytes the writer still buffers before its count is returned.
    writer.Flush();
    return writer.Count();
  } catch (const std::bad_alloc&) {
    throw ELzrw1Exception("Lzrw1 (de)compression : Failed to get memory for I/O buffers !");
  }
}

std::uint64_t Tlzrw1::Decompress(std::istream& in, std::ostream& out, bool* exactEnd) const {
  // Cleared first, so a throw or the LZRW1/KH path leaves it false.
  if (exactEnd) *exactEnd = false;
  try {
    BlockReader reader(in, kReadError);
    const std::uint32_t signature = ReadU32(reader);
    if (signature != kLzhSignature && signature != kLzrw1KHSignature) {
      throw ELzrw1Exception("Lzrw1 decompression : input stream contains no valid header !");
    }
    const std::uint32_t length = ReadU32(reader);
    // The stored length is used as a capacity hint only when `out` writes through a StringSink.
    if (auto* sink = dynamic_cast<StringSink*>(out.rdbuf())) sink->Reserve(length);
    BlockWriter writer(out);
    if (signature == kLzhSignature) {
      // Read failures inside the LZH bit stream now carry the LZH variant of the message.
      reader.SetReadError(kLzhReadError);
      const std::uint64_t count = TLZH::Decode(reader, writer, length, exactEnd);
      writer.Flush();
      // Decode stops early when the bits run out and may overshoot with its last copy, so both
      // cases fail here, after the bytes were already written to `out`.
      if (count != length) {
        throw ELzrw1Exception("Lzrw1 (LZH decompression) : Original and compressed sizes do not match !");
      }
      return count;
    }
    const std::uint64_t count = DecodeLzrw1KH(reader, writer);
    writer.Flush();
    if (count != length) {
      throw ELzrw1Exception(
          "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !");
    }
    return count;
  } catch (const std::bad_alloc&) {
    throw ELzrw1Exception("Lzrw1 (de)compression : Failed to get memory for I/O buffers !");
  }
}

std::string CompressBytes(const std::string& data) {
  std::istringstream in(data);
  std::ostringstream out;
  // istringstream can seek and starts at 0, so the length field equals data.size().
  Tlzrw1().Compress(in, out);
  return std::move(out).str();
}

void StringSink::Reserve(std::uint64_t size) {
  constexpr std::uint64_t kMostReserved = 256u << 20;
  // 256u << 20 is 268435456. A damaged length field of, say, 1 GB reserves only that much more,
  // and the string grows beyond it as needed.
  target_.reserve(target_.size() + static_cast<std::size_t>(std::min(size, kMostReserved)));
}

std::streamsize StringSink::xsputn(const char* data, std::streamsize count) {
  target_.append(data, static_cast<std::size_t>(count));
  // Returning the full count tells the ostream that every byte was taken.
  return count;
}

StringSink::int_type StringSink::overflow(int_type c) {
  // eof carries no character to store; not_eof turns it into a success value so the stream does
  // not go bad.
  if (!traits_type::eq_int_type(c, traits_type::eof())) target_.push_back(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::string DecompressToString(std::istream& in, bool* exactEnd) {
  std::string text;
  StringSink sink(text);
  std::ostream out(&sink);
  Tlzrw1().Decompress(in, out, exactEnd);
  return text;
}

std::string DecompressBytes(const std::string& container) {
  std::istringstream in(container);
  return DecompressToString(in);
}

}  // namespace dbv::storage
