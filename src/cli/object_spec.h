#pragma once
// The object argument of `dbveltrix-cli diff --object KIND:[owner].[name]`:
// a kind word and a qualified name, and the lookup of that object in a model.

#include <optional>
#include <string>
#include <string_view>

#include "model/database.h"
#include "model/sql_object.h"

namespace dbv::cli {

struct ObjectSpec {
  TObjectKind Kind = TObjectKind::Table;
  std::string Owner;  // empty: any owner, or none (one-part name)
  std::string Name;
  // For a child (index, key, trigger, binding, extended property, ...) the
  // object it belongs to, as "KIND:NAME on [owner].[parent]" names it;
  // empty: the first child of that name.
  std::string ParentOwner, ParentName;
};

// The kind named by `word`: every kind the program prints ("Stored
// Procedure", "Bind Rule", "Extended Property", "User", ...) or one of the
// other words ("procedure", "type", "primary key", ...), letters in any case,
// blanks and dashes optional. Primary and unique keys are indexes.
std::optional<TObjectKind> ParseObjectKind(std::string_view word);

// The words ParseObjectKind accepts, for the help text.
std::string ObjectKindWords();

// Parses "KIND:[owner].[name]" with an optional " on [owner].[parent]";
// brackets optional ("owner.name"), "]]" inside brackets stands for "]".
// Throws std::invalid_argument naming what is wrong.
ObjectSpec ParseObjectSpec(std::string_view text);

// "[owner].[name]" as the model writes qualified names.
std::string SpecQualifiedName(const ObjectSpec& wanted);

// The object of `wanted` in `db`, or nullptr. The first of several objects of
// that kind and name is taken (an index name is unique per table only).
TCustomSQLObject* FindSpecObject(const TCustomSQLDatabase& db, const ObjectSpec& wanted);

}  // namespace dbv::cli
