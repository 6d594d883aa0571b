/*
 * These tests check how the built script rebuilds tables and orders drops and creates for changed
 * tables, keys, views, user types and permissions. Each test fills the source and target models of
 * a fixture, calls Build (or Compare and then BuildScript), and looks up lines with Find, Block or
 * FindBlock. Most assertions compare the positions these return, so they check order rather than
 * whole text. A rebuild is expected to copy rows into _TmpTable_n, drop and recreate the table,
 * insert the rows back and then drop the copy. ScriptComplete and NewFieldList show whether the
 * build is waiting for column values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/script_fixture.h"
#include "sync/script_builder.h"

namespace dbv {
namespace {

using testing::ComparePair;
using testing::ModelPair;
using testing::ScriptPair;
using testing::TestDatabase;

// Runs the callable and returns the message of any std::exception it throws, or an empty string
// when nothing is thrown, so that error text can be compared with EXPECT_EQ.
std::string ErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// T(id int, name varchar(old)) in the target, T(id int, name varchar(new)) in the source.
struct ResizedColumn : ScriptPair {
  // newLength belongs to the source and oldLength to the target. For example, 20 over 10 widens
  // the column and 5 from 10 narrows it, and this decides whether the rows can be copied back as
  // they are.
  ResizedColumn(int newLength, int oldLength) {
    s = Table(*source, "T");
    t = Table(*target, "T");
    Column(*s, "id");
    Column(*t, "id");
    name = Column(*s, "name", "varchar", newLength);
    Column(*t, "name", "varchar", oldLength);
  }
  TSQLTable* s;
  TSQLTable* t;
  TSQLField* name;
};

// When a column is widened, every row fits again, so the script completes without asking for a
// value and NewFieldList stays empty.
TEST(TableRebuild, WidenedVarcharIsCopiedBackWithoutValue) {
  ResizedColumn m(20, 10);
  m.Build();
  ASSERT_TRUE(m.comparator.ScriptComplete);
  EXPECT_EQ(m.Block("select ", 7),
            (Lines{"select ", "  [id],", "  [name]", "into [_TmpTable_1]", "from [dbo].[T]", "go", ""}));
  EXPECT_EQ(m.Block("insert into [dbo].[T] (", 10),
            (Lines{"insert into [dbo].[T] (", "  [id],", "  [name]", ")", "select", "  [id],", "  [name]",
                   "from _TmpTable_1", "go", ""}));
  std::ptrdiff_t copy = m.Find("select ");
  std::ptrdiff_t drop = m.Find("drop table [dbo].[T]");
  std::ptrdiff_t create = m.Find("create table [dbo].[T] (");
  std::ptrdiff_t back = m.Find("insert into [dbo].[T] (");
  std::ptrdiff_t cleanup = m.Find("drop table [_TmpTable_1]");
  // The chain of checks requires this order: the marker, the copy into _TmpTable_1, dropping T,
  // creating it again, refilling it, dropping the copy, and finally the commit loop.
  EXPECT_LT(m.comparator.FindMarker(2), copy);
  EXPECT_LT(copy, drop);
  EXPECT_LT(drop, create);
  EXPECT_LT(create, back);
  EXPECT_LT(back, cleanup);
  EXPECT_LT(cleanup, m.Find("while (@@trancount > 0) commit"));
  EXPECT_TRUE(m.comparator.NewFieldList.empty());
  EXPECT_TRUE(m.t->Rebuilt);
}

// Narrowing from 10 to 5 needs an expression for the value, so the build stops with an empty
// script. It records the column in NewFieldList with the new source field and the old target
// field.
TEST(TableRebuild, NarrowedVarcharNeedsAValue) {
  ResizedColumn m(5, 10);
  m.Build();
  EXPECT_TRUE(m.Script().empty());
  EXPECT_FALSE(m.comparator.ScriptComplete);
  ASSERT_EQ(m.comparator.NewFieldList.size(), 1u);
  EXPECT_EQ(m.comparator.NewFieldList[0].TableName, "T");
  EXPECT_EQ(m.comparator.NewFieldList[0].NewField, m.name);
  EXPECT_EQ(m.comparator.NewFieldList[0].OldField, m.t->FieldByName("name"));
  EXPECT_TRUE(m.comparator.NeedsNewFieldValues());

  // The value is a list of lines. The copy back prints them in place of [name] and indents each
  // line by two spaces, so "     5)" comes out as "       5)".
  m.name->NewValue = {"Left([name],", "     5)"};
  m.comparator.BuildScript();
  ASSERT_TRUE(m.comparator.ScriptComplete);
  EXPECT_EQ(m.Block("select", 5), (Lines{"select", "  [id],", "  Left([name],", "       5)", "from _TmpTable_1"}));
  // Supplying a value keeps the entry in NewFieldList; only NeedsNewFieldValues turns false.
  EXPECT_EQ(m.comparator.NewFieldList.size(), 1u);  // recorded: it has a value
  EXPECT_FALSE(m.comparator.NeedsNewFieldValues());
}

// A new column leaves the script complete only when the copy back can leave it out safely. That is
// the case when it allows NULL, or when its default is applied, either as plain default text or
// through a ticked, scripted default constraint. In every case the column is recorded with no old
// field.
TEST(TableRebuild, NewColumns) {
  enum class Constraint { None, Ticked, Unticked, KindNotScripted };
  struct Case {
    const char* name;
    bool nullable;
    const char* defaultText;
    bool completes;
    Constraint constraint = Constraint::None;
  } cases[] = {
      {"nullable without default", true, "", true},
      {"not null with default", false, "(0)", true},
      {"not null without default", false, "", false},
      {"not null with its default constraint in the script", false, "(0)", true, Constraint::Ticked},
      // The copy back leaves the column out and would put NULL in it.
      {"not null with its default constraint unticked", false, "(0)", false, Constraint::Unticked},
      {"not null with column defaults not scripted", false, "(0)", false, Constraint::KindNotScripted},
  };
  for (const Case& c : cases) {
    ScriptPair m;
    TSQLTable* s = ScriptPair::Table(*m.source, "T");
    TSQLTable* t = ScriptPair::Table(*m.target, "T");
    ScriptPair::Column(*s, "id");
    ScriptPair::Column(*t, "id");
    TSQLField* added = ScriptPair::Column(*s, "added", "int", 4, c.nullable);
    added->DefaultText = c.defaultText;
    // The constraint is added as a child of the source table, under the same name the column
    // refers to.
    if (c.constraint != Constraint::None) {
      added->DefaultConstraintName = "DF_T_added";
      ComparePair::AddChild<TColumnDefault>(*s, s->ColumnDefaults, "DF_T_added",
                                            {"alter table [dbo].[T] add constraint [DF_T_added] default (0) for [added]"});
    }
    // The options are copied, changed and then handed back through SetOptions, so column defaults
    // are not scripted.
    if (c.constraint == Constraint::KindNotScripted) {
      ComparisonOptions options = m.comparator.Options;
      options.ScriptOptions.Exclude(TScriptOption::soScriptColumnDefaults);
      m.comparator.SetOptions(options);
    }
    m.comparator.Compare();
    // The constraint is unticked after Compare and before BuildScript, so only the script step
    // sees it unticked.
    if (c.constraint == Constraint::Unticked) static_cast<TCustomSQLObject*>(s->ColumnDefaults.At(0))->SetChecked(false);
    m.comparator.BuildScript();
    EXPECT_EQ(m.comparator.ScriptComplete, c.completes) << c.name;
    EXPECT_EQ(m.Script().empty(), !c.completes) << c.name;
    ASSERT_EQ(m.comparator.NewFieldList.size(), 1u) << c.name;
    EXPECT_EQ(m.comparator.NewFieldList[0].NewField, added) << c.name;
    EXPECT_EQ(m.comparator.NewFieldList[0].OldField, nullptr) << c.name;
    // In the completing cases only [id] is copied back, so the added column takes NULL or its
    // default.
    if (c.completes) {
      // The new column is left out of the copy back.
      EXPECT_EQ(m.Block("insert into [dbo].[T] (", 7),
                (Lines{"insert into [dbo].[T] (", "  [id]", ")", "select", "  [id]", "from _TmpTable_1", "go"}))
          << c.name;
    }
  }
}

// A new not-null key column with no default stops the build until it is given a value.
TEST(TableRebuild, IdentityValueWithTheCounterColumn) {
  ScriptPair m;
  TSQLTable* s = ScriptPair::Table(*m.source, "T");
  TSQLTable* t = ScriptPair::Table(*m.target, "T");
  ScriptPair::Column(*s, "name", "varchar", 10);
  ScriptPair::Column(*t, "name", "varchar", 10);
  TSQLField* key = ScriptPair::Column(*s, "code", "int", 4, false);
  key->PrimaryKeyOrdinal = 1;
  m.Build();
  ASSERT_FALSE(m.comparator.ScriptComplete);
  // With the value "<identity>", a counter column is added to _TmpTable_1 after T is created and
  // before the refill. The key is then filled from identitycol, converted to int.
  key->NewValue = {"<identity>"};
  m.comparator.BuildScript();
  ASSERT_TRUE(m.comparator.ScriptComplete);
  std::ptrdiff_t counter = m.Find("alter table [_TmpTable_1]");
  ASSERT_GE(counter, 0);
  EXPECT_EQ(m.Block("alter table [_TmpTable_1]", 4),
            (Lines{"alter table [_TmpTable_1]", "  add [TemporaryUniqueFieldName12345] int identity(1, 1)", "go", ""}));
  EXPECT_EQ(m.Block("select", 4), (Lines{"select", "  [name],", "  [code] = Convert([int], identitycol)",
                                         "from _TmpTable_1"}));
  EXPECT_LT(m.Find("create table [dbo].[T] ("), counter);
  EXPECT_LT(counter, m.Find("insert into [dbo].[T] ("));
}

// Both sides have an identity id, so the refill is wrapped in IDENTITY_INSERT ON and OFF, and ON
// is followed by its own go. Unlike the "<identity>" case, no counter column is added to the copy.
TEST(TableRebuild, IdentityInsertAroundTheRefill) {
  ScriptPair m;
  TSQLTable* s = ScriptPair::Table(*m.source, "T");
  TSQLTable* t = ScriptPair::Table(*m.target, "T");
  for (TSQLTable* table : {s, t}) {
    TSQLField* id = ScriptPair::Column(*table, "id", "int identity", 4, false);
    id->IdentitySeed = id->IdentityIncrement = 1;
  }
  ScriptPair::Column(*s, "note", "varchar", 30);
  ScriptPair::Column(*t, "note", "varchar", 20);
  m.Build();
  std::ptrdiff_t on = m.Find("set IDENTITY_INSERT [dbo].[T] ON");
  std::ptrdiff_t insert = m.Find("insert into [dbo].[T] (");
  std::ptrdiff_t off = m.Find("set IDENTITY_INSERT [dbo].[T] OFF");
  ASSERT_GE(on, 0);
  EXPECT_EQ(m.Script()[static_cast<std::size_t>(on) + 1], "go");
  EXPECT_LT(on, insert);
  EXPECT_LT(insert, off);
  EXPECT_EQ(m.Find("alter table [_TmpTable_1]"), -1);
}

// Two tables A and B, each changed; A refers to B, and B to A when asked.
struct RelatedTables : ScriptPair {
  // In both models, the notes are 20 long in the source and 10 in the target, so both tables
  // differ and are rebuilt. FK_A_B is always added, and FK_B_A only when cycle is set. The create
  // and drop scripts of each key are built here so the script can use them.
  explicit RelatedTables(bool cycle) {
    for (TestDatabase* db : {source, target}) {
      TSQLTable* a = Table(*db, "A");
      TSQLTable* b = Table(*db, "B");
      TSQLField* aid = Column(*a, "id");
      TSQLField* bid = Column(*b, "id");
      TSQLField* ab = Column(*a, "b_id");
      TSQLField* ba = Column(*b, "a_id");
      const int length = db == source ? 20 : 10;
      Column(*a, "note", "varchar", length);
      Column(*b, "note", "varchar", length);
      TForeignKey* key = testing::AddForeignKey(*a, "FK_A_B", *b, {ab}, {bid});
      key->BuildCreateScript();
      key->BuildDropScript(*a);
      if (cycle) {
        TForeignKey* back = testing::AddForeignKey(*b, "FK_B_A", *a, {ba}, {aid});
        back->BuildCreateScript();
        back->BuildDropScript(*b);
      }
    }
  }
};

// Because A refers to B, B is refilled before A. FK_A_B is dropped before B goes, and it is
// created again after A is refilled but before the first copy is dropped.
TEST(TableRebuild, ReferencedTableIsRefilledFirst) {
  RelatedTables m(false);
  m.Build();
  std::ptrdiff_t a = m.Find("insert into [dbo].[A] (");
  std::ptrdiff_t b = m.Find("insert into [dbo].[B] (");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_LT(b, a);
  // The key that refers to B goes before B is dropped and comes back at the end.
  std::ptrdiff_t dropKey = m.FindBlock({"alter table [dbo].[A]", "  drop constraint [FK_A_B]", "go", ""});
  ASSERT_GE(dropKey, 0);
  EXPECT_LT(dropKey, m.Find("drop table [dbo].[B]"));
  std::ptrdiff_t createKey = m.FindBlock({"alter table [dbo].[A]  add", "  constraint [FK_A_B] foreign key", "  (",
                                          "    [b_id]", "  ) references [dbo].[B] (", "    [id]", "  )", "go", ""});
  ASSERT_GE(createKey, 0);
  EXPECT_GT(createKey, a);
  EXPECT_LT(createKey, m.Find("drop table [_TmpTable_1]"));
}

// P(id) with key PK_P, C(id, p_id) with FK_C_P to P(id); the key's fill
// factor differs. The key goes and comes back, and the foreign key that needs
// it goes before it and comes back after it.
TEST(DropCreatePhases, ChangedKeyTakesTheForeignKeysThatNeedItAlong) {
  ScriptPair m;
  for (TestDatabase* db : {m.source, m.target}) {
    TSQLTable* p = ScriptPair::Table(*db, "P");
    TSQLTable* c = ScriptPair::Table(*db, "C");
    TSQLField* pid = ScriptPair::Column(*p, "id", "int", 4, false);
    ScriptPair::Column(*c, "id", "int", 4, false);
    TSQLField* cp = ScriptPair::Column(*c, "p_id");
    TSQLIndex* key = testing::AddIndex(*p, "PK_P", ikPrimaryKey, {pid});
    // Only the fill factor differs, 90 in the source against 0 in the target, and the recreated
    // key carries "with fillfactor = 90".
    key->FillFactor = db == m.source ? 90 : 0;
    key->BuildDropScript("P", "dbo");
    TForeignKey* fk = testing::AddForeignKey(*c, "FK_C_P", *p, {cp}, {pid});
    fk->BuildCreateScript();
    fk->BuildDropScript(*c);
  }
  m.Build();
  const std::ptrdiff_t dropFk = m.FindBlock({"alter table [dbo].[C]", "  drop constraint [FK_C_P]"});
  const std::ptrdiff_t dropKey = m.FindBlock({"alter table [dbo].[P]", "  drop constraint [PK_P]"});
  const std::ptrdiff_t createKey =
      m.FindBlock({"alter table [dbo].[P] with nocheck add", "  constraint [PK_P] primary key nonclustered", "  (",
                   "    [id]", "  )", "with fillfactor = 90"});
  const std::ptrdiff_t createFk = m.FindBlock({"alter table [dbo].[C]  add", "  constraint [FK_C_P] foreign key"});
  ASSERT_GE(dropFk, 0);
  ASSERT_GE(dropKey, 0);
  ASSERT_GE(createKey, 0);
  ASSERT_GE(createFk, 0);
  // The foreign key must go before the key it needs and must come back after it; otherwise
  // dropping or creating PK_P would meet a key that still refers to it.
  EXPECT_LT(dropFk, dropKey);
  EXPECT_LT(dropKey, createKey);
  EXPECT_LT(createKey, createFk);
}

// When A and B refer to each other, neither can be refilled first. They follow table order
// instead, A before B, and each is refilled only once while both are marked Rebuilt.
TEST(TableRebuild, TablesReferencingEachOtherAreRefilledInTableOrder) {
  RelatedTables m(true);
  m.Build();
  std::ptrdiff_t a = m.Find("insert into [dbo].[A] (");
  std::ptrdiff_t b = m.Find("insert into [dbo].[B] (");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_LT(a, b);
  EXPECT_EQ(m.Count("insert into [dbo].[A] ("), 1u);
  EXPECT_TRUE(m.target->Tables[0]->Rebuilt);
  EXPECT_TRUE(m.target->Tables[1]->Rebuilt);
}

TEST(DropCreatePhases, ViewOnARebuiltTableIsDroppedFirstAndCreatedAfter) {
  ResizedColumn m(20, 10);
  for (TestDatabase* db : {m.source, m.target}) {
    auto* view = ScriptPair::Scripted<TView>(*db, db->Views, "V", "create view V as select * from T");
    // The dependency of V on T is recorded in both models, so MissingDependencies stays empty.
    view->RecordFoundDependency(db->Tables[0]);
  }
  // V must be dropped before T and created once, after T exists again.
  m.Build();
  std::ptrdiff_t dropView = m.Find("drop view [dbo].[V]");
  std::ptrdiff_t dropTable = m.Find("drop table [dbo].[T]");
  std::ptrdiff_t createTable = m.Find("create table [dbo].[T] (");
  std::ptrdiff_t createView = m.Find("create view V as select * from T");
  ASSERT_GE(dropView, 0);
  ASSERT_GE(createView, 0);
  EXPECT_LT(dropView, dropTable);
  EXPECT_LT(createTable, createView);
  EXPECT_EQ(m.Count("create view V as select * from T"), 1u);
  EXPECT_TRUE(m.comparator.MissingDependencies.empty());
}

// The type code changes from int to bigint, so the procedure, the view and both tables that use it
// in the target are dropped before sp_droptype. The tables are recreated after sp_addtype, and the
// view and procedure come after the last table.
TEST(DropCreatePhases, ChangedUserTypeRebuildsItsUsers) {
  ScriptPair m;
  TUserDefinedType* oldType = testing::AddUserType(*m.target, "code", "int");
  testing::AddUserType(*m.source, "code", "bigint");
  for (TestDatabase* db : {m.source, m.target}) {
    for (const char* name : {"T1", "T2"}) {
      TSQLTable* table = ScriptPair::Table(*db, name);
      ScriptPair::Column(*table, "id");
      TSQLField* c = ScriptPair::Column(*table, "c", "int");
      c->IsUserType = true;
      c->TypeName = "code";
      // Usage is recorded only on the target type, which is the one being dropped.
      if (db == m.target) oldType->UsedByTables.Add(table);
    }
    auto* procedure =
        ScriptPair::Scripted<TSQLStoredProcedure>(*db, db->StoredProcedures, "P", "create procedure P @c code as select @c");
    auto* view = ScriptPair::Scripted<TView>(*db, db->Views, "V", "create view V as select c from T1");
    if (db == m.target) {
      oldType->UsedByProcedures.Add(procedure);
      oldType->UsedByViews.Add(view);
    }
  }
  m.Build();
  ASSERT_TRUE(m.comparator.ScriptComplete);
  std::ptrdiff_t dropProcedure = m.Find("drop procedure [dbo].[P]");
  std::ptrdiff_t dropView = m.Find("drop view [dbo].[V]");
  std::ptrdiff_t copy1 = m.Find("into [_TmpTable_1]");
  std::ptrdiff_t drop1 = m.Find("drop table [dbo].[T1]");
  std::ptrdiff_t drop2 = m.Find("drop table [dbo].[T2]");
  std::ptrdiff_t dropType = m.Find("exec sp_droptype code");
  std::ptrdiff_t createType = m.Find("exec sp_addtype @typename = code, @phystype = 'bigint', @nulltype = 'not null', @owner = 'dbo'");
  std::ptrdiff_t create1 = m.Find("create table [dbo].[T1] (");
  std::ptrdiff_t create2 = m.Find("create table [dbo].[T2] (");
  std::ptrdiff_t createView = m.Find("create view V as select c from T1");
  std::ptrdiff_t createProcedure = m.Find("create procedure P @c code as select @c");
  for (std::ptrdiff_t at : {dropProcedure, dropView, copy1, drop1, drop2, dropType, createType, create1, create2,
                            createView, createProcedure})
    ASSERT_GE(at, 0);
  EXPECT_LT(dropProcedure, dropView);
  EXPECT_LT(dropView, copy1);
  EXPECT_LT(copy1, drop1);
  EXPECT_LT(drop1, drop2);
  EXPECT_LT(drop2, dropType);
  EXPECT_LT(dropType, createType);
  EXPECT_LT(createType, create1);
  EXPECT_LT(create2, createView);
  EXPECT_LT(create2, createProcedure);
  // T2 is refilled only after it is created again. Both copies, _TmpTable_1 and _TmpTable_2, are
  // dropped at the end.
  EXPECT_GT(m.Find("insert into [dbo].[T2] ("), create2);
  // The copies of tables rebuilt on request are dropped as well.
  EXPECT_GE(m.Find("drop table [_TmpTable_1]"), 0);
  EXPECT_GE(m.Find("drop table [_TmpTable_2]"), 0);
}

// The target has a column old that the source lacks. The table grant and the grant on name are
// restored after the refill, but the grant on old is absent because that column no longer exists.
TEST(DropCreatePhases, PermissionsOfARebuiltTable) {
  ResizedColumn m(20, 10);
  TSQLField* removed = ScriptPair::Column(*m.t, "old", "int");
  (void)removed;
  for (const auto& [column, text] : {std::pair<std::string, std::string>{"", "grant select on [dbo].[T] to [public]"},
                                     {"old", "grant update ([old]) on [dbo].[T] to [public]"},
                                     {"name", "grant update ([name]) on [dbo].[T] to [public]"}}) {
    auto* permission = ModelPair::Add<TPermission>(*m.target, m.target->Permissions, "T");
    permission->ColumnName = column;
    permission->CreateScript = {text};
  }
  m.Build();
  std::ptrdiff_t back = m.Find("insert into [dbo].[T] (");
  EXPECT_GT(m.Find("grant select on [dbo].[T] to [public]"), back);
  EXPECT_GT(m.Find("grant update ([name]) on [dbo].[T] to [public]"), back);
  EXPECT_EQ(m.Find("grant update ([old]) on [dbo].[T] to [public]"), -1);
}

// A permission whose object is in neither model makes Build throw this message, and the comparator
// state still ends at csDone.
TEST(DropCreatePhases, PermissionOnAnUnknownObjectStopsTheBuild) {
  ScriptPair m;
  auto* permission = ModelPair::Add<TPermission>(*m.target, m.target->Permissions, "Gone");
  permission->CreateScript = {"grant select on [dbo].[Gone] to [public]"};
  EXPECT_EQ(ErrorOf([&] { m.Build(); }), "procedure TDatabaseComparator.RestorePermissions : [Gone].[dbo] not found!");
  EXPECT_EQ(m.comparator.ComparatorState, csDone);
}

// With the drop option for procedures cleared, a differing procedure is neither dropped nor
// created again. With the drop option for tables cleared, a changed table is not rebuilt at all:
// there is no copy, no drop and no create.
TEST(DropCreatePhases, DropOptionsClearKeepObjects) {
  {
    ScriptPair m;
    m.comparator.Options.ScriptOptions.Exclude(TScriptOption::soDropNonExistingProcedures);
    ScriptPair::Scripted<TSQLStoredProcedure>(*m.source, m.source->StoredProcedures, "P", "create procedure P as select 2");
    ScriptPair::Scripted<TSQLStoredProcedure>(*m.target, m.target->StoredProcedures, "P", "create procedure P as select 1");
    m.Build();
    EXPECT_EQ(m.Find("drop procedure [dbo].[P]"), -1);
    EXPECT_EQ(m.Find("create procedure P as select 2"), -1);
  }
  {
    ResizedColumn m(20, 10);
    m.comparator.Options.ScriptOptions.Exclude(TScriptOption::soDropNonExistingTables);
    m.Build();
    EXPECT_EQ(m.Find("drop table [dbo].[T]"), -1);
    EXPECT_EQ(m.Find("select "), -1);
    EXPECT_EQ(m.Find("create table [dbo].[T] ("), -1);
  }
}

// BuildScript is run again without a new Compare. Unticking the target-only table is enough to
// remove its drop, so its rows are kept.
TEST(DropCreatePhases, UntickedTargetOnlyTableKeepsItsRows) {
  ScriptPair m;
  TSQLTable* t = ScriptPair::Table(*m.target, "Old");
  ScriptPair::Column(*t, "id");
  m.comparator.Compare();
  m.comparator.BuildScript();
  EXPECT_GE(m.Find("drop table [dbo].[Old]"), 0);
  t->Checked = false;
  m.comparator.BuildScript();
  EXPECT_EQ(m.Find("drop table [dbo].[Old]"), -1);
}

// Each drop routine rejects a description that does not belong to it and throws a message that
// joins the text "invalid Description" directly to the argument, with no space between them.
TEST(DropCreatePhases, InvalidDescriptions) {
  ScriptPair m;
  TScriptBuilder builder(m.comparator);
  EXPECT_EQ(ErrorOf([&] { builder.DropTablesObjects(*m.target, "Views"); }),
            "procedure TDatabaseComparator.DropTablesObjects: invalid DescriptionViews");
  EXPECT_EQ(ErrorOf([&] { builder.DropViewsObjects(*m.target, "Indexes"); }),
            "procedure TDatabaseComparator.DropViewsObjects: invalid DescriptionIndexes");
  EXPECT_EQ(ErrorOf([&] { builder.DropAndUnBind(*m.target, {}, "Triggers"); }),
            "procedure TDatabaseComparator.DropAndUnBind: invalid DescriptionTriggers");
}

}  // namespace
}  // namespace dbv
