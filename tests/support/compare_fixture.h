/*
 * Builds a pair of in-memory test databases, hands their ownership to a TDatabaseComparator and
 * keeps raw pointers to them for tests to fill. The static helpers create model objects as a
 * reader would: each sets name, owner, database and parent links and a create script, so
 * comparison and scripting see consistent objects. SetOptions copies the comparator's current
 * options, replaces only the compare and encrypt parts and installs the copy.
 */
#pragma once
// In-memory model pairs for tests of the comparator and the difference tree:
// two models owned by a TDatabaseComparator, with builders for the objects the
// readers would attach.

#include <memory>
#include <string>

#include "model/database.h"
#include "support/model_fixture.h"
#include "sync/database_comparator.h"

namespace dbv::testing {

struct ComparePair {
  // level sets the compatibility level of both databases; 70 selects a 7.00 server version string
  // and any other value an 8.00 one. Each database gets a dbo user as its current user and a sales
  // user.
  explicit ComparePair(int level = 80) {
    auto s = std::make_unique<TestDatabase>("SRC", "src");
    auto t = std::make_unique<TestDatabase>("TGT", "tgt");
    // Raw pointers are taken before the unique_ptrs are moved, because the unique_ptrs are empty
    // afterwards.
    source = s.get();
    target = t.get();
    comparator.SetSource(std::move(s));
    comparator.SetTarget(std::move(t));
    for (TestDatabase* db : {source, target}) {
      db->CompatibilityLevelValue = level;
      db->Server.Version.Text = level == 70 ? "7.00.623" : "8.00.194";
      db->CurrentUser = ModelPair::AddUser(*db, "dbo", {TDbRole::db_owner}, {TServerRole::sysadmin});
      ModelPair::AddUser(*db, "sales");
    }
  }

  void SetOptions(TCompareOptions compare, TEncryptOptions encrypt = {}) {
    ComparisonOptions options = comparator.Options;
    options.CompareOptions = compare;
    options.EncryptOptions = encrypt;
    comparator.SetOptions(options);
  }

  // An object of a scripted kind whose definition and create script are `text`.
  template <typename T, typename List>
  static T* AddScripted(TCustomSQLDatabase& db, List& list, const std::string& name, const Lines& text,
                        const std::string& owner = "dbo") {
    // Definition and create script get the same text.
    T* object = ModelPair::Add<T>(db, list, name, owner);
    object->Definition = text;
    object->CreateScript = text;
    return object;
  }

  static TSQLTable* AddTable(TCustomSQLDatabase& db, const std::string& name, const std::string& owner = "dbo") {
    return ModelPair::Add<TSQLTable>(db, db.Tables, name, owner);
  }

  static TSQLField* AddColumn(TCustomBoundedObjectWithFields& owner, const std::string& name,
                              const std::string& type = "int", int length = 4) {
    TSQLField* field = owner.Fields.Emplace();
    field->Name = name;
    field->TypeName = field->SqlTypeName = type;
    field->Length = length;
    // The position is read from the list size after Emplace, so the first column added gets 1.
    field->OrdinalPosition = static_cast<int>(owner.Fields.size());
    field->Container = &owner;
    return field;
  }

  // A child of `parent` in one of its lists, with `text` as its create script.
  template <typename T, typename List>
  static T* AddChild(TCustomSQLObject& parent, List& list, const std::string& name, const Lines& text) {
    // The template keyword is required because Emplace<T> is called on a dependent type.
    T* child = list.template Emplace<T>();
    child->Name = name;
    child->SetDatabase(parent.Database);
    child->Owner = parent.Owner;
    child->SetParent(&parent);
    child->CreateScript = text;
    return child;
  }

  // An extended property of `parent` (a table or view when level1 is given).
  static TExtendedProperty* AddProperty(TCustomSQLObject& parent, const std::string& name, const std::string& value,
                                        const std::string& level2Type = {}, const std::string& level2Name = {}) {
    TCustomSQLDatabase& db = *parent.Database;
    TExtendedProperty* property = parent.ExtendedProperties().Emplace();
    property->Name = name;
    property->Value = value;
    property->Level0Type = "USER";
    // A parent without an owner is recorded under dbo.
    property->Level0Name = parent.Owner ? parent.Owner->Name : "dbo";
    property->Level1Type = parent.Kind() == TObjectKind::View ? "VIEW" : "TABLE";
    property->Level1Name = parent.Name;
    property->Level2Type = level2Type;
    property->Level2Name = level2Name;
    // Joins the lowercased name with every level type and name, e.g.
    // "ms_descriptionUSERdboTABLECustomers" for a table description with no level 2.
    property->Key = AnsiLower(name) + property->Level0Type + property->Level0Name + property->Level1Type +
                    property->Level1Name + level2Type + level2Name;
    property->SetDatabase(&db);
    property->Owner = parent.Owner;
    property->SetParent(&parent);
    // The property is listed both under its parent and in the database's own list.
    db.ExtendedProperties.Add(property);
    return property;
  }

  static TFileGroup* AddFileGroup(TCustomSQLDatabase& db, const std::string& name) {
    TFileGroup* group = db.FileGroups.Emplace();
    group->Name = name;
    group->SetDatabase(&db);
    return group;
  }

  static TSQLFile* AddFile(TFileGroup& group, const std::string& name, const std::string& path) {
    TSQLFile* file = group.Files.Emplace();
    file->Name = name;
    file->SetPhysicalName(path);
    file->FileGroup = &group;
    file->SetDatabase(group.Database);
    file->CreateScript = {"file " + name};
    return file;
  }

  TDatabaseComparator comparator;
  TestDatabase* source = nullptr;
  TestDatabase* target = nullptr;
};

}  // namespace dbv::testing
