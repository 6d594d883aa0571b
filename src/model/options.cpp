/*
 * Converts the three option sets to and from their stored text forms, and supplies their defaults.
 * Each member maps to its name through an array indexed by the member's value. The arrays must
 * therefore list the names in the declared order of the enumerations and have exactly as many
 * entries as the matching count. The generic helpers walk those positions in both directions:
 * member lists use the names, and digit strings use the positions.
 */
#include "model/options.h"

#include <array>

#include "model/text.h"

namespace dbv {
namespace {

// Index i holds the name of TCompareOption member i; a missing initializer would quietly become an
// empty name rather than a compile error.
constexpr std::array<std::string_view, kCompareOptionCount> kCompareNames = {
    "coCollate",         "coIgnoreCase",          "coIgnoreWhiteSpaces", "coFileGroupAware",
    "coFGNames",         "coFGLogicalNames",      "coFGPhysicalNames",   "coUseDependsAlgorithm",
    "coIgnoreComments",  "coIgnoreFillFactorAndPad"};

// Listed in TScriptOption order, so each drop name sits kDropOptionOffset places after its
// matching script name.
constexpr std::array<std::string_view, kScriptOptionCount> kScriptNames = {
    "soCreateOwners",
    "soScriptTables",
    "soScriptViews",
    "soScriptProcedures",
    "soScriptRules",
    "soScriptDefaults",
    "soScriptUDTs",
    "soScriptFunctions",
    "soScriptBindRules",
    "soScriptFKs",
    "soScriptTriggers",
    "soScriptColumnDefaults",
    "soScriptCheckConstraints",
    "soScriptIndexes",
    "soScriptExtendedProperties",
    "soDropNonExistingTables",
    "soDropNonExistingViews",
    "soDropNonExistingProcedures",
    "soDropNonExistingRules",
    "soDropNonExistingDefaults",
    "soDropNonExistingUDTs",
    "soDropNonExistingFunctions",
    "soDropNonExistingBindRules",
    "soDropNonExistingFKs",
    "soDropNonExistingTriggers",
    "soDropNonExistingColumnDefaults",
    "soDropNonExistingCheckConstraints",
    "soDropNonExistingIndexes",
    "soDropNonExistingExtendedProperties"};

constexpr std::array<std::string_view, kEncryptOptionCount> kEncryptNames = {"eoProcedures", "eoViews",
                                                                             "eoFunctions", "eoTriggers"};

template <typename Set, typename E, std::size_t N>
std::string MemberList(Set s, const std::array<std::string_view, N>& names) {
  // Example: coIgnoreCase and coUseDependsAlgorithm give "[coIgnoreCase,coUseDependsAlgorithm]",
  // and an empty set gives "[]".
  std::string text = "[";
  for (std::size_t i = 0; i < N; ++i) {
    if (!s.Contains(static_cast<E>(i))) continue;
    // A comma goes before every name except the first, which is detected by the text being longer
    // than the opening bracket alone.
    if (text.size() > 1) text += ',';
    text += names[i];
  }
  return text + "]";
}

template <typename Set, typename E, std::size_t N>
Set ParseMemberList(std::string_view untrimmed, const std::array<std::string_view, N>& names,
                    std::vector<std::string>* unknown) {
  const std::string trimmed = Trim(untrimmed);
  std::string_view text = trimmed;
  // Each bracket is stripped separately, so a text that has only one of them still parses.
  if (!text.empty() && text.front() == '[') text.remove_prefix(1);
  if (!text.empty() && text.back() == ']') text.remove_suffix(1);
  Set set;
  while (!text.empty()) {
    auto comma = text.find(',');
    // Example: " [ coIgnoreCase , , foo ]" yields coIgnoreCase; the empty piece is skipped and
    // "foo" is reported as unknown.
    const std::string name = Trim(text.substr(0, comma));
    // When there is no further comma the rest of the text is consumed, which ends the loop after
    // this name.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (name.empty()) continue;
    bool found = false;
    for (std::size_t i = 0; i < N && !found; ++i) {
      // Names must match exactly, including case, and a repeated name just sets the same bit
      // again.
      if (names[i] == name) {
        set.Include(static_cast<E>(i));
        found = true;
      }
    }
    if (!found && unknown) unknown->emplace_back(name);
  }
  return set;
}

template <typename Set, typename E>
std::string Digits(Set s, int count) {
  std::string text;
  // The result is always exactly count characters long. Example: an encrypt set holding only
  // eoViews gives "0100".
  for (int i = 0; i < count; ++i) text += s.Contains(static_cast<E>(i)) ? '1' : '0';
  return text;
}

template <typename Set, typename E>
Set FromDigits(std::string_view digits, int count) {
  Set set;
  // Any character other than '1', such as 'x', leaves its member clear.
  for (int i = 0; i < count && i < static_cast<int>(digits.size()); ++i)
    if (digits[static_cast<std::size_t>(i)] == '1') set.Include(static_cast<E>(i));
  return set;
}

}  // namespace

TCompareOptions DefaultCompareOptions() {
  using enum TCompareOption;
  // Case and white space are ignored and the depends algorithm is used, while the other seven
  // compare options start clear.
  return {coIgnoreCase, coIgnoreWhiteSpaces, coUseDependsAlgorithm};
}

TScriptOptions DefaultScriptOptions() {
  TScriptOptions s;
  // Includes members 0 to 13, soCreateOwners through soScriptIndexes; soScriptExtendedProperties
  // and every drop option start clear.
  for (int i = 0; i <= static_cast<int>(TScriptOption::soScriptIndexes); ++i) s.Include(static_cast<TScriptOption>(i));
  return s;
}

TEncryptOptions DefaultEncryptOptions() { return {}; }

ComparisonOptions DefaultComparisonOptions() {
  return {DefaultCompareOptions(), DefaultScriptOptions(), DefaultEncryptOptions()};
}

std::optional<TScriptOption> DropOptionOf(TScriptOption scriptOption) {
  int bit = static_cast<int>(scriptOption);
  // Only soScriptTables through soScriptExtendedProperties have a drop option. Example:
  // soScriptTables, bit 1, maps to bit 15, which is soDropNonExistingTables.
  if (bit < static_cast<int>(TScriptOption::soScriptTables) ||
      bit > static_cast<int>(TScriptOption::soScriptExtendedProperties))
    return std::nullopt;
  return static_cast<TScriptOption>(bit + kDropOptionOffset);
}

// The member's value indexes the name array directly, so it must be below the matching count.
std::string_view MemberName(TCompareOption o) { return kCompareNames[static_cast<std::size_t>(o)]; }
std::string_view MemberName(TScriptOption o) { return kScriptNames[static_cast<std::size_t>(o)]; }
std::string_view MemberName(TEncryptOption o) { return kEncryptNames[static_cast<std::size_t>(o)]; }

std::string ToMemberList(TCompareOptions s) { return MemberList<TCompareOptions, TCompareOption>(s, kCompareNames); }
std::string ToMemberList(TScriptOptions s) { return MemberList<TScriptOptions, TScriptOption>(s, kScriptNames); }
std::string ToMemberList(TEncryptOptions s) { return MemberList<TEncryptOptions, TEncryptOption>(s, kEncryptNames); }

TCompareOptions ParseCompareOptions(std::string_view text, std::vector<std::string>* unknown) {
  return ParseMemberList<TCompareOptions, TCompareOption>(text, kCompareNames, unknown);
}
TScriptOptions ParseScriptOptions(std::string_view text, std::vector<std::string>* unknown) {
  return ParseMemberList<TScriptOptions, TScriptOption>(text, kScriptNames, unknown);
}
TEncryptOptions ParseEncryptOptions(std::string_view text, std::vector<std::string>* unknown) {
  return ParseMemberList<TEncryptOptions, TEncryptOption>(text, kEncryptNames, unknown);
}

std::string ToDigits(TCompareOptions s) { return Digits<TCompareOptions, TCompareOption>(s, kCompareOptionCount); }
std::string ToDigits(TScriptOptions s) { return Digits<TScriptOptions, TScriptOption>(s, kScriptOptionCount); }
std::string ToDigits(TEncryptOptions s) { return Digits<TEncryptOptions, TEncryptOption>(s, kEncryptOptionCount); }

TCompareOptions CompareOptionsFromDigits(std::string_view d) {
  return FromDigits<TCompareOptions, TCompareOption>(d, kCompareOptionCount);
}
TScriptOptions ScriptOptionsFromDigits(std::string_view d) {
  return FromDigits<TScriptOptions, TScriptOption>(d, kScriptOptionCount);
}
TEncryptOptions EncryptOptionsFromDigits(std::string_view d) {
  return FromDigits<TEncryptOptions, TEncryptOption>(d, kEncryptOptionCount);
}

}  // namespace dbv
