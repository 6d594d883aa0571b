// The keyed pairing must give exactly the pairs and statuses of the full
// pairing; checked here against it on many random lists.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/comparable.h"
#include "model/text.h"

namespace dbv {
namespace {

class Item : public TComparableObject {
 public:
  Item(std::string name, std::string owner, int value, bool childDiff)
      : owner(std::move(owner)), value(value), childDiff(childDiff) {
    Name = std::move(name);
  }
  bool HasChildDifferences() override { return childDiff; }
  std::string owner;
  int value;
  bool childDiff;
};

Item* AsItem(TComparableObject* o) { return static_cast<Item*>(o); }

// Names and owners equal lower-cased make counterparts; equal by value.
std::uint8_t NameAndOwner(TComparableObject* x, TComparableObject* y) {
  if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
  if (AnsiLower(x->Name) != AnsiLower(y->Name) || AnsiLower(AsItem(x)->owner) != AnsiLower(AsItem(y)->owner))
    return 3;
  return AsItem(x)->value == AsItem(y)->value ? 0 : 1;
}

// Different keys count as "one side absent", as extended properties do.
std::uint8_t AbsentWhenKeysDiffer(TComparableObject* x, TComparableObject* y) {
  if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
  if (AnsiLower(x->Name) != AnsiLower(y->Name)) return 2;
  return AsItem(x)->value == AsItem(y)->value ? 0 : 1;
}

// An answer that depends on the argument order, as a careless callback's might.
std::uint8_t OrderDependent(TComparableObject* x, TComparableObject* y) {
  if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
  if (AnsiLower(x->Name) != AnsiLower(y->Name)) return 3;
  return AsItem(x)->value >= AsItem(y)->value ? 0 : 1;
}

std::string LowerName(const TComparableObject* item) { return AnsiLower(item->Name); }

struct Side {
  OwningList<Item> source, target;
};

// Two identical copies of random lists, so that each pairing sees fresh items.
void MakeRandomLists(std::mt19937& random, Side& a, Side& b) {
  static const char* kNames[] = {"a", "A", "b", "B", "c", "d", "\xc3\x84", "\xc3\xa4"};
  static const char* kOwners[] = {"dbo", "DBO", "sales"};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int side = 0; side < 2; ++side) {
    int count = pick(9);
    for (int k = 0; k < count; ++k) {
      std::string name = kNames[pick(8)], owner = kOwners[pick(3)];
      int value = pick(3);
      bool childDiff = pick(5) == 0;
      auto status = static_cast<TCompareStatus>(pick(8) < 5 ? 3 : pick(4));
      for (Side* s : {&a, &b}) {
        Item* item = (side == 0 ? s->source : s->target).Emplace(name, owner, value, childDiff);
        item->Status = status;
      }
    }
  }
}

// Pairs as item positions ("s3" = source item 3) and all statuses.
std::string Outcome(const Side& s, const TComparableObjectPairs& pairs) {
  auto position = [&](const TComparableObject* item) -> std::string {
    for (std::size_t i = 0; i < s.source.size(); ++i)
      if (s.source[i] == item) return "s" + std::to_string(i);
    for (std::size_t i = 0; i < s.target.size(); ++i)
      if (s.target[i] == item) return "t" + std::to_string(i);
    return "-";
  };
  std::string text;
  for (const auto& pair : pairs) text += "(" + position(pair[0]) + "," + position(pair[1]) + ")";
  text += " |";
  for (Item* item : s.source) text += " " + std::to_string(static_cast<int>(item->Status));
  text += " |";
  for (Item* item : s.target) text += " " + std::to_string(static_cast<int>(item->Status));
  return text;
}

TEST(KeyedPairing, GivesTheSamePairsAndStatusesAsTheFullPairing) {
  struct Case {
    const char* name;
    TPairCompareFunc compare;
  } cases[] = {{"name and owner", NameAndOwner},
               {"absent when keys differ", AbsentWhenKeysDiffer},
               {"order dependent", OrderDependent}};
  std::mt19937 random(20261213);
  // Kept from round to round: a pairing replaces what the list held, also
  // when both lists are empty.
  TComparableObjectPairs fullPairs, keyedPairs;
  for (const Case& c : cases) {
    for (int round = 0; round < 3000; ++round) {
      Side full, keyed;
      MakeRandomLists(random, full, keyed);
      PairLists(&full.source, &full.target, c.compare, fullPairs);
      PairLists(&keyed.source, &keyed.target, c.compare, keyedPairs, LowerName);
      ASSERT_EQ(Outcome(keyed, keyedPairs), Outcome(full, fullPairs)) << c.name << ", round " << round;
    }
  }
}

TEST(KeyedPairing, AbsentListOrNoKeyFallsBackToTheFullPairing) {
  Side s;
  s.target.Emplace("x", "dbo", 0, false)->Status = osEqual;
  TComparableObjectPairs pairs;
  PairLists(nullptr, &s.target, NameAndOwner, pairs, LowerName);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(s.target[0]->Status, osOneSideOnly);
  s.source.Emplace("X", "dbo", 0, false);
  PairLists(&s.source, &s.target, NameAndOwner, pairs, TPairKeyFunc{});
  EXPECT_TRUE(pairs.empty());
  EXPECT_EQ(s.source[0]->Status, osEqual);
}

TEST(KeyedPairing, ManyItemsCallTheCallbackOnlyForEqualKeys) {
  Side s;
  for (int i = 0; i < 500; ++i) {
    s.source.Emplace("t" + std::to_string(i), "dbo", i % 7 == 0 ? 1 : 0, false);
    s.target.Emplace("T" + std::to_string(i), "dbo", 0, false);
  }
  long calls = 0;
  auto counting = [&](TComparableObject* x, TComparableObject* y) {
    ++calls;
    return NameAndOwner(x, y);
  };
  TComparableObjectPairs pairs;
  PairLists(&s.source, &s.target, counting, pairs, LowerName);
  EXPECT_EQ(pairs.size(), 72u);  // every seventh differs
  EXPECT_LE(calls, 2 * 2 * 500);
}

}  // namespace
}  // namespace dbv
