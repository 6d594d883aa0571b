#pragma once
// The servers the client library's configuration files name: the sections of
// freetds.conf with their host, port, named instance and protocol version.
// The server name box offers them, and a catalogue server named like one of
// them connects to the address the section gives.

#include <string>
#include <string_view>
#include <vector>

#include "db/odbc_connection.h"

namespace dbv {

struct TFreeTdsServer {
  std::string Name;  // the section name
  std::string Host;
  std::string Port;
  std::string Instance;
  TTdsVersion TdsVersion = TTdsVersion::tvAuto;
};

// The server sections of one file's text ("[name]" lines, "key = value"
// lines, comments after ";" or "#"); the "global" section is none.
std::vector<TFreeTdsServer> ParseFreeTdsConf(std::string_view text);

// The configuration files that exist, in the order the client library reads
// them: $FREETDSCONF, ~/.freetds.conf, /etc/freetds/freetds.conf.
std::vector<std::string> FreeTdsConfFiles();

// The sections of the files in order; a name defined twice keeps its first
// definition. Files that cannot be read give nothing.
std::vector<TFreeTdsServer> ReadFreeTdsServers(const std::vector<std::string>& files);

// The section named `serverName` (brackets around it ignored, letter case
// too), or none.
const TFreeTdsServer* FindFreeTdsServer(const std::vector<TFreeTdsServer>& servers, std::string_view serverName);

// The server as the connection string names it: a section's "host",
// "host,port" or "host\instance"; any other name as it is.
std::string ConnectionServerName(std::string_view serverName, const std::vector<TFreeTdsServer>& servers);
// The protocol version to log in with: the chosen one unless automatic, else
// the one the server's section fixes.
TTdsVersion ConnectionTdsVersion(TTdsVersion chosen, std::string_view serverName,
                                 const std::vector<TFreeTdsServer>& servers);

}  // namespace dbv
