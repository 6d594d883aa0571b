/*
 * Merges two name lists into one sorted list without duplicates. Each non-empty name is keyed by
 * its ASCII-folded form, sorted by that key and reduced to one name per key.
 */
#include "connections/server_names.h"

#include <algorithm>

namespace dbv {
namespace {

// Only ASCII A-Z are folded. Other bytes, including those of UTF-8 letters, stay as they are, so
// non-ASCII names that differ only in case count as different.
std::string Folded(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::vector<std::string> MergeServerNames(const std::vector<std::string>& enumerated,
                                          const std::vector<std::string>& aliases) {
  std::vector<std::pair<std::string, std::string>> keyed;  // folded name, name
  for (const auto* list : {&enumerated, &aliases}) {
    for (const std::string& name : *list) {
      if (!name.empty()) keyed.emplace_back(Folded(name), name);
    }
  }
  // The stable sort keeps enumerated names ahead of aliases that share a key, and unique keeps the
  // first of each run. With "SRV" enumerated and "srv" as an alias, "SRV" is the one kept.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  keyed.erase(std::unique(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              keyed.end());
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (auto& entry : keyed) names.push_back(std::move(entry.second));
  return names;
}

}  // namespace dbv
