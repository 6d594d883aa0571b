/*
 * Helpers that append a table, column, index or foreign key to a test model and set each new
 * object's back-pointers, owner and database links.
 */
#pragma once
// Builds tables with columns, indexes and keys in a test model, attached the
// way the readers attach them.

#include <string>

#include "model/database.h"
#include "support/model_fixture.h"

namespace dbv::testing {

inline TSQLTable* AddTable(TCustomSQLDatabase& db, const std::string& name, const std::string& owner = "dbo") {
  return ModelPair::Add<TSQLTable>(db, db.Tables, name, owner);
}

// A column of a system type; char and binary types get their length.
inline TSQLField* AddColumn(TCustomBoundedObjectWithFields& owner, const std::string& name, const std::string& type,
                            std::int32_t length = 0, bool nullable = true) {
  TSQLField* field = owner.Fields.Emplace();
  field->Name = name;
  // Length is stored as passed for any type, and TypeName and SqlTypeName both receive the same
  // system type name.
  field->TypeName = type;
  field->SqlTypeName = type;
  field->Length = length;
  field->Nullable = nullable;
  // Read from Fields.size() after Emplace, so the count includes the new field itself.
  field->OrdinalPosition = static_cast<std::int32_t>(owner.Fields.size());
  field->Container = &owner;
  return field;
}

inline TSQLIndex* AddIndex(TCustomBoundedObjectWithFields& parent, const std::string& name, TIndexKind kind,
                           std::initializer_list<TSQLField*> columns) {
  TSQLIndex* index = parent.Indexes.Emplace();
  index->Name = name;
  index->IndexKind = kind;
  index->Parent = &parent;
  // Owner and database are copied from the parent, and the columns are added in the order given.
  index->Owner = parent.Owner;
  index->SetDatabase(parent.Database);
  for (TSQLField* column : columns) index->Columns.Add(column);
  return index;
}

inline TForeignKey* AddForeignKey(TSQLTable& table, const std::string& name, TSQLTable& refTable,
                                  std::initializer_list<TSQLField*> columns,
                                  std::initializer_list<TSQLField*> refColumns) {
  TForeignKey* key = table.ForeignKeys.Emplace();
  key->Name = name;
  // Table and Parent both point at the owning table. The column and referenced-column lists are
  // each added in the order given, independently of one another.
  key->Table = &table;
  key->Parent = &table;
  key->RefTable = &refTable;
  key->Owner = table.Owner;
  key->SetDatabase(table.Database);
  for (TSQLField* column : columns) key->Columns.Add(column);
  for (TSQLField* column : refColumns) key->RefColumns.Add(column);
  return key;
}

}  // namespace dbv::testing
