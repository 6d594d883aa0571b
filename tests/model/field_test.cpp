/*
 * Tests the column text of table fields: the type part of a column line and its plain base type,
 * the collation a column takes, and when a collate clause is written. It also checks the test for
 * the four padded character and binary types and the foreign key column check. Fields are added to
 * tables of a ModelPair and their properties set by hand, then each text or check is compared with
 * the expected result.
 */
#include <gtest/gtest.h>

#include "model/database.h"
#include "support/model_fixture.h"

namespace dbv {
namespace {

using testing::ModelPair;

// One row of the type-text table: the type names and sizes as read, the computed text, the
// identity seed and increment, the row-guid flag and both expected texts.
struct ColumnCase {
  const char* label;
  std::string typeName;
  std::string sqlTypeName;
  std::int32_t length = 0;
  std::int32_t precision = 0;
  std::int32_t scale = 0;
  std::string computed;
  std::int32_t seed = 0;
  std::int32_t increment = 0;
  bool rowGuid = false;
  std::string expected;
  std::string baseType;  // the plain type text of the column as read
};

// Adds a named field to the table and sets its Container to that table.
TSQLField* AddField(TSQLTable& table, const std::string& name) {
  TSQLField* f = table.Fields.Emplace();
  f->Name = name;
  f->Container = &table;
  return f;
}

// Decimal writes precision and scale, not its length 9. An identity column is written unbracketed
// with (seed, increment), while its base type is the bare name. A user type is written lower-cased
// without brackets, though its base type shows the underlying varchar(10). A computed column
// writes only " as " and its expression.
TEST(ColumnTypeText, WritesTheTypePartOfAColumnLine) {
  ModelPair m;
  auto* t = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "T");
  const ColumnCase cases[] = {
      {"varchar", "varchar", "varchar", 50, 0, 0, "", 0, 0, false, "[varchar](50)", "[varchar](50)"},
      {"decimal", "decimal", "decimal", 9, 18, 2, "", 0, 0, false, "[decimal](18, 2)", "[decimal](18, 2)"},
      {"identity", "int identity", "int identity", 4, 10, 0, "", 1, 1, false, "int identity(1, 1)", "int"},
      {"identity seed", "bigint identity", "bigint identity", 8, 19, 0, "", 100, -5, false,
       "bigint identity(100, -5)", "bigint"},
      {"rowguid", "uniqueidentifier", "uniqueidentifier", 16, 0, 0, "", 0, 0, true,
       "[uniqueidentifier] ROWGUIDCOL", "[uniqueidentifier] ROWGUIDCOL"},
      {"user type", "MyType", "varchar", 10, 0, 0, "", 0, 0, false, "mytype", "[varchar](10)"},
      // The plain text keeps the name as read: "Char" is not "char", so no length.
      {"upper case system type", "VarChar", "VarChar", 5, 0, 0, "", 0, 0, false, "[varchar](5)", "[VarChar]"},
      {"computed", "int", "int", 4, 0, 0, "(a + b)", 0, 0, false, " as (a + b)", "[int]"},
  };
  for (const ColumnCase& c : cases) {
    TSQLField* f = AddField(*t, "c");
    f->TypeName = c.typeName;
    f->SqlTypeName = c.sqlTypeName;
    // Only the MyType row has differing names, so it is the only user type.
    f->IsUserType = c.typeName != c.sqlTypeName && c.label != std::string("upper case system type");
    f->Length = c.length;
    f->Precision = c.precision;
    f->Scale = c.scale;
    f->ComputedText = c.computed;
    f->IsComputed = !c.computed.empty();
    f->IdentitySeed = c.seed;
    f->IdentityIncrement = c.increment;
    f->IsRowGuidCol = c.rowGuid;
    EXPECT_EQ(f->ColumnTypeText(), c.expected) << c.label;
    EXPECT_EQ(f->BaseTypeText(), c.baseType) << c.label;
  }
}

// A table of the source side with one varchar column, for the collation rules.
struct CollationModel : ModelPair {
  // The two sides get different default collations and the collate option is on, so a test can
  // tell which default a column takes.
  explicit CollationModel(int level = 80) : ModelPair(level) {
    source->Collation = "Latin1_General_CI_AS";
    target->Collation = "SQL_Latin1_General_CP1_CI_AS";
    comparator.Options.CompareOptions.Include(TCompareOption::coCollate);
    table = Add<TSQLTable>(*source, source->Tables, "T");
    table->Status = osEqual;
    column = AddField(*table, "name");
    column->TypeName = column->SqlTypeName = "varchar";
    column->Length = 50;
    column->Status = osEqual;
  }
  TSQLTable* table;
  TSQLField* column;
};

// A varchar column without its own collation reports the source database default, and its own
// collation takes precedence. ntext keeps the column's collation, int reports none, and at level
// 70 even a varchar column reports none.
TEST(CollationName, FallsBackToTheDatabaseDefaultForCharacterTypesOnly) {
  CollationModel m;
  EXPECT_EQ(m.column->CollationName(), "Latin1_General_CI_AS");
  m.column->Collation = "Greek_CI_AS";
  EXPECT_EQ(m.column->CollationName(), "Greek_CI_AS");
  m.column->SqlTypeName = "ntext";
  EXPECT_EQ(m.column->CollationName(), "Greek_CI_AS");
  m.column->SqlTypeName = "int";
  EXPECT_EQ(m.column->CollationName(), "");

  CollationModel level70(70);
  EXPECT_EQ(level70.column->CollationName(), "");
}

// Names a clause when the collation is flagged as different, when the column is on one side only,
// or when its own collation differs from the source default.
TEST(CollateClauseName, NamesTheCollationOnlyWhereItMatters) {
  CollationModel m;
  EXPECT_EQ(m.column->CollateClauseName(), "");  // equal column of an equal table

  m.column->DiffFlags = fdCollation;
  EXPECT_EQ(m.column->CollateClauseName(), "Latin1_General_CI_AS");
  m.column->DiffFlags = 0;

  m.column->Status = osOneSideOnly;
  EXPECT_EQ(m.column->CollateClauseName(), "Latin1_General_CI_AS");
  m.column->Status = osEqual;

  // Created in the target after the script has given it the source's
  // collation: a column of that default needs no clause, one of another
  // collation does, in a new table and in a rebuilt one alike.
  m.table->Status = osOneSideOnly;
  EXPECT_EQ(m.column->CollateClauseName(), "");
  EXPECT_EQ(m.column->ColumnTypeText(), "[varchar](50)");
  m.column->Collation = "SQL_Latin1_General_CP1_CI_AS";
  EXPECT_EQ(m.column->CollateClauseName(), "SQL_Latin1_General_CP1_CI_AS");
  // The clause follows the type with a trailing blank.
  EXPECT_EQ(m.column->ColumnTypeText(), "[varchar](50) collate SQL_Latin1_General_CP1_CI_AS ");
  m.table->Status = osEqual;
  EXPECT_EQ(m.column->CollateClauseName(), "SQL_Latin1_General_CP1_CI_AS");

  m.column->DiffFlags = fdCollation;
  m.comparator.Options.CompareOptions.Exclude(TCompareOption::coCollate);
  // With the collate option off no clause is named, even though the collation is flagged.
  EXPECT_EQ(m.column->CollateClauseName(), "");
}

// A user-type column is written as its lower-cased type name with no clause, even with the
// collation flagged.
TEST(CollateClauseName, UserTypeColumnGetsNoCollateClause) {
  CollationModel m;
  m.column->TypeName = "MyType";
  m.column->IsUserType = true;
  m.column->DiffFlags = fdCollation;
  EXPECT_EQ(m.column->ColumnTypeText(), "mytype");
}

// Only the exact lower-case names match; Char, the n types, text and int fail.
TEST(IsCharOrBinary, AcceptsExactlyTheFourPaddedTypes) {
  TSQLField f;
  for (const char* type : {"char", "varchar", "binary", "varbinary"}) {
    f.SqlTypeName = type;
    EXPECT_TRUE(f.IsCharOrBinary()) << type;
  }
  for (const char* type : {"nchar", "nvarchar", "text", "Char", "int"}) {
    f.SqlTypeName = type;
    EXPECT_FALSE(f.IsCharOrBinary()) << type;
  }
}

// owner_id refers to Parent.id and parent_id to the child's own id. Without a key, any key column
// of its table counts; the referenced columns do not. With a key, only that key's columns count.
// With the flag true, only self-referencing keys count, so owner_id fails. A view's column never
// counts.
TEST(IsForeignKeyColumn, FindsKeyColumnsAndSelfReferences) {
  ModelPair m;
  auto* parent = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "Parent");
  auto* child = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "Child");
  TSQLField* id = AddField(*child, "id");
  TSQLField* parentId = AddField(*child, "parent_id");
  TSQLField* ownerId = AddField(*child, "owner_id");
  TSQLField* other = AddField(*child, "other");
  TSQLField* pid = AddField(*parent, "id");

  auto* toParent = child->ForeignKeys.Emplace();
  toParent->Table = child;
  toParent->RefTable = parent;
  toParent->Columns.Add(ownerId);
  toParent->RefColumns.Add(pid);
  auto* toSelf = child->ForeignKeys.Emplace();
  toSelf->Table = child;
  toSelf->RefTable = child;
  toSelf->Columns.Add(parentId);
  toSelf->RefColumns.Add(id);

  EXPECT_TRUE(ownerId->IsForeignKeyColumn(nullptr, false));
  EXPECT_TRUE(parentId->IsForeignKeyColumn(nullptr, false));
  EXPECT_FALSE(other->IsForeignKeyColumn(nullptr, false));
  EXPECT_FALSE(id->IsForeignKeyColumn(nullptr, false));

  EXPECT_TRUE(ownerId->IsForeignKeyColumn(toParent, false));
  EXPECT_FALSE(ownerId->IsForeignKeyColumn(toSelf, false));

  EXPECT_TRUE(parentId->IsForeignKeyColumn(toParent, true));  // the given key is ignored
  EXPECT_FALSE(ownerId->IsForeignKeyColumn(nullptr, true));
  EXPECT_FALSE(pid->IsForeignKeyColumn(nullptr, false));  // table without keys

  TView view;
  TSQLField viewColumn;
  viewColumn.Name = "owner_id";
  viewColumn.Container = &view;
  EXPECT_FALSE(viewColumn.IsForeignKeyColumn(toParent, false));
}

}  // namespace
}  // namespace dbv
