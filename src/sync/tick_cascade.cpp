/*
 * Unticks an object and, depth-first through a stack, every object that cannot be created without
 * one already unticked. Needers come from the model: same-named bindings of a rule or default, the
 * users and type bindings of a user-defined type, and a bounded object's dependency list. Each
 * object is visited once, through the reached set. An object that was already unticked, or that
 * keeps its tick, is not expanded further.
 */
#include "sync/tick_cascade.h"

#include <unordered_set>

#include "model/dependencies.h"
#include "model/programmable.h"

namespace dbv {
namespace {

// The bindings of the model whose rule (or default) has this name.
template <typename Binding>
void AddBindings(const TComparableObjectList& list, const TCustomSQLObject& bound, std::vector<TCustomSQLObject*>& to) {
  // A binding matches by exact, case-sensitive name; the dynamic_cast skips entries of other
  // kinds.
  for (std::size_t i = 0; i < list.Count(); ++i)
    if (auto* binding = dynamic_cast<Binding*>(list.At(i)); binding && binding->Name == bound.Name) to.push_back(binding);
}

// The type-level bindings that bind something to this type.
void AddTypeBindings(const TUserDefinedType& type, std::vector<TCustomSQLObject*>& to) {
  // Only the type's own database is searched: rule bindings by Parent, default bindings by
  // BoundTo.
  const TCustomSQLDatabase& model = *type.Database;
  for (TBindRule* binding : model.UserDefinedTypes.BindRules)
    if (binding->Parent == &type) to.push_back(binding);
  for (TBindDefault* binding : model.UserDefinedTypes.BindDefaults)
    if (binding->BoundTo == &type) to.push_back(binding);
}

// What cannot be created without `object`.
std::vector<TCustomSQLObject*> Needers(TCustomSQLObject& object) {
  std::vector<TCustomSQLObject*> needers;
  const TCustomSQLDatabase* model = object.Database;
  // An object with no database has no needers.
  if (!model) return needers;
  if (object.Kind() == TObjectKind::Rule) {
    for (TSQLTable* table : model->Tables) AddBindings<TBindRule>(table->BindRules, object, needers);
    AddBindings<TBindRule>(model->UserDefinedTypes.BindRules, object, needers);
  } else if (object.Kind() == TObjectKind::Default) {
    for (TSQLTable* table : model->Tables) AddBindings<TBindDefault>(table->BindDefaults, object, needers);
    AddBindings<TBindDefault>(model->UserDefinedTypes.BindDefaults, object, needers);
  } else if (auto* type = dynamic_cast<TUserDefinedType*>(&object)) {
    needers.insert(needers.end(), type->UsedByTables.begin(), type->UsedByTables.end());
    needers.insert(needers.end(), type->UsedByViews.begin(), type->UsedByViews.end());
    needers.insert(needers.end(), type->UsedByProcedures.begin(), type->UsedByProcedures.end());
    needers.insert(needers.end(), type->UsedByFunctions.begin(), type->UsedByFunctions.end());
    AddTypeBindings(*type, needers);
  }
  // Applies on top of the kind-specific needers; a self-reference in the dependency list is
  // ignored.
  if (auto* bounded = dynamic_cast<TCustomBoundedObject*>(&object))
    for (std::size_t i = 0; i < bounded->Dependents.Count(); ++i)
      if (TCustomSQLObject* item = bounded->Dependents[i]->Item; item && item != &object) needers.push_back(item);
  return needers;
}

}  // namespace

std::vector<TUntickedDependent> UncheckWithDependents(TCustomSQLObject& object) {
  std::vector<TUntickedDependent> unticked;
  // SetChecked(false) can leave the object ticked; then nothing cascades and the result is empty.
  object.SetChecked(false);
  if (object.IsChecked()) return unticked;
  // Seeding reached with the object stops a dependency cycle that leads back to it.
  std::unordered_set<const TCustomSQLObject*> reached{&object};
  std::vector<TCustomSQLObject*> pending{&object};
  while (!pending.empty()) {
    TCustomSQLObject* cause = pending.back();
    pending.pop_back();
    for (TCustomSQLObject* needer : Needers(*cause)) {
      // The first cause to reach a needer is the one recorded. A needer already unticked is marked
      // reached but not expanded, so its own needers are not visited through it.
      if (!reached.insert(needer).second || !needer->IsChecked()) continue;
      needer->SetChecked(false);
      // A needer that keeps its tick is neither recorded nor expanded.
      if (needer->IsChecked()) continue;
      unticked.push_back({needer, cause});
      pending.push_back(needer);
    }
  }
  return unticked;
}

}  // namespace dbv
