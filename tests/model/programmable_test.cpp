/*
 * Exercises the scripting of views, procedures, functions, triggers, user-defined types, rules,
 * defaults and their bindings, on a source and target model built with the ModelPair fixture. Most
 * tests add objects to the source database, set the fields a script depends on, and compare the
 * resulting Lines with exact expected text. The function tests pair a source and target function
 * of the same name and owner, so collation checks can consult the partner's columns and each
 * side's server collation. The comparator's coCollate option switches those checks on.
 */
#include <gtest/gtest.h>

#include "model/database.h"
#include "support/model_fixture.h"

namespace dbv {
namespace {

using testing::ModelPair;

// Two collations that only need to be unequal; FunctionPair starts both servers at the first.
constexpr const char* kServerCollation = "SQL_Latin1_General_CP1_CI_AS";
constexpr const char* kOtherCollation = "Latin1_General_BIN";

// Appends a column to an object's field list, with Container pointing back at the object.
// collationId is the number the repair script later writes into syscolumns.
TSQLField* AddColumn(TCustomBoundedObjectWithFields& owner, const std::string& name, const std::string& type,
                     const std::string& collation, int collationId = 0) {
  TSQLField* field = owner.Fields.Emplace();
  field->Name = name;
  field->TypeName = field->SqlTypeName = type;
  field->Collation = collation;
  field->CollationId = collationId;
  field->Container = &owner;
  return field;
}

// A table-valued function f of dbo on both sides, server collation the same
// on both; coCollate in force.
struct FunctionPair : ModelPair {
  FunctionPair() {
    // The braced list needs one element type, hence the casts to the shared base.
    for (TCustomSQLDatabase* db : {static_cast<TCustomSQLDatabase*>(source), static_cast<TCustomSQLDatabase*>(target)})
      db->Server.Collation = kServerCollation;
    comparator.Options.CompareOptions.Include(TCompareOption::coCollate);
    src = Add<TFunction>(*source, source->Functions, "f");
    tgt = Add<TFunction>(*target, target->Functions, "f");
    // Only the source function gets a Definition, and the expected texts are built from it.
    src->Definition = {"CREATE FUNCTION f() RETURNS @r TABLE (a varchar(10), n int)", "AS BEGIN RETURN END"};
  }
  TFunction* src = nullptr;
  TFunction* tgt = nullptr;
};

// --- views, procedures, functions ---------------------------------------------------

TEST(ProgrammableCompareText, EncryptedViewShowsOnlyTheMarker) {
  ModelPair m;
  auto* v = ModelPair::Add<TView>(*m.source, m.source->Views, "v");
  v->Encrypted = true;
  v->Definition = {"CREATE VIEW v AS select 1"};
  v->CreateScript = {"set ansi_nulls ON", "CREATE VIEW v AS select 1"};
  // With Encrypted set, both compare text and create script collapse to the marker line, whatever
  // Definition and CreateScript hold.
  EXPECT_EQ(v->GetCompareText(), Lines{"-- <encrypted>"});
  EXPECT_EQ(v->GetCreateScript(), Lines{"-- <encrypted>"});
}

TEST(ProgrammableCompareText, ViewAndProcedureCompareTheirDefinitionWithoutSetLines) {
  ModelPair m;
  auto* p = ModelPair::Add<TSQLStoredProcedure>(*m.source, m.source->StoredProcedures, "p");
  p->Definition = {"CREATE PROCEDURE p AS", "select 1", "go", "", "CREATE PROCEDURE p;2 AS", "select 2"};
  p->CreateScript = {"set ansi_nulls OFF", "set quoted_identifier OFF", "go", ""};
  Append(p->CreateScript, p->Definition);
  // Compare text is the Definition, with both numbered procedures, not the CreateScript with its
  // leading set and go lines.
  EXPECT_EQ(p->GetCompareText(), p->Definition);
}

// The note block is a blank line, a header, one line per differing column giving the source
// column's own collation, and a closing line. The second and third cases show that a source column
// matching its server is still listed when the partner has another collation or none. Column n has
// no collation on either side and never appears.
TEST(FunctionCollation, CompareTextNotesDifferingColumnsOnlyWithCollateOption) {
  struct Case {
    const char* what;
    std::string sourceCollation;
    std::string targetCollation;
    bool collateOption;
    Lines notes;
  } cases[] = {
      {"source column differs from its server", kOtherCollation, kServerCollation, true,
       {"", "/* Collations: (for information only, NOT INCLUDED in synchro script !)",
        std::string("  a: ") + kOtherCollation, "*/"}},
      {"partner column differs", kServerCollation, kOtherCollation, true,
       {"", "/* Collations: (for information only, NOT INCLUDED in synchro script !)",
        std::string("  a: ") + kServerCollation, "*/"}},
      {"partner column without collation counts as different", kServerCollation, "", true,
       {"", "/* Collations: (for information only, NOT INCLUDED in synchro script !)",
        std::string("  a: ") + kServerCollation, "*/"}},
      {"both at the server collation", kServerCollation, kServerCollation, true, {}},
      {"option off", kOtherCollation, kServerCollation, false, {}},
  };
  for (const Case& c : cases) {
    // A fresh pair per case, so excluding the option in one case cannot carry into the next.
    FunctionPair m;
    if (!c.collateOption) m.comparator.Options.CompareOptions.Exclude(TCompareOption::coCollate);
    AddColumn(*m.src, "a", "varchar", c.sourceCollation);
    AddColumn(*m.src, "n", "int", "");
    AddColumn(*m.tgt, "a", "varchar", c.targetCollation);
    AddColumn(*m.tgt, "n", "int", "");
    // Empty notes mean the compare text must equal the Definition unchanged.
    Lines expected = m.src->Definition;
    Append(expected, c.notes);
    EXPECT_EQ(m.src->GetCompareText(), expected) << c.what;
  }
}

TEST(FunctionCollation, ColumnWithoutCollationOnBothSidesNeverDiffers) {
  FunctionPair m;
  TSQLField* n = AddColumn(*m.src, "n", "int", "");
  AddColumn(*m.tgt, "n", "int", "");
  // With no collation on either column the check is false at index 0 and at index 1. Nothing has a
  // collation, the create script is the bare Definition and the target gets no repair flag.
  EXPECT_FALSE(m.src->ColumnCollationDiffers(*n, 0));
  EXPECT_FALSE(m.src->ColumnCollationDiffers(*n, 1));
  EXPECT_FALSE(m.src->AnyColumnHasCollation());
  EXPECT_EQ(m.src->GetCreateScript(), m.src->Definition);
  EXPECT_FALSE(m.target->NeedsFunctionCollationFix);
}

TEST(FunctionCollation, WithoutCounterpartOnlyTheOwnServerCounts) {
  FunctionPair m;
  m.tgt->Owner = ModelPair::AddUser(*m.target, "joe");  // no counterpart of dbo's f any more
  // The target's column a now has a different collation but is not consulted, since there is no
  // counterpart. The source a at the server collation still shows no difference at index 0.
  AddColumn(*m.tgt, "a", "varchar", kOtherCollation);
  TSQLField* a = AddColumn(*m.src, "a", "varchar", kServerCollation);
  TSQLField* b = AddColumn(*m.src, "b", "varchar", kOtherCollation);
  EXPECT_FALSE(m.src->ColumnCollationDiffers(*a, 0));
  EXPECT_TRUE(m.src->ColumnCollationDiffers(*b, 0));
  // Moving the target server to the other collation flips both results at index 1. Column a, at
  // the old server collation, now differs, and b, at kOtherCollation, matches.
  m.target->Server.Collation = kOtherCollation;
  EXPECT_TRUE(m.src->ColumnCollationDiffers(*a, 1));
  EXPECT_FALSE(m.src->ColumnCollationDiffers(*b, 1));
  EXPECT_TRUE(m.src->AnyColumnHasCollation());
}

// With the target server at another collation, each source column carrying a collation gets a
// go-wrapped block. The block sets its collationid in syscolumns of dbo.f to the column's
// CollationId, 52 and 53 here. Column n has no collation and gets no block, and only the target
// database is flagged.
TEST(FunctionCollation, CreateScriptRepairsPartnerCollationsWhenTheLoginMayUpdateSystemTables) {
  FunctionPair m;
  m.target->Server.Collation = kOtherCollation;
  AddColumn(*m.src, "a", "varchar", kServerCollation, 52);
  AddColumn(*m.src, "n", "int", "");
  // The apostrophe in this column name is doubled inside the SQL literal, giving 'it''s'.
  AddColumn(*m.src, "it's", "char", kServerCollation, 53);
  Lines expected = m.src->Definition;
  Append(expected, {"",
                    "go",
                    "",
                    "update syscolumns",
                    "set collationid = 52",
                    "where syscolumns.id = object_id('dbo.f') and",
                    "      syscolumns.name = 'a' and",
                    "      syscolumns.xoffset <> 0",
                    "",
                    "go",
                    "",
                    "update syscolumns",
                    "set collationid = 53",
                    "where syscolumns.id = object_id('dbo.f') and",
                    "      syscolumns.name = 'it''s' and",
                    "      syscolumns.xoffset <> 0",
                    "",
                    "go",
                    ""});
  EXPECT_EQ(m.src->GetCreateScript(), expected);
  EXPECT_TRUE(m.target->NeedsFunctionCollationFix);
  EXPECT_FALSE(m.source->NeedsFunctionCollationFix);
  EXPECT_EQ(m.src->GetCreateScript(), expected);  // rebuilt, not appended twice
}

TEST(FunctionCollation, CreateScriptKeepsOnlyAnEmptyLineWhenTheLoginMayNotUpdateSystemTables) {
  FunctionPair m;
  m.target->Server.Collation = kOtherCollation;
  // Clearing the target login's server roles withholds the update blocks. The create script then
  // gains just one empty line, yet the target is still flagged.
  m.target->CurrentUser->ServerRoles = {};
  AddColumn(*m.src, "a", "varchar", kServerCollation, 52);
  Lines expected = m.src->Definition;
  expected.emplace_back();
  EXPECT_EQ(m.src->GetCreateScript(), expected);
  EXPECT_TRUE(m.target->NeedsFunctionCollationFix);
}

TEST(FunctionCollation, NoBlockWithoutCollateOptionOrDifference) {
  // Neither way produces a block. With the option off even a differing target server is ignored,
  // and with it on the columns and servers all agree.
  for (bool option : {false, true}) {
    FunctionPair m;
    if (!option) {
      m.comparator.Options.CompareOptions.Exclude(TCompareOption::coCollate);
      m.target->Server.Collation = kOtherCollation;  // would differ, but the option is off
    }
    AddColumn(*m.src, "a", "varchar", kServerCollation, 52);
    AddColumn(*m.tgt, "a", "varchar", kServerCollation, 52);
    EXPECT_EQ(m.src->GetCreateScript(), m.src->Definition) << option;
    EXPECT_FALSE(m.target->NeedsFunctionCollationFix) << option;
  }
}

// The encrypted script keeps the first line, which names the parent. A blank line and "WITH
// ENCRYPTION " with its trailing space go before the rest. An update of sysobjects follows that
// writes SchemaVersion, 3 here, into base_schema_ver for the bracket-quoted trigger.
TEST(Trigger, EncryptedCreateScriptPlacesTheClauseAfterTheParentName) {
  ModelPair m;
  auto* table = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "orders");
  auto* trigger = ModelPair::Add<TTrigger>(*m.source, table->Triggers, "tr_orders");
  trigger->Parent = table;
  trigger->SchemaVersion = 3;
  trigger->CreateScript = {"CREATE TRIGGER tr_orders ON dbo.orders", "FOR INSERT AS select 1"};
  Lines expected{"CREATE TRIGGER tr_orders ON dbo.orders",
                 "",
                 "WITH ENCRYPTION ",
                 "FOR INSERT AS select 1",
                 "go",
                 "",
                 "",
                 "update sysobjects",
                 "set base_schema_ver = 3",
                 "where id = object_id('[dbo].[tr_orders]')",
                 "go",
                 ""};
  EXPECT_EQ(trigger->GetEncryptedCreateScript(), expected);
}

// Unticking a view always unticks its index and trigger. The view itself stays ticked when its
// text is equal, as with only vdIndexes or no differences; text or one-side differences let it go
// off. Ticking again always sets it.
TEST(ViewSelection, OnlyDifferentOrNewViewsChangeAndUnselectingClearsChildren) {
  struct Case {
    std::uint8_t differences;
    TCompareStatus status;
    bool checkedAfterUnselect;
  } cases[] = {
      {vdText, osDifferent, false},
      {vdOneSide, osOneSideOnly, false},
      {vdIndexes, osDifferent, true},  // equal text: the view keeps its tick
      {0, osEqual, true},
  };
  for (const Case& c : cases) {
    ModelPair m;
    auto* v = ModelPair::Add<TView>(*m.source, m.source->Views, "v");
    auto* index = ModelPair::Add<TSQLIndex>(*m.source, v->Indexes, "ix");
    auto* trigger = ModelPair::Add<TTrigger>(*m.source, v->Triggers, "tr");
    index->Parent = trigger->Parent = v;
    v->Differences = c.differences;
    v->Status = c.status;
    v->SetChecked(false);
    EXPECT_EQ(v->Checked, c.checkedAfterUnselect) << int(c.differences);
    EXPECT_FALSE(index->Checked);
    EXPECT_FALSE(trigger->Checked);
    v->SetChecked(true);
    EXPECT_TRUE(v->Checked);
  }
}

// --- user-defined types ------------------------------------------------------------------

TEST(UserDefinedType, AddTypeArgsAndScriptsFollowLevelAndBaseType) {
  // At level 80 sp_addtype gets an @owner argument, at 70 it does not. Decimal writes precision
  // and scale, int writes no size, and the owner's apostrophe is doubled; Length plays no part in
  // those two cases.
  struct Case {
    int level;
    std::string base;
    int length, precision, scale;
    bool nullable;
    std::string owner;
    std::string create;
  } cases[] = {
      {80, "varchar", 20, 0, 0, false, "dbo",
       "exec sp_addtype @typename = T, @phystype = 'varchar(20)', @nulltype = 'not null', @owner = 'dbo'"},
      {70, "varchar", 20, 0, 0, false, "dbo",
       "exec sp_addtype @typename = T, @phystype = 'varchar(20)', @nulltype = 'not null'"},
      {80, "decimal", 9, 18, 2, true, "dbo",
       "exec sp_addtype @typename = T, @phystype = 'decimal(18, 2)', @nulltype = 'null', @owner = 'dbo'"},
      {80, "int", 4, 10, 0, true, "o'neil",
       "exec sp_addtype @typename = T, @phystype = 'int', @nulltype = 'null', @owner = 'o''neil'"},
  };
  for (const Case& c : cases) {
    ModelPair m(c.level);
    // The user o'neil is added so the last case can take it as owner.
    ModelPair::AddUser(*m.source, "o'neil");
    auto* type = ModelPair::Add<TUserDefinedType>(*m.source, m.source->UserDefinedTypes, "T", c.owner);
    type->BaseTypeName = c.base;
    type->Length = c.length;
    type->Precision = c.precision;
    type->Scale = c.scale;
    type->Nullable = c.nullable;
    type->BuildAddTypeArgs();
    type->BuildDropScript();
    EXPECT_EQ(type->GetCreateScript(), Lines{c.create});
    EXPECT_EQ(type->DropScript, Lines{"exec sp_droptype T"});
  }
}

TEST(UserDefinedType, UsageListsFollowTheCatalogType) {
  ModelPair m;
  auto* type = ModelPair::Add<TUserDefinedType>(*m.source, m.source->UserDefinedTypes, "ssn");
  auto* view = ModelPair::Add<TView>(*m.source, m.source->Views, "v");
  auto* table = ModelPair::Add<TSQLTable>(*m.source, m.source->Tables, "t");
  auto* procedure = ModelPair::Add<TSQLStoredProcedure>(*m.source, m.source->StoredProcedures, "p");
  auto* function = ModelPair::Add<TFunction>(*m.source, m.source->Functions, "f");
  // Codes are catalog object types. The view's code with a trailing space is still accepted, U
  // adds a table, P a procedure, and FN, TF and IF each add the function, with duplicates kept.
  type->AddUsage(view, "V ");
  type->AddUsage(table, "U");
  type->AddUsage(table, "U");  // one entry per column of the type
  type->AddUsage(procedure, "P");
  for (const char* code : {"FN", "TF", "IF"}) type->AddUsage(function, code);
  type->AddUsage(table, "S");     // other catalog types are ignored
  type->AddUsage(nullptr, "V");   // so are objects not found
  type->AddUsage(procedure, "V");  // and objects of another class than the code says
  EXPECT_EQ(std::vector<TView*>(type->UsedByViews.begin(), type->UsedByViews.end()), std::vector<TView*>{view});
  EXPECT_EQ(type->UsedByTables.size(), 2u);
  EXPECT_EQ(type->UsedByProcedures.size(), 1u);
  EXPECT_EQ(type->UsedByFunctions.size(), 3u);
}

// --- rules, defaults, bindings -----------------------------------------------------------

struct BindingModel : ModelPair {
  // A source model with user joe, table t holding int column a, rule r under the default owner,
  // default DF under joe, and type ssn. The finder tests show the default owner is dbo.
  BindingModel() {
    AddUser(*source, "joe");
    table = Add<TSQLTable>(*source, source->Tables, "t");
    column = table->Fields.Emplace();
    column->Name = "a";
    column->TypeName = column->SqlTypeName = "int";
    column->Container = table;
    rule = Add<TRule>(*source, source->Rules, "r");
    def = Add<TDefault>(*source, source->Defaults, "DF", "joe");
    type = Add<TUserDefinedType>(*source, source->UserDefinedTypes, "ssn");
  }
  TSQLTable* table = nullptr;
  TSQLField* column = nullptr;
  TRule* rule = nullptr;
  TDefault* def = nullptr;
  TUserDefinedType* type = nullptr;
};

TEST(Finders, RuleAndDefaultMatchNameAndOwnerExactly) {
  BindingModel m;
  // Finders match the name case-sensitively and need the owner to match too.
  EXPECT_EQ(m.source->Rules.FindRule("r", "dbo"), m.rule);
  EXPECT_EQ(m.source->Rules.FindRule("R", "dbo"), nullptr);
  EXPECT_EQ(m.source->Rules.FindRule("r", "joe"), nullptr);
  EXPECT_EQ(m.source->Defaults.FindDefault("DF", "joe"), m.def);
  EXPECT_EQ(m.source->Defaults.FindDefault("DF", "dbo"), nullptr);
  EXPECT_EQ(m.source->Defaults.FindDefault("df", "joe"), nullptr);
}

TEST(Bindings, ColumnRuleBindingScripts) {
  BindingModel m;
  TBindRule* binding = BindRuleToColumn(*m.table, m.column->Name, "r", "dbo");
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(m.column->Rule, m.rule);
  EXPECT_EQ(binding->Parent, m.table);
  EXPECT_EQ(binding->Owner, m.table->Owner);
  EXPECT_EQ(m.table->BindRules.size(), 1u);
  // A dbo-owned rule is named alone, '[r]', while joe's default in the next test keeps its owner,
  // '[joe].[DF]'. The binding can also be found under the rule's name and owner.
  EXPECT_EQ(binding->CreateScript, Lines{"exec sp_bindrule '[r]', '[t].[a]'"});
  EXPECT_EQ(binding->GetDropScript(), Lines{"exec sp_unbindrule '[t].[a]'"});
  EXPECT_EQ(m.source->FindObject<TBindRule>("r", "dbo"), binding);
}

TEST(Bindings, ColumnDefaultBindingScripts) {
  BindingModel m;
  TBindDefault* binding = BindDefaultToColumn(*m.table, m.column->Name, "DF", "joe");
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(m.column->Default, m.def);
  EXPECT_EQ(binding->Owner, ModelPair::User(*m.source, "joe"));
  EXPECT_EQ(binding->CreateScript, Lines{"exec sp_bindefault '[joe].[DF]', '[t].[a]'"});
  EXPECT_EQ(binding->DropScript, Lines{"exec sp_unbindefault '[t].[a]'"});
}

TEST(Bindings, AColumnTheTableDoesNotHoldStillGetsItsBindings) {
  BindingModel m;
  // The column name need not exist in the table: the binding is built from the given name, and
  // column a gains neither rule nor default.
  TBindRule* rule = BindRuleToColumn(*m.table, "gone", "r", "dbo");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->CreateScript, Lines{"exec sp_bindrule '[r]', '[t].[gone]'"});
  TBindDefault* def = BindDefaultToColumn(*m.table, "gone", "DF", "joe");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->DropScript, Lines{"exec sp_unbindefault '[t].[gone]'"});
  EXPECT_EQ(m.column->Rule, nullptr);
  EXPECT_EQ(m.column->Default, nullptr);
}

TEST(Bindings, ColumnOfATypeWithBoundDefaultGetsNoBinding) {
  BindingModel m;
  m.column->TypeName = "ssn";
  m.column->IsUserType = true;
  // Once DF is bound to type ssn, binding it to a column of that type returns nullptr and adds no
  // table binding. The column's Default still points at DF.
  ASSERT_NE(BindDefaultToType(*m.type, "DF", "joe"), nullptr);
  EXPECT_EQ(BindDefaultToColumn(*m.table, m.column->Name, "DF", "joe"), nullptr);
  EXPECT_EQ(m.column->Default, m.def);
  EXPECT_TRUE(m.table->BindDefaults.empty());
}

TEST(Bindings, TypeLevelBindingScripts) {
  BindingModel m;
  // Type-level bindings have the type as Parent and no Owner. The rule appears bracketed and the
  // type bare, with no string quotes, and the bindings are kept on the UserDefinedTypes
  // collection. An unknown rule, or a default under the wrong owner, returns nullptr.
  TBindRule* rule = BindRuleToType(*m.type, "r", "dbo");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(m.type->Rule, m.rule);
  EXPECT_EQ(rule->Parent, m.type);
  EXPECT_EQ(rule->Owner, nullptr);
  EXPECT_EQ(rule->CreateScript, Lines{"exec sp_bindrule [r], ssn"});
  EXPECT_EQ(rule->DropScript, Lines{"exec sp_unbindrule ssn"});
  TBindDefault* def = BindDefaultToType(*m.type, "DF", "joe");
  ASSERT_NE(def, nullptr);
  EXPECT_TRUE(m.type->HasBoundDefault());
  EXPECT_EQ(def->CreateScript, Lines{"exec sp_bindefault [DF], ssn"});
  EXPECT_EQ(def->DropScript, Lines{"exec sp_unbindefault ssn"});
  EXPECT_EQ(m.source->UserDefinedTypes.BindRules.size(), 1u);
  EXPECT_EQ(m.source->UserDefinedTypes.BindDefaults.size(), 1u);
  EXPECT_EQ(BindRuleToType(*m.type, "missing", "dbo"), nullptr);
  EXPECT_EQ(BindDefaultToType(*m.type, "DF", "dbo"), nullptr);
}

TEST(Bindings, NamesAreQuotedInsideTheLiterals) {
  BindingModel m;
  // Quoting runs in two steps. For example r'x] becomes [r'x]]] with the closing bracket doubled,
  // then '[r''x]]]' with the apostrophe doubled for the string literal.
  m.table->Name = "it's]";
  m.column->Name = "c]1";
  ModelPair::Add<TRule>(*m.source, m.source->Rules, "r'x]");
  TBindRule* binding = BindRuleToColumn(*m.table, m.column->Name, "r'x]", "dbo");
  EXPECT_EQ(binding->CreateScript, Lines{"exec sp_bindrule '[r''x]]]', '[it''s]]].[c]]1]'"});
  EXPECT_EQ(binding->DropScript, Lines{"exec sp_unbindrule '[it''s]]].[c]]1]'"});
  TBindDefault* def = BindDefaultToColumn(*m.table, m.column->Name, "DF", "joe");
  EXPECT_EQ(def->CreateScript, Lines{"exec sp_bindefault '[joe].[DF]', '[it''s]]].[c]]1]'"});
}

TEST(Bindings, DropScriptSwitchesToTheOwnerWhenNeeded) {
  BindingModel m;
  // The target login alice has only db_datareader, so the drop script switches to joe with
  // setuser, unbinds, then resets with a bare setuser. A second call yields the same lines.
  m.target->CurrentUser = ModelPair::AddUser(*m.target, "alice", {TDbRole::db_datareader});
  TBindDefault* def = BindDefaultToColumn(*m.table, m.column->Name, "DF", "joe");
  Lines expected{"setuser N'joe'", "go", "", "exec sp_unbindefault '[t].[a]'", "go", "", "setuser "};
  EXPECT_EQ(def->GetDropScript(), expected);
  EXPECT_EQ(def->GetDropScript(), expected);
}

TEST(Bindings, BuildersNeedAModel) {
  // A table or type not attached to a model makes the builders throw std::logic_error.
  TSQLTable table;
  table.Name = "t";
  EXPECT_THROW(BindRuleToColumn(table, "a", "r", "dbo"), std::logic_error);
  TUserDefinedType type;
  EXPECT_THROW(BindDefaultToType(type, "d", "dbo"), std::logic_error);
}

TEST(Bindings, ColumnRuleBindingIsDroppedWithTheTypeBindingOfTheSameRule) {
  BindingModel m;
  // A column binding counts as dropped if it is marked itself or if a type binding of the same
  // rule is marked.
  TBindRule* column = BindRuleToColumn(*m.table, m.column->Name, "r", "dbo");
  EXPECT_FALSE(column->IsDropped());  // no type binding of r
  TBindRule* type = BindRuleToType(*m.type, "r", "dbo");
  EXPECT_FALSE(column->IsDropped());
  type->SetDropped(true);
  EXPECT_TRUE(column->IsDropped());
  EXPECT_TRUE(type->IsDropped());
  type->SetDropped(false);
  column->SetDropped(true);
  EXPECT_TRUE(column->IsDropped());
  EXPECT_FALSE(type->IsDropped());  // a type binding follows only its own mark
}

// --- collation script and drop scripts ---------------------------------------------------

TEST(CollateScript, AltersTheDatabaseCollation) {
  ModelPair m;
  // The script alters database src to the source's own collation. A second call gives the same
  // lines, and the qualified name is just the object's name.
  m.source->Collation = kOtherCollation;
  auto* script = ModelPair::Add<TCollateScript>(*m.source, m.source->CollateScripts, "Collation info", "");
  Lines expected{"alter database [src]", std::string("collate ") + kOtherCollation, "go", ""};
  EXPECT_EQ(script->GetCreateScript(), expected);
  EXPECT_EQ(script->GetCreateScript(), expected);
  EXPECT_EQ(script->GetQualifiedName(), "Collation info");
}

TEST(DropScripts, EachKindWritesItsOwnDropLine) {
  ModelPair m;
  ModelPair::AddUser(*m.source, "o]ne");
  auto& db = *m.source;
  struct Case {
    TCustomSQLObject* object;
    std::string line;
  } cases[] = {
      {ModelPair::Add<TView>(db, db.Views, "v"), "drop view [dbo].[v]"},
      {ModelPair::Add<TSQLStoredProcedure>(db, db.StoredProcedures, "p", "o]ne"), "drop procedure [o]]ne].[p]"},
      {ModelPair::Add<TFunction>(db, db.Functions, "f]x"), "drop function [dbo].[f]]x]"},
      {ModelPair::Add<TRule>(db, db.Rules, "r"), "drop rule [dbo].[r]"},
      {ModelPair::Add<TDefault>(db, db.Defaults, "d"), "drop default [dbo].[d]"},
      {ModelPair::Add<TUserDefinedType>(db, db.UserDefinedTypes, "ssn"), "exec sp_droptype ssn"},
  };
  for (const Case& c : cases) {
    // Each kind writes drop with its keyword and [owner].[name], doubling ] inside names.
    // User-defined types are the exception and use sp_droptype with the bare name.
    BuildKindDropScript(*c.object);
    EXPECT_EQ(c.object->DropScript, Lines{c.line});
  }
  auto* table = ModelPair::Add<TSQLTable>(db, db.Tables, "t");
  auto* trigger = ModelPair::Add<TTrigger>(db, table->Triggers, "tr");
  BuildKindDropScript(*trigger);
  EXPECT_EQ(trigger->DropScript, Lines{"drop trigger [dbo].[tr]"});
  table->DropScript = {"kept"};
  BuildKindDropScript(*table);  // not one of these kinds
  EXPECT_EQ(table->DropScript, Lines{"kept"});
}

}  // namespace
}  // namespace dbv
