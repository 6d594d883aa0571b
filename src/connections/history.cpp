/*
 * Keeps the list of past source and target connections and converts it to and from list strings.
 * Each entry holds four records, written and read in one fixed order after a title line, with an
 * end marker after the last entry.
 */
#include "connections/history.h"

#include <array>

namespace dbv {

// All four records exist from the start, so EntryRecords never yields a null record.
TConnection::TConnection()
    : Target(std::make_unique<TServerInfo>()),
      Source(std::make_unique<TServerInfo>()),
      SavedOptions(std::make_unique<TSavedCompareOptions>()),
      LastConnected(std::make_unique<TLastConnectedInfo>()) {}

void TConnections::Delete(std::size_t index) {
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

TConnection* TConnections::FindConnection(std::string_view sourceServer, std::string_view sourceDatabase,
                                          std::string_view targetServer, std::string_view targetDatabase) const {
  // Names and databases must match exactly, letter case included; the first matching entry wins.
  for (const auto& c : items_) {
    if (c->Source->Name == sourceServer && c->Source->LastConnectedDB == sourceDatabase &&
        c->Target->Name == targetServer && c->Target->LastConnectedDB == targetDatabase) {
      return c.get();
    }
  }
  return nullptr;
}

TConnection* TConnections::AddConnection(std::unique_ptr<TConnection> connection) {
  items_.push_back(std::move(connection));
  return items_.back().get();
}

namespace {

// The records of an entry in the order they are written and read.
std::array<TNodeInfo*, 4> EntryRecords(const TConnection& c) {
  return {c.LastConnected.get(), c.Source.get(), c.Target.get(), c.SavedOptions.get()};
}

}  // namespace

void SaveHistory(const TConnections& history, std::vector<std::string>& list) {
  list.clear();
  list.emplace_back(kHistoryListTitle);
  TRecordLines record;
  for (std::size_t i = 0; i < history.Count(); ++i) {
    const TConnection& entry = history[i];
    // Entries missing either server name are left out of the saved list.
    if (entry.Source->Name.empty() || entry.Target->Name.empty()) continue;
    for (const TNodeInfo* info : EntryRecords(entry)) {
      info->SaveToStrings(record);
      list.insert(list.end(), record.Lines().begin(), record.Lines().end());
    }
  }
  list.emplace_back(kEndOfList);
}

std::optional<std::string> LoadHistory(TConnections& history, const std::vector<std::string>& list) {
  // Only a non-empty list is checked for the title.
  if (!list.empty() && list.front() != kHistoryListTitle) return std::string(kNotHistoryListMessage);
  TConnections loaded;
  try {
    const std::vector<TRecordLines> records = SplitRecords(list, 1);
    // Records are taken four at a time; a short last group leaves the rest of that entry's records
    // as constructed.
    for (std::size_t i = 0; i < records.size(); i += 4) {
      TConnection* entry = loaded.AddConnection(std::make_unique<TConnection>());
      const auto targets = EntryRecords(*entry);
      for (std::size_t k = 0; k < targets.size() && i + k < records.size(); ++k) {
        targets[k]->LoadFromStrings(records[i + k]);
      }
    }
  } catch (const EListError& error) {
    return std::string("History list: ") + error.what();
  }
  // Entries are built in a separate list and swapped in only after every record has loaded, so a
  // wrong title or a list error leaves the history unchanged.
  history.Swap(loaded);
  return std::nullopt;
}

}  // namespace dbv
