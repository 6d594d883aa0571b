/*
 * Builds the sp_addtype call that creates a user-defined type and records the views, tables,
 * procedures and functions that use it. BuildAddTypeArgs must run before GetCreateScript, which
 * only prefixes and extends the stored argument text.
 */
#include <array>
#include <utility>

#include "model/database.h"
#include "model/programmable.h"

namespace dbv {

void TUserDefinedType::BuildAddTypeArgs() {
  // The base type loses its first bracket pair: ("varchar", 20) gives "[varchar](20)", then
  // "varchar(20)" inside @phystype.
  const std::string physical = StripBrackets(BaseTypeText(BaseTypeName, Length, Precision, Scale, false).text);
  AddTypeArgs = "@typename = " + Name + ", " + "@phystype = '" + EscapeLiteral(physical) + "', " +
                (Nullable ? "@nulltype = 'null'" : "@nulltype = 'not null'");
}

void TUserDefinedType::BuildDropScript() { BuildKindDropScript(*this); }

// The owner argument exists from SQL Server 2000 on; a type without owner
// leaves it out rather than naming an empty user.
Lines& TUserDefinedType::GetCreateScript() {
  std::string line = "exec sp_addtype " + AddTypeArgs;
  // The owner is added only when an owner and a database are both set and the level is above 70.
  if (Owner && Database && Database->CompatibilityLevel() > 70) line += ", @owner = '" + EscapeLiteral(Owner->Name) + "'";
  // Each call replaces the script with one line rather than appending to it.
  CreateScript = {line};
  return CreateScript;
}

namespace {

enum class Usage : std::uint8_t { Views, Tables, Procedures, Functions };

// Three catalog codes lead to the functions list.
constexpr std::array<std::pair<std::string_view, Usage>, 6> kUsageByCatalogType = {{
    {"V", Usage::Views},
    {"U", Usage::Tables},
    {"P", Usage::Procedures},
    {"FN", Usage::Functions},
    {"TF", Usage::Functions},
    {"IF", Usage::Functions},
}};

// Appends object to list when it is of the list's class.
template <typename T>
void AddIfOfClass(RefList<T>& list, TCustomSQLObject* object) {
  // An object of another class is passed over.
  if (auto* typed = dynamic_cast<T*>(object)) list.Add(typed);
}

}  // namespace

void TUserDefinedType::AddUsage(TCustomSQLObject* object, std::string_view catalogType) {
  if (!object) return;
  // Catalog codes may carry blanks: "FN " matches "FN".
  const std::string type = Trim(catalogType);
  for (const auto& [code, usage] : kUsageByCatalogType) {
    if (code != type) continue;
    switch (usage) {
      case Usage::Views: AddIfOfClass(UsedByViews, object); break;
      case Usage::Tables: AddIfOfClass(UsedByTables, object); break;
      case Usage::Procedures: AddIfOfClass(UsedByProcedures, object); break;
      case Usage::Functions: AddIfOfClass(UsedByFunctions, object); break;
    }
    // The first matching code ends the search. An unknown code or a null object adds nothing.
    return;
  }
}

}  // namespace dbv
