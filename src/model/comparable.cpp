#include "model/comparable.h"

#include <cassert>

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

// One pass: every row's cell c against every row's cell d.
void PairPass(std::vector<Row>& rows, std::size_t c, std::size_t d, const TPairCompareFunc& compare) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < rows.size(); ++j) {
      TComparableObject* x = rows[i][c];
      TComparableObject* y = rows[j][d];
      if (!x && !y) continue;
      std::uint8_t r = compare(x, y);
      if (r < 2 && (!x || !y)) r = 2;  // a callback may not match an absent item
      if (r < 2) {
        x->SetStatus(static_cast<TCompareStatus>(r));
        y->SetStatus(static_cast<TCompareStatus>(r));
        bool keep = r == 1 || x->HasChildDifferences() || y->HasChildDifferences();
        if (keep) {
          rows[i][d] = y;
          if (j != i) rows[j][d] = nullptr;
        } else {
          rows[i][c] = nullptr;
          rows[j][d] = nullptr;
        }
      } else if (r == 2) {
        TComparableObject* present = x ? x : y;
        if (present && present->Status == osUndecided) present->SetStatus(osOneSideOnly);
      }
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
    rows.reserve(first->Count() + second->Count());
    for (std::size_t i = 0; i < first->Count(); ++i) rows.push_back({first->At(i), nullptr});
    for (std::size_t i = 0; i < second->Count(); ++i) rows.push_back({nullptr, second->At(i)});
    PairPass(rows, 0, 1, compare);
    PairPass(rows, 1, 0, compare);
  }
  pairs.clear();
  for (const Row& row : rows)
    if (row[0] || row[1]) pairs.push_back(row);
}

}  // namespace dbv
