#pragma once
// Keyed string storage: a tree of items, each a key and a value of arbitrary
// bytes, serialised into one text and written to files through the
// compressor.
//
// Serialised form of one item (numbers in decimal ASCII, lengths in bytes):
//   "{" key-length "-" value-length ["-" child-count] ")"
//   "{" key ")" "{" value ")" then each child's form, in order.
// The child count is written only for an item with children. A list is its
// items' forms concatenated.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reader/storage/compressor.h"

namespace dbv::storage {

// The storage text does not parse.
class EStorageFormat : public std::runtime_error {
 public:
  EStorageFormat() : std::runtime_error("TCustomStringsStorage.LoadFromStream: inproper stream format!") {}
};

// A file that could not be opened, created or written; the message names the
// file, `Error()` is the system's error number.
class EFileError : public std::runtime_error {
 public:
  EFileError(const std::string& message, int error) : std::runtime_error(message), error_(error) {}
  int Error() const { return error_; }

 private:
  int error_;
};

class TCustomStringStorage;

// Writes the file through `write` beside `path` and moves it over `path`
// once complete, so that a failure never leaves a truncated file under the
// real name; throws EFileError naming the path and the system's reason.
void WriteFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write);

class TCustomStringsStorage {
 public:
  TCustomStringsStorage();
  ~TCustomStringsStorage();
  TCustomStringsStorage(const TCustomStringsStorage&) = delete;
  TCustomStringsStorage& operator=(const TCustomStringsStorage&) = delete;

  // Appends a new item with that key and value.
  void Add(std::string newId, std::string newValue);
  // Appends an existing item; returns it.
  TCustomStringStorage* AddItem(std::unique_ptr<TCustomStringStorage> item);
  // The first item whose key equals `id` exactly, or nullptr.
  TCustomStringStorage* Find(std::string_view id) const;

  TCustomStringStorage& Items(std::size_t index) const { return *items_.at(index); }
  std::size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }
  void RemoveAt(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }

  // The items' serialised forms concatenated.
  std::string SerializeTo() const;
  // Parses items from `text` and appends them. Items are parsed while the
  // position is before the text's last character (a single trailing
  // character is ignored, a text of at most one character holds no items).
  // A malformed text throws EStorageFormat; items parsed before stay.
  void ParseText(std::string_view text);
  // The same for a text the items may share: their values are parts of it
  // (no copy), and it lives as long as any of them.
  void ParseText(std::shared_ptr<const std::string> text);

  // Serialise and compress into `stream`.
  void SaveToStream(std::ostream& stream) const;
  // Create or overwrite the file and SaveToStream into it.
  void SaveToFile(const std::string& path) const;
  // Decompress `stream` and parse its items, appending them.
  void LoadFromStream(std::istream& stream);
  // Clear, then load the file.
  void LoadFromFile(const std::string& path);

  Tlzrw1& Compressor() { return compressor_; }

 private:
  std::vector<std::unique_ptr<TCustomStringStorage>> items_;
  Tlzrw1 compressor_;
};

class TCustomStringStorage {
 public:
  TCustomStringStorage() = default;
  TCustomStringStorage(std::string id, std::string value) : id_(std::move(id)) { SetValue(std::move(value)); }

  const std::string& ID() const { return id_; }
  std::string_view Value() const { return value_; }
  // What keeps the bytes of Value() alive, for readers that keep a view of
  // them beyond the item's lifetime.
  const std::shared_ptr<const std::string>& ValueOwner() const { return valueOwner_; }
  void SetID(std::string text) { id_ = std::move(text); }
  void SetValue(std::string bytes);
  // The value is `part` of the text that `owner` holds.
  void SetSharedValue(std::shared_ptr<const std::string> owner, std::string_view part);

  TCustomStringsStorage& Children() { return children_; }
  const TCustomStringsStorage& Children() const { return children_; }

  std::string SerializeTo() const;
  void SerializeTo(std::string& out) const;

  // The bytes from the stream's position to its end become the value.
  void LoadValueFromStream(std::istream& stream);
  void LoadValueFromFile(const std::string& path);
  void SaveValueToStream(std::ostream& stream) const;
  void SaveValueToFile(const std::string& path) const;

 private:
  std::string id_;
  std::shared_ptr<const std::string> valueOwner_;
  std::string_view value_;
  TCustomStringsStorage children_;
};

}  // namespace dbv::storage
