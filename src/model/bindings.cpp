/*
 * Creates rule and default bindings for user-defined types and table columns. Each Bind function
 * finds the model through ModelOf and looks up the bound rule or default. It records that object
 * on the type or column, appends a binding object through AddBinding and fills its sp_bind and
 * sp_unbind create and drop scripts. TBindRule::IsDropped links a column's rule binding to the
 * type binding that has the same rule name.
 */
#include <stdexcept>

#include "model/database.h"
#include "model/programmable.h"

namespace dbv {
namespace {

// Every Bind function needs the model to look up rules, defaults and users, so a detached object
// is a logic error that names the operation and the object.
TCustomSQLDatabase& ModelOf(const TCustomSQLObject& object, std::string_view operation) {
  if (!object.Database)
    throw std::logic_error(std::string(operation) + ": " + object.Name + " is not attached to a database model");
  return *object.Database;
}

// "[table].[column]", the column reference of the column-level binding calls.
std::string ColumnReference(const TSQLTable& table, std::string_view columnName) {
  return QuoteName(table.Name) + "." + QuoteName(columnName);
}

template <typename Binding, typename List>
Binding* AddBinding(List& list, TCustomSQLDatabase& model, std::string_view name, TUser* owner) {
  // The list owns the new binding, so the returned pointer stays valid for as long as that list
  // keeps it.
  Binding* binding = list.template Emplace<Binding>();
  binding->Name = std::string(name);
  binding->SetDatabase(&model);
  binding->Owner = owner;
  return binding;
}

}  // namespace

bool TBindRule::IsDropped() {
  if (Dropped) return true;
  // Only a binding whose parent is a table can inherit a drop, and only when a model is attached
  // to search.
  if (!Database || !dynamic_cast<TSQLTable*>(Parent)) return false;
  // The first type binding with the same name decides the result, even if it is not dropped.
  for (TBindRule* typeBinding : Database->UserDefinedTypes.BindRules)
    if (typeBinding->Name == Name) return typeBinding->Dropped;
  return false;
}

TBindRule* BindRuleToType(TUserDefinedType& type, std::string_view ruleName, std::string_view ruleOwner) {
  TCustomSQLDatabase& model = ModelOf(type, "BindRuleToType");
  TRule* rule = model.Rules.FindRule(ruleName, ruleOwner);
  // No binding is created and the type is left unchanged when the rule is not found.
  if (!rule) return nullptr;
  type.Rule = rule;
  // The binding takes the name of the rule that was found, not the name passed in, and it has no
  // owner.
  auto* binding = AddBinding<TBindRule>(model.UserDefinedTypes.BindRules, model, rule->Name, nullptr);
  binding->Parent = &type;
  binding->CreateScript = {"exec sp_bindrule " + QuoteName(rule->Name) + ", " + type.Name};
  binding->DropScript = {"exec sp_unbindrule " + type.Name};
  return binding;
}

TBindDefault* BindDefaultToType(TUserDefinedType& type, std::string_view defaultName, std::string_view defaultOwner) {
  TCustomSQLDatabase& model = ModelOf(type, "BindDefaultToType");
  TDefault* found = model.Defaults.FindDefault(defaultName, defaultOwner);
  // As with rules, a default that is not found leaves the type untouched and gives null.
  if (!found) return nullptr;
  type.Default = found;
  auto* binding = AddBinding<TBindDefault>(model.UserDefinedTypes.BindDefaults, model, found->Name, nullptr);
  binding->BoundTo = &type;
  binding->CreateScript = {"exec sp_bindefault " + binding->GetQualifiedName() + ", " + type.Name};
  binding->DropScript = {"exec sp_unbindefault " + type.Name};
  return binding;
}

TBindRule* BindRuleToColumn(TSQLTable& table, std::string_view columnName, std::string_view ruleName,
                            std::string_view ruleOwner) {
  TCustomSQLDatabase& model = ModelOf(table, "BindRuleToColumn");
  // A missing column is skipped, and a rule that is not found sets the column's Rule to null. The
  // binding below is created in either case.
  if (TSQLField* column = table.FieldByName(columnName)) column->Rule = model.Rules.FindRule(ruleName, ruleOwner);
  auto* binding = AddBinding<TBindRule>(table.BindRules, model, ruleName, table.Owner);
  binding->Parent = &table;
  binding->ColumnName = std::string(columnName);
  // The column reference is escaped so that it can sit inside the quoted literal arguments of both
  // scripts.
  const std::string c = EscapeLiteral(ColumnReference(table, columnName));
  binding->CreateScript = {"exec sp_bindrule '" + EscapeLiteral(QuoteName(ruleName)) + "', '" + c + "'"};
  binding->DropScript = {"exec sp_unbindrule '" + c + "'"};
  return binding;
}

TBindDefault* BindDefaultToColumn(TSQLTable& table, std::string_view columnName, std::string_view defaultName,
                                  std::string_view defaultOwner) {
  TCustomSQLDatabase& model = ModelOf(table, "BindDefaultToColumn");
  if (TSQLField* column = table.FieldByName(columnName)) {
    // The column's Default is set before the check below, so it stays set even when no binding is
    // returned.
    column->Default = model.Defaults.FindDefault(defaultName, defaultOwner);
    if (column->IsUserType) {
      // The user type is looked up under the owner "dbo". If that type already has a bound
      // default, the column gets no binding of its own.
      const auto* type = model.FindObject<TUserDefinedType>(column->TypeName, "dbo");
      if (type && type->HasBoundDefault()) return nullptr;
    }
  }
  // The owner is looked up by name in the model's users. Rule column bindings, by contrast, take
  // the table's owner.
  auto* binding = AddBinding<TBindDefault>(table.BindDefaults, model, defaultName, model.Users.FindUser(defaultOwner));
  binding->BoundTo = &table;
  binding->ColumnName = std::string(columnName);
  const std::string c = EscapeLiteral(ColumnReference(table, columnName));
  binding->CreateScript = {"exec sp_bindefault '" + EscapeLiteral(binding->GetQualifiedName()) + "', '" + c + "'"};
  binding->DropScript = {"exec sp_unbindefault '" + c + "'"};
  return binding;
}

}  // namespace dbv
