#pragma once
// The history of compared pairs: per entry the source and target server with
// their databases and credentials, the options used, and when the pair was
// last compared; written to and read from the history list text.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "connections/node_info.h"

namespace dbv {

inline constexpr std::string_view kHistoryListTitle = "DB Veltrix 2.0 History List";
inline constexpr std::string_view kNotHistoryListMessage = "List is not DB Veltrix 2.0 History List!";

class TConnection {
 public:
  TConnection();
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;

  std::unique_ptr<TServerInfo> Target;
  std::unique_ptr<TServerInfo> Source;
  std::unique_ptr<TSavedCompareOptions> SavedOptions;
  std::unique_ptr<TLastConnectedInfo> LastConnected;
};

// Owning list of history entries, in the order of the list text.
class TConnections {
 public:
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  TConnection& operator[](std::size_t index) const { return *items_[index]; }
  void Clear() { items_.clear(); }
  void Delete(std::size_t index);
  void Swap(TConnections& other) noexcept { items_.swap(other.items_); }

  // The first entry whose source server, source database, target server and
  // target database equal the four texts exactly; none otherwise.
  TConnection* FindConnection(std::string_view sourceServer, std::string_view sourceDatabase,
                              std::string_view targetServer, std::string_view targetDatabase) const;
  // Appends `connection` and returns it.
  TConnection* AddConnection(std::unique_ptr<TConnection> connection);

 private:
  std::vector<std::unique_ptr<TConnection>> items_;
};

// Writes the history list; entries whose source or target server has no name
// are left out.
void SaveHistory(const TConnections& history, std::vector<std::string>& list);

// Reads a history list into `history`. On a wrong first line or a value that
// cannot be read the history keeps its entries and the message is returned.
std::optional<std::string> LoadHistory(TConnections& history, const std::vector<std::string>& list);

}  // namespace dbv
