#pragma once
// The transaction script the engine tests run: as the script builder writes
// it, a begin block, setuser, work, and the commit block.

namespace dbv::testing {

constexpr const char* kTransactionScript =
    "if (@@trancount = 0) begin transaction\n"  // 1  batch 0
    "go\n"
    "\n"
    "setuser\n"  // 4  batch 1
    "go\n"
    "\n"
    "create table t (a int)\n"  // 7  batch 2
    "go\n"
    "\n"
    "alter table t add b bad_type\n"  // 10 batch 3
    "go\n"
    "\n"
    "while (@@trancount > 0) commit\n"  // 13 batch 4
    "go\n"
    "\n";

}  // namespace dbv::testing
