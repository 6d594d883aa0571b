#pragma once
// A query object: SQL text kept as lines and sent joined with CR LF, a result
// set walked forward, and columns read by name (case-insensitively) with the
// conversions of the result set's typed reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "db/result_set.h"

namespace dbv {

// The command time-out of statements that may take long (the readers'
// queries and statements, a script's batches), in seconds: practically none.
inline constexpr int kReadCommandTimeout = 65535;

class TQuery {
 public:
  explicit TQuery(TDbConnection* connection = nullptr, std::string name = {});

  // Lines of the SQL text.
  std::vector<std::string> SQL;
  // The SQL text as sent: the lines joined with CR LF.
  std::string SQLText() const;

  void SetConnection(TDbConnection* connection) { connection_ = connection; }
  TDbConnection* Connection() const { return connection_; }
  const std::string& Name() const { return name_; }

  bool ParamCheck = false;
  bool Prepared = false;
  int CommandTimeout = 30;

  // Sends the text to the connection and keeps its result set, positioned on
  // the first row. Throws EDatabaseError without a connection.
  void Open();
  // Sends the text as a statement without result set.
  void ExecSQL();
  // Takes a result set from elsewhere (a stored one), positioned on the first row.
  void Load(ResultSet resultSet);
  void Close();
  bool Active() const { return active_; }
  const ResultSet& Data() const { return data_; }

  // Cursor. On a closed query Eof() is true.
  void First() { data_.First(); }
  void Next() { data_.Next(); }
  bool Eof() const { return !active_ || data_.Eof(); }

  // Column of the current row by name; throws when there is no such column or no row.
  const FieldValue& Field(std::string_view name) const;
  // The value of the column at `index` of the current row.
  const FieldValue& FieldAt(std::size_t index) const;
  bool IsNull(std::string_view name) const { return Field(name).IsNull(); }
  std::string AsString(std::string_view name) const { return Field(name).AsString(); }
  // AsString trimmed of blanks on both sides.
  std::string AsTrimmed(std::string_view name) const;
  std::int64_t AsInteger(std::string_view name) const { return Field(name).AsInteger(); }
  std::int32_t AsInt32(std::string_view name) const { return static_cast<std::int32_t>(Field(name).AsInteger()); }
  bool AsBoolean(std::string_view name) const { return Field(name).AsBoolean(); }
  double AsFloat(std::string_view name) const { return Field(name).AsFloat(); }
  double AsDateTime(std::string_view name) const { return Field(name).AsDateTime(); }

 private:
  void RequireConnection(const char* operation) const;

  TDbConnection* connection_ = nullptr;
  std::string name_;
  ResultSet data_;
  bool active_ = false;
};

}  // namespace dbv
