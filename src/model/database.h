#pragma once
// One side's schema: the database model base with its collections, server
// facts and object registry. The reading lives in the reader library, which
// derives the concrete model from this class.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/database_objects.h"
#include "model/programmable.h"

namespace dbv {

enum class TReadMode : std::uint8_t { rmServer = 0, rmSchemaFile = 1, rmServerToFile = 2 };
using enum TReadMode;

struct TVersionInfo {
  std::string Text;
  std::int32_t Major = 0;
  std::int32_t Minor = 0;
  std::int32_t Build = 0;
};

struct TSQLServer {
  TVersionInfo Version;
  std::string Name;
  std::string Collation;
  bool AllowUpdates = false;
  std::string MachineName;
};

// Receives every reading step report of the models it is given to. A model
// read on another thread calls it on that thread.
struct TSQLMessageReceiver {
  std::function<void(TCustomSQLDatabase& db)> OnStep;
  // Asked before every reading step; when it answers true the reading stops
  // there with EReadCancelled.
  std::function<bool()> CancelRequested;
};

// A reading stopped on request between two steps. The model is incomplete and
// is discarded; no schema file is written.
class EReadCancelled : public std::runtime_error {
 public:
  EReadCancelled() : std::runtime_error("Reading cancelled") {}
};

// Bits of TCustomSQLDatabase::UserOptions (session SET options that are ON).
enum TUserOption : std::uint8_t {
  uoAnsiPadding = 0x01,
  uoAnsiWarnings = 0x02,
  uoConcatNullYieldsNull = 0x04,
  uoArithAbort = 0x08,
  uoQuotedIdentifier = 0x10,
  uoAnsiNulls = 0x20,
  uoNumericRoundAbort = 0x40,
};

class TCustomSQLDatabase {
 public:
  TCustomSQLDatabase(std::string serverName, std::string databaseName);
  TCustomSQLDatabase(const TCustomSQLDatabase&) = delete;
  TCustomSQLDatabase& operator=(const TCustomSQLDatabase&) = delete;
  virtual ~TCustomSQLDatabase();

  virtual void CreateScripts() = 0;
  // Clears the script builder's marks on every object and every table's
  // RebuildPending, and empties the normalised create-script caches.
  virtual void ResetCompareMarks();
  virtual void ReadSchema() {}

  void SetReadMode(TReadMode mode) { Mode = mode; }
  // The lower of this model's and the partner's levels once paired; the
  // model's own level while reading.
  std::int32_t CompatibilityLevel() const;

  // The first registered object of class T (or derived) whose name and, where
  // it has one, owner name equal the given ones case-insensitively, and that
  // passes the parent-name rule of its kind.
  template <typename T>
  T* FindObject(std::string_view name, std::string_view owner, std::string_view parentName = {}) const {
    return static_cast<T*>(FindObjectIf(name, owner, parentName, [](const TCustomSQLObject* o) {
      return dynamic_cast<const T*>(o) != nullptr;
    }));
  }
  TCustomSQLObject* FindObjectIf(std::string_view name, std::string_view owner, std::string_view parentName,
                                 const std::function<bool(const TCustomSQLObject*)>& isOfClass) const;

  // Appends an object to the registry; called by TCustomSQLObject::SetDatabase.
  void Register(TCustomSQLObject* object);

  // Table queries used by the script builder.
  bool AnyTableRebuilt() const;
  bool AnyTableRebuildPending() const;
  int CountTablesRebuildPending() const;
  bool AnyCreatedTableWithoutAnsiPadding() const;

  TReadMode Mode = rmServer;
  TSQLTables Tables;
  std::string DatabaseName;
  TSQLStoredProcedures StoredProcedures;
  TViews Views;
  TRules Rules;
  TDefaults Defaults;
  TUserDefinedTypes UserDefinedTypes;
  TFunctions Functions;
  TPermissions Permissions;
  std::string Collation;
  std::int32_t CompatibilityLevelValue = 70;
  TCustomDatabaseComparator* Comparator = nullptr;
  TCollateScripts CollateScripts;
  TSQLServer Server;
  bool NeedsFunctionCollationFix = false;
  TCustomSQLDatabase* Partner = nullptr;
  std::uint32_t QuotedIdentifierMask = 0;
  std::uint32_t AnsiNullsMask = 0;
  TUsers Users;
  RefList<TCustomSQLObject> Objects;
  TUserRefs CompareUsers;
  TFileGroups FileGroups;
  bool SelectIntoBulkCopyOn = false;
  std::string StepCaption;
  std::int32_t StepTotal = 0;
  TSQLMessageReceiver* MessageReceiver = nullptr;
  TUser* CurrentUser = nullptr;
  std::uint8_t UserOptions = 0;
  std::int32_t StepCount = 0;
  TExtendedPropertyRefs ExtendedProperties;
  bool IsFullTextEnabled = false;
  TFullTextCatalogs FullTextCatalogs;

 private:
  // Registry positions by lower-cased name, so that lookups do not walk the
  // whole registry. Names are fixed once an object is registered.
  std::unordered_map<std::string, std::vector<std::size_t>> nameIndex_;
};

}  // namespace dbv
