// What statements do to the catalog and to the rows of its tables, each
// expected value worked out by hand from the statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "apply_fixture.h"

namespace dbv::testing {
namespace {

// Returns the first note with this effect and column; the empty default matches notes that name no
// column, such as RowsDropped. The pointer points into result, so result must outlive it.
const TDataNote* FindNote(const TApplyResult& result, TDataEffect effect, const std::string& column = {}) {
  for (const TDataNote& note : result.Data)
    if (note.Effect == effect && note.Column == column) return &note;
  return nullptr;
}

// Flattens every note into one text, streamed after a failed expectation to show what the applier
// reported.
std::string AllNotes(const TApplyResult& result) {
  std::string text;
  for (const TApplyNote& note : result.Refused) text += "refused: " + NoteText(note) + "\n";
  for (const TApplyNote& note : result.NotSimulated) text += "not simulated: " + NoteText(note) + "\n";
  for (const TDataNote& note : result.Data)
    text += std::string(DataEffectText(note.Effect)) + ": " + note.Table + " " + note.Column + ": " + note.Detail + "\n";
  return text;
}

// The rebuild the synchronisation script writes, by hand: rows into a work
// table, the table dropped and created anew, the rows copied back.
const char* kRebuild =
    "drop view [dbo].[vParent]\ngo\n"
    "select [Id], [Name], [Code], [Kind] into [_TmpTable_1] from [dbo].[Parent]\ngo\n"
    "alter table [dbo].[Child] drop constraint [FK_Child_Parent]\ngo\n"
    "drop table [dbo].[Parent]\ngo\n"
    "create table [dbo].[Parent] (\n  [Id] int identity(1, 1) not null,\n  [Name] [varchar](40) not null,\n"
    "  [Code] [varchar](10) null,\n  [Kind] kind null,\n  [Added] [int] null\n)\ngo\n"
    "set IDENTITY_INSERT [dbo].[Parent] ON\ngo\n"
    "insert into [dbo].[Parent] ([Id], [Name], [Code], [Kind])\nselect [Id], Convert([varchar](40), [Name]), [Code], [Kind]\n"
    "from _TmpTable_1\ngo\n"
    "set IDENTITY_INSERT [dbo].[Parent] OFF\ngo\n"
    "alter table [dbo].[Parent] with nocheck add constraint [PK_Parent] primary key clustered ([Id])\ngo\n"
    "alter table [dbo].[Child] add constraint [FK_Child_Parent] foreign key ([ParentId]) references [dbo].[Parent] ([Id])\ngo\n"
    "create view dbo.vParent with schemabinding as select Id, Name from dbo.Parent\ngo\n"
    "drop table [_TmpTable_1]\ngo\n";

// Name is varchar(50) in SmallCatalog and the script recreates it as varchar(40), hence the cut
// note; the rows return from _TmpTable_1, so nothing counts as dropped and their origin still
// names the old table.
TEST(ApplyRows, ARebuildThroughAWorkTableKeepsTheRowsAndSaysWhatANarrowingCuts) {
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(SmallCatalog(), kRebuild, &after);
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  EXPECT_TRUE(result.NotSimulated.empty()) << AllNotes(result);
  EXPECT_EQ(FindNote(result, TDataEffect::RowsDropped), nullptr) << AllNotes(result);
  const TDataNote* cut = FindNote(result, TDataEffect::ValuesMayBeCut, "Name");
  ASSERT_NE(cut, nullptr) << AllNotes(result);
  EXPECT_EQ(cut->Table, "[dbo].[Parent]");
  EXPECT_EQ(cut->Detail, "converted to varchar(40): values longer than 40 characters are cut");
  const TCatalogTable* parent = after.Table({"dbo", "Parent"});
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->Rows->Origin, "[dbo].[Parent]");
  EXPECT_EQ(parent->Column("Name")->Length, 40);
  EXPECT_EQ(after.Table({"dbo", "_TmpTable_1"}), nullptr);
  // The rule bound to Code and the type's default of Kind went with the old
  // table; the new Kind takes the type's default again, Code has no rule.
  EXPECT_TRUE(parent->Column("Code")->Rule.Empty());
  EXPECT_EQ(parent->Column("Kind")->Default.Name, "d_zero");
}

// Child is among the default kept tables, so losing its rows is reported as not expected.
TEST(ApplyRows, ATableDroppedWithoutACopyLosesItsRows) {
  const TApplyResult result =
      ApplyTo(SmallCatalog(), "alter table dbo.Child drop constraint FK_Child_Parent\ngo\ndrop table dbo.Child\ngo\n");
  const TDataNote* lost = FindNote(result, TDataEffect::RowsDropped);
  ASSERT_NE(lost, nullptr) << AllNotes(result);
  EXPECT_EQ(lost->Table, "[dbo].[Child]");
  EXPECT_FALSE(lost->Expected);
}

// Only Parent is passed as kept, so the loss of Child's rows is marked expected.
TEST(ApplyRows, ATableTheSourceLacksIsExpectedToGo) {
  const TApplyResult result = ApplyTo(SmallCatalog(), "drop table dbo.Child\ngo\n", nullptr, {{"dbo", "Parent"}});
  const TDataNote* lost = FindNote(result, TDataEffect::RowsDropped);
  ASSERT_NE(lost, nullptr) << AllNotes(result);
  EXPECT_TRUE(lost->Expected);
}

// The copy back multiplies Id by 10, which replaces its values; the later UPDATE is reported
// against Code with the expression it sets.
TEST(ApplyRows, AColumnLeftOutOfTheCopyAndValuesSetByAnExpressionAreNamed) {
  const TApplyResult result = ApplyTo(SmallCatalog(),
                                      "select Id, ParentId into dbo.Work from dbo.Child\ngo\ndrop table dbo.Child\ngo\n"
                                      "create table dbo.Child (Id int not null, ParentId int not null)\ngo\n"
                                      "insert into dbo.Child (Id, ParentId) select Id * 10, ParentId from dbo.Work\ngo\n"
                                      "drop table dbo.Work\ngo\nupdate dbo.Parent set Code = upper(Code)\ngo\n");
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  const TDataNote* replaced = FindNote(result, TDataEffect::ValuesReplaced, "Id");
  ASSERT_NE(replaced, nullptr) << AllNotes(result);
  EXPECT_EQ(replaced->Detail, "replaced by Id * 10");
  const TDataNote* updated = FindNote(result, TDataEffect::ValuesReplaced, "Code");
  ASSERT_NE(updated, nullptr) << AllNotes(result);
  EXPECT_EQ(updated->Detail, "UPDATE sets upper(Code)");
}

// r_code is bound to the new Child.ParentId between the create and the insert, so the copied
// values meet the rule; the detail is matched as a substring because the note may say more.
TEST(ApplyRows, ARuleBoundBeforeTheCopyBackMayFailIt) {
  const TApplyResult result =
      ApplyTo(SmallCatalog(),
              "select Id, ParentId into dbo.Work from dbo.Child\ngo\ndrop table dbo.Child\ngo\n"
              "create table dbo.Child (Id int not null, ParentId int not null)\ngo\n"
              "exec sp_bindrule 'r_code', 'Child.ParentId'\ngo\n"
              "insert into dbo.Child (Id, ParentId) select Id, ParentId from dbo.Work\ngo\ndrop table dbo.Work\ngo\n");
  const TDataNote* risk = FindNote(result, TDataEffect::CopyMayFail, "ParentId");
  ASSERT_NE(risk, nullptr) << AllNotes(result);
  EXPECT_NE(risk->Detail.find("the rule [dbo].[r_code] is bound before the rows are copied back"), std::string::npos);
}

// The rollback restores the catalog from before the transaction, so Child exists again and its
// drop leaves no data note.
TEST(ApplyRows, ARollbackUndoesTheTransaction) {
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(SmallCatalog(),
                                      "begin transaction\ngo\ndrop table dbo.Child\ngo\nrollback\ngo\n", &after);
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  EXPECT_NE(after.Table({"dbo", "Child"}), nullptr);
  EXPECT_EQ(FindNote(result, TDataEffect::RowsDropped), nullptr) << AllNotes(result);
}

// a takes the type's rule when created; b gets its own binding, and sp_unbindrule on the type then
// clears only the inherited one. The type's default d_zero is untouched by the rule unbinding.
TEST(ApplyCatalog, BindingsFollowTheTypeTheyAreBoundTo) {
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(SmallCatalog(),
                                      "exec sp_bindrule '[r_code]', kind\ngo\n"
                                      "create table dbo.T (a kind null, b kind null)\ngo\n"
                                      "exec sp_bindrule '[r_code]', '[T].[b]'\ngo\n"
                                      "exec sp_unbindrule kind\ngo\n",
                                      &after);
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  const TCatalogTable* t = after.Table({"dbo", "T"});
  ASSERT_NE(t, nullptr);
  // a inherited the type's rule and lost it with the type's unbinding; b had
  // its own binding and keeps it.
  EXPECT_TRUE(t->Column("a")->Rule.Empty());
  EXPECT_EQ(t->Column("b")->Rule.Name, "r_code");
  EXPECT_EQ(t->Column("a")->Default.Name, "d_zero");
  EXPECT_TRUE(after.UserType("kind")->Rule.Empty());
}

// Each guard is decided against the catalog: ann has no login or user, so both are added, sales
// already has a login, and pParent exists in SmallCatalog, so its drop runs. The last two batches
// open and commit a transaction and must not be left unsimulated.
TEST(ApplyCatalog, ConditionsOnTheSystemTablesAreEvaluated) {
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(
      SmallCatalog(),
      "if not exists (select * from master.dbo.syslogins where loginname = N'ann')\n  exec sp_addlogin N'ann'\n\n"
      "if not exists (select * from dbo.sysusers where name = N'ann'  and uid < 16382)\n"
      "  exec sp_grantdbaccess N'ann', N'ann'\n\n"
      "if not exists (select * from master.dbo.syslogins where loginname = N'sales')\n  exec sp_addlogin N'sales'\n"
      "go\n"
      "if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[pParent]') and "
      "OBJECTPROPERTY(id, N'IsProcedure') = 1)\ndrop procedure [dbo].[pParent]\ngo\n"
      "if (@@trancount = 0) begin transaction\ngo\nwhile (@@trancount > 0) commit\ngo\n",
      &after);
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  EXPECT_TRUE(result.NotSimulated.empty()) << AllNotes(result);
  EXPECT_TRUE(after.HasLogin("ann"));
  ASSERT_NE(after.User("ann"), nullptr);
  EXPECT_EQ(after.User("ann")->LoginName, "ann");
  EXPECT_EQ(after.Module({"dbo", "pParent"}), nullptr);
}

// Starting from SmallCatalog's GRANT SELECT to sales: the grant adds INSERT and UPDATE with grant
// option, DENY replaces the SELECT grant, the column grant adds UPDATE(Name) for public, and the
// revoke removes the INSERT entry. Sorting makes the check independent of the order the applier
// keeps.
TEST(ApplyCatalog, PermissionsFollowGrantDenyAndRevoke) {
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(SmallCatalog(),
                                      "GRANT INSERT, UPDATE ON [dbo].[Parent] TO [sales] WITH GRANT OPTION\n"
                                      "DENY SELECT ON dbo.Parent TO sales\n"
                                      "grant update (Name) on dbo.Parent to public\n"
                                      "revoke insert on dbo.Parent from sales cascade\ngo\n",
                                      &after);
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  std::vector<std::string> entries;
  for (const TCatalogPermission& p : after.Permissions)
    entries.push_back(p.ProtectType + " " + p.Action + (p.Column.empty() ? "" : "(" + p.Column + ")") + " " +
                      p.Grantee);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"DENY SELECT sales", "GRANT UPDATE(Name) public",
                                               "GRANT_W_GRANT UPDATE sales"}));
}

// SmallCatalog starts with both options on; the script turns QUOTED_IDENTIFIER off, and setuser
// makes sales the owner of p2 until setuser without a name returns to dbo before the trigger is
// created. The stored text ends before the batch separator.
TEST(ApplyCatalog, ObjectsTakeTheSessionOptionsAndOwnerOfTheirCreation) {
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(SmallCatalog(),
                                      "set quoted_identifier OFF\ngo\nsetuser N'sales'\ngo\n"
                                      "create procedure p2 as select 1\ngo\nsetuser\ngo\n"
                                      "create trigger tr_Parent on dbo.Parent for insert as\nreturn\ngo\n",
                                      &after);
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  const TCatalogModule* p2 = after.Module({"sales", "p2"});
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(p2->Text.Text, "create procedure p2 as select 1");
  EXPECT_EQ(p2->Text.Status, 0x20000000);  // ANSI_NULLS on, QUOTED_IDENTIFIER off
  ASSERT_EQ(after.Table({"dbo", "Parent"})->Triggers.size(), 1u);
  EXPECT_EQ(after.Table({"dbo", "Parent"})->Triggers[0].Name.Owner, "dbo");
}

// The view's columns take their names from the select list, the alias Label for the second, and
// the index built on the view refers to that alias.
TEST(ApplyCatalog, AnIndexedViewOfItsOwnTakesTheNamesOfItsSelectList) {
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(SmallCatalog(),
                                      "create view dbo.vNames with schemabinding as\nselect p.Id, Label = p.Name "
                                      "from dbo.Parent p\ngo\n"
                                      "create unique clustered index IXV_Names on dbo.vNames (Label)\ngo\n",
                                      &after);
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  const TCatalogModule* view = after.Module({"dbo", "vNames"});
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Columns.size(), 2u);
  EXPECT_EQ(view->Columns[0].Name, "Id");
  EXPECT_EQ(view->Columns[1].Name, "Label");
  ASSERT_EQ(view->Indexes.size(), 1u);
  EXPECT_EQ(view->Indexes[0].Columns, (std::vector<std::string>{"Label"}));
}

// The column rename keeps the column under its new name, and the table rename reaches Child's
// foreign key and SmallCatalog's single permission, both of which referred to Parent. The kept
// names list Parents, so the renamed table counts as the same rows.
TEST(ApplyCatalog, RenamesCarryTheRowsAndReferences) {
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(SmallCatalog(),
                                      "exec sp_rename '[dbo].[Parent].[Code]', 'Label', 'COLUMN'\ngo\n"
                                      "exec sp_rename 'dbo.Parent', 'Parents'\ngo\n",
                                      &after, {{"dbo", "Parents"}, {"dbo", "Child"}});
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  const TCatalogTable* parents = after.Table({"dbo", "Parents"});
  ASSERT_NE(parents, nullptr);
  ASSERT_NE(parents->Column("Label"), nullptr);
  EXPECT_EQ(after.Table({"dbo", "Child"})->ForeignKeys[0].RefTable.Name, "Parents");
  EXPECT_EQ(after.Permissions[0].Object.Name, "Parents");
  EXPECT_EQ(FindNote(result, TDataEffect::RowsDropped), nullptr) << AllNotes(result);
}

// A script as SQL Server 2000's own tools generate it, upper case, tabs,
// blanks before parentheses, guards on sysobjects.
TEST(ApplyCatalog, AGeneratedScriptOfTheServersToolsApplies) {
  // Uses CRLF line ends, tabs and blanks inside the statements, and if-exists guards on
  // sysobjects, all of which the applier must accept without refusing or skipping anything.
  const char* script =
      "if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[FK_Child_Parent]') and "
      "OBJECTPROPERTY(id, N'IsForeignKey') = 1)\r\n"
      "ALTER TABLE [dbo].[Child] DROP CONSTRAINT FK_Child_Parent\r\nGO\r\n\r\n"
      "if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[Child]') and "
      "OBJECTPROPERTY(id, N'IsUserTable') = 1)\r\ndrop table [dbo].[Child]\r\nGO\r\n\r\n"
      "CREATE TABLE [dbo].[Child] (\r\n\t[Id] [int] IDENTITY (1, 1) NOT NULL ,\r\n"
      "\t[ParentId] [int] NOT NULL ,\r\n\t[Note] [varchar] (200) COLLATE SQL_Latin1_General_CP1_CI_AS NULL \r\n"
      ") ON [ARCHIVE]\r\nGO\r\n\r\n"
      "ALTER TABLE [dbo].[Child] WITH NOCHECK ADD \r\n\tCONSTRAINT [PK_Child] PRIMARY KEY  CLUSTERED \r\n\t(\r\n"
      "\t\t[Id]\r\n\t)  ON [ARCHIVE] \r\nGO\r\n\r\n"
      "ALTER TABLE [dbo].[Child] ADD \r\n\tCONSTRAINT [DF_Child_Note] DEFAULT ('') FOR [Note]\r\nGO\r\n\r\n"
      "ALTER TABLE [dbo].[Child] ADD \r\n\tCONSTRAINT [FK_Child_Parent] FOREIGN KEY \r\n\t(\r\n\t\t[ParentId]\r\n"
      "\t) REFERENCES [dbo].[Parent] (\r\n\t\t[Id]\r\n\t)\r\nGO\r\n\r\n"
      "SET QUOTED_IDENTIFIER ON \r\nGO\r\nSET ANSI_NULLS ON \r\nGO\r\n\r\n"
      "CREATE PROCEDURE dbo.pChild AS select Id from dbo.Child\r\nGO\r\n"
      "SET QUOTED_IDENTIFIER OFF \r\nGO\r\nSET ANSI_NULLS ON \r\nGO\r\n\r\n"
      "GRANT  SELECT ,  INSERT  ON [dbo].[Child]  TO [public]\r\nGO\r\n";
  // Only Parent is kept, so the dropped Child is expected to lose its rows.
  TSchemaCatalog after;
  const TApplyResult result = ApplyTo(SmallCatalog(), script, &after, {{"dbo", "Parent"}});
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  EXPECT_TRUE(result.NotSimulated.empty()) << AllNotes(result);
  const TCatalogTable* child = after.Table({"dbo", "Child"});
  ASSERT_NE(child, nullptr);
  // The ON clause of the create names the table's file group, and the separate ON of the primary
  // key names the index's.
  EXPECT_EQ(child->FileGroup, "ARCHIVE");
  ASSERT_EQ(child->Columns.size(), 3u);
  EXPECT_EQ(child->Columns[0].TypeName, "int identity");
  EXPECT_EQ(child->Columns[2].Length, 200);
  EXPECT_EQ(child->Columns[2].DefaultText, "('')");
  ASSERT_EQ(child->Indexes.size(), 1u);
  EXPECT_EQ(child->Indexes[0].FileGroup, "ARCHIVE");
  EXPECT_TRUE(child->Indexes[0].Clustered);
  ASSERT_EQ(child->ForeignKeys.size(), 1u);
  EXPECT_EQ(child->ForeignKeys[0].RefColumns, (std::vector<std::string>{"Id"}));
  // Against p2's status in the earlier test, only QUOTED_IDENTIFIER differs, since it was on here
  // when pChild was created; the later SET OFF does not change the stored status.
  EXPECT_EQ(after.Module({"dbo", "pChild"})->Text.Status, 0x60000000);  // both options on
  // SmallCatalog grants nothing to public, so both entries come from the script's SELECT and
  // INSERT grant.
  EXPECT_EQ(std::count_if(after.Permissions.begin(), after.Permissions.end(),
                          [](const TCatalogPermission& p) { return p.Grantee == "public"; }),
            2);
  // The old Child went with its rows; the source has no such table to keep.
  const TDataNote* gone = FindNote(result, TDataEffect::RowsDropped);
  ASSERT_NE(gone, nullptr) << AllNotes(result);
  EXPECT_TRUE(gone->Expected);
}

}  // namespace
}  // namespace dbv::testing
