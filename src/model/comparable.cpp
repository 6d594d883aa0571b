#include "model/comparable.h"

#include <cassert>
#include <set>
#include <unordered_map>

namespace dbv {

bool TComparableObjectList::HasDifferences() const {
  for (std::size_t i = 0; i < Count(); ++i)
    if (At(i)->HasChildDifferences()) return true;
  return false;
}

std::uint8_t ComparePresence(const TComparableObject* a, const TComparableObject* b) {
  return (a == nullptr) != (b == nullptr) ? 2 : 3;
}

namespace {

using Row = TComparableObjectPair;

void MarkOneSide(const TComparableObjectList& list, std::vector<Row>& rows, int column) {
  for (std::size_t i = 0; i < list.Count(); ++i) {
    TComparableObject* item = list.At(i);
    item->SetStatus(osOneSideOnly);
    Row row{nullptr, nullptr};
    row[static_cast<std::size_t>(column)] = item;
    rows.push_back(row);
  }
}

// What one answer did to the table.
enum class Outcome { kNone, kJoined, kLeft };

// Applies answer r of compare(x, y) for row i's cell c and row j's cell d.
Outcome Apply(std::vector<Row>& rows, std::size_t i, std::size_t j, std::size_t c, std::size_t d, std::uint8_t r) {
  TComparableObject* x = rows[i][c];
  TComparableObject* y = rows[j][d];
  if (r < 2 && (!x || !y)) r = 2;  // a callback may not match an absent item
  if (r >= 2) {
    TComparableObject* present = x ? x : y;
    if (r == 2 && present && present->Status == osUndecided) present->SetStatus(osOneSideOnly);
    return Outcome::kNone;
  }
  x->SetStatus(static_cast<TCompareStatus>(r));
  y->SetStatus(static_cast<TCompareStatus>(r));
  if (r == 1 || x->HasChildDifferences() || y->HasChildDifferences()) {
    rows[i][d] = y;
    if (j != i) rows[j][d] = nullptr;
    return Outcome::kJoined;
  }
  rows[i][c] = nullptr;
  rows[j][d] = nullptr;
  return Outcome::kLeft;
}

// One pass: every row's cell c against every row's cell d.
void PairPass(std::vector<Row>& rows, std::size_t c, std::size_t d, const TPairCompareFunc& compare) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < rows.size(); ++j) {
      TComparableObject* x = rows[i][c];
      TComparableObject* y = rows[j][d];
      if (!x && !y) continue;
      Apply(rows, i, j, c, d, compare(x, y));
    }
  }
}

std::vector<Row> InitialRows(const TComparableObjectList& first, const TComparableObjectList& second) {
  std::vector<Row> rows;
  rows.reserve(first.Count() + second.Count());
  for (std::size_t i = 0; i < first.Count(); ++i) rows.push_back({first.At(i), nullptr});
  for (std::size_t i = 0; i < second.Count(); ++i) rows.push_back({nullptr, second.At(i)});
  return rows;
}

void CollectPairs(const std::vector<Row>& rows, TComparableObjectPairs& pairs) {
  pairs.clear();
  for (const Row& row : rows)
    if (row[0] || row[1]) pairs.push_back(row);
}

// Numbers the distinct keys of all items.
class KeyTable {
 public:
  KeyTable(const std::vector<Row>& rows, const TPairKeyFunc& key) {
    std::unordered_map<std::string, std::size_t> ids;
    for (const Row& row : rows)
      for (TComparableObject* item : row)
        if (item) idOf_[item] = ids.try_emplace(key(item), ids.size()).first->second;
    count_ = ids.size();
  }
  std::size_t Id(TComparableObject* item) const { return idOf_.at(item); }
  std::size_t Count() const { return count_; }

 private:
  std::unordered_map<TComparableObject*, std::size_t> idOf_;
  std::size_t count_ = 0;
};

// The pass of PairPass visiting, for row i, only the rows whose cell d holds
// an item of the key of row i's cell c, in row order. Answers for other rows
// can only mark undecided items as one-sided, which the caller did up front.
void KeyedPairPass(std::vector<Row>& rows, std::size_t c, std::size_t d, const TPairCompareFunc& compare,
                   const KeyTable& keys) {
  std::vector<std::set<std::size_t>> rowsOfKey(keys.Count());
  for (std::size_t j = 0; j < rows.size(); ++j)
    if (rows[j][d]) rowsOfKey[keys.Id(rows[j][d])].insert(j);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TComparableObject* x = rows[i][c];
    if (!x) continue;
    std::set<std::size_t>& candidates = rowsOfKey[keys.Id(x)];
    for (auto it = candidates.begin(); it != candidates.end();) {
      std::size_t j = *it;
      Outcome outcome = Apply(rows, i, j, c, d, compare(x, rows[j][d]));
      if (outcome == Outcome::kJoined) {
        candidates.erase(j);
        candidates.insert(i);
      } else if (outcome == Outcome::kLeft) {
        candidates.erase(j);
        break;
      }
      it = candidates.upper_bound(j);
    }
  }
}

}  // namespace

void PairLists(const TComparableObjectList* first, const TComparableObjectList* second,
               const TPairCompareFunc& compare, TComparableObjectPairs& pairs) {
  assert(first || second);
  std::vector<Row> rows;
  if (!first || !second) {
    if (first) MarkOneSide(*first, rows, 0);
    if (second) MarkOneSide(*second, rows, 1);
  } else {
    rows = InitialRows(*first, *second);
    PairPass(rows, 0, 1, compare);
    PairPass(rows, 1, 0, compare);
  }
  CollectPairs(rows, pairs);
}

void PairLists(const TComparableObjectList* first, const TComparableObjectList* second,
               const TPairCompareFunc& compare, TComparableObjectPairs& pairs, const TPairKeyFunc& key) {
  // Two empty lists (most child lists of most tables) give no pairs.
  if ((!first || first->Empty()) && (!second || second->Empty())) {
    pairs.clear();
    return;
  }
  if (!first || !second || !key) {
    PairLists(first, second, compare, pairs);
    return;
  }
  std::vector<Row> rows = InitialRows(*first, *second);
  // The full pairing meets every item at least once next to an empty cell
  // while it has no partner, which marks it one-sided if still undecided; a
  // later match overwrites that mark. Marking up front is the same.
  for (const Row& row : rows)
    for (TComparableObject* item : row)
      if (item && item->Status == osUndecided) item->SetStatus(osOneSideOnly);
  KeyTable keys(rows, key);
  KeyedPairPass(rows, 0, 1, compare, keys);
  KeyedPairPass(rows, 1, 0, compare, keys);
  CollectPairs(rows, pairs);
}

}  // namespace dbv
