/*
 * Tests PairLists, which matches the items of a source list and a target list through a comparison
 * callback, sets each item's Status and writes rows for the items that must be shown. The callback
 * answers 0 for equal, 1 for different and 3 for not a pair, after ComparePresence has handled a
 * missing side. An equal pair gets a row only when an item reports child differences.
 */
#include <gtest/gtest.h>

#include <map>

#include "model/comparable.h"

namespace dbv {
namespace {

// An item with a value to compare and a switch for child differences.
class Item : public TComparableObject {
 public:
  // childDiff is what HasChildDifferences reports; it lets a test force an equal pair to keep its
  // row.
  Item(std::string name, int value, bool childDiff = false) : value(value), childDiff(childDiff) { Name = name; }
  bool HasChildDifferences() override { return childDiff; }
  int value;
  bool childDiff;
};

// Any answer from ComparePresence other than 3 is passed on. Otherwise different names give 3, and
// the same name gives 0 or 1 depending on the value.
std::uint8_t ByNameThenValue(TComparableObject* x, TComparableObject* y) {
  if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
  auto* a = static_cast<Item*>(x);
  auto* b = static_cast<Item*>(y);
  if (a->Name != b->Name) return 3;
  return a->value == b->value ? 0 : 1;
}

// Each row is written as (source,target), with - for a missing side.
std::string Describe(const TComparableObjectPairs& pairs) {
  std::string text;
  for (auto& pair : pairs)
    text += "(" + (pair[0] ? pair[0]->Name : "-") + "," + (pair[1] ? pair[1]->Name : "-") + ")";
  return text;
}

struct Lists {
  OwningList<Item> source, target;
  Item* Src(std::string name, int value = 0, bool childDiff = false) {
    return source.Emplace(std::move(name), value, childDiff);
  }
  Item* Tgt(std::string name, int value = 0, bool childDiff = false) {
    return target.Emplace(std::move(name), value, childDiff);
  }
};

TEST(PairLists, EmptyListsGiveNoPairs) {
  Lists l;
  // The output starts with a dummy row, so an empty result shows that PairLists clears it before
  // filling it.
  TComparableObjectPairs pairs{{nullptr, nullptr}};
  PairLists(&l.source, &l.target, ByNameThenValue, pairs);
  EXPECT_TRUE(pairs.empty());
}

TEST(PairLists, AbsentFirstListMakesEveryTargetItemOneSided) {
  Lists l;
  for (const char* n : {"a", "b", "c"}) l.Tgt(n);
  TComparableObjectPairs pairs;
  PairLists(nullptr, &l.target, ByNameThenValue, pairs);
  EXPECT_EQ(Describe(pairs), "(-,a)(-,b)(-,c)");
  for (Item* item : l.target) EXPECT_EQ(item->Status, osOneSideOnly);
}

// A and C are one-sided and get rows, and B differs and shares one row. E is equal with no child
// differences, so it gets no row.
TEST(PairLists, StatusesAndRowsOfEqualDifferentAndOneSidedItems) {
  Lists l;
  Item* a = l.Src("A");
  Item* b1 = l.Src("B", 1);
  Item* e1 = l.Src("E");
  Item* b2 = l.Tgt("B", 2);
  Item* c = l.Tgt("C");
  Item* e2 = l.Tgt("E");
  TComparableObjectPairs pairs;
  PairLists(&l.source, &l.target, ByNameThenValue, pairs);
  EXPECT_EQ(Describe(pairs), "(A,-)(B,B)(-,C)");
  EXPECT_EQ(pairs[1][0], b1);
  EXPECT_EQ(pairs[1][1], b2);
  EXPECT_EQ(a->Status, osOneSideOnly);
  EXPECT_EQ(c->Status, osOneSideOnly);
  EXPECT_EQ(b1->Status, osDifferent);
  EXPECT_EQ(b2->Status, osDifferent);
  EXPECT_EQ(e1->Status, osEqual);
  EXPECT_EQ(e2->Status, osEqual);
}

TEST(PairLists, EqualPairWithChildDifferencesStaysAsARow) {
  Lists l;
  Item* s = l.Src("T", 0, true);
  Item* t = l.Tgt("T");
  TComparableObjectPairs pairs;
  PairLists(&l.source, &l.target, ByNameThenValue, pairs);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0][0], s);
  EXPECT_EQ(pairs[0][1], t);
  EXPECT_EQ(s->Status, osEqual);
  EXPECT_EQ(t->Status, osEqual);
}

// The callback says the pair differs when the source comes first and is equal when the target
// comes first. Both items end up osEqual with no row, so the target-first answer is the one that
// counts.
TEST(PairLists, TargetFirstAnswerDecides) {
  Lists l;
  Item* s = l.Src("X");
  Item* t = l.Tgt("X");
  auto asymmetric = [&](TComparableObject* x, TComparableObject* y) -> std::uint8_t {
    if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
    if (x->Name != y->Name) return 3;
    return x == s ? 1 : 0;  // (source, target) differ, (target, source) equal
  };
  TComparableObjectPairs pairs;
  PairLists(&l.source, &l.target, asymmetric, pairs);
  EXPECT_TRUE(pairs.empty());
  EXPECT_EQ(s->Status, osEqual);
  EXPECT_EQ(t->Status, osEqual);
}

// When one source item matches two target items, the row keeps the later one.
TEST(PairLists, ASecondMatchReplacesTheEarlierPartner) {
  Lists l;
  Item* s = l.Src("D", 1);
  Item* first = l.Tgt("D", 2);
  Item* second = l.Tgt("D", 3);
  TComparableObjectPairs pairs;
  PairLists(&l.source, &l.target, ByNameThenValue, pairs);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0][0], s);
  EXPECT_EQ(pairs[0][1], second);
  EXPECT_EQ(first->Status, osDifferent);  // keeps its status, in no row
}

// HasDifferences is true once any item has child differences. A RefList holding such an item gives
// the same answer.
TEST(ComparableObjectList, HasDifferencesStopsAtTheFirstItemWithChildDifferences) {
  OwningList<Item> list;
  list.Emplace("a", 0);
  EXPECT_FALSE(list.HasDifferences());
  list.Emplace("b", 0, true);
  EXPECT_TRUE(list.HasDifferences());
  RefList<Item> refs;
  refs.Add(list[1]);
  EXPECT_TRUE(refs.HasDifferences());
}

}  // namespace
}  // namespace dbv
