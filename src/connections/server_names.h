#pragma once
// The names offered by the server name box: the servers an enumeration found
// and the client's alias names, merged into one list.

#include <string>
#include <vector>

namespace dbv {

// Both lists merged, sorted case-insensitively, without duplicates (names
// equal but for letter case count once; the first one met stays). Empty
// names are dropped.
std::vector<std::string> MergeServerNames(const std::vector<std::string>& enumerated,
                                          const std::vector<std::string>& aliases);

}  // namespace dbv
