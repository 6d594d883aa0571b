#include "model/case_mapping.h"

#include <gtest/gtest.h>

#include <ios>
#include <utility>

#include "model/text.h"

namespace dbv {
namespace {

TEST(CaseMapping, SimpleLowerCaseFollowsUnicode) {
  const std::pair<char32_t, char32_t> cases[] = {
      {U'A', U'a'},           {U'z', U'z'},           {U'@', U'@'},           {U'\u00C9', U'\u00E9'},
      {U'\u00D7', U'\u00D7'},  // multiplication sign sits among the capitals
      {U'\u0100', U'\u0101'}, {U'\u0101', U'\u0101'}, {U'\u0130', U'i'},      {U'\u03A3', U'\u03C3'},
      {U'\u0416', U'\u0436'}, {U'\u1E9E', U'\u00DF'}, {U'\u2126', U'\u03C9'}, {U'\U00010400', U'\U00010428'},
      {U'\u00DF', U'\u00DF'},
  };
  for (auto [upper, lower] : cases) {
    EXPECT_EQ(SimpleLowerCase(upper), lower) << std::hex << static_cast<unsigned>(upper);
  }
}

// Names are lower-cased through the same table: the same result on every
// machine, whatever locale it has.
TEST(CaseMapping, NamesUseTheSameMapping) {
  EXPECT_EQ(AnsiLower("\u212A\u1E9E\u0130X"), "k\u00DFix");  // Kelvin sign, capital sharp s, dotted capital I
  EXPECT_TRUE(SameTextAnsi("\u2126", "\u03C9"));               // Ohm sign and small omega
}

}  // namespace
}  // namespace dbv
