/*
 * Implements the keyed string storage. TextParser reads the serialised text into a tree of items
 * whose values are views into one shared string, and SerializeTo writes the same form back.
 * Loading decompresses a stream into a string and then hands it to ParseText; saving serialises
 * the whole storage and then compresses it. Whole-storage files go through WriteFileAtomically,
 * which writes a ".partial" sibling and renames it over the target. Each item owns its children
 * through a nested TCustomStringsStorage, and each value's bytes stay alive through its shared
 * owner pointer.
 */
#include "reader/storage/string_storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace dbv::storage {
namespace {

// Deeper nesting than this is refused as malformed: no file of the program
// nests at all, and unbounded recursion would exhaust the stack.
constexpr int kMaxDepth = 1000;

// Walks the text with the single position pos_. Each call to Item consumes one item together with
// all of its descendants. Any bounds or syntax failure throws EStorageFormat.
class TextParser {
 public:
  // owner_ is declared before text_, so it is already initialised when text_ views *owner_. That
  // view stays valid for the parser's life because owner_ holds the string.
  explicit TextParser(std::shared_ptr<const std::string> text) : owner_(std::move(text)), text_(*owner_) {}

  bool BeforeLastCharacter() const { return pos_ + 1 < text_.size(); }

  // Trace of "{1-2-1){k){vv)" followed by one child. Number('-') reads 1 and the '-' is skipped.
  // Number2 reads 2 and stops at '-'. That '-' is consumed, Number(')') reads child count 1, and
  // the ')' is skipped. Without children the header is "{1-2)", and the ')' is consumed by the
  // test on the next line.
  std::unique_ptr<TCustomStringStorage> Item(int depth) {
    // Top-level items are parsed at depth 0 and each child at its parent's depth plus one.
    if (depth > kMaxDepth) throw EStorageFormat();
    Expect('{');
    const std::size_t keyLength = Number('-');
    // Number only returns with pos_ on the stop character, so this skip always stays inside the
    // text.
    ++pos_;
    const std::size_t valueLength = Number2(')', '-');
    std::size_t childCount = 0;
    // Number2 stops only at ')' or '-', so the character taken here is one of the two, and either
    // way it is consumed.
    if (text_[pos_++] == '-') {
      childCount = Number(')');
      ++pos_;
    }
    auto item = std::make_unique<TCustomStringStorage>();
    Expect('{');
    item->SetID(std::string(Take(keyLength)));
    Expect(')');
    Expect('{');
    // Only the key is copied. The value is a view into the shared text, which owner_ keeps alive
    // for as long as the item lives.
    item->SetSharedValue(owner_, Take(valueLength));
    Expect(')');
    // Children are parsed straight after their parent's value, in the same order in which
    // SerializeTo writes them.
    for (std::size_t i = 0; i < childCount; ++i) item->Children().AddItem(Item(depth + 1));
    return item;
  }

 private:
  void Expect(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) throw EStorageFormat();
    ++pos_;
  }

  std::string_view Take(std::size_t length) {
    // pos_ never passes the text's size, so the subtraction cannot wrap. Comparing against the
    // remaining length avoids computing pos_ + length.
    if (length > text_.size() - pos_) throw EStorageFormat();
    const std::string_view part = text_.substr(pos_, length);
    pos_ += length;
    return part;
  }

  // Decimal digits up to the stop character (left at pos_). A number larger
  // than the text cannot be a valid length or count.
  std::size_t Number(char stop) { return Number2(stop, stop); }
  // A value of at most the text size is checked after every digit, so it stays small before each
  // multiplication. Examples: "{-3)" has no digits and throws on the empty number, and a number
  // that runs to the end of the text with no stop character also throws.
  std::size_t Number2(char stop, char otherStop) {
    std::size_t value = 0;
    const std::size_t start = pos_;
    for (; pos_ < text_.size() && text_[pos_] != stop && text_[pos_] != otherStop; ++pos_) {
      const char c = text_[pos_];
      if (c < '0' || c > '9') throw EStorageFormat();
      value = value * 10 + static_cast<std::size_t>(c - '0');
      if (value > text_.size()) throw EStorageFormat();
    }
    if (pos_ == start || pos_ >= text_.size()) throw EStorageFormat();
    return value;
  }

  std::shared_ptr<const std::string> owner_;
  std::string_view text_;
  std::size_t pos_ = 0;
};

[[noreturn]] void FileError(const char* what, const std::string& path) {
  // errno is saved first because building the message strings could change it.
  const int error = errno;
  throw EFileError(std::string(what) + " \"" + path + "\". " + std::strerror(error), error);
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write) {
  const std::string partial = path + ".partial";
  // Whatever fails while creating or writing, the partial file is removed and the exception is
  // passed on, so only a completed file is ever renamed.
  try {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (!file) FileError("Cannot create file", path);
    write(file);
    file.close();
    // Closing flushes the buffer, so the stream state after close also covers write errors raised
    // by the flush.
    if (!file) FileError("Cannot write file", path);
  } catch (...) {
    std::remove(partial.c_str());
    throw;
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(partial.c_str());
    // errno is restored after remove so that the message reports why the rename failed.
    errno = error;
    FileError("Cannot write file", path);
  }
}

TCustomStringsStorage::TCustomStringsStorage() = default;
TCustomStringsStorage::~TCustomStringsStorage() = default;

// Duplicate keys are accepted; Find returns the earliest of them.
void TCustomStringsStorage::Add(std::string newId, std::string newValue) {
  items_.push_back(std::make_unique<TCustomStringStorage>(std::move(newId), std::move(newValue)));
}

TCustomStringStorage* TCustomStringsStorage::AddItem(std::unique_ptr<TCustomStringStorage> item) {
  items_.push_back(std::move(item));
  return items_.back().get();
}

TCustomStringStorage* TCustomStringsStorage::Find(std::string_view id) const {
  for (const auto& item : items_) {
    if (item->ID() == id) return item.get();
  }
  return nullptr;
}

std::string TCustomStringsStorage::SerializeTo() const {
  std::string out;
  for (const auto& item : items_) item->SerializeTo(out);
  return out;
}

void TCustomStringsStorage::ParseText(std::string_view text) {
  // Copies the caller's text into a new shared string, so the parsed items do not depend on the
  // caller's buffer.
  ParseText(std::make_shared<const std::string>(text));
}

void TCustomStringsStorage::ParseText(std::shared_ptr<const std::string> text) {
  TextParser parser(std::move(text));
  while (parser.BeforeLastCharacter()) AddItem(parser.Item(0));
}

void TCustomStringsStorage::SaveToStream(std::ostream& stream) const {
  // The complete serialised text is built in memory before compression starts.
  std::istringstream text(SerializeTo());
  compressor_.Compress(text, stream);
}

void TCustomStringsStorage::SaveToFile(const std::string& path) const {
  WriteFileAtomically(path, [this](std::ostream& file) { SaveToStream(file); });
}

void TCustomStringsStorage::LoadFromStream(std::istream& stream) {
  auto text = std::make_shared<std::string>();
  // The sink built over *text receives the decompressed output. The string is then shared, as
  // const, by every parsed value.
  StringSink sink(*text);
  std::ostream out(&sink);
  compressor_.Decompress(stream, out);
  ParseText(std::shared_ptr<const std::string>(std::move(text)));
}

void TCustomStringsStorage::LoadFromFile(const std::string& path) {
  // Clearing happens before the file is opened, so a failed open leaves the storage empty.
  Clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) FileError("Cannot open file", path);
  LoadFromStream(file);
}

std::string TCustomStringStorage::SerializeTo() const {
  std::string out;
  SerializeTo(out);
  return out;
}

// Worked example: key "k" and value "vv" with one child give "{1-2-1){k){vv)" followed by the
// child's form. The key and value are written raw; the lengths let a reader skip any ')' they
// contain.
void TCustomStringStorage::SerializeTo(std::string& out) const {
  out += '{';
  out += std::to_string(id_.size());
  out += '-';
  out += std::to_string(value_.size());
  if (children_.Count() > 0) {
    out += '-';
    out += std::to_string(children_.Count());
  }
  out += "){";
  out += id_;
  out += "){";
  out += value_;
  out += ')';
  for (std::size_t i = 0; i < children_.Count(); ++i) children_.Items(i).SerializeTo(out);
}

// The item owns the new string, and value_ views it.
void TCustomStringStorage::SetValue(std::string bytes) {
  valueOwner_ = std::make_shared<const std::string>(std::move(bytes));
  value_ = *valueOwner_;
}

// value_ stays valid only if `part` lies inside *owner; this is not checked.
void TCustomStringStorage::SetSharedValue(std::shared_ptr<const std::string> owner, std::string_view part) {
  valueOwner_ = std::move(owner);
  value_ = part;
}

void TCustomStringStorage::LoadValueFromStream(std::istream& stream) {
  SetValue(std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
}

void TCustomStringStorage::LoadValueFromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) FileError("Cannot open file", path);
  LoadValueFromStream(file);
}

void TCustomStringStorage::SaveValueToStream(std::ostream& stream) const {
  stream.write(value_.data(), static_cast<std::streamsize>(value_.size()));
}

// Writes straight to `path`, truncating it first, rather than going through WriteFileAtomically.
void TCustomStringStorage::SaveValueToFile(const std::string& path) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) FileError("Cannot create file", path);
  SaveValueToStream(file);
  file.close();
  if (!file) FileError("Cannot write file", path);
}

}  // namespace dbv::storage
