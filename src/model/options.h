#pragma once
// Comparison, script and encryption option sets, their defaults and the two
// text forms in which they are stored: the bracketed member list of the
// settings ("[coIgnoreCase,coIgnoreWhiteSpaces]") and the digit strings of the
// history list ("0110000100": "1" per set member in declared order).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/enum_set.h"

namespace dbv {

enum class TCompareOption : std::uint8_t {
  coCollate,
  coIgnoreCase,
  coIgnoreWhiteSpaces,
  coFileGroupAware,
  coFGNames,
  coFGLogicalNames,
  coFGPhysicalNames,
  coUseDependsAlgorithm,
  coIgnoreComments,
  coIgnoreFillFactorAndPad,
};
inline constexpr int kCompareOptionCount = 10;

enum class TScriptOption : std::uint8_t {
  soCreateOwners,
  soScriptTables,
  soScriptViews,
  soScriptProcedures,
  soScriptRules,
  soScriptDefaults,
  soScriptUDTs,
  soScriptFunctions,
  soScriptBindRules,
  soScriptFKs,
  soScriptTriggers,
  soScriptColumnDefaults,
  soScriptCheckConstraints,
  soScriptIndexes,
  soScriptExtendedProperties,
  soDropNonExistingTables,
  soDropNonExistingViews,
  soDropNonExistingProcedures,
  soDropNonExistingRules,
  soDropNonExistingDefaults,
  soDropNonExistingUDTs,
  soDropNonExistingFunctions,
  soDropNonExistingBindRules,
  soDropNonExistingFKs,
  soDropNonExistingTriggers,
  soDropNonExistingColumnDefaults,
  soDropNonExistingCheckConstraints,
  soDropNonExistingIndexes,
  soDropNonExistingExtendedProperties,
};
inline constexpr int kScriptOptionCount = 29;
// The drop option of a kind sits this many bits above its script option.
inline constexpr int kDropOptionOffset = 14;

enum class TEncryptOption : std::uint8_t { eoProcedures, eoViews, eoFunctions, eoTriggers };
inline constexpr int kEncryptOptionCount = 4;

using TCompareOptions = EnumSet<TCompareOption, std::uint16_t>;
using TScriptOptions = EnumSet<TScriptOption, std::uint32_t>;
using TEncryptOptions = EnumSet<TEncryptOption, std::uint8_t>;

struct ComparisonOptions {
  TCompareOptions CompareOptions;
  TScriptOptions ScriptOptions;
  TEncryptOptions EncryptOptions;
  friend bool operator==(const ComparisonOptions&, const ComparisonOptions&) = default;
};

TCompareOptions DefaultCompareOptions();
TScriptOptions DefaultScriptOptions();
TEncryptOptions DefaultEncryptOptions();
ComparisonOptions DefaultComparisonOptions();

// The drop option that belongs to a kind's script option (soScriptTables ->
// soDropNonExistingTables); nullopt for soCreateOwners and the drop options.
std::optional<TScriptOption> DropOptionOf(TScriptOption scriptOption);

// Member names in declared order.
std::string_view MemberName(TCompareOption o);
std::string_view MemberName(TScriptOption o);
std::string_view MemberName(TEncryptOption o);

// Bracketed list: "[" + member names in declared order joined by "," + "]".
std::string ToMemberList(TCompareOptions s);
std::string ToMemberList(TScriptOptions s);
std::string ToMemberList(TEncryptOptions s);

// Parsing a bracketed list accepts the brackets being absent, blanks around
// names and any order. Names that are no member of the set are ignored and, when
// `unknown` is given, reported there.
TCompareOptions ParseCompareOptions(std::string_view text, std::vector<std::string>* unknown = nullptr);
TScriptOptions ParseScriptOptions(std::string_view text, std::vector<std::string>* unknown = nullptr);
TEncryptOptions ParseEncryptOptions(std::string_view text, std::vector<std::string>* unknown = nullptr);

// Digit strings: one character per member in declared order, "1" when set.
std::string ToDigits(TCompareOptions s);
std::string ToDigits(TScriptOptions s);
std::string ToDigits(TEncryptOptions s);

// A member is set when the character at its position is "1"; a short or empty
// text leaves the remaining members clear, extra characters are ignored.
TCompareOptions CompareOptionsFromDigits(std::string_view digits);
TScriptOptions ScriptOptionsFromDigits(std::string_view digits);
TEncryptOptions EncryptOptionsFromDigits(std::string_view digits);

}  // namespace dbv
