#pragma once
// The binary-tree match finder of the 1988 coder, driving the product's
// symbol coder: the coding the product wrote before its hash-chain finder,
// byte for byte the 1988 program's output. Kept as the reference for the
// byte-exact vectors and for the size comparison of the faster finder.

#include <string>

namespace dbv::storage::testing {

// A whole container ("!HZL", length, stream) coded with the tree search.
std::string TreeSearchCompressBytes(const std::string& data);

}  // namespace dbv::storage::testing
