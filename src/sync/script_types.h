#pragma once
// Records the synchronisation script builder shares with the comparator and
// the new-fields dialog: the markers of script lines and the columns of a
// table rebuild that need or have a value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/field.h"
#include "model/fwd.h"

namespace dbv {

// A marker attached to one line of the script; it moves with its line when
// lines are inserted above it.
struct TScriptMarker {
  std::uint8_t Kind = 0;
  std::size_t Line = 0;
};

// Marker kinds used by the builder.
inline constexpr std::uint8_t kMarkerOpeningEnd = 0;  // end of the opening sections
inline constexpr std::uint8_t kMarkerTableDrop = 2;   // start of a table-drop step

// A column of a rebuilt table that needs, or has, a value for the copy back.
struct TTableNameFieldRec {
  std::string TableName;           // the source table's name
  TSQLField* NewField = nullptr;   // the column of the model being created from
  TSQLField* OldField = nullptr;   // the target's column of that name, or none
};
using TTableNameFieldArr = std::vector<TTableNameFieldRec>;

// An object the build left out although it was eligible (a child that does
// not fit what the script leaves in place), and why.
struct TLeftOutObject {
  TCustomSQLObject* Object = nullptr;
  TCustomSQLObject* Parent = nullptr;  // the table, view or type it belongs to
  std::string Reason;                  // the cause, in words shared by objects left out for it
  std::string Detail;                  // the names of this object's case
};
using TLeftOutObjects = std::vector<TLeftOutObject>;

}  // namespace dbv
