#pragma once
// A table or column the user declares renamed on the source side: the
// target's old name and the source's new one, and the sp_rename batch that
// renames it in the target. Nothing is ever paired by a guess: only what is
// declared (verify/declared_renames.h applies them to a comparison).

#include <string>
#include <string_view>

#include "model/text.h"

namespace dbv {

struct TDeclaredRename {
  bool Column = false;
  std::string Owner;
  // A table: its old name; a column: its table's name after the table renames.
  std::string Table;
  std::string OldName, NewName;  // of the table or the column
  std::string Text;              // as written

  bool operator==(const TDeclaredRename&) const = default;
};

// "[owner].[old]=[owner].[new]", "owner.old=new" or "old=new" (owner dbo): a
// rename keeps the owner. Throws std::invalid_argument naming the form.
TDeclaredRename ParseTableRename(std::string_view text);
// "[owner].[table].[old]=[new]" or "table.old=new" (owner dbo), the table by
// its new name. Throws std::invalid_argument naming the form.
TDeclaredRename ParseColumnRename(std::string_view text);
// "table" or "column" and the assignment, as --rename takes them.
TDeclaredRename ParseRename(std::string_view kind, std::string_view text);

// The sp_rename batch of the rename.
Lines RenameStatement(const TDeclaredRename& rename);

}  // namespace dbv
