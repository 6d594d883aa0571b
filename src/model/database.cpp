/*
 * Implements the shared parts of one side's schema model: the effective compatibility level once a
 * partner model is set, the object registry with its lower-cased name index, and the table queries
 * the script builder runs. FindObjectIf looks only at positions recorded in nameIndex_, which only
 * Register fills, so an object added to Objects any other way cannot be found by name.
 */
#include "model/database.h"

#include <algorithm>

namespace dbv {

TCustomSQLDatabase::TCustomSQLDatabase(std::string serverName, std::string databaseName)
    : DatabaseName(std::move(databaseName)) {
  Server.Name = std::move(serverName);
}

TCustomSQLDatabase::~TCustomSQLDatabase() = default;

std::int32_t TCustomSQLDatabase::CompatibilityLevel() const {
  // With its own level at 90 and the partner's at 80, both paired models report 80.
  return Partner ? std::min(CompatibilityLevelValue, Partner->CompatibilityLevelValue) : CompatibilityLevelValue;
}

void TCustomSQLDatabase::Register(TCustomSQLObject* object) {
  // The position is taken before Add, so it equals the new object's index in Objects. Repeated
  // names append further positions, and FindObjectIf tries them in registration order.
  nameIndex_[AnsiLower(object->Name)].push_back(Objects.size());
  Objects.Add(object);
}

TCustomSQLObject* TCustomSQLDatabase::FindObjectIf(
    std::string_view name, std::string_view owner, std::string_view parentName,
    const std::function<bool(const TCustomSQLObject*)>& isOfClass) const {
  auto candidates = nameIndex_.find(AnsiLower(name));
  if (candidates == nameIndex_.end()) return nullptr;
  const std::string lowerOwner = AnsiLower(owner);
  for (std::size_t position : candidates->second) {
    TCustomSQLObject* object = Objects[position];
    if (!isOfClass(object)) continue;
    // An object without an Owner passes whatever owner is asked for.
    if (object->Owner && AnsiLower(object->Owner->Name) != lowerOwner) continue;
    if (!object->MatchesParentName(parentName)) continue;
    return object;
  }
  return nullptr;
}

void TCustomSQLDatabase::ResetCompareMarks() {
  for (TCustomSQLObject* object : Objects) object->ResetMarks();
  for (TSQLTable* table : Tables) table->RebuildPending = false;
}

bool TCustomSQLDatabase::AnyTableRebuilt() const {
  return std::any_of(Tables.begin(), Tables.end(), [](TSQLTable* t) { return t->Rebuilt; });
}

bool TCustomSQLDatabase::AnyTableRebuildPending() const { return CountTablesRebuildPending() > 0; }

int TCustomSQLDatabase::CountTablesRebuildPending() const {
  return static_cast<int>(
      std::count_if(Tables.begin(), Tables.end(), [](TSQLTable* t) { return t->RebuildPending && !t->Rebuilt; }));
}

bool TCustomSQLDatabase::AnyCreatedTableWithoutAnsiPadding() const {
  return std::any_of(Tables.begin(), Tables.end(), [](TSQLTable* t) {
    return t->Created && std::any_of(t->Fields.begin(), t->Fields.end(), [](TSQLField* f) { return !f->AnsiPadding; });
  });
}

}  // namespace dbv
