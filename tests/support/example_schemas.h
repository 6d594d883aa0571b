#pragma once
// The two example databases of the project: a small order-taking business in
// version 1 (the target of the examples) and version 2 (their source).

#include "schema_fixture.h"

namespace dbv::testing {

FxSchema ExampleShopV1();
FxSchema ExampleShopV2();

}  // namespace dbv::testing
