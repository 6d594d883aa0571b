// Tables and the columns of tables, views and table-valued functions.

#include "model/text.h"
#include "reader/database.h"
#include "reader/queries.h"

namespace dbv {

namespace keys = queries::keys;

// Reads the columns of tables, views and table-valued functions from a column query into the
// model, one field per row. PopulateTables drops three temp tables, runs the index and user-type
// batches unless reading a schema file, then opens the "U" query. OpenColumnsQuery sets and opens
// the shared MiscQuery, and PopulateField turns MiscQuery's current row into a field of the object
// it is given. Both readers walk MiscQuery in runs of rows with the same table name and owner, so
// the rows of one object must be adjacent.
void TSQLDatabase::PopulateTables() {
  DropTempTable("indexes", Connection, Mode);
  DropTempTable("uddt", Connection, Mode);
  DropTempTable("sphelptype", Connection, Mode);
  // In rmSchemaFile mode the two batches are skipped; the drops above still run in every mode.
  if (Mode != rmSchemaFile) {
    ReportStep("Primary Keys");
    ExecuteBatch(queries::IndexesBatch(SystemTablePrefix()));
    ExecuteBatch(queries::UserTypesBatch(CompatibilityLevel()));
  }
  OpenColumnsQuery("U");
  while (!MiscQuery.Eof()) {
    TSQLTable* table = Tables.Emplace();
    table->Name = MiscQuery.AsTrimmed("TABLE_NAME");
    table->SetDatabase(this);
    table->FileGroup = MiscQuery.AsTrimmed("groupname");
    // Emplace has already added the table, so numbering starts at 1: the third table read gets
    // "_TmpTable_3".
    table->TempName = "_TmpTable_" + std::to_string(Tables.size());
    // An owner that is not among the users read (a role) leaves the table
    // without Owner; its rows are still grouped by the owner name they carry.
    const std::string ownerName = MiscQuery.AsTrimmed("TABLE_OWNER");
    table->Owner = UserNamed(ownerName);
    table->FullTextActive = (MiscQuery.AsInteger("status") & 0x08) != 0;
    table->HasFullTextIndex = MiscQuery.AsInteger("ftcatid") != 0;
    // The first row always matches, so each outer pass consumes at least one row and the loop
    // ends. Comparing the owner too keeps same-named tables of two owners apart; rows of one table
    // split by another table's rows would create a second table entry.
    while (!MiscQuery.Eof() && MiscQuery.AsTrimmed("TABLE_NAME") == table->Name &&
           MiscQuery.AsTrimmed("TABLE_OWNER") == ownerName) {
      PopulateField(*table);
      MiscQuery.Next();
    }
    // Runs only after the inner loop has added every field of this table.
    BuildFullTextColumns(*table);
  }
}

void TSQLDatabase::OpenColumnsQuery(std::string_view typeCode) {
  SetQueryText(queries::ColumnsQuery(SystemTablePrefix(), typeCode, Server.Version.Major));
  ReportStep("Columns (" + ObjectTypeCaption(typeCode) + "s)");
  OpenQuery(keys::Columns(typeCode));
}

// Appends one field to owner from the current row without advancing MiscQuery; callers call Next
// after it.
void TSQLDatabase::PopulateField(TCustomBoundedObjectWithFields& owner) {
  TSQLField* field = owner.Fields.Emplace();
  field->Name = MiscQuery.AsTrimmed("COLUMN_NAME");
  const std::int64_t colstat = MiscQuery.AsInteger("COLSTAT");
  field->IsRowGuidCol = (colstat & 0x02) != 0;
  field->FullTextIndexed = (colstat & 0x10) != 0;
  field->Container = &owner;
  field->PrimaryKeyOrdinal = MiscQuery.AsInt32("PRIMARY_KEY");
  field->DataType = MiscQuery.AsInt32("DATA_TYPE");
  field->TypeName = MiscQuery.AsTrimmed("TYPE_NAME");
  field->SqlTypeName = MiscQuery.AsTrimmed("SQL_TYPE_NAME");
  const std::string& sqlType = field->SqlTypeName;
  // For char, varchar, binary and varbinary, bit 0x02 of TYPESTAT decides AnsiPadding; every other
  // SQL type gets true.
  field->AnsiPadding = (sqlType == "char" || sqlType == "varchar" || sqlType == "binary" || sqlType == "varbinary")
                           ? (MiscQuery.AsInteger("TYPESTAT") & 0x02) != 0
                           : true;
  field->Length = MiscQuery.AsInt32("LENGTH");
  // Only TypeName is compared, so a LENGTH of 40 on nvarchar gives Length 20, while a user type
  // whose base is nvarchar keeps 40.
  if (field->TypeName == "nchar" || field->TypeName == "nvarchar") field->Length /= 2;
  field->Precision = MiscQuery.AsInt32("PRECISION");
  field->Scale = MiscQuery.AsInt32("SCALE");
  field->OrdinalPosition = MiscQuery.AsInt32("ORDINAL_POSITION");
  field->Nullable = MiscQuery.AsInteger("NULLABLE") != 0;
  // At level 70 or below both collation fields keep their initial values.
  if (CompatibilityLevel() > 70) {
    field->Collation = MiscQuery.AsTrimmed("COLLATION");
    field->CollationId = MiscQuery.AsInt32("COLLATIONID");
  }
  field->DefaultConstraintName = MiscQuery.AsTrimmed("DEF_CONSTRAINT_NAME");
  // COLUMN_DEF is read only when a default constraint is named.
  if (!field->DefaultConstraintName.empty()) field->DefaultText = MiscQuery.AsTrimmed("COLUMN_DEF");
  field->IsComputed = MiscQuery.AsInteger("ISCOMPUTED") == 1;
  field->IsUserType = field->TypeName != field->SqlTypeName;
  field->ComputedText = MiscQuery.AsTrimmed("COMPUTED_TEXT");
  field->IdentitySeed = MiscQuery.AsInt32("COL_SEED");
  field->IdentityIncrement = MiscQuery.AsInt32("COL_INCREMENT");
}

// Typecode "V" looks up views and any other code looks up functions; rows of objects not in the
// model are skipped one row at a time.
void TSQLDatabase::PopulateObjectColumns(std::string_view typeCode) {
  OpenColumnsQuery(typeCode);
  while (!MiscQuery.Eof()) {
    const std::string name = MiscQuery.AsString("TABLE_NAME");
    const std::string owner = MiscQuery.AsString("TABLE_OWNER");
    TCustomBoundedObjectWithFields* object = typeCode == "V"
                                                 ? static_cast<TCustomBoundedObjectWithFields*>(FindObject<TView>(name, owner))
                                                 : FindObject<TFunction>(name, owner);
    if (object == nullptr) {  // rows of objects the model did not read (INFORMATION_SCHEMA views)
      MiscQuery.Next();
      continue;
    }
    // Falls back to the row's own trimmed owner when the object has no Owner.
    const std::string ownerName = object->Owner ? object->Owner->Name : MiscQuery.AsTrimmed("TABLE_OWNER");
    while (!MiscQuery.Eof() && MiscQuery.AsTrimmed("TABLE_NAME") == object->Name &&
           MiscQuery.AsTrimmed("TABLE_OWNER") == ownerName) {
      PopulateField(*object);
      MiscQuery.Next();
    }
  }
}

}  // namespace dbv
