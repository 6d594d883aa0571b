#pragma once
// The text helpers of the model in one include: the plain string helpers
// (model/strings.h) and the T-SQL text helpers (model/tsql_text.h).

#include "model/strings.h"
#include "model/tsql_text.h"
