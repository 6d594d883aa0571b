// Views, procedures, functions, rules, defaults, user types, bindings,
// server-recorded dependencies, scripts and dependencies found in texts.

#include <stdexcept>

#include "model/dependencies.h"
#include "model/text.h"
#include "reader/database.h"
#include "reader/queries.h"

namespace dbv {

namespace keys = queries::keys;

// typeCode "P" reads procedures; any other code is read as views. The DropTempTable call has to
// run before the batch, because the batch refills #vp and the query then reads it back.
void TSQLDatabase::PopulateProceduresAndViews(std::string_view typeCode) {
  const bool procedures = typeCode == "P";
  ReportStep(procedures ? "Query Procedures" : "Query Views");
  DropTempTable("vp", Connection, Mode);
  ExecuteBatch(queries::ProceduresAndViewsBatch(SystemTablePrefix(), typeCode));
  SetQueryText(queries::ProceduresAndViewsQuery());
  OpenQuery(procedures ? keys::kProcedures : keys::kViews);
  while (!MiscQuery.Eof()) {
    // Both lists are filled through their common base, so the rest of the loop handles a procedure
    // and a view the same way.
    TSchemaBoundedObjectWithFields* object = procedures ? static_cast<TSchemaBoundedObjectWithFields*>(StoredProcedures.Emplace())
                                                        : Views.Emplace();
    const std::string name = MiscQuery.AsTrimmed("Name");
    const std::string ownerName = MiscQuery.AsTrimmed("Owner");
    object->Name = name;
    object->SetDatabase(this);
    object->Owner = UserNamed(ownerName);
    object->SysStatus = MiscQuery.AsInt32("Status");
    object->Encrypted = MiscQuery.AsBoolean("encrypted");
    object->SchemaVersion = MiscQuery.AsInt32("base_schema_ver");
    object->CreateDate = MiscQuery.AsDateTime("crdate");
    object->IsSchemaBound = MiscQuery.AsBoolean("IsSchemaBound");
    object->DropScript.push_back((procedures ? "drop procedure " : "drop view ") + object->GetQualifiedName());
    std::string text;
    // Numbered procedures share one name and owner, and their rows carry a "number" per part. When
    // the number changes, a "go" separator goes between the parts if the previous number is below
    // MaxNumber. Rows numbered 1, 1, 2 with MaxNumber 2 put one separator between part 1 and part
    // 2. Views never get separators.
    std::int64_t number = MiscQuery.AsInteger("number");
    // The inner loop takes every adjacent row of this object, so the text is the concatenation of
    // its Text column in row order.
    while (!MiscQuery.Eof() && MiscQuery.AsTrimmed("Name") == name && MiscQuery.AsTrimmed("Owner") == ownerName) {
      if (procedures && MiscQuery.AsInteger("number") != number) {
        if (number < MiscQuery.AsInteger("MaxNumber")) text += "\r\ngo\r\n\r\n";
        number = MiscQuery.AsInteger("number");
      }
      text += MiscQuery.AsString("Text");
      MiscQuery.Next();
    }
    Lines lines;
    SplitLines(text, lines);
    // The set-option lines come before the text in CreateScript. Definition holds only the joined
    // text.
    object->AddSetOptionLines();
    Append(object->CreateScript, lines);
    Append(object->Definition, lines);
  }
}

namespace {

// Rules and defaults: one object per run of rows with equal name and owner.
template <typename T>
void ReadTextObjects(TQuery& query, OwningList<T>& list, TSQLDatabase& db, const char* nameColumn,
                     const char* ownerColumn, const char* dropVerb,
                     const std::function<std::string(const std::function<bool()>&)>& joinText) {
  // Encrypted, schema version and create date are taken from the first row of each run, before
  // joinText walks that object's rows.
  while (!query.Eof()) {
    const std::string name = query.AsTrimmed(nameColumn);
    const std::string ownerName = query.AsTrimmed(ownerColumn);
    const bool encrypted = query.AsBoolean("encrypted");
    const std::int32_t schemaVersion = query.AsInt32("base_schema_ver");
    const double createDate = query.AsDateTime("crdate");
    const std::string text = joinText(
        [&] { return query.AsTrimmed(nameColumn) == name && query.AsTrimmed(ownerColumn) == ownerName; });
    T* object = list.Emplace();
    object->Name = name;
    object->SetDatabase(&db);
    // The owner is looked up among the users already read, so a default or rule whose owner is not
    // among them keeps whatever FindUser returns for an unknown name.
    object->Owner = db.Users.FindUser(ownerName);
    Lines lines;
    SplitLines(text, lines);
    Append(object->CreateScript, lines);
    Append(object->Definition, lines);
    // For dropVerb "drop rule ", owner dbo and name R, this builds "drop rule " followed by the
    // quoted owner, a dot and the quoted name.
    object->DropScript.push_back(std::string(dropVerb) + QuoteName(ownerName) + "." + QuoteName(name));
    object->Encrypted = encrypted;
    object->SchemaVersion = schemaVersion;
    object->CreateDate = createDate;
  }
}

}  // namespace

// The rules are read before their bindings, because the second query binds rules by name and owner
// to table columns.
void TSQLDatabase::PopulateRules() {
  ReportStep("Query Rules");
  SetQueryText(queries::RulesQuery(SystemTablePrefix()));
  OpenQuery(keys::kRules);
  ReadTextObjects(MiscQuery, Rules, *this, "RuleName", "RuleOwner", "drop rule ",
                  [this](const std::function<bool()>& same) { return JoinGroupText("Text", same); });

  SetQueryText(queries::RuleBindingsQuery(SystemTablePrefix()));
  OpenQuery(keys::kRuleBindings);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    const std::string ruleName = MiscQuery.AsTrimmed("RuleName");
    const std::string tableName = MiscQuery.AsTrimmed("TableName");
    const std::string tableOwner = MiscQuery.AsTrimmed("TableOwner");
    const std::string columnName = MiscQuery.AsTrimmed("ColumnName");
    TSQLTable* table = FindObject<TSQLTable>(tableName, tableOwner);
    // The binding belongs to its table; without the table there is nowhere to
    // keep it, and dropping it unseen would lose it from every script.
    if (table == nullptr)
      throw std::runtime_error("TSQLDatabase.PopulateRules - SQLTable not found: " + tableName + " (rule " +
                               ruleName + ")");
    BindRuleToColumn(*table, columnName, ruleName, MiscQuery.AsTrimmed("RuleOwner"));
  }
}

// The temporary functions table is dropped and refilled by the batch before the functions query
// reads from it.
void TSQLDatabase::PopulateFunctions() {
  ReportStep("Query Functions");
  DropTempTable("functions", Connection, Mode);
  ExecuteBatch(queries::FunctionsBatch(SystemTablePrefix()));
  SetQueryText(queries::FunctionsQuery(SystemTablePrefix()));
  OpenQuery(keys::kFunctions);
  while (!MiscQuery.Eof()) {
    const std::string name = MiscQuery.AsTrimmed("FunctionName");
    const std::string ownerName = MiscQuery.AsTrimmed("Owner");
    TFunction* function = Functions.Emplace();
    function->Name = name;
    function->SetDatabase(this);
    function->Owner = UserNamed(ownerName);
    function->Encrypted = MiscQuery.AsBoolean("encrypted");
    function->SchemaVersion = MiscQuery.AsInt32("base_schema_ver");
    function->CreateDate = MiscQuery.AsDateTime("crdate");
    function->IsSchemaBound = MiscQuery.AsBoolean("IsSchemaBound");
    const std::string text = JoinGroupText(
        "Text", [&] { return MiscQuery.AsTrimmed("FunctionName") == name && MiscQuery.AsTrimmed("Owner") == ownerName; });
    Lines lines;
    SplitLines(text, lines);
    // Only Definition receives the text here; this step adds nothing to CreateScript.
    Append(function->Definition, lines);
    function->DropScript.push_back("drop function " + QuoteName(ownerName) + "." + QuoteName(name));
  }
  // Result columns of table-valued functions; rows of functions the model
  // does not hold are skipped like those of unread views.
  PopulateObjectColumns("TF");
  PopulateObjectColumns("IF");
}

void TSQLDatabase::PopulateUserDefinedTypes() {
  ReportStep("Query UDTs");
  ReportStep("Query UDTs");
  SetQueryText(queries::UserTypesQuery(SystemTablePrefix()));
  OpenQuery(keys::kUDTs);
  // Cleared before reading, so a pending default from an earlier run is never bound to a type of
  // this run.
  typeDefaults_.clear();
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    TUserDefinedType* type = UserDefinedTypes.Emplace();
    type->Name = MiscQuery.AsTrimmed("UserDataTypeName");
    type->SetDatabase(this);
    type->Owner = UserNamed(MiscQuery.AsTrimmed("owner"));
    type->BaseTypeName = MiscQuery.AsTrimmed("basetypename");
    type->Length = MiscQuery.AsInt32("maxlen");
    type->Nullable = MiscQuery.AsBoolean("nullable");
    type->Precision = MiscQuery.AsInt32("dt_prec");
    type->Scale = MiscQuery.AsInt32("dt_scale");
    type->BuildAddTypeArgs();
    type->BuildDropScript();
    BindRuleToType(*type, MiscQuery.AsTrimmed("rulename"), MiscQuery.AsTrimmed("ruleowner"));
    // Defaults are read after the types; the bound default is resolved then.
    if (MiscQuery.Data().FindColumn("defaultname") && !MiscQuery.IsNull("defaultname") &&
        !MiscQuery.AsTrimmed("defaultname").empty())
      typeDefaults_.push_back({type, {MiscQuery.AsTrimmed("defaultname"), MiscQuery.AsTrimmed("defaultowner")}});
  }

  // The usage query gets the model's compatibility level; at level 70 sysname is left out of the
  // rows.
  SetQueryText(queries::TypeUsageQuery(SystemTablePrefix(), CompatibilityLevelValue));
  OpenQuery(keys::kTypeUsage);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    auto* type = FindObject<TUserDefinedType>(MiscQuery.AsTrimmed("UDTName"), MiscQuery.AsTrimmed("TypeOwner"));
    auto* object = FindObject<TCustomSQLObject>(MiscQuery.AsTrimmed("ObjectName"), MiscQuery.AsTrimmed("ObjectOwner"));
    // A usage whose type or using object is not in the model is skipped rather than treated as an
    // error.
    if (type == nullptr || object == nullptr) continue;
    type->AddUsage(object, MiscQuery.AsString("xtype"));
  }
}

// Binds to each user type the default sp_MShelptype named for it. The type
// step runs before the defaults exist, so the link is made here, once the
// defaults are read and before the column bindings that depend on it.
void TSQLDatabase::BindTypeDefaults() {
  // named.first is the default's name and named.second its owner, as recorded during the type
  // step.
  for (auto& [type, named] : typeDefaults_) BindDefaultToType(*type, named.first, named.second);
  // Clearing the list means that a second call binds nothing twice.
  typeDefaults_.clear();
}

void TSQLDatabase::PopulateDefaults() {
  ReportStep("Query Defaults");
  SetQueryText(queries::DefaultsQuery(SystemTablePrefix()));
  OpenQuery(keys::kDefaults);
  ReadTextObjects(MiscQuery, Defaults, *this, "DefaultName", "DefaultOwner", "drop default ",
                  [this](const std::function<bool()>& same) { return JoinGroupText("Text", same); });
  // This call has to sit between reading the defaults and reading the column bindings. Before that
  // point the defaults do not exist yet.
  BindTypeDefaults();

  SetQueryText(queries::DefaultBindingsQuery(SystemTablePrefix()));
  OpenQuery(keys::kDefaultBindings);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    const std::string defaultName = MiscQuery.AsTrimmed("DefaultName");
    const std::string defaultOwner = MiscQuery.AsTrimmed("DefaultOwner");
    const std::string tableName = MiscQuery.AsTrimmed("TableName");
    const std::string columnName = MiscQuery.AsTrimmed("ColumnName");
    TSQLTable* table = FindObject<TSQLTable>(tableName, MiscQuery.AsTrimmed("TableOwner"));
    if (table == nullptr)
      throw std::runtime_error("TSQLDatabase.PopulateDefaults - SQLTable not found: " + tableName + " (default " +
                               defaultName + ")");
    BindDefaultToColumn(*table, columnName, defaultName, defaultOwner);
  }
}

void TSQLDatabase::PopulateSchemaBindings() {
  ReportStep("Query Schema Bindings");
  SetQueryText(queries::SchemaBindingsQuery(SystemTablePrefix()));
  OpenQuery(keys::kSchemaBindings);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    auto* dependent = FindObject<TCustomBoundedObjectWithFields>(MiscQuery.AsTrimmed("ObjectName"),
                                                                 MiscQuery.AsTrimmed("ObjectOwner"));
    auto* other = FindObject<TCustomBoundedObjectWithFields>(MiscQuery.AsTrimmed("DependOnObjectName"),
                                                             MiscQuery.AsTrimmed("DependOnObjectOwner"));
    // A row naming an object on either side that the model does not hold is skipped.
    if (dependent == nullptr || other == nullptr) continue;
    dependent->RecordServerDependency(other, MiscQuery.AsBoolean("IsSchemaBound"));
  }
}

// Each table's scripts are built in this fixed order: its drop script, its column defaults, its
// index drop scripts, its foreign key scripts and its foreign key drop scripts. Views only need
// their index drop scripts.
void TSQLDatabase::CreateScripts() {
  ReportStep("Creating Scripts");
  for (TSQLTable* table : Tables) {
    table->BuildDropScript();
    BuildColumnDefaults(*table);
    table->BuildIndexDropScripts();
    table->BuildForeignKeyScripts();
    table->BuildForeignKeyDropScripts();
  }
  for (TView* view : Views) view->BuildIndexDropScripts();
}

void TSQLDatabase::DetermineDependencies() {
  ReportStep("Determining dependencies");
  DetermineFoundDependencies(*this);
}

}  // namespace dbv
