#include "model/with_fields.h"

namespace dbv {

TSQLField* TCustomObjectWithFields::FieldByName(std::string_view name) const {
  const std::string wanted = AsciiLower(Trim(name));
  for (TSQLField* field : Fields)
    if (AsciiLower(Trim(field->Name)) == wanted) return field;
  return nullptr;
}

bool TCustomBoundedObjectWithFields::HasChildDifferences() {
  return TCustomSQLObject::HasChildDifferences() || Triggers.HasDifferences() || Indexes.HasDifferences();
}

}  // namespace dbv
