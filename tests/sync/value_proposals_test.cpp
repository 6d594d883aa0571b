/*
 * Tests how the sync code decides whether a column needs a value for rows that already exist, and
 * which value it proposes. ValueRequired is checked against a table of field shapes, with and
 * without an older varchar(10) definition. ProposeValue and SetRecomended run on fields of a
 * ProposalTable fixture, whose source and target each hold tables T and R. RecommendAllValues is
 * checked against a built script, which is incomplete before the values are filled and complete
 * once the script is built again. CleanValueLines is checked on editor lines made only of blanks.
 */
#include <gtest/gtest.h>

#include "support/script_fixture.h"
#include "sync/script_builder.h"
#include "sync/value_proposals.h"

namespace dbv {
namespace {

using testing::ComparePair;
using testing::ModelPair;
using testing::ScriptPair;
using testing::TestDatabase;

TEST(ValueRequired, Rules) {
  // The previous definition used by cases whose withOld is set: a nullable varchar of length 10,
  // against which lengths 20 (widened) and 5 (narrowed) are judged.
  TSQLField oldVarchar;
  oldVarchar.SqlTypeName = oldVarchar.TypeName = "varchar";
  oldVarchar.Length = 10;
  oldVarchar.Nullable = true;
  // Each case starts from an int field and lets shape alter it; withOld chooses whether oldVarchar
  // is passed as the previous definition.
  struct Case {
    const char* name;
    void (*shape)(TSQLField&);
    bool withOld;
    bool required;
  } cases[] = {
      {"new nullable", [](TSQLField& f) { f.Nullable = true; }, false, false},
      {"new not null", [](TSQLField& f) { f.Nullable = false; }, false, true},
      {"new not null with default", [](TSQLField& f) { f.DefaultText = "(0)"; }, false, false},
      {"new key column", [](TSQLField& f) { f.Nullable = true; f.PrimaryKeyOrdinal = 1; }, false, true},
      {"new key column with value", [](TSQLField& f) { f.PrimaryKeyOrdinal = 1; f.NewValue = {"1"}; }, false, false},
      {"same definition", [](TSQLField& f) { f.SqlTypeName = f.TypeName = "varchar"; f.Length = 10; f.Nullable = true; }, true, false},
      {"widened", [](TSQLField& f) { f.SqlTypeName = f.TypeName = "varchar"; f.Length = 20; f.Nullable = true; }, true, false},
      {"narrowed", [](TSQLField& f) { f.SqlTypeName = f.TypeName = "varchar"; f.Length = 5; f.Nullable = true; }, true, true},
      {"narrowed with value", [](TSQLField& f) { f.SqlTypeName = "varchar"; f.Length = 5; f.NewValue = {"x"}; }, true, false},
      {"other type", [](TSQLField& f) { f.SqlTypeName = f.TypeName = "int"; f.Length = 4; f.Nullable = true; }, true, true},
  };
  for (const Case& c : cases) {
    TSQLField field;
    // The int base type stays in place for cases whose shape sets no type, so those cases test a
    // plain int column.
    field.SqlTypeName = field.TypeName = "int";
    c.shape(field);
    // The case name is printed with a failure so the broken rule can be told apart.
    EXPECT_EQ(ValueRequired(field, c.withOld ? &oldVarchar : nullptr), c.required) << c.name;
  }
}

// Fixture with table T on each side, and table R on each side holding a column rid, so that T's
// foreign key has a target.
struct ProposalTable : ScriptPair {
  ProposalTable() {
    s = Table(*source, "T");
    t = Table(*target, "T");
    r = Table(*source, "R");
    Table(*target, "R");
    Column(*r, "rid");
    Column(*target->Tables[1], "rid");
  }
  // Builds the record the proposal functions take: table name T, the new field and, when given,
  // its previous definition.
  TTableNameFieldRec Record(TSQLField* field, TSQLField* old = nullptr) { return {"T", field, old}; }
  TSQLTable* s;
  TSQLTable* t;
  TSQLTable* r;
};

TEST(ValueProposals, FirstRuleThatApplies) {
  ProposalTable m;
  TSQLField* guid = ScriptPair::Column(*m.s, "g", "uniqueidentifier", 16, false);
  TSQLField* big = ScriptPair::Column(*m.s, "n", "bigint", 8, false);
  TSQLField* oldInt = ScriptPair::Column(*m.t, "n", "int", 4, false);
  TSQLField* same = ScriptPair::Column(*m.s, "same", "int", 4, false);
  TSQLField* sameOld = ScriptPair::Column(*m.t, "same", "int", 4, false);
  TSQLField* key = ScriptPair::Column(*m.s, "k", "int", 4, false);
  key->PrimaryKeyOrdinal = 1;
  TSQLField* plain = ScriptPair::Column(*m.s, "p", "int", 4, false);
  TSQLField* defaulted = ScriptPair::Column(*m.s, "d", "int", 4, false);
  defaulted->DefaultText = "(1)";
  TSQLField* ref = ScriptPair::Column(*m.s, "rid", "int", 4, false);
  testing::AddForeignKey(*m.s, "FK_T_R", *m.r, {ref}, {m.r->Fields[0]});
  // The temp name is the alias that the foreign-key lookup proposal uses for the row's table, as
  // the expected where clause shows.
  m.s->TempName = "_TmpTable_1";
  m.comparator.Compare();  // the models become partners

  EXPECT_EQ(ProposeValue(m.Record(guid)), (Lines{"NewId()"}));
  // A type change from int to bigint converts the old column's value to the new type.
  EXPECT_EQ(ProposeValue(m.Record(big, oldInt)), (Lines{"Convert([bigint], [n])"}));
  // An unchanged not-null definition needs no value, so nothing is proposed.
  EXPECT_EQ(ProposeValue(m.Record(same, sameOld)), Lines{});
  EXPECT_EQ(ProposeValue(m.Record(key)), (Lines{"<identity>"}));
  // A not-null int with no default, key or reference gets a zero converted to its type.
  EXPECT_EQ(ProposeValue(m.Record(plain)), (Lines{"Convert(int, 0)"}));
  // A default text makes a value unnecessary, so no proposal is made.
  EXPECT_EQ(ProposeValue(m.Record(defaulted)), Lines{});
  // The referencing column looks up the matching rid in R for each row of the temp table.
  EXPECT_EQ(ProposeValue(m.Record(ref)),
            (Lines{"(select top 1 [rid]", "        from [dbo].[R]", " where [dbo].[R].[rid] = _TmpTable_1.[rid])"}));
}

TEST(ValueProposals, IdentityTypeIsCutBeforeItsFirstBlank) {
  ProposalTable m;
  // The type text holds a blank, and only the part before it is used; note the result here is
  // unbracketed, unlike the [bigint] of the type change in the test above.
  TSQLField* id = ScriptPair::Column(*m.s, "n", "bigint identity", 8, false);
  id->IdentityIncrement = 1;
  TSQLField* old = ScriptPair::Column(*m.t, "n", "int", 4, false);
  EXPECT_EQ(ProposeValue(m.Record(id, old)), (Lines{"Convert(bigint, [n])"}));
}

TEST(ValueProposals, ProposingTwiceRemovesTheValue) {
  ProposalTable m;
  TSQLField* guid = ScriptPair::Column(*m.s, "g", "uniqueidentifier", 16, false);
  TTableNameFieldRec record = m.Record(guid);
  EXPECT_EQ(SetRecomended(record), (Lines{"NewId()"}));
  // A second call on the same record takes the proposal back: it returns nothing and clears the
  // field's NewValue.
  EXPECT_TRUE(SetRecomended(record).empty());
  EXPECT_TRUE(guid->NewValue.empty());
}

TEST(ValueProposals, RecommendAllFillsTheColumnsThatNeedOne) {
  ProposalTable m;
  ScriptPair::Column(*m.t, "id");
  ScriptPair::Column(*m.s, "id");
  TSQLField* added = ScriptPair::Column(*m.s, "added", "int", 4, false);
  TSQLField* nullable = ScriptPair::Column(*m.s, "maybe", "int", 4, true);
  // After Build, the not-null column added without a default leaves the script incomplete.
  m.Build();
  ASSERT_FALSE(m.comparator.ScriptComplete);
  // Only the column that needs a value gets one; the nullable column is left without a proposal.
  RecommendAllValues(m.comparator.NewFieldList);
  EXPECT_EQ(added->NewValue, (Lines{"Convert(int, 0)"}));
  EXPECT_TRUE(nullable->NewValue.empty());
  m.comparator.BuildScript();
  EXPECT_TRUE(m.comparator.ScriptComplete);
  // The proposed value appears in the rebuilt script indented by two blanks.
  EXPECT_GE(m.Find("  Convert(int, 0)"), 0);
}

TEST(ValueProposals, EditorLinesOfBlanksAreDropped) {
  // Lines of only blanks or tabs, and empty lines, are dropped; the other lines keep their leading
  // and trailing blanks.
  EXPECT_EQ(CleanValueLines({"  ", "a", "", "\t", " b "}), (Lines{"a", " b "}));
}

}  // namespace
}  // namespace dbv
