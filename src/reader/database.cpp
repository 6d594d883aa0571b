#include "reader/database.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "db/connection_string.h"
#include "model/comparator_base.h"
#include "reader/queries.h"
#include "reader/result_shapes.h"
#include "reader/storage/result_set_codec.h"
#include "reader/storage/schema_file.h"

namespace dbv {

namespace keys = queries::keys;

TSQLDatabase::TSQLDatabase(std::string serverName, TDbConnection* connection, std::string databaseName)
    : TCustomSQLDatabase(std::move(serverName), std::move(databaseName)),
      Connection(connection),
      MiscQuery(connection, "MiscQuery") {
  MiscQuery.ParamCheck = false;
  MiscQuery.Prepared = false;
  MiscQuery.CommandTimeout = kReadCommandTimeout;
}

TSQLDatabase::TSQLDatabase(std::string serverName, TSQLMessageReceiver* receiver, TDbConnection* connection,
                           std::string databaseName)
    : TSQLDatabase(std::move(serverName), connection, std::move(databaseName)) {
  MessageReceiver = receiver;
}

TSQLDatabase::~TSQLDatabase() { MiscQuery.Close(); }

void TSQLDatabase::SetSchemaFileName(const std::string& path) {
  if (Mode == rmSchemaFile && !std::filesystem::is_regular_file(path))
    throw std::runtime_error("File doesn't exists: " + path);
  SchemaFileName = path;
}

void TSQLDatabase::UseSchemaItems(const storage::TCustomStringsStorage& items, const std::string& name) {
  storage::CheckSchemaItems(items, name);
  SchemaStore.Clear();
  for (std::size_t i = 0; i < items.Count(); ++i) {
    auto copy = std::make_unique<storage::TCustomStringStorage>();
    copy->SetID(items.Items(i).ID());
    copy->SetSharedValue(items.Items(i).ValueOwner(), items.Items(i).Value());
    SchemaStore.AddItem(std::move(copy));
  }
  SchemaFileName = name;
  itemsGiven_ = true;
}

void TSQLDatabase::ReportStep(const std::string& caption) {
  // The closing report (no caption) comes after the schema file is written:
  // too late to cancel.
  if (!caption.empty() && MessageReceiver && MessageReceiver->CancelRequested && MessageReceiver->CancelRequested())
    throw EReadCancelled();
  if (!caption.empty()) ++StepCount;
  StepCaption = caption;
  if (MessageReceiver && MessageReceiver->OnStep) MessageReceiver->OnStep(*this);
}

void TSQLDatabase::SetQueryText(const Lines& lines) { MiscQuery.SQL = lines; }

void TSQLDatabase::OpenQuery(const std::string& key) {
  MiscQuery.Close();
  switch (Mode) {
    case rmServer:
      MiscQuery.Open();
      break;
    case rmServerToFile:
      MiscQuery.Open();
      storage::StoreResultSet(MiscQuery.Data(), SchemaStore, key);
      break;
    case rmSchemaFile: {
      // A damaged or foreign file may lack a key the replay asks for: name
      // it rather than reading anything else in its place.
      const storage::TCustomStringStorage* item = SchemaStore.Find(key);
      if (item == nullptr)
        throw storage::EDamagedSchemaFile(SchemaFileName, "it has no result set \"" + key + "\"");
      openKey_ = key;
      openedKeys_.insert(key);
      ResultSet rows;
      try {
        rows = storage::DecodeItemResultSet(*item);
      } catch (const storage::EResultSetFormat& error) {
        throw storage::EDamagedSchemaFile(SchemaFileName, "result set \"" + key + "\": " + error.what());
      }
      if (const std::string fault = storeFilled_ ? std::string() : ResultShapeFault(key, rows); !fault.empty())
        throw storage::EDamagedSchemaFile(SchemaFileName, "result set \"" + key + "\": " + fault);
      MiscQuery.Load(std::move(rows));
      break;
    }
  }
}

void TSQLDatabase::ExecuteBatch(const Lines& lines) {
  if (Mode == rmSchemaFile) return;
  SetQueryText(lines);
  MiscQuery.ExecSQL();
}

std::string TSQLDatabase::JoinGroupText(std::string_view textColumn, const std::function<bool()>& sameGroup) {
  std::string text;
  while (!MiscQuery.Eof() && sameGroup()) {
    text += MiscQuery.AsString(textColumn);
    MiscQuery.Next();
  }
  return text;
}

void TSQLDatabase::ReadSchema() {
  if (Mode == rmSchemaFile) {
    ReadSchemaFileSteps();
    return;
  }
  try {
    ReadSteps();
  } catch (const EReadCancelled&) {
    AbandonReading();
    throw;
  } catch (const std::exception& e) {
    AbandonReading();
    throw ESchemaReadError(Server.Name, DatabaseName, StepCaption, e.what());
  }
}

void TSQLDatabase::AbandonReading() noexcept {
  // Nothing of a stopped reading is kept for a schema file: the file is
  // written only by the last step, and the recorded result sets go here.
  SchemaStore.Clear();
  MiscQuery.Close();
  // The session's work tables would make the next reading on this
  // connection fail at its "select ... into"; a lost connection cannot drop
  // them, and then they went with the session anyway.
  for (const char* table : {"indexes", "uddt"}) {
    try {
      DropTempTable(table, Connection, Mode);
    } catch (const std::exception&) {
    }
  }
}

void TSQLDatabase::ReadSchemaFileSteps() {
  try {
    ReadSteps();
  } catch (const storage::EDamagedSchemaFile&) {
    throw;
  } catch (const ESchemaFileVersion&) {
    throw;
  } catch (const EReadCancelled&) {
    throw;
  } catch (const std::exception& error) {
    // What the reading steps meet in a schema file's rows that they cannot
    // take (a missing column, a value of the wrong type) comes from its
    // content: the file is damaged or was never a schema file.
    throw storage::EDamagedSchemaFile(
        SchemaFileName, (openKey_.empty() ? std::string() : "result set \"" + openKey_ + "\": ") + error.what());
  }
}

namespace {

bool HasControlCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// The first name of the object, its owner or its columns that holds a
// control character, or null.
const std::string* NameWithControlCharacter(const TCustomSQLObject& object) {
  if (HasControlCharacter(object.Name)) return &object.Name;
  if (object.Owner && HasControlCharacter(object.Owner->Name)) return &object.Owner->Name;
  if (const auto* withFields = dynamic_cast<const TCustomObjectWithFields*>(&object))
    for (const TSQLField* field : withFields->Fields)
      if (HasControlCharacter(field->Name)) return &field->Name;
  return nullptr;
}

// The name in quotes, control characters as \xNN.
std::string Shown(const std::string& name) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string shown = "\"";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kDigits[byte >> 4];
      shown += kDigits[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

}  // namespace

void TSQLDatabase::CheckReplayedSchema() const {
  for (std::size_t i = 0; i < SchemaStore.Count(); ++i) {
    const std::string& key = SchemaStore.Items(i).ID();
    if (key != keys::kDbId && key != keys::kDbVersion && !openedKeys_.contains(key))
      throw storage::EDamagedSchemaFile(SchemaFileName, "the item \"" + key + "\" is not part of a schema file");
  }
  for (const TCustomSQLObject* object : Objects)
    if (const std::string* name = NameWithControlCharacter(*object))
      throw storage::EDamagedSchemaFile(SchemaFileName, "the name " + Shown(*name) + " holds a control character");
  // A table or view has at least one column: its rows that the columns
  // result set lacks went to an object of another name.
  const auto columnless = [this](const TCustomObjectWithFields& object) {
    throw storage::EDamagedSchemaFile(SchemaFileName,
                                      object.KindCaption() + " " + object.GetQualifiedName() + " has no columns");
  };
  for (const TSQLTable* table : Tables)
    if (table->Fields.empty()) columnless(*table);
  for (const TView* view : Views)
    if (view->Fields.empty()) columnless(*view);
}

ESchemaReadError::ESchemaReadError(const std::string& server, const std::string& database, const std::string& step,
                                   const std::string& reason)
    : std::runtime_error("Reading database " + database + " on server " + server + " failed at step \"" + step +
                         "\": " + reason),
      step_(step),
      reason_(reason) {}

void TSQLDatabase::ReadSchemaFromStore() {
  Mode = rmSchemaFile;
  storeFilled_ = true;
  try {
    ReadSteps();
  } catch (...) {
    storeFilled_ = false;
    throw;
  }
  storeFilled_ = false;
}

void TSQLDatabase::ReadSteps() {
  if (!itemsGiven_ && !storeFilled_) SchemaStore.Clear();
  openKey_.clear();
  openedKeys_.clear();
  if (Mode == rmServerToFile) SchemaStore.Add(keys::kDbId, DatabaseName);
  StepCount = 1;
  StepTotal = 25;
  // Two models of one comparator may be read at the same time: only a state
  // that is not csNone yet is written.
  if (Comparator && Comparator->ComparatorState != csNone) Comparator->ComparatorState = csNone;
  if (Mode == rmSchemaFile && !storeFilled_) LoadSchemaFile(SchemaFileName);
  ReadServerInfo();
  // The steps of a SQL Server 2000 reading are known with its version; the
  // total is final from the next step on.
  if (Server.Version.Major > 7) StepTotal += 4;
  ReadUserOptions();
  if (Server.Version.Major > 7)
    ReadServer2000Info();
  else
    ReadServer7Info();
  PopulateFileGroups();
  PopulateFullTextCatalogs();
  PopulateUsers();
  PopulateTables();
  PopulateForeignKeys();
  PopulateProceduresAndViews("V");
  PopulateObjectColumns("V");
  PopulateProceduresAndViews("P");
  PopulateTriggers();
  PopulateIndexes();
  PopulateRules();
  if (CompatibilityLevel() > 70) PopulateFunctions();
  PopulateConstraints();
  PopulateUserDefinedTypes();
  PopulateDefaults();
  PopulateSchemaBindings();
  PopulatePermissions();
  if (CompatibilityLevel() > 70) PopulateExtendedProperties();
  AddObjectsToUsers();
  DropTempTable("indexes", Connection, Mode);
  DropTempTable("uddt", Connection, Mode);
  CreateScripts();
  DetermineDependencies();
  if (Mode == rmServerToFile) {
    SchemaStore.Add(keys::kDbVersion, keys::kDbVersionValue);
    SaveSchemaFile(SchemaFileName);
  }
  // The decompressed text of a schema file and the result sets packed in it
  // served the reading alone: the model holds copies of what it needs.
  if (Mode == rmSchemaFile) {
    if (!storeFilled_) CheckReplayedSchema();
    MiscQuery.Close();
    SchemaStore.Clear();
    itemsGiven_ = false;
  }
  ReportStep("");
}

void TSQLDatabase::SaveSchemaFile(const std::string& path) {
  ReportStep("Compressing");
  storage::SaveSchemaStore(SchemaStore, path);
  SchemaStore.Clear();
}

void TSQLDatabase::LoadSchemaFile(const std::string& path) {
  ReportStep("Uncompressing");
  if (!itemsGiven_) {
    SchemaStore.Clear();
    storage::LoadSchemaStore(path, SchemaStore);
  }
  const storage::TCustomStringStorage* version = SchemaStore.Find(keys::kDbVersion);
  if (version == nullptr || version->Value() != keys::kDbVersionValue) throw ESchemaFileVersion();
  if (const storage::TCustomStringStorage* id = SchemaStore.Find(keys::kDbId)) DatabaseName = std::string(id->Value());
  Server.Name = "[" + path + "]";
  MiscQuery.SetConnection(nullptr);
}

std::vector<TForeignKey*> TSQLDatabase::ForeignKeysReferencing(const TSQLTable& table) const {
  std::vector<TForeignKey*> keys;
  for (TSQLTable* t : Tables)
    for (TForeignKey* key : t->ForeignKeys)
      if (key->RefTable && key->RefTable->Name == table.Name) keys.push_back(key);
  return keys;
}

void TSQLDatabase::PrepareEmptyTarget() {
  if (Comparator == nullptr || Comparator->Source() == nullptr)
    throw std::runtime_error("TSQLDatabase.PrepareEmptyTarget: the comparator holds no source model");
  const TCustomSQLDatabase& source = *Comparator->Source();
  Server.Collation = source.Server.Collation;
  Server.Name = source.Server.Name;
  Server.AllowUpdates = source.Server.AllowUpdates;
  Server.Version = source.Server.Version;
  Server.MachineName = "RealyImpossibleMachineName_QWERTY1234567890";
  // The empty target stands for a database of the source's level and
  // collation; the model's own defaults (level 70, no collation) would make
  // the comparison drop collations and level-80 kinds from the scripts.
  CompatibilityLevelValue = source.CompatibilityLevelValue;
  Collation = source.Collation;
  for (const TUser* sourceUser : source.Users) {
    TUser* user = Users.Emplace();
    user->Copy(*sourceUser);
    user->SetDatabase(this);
  }
  CurrentUser = source.CurrentUser ? Users.FindUser(source.CurrentUser->Name) : nullptr;
  DatabaseName = source.DatabaseName;
}

void CheckSchemaFileItems(const storage::TCustomStringsStorage& items, const std::string& name) {
  TSQLDatabase model("", nullptr, "");
  model.SetReadMode(rmSchemaFile);
  model.UseSchemaItems(items, name);
  model.ReadSchema();
}

// ---- statements ------------------------------------------------------------

void ExecuteStatement(TDbConnection& connection, std::string_view sql) {
  TQuery query(&connection);
  query.ParamCheck = false;
  query.CommandTimeout = kReadCommandTimeout;
  query.SQL = {std::string(sql)};
  query.ExecSQL();
}

void DropTempTable(std::string_view name, TDbConnection* connection, TReadMode mode) {
  if (mode == rmSchemaFile) return;
  if (connection == nullptr) throw EDatabaseError("DropTempTable: no connection");
  ExecuteStatement(*connection, queries::DropTempTableStatement(name));
}

std::string ObjectTypeCaption(std::string_view typeCode) {
  static const std::map<std::string, std::string, std::less<>> captions = {
      {"C", "CHECK constraint"},
      {"D", "Default or DEFAULT constraint"},
      {"F", "FOREIGN KEY constraint"},
      {"L", "Log"},
      {"FN", "Scalar function"},
      {"IF", "Inlined table-function"},
      {"P", "Stored procedure"},
      {"PK", "PRIMARY KEY constraint (type is K)"},
      {"RF", "Replication filter stored procedure"},
      {"S", "System table"},
      {"TF", "Table function"},
      {"TR", "Trigger"},
      {"U", "User table"},
      {"UQ", "UNIQUE constraint (type is K)"},
      {"V", "View"},
      {"X", "Extended stored procedure"},
  };
  auto found = captions.find(Trim(typeCode));
  return found == captions.end() ? "Unknown" : found->second;
}

}  // namespace dbv
