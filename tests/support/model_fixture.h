#pragma once
// Builds small in-memory model pairs for tests of the object model: two
// database models joined by a comparator, with users and objects attached the
// way the readers attach them.

#include <memory>
#include <string>

#include "model/comparator_base.h"
#include "model/database.h"

namespace dbv::testing {

class TestDatabase : public TCustomSQLDatabase {
 public:
  using TCustomSQLDatabase::TCustomSQLDatabase;
  void CreateScripts() override {}
};

class TestComparator : public TCustomDatabaseComparator {
 public:
  bool Compare() override { return false; }
};

// A source and a target model owned by a comparator, partners of each other,
// each with a user "dbo" that is the current user and a sysadmin.
struct ModelPair {
  explicit ModelPair(int level = 80) {
    auto s = std::make_unique<TestDatabase>("SRC", "[src]");
    auto t = std::make_unique<TestDatabase>("TGT", "[tgt]");
    source = s.get();
    target = t.get();
    comparator.SetSource(std::move(s));
    comparator.SetTarget(std::move(t));
    source->Partner = target;
    target->Partner = source;
    for (TestDatabase* db : {source, target}) {
      db->CompatibilityLevelValue = level;
      db->AnsiNullsMask = 0x20000000;
      db->QuotedIdentifierMask = 0x40000000;
      db->CurrentUser = AddUser(*db, "dbo", {TDbRole::db_owner}, {TServerRole::sysadmin});
    }
  }

  static TUser* AddUser(TCustomSQLDatabase& db, const std::string& name, TDbRoles dbRoles = {},
                        TServerRoles serverRoles = {}) {
    TUser* user = db.Users.Emplace();
    user->Name = name;
    user->LoginName = name;
    user->DbRoles = dbRoles;
    user->ServerRoles = serverRoles;
    user->SetDatabase(&db);
    return user;
  }

  static TUser* User(TCustomSQLDatabase& db, const std::string& name) { return db.Users.FindUser(name); }

  // Creates an object in `list`, named and attached as the readers do.
  template <typename T, typename List>
  static T* Add(TCustomSQLDatabase& db, List& list, const std::string& name, const std::string& owner = "dbo") {
    T* object = list.template Emplace<T>();
    object->Name = name;
    object->SetDatabase(&db);
    object->Owner = owner.empty() ? nullptr : db.Users.FindUser(owner);
    return object;
  }

  TestComparator comparator;
  TestDatabase* source = nullptr;
  TestDatabase* target = nullptr;
};

}  // namespace dbv::testing
