/*
 * Reads freetds.conf-style files into server sections and uses them to turn a catalogue server
 * name into the address and protocol version to connect with. ParseFreeTdsConf handles one text
 * line by line, FreeTdsConfFiles picks the files that exist, and ReadFreeTdsServers merges their
 * sections. The lookups match names without letter case and with brackets stripped.
 */
#include "connections/freetds_conf.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "connections/node_info.h"
#include "model/text.h"

namespace dbv {
namespace {

std::string_view WithoutComment(std::string_view line) {
  // A ';' or '#' anywhere on the line starts the comment, so nothing after it reaches the key or
  // the value.
  const std::size_t mark = line.find_first_of(";#");
  return mark == std::string_view::npos ? line : line.substr(0, mark);
}

// Keys compare without letter case and with runs of blanks as one blank
// ("tds  version" is "tds version").
std::string KeyOf(std::string_view text) {
  std::string key;
  for (char c : Trim(std::string(text))) {
    const bool blank = c == ' ' || c == '\t';
    if (blank && (key.empty() || key.back() == ' ')) continue;
    // Tabs become spaces as well, so "TDS<tab>Version" also yields "tds version".
    key += blank ? ' ' : c;
  }
  return AsciiLower(key);
}

void SetValue(TFreeTdsServer& server, const std::string& key, const std::string& value) {
  // Unknown keys are ignored, and a key repeated within a section keeps its last value.
  if (key == "host") server.Host = value;
  else if (key == "port") server.Port = value;
  else if (key == "instance") server.Instance = value;
  else if (key == "tds version") server.TdsVersion = TdsVersionFromText(value);
}

}  // namespace

std::vector<TFreeTdsServer> ParseFreeTdsConf(std::string_view text) {
  std::vector<TFreeTdsServer> servers;
  TFreeTdsServer* current = nullptr;
  std::istringstream lines{std::string(text)};
  for (std::string raw; std::getline(lines, raw);) {
    const std::string line = Trim(std::string(WithoutComment(raw)));
    if (line.empty()) continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // The name runs to the ']', or to the end of the line when there is none; "[ prod ]" gives
      // "prod".
      const std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      // Reset on every section line, so keys under an empty or global section, like keys before
      // any section, have no server to land in.
      current = nullptr;
      if (name.empty() || AsciiLower(name) == "global") continue;
      current = &servers.emplace_back();
      current->Name = name;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (current == nullptr || equals == std::string::npos) continue;
    SetValue(*current, KeyOf(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  }
  return servers;
}

std::vector<std::string> FreeTdsConfFiles() {
  std::vector<std::string> candidates;
  if (const char* named = std::getenv("FREETDSCONF"); named != nullptr && *named != '\0') candidates.emplace_back(named);
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    candidates.push_back(std::string(home) + "/.freetds.conf");
  candidates.emplace_back("/etc/freetds/freetds.conf");
  std::vector<std::string> files;
  for (const std::string& path : candidates) {
    std::error_code error;
    // The error_code overload makes a path that cannot be checked count as absent instead of
    // throwing.
    if (std::filesystem::is_regular_file(path, error)) files.push_back(path);
  }
  return files;
}

std::vector<TFreeTdsServer> ReadFreeTdsServers(const std::vector<std::string>& files) {
  std::vector<TFreeTdsServer> servers;
  for (const std::string& path : files) {
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    for (TFreeTdsServer& server : ParseFreeTdsConf(text.str())) {
      // Checked against all sections kept so far, from earlier files and from this one alike.
      if (FindFreeTdsServer(servers, server.Name) == nullptr) servers.push_back(std::move(server));
    }
  }
  return servers;
}

const TFreeTdsServer* FindFreeTdsServer(const std::vector<TFreeTdsServer>& servers, std::string_view serverName) {
  // Only the wanted name loses its brackets; section names are compared as written, lowercased.
  const std::string wanted = AsciiLower(StripBrackets(std::string(serverName)));
  for (const TFreeTdsServer& server : servers) {
    if (AsciiLower(server.Name) == wanted) return &server;
  }
  return nullptr;
}

std::string ConnectionServerName(std::string_view serverName, const std::vector<TFreeTdsServer>& servers) {
  const TFreeTdsServer* server = FindFreeTdsServer(servers, serverName);
  if (server == nullptr || server->Host.empty()) return std::string(serverName);
  // An instance wins over a port: host db1 with port 1433 gives "db1,1433", and with instance SQL
  // as well gives "db1\SQL".
  if (!server->Instance.empty()) return server->Host + "\\" + server->Instance;
  if (!server->Port.empty()) return server->Host + "," + server->Port;
  return server->Host;
}

TTdsVersion ConnectionTdsVersion(TTdsVersion chosen, std::string_view serverName,
                                 const std::vector<TFreeTdsServer>& servers) {
  if (chosen != TTdsVersion::tvAuto) return chosen;
  const TFreeTdsServer* server = FindFreeTdsServer(servers, serverName);
  return server != nullptr ? server->TdsVersion : TTdsVersion::tvAuto;
}

}  // namespace dbv
