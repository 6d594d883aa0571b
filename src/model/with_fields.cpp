/*
 * Finds columns by name and adds the index and trigger side to objects that own them.
 */
#include "model/with_fields.h"

#include "model/database_objects.h"

namespace dbv {

TSQLField* TCustomObjectWithFields::FieldByName(std::string_view name) const {
  const std::string wanted = AsciiLower(Trim(name));
  for (TSQLField* field : Fields)
    if (AsciiLower(Trim(field->Name)) == wanted) return field;
  return nullptr;
}

bool TCustomBoundedObjectWithFields::HasChildDifferences() {
  // Trigger and index differences count beside the base class's own children.
  return TCustomSQLObject::HasChildDifferences() || Triggers.HasDifferences() || Indexes.HasDifferences();
}

void TCustomBoundedObjectWithFields::BuildIndexDropScripts() {
  // Without an owner, every index gets an empty owner name.
  const std::string ownerName = Owner ? Owner->Name : std::string();
  for (TSQLIndex* index : Indexes) index->BuildDropScript(Name, ownerName);
}

}  // namespace dbv
