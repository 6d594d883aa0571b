// Whether a child the create phase is about to add fits what the script
// leaves in place: its table, view or user type, the columns it names, the
// table a foreign key refers to and the rule or default a binding binds. A
// child that does not fit is left out and recorded with the reason.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "model/programmable.h"
#include "sync/difference_words.h"
#include "sync/script_builder.h"

namespace dbv {
namespace {

// Characters that can continue an identifier. NamesWord uses them to find word boundaries.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '@' || c == '#' || c == '$';
}

// The text names `word` as a whole identifier, in any case.
bool NamesWord(const Lines& text, std::string_view word) {
  // Matching ignores ASCII case only. The search restarts one past each hit, so later occurrences
  // are still checked. Worked example: for "id" in "id_old, id)", the hit at 0 is rejected because
  // '_' follows. The hit at 8 is accepted because ' ' precedes it and ')' follows it.
  const std::string wanted = AsciiLower(word);
  for (const std::string& line : text) {
    const std::string lower = AsciiLower(line);
    for (std::size_t at = lower.find(wanted); at != std::string::npos; at = lower.find(wanted, at + 1)) {
      const bool startsWord = at == 0 || !IsNameChar(lower[at - 1]);
      const std::size_t end = at + wanted.size();
      if (startsWord && (end == lower.size() || !IsNameChar(lower[end]))) return true;
    }
  }
  return false;
}

std::vector<std::string> FieldNames(const TSQLFieldRefs& fields) {
  std::vector<std::string> names;
  for (const TSQLField* field : fields) names.push_back(field->Name);
  return names;
}

// The columns the child names, when the model keeps them; nullopt when only
// its text tells (check constraints, triggers).
std::optional<std::vector<std::string>> NamedColumns(const TCustomSQLObject& child) {
  // An empty vector means the child names no column, so the caller does no text search. That is
  // the result for an extended property that is not on a column, and for a column default whose
  // table or field is not found. A full-text column with no linked column falls back to the
  // child's own name.
  if (const auto* index = dynamic_cast<const TSQLIndex*>(&child)) return FieldNames(index->Columns);
  if (const auto* key = dynamic_cast<const TForeignKey*>(&child)) return FieldNames(key->Columns);
  if (const auto* column = dynamic_cast<const TFullTextColumn*>(&child))
    return std::vector<std::string>{column->Column ? column->Column->Name : child.Name};
  if (const auto* rule = dynamic_cast<const TBindRule*>(&child)) return std::vector<std::string>{rule->ColumnName};
  if (const auto* value = dynamic_cast<const TBindDefault*>(&child)) return std::vector<std::string>{value->ColumnName};
  if (const auto* property = dynamic_cast<const TExtendedProperty*>(&child))
    return SameTextAnsi(property->Level2Type, "COLUMN") ? std::vector<std::string>{property->Level2Name}
                                                         : std::vector<std::string>{};
  if (child.Kind() == TObjectKind::ColumnDefault) {
    const auto* table = dynamic_cast<const TCustomObjectWithFields*>(ParentOf(child));
    if (table)
      for (const TSQLField* field : table->Fields)
        if (field->DefaultConstraintName == child.Name) return std::vector<std::string>{field->Name};
    return std::vector<std::string>{};
  }
  return std::nullopt;
}

// The rule or default object a binding binds, in the binding's model.
const TCustomSQLObject* BoundObject(const TCustomSQLObject& child) {
  // Only binding kinds are handled; every other kind gives nullptr. A type binding gives the
  // type's Rule or Default. A column binding gives the Rule or Default of the field named by the
  // binding's column, or nullptr when there is no such table or field.
  const TCustomSQLObject* owner = ParentOf(child);
  const bool rule = child.Kind() == TObjectKind::BindRule;
  if (child.Kind() != TObjectKind::BindRule && child.Kind() != TObjectKind::BindDefault) return nullptr;
  if (const auto* type = dynamic_cast<const TUserDefinedType*>(owner))
    return rule ? static_cast<const TCustomSQLObject*>(type->Rule) : type->Default;
  const auto* table = dynamic_cast<const TCustomObjectWithFields*>(owner);
  const std::string& column = rule ? static_cast<const TBindRule&>(child).ColumnName
                                   : static_cast<const TBindDefault&>(child).ColumnName;
  const TSQLField* field = table ? table->FieldByName(column) : nullptr;
  if (!field) return nullptr;
  return rule ? static_cast<const TCustomSQLObject*>(field->Rule) : field->Default;
}

std::string Lowered(std::string_view caption) { return AsciiLower(caption); }

}  // namespace

// True only for an object that the script creates and whose kind the script writes.
bool InScript(const TCustomSQLObject& object) { return object.Created && object.IsKindScripted(); }

// Returns the object that stands for `object` once the script has run, or nullptr if there is
// none. The order matters. An object outside the target that the script creates stands for itself.
// A dropped target object that is recreated from the source takes the source form. Otherwise the
// target counterpart counts while it is never dropped, or is created or rebuilt.
const TCustomSQLObject* TScriptBuilder::AfterScript(const TCustomSQLObject& object) const {
  if (object.Database != &target_ && InScript(object)) return &object;
  // A target object the script drops and creates from the source has the
  // source's form afterwards.
  if (object.Database == &target_ && object.EverDropped)
    if (const TCustomSQLObject* original = CounterpartIn(object, source_); original && InScript(*original))
      return original;
  const TCustomSQLObject* there = CounterpartIn(object, target_);
  if (!there) return nullptr;
  // A target counterpart that is dropped and neither created nor rebuilt no longer exists after
  // the script.
  if (!there->EverDropped || there->Created || there->Rebuilt) return there;
  return nullptr;
}

// Why the table a child belongs to keeps its old columns.
std::string TScriptBuilder::WhyKept(const TCustomSQLObject& owner) const {
  // IsChecked is called through a non-const reference, hence the cast.
  auto& object = const_cast<TCustomSQLObject&>(owner);
  // The checks run in this order and the first match decides the reason. Later branches assume the
  // earlier ones did not apply.
  if (owner.Database == &target_ && owner.EverDropped)
    if (const TCustomSQLObject* original = CounterpartIn(owner, source_); original && InScript(*original))
      return "rebuilt from the source";
  if (!object.IsChecked()) return "unticked";
  if (owner.Kind() == TObjectKind::Table && !c_.Options.ScriptOptions.Contains(TScriptOption::soDropNonExistingTables))
    return "not rebuilt: drop option soDropNonExistingTables is clear";
  if (owner.Kind() == TObjectKind::View && !c_.Options.ScriptOptions.Contains(TScriptOption::soDropNonExistingViews))
    return "not created again: drop option soDropNonExistingViews is clear";
  return "kept as it is";
}

// A user type is there after the script when the target has it unchanged or
// the script creates it (dropping the target's other form first).
bool TScriptBuilder::UserTypeAvailable(TUserDefinedType& type) const {
  // A target counterpart with status osEqual is available as it stands. Otherwise the type must be
  // scriptable and ticked. In addition, either the target lacks it, or the target's form is ticked
  // and of a kind that is dropped when missing, so it can be replaced.
  TCustomSQLObject* there = CounterpartIn(type, target_);
  if (there && there->Status == osEqual) return true;
  if (!type.IsKindScripted() || !type.IsChecked()) return false;
  return !there || (there->IsChecked() && there->IsKindDroppedWhenMissing());
}

const TUserDefinedType* TScriptBuilder::MissingUserType(const TSQLTable& table) const {
  for (const TSQLField* field : table.Fields) {
    if (!field->IsUserType) continue;
    // Types are looked up in the table's own model. The first unavailable type found, in field
    // order, is returned.
    for (TUserDefinedType* type : table.Database->UserDefinedTypes)
      if (SameTextAnsi(type->Name, field->TypeName) && !UserTypeAvailable(*type)) return type;
  }
  return nullptr;
}

bool TScriptBuilder::LeftOutForUserType(TSQLTable& table) {
  const TUserDefinedType* type = MissingUserType(table);
  if (!type) return false;
  const auto same = [&table](const TLeftOutObject& o) { return o.Object == &table; };
  // At most one entry is recorded per table. The function still returns true on every call for
  // which the type is missing.
  if (std::none_of(c_.LeftOut.begin(), c_.LeftOut.end(), same))
    c_.LeftOut.push_back({&table, nullptr, "the user type it needs is not created", "needs " + type->GetQualifiedName()});
  return true;
}

// Checks run in order and the first failure is returned. First the owner must exist after the
// script. Then the columns the child uses must exist in that shape. Then a foreign key's
// referenced table and columns must exist. Last, a binding's rule or default must exist. With no
// owner, or when every check passes, the result is nullopt.
std::optional<TLeftOutObject> TScriptBuilder::MisfitOf(const TCustomSQLObject& child) const {
  const TCustomSQLObject* owner = ParentOf(child);
  if (!owner) return std::nullopt;
  const std::string ownerWord = Lowered(owner->KindCaption());
  const TCustomSQLObject* shape = AfterScript(*owner);
  TLeftOutObject misfit{const_cast<TCustomSQLObject*>(&child), const_cast<TCustomSQLObject*>(owner), {}, {}};
  if (!shape) {
    misfit.Reason = "its " + ownerWord + " is not created";
    misfit.Detail = owner->GetQualifiedName();
    return misfit;
  }
  const auto* fields = dynamic_cast<const TCustomObjectWithFields*>(shape);
  const auto* own = dynamic_cast<const TCustomObjectWithFields*>(owner);
  // When the shape is the owner itself, the child's columns are that owner's own, so only a
  // different shape is checked.
  if (fields && own && shape != owner) {
    std::optional<std::vector<std::string>> named = NamedColumns(child);
    std::vector<std::string> lacking;
    // Named columns are looked up directly, skipping empty names. For children known only by their
    // text, each owner column that the shape lacks is searched for as a whole word in the child's
    // create script. Example: a shape without Qty and the script "CHECK (Qty > 0)" give lacking =
    // {"Qty"}.
    if (named) {
      for (const std::string& name : *named)
        if (!name.empty() && !fields->FieldByName(name)) lacking.push_back(name);
    } else {
      for (const TSQLField* field : own->Fields)
        if (!fields->FieldByName(field->Name) && NamesWord(child.CreateScript, field->Name))
          lacking.push_back(field->Name);
    }
    if (!lacking.empty()) {
      misfit.Reason = "its " + ownerWord + " is " + WhyKept(*owner);
      // Only the first lacking column is named in the detail.
      misfit.Detail = owner->GetQualifiedName() + " has no column " + QuoteName(lacking.front());
      return misfit;
    }
  }
  if (const auto* key = dynamic_cast<const TForeignKey*>(&child); key && key->RefTable) {
    // A referenced object that is missing after the script, or that has no fields, counts as not
    // created.
    const auto* referenced = dynamic_cast<const TCustomObjectWithFields*>(AfterScript(*key->RefTable));
    if (!referenced) {
      misfit.Reason = "the table it refers to is not created";
      misfit.Detail = "refers to " + key->RefTable->GetQualifiedName();
      return misfit;
    }
    for (const TSQLField* column : key->RefColumns)
      if (!referenced->FieldByName(column->Name)) {
        misfit.Reason = "the table it refers to is " + WhyKept(*key->RefTable);
        misfit.Detail = key->RefTable->GetQualifiedName() + " has no column " + QuoteName(column->Name);
        return misfit;
      }
  }
  // A bound rule or default that does not exist after the script makes the binding unusable.
  if (const TCustomSQLObject* bound = BoundObject(child); bound && !AfterScript(*bound)) {
    misfit.Reason = "the " + Lowered(bound->KindCaption()) + " it binds is not created";
    misfit.Detail = "binds " + bound->GetQualifiedName();
    return misfit;
  }
  return std::nullopt;
}

}  // namespace dbv
