#pragma once
// The two example databases of the project: a small order-taking business in
// version 1 (the target of the examples) and version 2 (their source).

#include "schema_fixture.h"

namespace dbv::testing {

// The collation of the fixtures' character columns.
extern const char* const kFxCollation;
// A column; character types get the fixtures' collation.
FxColumn FxCol(std::string name, std::string type, int length = 0, bool nullable = true);
// A clustered primary key on the columns.
FxIndex FxPrimaryKey(std::string name, std::vector<std::string> columns);

FxSchema ExampleShopV1();
FxSchema ExampleShopV2();

}  // namespace dbv::testing
