// Views, procedures, functions, rules, defaults, user types, bindings,
// server-recorded dependencies, scripts and dependencies found in texts.

#include <stdexcept>

#include "model/dependencies.h"
#include "model/text.h"
#include "reader/database.h"
#include "reader/queries.h"

namespace dbv {

namespace keys = queries::keys;

void TSQLDatabase::PopulateProceduresAndViews(std::string_view typeCode) {
  const bool procedures = typeCode == "P";
  ReportStep(procedures ? "Query Procedures" : "Query Views");
  DropTempTable("vp", Connection, Mode);
  ExecuteBatch(queries::ProceduresAndViewsBatch(SystemTablePrefix(), typeCode));
  SetQueryText(queries::ProceduresAndViewsQuery());
  OpenQuery(procedures ? keys::kProcedures : keys::kViews);
  while (!MiscQuery.Eof()) {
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
    std::int64_t number = MiscQuery.AsInteger("number");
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
    object->Owner = db.Users.FindUser(ownerName);
    Lines lines;
    SplitLines(text, lines);
    Append(object->CreateScript, lines);
    Append(object->Definition, lines);
    object->DropScript.push_back(std::string(dropVerb) + QuoteName(ownerName) + "." + QuoteName(name));
    object->Encrypted = encrypted;
    object->SchemaVersion = schemaVersion;
    object->CreateDate = createDate;
  }
}

// "[table].[column]" of the binding scripts.
std::string ColumnReference(const std::string& table, const std::string& column) {
  return QuoteName(table) + "." + QuoteName(column);
}

}  // namespace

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
    // A column the columns query left out still gets its binding; only the
    // column's Rule link is missing then.
    if (TSQLField* field = table->FieldByName(columnName))
      field->Rule = Rules.FindRule(ruleName, MiscQuery.AsTrimmed("RuleOwner"));
    TBindRule* binding = table->BindRules.Emplace();
    binding->Name = ruleName;
    binding->SetDatabase(table->Database);
    binding->Owner = UserNamed(tableOwner);
    binding->Parent = table;
    const std::string column = ColumnReference(tableName, columnName);
    binding->CreateScript.push_back("exec sp_bindrule '" + EscapeLiteral(QuoteName(ruleName)) + "', '" +
                                    EscapeLiteral(column) + "'");
    binding->DropScript.push_back("exec sp_unbindrule '" + EscapeLiteral(column) + "'");
  }
}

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
    type->Rule = Rules.FindRule(MiscQuery.AsTrimmed("rulename"), MiscQuery.AsTrimmed("ruleowner"));
    if (type->Rule) {
      TBindRule* binding = UserDefinedTypes.BindRules.Emplace();
      binding->Name = type->Rule->Name;
      binding->Parent = type;
      binding->SetDatabase(this);
      binding->CreateScript.push_back("exec sp_bindrule " + QuoteName(binding->Name) + ", " + type->Name);
      binding->DropScript.push_back("exec sp_unbindrule " + type->Name);
    }
    // Defaults are read after the types; the bound default is resolved then.
    if (MiscQuery.Data().FindColumn("defaultname") && !MiscQuery.IsNull("defaultname") &&
        !MiscQuery.AsTrimmed("defaultname").empty())
      typeDefaults_.push_back({type, {MiscQuery.AsTrimmed("defaultname"), MiscQuery.AsTrimmed("defaultowner")}});
  }

  SetQueryText(queries::TypeUsageQuery(SystemTablePrefix(), CompatibilityLevelValue));
  OpenQuery(keys::kTypeUsage);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    auto* type = FindObject<TUserDefinedType>(MiscQuery.AsTrimmed("UDTName"), MiscQuery.AsTrimmed("TypeOwner"));
    auto* object = FindObject<TCustomSQLObject>(MiscQuery.AsTrimmed("ObjectName"), MiscQuery.AsTrimmed("ObjectOwner"));
    if (type == nullptr || object == nullptr) continue;
    type->AddUsage(object, MiscQuery.AsString("xtype"));
  }
}

// Binds to each user type the default sp_MShelptype named for it. The type
// step runs before the defaults exist, so the link is made here, once the
// defaults are read and before the column bindings that depend on it.
void TSQLDatabase::BindTypeDefaults() {
  for (auto& [type, named] : typeDefaults_) {
    type->Default = Defaults.FindDefault(named.first, named.second);
    if (type->Default == nullptr) continue;
    TBindDefault* binding = UserDefinedTypes.BindDefaults.Emplace();
    binding->Name = type->Default->Name;
    binding->SetDatabase(this);
    binding->Owner = type->Default->Owner;
    binding->CreateScript.push_back("exec sp_bindefault " + type->Default->GetQualifiedName() + ", " + type->Name);
    binding->DropScript.push_back("exec sp_unbindefault " + type->Name);
  }
  typeDefaults_.clear();
}

void TSQLDatabase::PopulateDefaults() {
  ReportStep("Query Defaults");
  SetQueryText(queries::DefaultsQuery(SystemTablePrefix()));
  OpenQuery(keys::kDefaults);
  ReadTextObjects(MiscQuery, Defaults, *this, "DefaultName", "DefaultOwner", "drop default ",
                  [this](const std::function<bool()>& same) { return JoinGroupText("Text", same); });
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
    TSQLField* field = table->FieldByName(columnName);
    if (field) {
      field->Default = Defaults.FindDefault(defaultName, defaultOwner);
      if (field->IsUserType) {
        auto* type = FindObject<TUserDefinedType>(field->TypeName, "dbo");
        if (type && type->HasBoundDefault()) continue;  // the column takes its default from its type
      }
    }
    TBindDefault* binding = table->BindDefaults.Emplace();
    binding->Name = defaultName;
    binding->SetDatabase(table->Database);
    binding->Owner = UserNamed(defaultOwner);
    const std::string column = ColumnReference(tableName, columnName);
    binding->CreateScript.push_back("exec sp_bindefault '" + EscapeLiteral(binding->GetQualifiedName()) + "', '" +
                                    EscapeLiteral(column) + "'");
    binding->DropScript.push_back("exec sp_unbindefault '" + EscapeLiteral(column) + "'");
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
    if (dependent == nullptr || other == nullptr) continue;
    dependent->RecordServerDependency(other, MiscQuery.AsBoolean("IsSchemaBound"));
  }
}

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
