/*
 * Describes the SQL Server system types by how sp_columns reports them, and derives from a
 * declared type its reported facts, its storage size, its script text and what converting it to
 * another type may lose. Each public function looks the name up in kSystemTypes through Find, and
 * the entry's TSizeRule decides whether sizes come from the table or from the declared length,
 * precision and scale. CompleteSystemType fills in defaults and folds aliases and should run
 * before the other functions. Those functions expect lower-case canonical names, because Find
 * matches exactly.
 */
#include "model/sql_types.h"

#include <array>

#include "model/text.h"

namespace dbv {
namespace {

// How a type's size facts are found: Fixed takes them all from the table row, Characters
// multiplies the declared length by bytes per character, Bytes uses the declared length, and
// Decimal uses the declared precision and scale.
enum class TSizeRule : std::uint8_t { Fixed, Characters, Bytes, Decimal };

// One row of the system type table; Rule decides which of the numeric fields apply.
struct TSystemType {
  std::string_view Name;
  // The DATA_TYPE code reported for the type, copied out unchanged by ReportedFacts.
  std::int32_t DataType;
  TSizeRule Rule;
  std::int32_t Precision;  // Fixed: as reported
  std::int32_t Length;     // Fixed: as reported; Characters: bytes per character
  // Used only by Fixed types; the other rules report the declared scale or 0.
  std::int32_t Scale;
  // Read only for Fixed types; the other rules compute storage from the declared size.
  std::int32_t Storage;    // Fixed: bytes a value takes
};

// The largest value a std::int32_t holds.
constexpr std::int32_t kMax = 2147483647;

// sp_columns' view of each system type (DATA_TYPE, PRECISION, LENGTH, SCALE).
constexpr std::array<TSystemType, 26> kSystemTypes = {{
    {"bigint", -5, TSizeRule::Fixed, 19, 8, 0, 8},
    {"binary", -2, TSizeRule::Bytes, 0, 1, 0, 0},
    {"bit", -7, TSizeRule::Fixed, 1, 1, 0, 1},
    {"char", 1, TSizeRule::Characters, 0, 1, 0, 0},
    {"datetime", 11, TSizeRule::Fixed, 23, 16, 3, 8},
    {"decimal", 3, TSizeRule::Decimal, 0, 0, 0, 0},
    {"float", 6, TSizeRule::Fixed, 15, 8, 0, 8},
    {"image", -4, TSizeRule::Fixed, kMax, kMax, 0, 16},
    {"int", 4, TSizeRule::Fixed, 10, 4, 0, 4},
    {"money", 3, TSizeRule::Fixed, 19, 21, 4, 8},
    {"nchar", -8, TSizeRule::Characters, 0, 2, 0, 0},
    {"ntext", -10, TSizeRule::Fixed, 1073741823, 2147483646, 0, 16},
    {"numeric", 2, TSizeRule::Decimal, 0, 0, 0, 0},
    {"nvarchar", -9, TSizeRule::Characters, 0, 2, 0, 0},
    {"real", 7, TSizeRule::Fixed, 7, 4, 0, 4},
    {"smalldatetime", 11, TSizeRule::Fixed, 16, 16, 0, 4},
    {"smallint", 5, TSizeRule::Fixed, 5, 2, 0, 2},
    {"smallmoney", 3, TSizeRule::Fixed, 10, 12, 4, 4},
    {"sql_variant", -150, TSizeRule::Fixed, 8000, 8016, 0, 8016},
    {"sysname", -9, TSizeRule::Fixed, 128, 256, 0, 256},
    {"text", -1, TSizeRule::Fixed, kMax, kMax, 0, 16},
    {"timestamp", -2, TSizeRule::Fixed, 8, 8, 0, 8},
    {"tinyint", -6, TSizeRule::Fixed, 3, 1, 0, 1},
    {"uniqueidentifier", -11, TSizeRule::Fixed, 36, 16, 0, 16},
    {"varbinary", -3, TSizeRule::Bytes, 0, 1, 0, 0},
    {"varchar", 12, TSizeRule::Characters, 0, 1, 0, 0},
}};

// Linear search by exact, case-sensitive name; returns a pointer into the static table, so the
// result never dangles, or nullptr for an unknown name.
const TSystemType* Find(std::string_view name) {
  for (const TSystemType& type : kSystemTypes)
    if (type.Name == name) return &type;
  return nullptr;
}

// Bytes a decimal or numeric value takes for its precision, in steps: precision 5 gives 5, 10
// gives 9, 20 gives 13 and 38 gives 17.
std::int32_t DecimalStorage(std::int32_t precision) {
  return precision <= 9 ? 5 : precision <= 19 ? 9 : precision <= 28 ? 13 : 17;
}

// Integer types by the range they hold.
int IntegerRank(std::string_view name) {
  // A higher rank holds a wider range, so comparing ranks shows whether an integer conversion
  // narrows; 0 marks any name that is not an integer type.
  if (name == "bit") return 1;
  if (name == "tinyint") return 2;
  if (name == "smallint") return 3;
  if (name == "int") return 4;
  if (name == "bigint") return 5;
  return 0;
}

bool IsExactNumeric(std::string_view name) { return name == "decimal" || name == "numeric"; }
bool HasFraction(std::string_view name) {
  // Types whose values may carry digits after the decimal point; converting them to an integer
  // cuts those digits.
  return IsExactNumeric(name) || name == "float" || name == "real" || name == "money" || name == "smallmoney";
}
bool IsBinaryType(std::string_view name) { return name == "binary" || name == "varbinary" || name == "image"; }
bool IsUnicode(std::string_view name) { return name == "nchar" || name == "nvarchar" || name == "ntext" || name == "sysname"; }

// Characters (or bytes, for binary types) a value of the type can hold.
std::int64_t Capacity(const TDeclaredType& type) {
  // Fixed-size large types hold no declared length, so their capacity is hard-coded; for all other
  // types the declared Length is the capacity.
  if (type.Name == "text" || type.Name == "image") return kMax;
  if (type.Name == "ntext") return 1073741823;
  if (type.Name == "sysname") return 128;
  return type.Length;
}

// Digits before and after the decimal point a value of a numeric type can have.
std::pair<std::int32_t, std::int32_t> NumericDigits(const TDeclaredType& type) {
  // Exact numerics take precision minus scale integer digits: decimal(10, 2) gives {8, 2}.
  if (IsExactNumeric(type.Name)) return {type.Precision - type.Scale, type.Scale};
  if (type.Name == "money") return {15, 4};
  if (type.Name == "smallmoney") return {6, 4};
  if (type.Name == "bigint") return {19, 0};
  if (type.Name == "int") return {10, 0};
  if (type.Name == "smallint") return {5, 0};
  if (type.Name == "tinyint") return {3, 0};
  if (type.Name == "bit") return {1, 0};
  // float and real claim the widest range and scale, so converting them to any decimal target
  // reports both integer-digit and rounding loss.
  return {38, 38};  // float and real
}

// Compares digits before and after the point between a numeric source and a decimal target and
// joins the losses with "; ". For example decimal(10, 2) to decimal(6, 1) gives fromDigits 8
// against toDigits 5, and scale 2 against 1, so both messages are joined; an empty result means no
// loss.
std::string IntegerDigitsLoss(const TDeclaredType& from, const TDeclaredType& to) {
  const auto [fromDigits, fromScale] = NumericDigits(from);
  const std::int32_t toDigits = to.Precision - to.Scale;
  std::string loss;
  if (toDigits < fromDigits)
    loss = "values with more than " + std::to_string(toDigits) + " digits before the decimal point fail";
  if (to.Scale < fromScale)
    loss += std::string(loss.empty() ? "" : "; ") + "decimals beyond " + std::to_string(to.Scale) + " places are rounded";
  return loss;
}

}  // namespace

// The name must already be lower case and canonical, as Find compares exactly.
bool IsSystemType(std::string_view name) { return Find(name) != nullptr; }

std::optional<TDeclaredType> CompleteSystemType(TDeclaredType type) {
  type.Name = AsciiLower(type.Name);
  // float(n) with n from 1 to 24 becomes real with no size, so the following float check no longer
  // matches it.
  if (type.Name == "float" && type.SizeGiven && type.Length > 0 && type.Length <= 24) type = {"real", 0, 0, 0, false};
  // Any other float keeps no size arguments, since the table treats float as a Fixed type.
  if (type.Name == "float") type.Length = type.Precision = type.Scale = 0;
  if (type.Name == "dec") type.Name = "decimal";
  if (type.Name == "integer") type.Name = "int";
  if (type.Name == "character") type.Name = "char";
  const TSystemType* facts = Find(type.Name);
  // Aliases have been folded before this lookup; a name still unknown yields nullopt.
  if (!facts) return std::nullopt;
  if (facts->Rule == TSizeRule::Characters || facts->Rule == TSizeRule::Bytes) {
    // A missing or non-positive length becomes 1, so char turns into char(1).
    if (type.Length <= 0) type.Length = 1;
  } else if (facts->Rule == TSizeRule::Decimal) {
    // Only a missing precision gets the default, and the scale is reset with it; a given precision
    // keeps its given scale.
    if (type.Precision <= 0) {
      type.Precision = 18;
      type.Scale = 0;
    }
  }
  return type;
}

// Returns all zeros for a name that is not in the table. For example nvarchar(40) gives precision
// 40 and length 80, since each character takes 2 bytes, and decimal(10, 2) gives length 12, which
// is precision plus 2.
TReportedType ReportedFacts(const TDeclaredType& type) {
  const TSystemType* facts = Find(type.Name);
  if (!facts) return {};
  switch (facts->Rule) {
    case TSizeRule::Fixed:
      return {facts->DataType, facts->Precision, facts->Length, facts->Scale};
    case TSizeRule::Characters:
      return {facts->DataType, type.Length, type.Length * facts->Length, 0};
    case TSizeRule::Bytes:
      return {facts->DataType, type.Length, type.Length, 0};
    case TSizeRule::Decimal:
      return {facts->DataType, type.Precision, type.Precision + 2, type.Scale};
  }
  return {};
}

// The size comes by rule: varchar(40) gives 40, nchar(10) gives 20, decimal(10, 2) gives
// DecimalStorage(10) = 9, and int takes the table's 4. An unknown name gives 0.
std::int32_t StorageBytes(const TDeclaredType& type) {
  const TSystemType* facts = Find(type.Name);
  if (!facts) return 0;
  switch (facts->Rule) {
    case TSizeRule::Fixed:
      return facts->Storage;
    case TSizeRule::Characters:
      return type.Length * facts->Length;
    case TSizeRule::Bytes:
      return type.Length;
    case TSizeRule::Decimal:
      return DecimalStorage(type.Precision);
  }
  return 0;
}

bool IsCharacterType(std::string_view name) {
  return name == "char" || name == "varchar" || name == "nchar" || name == "nvarchar" || name == "text" ||
         name == "ntext" || name == "sysname";
}

// Turns reported column facts back into a declared type; SizeGiven is always true here. Only the
// size arguments that the type's rule uses are copied, and the others stay 0.
TDeclaredType DeclaredTypeOf(std::string_view sqlTypeName, std::int32_t length, std::int32_t precision,
                             std::int32_t scale, bool lengthInCharacters) {
  std::string name = AsciiLower(Trim(sqlTypeName));
  // Removes the " identity" suffix and everything after it, so "int identity" is looked up as int.
  if (const auto at = name.find(" identity"); at != std::string::npos) name = name.substr(0, at);
  TDeclaredType type{name, 0, 0, 0, true};
  const TSystemType* facts = Find(name);
  if (!facts) return type;
  // When lengthInCharacters is false the length counts bytes, so nvarchar with length 80 becomes
  // nvarchar(40).
  if (facts->Rule == TSizeRule::Characters)
    type.Length = lengthInCharacters ? length : length / facts->Length;
  else if (facts->Rule == TSizeRule::Bytes)
    type.Length = length;
  else if (facts->Rule == TSizeRule::Decimal) {
    type.Precision = precision;
    type.Scale = scale;
  }
  return type;
}

// Cases are tried in a fixed order, and the first one that applies decides the result: identical
// types, text or binary to text or binary, integer targets, decimal targets, datetime to
// smalldatetime, narrowing to smallmoney or real, and finally text to any other type. A pair that
// matches none of these reports no loss.
std::string ConversionLoss(const TDeclaredType& from, const TDeclaredType& to, bool explicitConversion) {
  if (from.Name == to.Name && from.Length == to.Length && from.Precision == to.Precision && from.Scale == to.Scale)
    return {};
  const bool fromText = IsCharacterType(from.Name) || IsBinaryType(from.Name);
  const bool toText = IsCharacterType(to.Name) || IsBinaryType(to.Name);
  if (fromText && toText) {
    std::string loss;
    const std::int64_t fromCapacity = Capacity(from), toCapacity = Capacity(to);
    // Example: varchar(40) to varchar(20) gives "values longer than 20 characters are cut", or
    // "fail" when the conversion is implicit.
    if (toCapacity < fromCapacity)
      loss = "values longer than " + std::to_string(toCapacity) + (IsBinaryType(to.Name) ? " bytes" : " characters") +
             (explicitConversion ? " are cut" : " fail");
    // Unicode to non-Unicode text adds its own note, even when the capacities are equal.
    if (IsUnicode(from.Name) && IsCharacterType(to.Name) && !IsUnicode(to.Name))
      loss += std::string(loss.empty() ? "" : "; ") + "characters outside the code page are replaced";
    return loss;
  }
  if (IntegerRank(to.Name) > 0) {
    if (HasFraction(from.Name)) return "fractions are cut";
    // Reached only for integer sources without fraction; for example int (rank 4) to smallint
    // (rank 3) fails outside the smallint range.
    if (IntegerRank(from.Name) > IntegerRank(to.Name)) return "values outside the range of " + to.Name + " fail";
    if (fromText) return "values that are not numbers fail";
    return {};
  }
  if (IsExactNumeric(to.Name)) {
    // Integer, fractional and exact numeric sources are compared digit by digit; for example int
    // to decimal(5, 0) compares 10 digits against 5.
    if (IsExactNumeric(from.Name) || HasFraction(from.Name) || IntegerRank(from.Name) > 0)
      return IntegerDigitsLoss(from, to);
    if (fromText) return "values that are not numbers fail";
    return {};
  }
  if (to.Name == "smalldatetime" && from.Name == "datetime")
    return "seconds are rounded; dates outside 1900-2079 fail";
  // smallmoney accepts other smallmoney, and integer sources up to smallint, without loss; int,
  // bigint and the fractional types are flagged.
  if ((to.Name == "smallmoney" && from.Name != "smallmoney" && (HasFraction(from.Name) || IntegerRank(from.Name) >= 4)) ||
      (to.Name == "real" && from.Name == "float"))
    return "values beyond the range or precision of " + to.Name + " fail or are rounded";
  // Text or binary to a type not handled above, such as datetime, may fail on values that do not
  // convert.
  if (fromText && !toText) return "values that do not convert to " + to.Name + " fail";
  return {};
}

std::int64_t NarrowedLength(const TDeclaredType& from, const TDeclaredType& to) {
  const auto text = [](const TDeclaredType& t) { return IsCharacterType(t.Name) || IsBinaryType(t.Name); };
  if (!text(from) || !text(to)) return 0;
  // Example: varchar(40) to varchar(20) gives 20, while widening or equal capacity gives 0.
  return Capacity(to) < Capacity(from) ? Capacity(to) : 0;
}

std::string TypeText(const TDeclaredType& type) {
  const TSystemType* facts = Find(type.Name);
  // Names not in the table come back unchanged, and Fixed types are written without size
  // arguments.
  if (!facts) return type.Name;
  if (facts->Rule == TSizeRule::Characters || facts->Rule == TSizeRule::Bytes)
    return type.Name + "(" + std::to_string(type.Length) + ")";
  if (facts->Rule == TSizeRule::Decimal)
    return type.Name + "(" + std::to_string(type.Precision) + ", " + std::to_string(type.Scale) + ")";
  return type.Name;
}

}  // namespace dbv
