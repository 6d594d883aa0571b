/*
 * Gives index captions and decides how an index matches a parent name.
 */
#include "model/children.h"

#include <array>

namespace dbv {

std::string TSQLIndex::KindCaption() const {
  static constexpr std::array<const char*, 4> kCaptions = {"Primary Key", "Unique Key", "Unique Constraint", "Index"};
  // An IndexKind above 3 falls back to "Index" instead of reading past the array.
  return IndexKind < kCaptions.size() ? kCaptions[IndexKind] : "Index";
}

bool TSQLIndex::MatchesParentName(std::string_view parentName) const {
  // With an empty parent name, keys and constraints match but plain indexes do not.
  if (parentName.empty()) return IndexKind != ikIndex;
  return TCustomChieldOfBoundedObject::MatchesParentName(parentName);
}

}  // namespace dbv
