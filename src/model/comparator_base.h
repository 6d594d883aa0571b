#pragma once
// The part of the comparator the object model sees: the two sides, the
// options in force and the comparator's state. The script and its warnings
// are the synchronisation's (TDatabaseComparator).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/fwd.h"
#include "model/options.h"
#include "model/text.h"

namespace dbv {

enum class TComparatorState : std::uint8_t { csNone = 0, csComparing = 1, csScripting = 2, csDone = 3 };
using enum TComparatorState;

class TCustomDatabaseComparator {
 public:
  TCustomDatabaseComparator();
  TCustomDatabaseComparator(const TCustomDatabaseComparator&) = delete;
  TCustomDatabaseComparator& operator=(const TCustomDatabaseComparator&) = delete;
  virtual ~TCustomDatabaseComparator();

  virtual bool Compare() = 0;

  // Takes ownership of the model and sets its back-reference.
  void SetSource(std::unique_ptr<TCustomSQLDatabase> model);
  void SetTarget(std::unique_ptr<TCustomSQLDatabase> model);
  TCustomSQLDatabase* Source() const { return source_.get(); }
  TCustomSQLDatabase* Target() const { return target_.get(); }

  // Stores the options; a change of the compare or encrypt options makes a new
  // comparison necessary.
  void SetOptions(const ComparisonOptions& options);
  // The stored options, with coCollate cleared first when either side is at level 70.
  ComparisonOptions GetOptions();
  // The lower of the two models' compatibility levels.
  std::int32_t ServerVersion() const;

  ComparisonOptions Options;  // the record of the three sets in force
  bool NeedsSystemTableUpdate = false;
  TComparatorState ComparatorState = csNone;
  bool NeedsRecompare = true;

 private:
  std::unique_ptr<TCustomSQLDatabase> source_;
  std::unique_ptr<TCustomSQLDatabase> target_;
};

}  // namespace dbv
