/*
 * Tests how objects in a source and target model pair build their create, compare and sync
 * scripts. They also check when a setuser switch must wrap the text, and how objects behave when
 * checked or unchecked. Each test builds a fresh ModelPair, adds objects through ModelPair::Add
 * and sets fields directly before reading a derived result. Several results depend on state held
 * elsewhere, such as the target's CurrentUser and its roles, or the comparator's Options and
 * ComparatorState, so these are set before the getter is called. Later tests cover name quoting,
 * kind captions, side lookup, FindObject matching, mark resets, recompare flags, and user copies
 * and role names.
 */
#include <gtest/gtest.h>

#include "model/database.h"
#include "support/model_fixture.h"

namespace dbv {
namespace {

using testing::ModelPair;

// Adds a procedure named p with the given owner to the database's StoredProcedures. The same lines
// go into both Definition and CreateScript, so the compare text and the create script start from
// identical text.
TSQLStoredProcedure* AddProcedure(TCustomSQLDatabase& db, const std::string& owner, const Lines& text) {
  auto* p = ModelPair::Add<TSQLStoredProcedure>(db, db.StoredProcedures, "p", owner);
  p->Definition = text;
  p->CreateScript = text;
  return p;
}

// A target login "alice" that is neither sysadmin, db_owner nor db_ddladmin.
struct RestrictedTarget : ModelPair {
  // Makes alice the target's current user with only db_datareader, so the setuser tests run as a
  // login without owner rights. sales is added on both sides so that this owner exists in each
  // model.
  RestrictedTarget() {
    target->CurrentUser = AddUser(*target, "alice", {TDbRole::db_datareader});
    AddUser(*source, "sales");
    AddUser(*target, "sales");
  }
};

TEST(SetUser, OwnerNamedInTheTextOfAnObjectOfAnotherUserIsWrapped) {
  RestrictedTarget m;
  TSQLStoredProcedure* p = AddProcedure(*m.source, "sales", {"CREATE PROCEDURE sales.p AS", "select 1"});
  // The text names sales.p, so the owner prefix is found in the definition.
  EXPECT_TRUE(p->DefinitionNamesOwner());
  EXPECT_TRUE(p->NeedsSetUser());
  // The owner switch comes first, then the bare text, then a switch back with an empty setuser.
  // Each step is followed by go and a blank line.
  Lines expected{"setuser N'sales'", "go", "", "CREATE PROCEDURE sales.p AS", "select 1", "go", "", "setuser "};
  EXPECT_EQ(p->GetCreateScript(), expected);
  EXPECT_EQ(p->GetCreateScript(), expected);  // already wrapped: unchanged
  EXPECT_EQ(p->GetCompareText(), p->Definition);  // a procedure compares its bare text
}

TEST(SetUser, TextWithoutOwnerPrefixStillNeedsTheSwitchForAnotherOwner) {
  RestrictedTarget m;
  // The bare name p carries no owner prefix. The object's owner sales still differs from the
  // restricted current user, so the switch is still expected.
  TSQLStoredProcedure* p = AddProcedure(*m.source, "sales", {"CREATE PROCEDURE p AS select 1"});
  EXPECT_FALSE(p->DefinitionNamesOwner());
  EXPECT_TRUE(p->NeedsSetUser());
}

TEST(SetUser, DboObjectWithDbOwnerPartnerSwitchesToTheEmptyUser) {
  ModelPair m;
  // With a db_owner current user in the target, a dbo-owned procedure is expected to need the
  // switch, and the switch names the empty user.
  m.target->CurrentUser = ModelPair::AddUser(*m.target, "alice", {TDbRole::db_owner});
  TSQLStoredProcedure* p = AddProcedure(*m.source, "dbo", {"CREATE PROC p AS select 1"});
  EXPECT_TRUE(p->NeedsSetUser());
  EXPECT_EQ(p->GetCreateScript().front(), "setuser N''");
}

TEST(SetUser, OwnerNameWithQuoteIsEscaped) {
  RestrictedTarget m;
  // The owner must exist among the source users. Its single quote is doubled inside the N''
  // literal, as T-SQL string escaping requires.
  ModelPair::AddUser(*m.source, "o'neil");
  TSQLStoredProcedure* p = AddProcedure(*m.source, "o'neil", {"CREATE PROCEDURE p AS select 1"});
  EXPECT_EQ(p->GetCreateScript().front(), "setuser N'o''neil'");
}

TEST(DefinitionNamesOwner, RecognisesOwnerPrefixesByKind) {
  ModelPair m;
  struct Case {
    Lines text;
    bool expected;
  } cases[] = {
      {{"CREATE PROC [dbo].p AS select 1"}, true},
      {{"create procedure DBO.p as select 1"}, true},
      {{"  CREATE   PROCEDURE", "dbo.p AS select 1"}, false},  // leading blank of an indented line stays
      {{"CREATE PROCEDURE p AS select a.b from t a"}, false},
      {{"CREATE PROCEDURE p AS select 1"}, false},
  };
  // Each case adds a new dbo procedure and checks the prefix test. [dbo]. and DBO. count as owner
  // prefixes. A dbo. that starts the second line of an indented header does not count, and neither
  // does an a.b alias reference in the body.
  for (auto& c : cases) {
    TSQLStoredProcedure* p = AddProcedure(*m.source, "dbo", c.text);
    EXPECT_EQ(p->DefinitionNamesOwner(), c.expected) << c.text[0];
  }
  // A default whose text names dbo.d is still expected to report false, so the prefix check
  // depends on the object kind.
  auto* d = ModelPair::Add<TDefault>(*m.source, m.source->Defaults, "d");
  d->Definition = {"CREATE DEFAULT dbo.d AS 0"};
  EXPECT_FALSE(d->DefinitionNamesOwner());
}

TEST(Selection, EncryptedSourceObjectCannotBeScripted) {
  ModelPair m;
  TSQLStoredProcedure* p = AddProcedure(*m.source, "dbo", {"CREATE PROCEDURE p AS select 1"});
  // Marking the procedure encrypted replaces both its create script and its compare text with the
  // single placeholder line, and makes it impossible to script.
  p->Encrypted = true;
  EXPECT_EQ(p->GetCreateScript(), Lines{"-- <encrypted>"});
  EXPECT_EQ(p->GetCompareText(), Lines{"-- <encrypted>"});
  EXPECT_FALSE(p->MayScript());
  // Both IsChecked and the raw Checked field are expected to be false, so an object that may not
  // be scripted is not left selected.
  EXPECT_FALSE(p->IsChecked());
  EXPECT_FALSE(p->Checked);
}

TEST(Selection, SetCheckedFollowsTheStatus) {
  ModelPair m;
  TSQLStoredProcedure* p = AddProcedure(*m.source, "dbo", {"CREATE PROCEDURE p AS select 1"});
  // With osEqual the object is expected to stay checked whatever value is passed, even after
  // Checked was cleared by hand. With osDifferent the passed value is taken. With osUndecided it
  // is expected to stay unchecked even when true is passed.
  p->Status = osEqual;
  p->SetChecked(false);
  EXPECT_TRUE(p->Checked);
  p->Checked = false;
  p->SetChecked(true);
  EXPECT_TRUE(p->Checked);
  p->Status = osDifferent;
  p->SetChecked(false);
  EXPECT_FALSE(p->Checked);
  p->Status = osUndecided;
  p->SetChecked(true);
  EXPECT_FALSE(p->Checked);
}

TEST(Selection, UncheckingClearsExtendedPropertiesAndSelectingAChildSelectsANewParent) {
  ModelPair m;
  auto* table = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "Orders");
  table->Status = osOneSideOnly;
  table->Checked = false;
  auto* trigger = ModelPair::Add<TTrigger>(*m.source, table->Triggers, "trg");
  trigger->Parent = table;
  trigger->Status = osOneSideOnly;
  trigger->Checked = false;
  // The table exists only on the source side and is unchecked. Checking its trigger is expected to
  // check the table as well.
  trigger->SetChecked(true);
  EXPECT_TRUE(trigger->Checked);
  EXPECT_TRUE(table->Checked);

  auto* property = ModelPair::Add<TExtendedProperty>(*m.source, table->ExtendedProperties(), "MS_Description");
  property->Parent = table;
  // Unchecking the table is expected to uncheck its extended property along with it.
  table->SetChecked(false);
  EXPECT_FALSE(table->Checked);
  EXPECT_FALSE(property->Checked);
}

TEST(Naming, QualifiedNamesAndCaptions) {
  ModelPair m;
  // The closing bracket inside the name is doubled within the brackets, and the table is qualified
  // with the owner dbo.
  auto* table = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "Order]s");
  EXPECT_EQ(table->GetQualifiedName(), "[dbo].[Order]]s]");
  // The empty last argument leaves the constraint without an owner, so its qualified name is the
  // bracketed name alone.
  auto* check = ModelPair::Add<TCheckConstraint>(*m.source, table->CheckConstraints, "ck", "");
  EXPECT_EQ(check->GetQualifiedName(), "[ck]");
  // A collation script's qualified name is its plain, unbracketed name, and its kind caption is
  // empty.
  auto* collation = ModelPair::Add<TCollateScript>(*m.source, m.source->CollateScripts, "Collation info", "");
  EXPECT_EQ(collation->GetQualifiedName(), "Collation info");
  EXPECT_EQ(table->KindCaption(), "Table");
  EXPECT_EQ(collation->KindCaption(), "");
  auto* index = ModelPair::Add<TSQLIndex>(*m.source, table->Indexes, "PK");
  const char* captions[] = {"Primary Key", "Unique Key", "Unique Constraint", "Index"};
  // IndexKind values 0 to 3 are expected to map to the captions in this order; 0 is the primary
  // key.
  for (std::uint8_t k = 0; k < 4; ++k) {
    index->IndexKind = k;
    EXPECT_EQ(index->KindCaption(), captions[k]);
  }
}

TEST(Naming, SideOfAnObjectWithoutModelIsReported) {
  std::string message;
  // MessageSink is a shared static hook. The test captures messages through it and resets it to
  // null afterwards so that later tests do not write into the captured string.
  TCustomSQLObject::MessageSink() = [&](const std::string& text) { message = text; };
  TSQLTable orphan;
  orphan.Name = "t";
  // A table not attached to any database reports side 2 and sends the message. A table added to
  // the target model reports side 1.
  EXPECT_EQ(orphan.GetSide(), 2);
  EXPECT_EQ(message, "For the object: t database is not assigned!");
  TCustomSQLObject::MessageSink() = nullptr;
  ModelPair m;
  EXPECT_EQ(ModelPair::Add<TSQLTable>(*m.target, m.target->Tables, "t")->GetSide(), 1);
}

TEST(OptionGates, ScriptOptionsApplyOnlyWhileScripting) {
  ModelPair m;
  TSQLStoredProcedure* p = AddProcedure(*m.source, "dbo", {"CREATE PROCEDURE p AS select 1"});
  auto* permission = ModelPair::Add<TPermission>(*m.source, m.source->Permissions, "p");
  permission->CreateScript = {"GRANT EXECUTE", " on [dbo].[p] to [public]"};
  // With empty ScriptOptions, IsKindScripted is expected to stay true until the comparator enters
  // csScripting. After that, procedures are not scripted and their sync create script is empty.
  m.comparator.Options.ScriptOptions = {};
  EXPECT_TRUE(p->IsKindScripted());  // not scripting yet
  m.comparator.ComparatorState = csScripting;
  EXPECT_FALSE(p->IsKindScripted());
  EXPECT_TRUE(p->GetSyncCreateScript().empty());
  // Permissions are expected to be scripted even with no script options. Their sync script is the
  // create script followed by go and a blank line.
  EXPECT_TRUE(permission->IsKindScripted());
  EXPECT_EQ(permission->GetSyncCreateScript(), (Lines{"GRANT EXECUTE", " on [dbo].[p] to [public]", "go", ""}));
  EXPECT_FALSE(permission->IsKindDroppedWhenMissing());

  auto* table = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "t");
  auto* key = ModelPair::Add<TForeignKey>(*m.source, table->ForeignKeys, "fk");
  // soDropNonExistingTables alone makes both the key and the table droppable when missing. The
  // key's sync drop script is its two lines plus go and a blank line, four in all.
  m.comparator.Options.ScriptOptions = {TScriptOption::soScriptFKs, TScriptOption::soDropNonExistingTables};
  EXPECT_TRUE(key->IsKindDroppedWhenMissing());
  key->DropScript = {"alter table [dbo].[t]", "  drop constraint [fk]"};
  EXPECT_EQ(key->GetSyncDropScript().size(), 4u);
  EXPECT_TRUE(table->IsKindDroppedWhenMissing());
  // With soDropNonExistingFKs but no table drop option, keys stay droppable and tables do not.
  m.comparator.Options.ScriptOptions = {TScriptOption::soScriptTables, TScriptOption::soDropNonExistingFKs};
  EXPECT_TRUE(key->IsKindDroppedWhenMissing());
  EXPECT_FALSE(table->IsKindDroppedWhenMissing());
}

TEST(Scripts, EncryptedCreateScriptCarriesTheClauseAndTheSchemaVersion) {
  ModelPair m;
  TSQLStoredProcedure* p = AddProcedure(*m.source, "dbo", {"CREATE PROCEDURE p AS", "select 1 -- note"});
  p->SchemaVersion = 7;
  // Encrypting procedures is expected to have several effects. WITH ENCRYPTION goes on its own
  // line before AS. The trailing -- comment is cut from the body line, keeping the space before
  // it. The script also gains an update of base_schema_ver to SchemaVersion 7, which sets the
  // comparator's system table flag.
  m.comparator.Options.EncryptOptions = {TEncryptOption::eoProcedures};
  m.comparator.Options.ScriptOptions = DefaultScriptOptions();
  m.comparator.ComparatorState = csScripting;
  EXPECT_TRUE(p->EncryptionRequested());
  Lines expected{"CREATE PROCEDURE p ",
                 "WITH ENCRYPTION ",
                 "AS",
                 "select 1 ",
                 "go",
                 "",
                 "",
                 "update sysobjects",
                 "set base_schema_ver = 7",
                 "where id = object_id('[dbo].[p]')",
                 "go",
                 ""};
  EXPECT_EQ(p->GetSyncCreateScript(), expected);
  EXPECT_TRUE(m.comparator.NeedsSystemTableUpdate);
}

TEST(Scripts, SetOptionLinesFollowTheCatalogStatus) {
  ModelPair m;
  TSQLStoredProcedure* p = AddProcedure(*m.source, "dbo", {});
  // For the procedure, this status value is expected to give ansi_nulls ON and quoted_identifier
  // OFF. For the rule, the other value gives only quoted_identifier ON. Both write into
  // CreateScript, which starts empty here.
  p->SysStatus = 0x20000000;
  p->AddSetOptionLines();
  EXPECT_EQ(p->CreateScript, (Lines{"set ansi_nulls ON", "set quoted_identifier OFF", "go", ""}));
  auto* rule = ModelPair::Add<TRule>(*m.source, m.source->Rules, "r");
  rule->SysStatus = 0x40000000;
  rule->AddSetOptionLines();
  EXPECT_EQ(rule->CreateScript, (Lines{"set quoted_identifier ON", "go", ""}));
}

TEST(Database, FindObjectRules) {
  ModelPair m;
  auto* table = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "Orders");
  auto* pk = ModelPair::Add<TSQLIndex>(*m.source, table->Indexes, "PK_Orders");
  pk->IndexKind = ikPrimaryKey;
  pk->Parent = table;
  auto* ix = ModelPair::Add<TSQLIndex>(*m.source, table->Indexes, "IX_Orders");
  ix->Parent = table;
  auto* property = ModelPair::Add<TExtendedProperty>(*m.source, table->ExtendedProperties(), "MS_Description");
  property->Key = "ms_descriptionUSERdboTABLEOrders";
  auto* check = ModelPair::Add<TCheckConstraint>(*m.source, table->CheckConstraints, "orders", "");
  check->Parent = table;

  // Name and owner match regardless of case. A primary key index is found by name and owner alone,
  // while a plain index is found only when its table name is also given.
  EXPECT_EQ(m.source->FindObject<TSQLIndex>("pk_orders", "DBO"), pk);
  EXPECT_EQ(m.source->FindObject<TSQLIndex>("ix_orders", "dbo"), nullptr);
  EXPECT_EQ(m.source->FindObject<TSQLIndex>("ix_orders", "dbo", "ORDERS"), ix);
  EXPECT_EQ(m.source->FindObject<TSQLIndex>("ix_orders", "dbo", "Lines"), nullptr);
  EXPECT_EQ(m.source->FindObject<TSQLTable>("ORDERS", "dbo"), table);
  EXPECT_EQ(m.source->FindObject<TSQLTable>("Orders", "sales"), nullptr);
  // Both the table and the check constraint are named orders; the lookup over the base type
  // returns the table.
  EXPECT_EQ(m.source->FindObject<TCustomSQLObject>("orders", "dbo"), table);  // registration order
  EXPECT_EQ(m.source->FindObject<TCheckConstraint>("orders", "anyone"), check);  // no owner: name alone
  // Extended properties are found only through their Key, and a Key that differs only in case
  // finds nothing.
  EXPECT_EQ(m.source->FindObject<TExtendedProperty>("ms_description", "dbo"), nullptr);
  EXPECT_EQ(m.source->FindObject<TExtendedProperty>("ms_description", "dbo", property->Key), property);
  EXPECT_EQ(m.source->FindObject<TExtendedProperty>("ms_description", "dbo", "ms_descriptionUSERdboTABLEorders"),
            nullptr);
}

TEST(Database, ResetCompareMarksAndLevels) {
  // The constructor argument 80 is the level the source reports once it has no partner.
  ModelPair m(80);
  auto* table = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "t");
  // SetDroppedForRecreate also sets EverDropped. ResetCompareMarks is expected to clear every mark
  // and empty the normalized script.
  table->SetDroppedForRecreate(true);
  table->Created = table->Rebuilt = table->RebuildPending = true;
  table->NormalizedCreateScript = {"x"};
  EXPECT_TRUE(table->EverDropped);
  m.source->ResetCompareMarks();
  EXPECT_FALSE(table->Dropped || table->EverDropped || table->DroppedForRecreate || table->Created ||
               table->Rebuilt || table->RebuildPending);
  EXPECT_TRUE(table->NormalizedCreateScript.empty());

  // While the source has a partner, its level is the target's 70. Without a partner it falls back
  // to 80.
  m.target->CompatibilityLevelValue = 70;
  EXPECT_EQ(m.source->CompatibilityLevel(), 70);
  m.source->Partner = nullptr;
  EXPECT_EQ(m.source->CompatibilityLevel(), 80);
}

TEST(Comparator, OptionsAndRecompare) {
  ModelPair m;
  m.comparator.NeedsRecompare = false;
  ComparisonOptions options = DefaultComparisonOptions();
  options.ScriptOptions.Include(TScriptOption::soScriptExtendedProperties);
  // Changing only a script option keeps NeedsRecompare false. Adding a compare option afterwards
  // sets it.
  m.comparator.SetOptions(options);
  EXPECT_FALSE(m.comparator.NeedsRecompare);
  options.CompareOptions.Include(TCompareOption::coCollate);
  m.comparator.SetOptions(options);
  EXPECT_TRUE(m.comparator.NeedsRecompare);
  EXPECT_TRUE(m.comparator.GetOptions().CompareOptions.Contains(TCompareOption::coCollate));
  // Once the server level is 70, coCollate is no longer reported by GetOptions, though it was set
  // before.
  m.target->CompatibilityLevelValue = 70;
  EXPECT_EQ(m.comparator.ServerVersion(), 70);
  EXPECT_FALSE(m.comparator.GetOptions().CompareOptions.Contains(TCompareOption::coCollate));
}

TEST(Users, RolesCopiesAndLookups) {
  ModelPair m;
  TUser* alice = ModelPair::AddUser(*m.source, "alice", {TDbRole::db_datareader}, {TServerRole::serveradmin});
  alice->LoginName = "DOMAIN\\alice";
  alice->IsNtName = true;
  EXPECT_FALSE(alice->IsSA());
  // The serveradmin server role is expected to allow system table updates even though alice is not
  // sa.
  EXPECT_TRUE(alice->CanUpdateSystemTables());
  // With the second argument true, the full domain login finds alice. The plain lookup of ALICE
  // finds nothing.
  EXPECT_EQ(m.source->Users.FindUser("DOMAIN\\alice", true), alice);
  EXPECT_EQ(m.source->Users.FindUser("ALICE"), nullptr);
  TUsers copies;
  CopyUsers(copies, m.source->Users);
  // CopyUsers yields two users with alice at index 1, and her login name, NT flag and database
  // roles are carried over.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1]->LoginName, "DOMAIN\\alice");
  EXPECT_TRUE(copies[1]->IsNtName);
  EXPECT_EQ(copies[1]->DbRoles, alice->DbRoles);
  EXPECT_EQ(RoleName(TDbRole::db_denydatawriter), "db_denydatawriter");
  EXPECT_EQ(RoleName(TServerRole::bulkadmin), "bulkadmin");
}

}  // namespace
}  // namespace dbv
