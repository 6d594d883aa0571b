#pragma once
// The system data types of SQL Server 7.0 and 2000: how a declared type is
// reported by the columns query (the ODBC type code, precision, length and
// scale that sp_columns reports) and how many bytes a value takes, which
// tells whether a conversion may cut values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dbv {

// A type as a statement declares it: a system type with its size arguments.
struct TDeclaredType {
  std::string Name{};  // lower case, without brackets
  std::int32_t Length = 0;     // the (n) of char, binary and their variants; 0 when not given
  std::int32_t Precision = 0;  // the (p, s) of decimal and numeric; 0 when not given
  std::int32_t Scale = 0;
  bool SizeGiven = false;
};

// The facts the columns query reports for a column of the type.
struct TReportedType {
  std::int32_t DataType = 0;
  std::int32_t Precision = 0;
  std::int32_t Length = 0;  // bytes, as the query's LENGTH column
  std::int32_t Scale = 0;
};

// Whether the lower-case name is a system type (sysname counts as one).
bool IsSystemType(std::string_view name);
// The type with its defaults filled in (char -> char(1), decimal -> decimal(18, 0),
// float(n) with n up to 24 -> real); nullopt for a name that is no system type.
std::optional<TDeclaredType> CompleteSystemType(TDeclaredType type);
TReportedType ReportedFacts(const TDeclaredType& type);
// Bytes a value of the type may take at most (the column's storage length).
std::int32_t StorageBytes(const TDeclaredType& type);
// The type holds characters (char, varchar, nchar, nvarchar, text, ntext).
bool IsCharacterType(std::string_view name);
// The declared type of a column as the columns query reported it.
TDeclaredType DeclaredTypeOf(std::string_view sqlTypeName, std::int32_t length, std::int32_t precision,
                             std::int32_t scale, bool lengthInCharacters);
// What values of `from` may lose when converted to `to` (by Convert when
// `explicitConversion`, else on assignment): empty when nothing, otherwise
// words such as "values longer than 40 characters are cut" (a conversion
// that fails for a value says "fail").
std::string ConversionLoss(const TDeclaredType& from, const TDeclaredType& to, bool explicitConversion = true);
// The characters (bytes for binary types) a value of `to` holds when that is
// less than a value of `from` may hold, both being character or binary
// types; 0 otherwise.
std::int64_t NarrowedLength(const TDeclaredType& from, const TDeclaredType& to);
// The text of a type as a script writes it: varchar(40), decimal(10, 2), int.
std::string TypeText(const TDeclaredType& type);

}  // namespace dbv
