// The drop phase of the synchronisation script: everything that has to go
// from the target, dependents before what they depend on.

#include <stdexcept>
#include <string>

#include "model/dependencies.h"
#include "sync/difference_words.h"
#include "sync/script_builder.h"

namespace dbv {
namespace {

TCustomSQLObject* TargetSide(const TComparableObjectPair& pair, const TCustomSQLDatabase& target) {
  for (TComparableObject* item : pair) {
    auto* object = static_cast<TCustomSQLObject*>(item);
    if (object && object->Database == &target) return object;
  }
  return nullptr;
}

bool IsMissing(TCustomSQLObject& object) { return object.Status == osOneSideOnly && !object.IsDropped(); }

// Whether R1 drops the object: it differs or is the target's alone, is ticked,
// is not dropped yet and its kind may be dropped.
bool WillDrop(TCustomSQLObject& object) {
  return (object.Status == osDifferent || object.Status == osOneSideOnly) && object.IsChecked() &&
         !object.IsDropped() && object.IsKindDroppedWhenMissing();
}

std::string OwnerName(const TCustomSQLObject& object) { return object.Owner ? object.Owner->Name : std::string(); }

// Drops the object to be created again, or for good by its own drop rule.
void DropOne(Lines& to, TCustomSQLObject& object, bool recreate) {
  if (recreate) {
    Append(to, object.GetDropScript());
    AddGo(to);
    object.SetDroppedForRecreate(true);
  } else {
    Append(to, object.GetSyncDropScript());
    object.SetDropped(true);
  }
}

template <typename Owner>
struct ChildListRow {
  std::string_view kind;
  const TComparableObjectList& (*list)(Owner&);
};

const ChildListRow<TSQLTable> kTableChildLists[] = {
    {"Triggers", [](TSQLTable& t) -> const TComparableObjectList& { return t.Triggers; }},
    {"Indexes", [](TSQLTable& t) -> const TComparableObjectList& { return t.Indexes; }},
    {"ForeignKeys", [](TSQLTable& t) -> const TComparableObjectList& { return t.ForeignKeys; }},
    {"BindRules", [](TSQLTable& t) -> const TComparableObjectList& { return t.BindRules; }},
    {"BindDefaults", [](TSQLTable& t) -> const TComparableObjectList& { return t.BindDefaults; }},
    {"ColumnDefaults", [](TSQLTable& t) -> const TComparableObjectList& { return t.ColumnDefaults; }},
    {"FullTextColumns", [](TSQLTable& t) -> const TComparableObjectList& { return t.FullTextColumns; }},
};

const ChildListRow<TView> kViewChildLists[] = {
    {"Triggers", [](TView& v) -> const TComparableObjectList& { return v.Triggers; }},
};

template <typename Owner, std::size_t N>
const ChildListRow<Owner>* FindRow(const ChildListRow<Owner> (&rows)[N], std::string_view kind) {
  for (const ChildListRow<Owner>& row : rows)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

// --- drop rules -------------------------------------------------------------------------------

// R1: the target-side object of the pair, when it has the status, is ticked,
// not yet dropped and its kind may be dropped.
void TScriptBuilder::DropPair(const TComparableObjectPair& pair, TCompareStatus status, TCustomSQLDatabase& target) {
  TCustomSQLObject* object = TargetSide(pair, target);
  if (!object || object->Status != status || !object->IsChecked() || object->IsDropped() ||
      !object->IsKindDroppedWhenMissing())
    return;
  Append(script_, object->GetSyncDropScript());
  for (TComparableObject* item : pair)
    if (item) static_cast<TCustomSQLObject*>(item)->SetDropped(true);
}

// R2: dependents of each target-side object first, then the pair itself. An
// object the script leaves in place keeps its dependents in place too.
void TScriptBuilder::DropPairs(const TComparableObjectPairs& pairs, TCustomSQLDatabase& target) {
  for (const TComparableObjectPair& pair : pairs) {
    if (TCustomSQLObject* object = TargetSide(pair, target); object && WillDrop(*object)) DropDependents(*object);
    DropPair(pair, osDifferent, target);
    DropPair(pair, osOneSideOnly, target);
  }
}

// R3: every object that must go before `object`, deepest first, once each.
void TScriptBuilder::DropDependents(TCustomSQLObject& object) {
  auto* bounded = dynamic_cast<TCustomBoundedObject*>(&object);
  if (!bounded) return;
  ForEachDependentDepthFirst(*bounded, [this](TCustomSQLObject& dependent) { DropForRecreate(dependent); });
}

// Drops a view, procedure or function to create it again after what it
// depends on; a view's indexes and triggers go with it and come back too.
void TScriptBuilder::DropForRecreate(TCustomSQLObject& object) {
  if (object.IsDropped()) return;
  Append(script_, object.GetDropScript());
  AddGo(script_);
  object.SetDroppedForRecreate(true);
  object.Created = false;  // created earlier in the script (a collation block), it is needed again
  if (auto* view = dynamic_cast<TView*>(&object)) MarkGoneWithView(*view);
}

// A view's drop takes its indexes, triggers and extended properties with it;
// they are marked to come back with the view.
void TScriptBuilder::MarkGoneWithView(TView& view) {
  for (const TComparableObjectList* list : {static_cast<const TComparableObjectList*>(&view.Indexes),
                                            static_cast<const TComparableObjectList*>(&view.Triggers)})
    for (std::size_t i = 0; i < list->Count(); ++i) {
      auto* child = static_cast<TCustomSQLObject*>(list->At(i));
      if (child->IsDropped()) continue;
      child->SetDroppedForRecreate(true);
      child->Created = false;
    }
  for (TExtendedProperty* property : target_.ExtendedProperties)
    if (!property->IsDropped() && property->Parent &&
        (property->Parent == &view || ParentOf(*property->Parent) == &view))
      property->SetDroppedForRecreate(true);
}

// R4: the ticked children that may be dropped, or all ticked ones on request.
bool TScriptBuilder::DropChildren(Lines& to, const TComparableObjectList& children, bool requested) {
  bool any = false;
  for (std::size_t i = 0; i < children.Count(); ++i) {
    auto* child = static_cast<TCustomSQLObject*>(children.At(i));
    if (!child->IsChecked() || child->IsDropped() || !(child->IsKindDroppedWhenMissing() || requested)) continue;
    DropOne(to, *child, requested);
    any = true;
  }
  return any;
}

// R5: the foreign keys of every target table that refer to a table of that
// name (of any owner).
void TScriptBuilder::DropReferencingKeys(const TSQLTable& table, bool requested) {
  const auto keys = keysByReferencedTable_.find(table.Name);
  if (keys == keysByReferencedTable_.end()) return;
  for (TForeignKey* key : keys->second) {
    if (key->IsDropped() || !(key->IsKindDroppedWhenMissing() || requested)) continue;
    DropOne(script_, *key, requested);
  }
}

// What a target table's drop takes with it without a statement of its own: children
// left in place (unticked ones) and the extended properties of the table, its
// columns and its children, which come back when their kinds are scripted.
void TScriptBuilder::MarkGoneWithTable(TSQLTable& table) {
  for (const TComparableObjectList* list : table.ChildLists())
    for (std::size_t i = 0; i < list->Count(); ++i) {
      auto* child = static_cast<TCustomSQLObject*>(list->At(i));
      if (!child->IsDropped()) child->SetDropped(true);
    }
  const auto properties = tablePropertiesByName_.find(AnsiLower(table.Name));
  if (properties == tablePropertiesByName_.end()) return;
  for (TExtendedProperty* property : properties->second)
    if (!property->IsDropped() && SameTextAnsi(property->Level0Name, OwnerName(table)))
      property->SetDroppedForRecreate(true);
}

void TScriptBuilder::IndexTarget() {
  keysByReferencedTable_.clear();
  tablesByName_.clear();
  for (TSQLTable* table : target_.Tables) {
    tablesByName_[table->Name].push_back(table);
    for (TForeignKey* key : table->ForeignKeys)
      if (key->RefTable) keysByReferencedTable_[key->RefTable->Name].push_back(key);
  }
  tablePropertiesByName_.clear();
  for (TExtendedProperty* property : target_.ExtendedProperties)
    if (SameTextAnsi(property->Level1Type, "TABLE"))
      tablePropertiesByName_[AnsiLower(property->Level1Name)].push_back(property);
}

// --- the phase --------------------------------------------------------------------------------

void TScriptBuilder::DropPhase(TCustomSQLDatabase& target) {
  if (Above70()) DropPairs(c_.ExtendedPropertyPairs, target);
  DropViewsObjects(target, "Triggers");
  DropTablesObjects(target, "Triggers");
  DropTablesObjects(target, "ForeignKeys");
  DropIndexes(target);
  DropTablesObjects(target, "ColumnDefaults");
  if (Above70()) DropPairs(c_.FunctionPairs, target);
  DropPairs(c_.ProcedurePairs, target);
  DropViews(target);
  DropTablesObjects(target, "BindRules");
  DropTablesObjects(target, "BindDefaults");
  DropPairs(c_.UDTBindRulePairs, target);
  DropPairs(c_.UDTBindDefaultPairs, target);
  DropAndUnBind(target, c_.RulePairs, "BindRules");
  DropAndUnBind(target, c_.DefaultPairs, "BindDefaults");
  DropTables(target, {}, false, {});
  DropChangedUserTypes(target);
  DropPairs(c_.RulePairs, target);
  DropUserTypes(target);
}

// The rule and default bound to a type go with it and are bound again to the
// new type where the source binds them.
void TScriptBuilder::MarkGoneWithType(const TUserDefinedType& type, TCustomSQLDatabase& target) {
  for (TBindRule* binding : target.UserDefinedTypes.BindRules)
    if (binding->Parent == &type && !binding->IsDropped()) binding->SetDroppedForRecreate(true);
  for (TBindDefault* binding : target.UserDefinedTypes.BindDefaults)
    if (binding->BoundTo == &type && !binding->IsDropped()) binding->SetDroppedForRecreate(true);
}

// A user type still used by a column, parameter or result column of what
// the script keeps cannot be dropped (the server refuses); it stays, noted
// as left out.
void TScriptBuilder::DropUserTypes(TCustomSQLDatabase& target) {
  for (const TComparableObjectPair& pair : c_.UDTPairs) {
    auto* type = static_cast<TUserDefinedType*>(TargetSide(pair, target));
    if (type && WillDrop(*type))
      if (const TCustomSQLObject* user = StillUsing(*type)) {
        c_.LeftOut.push_back({type, nullptr, "it is still used by objects the script keeps",
                              "used by " + ObjectTitle(*user)});
        continue;
      }
    if (type && WillDrop(*type)) MarkGoneWithType(*type, target);
    DropPair(pair, osDifferent, target);
    DropPair(pair, osOneSideOnly, target);
  }
}

const TCustomSQLObject* TScriptBuilder::StillUsing(const TUserDefinedType& type) {
  const auto kept = [](TCustomSQLObject* user) { return !user->IsDropped() || user->Created; };
  for (TSQLTable* table : type.UsedByTables)
    if (kept(table)) return table;
  for (TView* view : type.UsedByViews)
    if (kept(view)) return view;
  for (TSQLStoredProcedure* procedure : type.UsedByProcedures)
    if (kept(procedure)) return procedure;
  for (TFunction* function : type.UsedByFunctions)
    if (kept(function)) return function;
  return nullptr;
}

void TScriptBuilder::DropTablesObjects(TCustomSQLDatabase& target, std::string_view kind) {
  const ChildListRow<TSQLTable>* row = FindRow(kTableChildLists, kind);
  if (!row)
    throw std::invalid_argument("procedure TDatabaseComparator.DropTablesObjects: invalid Description" +
                                std::string(kind));
  for (TSQLTable* table : target.Tables) DropPairs(row->list(*table).Pairs, target);
}

void TScriptBuilder::DropViewsObjects(TCustomSQLDatabase& target, std::string_view kind) {
  const ChildListRow<TView>* row = FindRow(kViewChildLists, kind);
  if (!row)
    throw std::invalid_argument("procedure TDatabaseComparator.DropViewsObjects: invalid Description" +
                                std::string(kind));
  for (TView* view : target.Views) DropPairs(row->list(*view).Pairs, target);
}

void TScriptBuilder::DropIndexes(TCustomSQLDatabase& target) {
  const auto qualifies = [](TSQLIndex& index, TCustomSQLObject& parent) {
    return ((index.Status == osDifferent && parent.IsChecked()) || index.Status == osOneSideOnly) &&
           !index.IsDropped();
  };
  const auto dropPair = [this](const TComparableObjectPair& pair, TSQLIndex& index) {
    Append(script_, index.GetSyncDropScript());
    for (TComparableObject* item : pair)
      if (item) static_cast<TCustomSQLObject*>(item)->SetDropped(true);
  };
  for (TSQLTable* table : target.Tables)
    for (const TComparableObjectPair& pair : table->Indexes.Pairs) {
      auto* index = static_cast<TSQLIndex*>(pair[0]);
      if (!index || !qualifies(*index, *table)) continue;
      DropReferencingKeys(*table, false);
      if (index->IsKindDroppedWhenMissing()) dropPair(pair, *index);
    }
  for (TView* view : target.Views)
    for (const TComparableObjectPair& pair : view->Indexes.Pairs) {
      auto* index = static_cast<TSQLIndex*>(pair[0]);
      if (index && qualifies(*index, *view) && index->IsKindDroppedWhenMissing()) dropPair(pair, *index);
    }
}

void TScriptBuilder::DropViews(TCustomSQLDatabase& target) {
  if (!c_.Options.ScriptOptions.Contains(TScriptOption::soScriptViews)) return;
  for (TView* view : target.Views) {
    if (!view->IsKindDroppedWhenMissing()) continue;
    if (!IsMissing(*view) && (view->IsDropped() || (view->Differences & vdText) == 0 || !view->IsChecked())) continue;
    DropChildren(script_, view->Indexes, false);
    DropDependents(*view);
    MarkGoneWithView(*view);
    view->DroppedAsObsolete = view->Status == osOneSideOnly;
    view->SetDropped(true);
    Append(script_, view->GetSyncDropScript());
  }
}

// A rule or default the script drops is unbound first from every column and
// every user type it is bound to (the server refuses to drop one still
// bound); the bindings come back where the source has them.
void TScriptBuilder::DropAndUnBind(TCustomSQLDatabase& target, const TComparableObjectPairs& pairs,
                                   std::string_view kind) {
  const bool rules = kind == "BindRules";
  if (!rules && kind != "BindDefaults")
    throw std::invalid_argument("procedure TDatabaseComparator.DropAndUnBind: invalid Description" +
                                std::string(kind));
  for (const TComparableObjectPair& pair : pairs) {
    TCustomSQLObject* object = TargetSide(pair, target);
    if (!object || !WillDrop(*object)) continue;
    const std::string& name = object->Name;
    const auto unbind = [this, &name](const TComparableObjectList& bindings) {
      for (std::size_t i = 0; i < bindings.Count(); ++i) {
        auto* binding = static_cast<TCustomSQLObject*>(bindings.At(i));
        if (binding->Name != name || binding->IsDropped()) continue;
        Append(script_, binding->GetDropScript());
        AddGo(script_);
        binding->SetDroppedForRecreate(true);
      }
    };
    for (TSQLTable* table : target.Tables) unbind(rules ? static_cast<const TComparableObjectList&>(table->BindRules)
                                                        : static_cast<const TComparableObjectList&>(table->BindDefaults));
    unbind(rules ? static_cast<const TComparableObjectList&>(target.UserDefinedTypes.BindRules)
                 : static_cast<const TComparableObjectList&>(target.UserDefinedTypes.BindDefaults));
    DropPair(pair, osDifferent, target);
    DropPair(pair, osOneSideOnly, target);
  }
}

// A changed user type the script drops and creates again takes down, first,
// everything that uses it; a type the script leaves as it is keeps its users.
void TScriptBuilder::DropChangedUserTypes(TCustomSQLDatabase& target) {
  const auto dropUser = [this](TCustomSQLObject& user) { DropForRecreate(user); };
  for (const TComparableObjectPair& pair : c_.UDTPairs) {
    auto* type = static_cast<TUserDefinedType*>(TargetSide(pair, target));
    if (!type || type->Status != osDifferent || !WillDrop(*type) || !type->IsKindScripted()) continue;
    for (TFunction* function : type->UsedByFunctions) dropUser(*function);
    for (TSQLStoredProcedure* procedure : type->UsedByProcedures) dropUser(*procedure);
    for (TView* view : type->UsedByViews) dropUser(*view);
    for (TSQLTable* table : type->UsedByTables)
      if (!table->IsDropped()) DropTables(target, OwnerName(*table), true, table->Name);
    MarkGoneWithType(*type, target);
    DropPair(pair, osDifferent, target);
  }
}

// --- the table-drop step ------------------------------------------------------------------------

void TScriptBuilder::DropTables(TCustomSQLDatabase& target, std::string_view owner, bool requested,
                                std::string_view name) {
  script_.emplace_back();
  c_.MarkScript(kMarkerTableDrop, static_cast<std::ptrdiff_t>(script_.size()) - 1);
  if (!TablesScripted()) return;

  const auto matches = [&](const TSQLTable& table) {
    return (owner.empty() || OwnerName(table) == owner) && (name.empty() || table.Name == name);
  };
  // A table whose new form needs a user type the script does not provide
  // is kept as it is (with its rows) rather than dropped.
  const auto blocked = [&](TSQLTable& table) {
    auto* rebuilt = dynamic_cast<TSQLTable*>(CounterpartIn(table, source_));
    return rebuilt && LeftOutForUserType(*rebuilt);
  };
  const auto needsRebuild = [&](TSQLTable& table) {
    if (table.IsDropped()) return false;
    if (matches(table) && (table.Differences & tdStructure) != 0 && table.IsChecked() &&
        table.IsKindDroppedWhenMissing())
      return !blocked(table);
    return requested && OwnerName(table) == owner && table.Name == name;
  };
  // A table found only in the target goes when it is ticked and belongs to
  // the tables asked for; an unticked one keeps its rows.
  const auto missing = [&](TSQLTable& table) { return IsMissing(table) && table.IsChecked() && matches(table); };

  std::vector<TSQLTable*> rebuilt;
  std::vector<TSQLTable*> dropped;
  const auto consider = [&](TSQLTable* table) {
    bool rebuild = needsRebuild(*table);
    if (rebuild && !IsMissing(*table)) rebuilt.push_back(table);
    if (rebuild || missing(*table)) dropped.push_back(table);
  };
  // Tables asked for by name are among the target's tables of that name.
  if (name.empty()) {
    for (TSQLTable* table : target.Tables) consider(table);
  } else if (const auto named = tablesByName_.find(std::string(name)); named != tablesByName_.end()) {
    for (TSQLTable* table : named->second) consider(table);
  }
  for (TSQLTable* table : rebuilt) CopyToTemporary(*table);

  for (TSQLTable* table : dropped) {
    // A table that goes takes its keys, indexes, triggers, defaults, checks
    // and bindings with it: a rebuilt one has them dropped to be created
    // again, whatever their own drop options say.
    const bool goes = requested || table->IsKindDroppedWhenMissing();
    const bool recreate = goes && !IsMissing(*table);
    DropReferencingKeys(*table, recreate || requested);
    if (DropChildren(c_.FullTextDropPart, table->FullTextColumns, recreate || requested)) {
      c_.FullTextDropPart.push_back(table->FullTextDropCall());
      AddGo(c_.FullTextDropPart);
    }
    const TComparableObjectList* children[] = {&table->ForeignKeys,  &table->Indexes,   &table->ColumnDefaults,
                                               &table->BindRules,    &table->BindDefaults, &table->CheckConstraints,
                                               &table->Triggers};
    for (const TComparableObjectList* list : children) DropChildren(script_, *list, recreate || requested);
    if (!goes) continue;
    MarkGoneWithTable(*table);
    DropDependents(*table);
    table->DroppedAsObsolete = table->Status == osOneSideOnly;
    if (!requested || table->DroppedAsObsolete)
      table->SetDropped(true);
    else
      table->SetDroppedForRecreate(true);
    if (table->DropScript.empty()) table->BuildDropScript();
    Append(script_, table->GetDropScript());
    AddGo(script_);
  }
}

}  // namespace dbv
