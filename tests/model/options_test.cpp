/*
 * Checks the three option sets, compare, script and encrypt: their defaults, that each member's
 * bit is its position in the enum, the member names the settings store, and both text forms with
 * their parsers. Full sets are built by including every index from zero up to the member count.
 * They are then written with ToMemberList or ToDigits and read back with the matching Parse or
 * FromDigits function.
 */
#include <gtest/gtest.h>

#include "model/options.h"

namespace dbv {
namespace {

using enum TCompareOption;
using enum TScriptOption;
using enum TEncryptOption;

TEST(Options, DefaultsAreTheDocumentedSets) {
  EXPECT_EQ(ToMemberList(DefaultCompareOptions()), "[coIgnoreCase,coIgnoreWhiteSpaces,coUseDependsAlgorithm]");
  // ToDigits writes one character per member in bit order. The 29 script members give 14 ones,
  // soCreateOwners through soScriptIndexes, then 15 zeros from soScriptExtendedProperties on,
  // which is why the next check holds.
  EXPECT_EQ(ToDigits(DefaultScriptOptions()), "11111111111111000000000000000");
  EXPECT_FALSE(DefaultScriptOptions().Contains(soScriptExtendedProperties));
  EXPECT_TRUE(DefaultEncryptOptions().Empty());
  EXPECT_EQ(ToMemberList(DefaultEncryptOptions()), "[]");
}

TEST(Options, BitNumbersFollowTheDeclaredOrder) {
  // Bits is the raw mask. coIgnoreFillFactorAndPad is the tenth compare member, so its mask is 1
  // << 9, and the last script member sits at bit 28.
  EXPECT_EQ(TCompareOptions{coIgnoreFillFactorAndPad}.Bits(), 1u << 9);
  EXPECT_EQ(TScriptOptions{soScriptExtendedProperties}.Bits(), 1u << 14);
  EXPECT_EQ(TScriptOptions{soDropNonExistingTables}.Bits(), 1u << 15);
  EXPECT_EQ(TScriptOptions{soDropNonExistingExtendedProperties}.Bits(), 1u << 28);
  EXPECT_EQ(TEncryptOptions{eoTriggers}.Bits(), 1u << 3);
  // DropOptionOf maps a scripting member to its drop member. In both cases shown the drop member
  // lies 14 bits later: soScriptFKs goes from 9 to 23, soScriptExtendedProperties from 14 to 28.
  EXPECT_EQ(DropOptionOf(soScriptFKs), soDropNonExistingFKs);
  EXPECT_EQ(DropOptionOf(soScriptExtendedProperties), soDropNonExistingExtendedProperties);
  EXPECT_EQ(DropOptionOf(soCreateOwners), std::nullopt);
  EXPECT_EQ(DropOptionOf(soDropNonExistingViews), std::nullopt);
}

// Every member name, in bit order, as the settings store them.
TEST(Options, EveryMemberHasItsDocumentedName) {
  TCompareOptions compare;
  for (int i = 0; i < kCompareOptionCount; ++i) compare.Include(static_cast<TCompareOption>(i));
  // The list is bracketed, comma-separated without spaces and in bit order.
  EXPECT_EQ(ToMemberList(compare),
            "[coCollate,coIgnoreCase,coIgnoreWhiteSpaces,coFileGroupAware,coFGNames,coFGLogicalNames,"
            "coFGPhysicalNames,coUseDependsAlgorithm,coIgnoreComments,coIgnoreFillFactorAndPad]");
  TScriptOptions script;
  for (int i = 0; i < kScriptOptionCount; ++i) script.Include(static_cast<TScriptOption>(i));
  EXPECT_EQ(ToMemberList(script),
            "[soCreateOwners,"
            "soScriptTables,soScriptViews,soScriptProcedures,soScriptRules,soScriptDefaults,soScriptUDTs,"
            "soScriptFunctions,soScriptBindRules,soScriptFKs,soScriptTriggers,soScriptColumnDefaults,"
            "soScriptCheckConstraints,soScriptIndexes,soScriptExtendedProperties,"
            "soDropNonExistingTables,soDropNonExistingViews,soDropNonExistingProcedures,soDropNonExistingRules,"
            "soDropNonExistingDefaults,soDropNonExistingUDTs,soDropNonExistingFunctions,"
            "soDropNonExistingBindRules,soDropNonExistingFKs,soDropNonExistingTriggers,"
            "soDropNonExistingColumnDefaults,soDropNonExistingCheckConstraints,soDropNonExistingIndexes,"
            "soDropNonExistingExtendedProperties]");
  TEncryptOptions encrypt;
  for (int i = 0; i < kEncryptOptionCount; ++i) encrypt.Include(static_cast<TEncryptOption>(i));
  EXPECT_EQ(ToMemberList(encrypt), "[eoProcedures,eoViews,eoFunctions,eoTriggers]");
  // Each name also reads back as its own member alone.
  EXPECT_EQ(ParseScriptOptions("soScriptFKs"), TScriptOptions{soScriptFKs});
  EXPECT_EQ(ParseCompareOptions("coIgnoreFillFactorAndPad"), TCompareOptions{coIgnoreFillFactorAndPad});
  EXPECT_EQ(ParseEncryptOptions("eoFunctions"), TEncryptOptions{eoFunctions});
}

TEST(Options, MemberListRoundTripsAndToleratesLooseInput) {
  TScriptOptions all;
  for (int i = 0; i < kScriptOptionCount; ++i) all.Include(static_cast<TScriptOption>(i));
  EXPECT_EQ(ParseScriptOptions(ToMemberList(all)), all);

  std::vector<std::string> unknown;
  // The parser trims spaces around each name, skips the empty entry between the two commas and
  // accepts any order. Unknown names go into the optional vector instead of failing the parse, and
  // printing puts the result back in bit order.
  auto parsed = ParseCompareOptions(" coIgnoreComments , coCollate,,coBogus ", &unknown);
  EXPECT_EQ(parsed, (TCompareOptions{coCollate, coIgnoreComments}));
  EXPECT_EQ(ToMemberList(parsed), "[coCollate,coIgnoreComments]");
  EXPECT_EQ(unknown, std::vector<std::string>{"coBogus"});
  EXPECT_TRUE(ParseEncryptOptions("[]").Empty());
  EXPECT_TRUE(ParseEncryptOptions("").Empty());
}

TEST(Options, DigitStringsRoundTripAndShortInputLeavesTheRestClear) {
  TCompareOptions s{coCollate, coFGPhysicalNames, coIgnoreFillFactorAndPad};
  // coCollate is bit 0, coFGPhysicalNames bit 6 and coIgnoreFillFactorAndPad bit 9, so those three
  // of the ten digits are ones.
  EXPECT_EQ(ToDigits(s), "1000001001");
  EXPECT_EQ(CompareOptionsFromDigits(ToDigits(s)), s);
  EXPECT_EQ(CompareOptionsFromDigits("01"), TCompareOptions{coIgnoreCase});
  EXPECT_TRUE(CompareOptionsFromDigits("").Empty());
  // Only the character '1' sets a member. Positions 1 and 3 give eoViews and eoTriggers, the 'x'
  // at 4 counts as clear, and the '1' at 5 lies past the four encrypt members.
  EXPECT_EQ(EncryptOptionsFromDigits("0101x1"), (TEncryptOptions{eoViews, eoTriggers}));
  // The '2' at position 0 does not set soCreateOwners; only the '1' at position 2, soScriptViews,
  // does.
  EXPECT_EQ(ScriptOptionsFromDigits("2x1"), TScriptOptions{soScriptViews});
}

}  // namespace
}  // namespace dbv
