#pragma once
// Comparable objects, the lists that hold them and the pairing of two lists.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dbv {

enum class TCompareStatus : std::uint8_t { osEqual = 0, osDifferent = 1, osOneSideOnly = 2, osUndecided = 3 };
using enum TCompareStatus;

class TComparableObject {
 public:
  TComparableObject() = default;
  TComparableObject(const TComparableObject&) = delete;
  TComparableObject& operator=(const TComparableObject&) = delete;
  virtual ~TComparableObject() = default;

  // Whether something the object owns differs from its counterpart even though
  // the object itself compares equal.
  virtual bool HasChildDifferences() { return false; }

  void SetStatus(TCompareStatus value) { Status = value; }
  void SetName(std::string value) { Name = std::move(value); }

  TCompareStatus Status = osUndecided;
  std::string Name;          // own name, without owner and brackets
  double CreateDate = 0;     // days since 30 Dec 1899, time as fraction
  std::int32_t SchemaVersion = 0;
  bool Encrypted = false;
};

// Index 0 the source-side item, index 1 the target-side item; either may be
// absent, never both.
using TComparableObjectPair = std::array<TComparableObject*, 2>;
using TComparableObjectPairs = std::vector<TComparableObjectPair>;

// Every collection of comparable items. Owning and non-owning lists share
// this interface; which one a field is, its declaration says.
class TComparableObjectList {
 public:
  TComparableObjectList() = default;
  TComparableObjectList(const TComparableObjectList&) = delete;
  TComparableObjectList& operator=(const TComparableObjectList&) = delete;
  virtual ~TComparableObjectList() = default;

  virtual std::size_t Count() const = 0;
  virtual TComparableObject* At(std::size_t index) const = 0;
  bool Empty() const { return Count() == 0; }

  // True when any item's HasChildDifferences() is true.
  virtual bool HasDifferences() const;

  void SetPairs(TComparableObjectPairs pairs) { Pairs = std::move(pairs); }
  TComparableObjectPairs Pairs;  // result of the last pairing of this list
};

namespace detail {
// Iterates a vector of (smart or raw) pointers yielding raw T*.
template <typename T, typename It>
class PtrIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = T*;
  using difference_type = std::ptrdiff_t;
  using pointer = T**;
  using reference = T*;
  explicit PtrIterator(It it) : it_(it) {}
  T* operator*() const { return &**it_; }
  PtrIterator& operator++() {
    ++it_;
    return *this;
  }
  PtrIterator operator++(int) {
    auto copy = *this;
    ++it_;
    return copy;
  }
  friend bool operator==(const PtrIterator& a, const PtrIterator& b) { return a.it_ == b.it_; }

 private:
  It it_;
};
}  // namespace detail

// A list that owns its items and frees them when it is freed or cleared.
template <typename T>
class OwningList : public TComparableObjectList {
  using Storage = std::vector<std::unique_ptr<T>>;

 public:
  using iterator = detail::PtrIterator<T, typename Storage::const_iterator>;

  std::size_t Count() const override { return items_.size(); }
  TComparableObject* At(std::size_t index) const override { return items_.at(index).get(); }
  T* operator[](std::size_t index) const { return items_.at(index).get(); }
  T* Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return items_.back().get();
  }
  template <typename U = T, typename... Args>
  U* Emplace(Args&&... args) {
    auto item = std::make_unique<U>(std::forward<Args>(args)...);
    U* raw = item.get();
    items_.push_back(std::move(item));
    return raw;
  }
  void Clear() { items_.clear(); }
  void RemoveAt(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  iterator begin() const { return iterator(items_.begin()); }
  iterator end() const { return iterator(items_.end()); }

 private:
  Storage items_;
};

// A list of references to items owned elsewhere.
template <typename T>
class RefList : public TComparableObjectList {
  using Storage = std::vector<T*>;

 public:
  using iterator = typename Storage::const_iterator;

  std::size_t Count() const override { return items_.size(); }
  TComparableObject* At(std::size_t index) const override { return items_.at(index); }
  T* operator[](std::size_t index) const { return items_.at(index); }
  T* Add(T* item) {
    items_.push_back(item);
    return item;
  }
  void Clear() { items_.clear(); }
  void RemoveAt(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  iterator begin() const { return items_.begin(); }
  iterator end() const { return items_.end(); }

 private:
  Storage items_;
};

// 2 when exactly one of a and b is absent, otherwise 3.
std::uint8_t ComparePresence(const TComparableObject* a, const TComparableObject* b);

// Result of a pair compare callback: 0 counterparts and equal, 1 counterparts
// and different, 2 one of the two is absent, 3 both present but no counterparts.
using TPairCompareFunc = std::function<std::uint8_t(TComparableObject* x, TComparableObject* y)>;

// Pairs the items of a source-side list (`first`) with those of a target-side
// list (`second`); either may be null, not both. Sets the items' statuses.
void PairLists(const TComparableObjectList* first, const TComparableObjectList* second,
               const TPairCompareFunc& compare, TComparableObjectPairs& pairs);

// The pairing key of an item: items with different keys are never
// counterparts.
using TPairKeyFunc = std::function<std::string(const TComparableObject* item)>;

// The same pairing, restricted to candidates with equal keys, so that large
// lists pair in about linear time. It gives the same pairs, in the same order,
// and the same statuses as the full pairing above, provided that `compare`
// answers 2 or 3 whenever the keys of two present items differ and does not
// depend on the statuses of the two items it is given.
void PairLists(const TComparableObjectList* first, const TComparableObjectList* second,
               const TPairCompareFunc& compare, TComparableObjectPairs& pairs, const TPairKeyFunc& key);

}  // namespace dbv
