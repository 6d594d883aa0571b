/*
 * Tests how a table builds its scripts. This covers the create script line by line, per-column
 * notes, the ANSI_PADDING repair block and its dependence on the target login, and name quoting.
 * It also covers full-text calls, table queries, sub-object drop and key scripts, selection and
 * child-difference rules. Most tests start from OrdersModel, whose constructor fills a source
 * table with four columns and gives the two sides different database collations; a test then
 * changes one field and reads the resulting script. SelectionModel adds one item to every
 * sub-object list so that the selection and difference tests can check all of them at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/table_builder.h"

namespace dbv {
namespace {

using testing::AddColumn;
using testing::AddForeignKey;
using testing::AddIndex;
using testing::AddTable;
using testing::ModelPair;

// A source table dbo.Orders with an identity key, a unicode name column, a
// computed column and a not-nullable last column.
struct OrdersModel : ModelPair {
  OrdersModel() {
    // The two sides use different database collations, so the collation cases can tell a column's
    // collation from the database default.
    source->Collation = "Latin1_General_CI_AS";
    target->Collation = "SQL_Latin1_General_CP1_CI_AS";
    orders = AddTable(*source, "Orders");
    orders->FileGroup = "PRIMARY";
    id = AddColumn(*orders, "id", "int identity", 4, false);
    // Seed and increment of 1 are expected to give identity(1, 1) in the script.
    id->IdentitySeed = 1;
    id->IdentityIncrement = 1;
    name = AddColumn(*orders, "name", "nvarchar", 50);
    total = AddColumn(*orders, "total", "int");
    // A computed column is written as its name and its as text, with no type or nullability.
    total->IsComputed = true;
    total->ComputedText = "(a + b)";
    code = AddColumn(*orders, "code", "char", 10, false);
  }
  TSQLTable* orders;
  TSQLField* id;
  TSQLField* name;
  TSQLField* total;
  TSQLField* code;
};

TEST(TableCreateScript, WritesOneLinePerColumn) {
  OrdersModel m;
  EXPECT_EQ(m.orders->GetCreateScript(), (Lines{
                                             "create table [dbo].[Orders] (",
                                             "  [id] int identity(1, 1) not null,",
                                             "  [name] [nvarchar](50) null,",
                                             "  [total]  as (a + b),",
                                             "  [code] [char](10) not null",
                                             ")",
                                         }));
  // A table compares by its create script.
  EXPECT_EQ(m.orders->GetCompareText(), m.orders->CreateScript);
}

TEST(TableCreateScript, ColumnNotesAndClosingLine) {
  struct Case {
    const char* label;
    std::function<void(OrdersModel&)> setup;
    std::size_t line;
    std::string expected;
  };
  const Case cases[] = {
      {"type name hidden behind equal texts",
       [](OrdersModel& m) {
         // When only the user type name differs, the type name is appended as a trailing comment.
         m.code->DiffFlags = fdUserTypeName;
         m.code->SqlTypeName = "char";
       },
       4, "  [code] [char](10) not null /* char */"},
      {"padding difference", [](OrdersModel& m) { m.name->DiffFlags = fdAnsiPadding; }, 2,
       "  [name] [nvarchar](50) null, /* SET ANSI_PADDING ON */"},
      {"padding off difference",
       [](OrdersModel& m) {
         m.code->DiffFlags = fdAnsiPadding;
         m.code->AnsiPadding = false;
       },
       4, "  [code] [char](10) not null /* SET ANSI_PADDING OFF */"},
      {"user type column",
       [](OrdersModel& m) {
         // A user type column is written with the type name in lower case, without brackets or
         // size.
         m.code->TypeName = "ZipCode";
         m.code->IsUserType = true;
       },
       4, "  [code] zipcode not null"},
      {"collation of a column with a default",
       [](OrdersModel& m) {
         // With coCollate set, a column with a default is expected to carry the source database
         // collation as a note. The next case shows that without coCollate there is no note.
         m.comparator.Options.CompareOptions.Include(TCompareOption::coCollate);
         m.name->DefaultText = "(N'')";
       },
       2, "  [name] [nvarchar](50) null, /* Latin1_General_CI_AS */"},
      {"collation note needs coCollate", [](OrdersModel& m) { m.name->DefaultText = "(N'')"; }, 2,
       "  [name] [nvarchar](50) null,"},
      {"new table with a column of a collation other than the database default",
       [](OrdersModel& m) {
         m.comparator.Options.CompareOptions.Include(TCompareOption::coCollate);
         // For a table that exists only on one side, a column collation other than the database
         // default is written inline with collate.
         m.orders->Status = osOneSideOnly;
         m.code->Collation = "Greek_CI_AS";
       },
       4, "  [code] [char](10) collate Greek_CI_AS  not null"},
      {"new table with a column of the database default",
       [](OrdersModel& m) {
         m.comparator.Options.CompareOptions.Include(TCompareOption::coCollate);
         m.orders->Status = osOneSideOnly;
       },
       4, "  [code] [char](10) not null"},
      {"file group aware",
       [](OrdersModel& m) { m.comparator.Options.CompareOptions.Include(TCompareOption::coFileGroupAware); }, 5,
       ") on [PRIMARY]"},
  };
  for (const Case& c : cases) {
    OrdersModel m;
    c.setup(m);
    const Lines& script = m.orders->GetCreateScript();
    // The size check keeps the indexed line within the script.
    ASSERT_GE(script.size(), 6u) << c.label;
    EXPECT_EQ(script[c.line], c.expected) << c.label;
  }
}

TEST(TableCreateScript, RepairsAnsiPaddingWhereThePartnerLoginMay) {
  OrdersModel m;
  m.code->AnsiPadding = false;
  // The quote in this column name tests quoting inside the repair's in list.
  TSQLField* odd = AddColumn(*m.orders, "it's", "varbinary", 8);
  odd->AnsiPadding = false;
  const Lines expected{
      "create table [dbo].[Orders] (",
      "  [id] int identity(1, 1) not null,",
      "  [name] [nvarchar](50) null,",
      "  [total]  as (a + b),",
      "  [code] [char](10) not null,",
      "  [it's] [varbinary](8) null",
      ")",
      "go",
      "",
      "update syscolumns",
      "set typestat = (Convert(int, 0xff) ^ 0x02) & typestat",
      "where syscolumns.id = object_id('dbo.Orders') and",
      "      syscolumns.name in ('code', 'it''s') and",
      "      syscolumns.xoffset <> 0",
      "",
  };
  // Columns with padding off are listed quoted and comma-separated in column order, with single
  // quotes doubled.
  EXPECT_EQ(m.orders->AnsiPaddingOffColumns(), "'code', 'it''s'");
  // The repair follows the create lines as go, a blank line, and an update of syscolumns limited
  // to the listed columns of this table.
  EXPECT_EQ(m.orders->GetCreateScript(), expected);

  // A partner login that may not update system tables gets no repair.
  m.target->CurrentUser = ModelPair::AddUser(*m.target, "alice", {TDbRole::db_owner}, {TServerRole::setupadmin});
  // A db_owner with only setupadmin gets the seven create lines and no repair. Adding serveradmin
  // to the same user brings the repair back on the next call.
  EXPECT_EQ(m.orders->GetCreateScript().size(), 7u);
  m.target->CurrentUser->ServerRoles.Include(TServerRole::serveradmin);
  EXPECT_EQ(m.orders->GetCreateScript().size(), expected.size());
}

TEST(TableCreateScript, NoRepairWithoutPaddingOffColumns) {
  OrdersModel m;
  // With every column padded, the list is empty and the script ends at the closing parenthesis.
  EXPECT_EQ(m.orders->AnsiPaddingOffColumns(), "");
  EXPECT_EQ(m.orders->GetCreateScript().back(), ")");
}

TEST(TableScripts, NamesWithBracketsAndQuotesStayValid) {
  ModelPair m;
  ModelPair::AddUser(*m.source, "o'k]");
  TSQLTable* t = AddTable(*m.source, "a]b", "o'k]");
  TSQLField* c = AddColumn(*t, "c]1", "char", 1);
  c->AnsiPadding = false;
  // Brackets in names are doubled inside brackets. object_id takes the unbracketed owner.name in a
  // quoted literal, so only the quote is doubled there.
  const Lines expected{
      "create table [o'k]]].[a]]b] (",
      "  [c]]1] [char](1) null",
      ")",
      "go",
      "",
      "update syscolumns",
      "set typestat = (Convert(int, 0xff) ^ 0x02) & typestat",
      "where syscolumns.id = object_id('o''k].a]b') and",
      "      syscolumns.name in ('c]1') and",
      "      syscolumns.xoffset <> 0",
      "",
  };
  EXPECT_EQ(t->GetCreateScript(), expected);
  t->BuildDropScript();
  EXPECT_EQ(t->DropScript, Lines{"drop table [o'k]]].[a]]b]"});
  // The full-text call quotes the bracketed name, so the quote is doubled while the brackets stay
  // doubled.
  EXPECT_EQ(t->FullTextDropCall(), "sp_fulltext_table '[o''k]]].[a]]b]', 'drop'");
}

TEST(TableFullText, CallsNameTheKeyIndexAndCatalog) {
  OrdersModel m;
  EXPECT_EQ(m.orders->FullTextKeyIndex(), nullptr);
  // Without any key index, building the create call is expected to throw runtime_error.
  EXPECT_THROW(m.orders->FullTextCreateCall(), std::runtime_error);
  AddIndex(*m.orders, "IX_code", ikIndex, {m.code});
  TSQLIndex* key = AddIndex(*m.orders, "PK_Orders", ikPrimaryKey, {m.id});
  key->FullTextCatalog = "Cat";
  AddIndex(*m.orders, "UQ_name", ikUniqueConstraint, {m.name})->FullTextCatalog = "Cat";
  // PK_Orders, the first index that has a catalog, is expected as the key index. Its catalog and
  // name fill the create call.
  EXPECT_EQ(m.orders->FullTextKeyIndex(), key);
  EXPECT_EQ(m.orders->FullTextCreateCall(), "sp_fulltext_table '[dbo].[Orders]', 'create', 'Cat', 'PK_Orders'");
  EXPECT_EQ(m.orders->FullTextActivateCall(), "sp_fulltext_table '[dbo].[Orders]', 'activate'");
  EXPECT_EQ(m.orders->FullTextDropCall(), "sp_fulltext_table '[dbo].[Orders]', 'drop'");
}

TEST(TableQueries, ComputedIdentityAndPendingReferences) {
  OrdersModel m;
  EXPECT_TRUE(m.orders->HasComputedColumns());
  EXPECT_TRUE(m.orders->HasIdentity());
  TSQLTable* plain = AddTable(*m.source, "Plain");
  AddColumn(*plain, "a", "int");
  EXPECT_FALSE(plain->HasComputedColumns());
  EXPECT_FALSE(plain->HasIdentity());

  TSQLField* orderId = AddColumn(*plain, "order_id", "int");
  AddForeignKey(*plain, "FK", *m.orders, {orderId}, {m.id});
  EXPECT_FALSE(plain->ReferencedTablePending());
  // The referencing table reports a pending referenced table only while that table's rebuild is
  // pending and it is not yet rebuilt.
  m.orders->RebuildPending = true;
  EXPECT_TRUE(plain->ReferencedTablePending());
  m.orders->Rebuilt = true;
  EXPECT_FALSE(plain->ReferencedTablePending());
}

TEST(TableSubObjectScripts, FinalStepBuildsDropAndKeyScripts) {
  OrdersModel m;
  TSQLTable* lines = AddTable(*m.source, "Lines");
  TSQLField* orderId = AddColumn(*lines, "order_id", "int", 4, false);
  AddIndex(*lines, "IX_order", ikIndex, {orderId});
  AddIndex(*lines, "PK_Lines", ikPrimaryKey, {orderId});
  TForeignKey* key = AddForeignKey(*lines, "FK_Lines_Orders", *m.orders, {orderId}, {m.id});
  // The three builders are called explicitly. A plain index is dropped with drop index, a primary
  // key with alter table drop constraint. The foreign key gets create and drop scripts, and its
  // Definition matches its create script.
  lines->BuildIndexDropScripts();
  lines->BuildForeignKeyScripts();
  lines->BuildForeignKeyDropScripts();
  EXPECT_EQ(lines->Indexes[0]->DropScript, Lines{"drop index [dbo].[Lines].[IX_order]"});
  EXPECT_EQ(lines->Indexes[1]->DropScript, (Lines{"alter table [dbo].[Lines]", "  drop constraint [PK_Lines]"}));
  EXPECT_EQ(key->CreateScript.front(), "alter table [dbo].[Lines]  add");
  EXPECT_EQ(key->Definition, key->CreateScript);
  EXPECT_EQ(key->DropScript, (Lines{"alter table [dbo].[Lines]", "  drop constraint [FK_Lines_Orders]"}));
}

// A table pair member with one item in each sub-object list, all selected.
struct SelectionModel : OrdersModel {
  // orders is made equal with no differences, and a differing index and foreign key are added.
  // Emplace adds one item to each other sub-object list.
  SelectionModel() {
    orders->Status = osEqual;
    orders->Differences = 0;
    index = AddIndex(*orders, "IX", ikIndex, {code});
    index->Status = osDifferent;
    // The key refers back to the code column of its own table.
    key = AddForeignKey(*orders, "FK", *orders, {code}, {code});
    key->Status = osDifferent;
    for (TCustomSQLObject* child :
         std::initializer_list<TCustomSQLObject*>{orders->BindRules.Emplace(), orders->BindDefaults.Emplace(),
                                                  orders->CheckConstraints.Emplace(), orders->ColumnDefaults.Emplace(),
                                                  orders->Triggers.Emplace(), orders->FullTextColumns.Emplace()})
      children.push_back(child);
    children.push_back(index);
    children.push_back(key);
  }
  // True when every collected child is checked. NoChildChecked is the counterpart that is true
  // when none is.
  bool AllChildrenChecked() const {
    for (TCustomSQLObject* child : children)
      if (!child->Checked) return false;
    return true;
  }
  bool NoChildChecked() const {
    for (TCustomSQLObject* child : children)
      if (child->Checked) return false;
    return true;
  }
  TSQLIndex* index;
  TForeignKey* key;
  std::vector<TCustomSQLObject*> children;
};

TEST(TableSetChecked, TableWithoutStructuralDifferenceIgnoresTheCall) {
  SelectionModel m;
  // An equal table with no differences is expected to ignore the call, leaving itself and every
  // child checked.
  m.orders->SetChecked(false);
  EXPECT_TRUE(m.orders->Checked);
  EXPECT_TRUE(m.AllChildrenChecked());
}

TEST(TableSetChecked, UnselectingADifferentTableUnselectsEverySubObject) {
  // Both kinds of table are tested: one present on one side only, and one with a structural
  // difference.
  for (bool oneSide : {false, true}) {
    SelectionModel m;
    if (oneSide) {
      m.orders->Status = osOneSideOnly;
    } else {
      m.orders->Status = osDifferent;
      m.orders->Differences = tdStructure;
    }
    m.orders->SetChecked(false);
    EXPECT_FALSE(m.orders->Checked) << oneSide;
    EXPECT_TRUE(m.NoChildChecked()) << oneSide;
    m.orders->SetChecked(true);
    EXPECT_TRUE(m.orders->Checked) << oneSide;
    EXPECT_TRUE(m.NoChildChecked()) << oneSide;  // sub-objects are selected one by one
  }
}

// A table's child differences are those of its sub-objects' own children
// (their extended properties), for the lists that count.
TEST(TableChildDifferences, CountsConstraintsDefaultsKeysIndexesAndTriggersButNotBindings) {
  SelectionModel m;
  EXPECT_FALSE(m.orders->HasChildDifferences());

  // Adds a differing extended property to the given child and returns it so the caller can reset
  // it.
  auto differingProperty = [](TCustomSQLObject* child) {
    TExtendedProperty* property = child->ExtendedProperties().Emplace();
    property->Status = osDifferent;
    return property;
  };
  // Differences under bound rules, bound defaults and full-text columns are expected not to count.
  for (TCustomSQLObject* child : {static_cast<TCustomSQLObject*>(m.orders->BindRules[0]),
                                  static_cast<TCustomSQLObject*>(m.orders->BindDefaults[0]),
                                  static_cast<TCustomSQLObject*>(m.orders->FullTextColumns[0])})
    differingProperty(child);
  EXPECT_FALSE(m.orders->HasChildDifferences());

  for (TCustomSQLObject* child : {static_cast<TCustomSQLObject*>(m.orders->CheckConstraints[0]),
                                  static_cast<TCustomSQLObject*>(m.orders->ColumnDefaults[0]),
                                  static_cast<TCustomSQLObject*>(m.key), static_cast<TCustomSQLObject*>(m.index),
                                  static_cast<TCustomSQLObject*>(m.orders->Triggers[0])}) {
    // Each counted list is tested alone: its property is set back to equal before the next child
    // is tried.
    TExtendedProperty* property = differingProperty(child);
    EXPECT_TRUE(m.orders->HasChildDifferences()) << child->KindCaption();
    property->Status = osEqual;
  }
  EXPECT_FALSE(m.orders->HasChildDifferences());
  // A differing property of the table itself also counts as a child difference.
  differingProperty(m.orders);
  EXPECT_TRUE(m.orders->HasChildDifferences());
}

}  // namespace
}  // namespace dbv
