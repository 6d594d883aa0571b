// The create phase of the synchronisation script: everything that has to
// come from the source, each object after what it depends on.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "sync/script_builder.h"

namespace dbv {
namespace {

std::string OwnerName(const TCustomSQLObject& object) { return object.Owner ? object.Owner->Name : std::string(); }

// The name by which a child finds its counterpart under the same parent.
std::string_view ParentKey(const TCustomSQLObject& object) {
  if (const auto* property = dynamic_cast<const TExtendedProperty*>(&object)) return property->Key;
  if (const auto* child = dynamic_cast<const TCustomChieldOfBoundedObject*>(&object))
    return child->Parent ? std::string_view(child->Parent->Name) : std::string_view();
  return {};
}

// "table.column" or the type name a binding binds; empty for other kinds.
std::string BindingPlace(const TCustomSQLObject& object) {
  const TCustomSQLObject* bound = nullptr;
  std::string column;
  if (const auto* rule = dynamic_cast<const TBindRule*>(&object)) {
    bound = rule->Parent;
    column = rule->ColumnName;
  } else if (const auto* value = dynamic_cast<const TBindDefault*>(&object)) {
    bound = value->BoundTo;
    column = value->ColumnName;
  } else {
    return {};
  }
  return (bound ? bound->Name : std::string()) + "." + column;
}

bool IsTableOrViewChild(const TCustomSQLObject& object) {
  const auto* child = dynamic_cast<const TCustomChieldOfBoundedObject*>(&object);
  if (!child || !child->Parent) return false;
  const TObjectKind kind = child->Parent->Kind();
  return kind == TObjectKind::Table || kind == TObjectKind::View;
}

bool IsProgrammable(const TCustomSQLObject& object) {
  const TObjectKind kind = object.Kind();
  return kind == TObjectKind::View || kind == TObjectKind::StoredProcedure || kind == TObjectKind::Function;
}

// The create script with the filegroup the target kept the object on: after
// the closing line of a create table, after the statement of an index.
Lines Placed(Lines script, const std::string& fileGroup, bool table) {
  const std::string on = "on " + QuoteName(fileGroup);
  if (table) {
    for (std::string& line : script)
      if (line == ")") {
        line += " " + on;
        break;
      }
    return script;
  }
  auto start = std::find_if(script.begin(), script.end(), [](const std::string& line) {
    return StartsWith(line, "create ") || StartsWith(line, "alter table ");
  });
  auto go = std::find(start, script.end(), "go");
  if (go != script.end()) script.insert(go, on);
  return script;
}

bool HasPending(TCustomSQLObject& object) {
  auto* bounded = dynamic_cast<TCustomBoundedObject*>(&object);
  return bounded && bounded->HasPendingDependencies();
}

}  // namespace

TCustomSQLObject* CounterpartIn(const TCustomSQLObject& object, const TCustomSQLDatabase& model) {
  if (object.Database == &model) return const_cast<TCustomSQLObject*>(&object);
  // Bindings are named after their rule or default: one rule bound to two
  // columns gives two bindings of one name, told apart by what they bind.
  // Objects of other kinds have no place: the class alone tells them apart.
  const bool binding = dynamic_cast<const TBindRule*>(&object) || dynamic_cast<const TBindDefault*>(&object);
  const std::string place = binding ? BindingPlace(object) : std::string();
  return model.FindObjectIf(object.Name, object.Owner ? std::string_view(object.Owner->Name) : std::string_view(),
                            ParentKey(object),
                            [&object, &place, binding](const TCustomSQLObject* other) {
                              return typeid(*other) == typeid(object) &&
                                     (!binding || SameTextAnsi(BindingPlace(*other), place));
                            });
}

// --- create rules -----------------------------------------------------------------------------

// C1: creates the object when its target counterpart is absent or dropped and
// what it needs is there.
bool TScriptBuilder::CreateObject(TCustomSQLObject& object, TCustomSQLDatabase& target, Lines& to) {
  TCustomSQLObject* existing = CounterpartIn(object, target);
  bool eligible = (!existing || existing->IsDropped()) && object.IsChecked();
  const bool recreate = existing && existing->DroppedForRecreate;
  if (IsTableOrViewChild(object)) {
    TCustomSQLObject* parent = static_cast<TCustomChieldOfBoundedObject&>(object).Parent;
    eligible = eligible && (recreate || parent->IsChecked()) && !parent->IsDropped();
  }
  if (IsProgrammable(object)) {
    eligible = (recreate || eligible) && !object.Created && !HasPending(object);
    if (existing)
      eligible = eligible && (existing->IsDropped() || existing->DroppedForRecreate) && !HasPending(*existing);
  }
  if (!eligible) return false;
  if (object.IsKindScripted())
    if (std::optional<TLeftOutObject> misfit = MisfitOf(object)) {
      const auto same = [&object](const TLeftOutObject& o) { return o.Object == &object; };
      if (std::none_of(c_.LeftOut.begin(), c_.LeftOut.end(), same)) c_.LeftOut.push_back(std::move(*misfit));
      return false;
    }
  if (existing) existing->SetDroppedForRecreate(false);
  object.Created = true;
  const auto* placedIndex = dynamic_cast<const TSQLIndex*>(existing);
  if (placedIndex && KeepsTargetPlacement() && !placedIndex->FileGroup.empty())
    Append(to, Placed(object.GetSyncCreateScript(), placedIndex->FileGroup, false));
  else
    Append(to, object.GetSyncCreateScript());
  return true;
}

void TScriptBuilder::CreateList(const TComparableObjectList& list, TCustomSQLDatabase& target, Lines& to) {
  for (std::size_t i = 0; i < list.Count(); ++i)
    CreateObject(*static_cast<TCustomSQLObject*>(list.At(i)), target, to);
}

void TScriptBuilder::CreateList(const TComparableObjectList& list, TCustomSQLDatabase& target) {
  CreateList(list, target, script_);
}

// C3: the target's own objects dropped to be created again; an encrypted one
// comes from the source's definition.
void TScriptBuilder::RecreateDependants(const TComparableObjectList& list, TCustomSQLDatabase& source,
                                        TCustomSQLDatabase& target) {
  for (std::size_t i = 0; i < list.Count(); ++i) {
    auto* object = static_cast<TCustomSQLObject*>(list.At(i));
    if (!object->DroppedForRecreate) continue;
    if (!object->Encrypted) {
      CreateObject(*object, target, script_);
    } else if (TCustomSQLObject* original = CounterpartIn(*object, source)) {
      CreateObject(*original, target, script_);
    }
  }
}

std::size_t TScriptBuilder::RecomputeMissingDependencies(TCustomSQLDatabase& source, TCustomSQLDatabase& target) {
  c_.MissingDependencies.clear();
  const auto collect = [&](const TComparableObjectList& list) {
    for (std::size_t i = 0; i < list.Count(); ++i) {
      auto* object = static_cast<TCustomBoundedObject*>(list.At(i));
      auto* existing = dynamic_cast<TCustomBoundedObject*>(CounterpartIn(*object, target));
      if (existing && existing->Status == osOneSideOnly) continue;
      const auto add = [this](TCustomBoundedObject& from) {
        for (const auto& holder : from.CollectPendingDependencies())
          c_.MissingDependencies.push_back(std::make_unique<TMissingPair>(TMissingPair{&from, holder->Item}));
      };
      if (object->IsChecked()) add(*object);
      if (existing && existing != object) add(*existing);
    }
  };
  collect(source.Views);
  if (Above70()) collect(source.Functions);
  collect(source.StoredProcedures);
  return c_.MissingDependencies.size();
}

// Without filegroup awareness the create scripts name no filegroup; what the
// script creates again in place of a target's table or index stays on the
// filegroup the target kept it on (the user did not ask to move data).
bool TScriptBuilder::KeepsTargetPlacement() const {
  return !c_.Options.CompareOptions.Contains(TCompareOption::coFileGroupAware);
}

// --- the phase --------------------------------------------------------------------------------

void TScriptBuilder::CreateTables(const TSQLTables& tables, TCustomSQLDatabase& target) {
  for (TSQLTable* table : tables) {
    auto* existing = static_cast<TSQLTable*>(CounterpartIn(*table, target));
    if (existing && !(existing->IsDropped() && !existing->DroppedAsObsolete)) continue;
    if (!table->IsChecked()) continue;
    if (table->Database != &target && LeftOutForUserType(*table)) continue;
    table->Created = true;
    // The table is back: what waits for it may be created again.
    if (existing) existing->Dropped = existing->DroppedForRecreate = false;
    if (existing && KeepsTargetPlacement() && !existing->FileGroup.empty())
      Append(script_, Placed(table->GetSyncCreateScript(), existing->FileGroup, true));
    else
      Append(script_, table->GetSyncCreateScript());
  }
}

void TScriptBuilder::CreateProgrammable(TCustomSQLDatabase& source, TCustomSQLDatabase& target) {
  std::size_t before = RecomputeMissingDependencies(source, target);
  for (;;) {
    RecreateDependants(target.Views, source, target);
    RecreateDependants(target.StoredProcedures, source, target);
    if (Above70()) RecreateDependants(target.Functions, source, target);
    CreateList(source.Views, target);
    CreateList(source.StoredProcedures, target);
    if (Above70()) CreateList(source.Functions, target);
    std::size_t after = RecomputeMissingDependencies(source, target);
    if (after == before) break;
    before = after;
  }
}

bool TScriptBuilder::CreatePhase(TCustomSQLDatabase& source, TCustomSQLDatabase& target) {
  c_.NewFieldList.clear();
  CreateList(source.UserDefinedTypes, target);
  for (std::size_t before = SIZE_MAX;;) {
    if (Above70()) CreateList(source.Functions, target);
    std::size_t after = RecomputeMissingDependencies(source, target);
    if (after == before) break;
    before = after;
  }
  CreateTables(source.Tables, target);
  CreateTables(target.Tables, target);
  CreateList(source.Rules, target);
  CreateList(source.Defaults, target);
  CreateProgrammable(source, target);
  if (!c_.MissingDependencies.empty() && c_.OnMissingDependencies) c_.OnMissingDependencies(c_.MissingDependencies);
  for (TSQLTable* table : source.Tables) CreateList(table->ColumnDefaults, target);
  for (TSQLTable* table : source.Tables) CreateList(table->CheckConstraints, target);
  RecreateTargetChildren(target, true);

  RestoreData(source, target);
  RestoreData(target, target);
  if (c_.NeedsNewFieldValues()) {
    c_.ClearSyncScript();
    c_.ScriptComplete = false;
    return false;
  }
  // Rules and defaults are bound once the rows are back: a rule bound before
  // would check the rows copied back and fail the copy for those that break
  // it, while binding checks none of the rows already there.
  CreateList(source.UserDefinedTypes.BindRules, target);
  CreateList(source.UserDefinedTypes.BindDefaults, target);
  for (TSQLTable* table : source.Tables) CreateList(table->BindRules, target);
  for (TSQLTable* table : source.Tables) CreateList(table->BindDefaults, target);

  for (TView* view : source.Views) CreateList(view->Indexes, target);
  for (TView* view : source.Views) CreateList(view->Triggers, target);
  for (TSQLTable* table : source.Tables) CreateList(table->Indexes, target);
  for (TSQLTable* table : source.Tables) CreateList(table->ForeignKeys, target);
  for (TSQLTable* table : source.Tables) CreateList(table->Triggers, target);
  RecreateTargetChildren(target, false);
  CreateFullTextColumns(source, target);
  if (Above70()) CreateList(source.ExtendedProperties, target);
  RestorePermissions(source, target);
  SyncPermissions();
  DropTemporaryTables(target);
  return true;
}

void TScriptBuilder::CreateFullTextColumns(TCustomSQLDatabase& source, TCustomSQLDatabase& target) {
  for (TSQLTable* table : source.Tables) {
    Lines calls;
    CreateList(table->FullTextColumns, target, calls);
    if (calls.empty()) continue;
    auto* existing = static_cast<TSQLTable*>(CounterpartIn(*table, target));
    bool create = true;
    bool activate = true;
    if (existing && !existing->EverDropped) {
      create = !existing->HasFullTextIndex;
      activate = !existing->FullTextActive;
    }
    if (create) calls.insert(calls.begin(), {table->FullTextCreateCall(), "go", ""});
    Append(c_.FullTextAddPart, calls);
    if (activate) {
      c_.FullTextAddPart.push_back(table->FullTextActivateCall());
      AddGo(c_.FullTextAddPart);
    }
  }
}

void TScriptBuilder::RecreateTargetChildren(TCustomSQLDatabase& target, bool constraints) {
  const auto recreate = [&](const TComparableObjectList& list) {
    for (std::size_t i = 0; i < list.Count(); ++i) {
      auto* child = static_cast<TCustomSQLObject*>(list.At(i));
      if (child->DroppedForRecreate) CreateObject(*child, target, script_);
    }
  };
  for (TSQLTable* table : target.Tables) {
    if (constraints) {
      recreate(table->ColumnDefaults);
      recreate(table->CheckConstraints);
    } else {
      recreate(table->Indexes);
      recreate(table->ForeignKeys);
      recreate(table->Triggers);
    }
  }
  if (constraints) return;
  for (TView* view : target.Views) {
    recreate(view->Indexes);
    recreate(view->Triggers);
  }
}

void TScriptBuilder::RestorePermissions(TCustomSQLDatabase& source, TCustomSQLDatabase& target) {
  for (TPermission* permission : target.Permissions) {
    const std::string owner = OwnerName(*permission);
    TCustomSQLObject* object = target.FindObjectIf(permission->Name, owner, {}, [](const TCustomSQLObject* o) {
      const TObjectKind kind = o->Kind();
      return kind == TObjectKind::Table || kind == TObjectKind::View || kind == TObjectKind::StoredProcedure ||
             kind == TObjectKind::Function;
    });
    if (!object)
      throw std::runtime_error("procedure TDatabaseComparator.RestorePermissions : [" + permission->Name + "].[" +
                               owner + "] not found!");
    // Only objects the script dropped and that exist again take their
    // permissions back; one dropped for good (or not created again) has none.
    if (!object->EverDropped || object->IsDropped()) continue;
    if (!permission->ColumnName.empty()) {
      auto* original = dynamic_cast<TCustomObjectWithFields*>(CounterpartIn(*object, source));
      if (original && original->IsChecked() && !original->FieldByName(permission->ColumnName)) continue;
    }
    Append(script_, permission->GetSyncCreateScript());
  }
}

}  // namespace dbv
