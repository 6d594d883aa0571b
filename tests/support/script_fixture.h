#pragma once
// Model pairs for tests of the synchronisation script: a comparison with
// every script and drop option set, tables with their drop scripts and work
// table names as the readers give them, and lookups in the built script.

#include <algorithm>
#include <string>

#include "support/compare_fixture.h"
#include "support/table_builder.h"
#include "sync/database_comparator.h"

namespace dbv::testing {

inline TScriptOptions AllScriptOptions() {
  TScriptOptions all;
  for (int i = 0; i < kScriptOptionCount; ++i) all.Include(static_cast<TScriptOption>(i));
  return all;
}

struct ScriptPair : ComparePair {
  explicit ScriptPair(int level = 80) : ComparePair(level) {
    ComparisonOptions options = comparator.Options;
    options.ScriptOptions = AllScriptOptions();
    comparator.SetOptions(options);
    for (TestDatabase* db : {source, target}) {
      db->Collation = "Latin1_General_CI_AS";
      db->SelectIntoBulkCopyOn = true;
      db->Server.AllowUpdates = true;
    }
  }

  // A table with its drop script and work table name, as read.
  static TSQLTable* Table(TCustomSQLDatabase& db, const std::string& name, const std::string& owner = "dbo") {
    TSQLTable* table = ComparePair::AddTable(db, name, owner);
    table->TempName = "_TmpTable_" + std::to_string(db.Tables.size());
    table->BuildDropScript();
    return table;
  }

  static TSQLField* Column(TSQLTable& table, const std::string& name, const std::string& type = "int",
                           int length = 4, bool nullable = true) {
    return testing::AddColumn(table, name, type, length, nullable);
  }

  // A programmable object with its definition, create and drop texts.
  template <typename T, typename List>
  static T* Scripted(TCustomSQLDatabase& db, List& list, const std::string& name, const std::string& text) {
    T* object = ComparePair::AddScripted<T>(db, list, name, {text});
    BuildKindDropScript(*object);
    return object;
  }

  const Lines& Build() {
    comparator.Compare();
    return comparator.BuildScript();
  }

  const Lines& Script() const { return comparator.SyncScript; }

  // Index of the first script line equal to `line`, or -1.
  std::ptrdiff_t Find(const std::string& line, std::size_t from = 0) const {
    const Lines& s = Script();
    auto it = std::find(s.begin() + static_cast<std::ptrdiff_t>(std::min(from, s.size())), s.end(), line);
    return it == s.end() ? -1 : it - s.begin();
  }

  // Index of the first place where the script holds `block` line for line, or -1.
  std::ptrdiff_t FindBlock(const Lines& block) const {
    const Lines& s = Script();
    auto it = std::search(s.begin(), s.end(), block.begin(), block.end());
    return it == s.end() || block.empty() ? -1 : it - s.begin();
  }

  std::size_t Count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(Script().begin(), Script().end(), line));
  }

  // The lines from the one equal to `first`, `count` of them.
  Lines Block(const std::string& first, std::size_t count) const {
    std::ptrdiff_t at = Find(first);
    if (at < 0) return {};
    const Lines& s = Script();
    auto end = std::min(s.size(), static_cast<std::size_t>(at) + count);
    return Lines(s.begin() + at, s.begin() + static_cast<std::ptrdiff_t>(end));
  }
};

// A user-defined type of a system type, with its scripts.
inline TUserDefinedType* AddUserType(TCustomSQLDatabase& db, const std::string& name, const std::string& baseType,
                                     int length = 4) {
  auto* type = ModelPair::Add<TUserDefinedType>(db, db.UserDefinedTypes, name);
  type->BaseTypeName = baseType;
  type->Length = length;
  type->BuildAddTypeArgs();
  type->BuildDropScript();
  return type;
}

}  // namespace dbv::testing
