/*
 * Exercises the schema reader of TSQLDatabase against a fake connection that serves a fixture
 * schema, in three flavours: version 7 at level 70, and version 8 at levels 70 and 80. Each test
 * builds a Reading, which serves the fixture on the connection, records step captions and creates
 * the database. It then calls ReadSchema and checks the model it built: server facts, users,
 * tables and columns, indexes and keys, programmable objects and database-level objects.
 * Schema-file tests read a live schema into a temporary file with rmServerToFile, replay that file
 * with rmSchemaFile, and require the same dumped model with no statements sent. Error tests break
 * one link in the fixture and check the message ErrorOf extracts; the last tests cover
 * PrepareEmptyTarget and single reader decisions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "model/comparator_base.h"
#include "reader/database.h"
#include "support/model_dump.h"
#include "support/model_fixture.h"
#include "support/reading_conversation.h"
#include "support/schema_fixture.h"
#include "support/synthetic_schema.h"

namespace dbv {
namespace {

using testing::FakeConnection;
using testing::FxSchema;

// A server version string and compatibility level that parameterise both flavour suites;
// FlavourName builds test names from the first character of version and from level.
struct Flavour {
  const char* version;
  int level;
};

// Joins lines with CRLF between them and none after the last, so a definition stored as lines can
// be compared with the fixture's original text; {"a","b"} gives "a\r\nb" and an empty list gives
// an empty string.
std::string JoinCrLf(const Lines& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

// Test harness holding one fake connection, the message receiver and the database under test; db
// is declared last, so it is destroyed before the connection and receiver it points to.
class Reading {
 public:
  // The schema's result sets are served before the database exists, and the mode is set before the
  // file name because SetSchemaFileName checks that the file exists under rmSchemaFile and throws
  // otherwise; an empty file argument leaves the name unset.
  explicit Reading(const FxSchema& schema, TReadMode mode = rmServer, std::string file = {}) : schema_(schema) {
    testing::ServeSchema(connection, schema);
    // The lambda captures this, so a copied or moved Reading would still record steps into the
    // original object.
    receiver.OnStep = [this](TCustomSQLDatabase& db) { steps.push_back(db.StepCaption); };
    db = std::make_unique<TSQLDatabase>("SERVER1", &receiver, &connection, schema.databaseName);
    db->SetReadMode(mode);
    if (!file.empty()) db->SetSchemaFileName(file);
  }
  // Runs the whole reading; errors propagate to the caller, which ErrorOf relies on.
  void Read() { db->ReadSchema(); }
  // True when any query text sent to the connection contains fragment as a substring; used to
  // check which catalog tables a flavour touches.
  bool Asked(const std::string& fragment) const {
    return std::any_of(connection.queried.begin(), connection.queried.end(),
                       [&](const std::string& q) { return q.find(fragment) != std::string::npos; });
  }

  // A copy of the fixture, kept so tests can compare read definitions with the source text, for
  // example the long trigger and the GetCustomer procedure.
  FxSchema schema_;
  FakeConnection connection;
  TSQLMessageReceiver receiver;
  // Captions in the order OnStep fired them; the tests expect "Server Info" first and an empty
  // caption last.
  std::vector<std::string> steps;
  std::unique_ptr<TSQLDatabase> db;
};

// A version starting with '7' gives Sql7 and any other gives Sql2000, then the level is appended:
// {"8.00.194", 80} becomes "Sql2000Level80".
std::string FlavourName(const ::testing::TestParamInfo<Flavour>& param) {
  return std::string(param.param.version[0] == '7' ? "Sql7" : "Sql2000") + "Level" + std::to_string(param.param.level);
}

class ReadFlavourTest : public ::testing::TestWithParam<Flavour> {
 protected:
  // Is2000 tests the "8" prefix; Level80 also needs a level above 70, so of the three flavours
  // only {"8.00.194", 80} makes it true.
  bool Is2000() const { return std::string(GetParam().version).starts_with("8"); }
  bool Level80() const { return Is2000() && GetParam().level > 70; }
};

// Server facts, option masks and step captions differ by version: version 8 reports more steps and
// its own mask bits, collation and machine name.
TEST_P(ReadFlavourTest, ServerFactsOptionsAndSteps) {
  Reading r(testing::SampleSchema(GetParam().version, GetParam().level));
  r.Read();
  TSQLDatabase& db = *r.db;
  EXPECT_EQ(db.Server.Version.Major, Is2000() ? 8 : 7);
  EXPECT_EQ(db.Server.Version.Build, Is2000() ? 194 : 623);
  EXPECT_EQ(db.StepTotal, Is2000() ? 29 : 25);
  EXPECT_EQ(db.AnsiNullsMask, Is2000() ? 0x20000000u : 16u);
  EXPECT_EQ(db.QuotedIdentifierMask, Is2000() ? 0x40000000u : 8u);
  // A version 7 server always reports level 70, whatever the flavour's level says.
  EXPECT_EQ(db.CompatibilityLevelValue, Is2000() ? GetParam().level : 70);
  EXPECT_EQ(db.UserOptions, uoAnsiPadding | uoAnsiWarnings | uoQuotedIdentifier | uoNumericRoundAbort);
  // Version 7 falls back to the server name passed to the Reading constructor, while version 8
  // takes the machine name the fixture serves.
  EXPECT_EQ(db.Server.MachineName, Is2000() ? "[DBHOST]" : "SERVER1");
  EXPECT_EQ(db.Collation, Is2000() ? "SQL_Latin1_General_CP1_CI_AS" : "");
  EXPECT_EQ(db.CollateScripts.size(), Is2000() ? 1u : 0u);
  EXPECT_EQ(db.SelectIntoBulkCopyOn, Is2000());
  EXPECT_EQ(r.steps.front(), "Server Info");
  EXPECT_EQ(r.steps.back(), "");
  EXPECT_NE(std::find(r.steps.begin(), r.steps.end(), "Columns (User tables)"), r.steps.end());
  EXPECT_NE(std::find(r.steps.begin(), r.steps.end(), "Columns (Views)"), r.steps.end());
  // Functions and extended properties are queried only at Level80, so the step caption and the
  // queries must appear exactly when Level80 is true.
  EXPECT_EQ(std::find(r.steps.begin(), r.steps.end(), "Query Functions") != r.steps.end(), Level80());
  EXPECT_EQ(r.Asked("#functions") || r.Asked("FunctionName"), Level80());
  EXPECT_EQ(r.Asked("sysproperties"), Level80());
  // Statements: temporary tables built, the database made current.
  EXPECT_NE(std::find(r.connection.executed.begin(), r.connection.executed.end(), "use [shop]"),
            r.connection.executed.end());
  // Catalog queries name the database explicitly, and the database row is selected by its bare
  // name.
  EXPECT_TRUE(r.Asked("from [shop].[dbo].sysobjects"));
  EXPECT_TRUE(r.Asked("where name = 'shop'"));
}

// Users come with their logins, database and server roles, and the objects they own.
TEST_P(ReadFlavourTest, UsersRolesAndOwnedObjects) {
  Reading r(testing::SampleSchema(GetParam().version, GetParam().level));
  r.Read();
  TSQLDatabase& db = *r.db;
  ASSERT_EQ(db.Users.size(), 3u);
  TUser* ann = db.Users.FindUser("ann");
  ASSERT_NE(ann, nullptr);
  EXPECT_TRUE(ann->IsNtName);
  EXPECT_EQ(ann->LoginName, "DOMAIN\\ann");
  // Comparing Bits requires the role set to match exactly, not merely to contain both roles.
  EXPECT_EQ(ann->DbRoles.Bits(), (TDbRoles{TDbRole::db_datareader, TDbRole::db_denydatawriter}).Bits());
  TUser* bob = db.Users.FindUser("bob");
  EXPECT_EQ(bob->LoginName, "bob");
  EXPECT_TRUE(bob->ServerRoles.Contains(TServerRole::serveradmin));
  EXPECT_TRUE(bob->ServerRoles.Contains(TServerRole::bulkadmin));
  EXPECT_TRUE(bob->DbRoles.Contains(TDbRole::db_ddladmin));
  ASSERT_NE(db.CurrentUser, nullptr);
  EXPECT_EQ(db.CurrentUser->Name, "dbo");
  // The fixture's current user is dbo, which the model must treat as the system administrator.
  EXPECT_TRUE(db.CurrentUser->IsSA());
  // bob owns his Customers table.
  EXPECT_TRUE(std::any_of(bob->OwnedObjects.begin(), bob->OwnedObjects.end(),
                          [](TCustomSQLObject* o) { return o->Name == "Customers"; }));
}

// Tables are sorted, each gets a temporary name in that order, and every column keeps its type,
// identity, key, collation and default details.
TEST_P(ReadFlavourTest, TablesAndColumns) {
  Reading r(testing::SampleSchema(GetParam().version, GetParam().level));
  r.Read();
  TSQLDatabase& db = *r.db;
  ASSERT_EQ(db.Tables.size(), 4u);
  // Sorted by owner, then name; two tables named Customers with different owners.
  std::vector<std::string> order;
  // TempName numbers follow the sorted order, so [bob].[Customers] is _TmpTable_1 although dbo
  // tables appear elsewhere in the fixture.
  for (TSQLTable* t : db.Tables) order.push_back(t->GetQualifiedName() + " " + t->TempName);
  EXPECT_EQ(order, (std::vector<std::string>{"[bob].[Customers] _TmpTable_1", "[dbo].[Customers] _TmpTable_2",
                                             "[dbo].[OrderLines] _TmpTable_3", "[dbo].[Orders] _TmpTable_4"}));
  // The lookup ignores case of both name and owner: "customers" with "DBO" finds
  // [dbo].[Customers].
  TSQLTable* customers = db.FindObject<TSQLTable>("customers", "DBO");
  ASSERT_NE(customers, nullptr);
  EXPECT_EQ(customers->Fields.size(), 7u);
  EXPECT_TRUE(customers->HasFullTextIndex);
  TSQLField* id = customers->FieldByName("CustomerID");
  // For an identity column the word identity is part of both TypeName and SqlTypeName.
  EXPECT_EQ(id->TypeName, "int identity");
  EXPECT_EQ(id->SqlTypeName, "int identity");
  EXPECT_EQ(id->IdentitySeed, 100);
  EXPECT_EQ(id->IdentityIncrement, 5);
  EXPECT_EQ(id->PrimaryKeyOrdinal, 1);
  EXPECT_EQ(id->Container, customers);
  TSQLField* name = customers->FieldByName("Name");
  EXPECT_EQ(name->Length, 50);
  EXPECT_FALSE(name->Nullable);
  EXPECT_TRUE(name->FullTextIndexed);
  // Column collation is read only at Level80; the other flavours leave an empty name and id 0.
  EXPECT_EQ(name->Collation, Level80() ? "SQL_Latin1_General_CP1_CI_AS" : "");
  EXPECT_EQ(name->CollationId, Level80() ? 53256 : 0);
  EXPECT_EQ(customers->FieldByName("Code")->Length, 10);
  TSQLField* phone = customers->FieldByName("Phone");
  // A column of a user type keeps the type's name in TypeName and its base type in SqlTypeName.
  EXPECT_EQ(phone->TypeName, "phone");
  EXPECT_EQ(phone->SqlTypeName, "varchar");
  EXPECT_TRUE(phone->IsUserType);
  TSQLField* balance = customers->FieldByName("Balance");
  EXPECT_EQ(balance->Precision, 10);
  EXPECT_EQ(balance->Scale, 2);
  EXPECT_EQ(balance->Length, 12);
  EXPECT_EQ(balance->DefaultConstraintName, "DF_Customers_Balance");
  EXPECT_EQ(balance->DefaultText, "(0)");
  // AnsiPadding is read per column, so two columns of one table can differ.
  EXPECT_FALSE(customers->FieldByName("Status")->AnsiPadding);
  EXPECT_TRUE(customers->FieldByName("Region")->AnsiPadding);
  // Bound to a default object, not a constraint: neither name nor text.
  EXPECT_EQ(customers->FieldByName("Region")->DefaultConstraintName, "");
  EXPECT_EQ(customers->FieldByName("Region")->DefaultText, "");
  TSQLTable* orders = db.FindObject<TSQLTable>("Orders", "dbo");
  // PrimaryKeyOrdinal follows the key's column order, not the table's: OrderNo is first in the
  // key.
  EXPECT_EQ(orders->FieldByName("OrderNo")->PrimaryKeyOrdinal, 1);
  EXPECT_EQ(orders->FieldByName("OrderID")->PrimaryKeyOrdinal, 2);
  EXPECT_TRUE(orders->FieldByName("RowId")->IsRowGuidCol);
  EXPECT_TRUE(orders->FieldByName("Doubled")->IsComputed);
  EXPECT_EQ(orders->FieldByName("Doubled")->ComputedText, "([Total] * 2)");
  EXPECT_EQ(db.FindObject<TSQLTable>("OrderLines", "dbo")->FileGroup, "ARCHIVE");
}

// Index order and kinds, foreign keys with their referenced columns, check constraint scripts, and
// triggers whose text spans several chunks.
TEST_P(ReadFlavourTest, IndexesKeysConstraintsAndTriggers) {
  Reading r(testing::SampleSchema(GetParam().version, GetParam().level));
  r.Read();
  TSQLDatabase& db = *r.db;
  TSQLTable* customers = db.FindObject<TSQLTable>("Customers", "dbo");
  ASSERT_EQ(customers->Indexes.size(), 3u);
  EXPECT_EQ(customers->Indexes[0]->Name, "PK_Customers");
  EXPECT_EQ(customers->Indexes[0]->IndexKind, ikPrimaryKey);
  EXPECT_TRUE(customers->Indexes[0]->Clustered);
  EXPECT_EQ(customers->Indexes[0]->FillFactor, 90);
  EXPECT_TRUE(customers->Indexes[0]->PadIndex);
  EXPECT_EQ(customers->Indexes[0]->FullTextCatalog, "cat");
  EXPECT_EQ(customers->Indexes[1]->IndexKind, ikIndex);  // IX_ sorts before UQ_
  EXPECT_EQ(customers->Indexes[2]->IndexKind, ikUniqueConstraint);
  // Index lookup ignores case like table lookup.
  EXPECT_EQ(db.FindObject<TSQLIndex>("pk_customers", "DBO"), customers->Indexes[0]);
  // The plain index is found only when its table name is given, while the primary key index is
  // found without it.
  EXPECT_EQ(db.FindObject<TSQLIndex>("IX_Customers_Region", "dbo"), nullptr);
  EXPECT_EQ(db.FindObject<TSQLIndex>("IX_Customers_Region", "dbo", "Customers"), customers->Indexes[1]);
  TSQLTable* orders = db.FindObject<TSQLTable>("Orders", "dbo");
  // Key columns are stored in key order, matching the PrimaryKeyOrdinal values of Orders.
  ASSERT_EQ(orders->Indexes[0]->Columns.size(), 2u);
  EXPECT_EQ(orders->Indexes[0]->Columns[0]->Name, "OrderNo");
  EXPECT_EQ(orders->Indexes[0]->Columns[1]->Name, "OrderID");

  ASSERT_EQ(orders->ForeignKeys.size(), 1u);
  TForeignKey* fk = orders->ForeignKeys[0];
  EXPECT_EQ(fk->RefTable, customers);
  // A key created without checking existing rows is marked NotTrusted, and its owner is the owner
  // of its table.
  EXPECT_TRUE(fk->NotTrusted);
  EXPECT_TRUE(fk->DeleteCascade);
  EXPECT_EQ(fk->Owner, orders->Owner);
  TForeignKey* lines = db.FindObject<TSQLTable>("OrderLines", "dbo")->ForeignKeys[0];
  ASSERT_EQ(lines->Columns.size(), 2u);
  EXPECT_EQ(lines->Columns[0]->Name, "OrderNo");
  // Referenced columns point to the fields of the referenced table itself, not to copies.
  EXPECT_EQ(lines->RefColumns[1]->Name, "OrderID");
  EXPECT_EQ(lines->RefColumns[1]->Container, orders);
  // Only the OrderLines key references Orders, so the reverse lookup returns exactly that key.
  EXPECT_EQ(db.ForeignKeysReferencing(*orders), (std::vector<TForeignKey*>{lines}));

  ASSERT_EQ(customers->CheckConstraints.size(), 1u);
  // The check is added with nocheck, and its body sits on its own line after the constraint name.
  EXPECT_EQ(customers->CheckConstraints[0]->CreateScript,
            (Lines{"alter table [dbo].[Customers] with nocheck add", "  constraint [CK_Customers_Balance] check",
                   "([Balance] >= 0)"}));
  EXPECT_EQ(customers->CheckConstraints[0]->DropScript,
            (Lines{"alter table [dbo].[Customers] drop", "  constraint [CK_Customers_Balance]"}));

  ASSERT_EQ(customers->Triggers.size(), 1u);
  TTrigger* trigger = customers->Triggers[0];
  const FxSchema& schema = r.schema_;
  const std::string& source = schema.tables[1].triggers[0].text;
  // Guards the fixture: if the trigger text became short, the chunk-joining check below would no
  // longer cover several chunks.
  ASSERT_GT(source.size(), 8000u);
  EXPECT_EQ(JoinCrLf(trigger->Definition), source);  // three chunks joined without loss
  EXPECT_EQ(trigger->SchemaVersion, 3);
  EXPECT_EQ(trigger->DropScript, (Lines{"drop trigger [dbo].[tr_Customers_Upd]"}));
  // The create script wraps the definition with extra lines but ends on the definition's last
  // line.
  ASSERT_GT(trigger->CreateScript.size(), trigger->Definition.size());
  EXPECT_EQ(trigger->CreateScript.back(), trigger->Definition.back());
  TView* view = db.FindObject<TView>("vCustomerOrders", "dbo");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Triggers.size(), 1u);
  EXPECT_EQ(view->Indexes.size(), 1u);
}

// Views, procedures, functions, rules, user types, defaults and the dependencies between them,
// including how bindings to types and to columns differ.
TEST_P(ReadFlavourTest, ProgrammableObjects) {
  Reading r(testing::SampleSchema(GetParam().version, GetParam().level));
  r.Read();
  TSQLDatabase& db = *r.db;
  ASSERT_EQ(db.Views.size(), 1u);  // the INFORMATION_SCHEMA view is not read
  TView* view = db.Views[0];
  EXPECT_TRUE(view->IsSchemaBound);
  ASSERT_EQ(view->Fields.size(), 2u);
  EXPECT_EQ(view->Fields[1]->TypeName, "amount");
  EXPECT_EQ(view->DropScript, (Lines{"drop view [dbo].[vCustomerOrders]"}));
  ASSERT_EQ(db.StoredProcedures.size(), 2u);
  TSQLStoredProcedure* numbered = db.FindObject<TSQLStoredProcedure>("NumProc", "dbo");
  // The numbered versions of one procedure are joined into one definition, separated by "go" and
  // an empty line.
  EXPECT_EQ(numbered->Definition, (Lines{"create procedure NumProc;1 as select 1", "go", "",
                                         "create procedure NumProc;2 as select 2"}));
  TSQLStoredProcedure* get = db.FindObject<TSQLStoredProcedure>("GetCustomer", "dbo");
  EXPECT_EQ(JoinCrLf(get->Definition), r.schema_.procedures[1].text.text);

  // Functions exist only at Level80, so their checks run only then.
  EXPECT_EQ(db.Functions.size(), Level80() ? 3u : 0u);
  if (Level80()) {
    TFunction* fn = db.FindObject<TFunction>("fnOrders", "dbo");
    EXPECT_EQ(fn->Fields.size(), 2u);
    EXPECT_EQ(fn->DropScript, (Lines{"drop function [dbo].[fnOrders]"}));
    EXPECT_EQ(db.FindObject<TFunction>("fnCustomers", "dbo")->Fields.size(), 1u);
    EXPECT_TRUE(fn->CreateScript.empty());  // built from the definition by the model
  }

  ASSERT_EQ(db.Rules.size(), 2u);
  // Rules are read in name order; r_phone is first and carries its encryption flag, schema version
  // and creation date.
  TRule* phoneRule = db.Rules[0];
  EXPECT_EQ(phoneRule->Name, "r_phone");
  EXPECT_TRUE(phoneRule->Encrypted);
  EXPECT_EQ(phoneRule->SchemaVersion, 2);
  EXPECT_DOUBLE_EQ(phoneRule->CreateDate, 37200.75);
  EXPECT_EQ(db.Rules[1]->SchemaVersion, 1);
  EXPECT_EQ(phoneRule->DropScript, (Lines{"drop rule [dbo].[r_phone]"}));
  TSQLTable* customers = db.FindObject<TSQLTable>("Customers", "dbo");
  TSQLTable* orders = db.FindObject<TSQLTable>("Orders", "dbo");
  // One rule object is shared by every column bound to it, across tables.
  EXPECT_EQ(customers->FieldByName("Status")->Rule, db.Rules[1]);
  EXPECT_EQ(orders->FieldByName("State")->Rule, db.Rules[1]);
  // Phone takes its type's rule: the server keeps it on the column too.
  EXPECT_EQ(customers->FieldByName("Phone")->Rule, phoneRule);
  ASSERT_EQ(customers->BindRules.size(), 2u);
  // Column bindings quote the rule and column in brackets inside single-quoted arguments, ordered
  // by column.
  EXPECT_EQ(customers->BindRules[0]->CreateScript, (Lines{"exec sp_bindrule '[r_phone]', '[Customers].[Phone]'"}));
  EXPECT_EQ(customers->BindRules[1]->CreateScript, (Lines{"exec sp_bindrule '[r_status]', '[Customers].[Status]'"}));
  EXPECT_EQ(customers->BindRules[1]->DropScript, (Lines{"exec sp_unbindrule '[Customers].[Status]'"}));
  EXPECT_EQ(orders->BindRules.size(), 1u);

  TUserDefinedType* phone = db.FindObject<TUserDefinedType>("phone", "dbo");
  TUserDefinedType* amount = db.FindObject<TUserDefinedType>("amount", "dbo");
  ASSERT_TRUE(phone && amount);
  // AddTypeArgs spells out the physical type with its length or precision and the null option,
  // ready for sp_addtype.
  EXPECT_EQ(phone->AddTypeArgs, "@typename = phone, @phystype = 'varchar(20)', @nulltype = 'null'");
  EXPECT_EQ(amount->AddTypeArgs, "@typename = amount, @phystype = 'decimal(12, 2)', @nulltype = 'not null'");
  EXPECT_EQ(phone->DropScript, (Lines{"exec sp_droptype phone"}));
  EXPECT_EQ(phone->Rule, phoneRule);
  ASSERT_EQ(db.UserDefinedTypes.BindRules.size(), 1u);
  // A binding to a type uses the unquoted-string form, unlike the column bindings above.
  EXPECT_EQ(db.UserDefinedTypes.BindRules[0]->CreateScript, (Lines{"exec sp_bindrule [r_phone], phone"}));
  EXPECT_EQ(phone->UsedByTables.size(), 1u);
  EXPECT_EQ(amount->UsedByTables.size(), 1u);
  EXPECT_EQ(amount->UsedByViews.size(), 1u);
  // Functions use a type only when functions were read, that is at Level80.
  EXPECT_EQ(amount->UsedByFunctions.size(), Level80() ? 1u : 0u);

  // Defaults: the type-level binding is read; the column of that type gets no
  // column-level binding.
  ASSERT_EQ(db.Defaults.size(), 2u);
  EXPECT_EQ(amount->Default, db.Defaults[1]);
  ASSERT_EQ(db.UserDefinedTypes.BindDefaults.size(), 1u);
  EXPECT_EQ(db.UserDefinedTypes.BindDefaults[0]->CreateScript, (Lines{"exec sp_bindefault [d_zero], amount"}));
  EXPECT_EQ(orders->BindDefaults.size(), 0u);
  // Total has no column-level binding yet still reaches the default through its type amount.
  EXPECT_EQ(orders->FieldByName("Total")->Default, db.Defaults[1]);
  ASSERT_EQ(customers->BindDefaults.size(), 1u);
  EXPECT_EQ(customers->BindDefaults[0]->CreateScript,
            (Lines{"exec sp_bindefault '[dbo].[d_region]', '[Customers].[Region]'"}));
  // Region's default comes from its column binding to d_region, the first default.
  EXPECT_EQ(customers->FieldByName("Region")->Default, db.Defaults[0]);

  // Server-recorded dependencies.
  ASSERT_EQ(view->DependsOn.Count(), 2u);
  // The view's dependencies come from the server's records, so they are flagged FromSysDepends.
  EXPECT_TRUE(view->DependsOn[0]->FromSysDepends);
  ASSERT_GE(customers->Dependents.Count(), 1u);
  EXPECT_EQ(customers->Dependents[0]->Item, view);
  // Dependencies the text search finds count as dependents only above level 70.
  EXPECT_EQ(customers->Dependents.Count() > 1, Level80());
  // Only at Level80 are function texts searched for the objects they use.
  if (Level80()) {
    TFunction* fnCustomers = db.FindObject<TFunction>("fnCustomers", "dbo");
    ASSERT_EQ(fnCustomers->DependsOn.Count(), 1u);
    EXPECT_EQ(fnCustomers->DependsOn[0]->Item, customers);
    // A dependency found by text search is not flagged FromSysDepends.
    EXPECT_FALSE(fnCustomers->DependsOn[0]->FromSysDepends);
    TFunction* fnOrders = db.FindObject<TFunction>("fnOrders", "dbo");
    ASSERT_EQ(fnOrders->DependsOn.Count(), 1u);  // recorded by the server, not found again
    EXPECT_TRUE(fnOrders->DependsOn[0]->FromSysDepends);
  }
}

// File groups and files, full-text catalogs, permissions and extended properties, each with the
// scripts the reader builds for them.
TEST_P(ReadFlavourTest, DatabaseLevelObjects) {
  Reading r(testing::SampleSchema(GetParam().version, GetParam().level));
  r.Read();
  TSQLDatabase& db = *r.db;
  ASSERT_EQ(db.FileGroups.size(), 2u);
  EXPECT_EQ(db.FileGroups[0]->Name, "ARCHIVE");
  // ARCHIVE sorts first and has no files; the second group holds both database files.
  EXPECT_EQ(db.FileGroups[0]->Files.size(), 0u);
  ASSERT_EQ(db.FileGroups[1]->Files.size(), 2u);
  EXPECT_EQ(db.FileGroups[1]->Files[0]->Name, "shop_data");
  EXPECT_EQ(db.FileGroups[1]->Files[0]->PhysicalName, "d:\\data\\shop.mdf");
  EXPECT_EQ(db.FileGroups[1]->Files[0]->InitialPhysicalName, "d:\\data\\shop.mdf");
  EXPECT_EQ(db.FileGroups[1]->Files[1]->MaxSize, 1000);
  EXPECT_FALSE(db.FileGroups[1]->Files[1]->PercentGrowth);
  // Each file points back to the group that holds it.
  EXPECT_EQ(db.FileGroups[1]->Files[1]->FileGroup, db.FileGroups[1]);

  ASSERT_EQ(db.FullTextCatalogs.size(), 2u);
  EXPECT_EQ(db.FullTextCatalogs[0]->CreateScript, (Lines{"sp_fulltext_catalog N'cat', N'create'"}));
  // A catalog with a path gets it as a third argument; without a path the argument is omitted.
  EXPECT_EQ(db.FullTextCatalogs[1]->CreateScript, (Lines{"sp_fulltext_catalog N'cat2', N'create', N'd:\\ft'"}));
  EXPECT_EQ(db.FullTextCatalogs[1]->DropScript, (Lines{"sp_fulltext_catalog N'cat2', N'drop'"}));

  ASSERT_EQ(db.Permissions.size(), 4u);
  // The permission verb is padded to a fixed width on the first line, and the object and grantee
  // follow on the second.
  EXPECT_EQ(db.Permissions[0]->CreateScript,
            (Lines{"GRANT SELECT          ", " on [dbo].[Customers] to [ann]"}));
  EXPECT_EQ(db.Permissions[1]->CreateScript, (Lines{"DENY EXECUTE         ", " on [dbo].[GetCustomer] to [ann]"}));
  EXPECT_EQ(db.Permissions[2]->ColumnName, "Name");
  // A column permission puts the column in parentheses in front of "on".
  EXPECT_EQ(db.Permissions[2]->CreateScript[1], "([Name]) on [dbo].[Customers] to [bob]");
  EXPECT_EQ(db.Permissions[3]->ColumnName, "Region");

  // Extended properties are read only at Level80, so all their checks are skipped for the other
  // flavours.
  EXPECT_EQ(db.ExtendedProperties.size(), Level80() ? 4u : 0u);
  if (Level80()) {
    TSQLTable* customers = db.FindObject<TSQLTable>("Customers", "dbo");
    TExtendedProperty* onIndex = nullptr;
    TExtendedProperty* onColumn = nullptr;
    for (TExtendedProperty* p : db.ExtendedProperties) {
      if (p->Level2Type == "INDEX") onIndex = p;
      if (p->Level2Type == "COLUMN") onColumn = p;
    }
    ASSERT_TRUE(onIndex && onColumn);
    // A property on an index is parented to the index, while one on a column is parented to the
    // column's table.
    EXPECT_EQ(onIndex->Parent, customers->Indexes[1]);
    EXPECT_EQ(onColumn->Parent, customers);
    // The value keeps its quote doubled, ready to be pasted into the script below.
    EXPECT_EQ(onColumn->Value, "Customer''s name");
    // The key joins the lowercased property name with each level type and name without separators,
    // so properties at different levels do not collide.
    EXPECT_EQ(onColumn->Key, "ms_descriptionUSERdboTABLECustomersCOLUMNName");
    EXPECT_EQ(onColumn->CreateScript,
              (Lines{"sp_addextendedproperty ", "  @name = N'MS_Description',", "  @value = N'Customer''s name',",
                     "  @level0type = N'USER', @level0name = N'dbo',",
                     "  @level1type = N'TABLE', @level1name = N'Customers',",
                     "  @level2type = N'COLUMN', @level2name = N'Name'"}));
    EXPECT_EQ(onColumn->DropScript.back(), "  @level2type = N'COLUMN', @level2name = N'Name'");
    EXPECT_EQ(customers->ExtendedProperties().size(), 2u);
    TUser* bob = db.Users.FindUser("bob");
    ASSERT_EQ(bob->ExtendedProperties().size(), 1u);
    // A property on a user has only level 0; the script writes NULL for the level 1 type and name.
    EXPECT_EQ(bob->ExtendedProperties()[0]->CreateScript[3], "  @level0type = N'USER', @level0name = N'bob',");
    EXPECT_EQ(bob->ExtendedProperties()[0]->CreateScript[4], "  @level1type = NULL, @level1name = NULL,");
  }
}

// The same three flavours drive this suite and SchemaFileTest, each named by FlavourName.
INSTANTIATE_TEST_SUITE_P(Flavours, ReadFlavourTest,
                         ::testing::Values(Flavour{"7.00.623", 70}, Flavour{"8.00.194", 70},
                                           Flavour{"8.00.194", 80}),
                         FlavourName);

// ---- schema files ----------------------------------------------------------

class TempDir {
 public:
  // A directory under the system temp path, made unique per test by the random seed and the test
  // name, and removed with everything in it on destruction.
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("dbv_read_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  // File("") yields the directory itself, which the failed-reading test uses to count what remains
  // in it.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The IDs of the store's items in store order, used to check the order in which keys were written.
std::vector<std::string> StoreKeys(const storage::TCustomStringsStorage& store) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < store.Count(); ++i) keys.push_back(store.Items(i).ID());
  return keys;
}

class SchemaFileTest : public ::testing::TestWithParam<Flavour> {};

// Reads the schema to a file, replays it with a connection that serves nothing, and requires the
// same model, steps and stored keys.
TEST_P(SchemaFileTest, FileReplayGivesTheSameModelWithoutAnyStatement) {
  TempDir dir;
  const std::string file = dir.File("shop.sch");
  FxSchema schema = testing::SampleSchema(GetParam().version, GetParam().level);
  Reading live(schema, rmServerToFile, file);
  live.Read();
  EXPECT_EQ(live.db->SchemaStore.Count(), 0u);  // emptied once written
  ASSERT_TRUE(std::filesystem::exists(file));

  Reading replay(FxSchema{}, rmSchemaFile, file);
  // A different database name before the replay shows that the name stored in the file overrides
  // it.
  replay.db->DatabaseName = "[other]";
  replay.Read();
  EXPECT_TRUE(replay.connection.executed.empty());
  EXPECT_TRUE(replay.connection.queried.empty());
  EXPECT_EQ(replay.db->DatabaseName, "[shop]");
  // A replayed database takes the bracketed file path as its server name.
  EXPECT_EQ(replay.db->Server.Name, "[" + file + "]");
  const bool is7 = GetParam().version[0] == '7';
  // A version 7 file stores no machine name, so the replay falls back to the server name; the live
  // model is given the same value so the dumps can be compared.
  EXPECT_EQ(replay.db->Server.MachineName, is7 ? "[" + file + "]" : "[DBHOST]");
  if (is7) live.db->Server.MachineName = replay.db->Server.MachineName;
  EXPECT_EQ(testing::DumpModel(*replay.db), testing::DumpModel(*live.db));
  // The file's text is let go once the model is built.
  EXPECT_EQ(replay.db->SchemaStore.Count(), 0u);
  EXPECT_FALSE(replay.db->MiscQuery.Active());
  // The replay reports the same steps, plus its own loading step.
  std::vector<std::string> liveSteps = live.steps;
  // Steps that only one side performs are removed: key and compression steps from the live
  // reading, the uncompression step from the replay.
  std::erase(liveSteps, "Primary Keys");
  std::erase(liveSteps, "Compressing");
  std::vector<std::string> replaySteps = replay.steps;
  std::erase(replaySteps, "Uncompressing");
  EXPECT_EQ(replaySteps, liveSteps);

  // The stored keys, in the order the reading opened them, after the checksum.
  storage::TCustomStringsStorage store;
  store.LoadFromFile(file);
  ASSERT_GT(store.Count(), 0u);
  // The checksum item comes first; it is removed so the remaining IDs can be compared with the
  // reading order.
  EXPECT_EQ(store.Items(0).ID(), "DB CRC32");
  store.RemoveAt(0);
  std::vector<std::string> keys = StoreKeys(store);
  const bool level80 = !is7 && GetParam().level > 70;
  // The expected order follows the reading: server facts, then version-specific facts, objects,
  // then level 80 sets, and the version marker last.
  std::vector<std::string> expected = {"DB ID", "Server Info", "allow updates", "IsFullTextEnabled", "Options"};
  if (is7)
    expected.push_back("7 Info");
  else
    Append(expected, {"2000 Info", "compatibility_level", "collation", "MachineName"});
  Append(expected, {"File Groups", "FullTextCatalogs", "Users", "current_user", "sp_helpsrvrolemember", "Columns U",
                    "FoerignKeys", "Views", "Columns V", "Procedures", "Triggers", "Indexes", "Rules",
                    "Rules Part II"});
  if (level80) Append(expected, {"Functions", "Columns TF", "Columns IF"});
  Append(expected, {"Constraints", "UDTs", "Dependencies", "Defaults", "Defaults Part II", "Schema Bindings",
                    "Permisions"});
  if (level80) expected.push_back("Extended Properties");
  expected.push_back("DB VER");
  EXPECT_EQ(keys, expected);
  // This version string is the one the replay accepts; SchemaFileErrors shows that "3.2.0" and a
  // missing version are rejected.
  EXPECT_EQ(store.Find("DB VER")->Value(), "3.3.0");
  EXPECT_EQ(store.Find("DB ID")->Value(), "[shop]");
}

INSTANTIATE_TEST_SUITE_P(Flavours, SchemaFileTest,
                         ::testing::Values(Flavour{"7.00.623", 70}, Flavour{"8.00.194", 70},
                                           Flavour{"8.00.194", 80}),
                         FlavourName);

// A schema file is read through packed result sets, a live reading through
// the rows the server sent: both must build the same model, here over
// synthetic schemas whose columns, keys, defaults, views and procedures
// fill every result set with many rows (both versions, with changes).
TEST(SchemaFileReplay, SyntheticSchemasGiveTheLiveModel) {
  // Synthetic schemas fill each result set with many rows, so packed result sets in the file must
  // replay to the same model for both versions.
  TempDir dir;
  for (int version : {1, 2}) {
    SCOPED_TRACE("version " + std::to_string(version));
    const std::string file = dir.File("synthetic" + std::to_string(version) + ".sch");
    // Forty tables, thirty percent of them changed in the second version.
    const FxSchema schema = testing::SyntheticSchema({.tables = 40, .changedPercent = 30}, version);
    Reading live(schema, rmServerToFile, file);
    live.Read();
    Reading replay(FxSchema{}, rmSchemaFile, file);
    replay.Read();
    EXPECT_EQ(replay.db->Tables.size(), schema.tables.size());
    // Server names differ by design, the file path against SERVER1, so the live name is copied
    // before the dumps are compared.
    replay.db->Server.Name = live.db->Server.Name;
    EXPECT_EQ(testing::DumpModel(*replay.db), testing::DumpModel(*live.db));
  }
}

// The reader's own message; a failed reading from a server is unwrapped.
std::string ErrorOf(const std::function<void()>& action) {
  // ESchemaReadError is caught first so its Reason, the message without the step wrapper, is
  // returned; any other exception gives what(), and success gives "no error".
  try {
    action();
  } catch (const ESchemaReadError& e) {
    return e.Reason();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

// A file with an old version or none is rejected before any object is built, a file with only the
// version lacks its first result set, and a missing file is refused when named.
TEST(SchemaFileErrors, VersionMissingKeyAndMissingFile) {
  TempDir dir;
  // Writes the given key and value pairs to a store file in the temp directory and returns its
  // path.
  const auto write = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& items) {
    storage::TCustomStringsStorage store;
    for (auto& [k, v] : items) store.Add(k, v);
    store.SaveToFile(dir.File(name));
    return dir.File(name);
  };
  const std::string oldVersion = write("old.sch", {{"DB ID", "[x]"}, {"DB VER", "3.2.0"}});
  const std::string noVersion = write("none.sch", {{"DB ID", "[x]"}});
  // The version is valid but no result set follows, so the reading passes the version check and
  // fails on the first set it needs.
  const std::string noKeys = write("empty.sch", {{"DB ID", "[x]"}, {"DB VER", "3.3.0"}});
  for (const std::string& file : {oldVersion, noVersion}) {
    Reading r(FxSchema{}, rmSchemaFile, file);
    EXPECT_EQ(ErrorOf([&] { r.Read(); }), "Uncompatible schema file version!");
    // A rejected file leaves the model without objects.
    EXPECT_TRUE(r.db->Objects.empty());
  }
  Reading r(FxSchema{}, rmSchemaFile, noKeys);
  EXPECT_EQ(ErrorOf([&] { r.Read(); }), "damaged schema file " + noKeys + ": it has no result set \"Server Info\"");
  // A database built without receiver or connection is enough, since the failure comes from naming
  // the file.
  TSQLDatabase db("S", nullptr, "[x]");
  db.SetReadMode(rmSchemaFile);
  EXPECT_EQ(ErrorOf([&] { db.SetSchemaFileName(dir.File("missing.sch")); }),
            "File doesn't exists: " + dir.File("missing.sch"));
  // The rejected name is not kept.
  EXPECT_EQ(db.SchemaFileName, "");
}

// ---- reading errors --------------------------------------------------------

TEST(ReadErrors, AFailedReadingToAFileNamesTheStepAndKeepsTheOldFile) {
  // When a reading to a file fails, the error names the step, the stored sets are dropped, and the
  // existing file keeps its old content.
  TempDir dir;
  const std::string file = dir.File("shop.sch");
  std::ofstream(file, std::ios::binary) << "older snapshot";
  FxSchema schema = testing::SampleSchema("8.00.194", 80);
  // A foreign key to a table that does not exist makes the reading fail at the foreign key step.
  schema.tables[0].foreignKeys[0].refTable = "Gone";
  Reading r(schema, rmServerToFile, file);
  try {
    r.Read();
    FAIL() << "the reading succeeded";
  } catch (const ESchemaReadError& e) {
    EXPECT_EQ(e.Step(), "Query FoerignKeys");
    // what() wraps the inner reason with the database, server and step names.
    EXPECT_STREQ(e.what(),
                 "Reading database [shop] on server SERVER1 failed at step \"Query FoerignKeys\": "
                 "TCustomSQLDatabase.PopulateForeignKeys : PKTable not found !");
  }
  EXPECT_EQ(r.db->SchemaStore.Count(), 0u);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older snapshot");
  // Only the old file remains, so the failed reading left no partial or extra file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 1);
}

// A key to a missing table ends the reading with its message, while a table whose owner is not a
// user is still read, without an owner.
TEST(ReadErrors, MissingParentsEndTheReadingWithTheirMessages) {
  {
    FxSchema schema = testing::SampleSchema("8.00.194", 80);
    schema.tables[0].foreignKeys[0].refTable = "Gone";
    Reading r(schema);
    EXPECT_EQ(ErrorOf([&] { r.Read(); }), "TCustomSQLDatabase.PopulateForeignKeys : PKTable not found !");
  }
  {
    FxSchema schema = testing::SampleSchema("8.00.194", 80);
    schema.tables[0].owner = "nobody";  // Orders owned by a role that is not a user
    // Foreign keys involving Orders are cleared so the missing owner is the only change left to
    // test.
    schema.tables[2].foreignKeys.clear();
    schema.tables[0].foreignKeys.clear();
    Reading r(schema);
    // Read without an owner, then its key rows (owner "nobody") find it by name alone.
    EXPECT_EQ(ErrorOf([&] { r.Read(); }), "no error");
    TSQLTable* orders = r.db->FindObject<TSQLTable>("Orders", "nobody");
    ASSERT_NE(orders, nullptr);
    // The owner name matched no user, so the pointer stays null while the fields are still
    // attached by name.
    EXPECT_EQ(orders->Owner, nullptr);
    EXPECT_EQ(orders->Fields.size(), 7u);
  }
}

// A columns result set without the OrderLines rows leaves that table out of the model, so its
// foreign key fails with a message naming the key and both tables.
TEST(ReadErrors, ForeignKeyTableMissingNamesTheKey) {
  FxSchema schema = testing::SampleSchema("8.00.194", 80);
  Reading r(schema);
  // The columns query of a server that lost OrderLines between two queries.
  auto sets = testing::BuildResultSets(schema);
  ResultSet columns = sets.at("Columns U");
  ResultSet filtered;
  for (auto& c : columns.Columns()) filtered.AddColumn(c.name, c.type);
  // The column is known to exist in the columns result set, so the optional is dereferenced
  // directly.
  const std::size_t nameAt = *columns.FindColumn("TABLE_NAME");
  for (std::size_t i = 0; i < columns.RowCount(); ++i)
    if (columns.Row(i)[nameAt].AsString() != "OrderLines") filtered.AddRow(columns.Row(i));
  // Replaces the answer to the version 8 columns query with the filtered rows; every other query
  // keeps its fixture answer.
  r.connection.Serve(testing::TranscribedText("columns-u-2000.sql"), filtered);
  EXPECT_EQ(ErrorOf([&] { r.Read(); }),
            "TCustomSQLDatabase.PopulateForeignKeys :\nFKTable not found: [dbo].[OrderLines] !!!\n"
            "for Foreign Key: FK_Lines_Orders\non PKTable : [dbo].[Orders]\n");
}

// ---- the model's own operations --------------------------------------------

TEST(PrepareEmptyTarget, CopiesServerFactsUsersAndLevel) {
  testing::TestComparator comparator;
  auto source = std::make_unique<TSQLDatabase>("SRC", nullptr, "[shop]");
  TSQLDatabase* src = source.get();
  FakeConnection connection;
  FxSchema schema = testing::SampleSchema("8.00.194", 80);
  testing::ServeSchema(connection, schema);
  // A database built with a null connection is given the fake one by hand, on both the database
  // and its MiscQuery, before reading.
  src->Connection = &connection;
  src->MiscQuery.SetConnection(&connection);
  src->ReadSchema();
  auto target = std::make_unique<TSQLDatabase>("TGT", nullptr, "[empty]");
  TSQLDatabase* tgt = target.get();
  // The comparator now owns both databases; src and tgt stay usable because the comparator keeps
  // them alive for the rest of the test.
  comparator.SetSource(std::move(source));
  comparator.SetTarget(std::move(target));
  tgt->PrepareEmptyTarget();
  EXPECT_EQ(tgt->Server.MachineName, "RealyImpossibleMachineName_QWERTY1234567890");
  EXPECT_EQ(tgt->Server.Version.Build, 194);
  EXPECT_EQ(tgt->Server.Name, "SRC");
  EXPECT_EQ(tgt->DatabaseName, "[shop]");
  EXPECT_EQ(tgt->CompatibilityLevelValue, 80);
  EXPECT_EQ(tgt->Collation, "SQL_Latin1_General_CP1_CI_AS");
  ASSERT_EQ(tgt->Users.size(), 3u);
  ASSERT_NE(tgt->CurrentUser, nullptr);
  EXPECT_EQ(tgt->CurrentUser->Name, "dbo");
  // The target's current user is its own object, not the source's pointer.
  EXPECT_NE(tgt->CurrentUser, src->CurrentUser);
  EXPECT_EQ(tgt->Users.FindUser("ann")->LoginName, "DOMAIN\\ann");
  EXPECT_TRUE(tgt->Tables.empty());
  // The object count equals the three copied users while no tables are present.
  EXPECT_EQ(tgt->Objects.size(), 3u);
}

}  // namespace
}  // namespace dbv

namespace dbv {
namespace {

// A current user not among the users leaves CurrentUser null, and extended properties are then
// neither queried nor read, while tables still are.
TEST(ReadDecisions, CurrentUserOutsideTheUsersLeavesItUnsetAndSkipsProperties) {
  FxSchema schema = testing::SampleSchema("8.00.194", 80);
  schema.currentUser = "guest";
  Reading r(schema);
  r.Read();
  EXPECT_EQ(r.db->CurrentUser, nullptr);
  EXPECT_TRUE(r.db->ExtendedProperties.empty());
  EXPECT_FALSE(r.Asked("sysproperties"));
  EXPECT_EQ(r.db->Tables.size(), 4u);
}

// A rule binding to a missing column is kept as a script, while one to a missing table ends the
// reading with a message naming the table and rule.
TEST(ReadDecisions, BindingsOfMissingColumnsAreKeptAndOfMissingTablesReported) {
  FxSchema schema = testing::SampleSchema("8.00.194", 80);
  schema.ruleBindings.push_back({"r_status", "dbo", "Customers", "dbo", "Gone"});
  Reading kept(schema);
  kept.Read();
  TSQLTable* customers = kept.db->FindObject<TSQLTable>("Customers", "dbo");
  // Bindings are sorted by column, so Gone falls between Phone and Status.
  ASSERT_EQ(customers->BindRules.size(), 3u);  // r_phone on Phone, then r_status on Gone and Status
  EXPECT_EQ(customers->BindRules[1]->CreateScript, (Lines{"exec sp_bindrule '[r_status]', '[Customers].[Gone]'"}));

  schema.ruleBindings.push_back({"r_status", "dbo", "Nowhere", "dbo", "x"});
  Reading missing(schema);
  EXPECT_EQ(ErrorOf([&] { missing.Read(); }), "TSQLDatabase.PopulateRules - SQLTable not found: Nowhere (rule r_status)");
}

// A grant with grant option is written as a GRANT statement with "with grant option" appended
// after the grantee.
TEST(ReadDecisions, AGrantWithGrantOptionIsReadAsAStatement) {
  FxSchema schema = testing::SampleSchema("8.00.194", 80);
  schema.permissions = {{"GetCustomer", "dbo", "P", "EXECUTE", "GRANT_W_GRANT", "bob"}};
  Reading r(schema);
  r.Read();
  ASSERT_EQ(r.db->Permissions.size(), 1u);
  EXPECT_EQ(r.db->Permissions[0]->CreateScript,
            (Lines{"GRANT EXECUTE         ", " on [dbo].[GetCustomer] to [bob] with grant option"}));
}

// An index column the table lacks ends the reading with a message naming the column, the table and
// the index.
TEST(ReadDecisions, KeyColumnsMissingFromTheTableAreReported) {
  FxSchema schema = testing::SampleSchema("8.00.194", 80);
  schema.tables[1].indexes[2].columns = {"Vanished"};
  Reading r(schema);
  EXPECT_EQ(ErrorOf([&] { r.Read(); }),
            "TCustomSQLDatabase.PopulateIndexes: column Vanished of [dbo].[Customers] not found for "
            "IX_Customers_Region");
}

// Brackets and quotes in names are escaped wherever the readers build scripts: ']' is doubled
// inside brackets, and a quote is doubled inside a single-quoted string.
TEST(ReadDecisions, NamesAreQuotedInTheScriptsTheReadersWrite) {
  FxSchema schema = testing::SampleSchema("8.00.194", 80);
  schema.tables[1].name = "Odd]Name";
  // Foreign keys, triggers, default bindings, extended properties and dependencies are cleared or
  // redirected so the renamed table keeps the reading consistent.
  schema.tables[2].foreignKeys.clear();
  schema.tables[0].foreignKeys[0].refTable = "Odd]Name";
  schema.tables[1].triggers.clear();
  schema.ruleBindings = {{"r_status", "dbo", "Odd]Name", "dbo", "Sta'tus"}};
  schema.tables[1].columns[5].name = "Sta'tus";
  schema.defaultBindings.clear();
  schema.permissions = {{"Odd]Name", "dbo", "U", "SELECT", "GRANT", "ann", "dbo", std::string("Sta'tus")}};
  schema.catalogs = {{"o'cat", ""}};
  schema.tables[1].fullTextCatalog = "o'cat";
  schema.extendedProperties.clear();
  schema.dependencies.clear();
  Reading r(schema);
  r.Read();
  TSQLTable* odd = r.db->FindObject<TSQLTable>("Odd]Name", "dbo");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->CheckConstraints[0]->CreateScript[0], "alter table [dbo].[Odd]]Name] with nocheck add");
  ASSERT_EQ(odd->BindRules.size(), 2u);  // the type rule of Phone, then Sta'tus
  EXPECT_EQ(odd->BindRules[1]->CreateScript, (Lines{"exec sp_bindrule '[r_status]', '[Odd]]Name].[Sta''tus]'"}));
  // In the permission script the column is not inside a string, so its quote stays single while
  // the bracket in the table name is still doubled.
  EXPECT_EQ(r.db->Permissions[0]->CreateScript[1], "([Sta'tus]) on [dbo].[Odd]]Name] to [ann]");
  // The catalog name sits inside N'...', so its quote is doubled.
  EXPECT_EQ(r.db->FullTextCatalogs[0]->CreateScript, (Lines{"sp_fulltext_catalog N'o''cat', N'create'"}));
}

}  // namespace
}  // namespace dbv
