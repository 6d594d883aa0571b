/*
 * Implements TOdbcConnection on the ODBC driver manager with the FreeTDS driver. Open parses the
 * product's connection string into a TServerAddress, builds the driver's string and connects; in
 * automatic mode it tries TDS 7.1 and falls back to 7.0. Execute and OpenQuery both go through
 * Run, which registers a Statement for Cancel under runningMutex_ and hands it to ReadBatch.
 * ReadBatch walks every result and reads the first result that has columns through DescribeColumns
 * and ValueReader. Failures are read as diagnostic records, filtered and joined into EServerError
 * messages, and a lost link sets lost_ so that Run closes the connection.
 */
#include "db/odbc_connection.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "db/connection_string.h"
#include "db/date_time.h"
#include "db/utf16.h"

namespace dbv {

namespace {

// Line number of a server message (SQL Server's driver-specific diagnostic field).
constexpr SQLSMALLINT kDiagSsLine = -1154;
// The size in bytes of each buffer that SQLGetData fills when a text or binary value is read in
// pieces.
constexpr int kLongTextPiece = 8192;

// ---------------------------------------------------------------- text helpers

// Every text crosses the driver manager through the wide calls: the narrow
// ones take connection strings as ISO-8859-1 before the login (a user name,
// password or database outside ASCII would log in wrong), and the driver
// then reads narrow statement texts by that first choice as well.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide characters are UTF-16");

// The text as a zero-terminated wide string.
std::vector<SQLWCHAR> Wide(std::string_view utf8) {
  // The terminating zero is appended because callers pass either SQL_NTS or the length without it.
  const std::u16string text = Utf16FromUtf8(utf8);
  std::vector<SQLWCHAR> wide(text.begin(), text.end());
  wide.push_back(0);
  return wide;
}

// Copies exactly `length` units, so the input needs no terminator.
std::string Narrow(const SQLWCHAR* text, std::size_t length) {
  std::u16string units(length, u'\0');
  for (std::size_t i = 0; i < length; ++i) units[i] = static_cast<char16_t>(text[i]);
  return Utf8FromUtf16(units);
}

// ---------------------------------------------------------------- environment

// FreeTDS lets TDSVER, TDSPORT and TDSHOST in the environment override what
// the connection string asks for; they are taken out while connecting.
class ScopedTdsEnvironment {
 public:
  // Only variables that are set are saved and unset, and the destructor restores them with their
  // old values. This changes the process-wide environment for the lifetime of the object.
  ScopedTdsEnvironment() {
    for (const char* name : kNames) {
      if (const char* value = std::getenv(name)) {
        saved_.emplace_back(name, value);
        unsetenv(name);
      }
    }
  }
  ~ScopedTdsEnvironment() {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  ScopedTdsEnvironment(const ScopedTdsEnvironment&) = delete;
  ScopedTdsEnvironment& operator=(const ScopedTdsEnvironment&) = delete;

 private:
  static constexpr std::array<const char*, 3> kNames{"TDSVER", "TDSPORT", "TDSHOST"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

// ---------------------------------------------------------------- diagnostics

struct DiagRecord {
  std::string state;
  int native = 0;
  int line = 0;
  std::string text;
};

// The driver's and driver manager's prefixes in front of message texts.
constexpr std::array<std::string_view, 4> kMessagePrefixes{"[unixODBC]", "[FreeTDS]", "[SQL Server]",
                                                            "[Driver Manager]"};

// The loop repeats until no prefix matches, so stacked prefixes such as "[unixODBC][FreeTDS][SQL
// Server]" are all removed.
std::string StripPrefixes(std::string text) {
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (std::string_view prefix : kMessagePrefixes) {
      if (text.compare(0, prefix.size(), prefix) == 0) {
        text.erase(0, prefix.size());
        stripped = true;
      }
    }
  }
  return text;
}

std::vector<DiagRecord> ReadDiagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  std::vector<DiagRecord> records;
  if (handle == SQL_NULL_HANDLE) return records;
  // Diagnostic records are numbered from 1. The loop ends at the first call that does not succeed,
  // which includes SQL_NO_DATA after the last record.
  for (SQLSMALLINT i = 1;; ++i) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    std::vector<SQLWCHAR> text(1024);
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(type, handle, i, state, &native, text.data(),
                                  static_cast<SQLSMALLINT>(text.size()), &length);
    // On truncation `length` reports the full text length in characters, so the buffer is grown to
    // that length plus the terminator and the same record is read again.
    if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(text.size())) {
      text.resize(static_cast<std::size_t>(length) + 1);
      rc = SQLGetDiagRecW(type, handle, i, state, &native, text.data(), static_cast<SQLSMALLINT>(text.size()),
                          &length);
    }
    if (!SQL_SUCCEEDED(rc)) break;
    DiagRecord record;
    record.state = Narrow(state, 5);
    record.native = native;
    record.text = StripPrefixes(
        Narrow(text.data(), std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)), text.size() - 1)));
    SQLUSMALLINT line = 0;
    // The server line number is requested only for records that carry a native error number.
    // Otherwise it stays 0, and MessageText then writes no "Line" prefix.
    if (native != 0 && SQL_SUCCEEDED(SQLGetDiagField(type, handle, i, kDiagSsLine, &line, sizeof line, nullptr)))
      record.line = line;
    records.push_back(std::move(record));
  }
  return records;
}

// FreeTDS numbers its own (client-side) messages from 20000 on.
bool IsClientLibraryMessage(const DiagRecord& r) { return r.native >= 20000 && r.native < 21000; }
// A server message is any record with a native number outside the client library's 20000–20999
// range.
bool IsServerMessage(const DiagRecord& r) { return r.native != 0 && !IsClientLibraryMessage(r); }
// SQLSTATE class "01" marks warnings and informational messages.
bool IsInformational(const DiagRecord& r) { return r.state.compare(0, 2, "01") == 0; }
bool IsLinkFailure(const DiagRecord& r) { return r.state == "08S01" || r.state == "08003" || r.state == "08007"; }
bool IsTimeout(const DiagRecord& r) { return r.state == "HYT00" || r.state == "HYT01"; }

// The client library's messages for a server that closed the link while the
// login was under way ("Unexpected EOF from the server", "Read from the
// server failed").
constexpr std::array<int, 2> kLinkClosedNumbers{20017, 20004};

// A retry under TDS 7.0 is allowed only when the link closed and neither a server message nor a
// timeout was reported. A real login error, such as a wrong password, is therefore not retried.
bool IsLinkClosedDuringLogin(const std::vector<DiagRecord>& records) {
  const auto closed = [](const DiagRecord& r) {
    return std::find(kLinkClosedNumbers.begin(), kLinkClosedNumbers.end(), r.native) != kLinkClosedNumbers.end();
  };
  return std::any_of(records.begin(), records.end(), closed) &&
         std::none_of(records.begin(), records.end(), [](const DiagRecord& r) { return IsServerMessage(r) || IsTimeout(r); });
}

std::string MessageText(const DiagRecord& r) {
  return r.line > 0 ? "Line " + std::to_string(r.line) + ": " + r.text : r.text;
}

// The records that tell why a call failed: errors, and the client library's
// notes (without the server's informational messages), the server's own first.
std::vector<DiagRecord> FailureRecords(const std::vector<DiagRecord>& records) {
  std::vector<DiagRecord> failures;
  // Informational records are dropped unless the client library sent them, because its notes may
  // be the only explanation of a failure.
  for (const DiagRecord& r : records)
    if (!IsInformational(r) || IsClientLibraryMessage(r)) failures.push_back(r);
  // The stable partition moves server errors to the front and keeps the order within each group,
  // so front() is the server's first error whenever there is one.
  std::stable_partition(failures.begin(), failures.end(),
                        [](const DiagRecord& r) { return IsServerMessage(r) && !IsInformational(r); });
  // The placeholder guarantees callers that front() is always valid.
  if (failures.empty()) failures.push_back(DiagRecord{"HY000", 0, 0, "the driver reported a failure without a message"});
  return failures;
}

std::string JoinMessages(const std::vector<DiagRecord>& records) {
  std::string text;
  for (const DiagRecord& r : records) {
    const std::string line = MessageText(r);
    // This is a substring test, so a message contained in text already joined is dropped as well.
    if (text.find(line) != std::string::npos) continue;
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

// ---------------------------------------------------------------- column reading

struct ColumnReader {
  FieldType type;
  SQLSMALLINT cType;
};

// Any SQL type not listed here gives nullopt, and DescribeColumns then rejects the whole result.
std::optional<FieldType> FieldTypeOfSqlType(SQLSMALLINT sqlType) {
  switch (sqlType) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
      return FieldType::Integer;
    case SQL_BIT:
      return FieldType::Boolean;
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return FieldType::Float;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_GUID:
      return FieldType::String;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
      return FieldType::DateTime;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return FieldType::Binary;
    default:
      return std::nullopt;
  }
}

// The timestamp is converted through text so that ParseDateTime's range checks apply to what the
// server sent.
double DaysOfTimestamp(const SQL_TIMESTAMP_STRUCT& ts) {
  char text[48];
  // Nanoseconds are rounded to milliseconds and capped at 999. For example, 999600000 rounds to
  // 1000 and is held at 999 so that it cannot spill into the next second.
  const unsigned ms = std::min(999u, static_cast<unsigned>((ts.fraction + 500000u) / 1000000u));
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u.%03u", ts.year, ts.month, ts.day, ts.hour,
                ts.minute, ts.second, ms);
  const std::optional<double> days = ParseDateTime(text);
  if (!days) throw EDatabaseError(std::string("The server sent an impossible date-time: ") + text);
  return *days;
}

}  // namespace

// ---------------------------------------------------------------- free functions

std::string ResolveOdbcDriver(const TOdbcSettings& settings) {
  // A configured driver always wins. Otherwise the first library path that exists is used. Failing
  // both, "FreeTDS" is left for the driver manager to look up by name.
  if (!settings.Driver.empty()) return settings.Driver;
  static const std::array<const char*, 5> kPlaces{
      "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libtdsodbc.so",
      "/usr/lib/odbc/libtdsodbc.so", "/usr/lib64/libtdsodbc.so", "/usr/local/lib/libtdsodbc.so"};
  std::error_code ec;
  // The error_code overload makes an unreadable path count as missing instead of throwing.
  for (const char* place : kPlaces)
    if (std::filesystem::exists(place, ec)) return place;
  return "FreeTDS";
}

namespace {

// A value for the driver's connection string: in braces (with "}" doubled)
// when it holds characters that would end or open it otherwise.
std::string OdbcValue(const std::string& value) {
  // "a}b" becomes "{a}}b}". Only "}" is doubled inside the braces.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const bool trimmed = value.empty() || (!blank(value.front()) && !blank(value.back()));
  if (value.find_first_of(";{}=") == std::string::npos && trimmed) return value;
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

}  // namespace

std::string BuildOdbcConnectionString(const TServerAddress& address, const TOdbcSettings& settings,
                                      std::string_view tdsVersion) {
  std::string text = "DRIVER=" + OdbcValue(ResolveOdbcDriver(settings)) + ";";
  std::string server = address.Host;
  if (!address.Instance.empty()) server += "\\" + address.Instance;
  text += "SERVER=" + OdbcValue(server) + ";";
  // The port goes unbraced because ParseServerAddress accepts only a run of digits there.
  if (!address.Port.empty()) text += "PORT=" + address.Port + ";";
  if (!address.Database.empty()) text += "DATABASE=" + OdbcValue(address.Database) + ";";
  if (address.IntegratedSecurity)
    text += "Trusted_Connection=Yes;";
  else
    text += "UID=" + OdbcValue(address.UserName) + ";PWD=" + OdbcValue(address.Password) + ";";
  // TextSize is set to the largest 32-bit signed value.
  text += "TDS_Version=" + std::string(tdsVersion) + ";ClientCharset=UTF-8;TextSize=2147483647;";
  text += std::string("Encryption=") + (settings.Encrypt ? "require" : "off") + ";";
  text += "APP=" + OdbcValue(settings.AppName) + ";";
  return text;
}

// ---------------------------------------------------------------- connection

struct TOdbcConnection::Handles {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool connected = false;

  // The environment handle is freed by hand when allocating the connection handle fails, because
  // the destructor does not run for a constructor that throws.
  Handles() {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
      throw EDatabaseError("The ODBC driver manager could not allocate an environment");
    // The ODBC 3 version must be set on the environment before a connection handle is allocated
    // from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
      SQLFreeHandle(SQL_HANDLE_ENV, env);
      throw EDatabaseError("The ODBC driver manager could not allocate a connection");
    }
  }
  ~Handles() {
    // SQLDisconnect is called only once a connect has succeeded. The handles are always freed.
    if (connected) SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
  }
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
};

namespace {

// A statement handle freed on every way out.
class Statement {
 public:
  explicit Statement(SQLHDBC dbc) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle_)))
      throw EDatabaseError("The ODBC driver could not allocate a statement");
  }
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, handle_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT get() const { return handle_; }

 private:
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

}  // namespace

TOdbcConnection::TOdbcConnection(TOdbcSettings settings) : settings_(std::move(settings)) {}

TOdbcConnection::~TOdbcConnection() = default;

bool TOdbcConnection::IsOpen() const { return handles_ != nullptr; }

// Freeing the handles disconnects. IsOpen then reports false, and the failure state and negotiated
// TDS version are reset.
void TOdbcConnection::Close() {
  handles_.reset();
  lost_ = false;
  tdsVersion_.clear();
}

// Closing first means a failed Open leaves the connection closed. The string is stored before
// parsing, so ConnectionString reports it even when parsing or connecting fails.
void TOdbcConnection::Open(const std::string& connectionString) {
  Close();
  connectionString_ = connectionString;
  const TServerAddress address = ParseServerAddress(connectionString);
  // "srv", instance "inst" and port "1500" give the label "srv\inst,1500".
  serverLabel_ = address.Host + (address.Instance.empty() ? "" : "\\" + address.Instance) +
                 (address.Port.empty() ? "" : "," + address.Port);
  switch (settings_.TdsVersion) {
    case TTdsVersion::tv70:
      Connect(address, "7.0", false);
      return;
    case TTdsVersion::tv71:
      Connect(address, "7.1", false);
      return;
    case TTdsVersion::tvAuto:
      // A server that knows no pre-login (SQL Server 7.0) closes the link on it.
      if (!Connect(address, "7.1", true)) Connect(address, "7.0", false);
      return;
  }
}

bool TOdbcConnection::Connect(const TServerAddress& address, std::string_view tdsVersion, bool mayFallBack) {
  auto handles = std::make_unique<Handles>();
  // The login timeout must be set on the connection handle before connecting. Negative settings
  // are clamped to 0.
  SQLSetConnectAttr(handles->dbc, SQL_ATTR_LOGIN_TIMEOUT,
                    reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(std::max(0, settings_.LoginTimeoutSeconds))), 0);
  const std::string odbcText = BuildOdbcConnectionString(address, settings_, tdsVersion);
  SQLRETURN rc;
  {
    // The TDS variables stay removed only for the duration of the connect call.
    ScopedTdsEnvironment environment;
    std::vector<SQLWCHAR> wideText = Wide(odbcText);
    rc = SQLDriverConnectW(handles->dbc, nullptr, wideText.data(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  }
  if (!SQL_SUCCEEDED(rc)) {
    const std::vector<DiagRecord> records = ReadDiagnostics(SQL_HANDLE_DBC, handles->dbc);
    // Returning false instead of throwing lets Open retry under TDS 7.0. The unused handles are
    // freed when `handles` goes out of scope.
    if (mayFallBack && IsLinkClosedDuringLogin(records)) return false;
    const std::vector<DiagRecord> failures = FailureRecords(records);
    const auto timeout = std::find_if(failures.begin(), failures.end(), IsTimeout);
    // A timeout record supplies the error's number and state when there is one. Otherwise the
    // first failure does, which is the server's own error if any.
    const DiagRecord& main = timeout != failures.end() ? *timeout : failures.front();
    std::string message = "Cannot connect to server " + serverLabel_ + ": " + JoinMessages(failures);
    if (address.IntegratedSecurity)
      message += "\n(Integrated security here is a Kerberos login: it needs a ticket for the server's service"
                 " principal, see kinit; otherwise connect with a user name and password.)";
    throw EServerError(message, main.native, main.state, 0);
  }
  // Handles are installed only after a successful connect, so every failure leaves IsOpen false.
  handles->connected = true;
  handles_ = std::move(handles);
  tdsVersion_ = std::string(tdsVersion);
  return true;
}

void TOdbcConnection::Execute(std::string_view sql, int commandTimeoutSeconds) {
  Run(sql, commandTimeoutSeconds, false);
}

ResultSet TOdbcConnection::OpenQuery(std::string_view sql, int commandTimeoutSeconds) {
  return Run(sql, commandTimeoutSeconds, true);
}

bool TOdbcConnection::ConnectionDead() const {
  SQLUINTEGER dead = SQL_CD_FALSE;
  // This reads handles_ and is reached only from FailStatement, which runs during Run when
  // handles_ is set.
  const SQLRETURN rc = SQLGetConnectAttr(handles_->dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
  return SQL_SUCCEEDED(rc) && dead == SQL_CD_TRUE;
}

void TOdbcConnection::FailStatement(void* statement) {
  const std::vector<DiagRecord> failures = FailureRecords(ReadDiagnostics(SQL_HANDLE_STMT, statement));
  const DiagRecord& first = failures.front();
  // A lost link is checked first, so it takes precedence over cancellation and timeout messages.
  if (std::any_of(failures.begin(), failures.end(), IsLinkFailure) || ConnectionDead()) {
    lost_ = true;  // Run closes the connection once the statement is freed
    throw EServerError("Lost the connection to server " + serverLabel_ + ": " + JoinMessages(failures), 0, first.state, 0);
  }
  // The exchange clears the flag. The cancel message is chosen only when Cancel set the flag and
  // the driver reported HY008.
  if (cancelled_.exchange(false) && first.state == "HY008")
    throw EServerError("Operation cancelled by the user on server " + serverLabel_, 0, first.state, 0);
  if (IsTimeout(first))
    throw EServerError("Query time-out on server " + serverLabel_ + ": " + JoinMessages(failures), 0, first.state, 0);
  // Every path of FailStatement throws, and the ValueReader and ReadBatch callers rely on that to
  // stop reading.
  throw EServerError(JoinMessages(failures), first.native, first.state, first.line);
}

namespace {

// Reads one column value of the current row; long values come in pieces.
class ValueReader {
 public:
  // fail_ is held by reference, so the function object passed in must outlive the reader. In this
  // file it lives in ReadBatch's frame.
  ValueReader(SQLHSTMT statement, const std::function<void()>& fail) : st_(statement), fail_(fail) {}

  FieldValue Read(SQLUSMALLINT column, FieldType type) {
    switch (type) {
      case FieldType::Integer:
        return Fixed<SQLBIGINT>(column, SQL_C_SBIGINT, [](SQLBIGINT v) { return FieldValue::Integer(v); });
      case FieldType::Boolean:
        return Fixed<unsigned char>(column, SQL_C_BIT, [](unsigned char v) { return FieldValue::Boolean(v != 0); });
      case FieldType::Float:
        return Fixed<double>(column, SQL_C_DOUBLE, [](double v) { return FieldValue::Float(v); });
      case FieldType::DateTime:
        return Fixed<SQL_TIMESTAMP_STRUCT>(column, SQL_C_TYPE_TIMESTAMP, [](const SQL_TIMESTAMP_STRUCT& v) {
          return FieldValue::DateTime(DaysOfTimestamp(v));
        });
      case FieldType::String: {
        std::optional<std::string> units = Pieces(column, SQL_C_WCHAR);
        if (!units) return FieldValue();
        // The bytes are UTF-16 units at two bytes each. An odd trailing byte would be dropped.
        std::u16string text(units->size() / 2, u'\0');
        std::memcpy(text.data(), units->data(), text.size() * 2);
        return FieldValue::String(Utf8FromUtf16(text));
      }
      case FieldType::Binary: {
        std::optional<std::string> bytes = Pieces(column, SQL_C_BINARY);
        return bytes ? FieldValue::Binary(std::move(*bytes)) : FieldValue();
      }
    }
    return FieldValue();
  }

 private:
  template <typename T, typename Make>
  FieldValue Fixed(SQLUSMALLINT column, SQLSMALLINT cType, Make make) {
    T value{};
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(st_, column, cType, &value, sizeof value, &indicator);
    if (!SQL_SUCCEEDED(rc)) fail_();
    // An SQL NULL gives an empty FieldValue instead of a typed one.
    return indicator == SQL_NULL_DATA ? FieldValue() : make(value);
  }

  // The whole value, read piece by piece until the driver has no more; the
  // first indicator does not tell the full length of long text.
  std::optional<std::string> Pieces(SQLUSMALLINT column, SQLSMALLINT cType) {
    // For wide text the driver keeps room for a terminator in each piece, and binary data has
    // none. With the 8192-byte buffer and a 10000-byte text, the first call reports 10000 > 8190
    // and 8190 bytes are kept. The second call reports 1810, which is appended, and reading stops.
    const SQLLEN terminator = cType == SQL_C_WCHAR ? static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 0;
    std::vector<char> buffer(kLongTextPiece);
    std::string value;
    for (;;) {
      SQLLEN indicator = 0;
      const SQLRETURN rc =
          SQLGetData(st_, column, cType, buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator);
      // SQL_NO_DATA means every piece has already been returned.
      if (rc == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(rc)) fail_();
      if (indicator == SQL_NULL_DATA) return std::nullopt;
      const SQLLEN room = static_cast<SQLLEN>(buffer.size()) - terminator;
      // SQL_NO_TOTAL gives no length, so the piece is taken as full and another is read.
      const bool partial = indicator == SQL_NO_TOTAL || indicator > room;
      value.append(buffer.data(), static_cast<std::size_t>(partial ? room : indicator));
      if (!partial) break;
    }
    return value;
  }

  SQLHSTMT st_;
  const std::function<void()>& fail_;
};

}  // namespace

ResultSet TOdbcConnection::Run(std::string_view sql, int commandTimeoutSeconds, bool wantRows) {
  if (!handles_) throw EDatabaseError("The connection to server " + serverLabel_ + " is not open");
  // The statement is registered under the mutex, and cancelled_ is reset, so a Cancel from another
  // thread only ever sees a live handle of the batch now running.
  auto statement = std::make_unique<Statement>(handles_->dbc);
  {
    const std::lock_guard lock(runningMutex_);
    running_ = statement->get();
    cancelled_ = false;
  }
  // running_ is cleared under the same lock before the handle is freed, so Cancel cannot reach a
  // freed statement.
  const auto forget = [&] {
    const std::lock_guard lock(runningMutex_);
    running_ = nullptr;
    statement.reset();
  };
  try {
    ResultSet result = ReadBatch(statement->get(), sql, commandTimeoutSeconds, wantRows);
    forget();
    return result;
  } catch (...) {
    forget();
    // The connection is closed only after the statement has been freed, because the statement
    // handle belongs to the connection handle.
    if (lost_) Close();
    throw;
  }
}

void TOdbcConnection::Cancel() {
  const std::lock_guard lock(runningMutex_);
  if (running_ == nullptr) return;
  // The flag is set before SQLCancel, so FailStatement can tell a user cancellation from other
  // HY008 failures.
  cancelled_ = true;
  SQLCancel(static_cast<SQLHSTMT>(running_));
}

namespace {

// The column names and types of the current result.
std::vector<ResultColumn> DescribeColumns(SQLHSTMT st, SQLSMALLINT count, const std::function<void()>& fail) {
  std::vector<ResultColumn> columns;
  // ODBC columns are numbered from 1.
  for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
    std::vector<SQLWCHAR> name(1024);
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    if (!SQL_SUCCEEDED(SQLDescribeColW(st, c, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength,
                                      &sqlType, &size, &digits, &nullable)))
      fail();
    const std::string columnName =
        Narrow(name.data(), std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(nameLength, 0)), name.size() - 1));
    const std::optional<FieldType> type = FieldTypeOfSqlType(sqlType);
    // An unreadable column type rejects the result before any row is fetched.
    if (!type)
      throw EDatabaseError("Column " + columnName + " of the result has a type the program cannot read (ODBC type " +
                           std::to_string(sqlType) + ")");
    columns.push_back(ResultColumn{columnName, *type});
  }
  return columns;
}

// Every row of the current result.
ResultSet ReadRows(SQLHSTMT st, SQLSMALLINT count, const std::function<void()>& fail) {
  ResultSet result;
  const std::vector<ResultColumn> columns = DescribeColumns(st, count, fail);
  for (const ResultColumn& column : columns) result.AddColumn(column.name, column.type);
  ValueReader reader(st, fail);
  SQLRETURN rc;
  while ((rc = SQLFetch(st)) != SQL_NO_DATA) {
    if (!SQL_SUCCEEDED(rc)) fail();
    ResultRow row;
    row.reserve(columns.size());
    // Columns are read in ascending order, as SQLGetData needs for unbound columns by default.
    for (std::size_t c = 0; c < columns.size(); ++c)
      row.push_back(reader.Read(static_cast<SQLUSMALLINT>(c + 1), columns[c].type));
    result.AddRow(std::move(row));
  }
  return result;
}

}  // namespace

// Sends the batch and walks every one of its results, so that an error of a
// later statement is not missed; the rows kept are those of the first result
// that has columns.
ResultSet TOdbcConnection::ReadBatch(void* statement, std::string_view sql, int commandTimeoutSeconds,
                                     bool wantRows) {
  SQLHSTMT st = statement;
  const std::function<void()> fail = [&] { FailStatement(st); };
  // The query timeout applies to this statement only. Negative values are clamped to 0, which ODBC
  // treats as no timeout.
  SQLSetStmtAttr(st, SQL_ATTR_QUERY_TIMEOUT,
                 reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(std::max(0, commandTimeoutSeconds))), 0);
  std::vector<SQLWCHAR> text = Wide(sql);
  // The length passed excludes the terminator that Wide appended.
  SQLRETURN rc = SQLExecDirectW(st, text.data(), static_cast<SQLINTEGER>(text.size() - 1));
  ResultSet result;
  bool haveRows = false;
  // Results are walked until SQLMoreResults reports SQL_NO_DATA, so an error in any later
  // statement reaches fail(). If SQLExecDirectW itself returns SQL_NO_DATA, the loop does not run.
  for (; rc != SQL_NO_DATA; rc = SQLMoreResults(st)) {
    if (!SQL_SUCCEEDED(rc)) fail();
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(st, &columns))) fail();
    // Only the first result with columns is read, and only for OpenQuery. Execute returns an empty
    // ResultSet.
    if (columns > 0 && wantRows && !haveRows) {
      result = ReadRows(st, columns, fail);
      haveRows = true;
    }
  }
  return result;
}

}  // namespace dbv
