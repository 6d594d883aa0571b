#pragma once
// Views, procedures, functions, rules, defaults, user-defined types and the
// database collation script.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/table.h"

namespace dbv {

// Base of views, procedures and functions.
class TSchemaBoundedObjectWithFields : public TCustomBoundedObjectWithFields {
 public:
  // The server text; a function adds notes on the collations of its columns.
  Lines& GetCompareText() override;

  // Some column has a collation name (CollationName() not empty).
  bool AnyColumnHasCollation() const;
  // Whether the column's collation differs from the server collation of this
  // object's model (side 0) or of the partner model (side 1), or the partner's
  // column of that name differs from the partner's server collation.
  bool ColumnCollationDiffers(const TSQLField& column, int side) const;
  // Some column differs in collation on side 0.
  bool AnyColumnCollationDiffers() const;
};

// Elements of TView::Differences.
enum TViewDiff : std::uint8_t { vdText = 1 << 1, vdIndexes = 1 << 2, vdTriggers = 1 << 3, vdOneSide = 1 << 4 };

class TView : public TSchemaBoundedObjectWithFields {
 public:
  TObjectKind Kind() const override { return TObjectKind::View; }
  // Selects or unselects the view only when its text differs or it has no
  // counterpart; unselecting also unselects its indexes and triggers.
  void SetChecked(bool b) override;
  std::uint8_t Differences = vdOneSide;
};

class TSQLStoredProcedure : public TSchemaBoundedObjectWithFields {
 public:
  TObjectKind Kind() const override { return TObjectKind::StoredProcedure; }
};

class TFunction : public TSchemaBoundedObjectWithFields {
 public:
  TObjectKind Kind() const override { return TObjectKind::Function; }
  // The definition, followed by the block that sets the column collations a
  // create statement cannot give, when the partner's columns need them.
  Lines& GetCreateScript() override;

 private:
  void AddCollationRepairBlock();
};

class TRule : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::Rule; }
};

class TDefault : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::Default; }
  bool DefinitionNamesOwner() override { return false; }
};

using TViews = OwningList<TView>;
using TViewRefs = RefList<TView>;
using TSQLStoredProcedures = OwningList<TSQLStoredProcedure>;
using TSQLStoredProcedureRefs = RefList<TSQLStoredProcedure>;
using TFunctions = OwningList<TFunction>;
using TFunctionRefs = RefList<TFunction>;
class TRules : public OwningList<TRule> {
 public:
  // The first rule whose Name and owner name equal the given ones exactly.
  TRule* FindRule(std::string_view name, std::string_view owner) const;
};

class TDefaults : public OwningList<TDefault> {
 public:
  // The first default whose Name and owner name equal the given ones exactly.
  TDefault* FindDefault(std::string_view name, std::string_view owner) const;
};

class TUserDefinedType : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::UserDefinedType; }
  bool HasBoundDefault() const { return Default != nullptr; }
  // "exec sp_addtype " with AddTypeArgs, and the owner above level 70.
  Lines& GetCreateScript() override;
  // Sets AddTypeArgs from the base type, its size and nullability.
  void BuildAddTypeArgs();
  // Sets DropScript to the sp_droptype call.
  void BuildDropScript();
  // Appends object to the usage list of its catalog type (V, U, P, FN, TF,
  // IF; blanks around it ignored); other types and absent objects are ignored.
  void AddUsage(TCustomSQLObject* object, std::string_view catalogType);

  bool Nullable = false;
  std::int32_t Precision = 0;
  std::int32_t Length = 0;
  std::int32_t Scale = 0;
  std::string BaseTypeName;
  TRule* Rule = nullptr;
  std::string AddTypeArgs;
  TDefault* Default = nullptr;
  TViewRefs UsedByViews;
  TSQLTableRefs UsedByTables;
  TSQLStoredProcedureRefs UsedByProcedures;
  TFunctionRefs UsedByFunctions;
};

class TUserDefinedTypes : public OwningList<TUserDefinedType> {
 public:
  TBindRules BindRules;        // rule bindings to types
  TBindDefaults BindDefaults;  // default bindings to types
};

class TCollateScript : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::CollateScript; }
  std::string GetQualifiedName() const override { return Name; }
  // "alter database" with the model's name, its "collate" clause and the go pair.
  Lines& GetCreateScript() override;
};

using TCollateScripts = OwningList<TCollateScript>;

// --- script texts the readers store -------------------------------------------

// Sets the drop script of a view, procedure, function, trigger, rule, default
// or user-defined type from its name and owner; other kinds are left as they are.
void BuildKindDropScript(TCustomSQLObject& object);

// --- bindings of rules and defaults ----------------------------------------------
// Each builder attaches the binding to the model of the type or table, which
// must be set (std::logic_error naming the object otherwise).

// Binds the rule of the model's rules with that name and owner to the type:
// sets the type's Rule and appends a binding to the model's type bindings.
// Null (nothing changed) when there is no such rule.
TBindRule* BindRuleToType(TUserDefinedType& type, std::string_view ruleName, std::string_view ruleOwner);
// The same for a default object.
TBindDefault* BindDefaultToType(TUserDefinedType& type, std::string_view defaultName, std::string_view defaultOwner);
// Appends a binding of the rule to the named column to the table's BindRules
// and sets that column's Rule. A column the table does not hold (the columns
// query left it out) still gets its binding; only the Rule link is missing.
TBindRule* BindRuleToColumn(TSQLTable& table, std::string_view columnName, std::string_view ruleName,
                            std::string_view ruleOwner);
// The same for a default object, with the column's Default; null (no binding)
// when the column takes its default from its user-defined type.
TBindDefault* BindDefaultToColumn(TSQLTable& table, std::string_view columnName, std::string_view defaultName,
                                  std::string_view defaultOwner);

}  // namespace dbv
