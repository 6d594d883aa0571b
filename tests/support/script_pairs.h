#pragma once
// Source and target schemas the script tests build synchronisation scripts
// for: the example pair, changes of the sample database (a widened column, a
// changed user type, a changed collation, full-text indexing added), a
// pubs-like pair whose source adds a column with children of its own, and a
// pair whose source adds a bound rule and a user type used by a new table.

#include <functional>
#include <string>
#include <vector>

#include "schema_fixture.h"

namespace dbv::testing {

struct FxSchemaPair {
  std::string name;
  std::function<FxSchema()> source;
  std::function<FxSchema()> target;  // none: an empty database
};

// The sample database on SQL Server 2000 at level 80.
FxSchema Sample2000();
FxTable& TableOf(FxSchema& schema, const std::string& name, const std::string& owner = "dbo");

// The sample with the customers' names `length` characters long.
FxSchema WithNameLength(int length);
// The sample whose type amount is decimal(`precision`, 2).
FxSchema WithAmountPrecision(int precision);
FxSchema WithCollation(const std::string& collation);
// The sample without full-text catalogs or a full-text index.
FxSchema WithoutFullText();
// The sample whose full-text index covers the customers' code, not their name.
FxSchema WithFullTextOnCode();

// A pubs-like database: authors, titles, titleauthor. With `isbn`, titles
// has an isbn column with a default, a check, an index, a bound rule and a
// trigger that names it, and a new table sales refers to titles.
FxSchema PubsLike(bool isbn);

// The sample plus a rule r_code bound to Customers.Code and a user type sku
// used by a new table Items.
FxSchema SampleWithRuleAndType();

// Version 1 of the example with two more users, clerk and auditor, and the
// permissions of one side: a grant only in the source, one only in the
// target, a deny against a grant, a column grant, and a plain grant against
// one with grant option.
FxSchema ExampleWithPermissions(bool source);

// Version 1 of the example as it was before a rename of Customers to
// Clients and of the customers' Name to Nm: the key of the orders, the
// binding of the region default and the view name the old names.
FxSchema ExampleBeforeRenames();

// The pairs each option of the script is tried on.
const std::vector<FxSchemaPair>& ScriptFixturePairs();

}  // namespace dbv::testing
