#pragma once
// Objects that own columns, and those that also own indexes and triggers.

#include <string_view>

#include "model/children.h"

namespace dbv {

class TCustomObjectWithFields : public TCustomBoundedObject {
 public:
  // The first column whose name, trimmed and lower-cased (ASCII), equals name
  // trimmed and lower-cased; or null.
  TSQLField* FieldByName(std::string_view name) const;

  TSQLFields Fields;
};

class TCustomBoundedObjectWithFields : public TCustomObjectWithFields {
 public:
  bool HasChildDifferences() override;
  // Builds the drop script of every index with this object's name and owner.
  void BuildIndexDropScripts();

  TSQLIndexes Indexes;
  TTriggers Triggers;
};

}  // namespace dbv
