#pragma once
// The classification rules of a comparison: when two objects are
// counterparts, when they differ, and the difference sets of tables, views,
// filegroups and columns. Every rule takes the options in force explicitly.

#include <cstdint>
#include <string>

#include "model/comparable.h"
#include "model/database.h"
#include "sync/comparison_context.h"

namespace dbv {

// The general rule (every kind without a rule of its own). Answers as a pair
// compare callback: 0 equal, 1 different, 2 one side absent, 3 no match. The
// encryption rule is applied with the source-side object as the left one,
// whatever the argument order.
std::uint8_t CompareGeneral(const TComparisonContext& context, TComparableObject* x, TComparableObject* y);

// Extended properties: 2 also when the keys differ; equal keys compare by value.
std::uint8_t CompareExtendedProperties(const TComparisonContext& context, TComparableObject* x,
                                       TComparableObject* y);

// Tables, views and filegroups after classification: counterparts by name (and
// owner), different when the source-side object's difference set is not empty.
std::uint8_t CompareByDifferences(const TComparisonContext& context, TComparableObject* x, TComparableObject* y);

// Pairing keys matching the rules above.
std::string LowerNameKey(const TComparableObject* item);
std::string ExtendedPropertyKey(const TComparableObject* item);

// The DiffFlags of a column pair, but for the "missing" flag and the flag of
// equal type texts with different base types, which need the stored flags.
std::uint32_t ColumnDiffFlags(const TComparisonContext& context, const TSQLField& a, const TSQLField& b);

// Columns of t against u: sets DiffFlags on both columns of every pair and
// marks t's columns without counterpart; true when all are equal.
bool CompareColumns(const TComparisonContext& context, TSQLTable& t, TSQLTable& u);

// The rules that set Differences (and status where the rule says so) of one
// object against the other model.
void ClassifyTable(const TComparisonContext& context, TSQLTable& t, const TCustomSQLDatabase& other);
void ClassifyView(const TComparisonContext& context, TView& v, const TCustomSQLDatabase& other);
void ClassifyFileGroup(const TComparisonContext& context, TFileGroup& g, const TCustomSQLDatabase& other);

// Pairs two lists with a rule and the pairing key that goes with it.
void PairWithRule(const TComparisonContext& context, const TComparableObjectList* first,
                  const TComparableObjectList* second,
                  std::uint8_t (*rule)(const TComparisonContext&, TComparableObject*, TComparableObject*),
                  TComparableObjectPairs& pairs, const TPairKeyFunc& key = LowerNameKey);

}  // namespace dbv
