/*
 * Checks how FreeTDS configuration text is read. ParseFreeTdsConf turns the text into server
 * sections, and ConnectionServerName and ConnectionTdsVersion map a catalogue server name onto a
 * section's address and protocol version. ReadFreeTdsServers and FreeTdsConfFiles gather sections
 * from several files in order.
 */
#include "connections/freetds_conf.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "connections/node_info.h"

namespace dbv {
namespace {

// A configuration as the client library's own documentation writes one:
// a global section, servers by host and port, a named instance, comments.
constexpr const char* kConf = R"(;  $Id: freetds.conf $
[global]
	tds version = auto
	text size = 64512

# A typical Microsoft server
[egServer73]
	host = ntmachine.domain.com
	port = 1433
	tds version = 7.1

[Legacy7]   ; an old box
	host = 10.0.0.7
	TDS   Version = 7.0
[named]
	host = dbhost
	instance = SALES
	port = 2000
[nohost]
	port = 1444
)";

// The global section is not a server, which leaves four. Keys match regardless of case and inner
// spaces, a ';' comment may follow a section header, and a missing port reads as empty.
TEST(FreeTdsConf, SectionsWithAddressAndVersion) {
  const std::vector<TFreeTdsServer> servers = ParseFreeTdsConf(kConf);
  ASSERT_EQ(servers.size(), 4u);
  EXPECT_EQ(servers[0].Name, "egServer73");
  EXPECT_EQ(servers[0].Host, "ntmachine.domain.com");
  EXPECT_EQ(servers[0].Port, "1433");
  EXPECT_EQ(servers[0].TdsVersion, TTdsVersion::tv71);
  EXPECT_EQ(servers[1].Name, "Legacy7");
  EXPECT_EQ(servers[1].Host, "10.0.0.7");
  EXPECT_EQ(servers[1].Port, "");
  EXPECT_EQ(servers[1].TdsVersion, TTdsVersion::tv70);
  EXPECT_EQ(servers[2].Instance, "SALES");
  EXPECT_EQ(servers[3].Host, "");
}

TEST(FreeTdsConf, ConnectionNameAndVersionOfAnAlias) {
  const std::vector<TFreeTdsServer> servers = ParseFreeTdsConf(kConf);
  // Table: the catalogue's server name -> what the connection string names.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[egServer73]", "ntmachine.domain.com,1433"},
      {"EGSERVER73", "ntmachine.domain.com,1433"},
      {"[Legacy7]", "10.0.0.7"},
      {"[named]", "dbhost\\SALES"},     // an instance wins over the port
      {"[nohost]", "[nohost]"},         // a section without host is no address
      {"[dbhost,1433]", "[dbhost,1433]"},  // not a section: unchanged
      {"[global]", "[global]"},
  };
  // Names match with their brackets removed and regardless of case; a host and port become
  // "host,port".
  for (const auto& [name, expected] : cases) EXPECT_EQ(ConnectionServerName(name, servers), expected) << name;
  // A version set in the catalogue overrides the file's; tvAuto takes the section's version if
  // there is one and stays tvAuto otherwise.
  EXPECT_EQ(ConnectionTdsVersion(TTdsVersion::tvAuto, "[Legacy7]", servers), TTdsVersion::tv70);
  EXPECT_EQ(ConnectionTdsVersion(TTdsVersion::tv71, "[Legacy7]", servers), TTdsVersion::tv71);
  EXPECT_EQ(ConnectionTdsVersion(TTdsVersion::tvAuto, "[other]", servers), TTdsVersion::tvAuto);
}

TEST(FreeTdsConf, FilesInOrderFirstDefinitionWins) {
  char pattern[] = "/tmp/dbv-conf-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  std::ofstream(dir / "first.conf") << "[alpha]\nhost = one\n";
  std::ofstream(dir / "second.conf") << "[ALPHA]\nhost = two\n[beta]\nhost = three\n";
  const auto servers = ReadFreeTdsServers(
      {(dir / "first.conf").string(), (dir / "missing.conf").string(), (dir / "second.conf").string()});
  // [ALPHA] in the second file repeats the first file's [alpha] regardless of case and is dropped,
  // so alpha keeps host one. The missing file is skipped.
  ASSERT_EQ(servers.size(), 2u);
  EXPECT_EQ(servers[0].Host, "one");
  EXPECT_EQ(servers[1].Name, "beta");

  // $FREETDSCONF comes first; files that do not exist are left out.
  const char* old = getenv("FREETDSCONF");
  const std::string saved = old ? old : "";
  setenv("FREETDSCONF", (dir / "second.conf").c_str(), 1);
  const std::vector<std::string> files = FreeTdsConfFiles();
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front(), (dir / "second.conf").string());
  setenv("FREETDSCONF", (dir / "missing.conf").c_str(), 1);
  for (const std::string& file : FreeTdsConfFiles()) EXPECT_NE(file, (dir / "missing.conf").string());
  // The variable is restored, or removed if it was unset, so later tests see the environment
  // unchanged.
  if (old) setenv("FREETDSCONF", saved.c_str(), 1); else unsetenv("FREETDSCONF");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dbv
