#pragma once
// The options one comparison runs with, handed explicitly to every pairing
// rule (no process-wide state), so that two comparisons never see each
// other's options.

#include <cstdint>

#include "model/fwd.h"
#include "model/options.h"

namespace dbv {

struct TComparisonContext {
  TCompareOptions CompareOptions;
  TEncryptOptions EncryptOptions;
  std::int32_t ServerVersion = 70;            // the lower level of the two sides
  const TCustomSQLDatabase* Source = nullptr;  // tells the source-side object of a pair

  bool Has(TCompareOption option) const { return CompareOptions.Contains(option); }
  bool Has(TEncryptOption option) const { return EncryptOptions.Contains(option); }
};

}  // namespace dbv
