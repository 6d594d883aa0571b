// Indexes and keys, foreign keys, triggers and check constraints.

#include <stdexcept>

#include "model/text.h"
#include "reader/database.h"
#include "reader/queries.h"

namespace dbv {

namespace keys = queries::keys;

namespace {

// The column of `owner` that an index or key row names. A name the columns
// query did not deliver would leave a hole in the key's column list, which
// every script of the key would trip over: such a row ends the reading.
TSQLField* RequireField(const TCustomBoundedObjectWithFields& owner, const std::string& column,
                        const std::string& step, const std::string& objectName) {
  TSQLField* field = owner.FieldByName(column);
  if (field == nullptr)
    throw std::runtime_error(step + ": column " + column + " of " + owner.GetQualifiedName() + " not found for " +
                             objectName);
  return field;
}

}  // namespace

// Each index or key is built from a run of adjacent rows with equal TABLE_NAME, INDEX_NAME and
// Owner, one row per key column. For example, rows (T1, IX_a, dbo, c1), (T1, IX_a, dbo, c2), (T1,
// IX_b, dbo, c1) give IX_a the columns c1, c2 and IX_b the column c1. Rows of one index that are
// not adjacent would produce a second index of the same name.
void TSQLDatabase::PopulateIndexes() {
  ReportStep("Query Indexes");
  SetQueryText(queries::IndexesQuery());
  OpenQuery(keys::kIndexes);
  while (!MiscQuery.Eof()) {
    const std::string tableName = MiscQuery.AsTrimmed("TABLE_NAME");
    const std::string indexName = MiscQuery.AsTrimmed("INDEX_NAME");
    const std::string ownerName = MiscQuery.AsTrimmed("Owner");
    // Views can carry indexes too, so the owner is looked up as the common base with fields rather
    // than as a table.
    auto* parent = FindObject<TCustomBoundedObjectWithFields>(tableName, ownerName);
    if (parent == nullptr)
      throw std::runtime_error("TCustomSQLDatabase.PopulateIndexes, Object : " + tableName + " not found !");
    TSQLIndex* index = parent->Indexes.Emplace();
    index->Parent = parent;
    index->Name = indexName;
    index->SetDatabase(this);
    index->Owner = UserNamed(ownerName);
    index->Clustered = MiscQuery.AsBoolean("Clustered");
    index->FillFactor = MiscQuery.AsInt32("OrigFillFactor");
    index->PadIndex = MiscQuery.AsBoolean("Pad");
    index->FileGroup = MiscQuery.AsTrimmed("groupname");
    index->FullTextCatalog = MiscQuery.AsString("FullTextCatalogName");
    // The flags are tested in order, so the first one set decides. A row marked both Primary and
    // Unique becomes ikPrimaryKey, and a row with none of the three flags becomes a plain index.
    index->IndexKind = MiscQuery.AsBoolean("Primary")            ? ikPrimaryKey
                       : MiscQuery.AsBoolean("UniqueConstraint") ? ikUniqueConstraint
                       : MiscQuery.AsBoolean("Unique")           ? ikUniqueKey
                                                                 : ikIndex;
    // The inner loop consumes the whole run for this index, so the outer loop always starts on the
    // first row of the next index.
    while (!MiscQuery.Eof() && MiscQuery.AsTrimmed("TABLE_NAME") == tableName &&
           MiscQuery.AsTrimmed("INDEX_NAME") == indexName && MiscQuery.AsTrimmed("Owner") == ownerName) {
      index->Columns.Add(
          RequireField(*parent, MiscQuery.AsTrimmed("COLUMN_NAME"), "TCustomSQLDatabase.PopulateIndexes", indexName));
      MiscQuery.Next();
    }
  }
}

// Rows are grouped by constraint name together with both table names and owners. Each row adds one
// referencing column and the column it references, so position i in Columns pairs with position i
// in RefColumns.
void TSQLDatabase::PopulateForeignKeys() {
  ReportStep("Query FoerignKeys");
  SetQueryText(queries::ForeignKeysQuery(SystemTablePrefix()));
  OpenQuery(keys::kForeignKeys);
  while (!MiscQuery.Eof()) {
    const std::string fkTable = MiscQuery.AsTrimmed("FKTable");
    const std::string fOwner = MiscQuery.AsTrimmed("FOwner");
    const std::string pkTable = MiscQuery.AsTrimmed("PKTable");
    const std::string pOwner = MiscQuery.AsTrimmed("POwner");
    const std::string name = MiscQuery.AsTrimmed("Name");
    TSQLTable* table = FindObject<TSQLTable>(fkTable, fOwner);
    if (table == nullptr)
      throw std::runtime_error("TCustomSQLDatabase.PopulateForeignKeys :\nFKTable not found: [" + fOwner + "].[" +
                               fkTable + "] !!!\nfor Foreign Key: " + name + "\non PKTable : [" + pOwner + "].[" +
                               pkTable + "]\n");
    TForeignKey* key = table->ForeignKeys.Emplace();
    key->Name = name;
    key->SetDatabase(this);
    // The key takes its owner from the referencing table, not from the row.
    key->Owner = table->Owner;
    key->Table = table;
    // The referenced table may be any table in the model, including the referencing table itself
    // for a self-reference.
    key->RefTable = FindObject<TSQLTable>(pkTable, pOwner);
    key->Parent = table;
    if (key->RefTable == nullptr)
      throw std::runtime_error("TCustomSQLDatabase.PopulateForeignKeys : PKTable not found !");
    key->DeleteCascade = MiscQuery.AsBoolean("IsDeleteCascade");
    key->UpdateCascade = MiscQuery.AsBoolean("IsUpdateCascade");
    key->NotForReplication = MiscQuery.AsBoolean("IsNotRepl");
    key->NotTrusted = MiscQuery.AsBoolean("IsNotTrusted");
    while (!MiscQuery.Eof() && MiscQuery.AsTrimmed("Name") == name && MiscQuery.AsTrimmed("FKTable") == fkTable &&
           MiscQuery.AsTrimmed("FOwner") == fOwner && MiscQuery.AsTrimmed("PKTable") == pkTable &&
           MiscQuery.AsTrimmed("POwner") == pOwner) {
      // Both lists grow together inside the same loop step, so a row whose referenced column is
      // missing throws before the two lists can differ in length.
      key->Columns.Add(RequireField(*table, MiscQuery.AsTrimmed("fkey"), "TCustomSQLDatabase.PopulateForeignKeys", name));
      key->RefColumns.Add(
          RequireField(*key->RefTable, MiscQuery.AsTrimmed("rkey"), "TCustomSQLDatabase.PopulateForeignKeys", name));
      MiscQuery.Next();
    }
  }
}

void TSQLDatabase::PopulateTriggers() {
  ReportStep("Query Triggers");
  // The temporary table of an earlier run in this session is dropped first, so the trigger query
  // starts without stale rows.
  DropTempTable("triggers", Connection, Mode);
  SetQueryText(queries::TriggersQuery(SystemTablePrefix()));
  OpenQuery(keys::kTriggers);
  while (!MiscQuery.Eof()) {
    const std::string parentName = MiscQuery.AsTrimmed("dbParentName");
    const std::string triggerName = MiscQuery.AsTrimmed("TriggerName");
    auto* parent = FindObject<TCustomBoundedObjectWithFields>(parentName, MiscQuery.AsTrimmed("TableOwner"));
    // A trigger whose parent is not in the model is skipped one row at a time. Any further text
    // rows of that trigger fail the same lookup and are skipped as well.
    if (parent == nullptr) {
      MiscQuery.Next();
      continue;
    }
    TTrigger* trigger = parent->Triggers.Emplace();
    trigger->Parent = parent;
    trigger->Name = triggerName;
    trigger->SetDatabase(this);
    trigger->Owner = UserNamed(MiscQuery.AsTrimmed("Owner"));
    trigger->SysStatus = MiscQuery.AsInt32("Status");
    // The drop statement is built after Name and Owner are assigned, so it uses the qualified name
    // as it stands at this point.
    trigger->DropScript.push_back("drop trigger " + trigger->GetQualifiedName());
    trigger->Encrypted = MiscQuery.AsBoolean("encrypted");
    trigger->SchemaVersion = MiscQuery.AsInt32("base_schema_ver");
    trigger->CreateDate = MiscQuery.AsDateTime("crdate");
    // The predicate accepts the rows that continue this trigger's text, that is, rows with the
    // same parent and trigger name.
    const std::string text = JoinGroupText("TriggerText", [&] {
      return MiscQuery.AsTrimmed("dbParentName") == parentName && MiscQuery.AsTrimmed("TriggerName") == triggerName;
    });
    Lines lines;
    SplitLines(text, lines);
    // The set-option lines are added before the text, so they come first in CreateScript.
    // Definition receives only the trigger's own text.
    trigger->AddSetOptionLines();
    Append(trigger->CreateScript, lines);
    Append(trigger->Definition, lines);
  }
}

void TSQLDatabase::PopulateConstraints() {
  ReportStep("Query Constraints");
  SetQueryText(queries::ConstraintsQuery(SystemTablePrefix()));
  OpenQuery(keys::kConstraints);
  while (!MiscQuery.Eof()) {
    const std::string tableName = MiscQuery.AsTrimmed("TableName");
    const std::string constraintName = MiscQuery.AsTrimmed("ConstraintName");
    const std::string constraintType = MiscQuery.AsTrimmed("ConstraintType");
    const std::string ownerName = MiscQuery.AsTrimmed("Owner");
    TSQLTable* table = FindObject<TSQLTable>(tableName, ownerName);
    // A constraint row whose table is unknown is accepted only when a function of that name
    // exists. Otherwise the reading stops with an error.
    if (table == nullptr) {
      if (FindObject<TFunction>(tableName, ownerName) == nullptr)
        throw std::runtime_error("TSQLDatabase.PopulateConstraints - SQLTable not found: " + tableName);
      MiscQuery.Next();  // a check on the result table of a table-valued function
      continue;
    }
    const std::string text = JoinGroupText("ConstraintText", [&] {
      return MiscQuery.AsTrimmed("TableName") == tableName &&
             MiscQuery.AsTrimmed("ConstraintName") == constraintName &&
             MiscQuery.AsTrimmed("ConstraintType") == constraintType;
    });
    Lines lines;
    SplitLines(text, lines);
    TCheckConstraint* check = table->CheckConstraints.Emplace();
    check->Name = constraintName;
    check->SetDatabase(table->Database);
    check->Parent = table;
    // For owner dbo, table T and constraint CK, the create script starts "alter table <dbo>.<T>
    // with nocheck add" followed by "  constraint <CK> check", and the constraint text follows.
    // The drop script reuses the same two prefixes with "drop".
    const std::string head = "alter table " + QuoteName(ownerName) + "." + QuoteName(tableName) + " ";
    const std::string constraintLine = "  constraint " + QuoteName(constraintName);
    check->CreateScript = {head + "with nocheck add", constraintLine + " check"};
    Append(check->CreateScript, lines);
    check->DropScript = {head + "drop", constraintLine};
  }
}

}  // namespace dbv
