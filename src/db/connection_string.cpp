/*
 * Splits, reads, builds and compares the product's "name=value;" connection strings.
 * SplitConnectionString tokenizes the pairs, using ReadQuoted for quoted values.
 * ParseServerAddress maps the recognized names through kKeyNames onto a TServerAddress.
 * BuildConnectionString writes a string, and ConnectionMatches reads the same names back from an
 * existing string. OpenServerConnection combines the two so a connection is reopened only when
 * server, database or credentials differ.
 */
#include "db/connection_string.h"

#include <algorithm>
#include <array>

#include "db/connection.h"
#include "model/text.h"

namespace dbv {
namespace {

enum class AddressField { DataSource, Database, User, Password, Integrated };

struct KeyName {
  const char* name;
  AddressField field;
};

// Several names lead to each field. They are compared with names that SplitConnectionString has
// already lower-cased, so every entry must be lower-case. When a field occurs more than once, the
// last pair wins.
constexpr std::array<KeyName, 12> kKeyNames{{
    {"data source", AddressField::DataSource},
    {"server", AddressField::DataSource},
    {"address", AddressField::DataSource},
    {"initial catalog", AddressField::Database},
    {"database", AddressField::Database},
    {"user id", AddressField::User},
    {"uid", AddressField::User},
    {"user", AddressField::User},
    {"password", AddressField::Password},
    {"pwd", AddressField::Password},
    {"integrated security", AddressField::Integrated},
    {"trusted_connection", AddressField::Integrated},
}};

// The comma is split off before the backslash. "srv\inst,1500" gives Port "1500", then Instance
// "inst" and Host "srv".
void SetDataSource(TServerAddress& address, const std::string& value) {
  std::string host = value;
  if (const std::size_t comma = host.find(','); comma != std::string::npos) {
    address.Port = Trim(host.substr(comma + 1));
    host = Trim(host.substr(0, comma));
    // The length check runs before std::stoi, so a long run of digits is rejected without
    // converting it.
    if (!IsDigits(address.Port) || address.Port.size() > 5 || std::stoi(address.Port) > 65535)
      throw EDatabaseError("Data Source \"" + value + "\" has no valid port number after the comma");
  }
  if (const std::size_t slash = host.find('\\'); slash != std::string::npos) {
    address.Instance = host.substr(slash + 1);
    host = host.substr(0, slash);
  }
  // "(local)" and "." are both replaced by the loopback address.
  if (host == "(local)" || host == ".") host = "127.0.0.1";
  address.Host = host;
}

// Only "sspi", "true" and "yes" (any ASCII case) count as true. Any other value, such as "1",
// turns integrated security off.
bool IsTrue(const std::string& value) {
  const std::string v = AsciiLower(value);
  return v == "sspi" || v == "true" || v == "yes";
}

// A value enclosed in " or ' (the quote doubled inside) that runs up to the
// next ";" or the end; false when the text at `v` is no such value.
bool ReadQuoted(std::string_view text, std::size_t v, std::string& value, std::size_t& next) {
  // The opening quote must be the first character after the blanks that follow "=".
  if (v >= text.size() || (text[v] != '"' && text[v] != '\'')) return false;
  const char quote = text[v++];
  std::string inside;
  for (; v < text.size(); ++v) {
    if (text[v] != quote) {
      inside += text[v];
    } else if (v + 1 < text.size() && text[v + 1] == quote) {
      inside += quote;
      ++v;
    } else {
      break;
    }
  }
  // When no closing quote is found, the function returns false and the caller reads the value
  // unquoted, up to the next ";".
  if (v >= text.size()) return false;
  std::size_t after = v + 1;
  while (after < text.size() && text[after] == ' ') ++after;
  // After the closing quote only blanks may come before ";" or the end. In "'a'b;" the text
  // following the quote makes this false.
  if (after < text.size() && text[after] != ';') return false;
  value = std::move(inside);
  // On success `next` points just past the ";", so the caller resumes with the following pair.
  next = after < text.size() ? after + 1 : text.size();
  return true;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SplitConnectionString(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t eq = text.find('=', pos);
    const std::size_t semi = text.find(';', pos);
    // A ";" that comes before any "=" means the text in between is no pair. In "junk;a=1", "junk"
    // is skipped and scanning resumes after its ";".
    if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
      pos = semi == std::string_view::npos ? text.size() : semi + 1;
      continue;
    }
    // A pair such as "=x" yields an empty name. It is kept, but no lookup matches it.
    std::string name = AsciiLower(Trim(text.substr(pos, eq - pos)));
    std::size_t v = eq + 1;
    while (v < text.size() && text[v] == ' ') ++v;
    std::string value;
    // ReadQuoted advances `pos` itself when it succeeds. Otherwise the value runs to the next ";"
    // and is trimmed.
    if (!ReadQuoted(text, v, value, pos)) {
      const std::size_t end = text.find(';', v);
      value = Trim(text.substr(v, end == std::string_view::npos ? std::string_view::npos : end - v));
      pos = end == std::string_view::npos ? text.size() : end + 1;
    }
    pairs.emplace_back(std::move(name), std::move(value));
  }
  return pairs;
}

TServerAddress ParseServerAddress(std::string_view connectionString) {
  TServerAddress address;
  bool haveSource = false;
  for (const auto& [name, value] : SplitConnectionString(connectionString)) {
    const auto key = std::find_if(kKeyNames.begin(), kKeyNames.end(), [&](const KeyName& k) { return name == k.name; });
    if (key == kKeyNames.end()) continue;
    switch (key->field) {
      case AddressField::DataSource:
        SetDataSource(address, value);
        // haveSource follows the last Data Source pair. A later pair whose host is empty clears it
        // again, and parsing then throws below.
        haveSource = !address.Host.empty();
        break;
      case AddressField::Database:
        address.Database = value;
        break;
      case AddressField::User:
        address.UserName = value;
        break;
      case AddressField::Password:
        address.Password = value;
        break;
      case AddressField::Integrated:
        address.IntegratedSecurity = IsTrue(value);
        break;
    }
  }
  if (!haveSource) throw EDatabaseError("The connection string names no server (Data Source)");
  return address;
}

// "a\"b" stays plain because only a leading quote forces quoting. "\"x" becomes "\"\"\"x\"": the
// opening quote, the doubled quote, x and the closing quote.
std::string ConnectionStringValue(std::string_view value) {
  const bool plain = value.find(';') == std::string_view::npos && Trim(value) == value &&
                     (value.empty() || (value.front() != '"' && value.front() != '\''));
  if (plain) return std::string(value);
  std::string quoted = "\"";
  // Quoting always uses ", which ReadQuoted reads back with the doubled quotes undone.
  for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}


std::string BuildConnectionString(std::string_view serverName, std::string_view databaseName,
                                  std::string_view userName, std::string_view password, bool integratedSecurity) {
  // Names lose the brackets that enclose them ("[a]]b]" is the name a]b);
  // the password is kept as typed. A value that holds ";" or blanks at its
  // ends is quoted, so that it reaches the server whole.
  std::string text = "Auto translate=False;Provider=SQLOLEDB.1;Persist Security Info=True;Initial Catalog=" +
                     ConnectionStringValue(UnquoteName(databaseName)) +
                     ";Data Source=" + ConnectionStringValue(UnquoteName(serverName)) + ";Use Procedure for Prepare=0;";
  // With integrated security, no user or password is written at all.
  if (integratedSecurity)
    text += "Integrated Security=SSPI;";
  else
    text += "User ID=" + ConnectionStringValue(UnquoteName(userName)) + ";Password=" + ConnectionStringValue(password) +
            ";";
  return text;
}

namespace {

// The value of the first "name=value" pair of a connection string with that
// name (names compared without regard to ASCII case).
std::string ConnectionValue(std::string_view connectionString, std::string_view name) {
  // A name that does not occur yields an empty string, so a missing pair matches an empty wanted
  // value.
  const std::string wanted = AsciiLower(name);
  for (const auto& [key, value] : SplitConnectionString(connectionString))
    if (key == wanted) return value;
  return {};
}

}  // namespace

bool ConnectionMatches(std::string_view connectionString, std::string_view serverName,
                       std::string_view databaseName, std::string_view userName, std::string_view password,
                       bool integratedSecurity) {
  // Split values are unquoted, so a string written by BuildConnectionString reads back here as the
  // bracket-less names it was built from.
  if (ConnectionValue(connectionString, "Data Source") != UnquoteName(serverName)) return false;
  if (ConnectionValue(connectionString, "Initial Catalog") != UnquoteName(databaseName)) return false;
  // Only the exact "SSPI" that BuildConnectionString writes counts. With integrated security, user
  // and password are not compared.
  if (integratedSecurity) return ConnectionValue(connectionString, "Integrated Security") == "SSPI";
  return ConnectionValue(connectionString, "User ID") == UnquoteName(userName) &&
         ConnectionValue(connectionString, "Password") == password;
}

void OpenServerConnection(TDbConnection& connection, std::string_view serverName, std::string_view databaseName,
                          std::string_view userName, std::string_view password, bool integratedSecurity) {
  const std::string text = BuildConnectionString(serverName, databaseName, userName, password, integratedSecurity);
  // A connection that is open and already names the same server, database and credentials is kept.
  // Otherwise it is closed and opened with the newly built string, which then becomes its current
  // connection string.
  if (connection.IsOpen() && ConnectionMatches(connection.ConnectionString(), serverName, databaseName, userName,
                                               password, integratedSecurity))
    return;
  connection.Close();
  connection.Open(text);
}

}  // namespace dbv
