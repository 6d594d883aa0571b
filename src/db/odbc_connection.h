#pragma once
// The live connection: SQL Server 7.0 and 2000 through the ODBC driver manager
// and the FreeTDS driver, connected without a DSN. The connection string the
// connection is opened with is the product's own ("Initial Catalog=...;Data
// Source=...;User ID=...;Password=...;" and the provider keys); it is
// translated to the driver's attributes on every open.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "db/connection_string.h"

namespace dbv {

// A failure the server or the driver reported. The message is the server's
// text without the driver's prefixes, with "Line N: " in front when the server
// named a line; Number is the server's error number (0 for the driver's own
// messages), SqlState the ODBC state and Line 0 when no line was given.
class EServerError : public EDatabaseError {
 public:
  EServerError(const std::string& message, int number, std::string sqlState, int line)
      : EDatabaseError(message), number_(number), sqlState_(std::move(sqlState)), line_(line) {}
  int Number() const { return number_; }
  const std::string& SqlState() const { return sqlState_; }
  int Line() const { return line_; }

 private:
  int number_;
  std::string sqlState_;
  int line_;
};

// The protocol version asked for: tvAuto tries 7.1 (SQL Server 2000) and
// falls back to 7.0 when the server breaks off the pre-login.
enum class TTdsVersion { tvAuto, tv70, tv71 };

struct TOdbcSettings {
  // The driver: a name registered with the driver manager or the path of the
  // driver library. Empty: the FreeTDS library at its usual places, else the
  // registered name "FreeTDS".
  std::string Driver;
  TTdsVersion TdsVersion = TTdsVersion::tvAuto;
  int LoginTimeoutSeconds = 15;
  bool Encrypt = false;
  std::string AppName = "DBVeltrix";
};

// The driver's connection string for one attempt at the given protocol
// version ("7.0" or "7.1"). Integrated security becomes the driver's trusted
// login (Kerberos), without user name and password.
std::string BuildOdbcConnectionString(const TServerAddress& address, const TOdbcSettings& settings,
                                      std::string_view tdsVersion);

// The driver the settings name (see TOdbcSettings::Driver).
std::string ResolveOdbcDriver(const TOdbcSettings& settings);

class TOdbcConnection : public TDbConnection {
 public:
  explicit TOdbcConnection(TOdbcSettings settings = {});
  ~TOdbcConnection() override;

  void Open(const std::string& connectionString) override;
  void Close() override;
  bool IsOpen() const override;
  std::string ConnectionString() const override { return connectionString_; }
  void Execute(std::string_view sql, int commandTimeoutSeconds) override;
  ResultSet OpenQuery(std::string_view sql, int commandTimeoutSeconds) override;
  // Cancels the running statement (SQLCancel from another thread): the
  // server gets an attention and the statement's call fails with
  // "Operation cancelled by the user on server ...".
  void Cancel() override;

  TOdbcSettings& Settings() { return settings_; }
  // The protocol version the open connection logged in with ("7.0"/"7.1").
  const std::string& TdsVersion() const { return tdsVersion_; }

 private:
  struct Handles;
  // Connects at one protocol version. With mayFallBack, a server that closed
  // the link during the login makes it return false instead of throwing.
  bool Connect(const TServerAddress& address, std::string_view tdsVersion, bool mayFallBack);
  bool ConnectionDead() const;
  ResultSet Run(std::string_view sql, int commandTimeoutSeconds, bool wantRows);
  ResultSet ReadBatch(void* statement, std::string_view sql, int commandTimeoutSeconds, bool wantRows);
  [[noreturn]] void FailStatement(void* statement);

  TOdbcSettings settings_;
  std::string connectionString_;
  std::string serverLabel_;
  std::string tdsVersion_;
  std::unique_ptr<Handles> handles_;
  bool lost_ = false;  // the last statement found the link to the server broken
  // The statement being run, for Cancel from another thread.
  std::mutex runningMutex_;
  void* running_ = nullptr;
  std::atomic<bool> cancelled_ = false;
};

}  // namespace dbv
