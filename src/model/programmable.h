#pragma once
// Views, procedures, functions, rules, defaults, user-defined types and the
// database collation script.

#include <cstdint>
#include <string>

#include "model/table.h"

namespace dbv {

// Base of views, procedures and functions.
class TSchemaBoundedObjectWithFields : public TCustomBoundedObjectWithFields {};

// Elements of TView::Differences.
enum TViewDiff : std::uint8_t { vdText = 1 << 1, vdIndexes = 1 << 2, vdTriggers = 1 << 3, vdOneSide = 1 << 4 };

class TView : public TSchemaBoundedObjectWithFields {
 public:
  TObjectKind Kind() const override { return TObjectKind::View; }
  std::uint8_t Differences = vdOneSide;
};

class TSQLStoredProcedure : public TSchemaBoundedObjectWithFields {
 public:
  TObjectKind Kind() const override { return TObjectKind::StoredProcedure; }
};

class TFunction : public TSchemaBoundedObjectWithFields {
 public:
  TObjectKind Kind() const override { return TObjectKind::Function; }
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
using TRules = OwningList<TRule>;
using TDefaults = OwningList<TDefault>;

class TUserDefinedType : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::UserDefinedType; }
  bool HasBoundDefault() const { return Default != nullptr; }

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
};

using TCollateScripts = OwningList<TCollateScript>;

}  // namespace dbv
