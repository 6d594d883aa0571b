#pragma once
// A small catalog to apply hand-written scripts to: users dbo and sales; a
// table dbo.Parent (Id int identity primary key, Name varchar(50) not null,
// Code varchar(10) with rule r_code bound, Kind of user type kind) holding
// rows; dbo.Child (Id int, ParentId int not null, foreign key to Parent);
// a view dbo.vParent with schemabinding on Parent; a procedure dbo.pParent;
// rule r_code, default d_zero bound to user type kind (int); a permission
// and an extended property on Parent.

#include <string>

#include "verify/catalog.h"
#include "verify/script_applier.h"

namespace dbv::testing {

TSchemaCatalog SmallCatalog(bool sqlServer7 = false);

// Applies the script to a copy of the catalog; the catalog afterwards in
// `after` when given.
TApplyResult ApplyTo(const TSchemaCatalog& catalog, const std::string& script, TSchemaCatalog* after = nullptr,
                     const std::vector<TCatalogName>& keptTables = {{"dbo", "Parent"}, {"dbo", "Child"}});

}  // namespace dbv::testing
