// Unticking a rule or a user type unticks what cannot be created without it,
// and the script then leaves all of it out.
#include <gtest/gtest.h>

#include "support/script_fixture.h"
#include "sync/tick_cascade.h"

namespace dbv {
namespace {

using testing::ScriptPair;

// In the source only: rule r bound to Tagged.code, user type kind used by
// Typed.k; a plain table Plain beside them.
struct NewRuleAndType : ScriptPair {
  NewRuleAndType() {
    rule = Scripted<TRule>(*source, source->Rules, "r", "create rule r as @v > 0");
    type = testing::AddUserType(*source, "kind", "int");
    TSQLTable* tagged = Table(*source, "Tagged");
    Column(*tagged, "code");
    binding = BindRuleToColumn(*tagged, "code", "r", "dbo");
    typed = Table(*source, "Typed");
    TSQLField* k = Column(*typed, "k");
    k->TypeName = "kind";
    k->IsUserType = true;
    type->AddUsage(typed, "U");
    Column(*Table(*source, "Plain"), "id");
    comparator.Compare();
  }
  TRule* rule;
  TUserDefinedType* type;
  TBindRule* binding;
  TSQLTable* typed;
};

TEST(TickCascade, UntickingARuleOrTypeUnticksWhatNeedsIt) {
  NewRuleAndType m;
  const std::vector<TUntickedDependent> ofRule = UncheckWithDependents(*m.rule);
  ASSERT_EQ(ofRule.size(), 1u);
  EXPECT_EQ(ofRule[0].Object, m.binding);
  EXPECT_EQ(ofRule[0].Cause, m.rule);
  const std::vector<TUntickedDependent> ofType = UncheckWithDependents(*m.type);
  ASSERT_EQ(ofType.size(), 1u);
  EXPECT_EQ(ofType[0].Object, m.typed);
  EXPECT_EQ(ofType[0].Cause, m.type);

  m.comparator.BuildScript();
  EXPECT_EQ(m.Find("create rule r as @v > 0"), -1);
  EXPECT_EQ(m.Find("exec sp_bindrule '[r]', '[Tagged].[code]'"), -1);
  EXPECT_EQ(m.Find("create table [dbo].[Typed] ("), -1);
  EXPECT_GE(m.Find("create table [dbo].[Tagged] ("), 0);
  EXPECT_GE(m.Find("create table [dbo].[Plain] ("), 0);
}

}  // namespace
}  // namespace dbv
