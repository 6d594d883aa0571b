/*
 * Checks the script text made for a table's children: indexes, foreign keys, check constraints,
 * column defaults and full-text column registrations. Two fixtures built on ModelPair set up
 * source tables with the table_builder helpers. Each test sets flags or options on one child, asks
 * for a script and compares the Lines it gets with literal text. Several tests ask twice or
 * rebuild after a change, to show that a script is replaced and not appended to. Comparator
 * options and comparator state on the fixture change what an index script holds, so they are set
 * before the script is requested.
 */
#include <gtest/gtest.h>

#include "support/table_builder.h"

namespace dbv {
namespace {

using testing::AddColumn;
using testing::AddForeignKey;
using testing::AddIndex;
using testing::AddTable;
using testing::ModelPair;

// dbo.Orders(OrderID, a, b, total computed) in the source model.
struct IndexModel : ModelPair {
  IndexModel() {
    orders = AddTable(*source, "Orders");
    orderId = AddColumn(*orders, "OrderID", "int", 4, false);
    a = AddColumn(*orders, "a", "int");
    b = AddColumn(*orders, "b", "int");
    total = AddColumn(*orders, "total", "int");
    // total is marked computed, so an index over it needs the set-options preamble checked further
    // down.
    total->IsComputed = true;
    total->ComputedText = "(a + b)";
  }
  TSQLTable* orders;
  TSQLField *orderId, *a, *b, *total;
};

// There are two script shapes. Primary keys and unique constraints come out as an alter table ...
// add constraint block, one column per line, with a comma on every column line but the last. Plain
// and unique-key indexes come out as a single create index line. A with line follows only for a
// non-zero fill factor or pad: 80 with pad gives 'with pad_index, fillfactor = 80', and 0 with pad
// gives 'with pad_index'.
TEST(IndexCreateScript, TextsByKindAndOptions) {
  struct Case {
    const char* label;
    TIndexKind kind;
    bool clustered;
    std::int32_t fillFactor;
    bool pad;
    bool twoColumns;
    Lines expected;
  };
  const Case cases[] = {
      {"primary key", ikPrimaryKey, true, 90, false, false,
       {"alter table [dbo].[Orders] with nocheck add", "  constraint [IX] primary key clustered", "  (",
        "    [OrderID]", "  )", "with fillfactor = 90"}},
      {"unique constraint", ikUniqueConstraint, false, 0, false, true,
       {"alter table [dbo].[Orders] with nocheck add", "  constraint [IX] unique nonclustered", "  (",
        "    [OrderID],", "    [a]", "  )"}},
      {"plain nonclustered index", ikIndex, false, 0, false, true,
       {"create index [IX] on [dbo].[Orders]([OrderID],[a])"}},
      {"unique clustered index", ikUniqueKey, true, 0, false, false,
       {"create unique clustered index [IX] on [dbo].[Orders]([OrderID])"}},
      {"pad and fill factor", ikIndex, false, 80, true, false,
       {"create index [IX] on [dbo].[Orders]([OrderID])", "with pad_index, fillfactor = 80"}},
      {"pad only", ikIndex, false, 0, true, false,
       {"create index [IX] on [dbo].[Orders]([OrderID])", "with pad_index"}},
      // alter table ... add constraint takes no pad_index: a key keeps only its fill factor.
      {"primary key with pad and fill factor", ikPrimaryKey, true, 80, true, false,
       {"alter table [dbo].[Orders] with nocheck add", "  constraint [IX] primary key clustered", "  (",
        "    [OrderID]", "  )", "with fillfactor = 80"}},
      {"unique constraint with pad only", ikUniqueConstraint, false, 0, true, false,
       {"alter table [dbo].[Orders] with nocheck add", "  constraint [IX] unique nonclustered", "  (",
        "    [OrderID]", "  )"}},
  };
  for (const Case& c : cases) {
    IndexModel m;
    TSQLIndex* index = c.twoColumns ? AddIndex(*m.orders, "IX", c.kind, {m.orderId, m.a})
                                    : AddIndex(*m.orders, "IX", c.kind, {m.orderId});
    index->Clustered = c.clustered;
    index->FillFactor = c.fillFactor;
    index->PadIndex = c.pad;
    EXPECT_EQ(index->GetCreateScript(), c.expected) << c.label;
    // Asking a second time gives the same lines, so a repeated request neither appends to the
    // script nor changes it.
    EXPECT_EQ(index->GetCreateScript(), c.expected) << c.label << " (rebuilt)";
  }
}

// With coIgnoreFillFactorAndPad the effective fill factor is 0 and pad is off, even though
// FillFactor is 80 and PadIndex is set, so the compare text has no with line. coFileGroupAware
// adds the 'on [SECOND]' line.
TEST(IndexCreateScript, CompareOptionsDropFillFactorAndAddFileGroup) {
  IndexModel m;
  TSQLIndex* index = AddIndex(*m.orders, "IX", ikIndex, {m.a});
  index->FillFactor = 80;
  index->PadIndex = true;
  index->FileGroup = "SECOND";
  m.comparator.Options.CompareOptions.Include(TCompareOption::coIgnoreFillFactorAndPad);
  m.comparator.Options.CompareOptions.Include(TCompareOption::coFileGroupAware);
  EXPECT_EQ(index->EffectiveFillFactor(), 0);
  EXPECT_FALSE(index->EffectivePadIndex());
  EXPECT_EQ(index->GetCompareText(), (Lines{"create index [IX] on [dbo].[Orders]([a])", "on [SECOND]"}));
}

// An index over a computed column needs the preamble; IX_a, over the plain column a alone, does
// not. The preamble sets six options ON and numeric_roundabort OFF, then writes go and a blank
// line before the create index line.
TEST(IndexCreateScript, ComputedColumnOrViewNeedsTheSetOptions) {
  IndexModel m;
  TSQLIndex* index = AddIndex(*m.orders, "IX_total", ikIndex, {m.a, m.total});
  EXPECT_TRUE(index->NeedsSetOptions());
  EXPECT_FALSE(AddIndex(*m.orders, "IX_a", ikIndex, {m.a})->NeedsSetOptions());
  const Lines expected{
      "set ansi_padding, ansi_warnings, concat_null_yields_null, arithabort, quoted_identifier, ansi_nulls ON",
      "set numeric_roundabort OFF",
      "go",
      "",
      "create index [IX_total] on [dbo].[Orders]([a],[total])",
  };
  EXPECT_EQ(index->GetCreateScript(), expected);

  // The view's only column is a plain int, so this case shows that being on a view is enough to
  // need the options.
  auto* view = ModelPair::Add<TView>(*m.source, m.source->Views, "V");
  TSQLField* column = AddColumn(*view, "x", "int");
  EXPECT_TRUE(AddIndex(*view, "IXV", ikIndex, {column})->NeedsSetOptions());
}

// The sync script wraps the create script, preamble included, in go lines. It then restores the
// target connection's options from the UserOptions bits, and only the options that differ from
// what the preamble set. With every needed bit set, only go and a blank line follow. With
// arithabort missing and numeric_roundabort on, just those two set lines are written,
// numeric_roundabort first.
TEST(IndexSyncCreateScript, PutsBackTheTargetConnectionsOptions) {
  struct Case {
    const char* label;
    std::uint8_t targetOptions;
    Lines restore;
  };
  const Case cases[] = {
      {"all off", 0,
       {"set ansi_padding OFF", "set ansi_warnings OFF", "set concat_null_yields_null OFF", "set arithabort OFF",
        "set quoted_identifier OFF", "set ansi_nulls OFF", "go", ""}},
      {"numeric_roundabort on, the rest on but arithabort",
       uoAnsiPadding | uoAnsiWarnings | uoConcatNullYieldsNull | uoQuotedIdentifier | uoAnsiNulls |
           uoNumericRoundAbort,
       {"set numeric_roundabort ON", "set arithabort OFF", "go", ""}},
      {"everything as needed", uoAnsiPadding | uoAnsiWarnings | uoConcatNullYieldsNull | uoArithAbort |
                                   uoQuotedIdentifier | uoAnsiNulls,
       {"go", ""}},
  };
  for (const Case& c : cases) {
    IndexModel m;
    // UserOptions is set on the target model, not on the source that owns the table, so the
    // restore follows the partner connection.
    m.target->UserOptions = c.targetOptions;
    TSQLIndex* index = AddIndex(*m.orders, "IX_total", ikIndex, {m.total});
    Lines expected = {
        "set ansi_padding, ansi_warnings, concat_null_yields_null, arithabort, quoted_identifier, ansi_nulls ON",
        "set numeric_roundabort OFF",
        "go",
        "",
        "create index [IX_total] on [dbo].[Orders]([total])",
        "go",
        "",
    };
    Append(expected, c.restore);
    EXPECT_EQ(index->GetSyncCreateScript(), expected) << c.label;
  }
}

// While the comparator is in csScripting with soScriptIndexes excluded, the sync script is empty.
// Once soScriptIndexes is included again, the plain index gives its line with go and a blank line,
// and no preamble because a is not computed.
TEST(IndexSyncCreateScript, NothingWhenIndexesAreNotScripted) {
  IndexModel m;
  m.comparator.ComparatorState = csScripting;
  m.comparator.Options.ScriptOptions.Exclude(TScriptOption::soScriptIndexes);
  TSQLIndex* index = AddIndex(*m.orders, "IX_total", ikIndex, {m.total});
  EXPECT_TRUE(index->GetSyncCreateScript().empty());
  TSQLIndex* plain = AddIndex(*m.orders, "IX_a", ikIndex, {m.a});
  m.comparator.Options.ScriptOptions.Include(TScriptOption::soScriptIndexes);
  EXPECT_EQ(plain->GetSyncCreateScript(), (Lines{"create index [IX_a] on [dbo].[Orders]([a])", "go", ""}));
}

// Inside brackets each ] is doubled, so table Ord]ers becomes [Ord]]ers] and index IX]1 becomes
// [IX]]1]. A unique key is dropped with drop index schema.table.index, and a unique constraint
// with alter table ... drop constraint.
TEST(IndexDropScript, IndexOrConstraintWithQuotedNames) {
  IndexModel m;
  TSQLIndex* index = AddIndex(*m.orders, "IX]1", ikUniqueKey, {m.a});
  index->BuildDropScript("Ord]ers", "dbo");
  EXPECT_EQ(index->DropScript, Lines{"drop index [dbo].[Ord]]ers].[IX]]1]"});
  TSQLIndex* key = AddIndex(*m.orders, "UQ", ikUniqueConstraint, {m.a});
  key->BuildDropScript("Orders", "dbo");
  EXPECT_EQ(key->DropScript, (Lines{"alter table [dbo].[Orders]", "  drop constraint [UQ]"}));
  key->BuildDropScript("Orders", "dbo");
  EXPECT_EQ(key->DropScript.size(), 2u);  // rebuilt, not appended
}

// dbo.Lines(OrderID, LineNo, Qty) referencing dbo.Orders(OrderID, LineNo);
// the target model has its own dbo.Orders.
struct KeyModel : ModelPair {
  // TempName _TmpTable_2 is the alias that BuildLookupExpression uses for the rows being looked
  // up. The target's Orders spells its first column 'orderid', and the lookup still joins on
  // OrderID while that column is present.
  KeyModel() {
    orders = AddTable(*source, "Orders");
    ordersId = AddColumn(*orders, "OrderID", "int", 4, false);
    ordersLine = AddColumn(*orders, "LineNo", "int", 4, false);
    lines = AddTable(*source, "Lines");
    lines->TempName = "_TmpTable_2";
    orderId = AddColumn(*lines, "OrderID", "int", 4, false);
    lineNo = AddColumn(*lines, "LineNo", "int", 4, false);
    qty = AddColumn(*lines, "Qty", "int");
    key = AddForeignKey(*lines, "FK_Lines_Orders", *orders, {orderId, lineNo}, {ordersId, ordersLine});
    targetOrders = AddTable(*target, "Orders");
    AddColumn(*targetOrders, "orderid", "int");
    AddColumn(*targetOrders, "LineNo", "int");
  }
  TSQLTable *orders, *lines, *targetOrders;
  TSQLField *ordersId, *ordersLine, *orderId, *lineNo, *qty;
  TForeignKey* key;
};

// The first line is 'alter table [dbo].[Lines]  add', with two spaces, or '... with nocheck add'
// when NotTrusted is set. The shared body follows, then the clauses for delete cascade, update
// cascade and not for replication, in that order and each only when its flag is set.
TEST(ForeignKeyCreateScript, TextsByFlags) {
  struct Case {
    const char* label;
    bool notTrusted, deleteCascade, updateCascade, notForReplication;
    Lines expected;
  };
  const Lines body{"  constraint [FK_Lines_Orders] foreign key", "  (", "    [OrderID],", "    [LineNo]",
                   "  ) references [dbo].[Orders] (", "    [OrderID],", "    [LineNo]", "  )"};
  auto with = [&](std::string first, Lines tail) {
    Lines lines{std::move(first)};
    Append(lines, body);
    Append(lines, tail);
    return lines;
  };
  const Case cases[] = {
      {"trusted, no cascades", false, false, false, false, with("alter table [dbo].[Lines]  add", {})},
      {"not trusted", true, false, false, false, with("alter table [dbo].[Lines]  with nocheck add", {})},
      {"all options", false, true, true, true,
       with("alter table [dbo].[Lines]  add", {"  on delete cascade", "  on update cascade", "  not for replication"})},
      {"update cascade only", false, false, true, false,
       with("alter table [dbo].[Lines]  add", {"  on update cascade"})},
  };
  for (const Case& c : cases) {
    KeyModel m;
    m.key->NotTrusted = c.notTrusted;
    m.key->DeleteCascade = c.deleteCascade;
    m.key->UpdateCascade = c.updateCascade;
    m.key->NotForReplication = c.notForReplication;
    // BuildCreateScript runs twice, and Definition must still hold a single script that agrees
    // with GetCreateScript.
    m.key->BuildCreateScript();
    m.key->BuildCreateScript();
    EXPECT_EQ(m.key->Definition, c.expected) << c.label;
    EXPECT_EQ(m.key->GetCreateScript(), c.expected) << c.label;
  }
}

// A rename made after setup is picked up by both builders, and the ] in FK]x is doubled.
// CreateScript[1] is the constraint line that comes right after the alter table line.
TEST(ForeignKeyScripts, DropScriptAndQuotedNames) {
  KeyModel m;
  m.key->Name = "FK]x";
  m.key->BuildDropScript(*m.lines);
  EXPECT_EQ(m.key->DropScript, (Lines{"alter table [dbo].[Lines]", "  drop constraint [FK]]x]"}));
  m.key->BuildCreateScript();
  EXPECT_EQ(m.key->CreateScript[1], "  constraint [FK]]x] foreign key");
}

// A one-sided key counts as checked only while the table it references is checked. Unchecking
// Orders makes IsChecked false, while the key's own Checked field stays true.
TEST(ForeignKeyIsChecked, FollowsTheReferencedTable) {
  KeyModel m;
  for (TCustomSQLObject* object : std::initializer_list<TCustomSQLObject*>{m.key, m.orders, m.lines})
    object->Status = osOneSideOnly;
  EXPECT_TRUE(m.key->IsChecked());
  m.orders->SetChecked(false);
  EXPECT_FALSE(m.key->IsChecked());
  EXPECT_TRUE(m.key->Checked);  // its own mark stays
}

// Each key column maps to the referenced column at its own position. Qty, which is outside the
// key, and a separate field named 'orderid' both give null.
TEST(ForeignKeyRefColumnFor, PairsByExactName) {
  KeyModel m;
  EXPECT_EQ(m.key->RefColumnFor(*m.orderId), m.ordersId);
  EXPECT_EQ(m.key->RefColumnFor(*m.lineNo), m.ordersLine);
  EXPECT_EQ(m.key->RefColumnFor(*m.qty), nullptr);
  TSQLField other;
  other.Name = "orderid";
  EXPECT_EQ(m.key->RefColumnFor(other), nullptr);
}

// The lookup selects the referenced column from the referenced table. Its where clause joins
// conditions with 'and', one for each key column pair that the target model's Orders still has,
// comparing the referenced table's column with the _TmpTable_2 column.
TEST(ForeignKeyLookupExpression, JoinsEveryKeyColumnTheCounterpartHas) {
  KeyModel m;
  EXPECT_EQ(m.key->BuildLookupExpression(*m.orderId),
            (Lines{"(select top 1 [OrderID]", "        from [dbo].[Orders]",
                   " where [dbo].[Orders].[OrderID] = _TmpTable_2.[OrderID]",
                   "         and [dbo].[Orders].[LineNo] = _TmpTable_2.[LineNo])"}));

  m.targetOrders->Fields.RemoveAt(1);  // the counterpart lacks LineNo: that condition is left out
  EXPECT_EQ(m.key->BuildLookupExpression(*m.lineNo),
            (Lines{"(select top 1 [LineNo]", "        from [dbo].[Orders]",
                   " where [dbo].[Orders].[OrderID] = _TmpTable_2.[OrderID])"}));

  m.targetOrders->Fields.RemoveAt(0);  // nothing left to join on
  EXPECT_TRUE(m.key->BuildLookupExpression(*m.orderId).empty());
}

// Qty is not in the key, and after the rename the target model has no table to pair with, so both
// lookups are empty.
TEST(ForeignKeyLookupExpression, EmptyWithoutCounterpartOrForAColumnOutsideTheKey) {
  KeyModel m;
  EXPECT_TRUE(m.key->BuildLookupExpression(*m.qty).empty());
  m.orders->Name = "Missing";  // the target model has no table of that name
  EXPECT_TRUE(m.key->BuildLookupExpression(*m.orderId).empty());
}

// BuildScripts takes the schema, the table name and the constraint text lines, and copies the text
// lines unchanged after the check line. In names each ] is doubled, while the quote in CK'] stays
// single because it sits inside brackets.
TEST(CheckConstraintScripts, WrapTheConstraintText) {
  KeyModel m;
  TCheckConstraint* check = m.lines->CheckConstraints.Emplace();
  check->Name = "CK_Qty";
  check->BuildScripts("dbo", "Lines", {"([Qty] > 0)"});
  EXPECT_EQ(check->CreateScript,
            (Lines{"alter table [dbo].[Lines] with nocheck add", "  constraint [CK_Qty] check", "([Qty] > 0)"}));
  EXPECT_EQ(check->DropScript, (Lines{"alter table [dbo].[Lines] drop", "  constraint [CK_Qty]"}));
  check->Name = "CK']";
  check->BuildScripts("o]", "T", {"(a > 0 and", " b > 0)"});
  EXPECT_EQ(check->CreateScript, (Lines{"alter table [o]]].[T] with nocheck add", "  constraint [CK']]] check",
                                        "(a > 0 and", " b > 0)"}));
}

// BuildColumnDefaults makes one TColumnDefault for each column that has a DefaultConstraintName,
// in column order, so LineNo comes before Qty. Each has the table as parent, the source model as
// database and no Owner, and Definition equals CreateScript. FindObject finds it with its name in
// other case and an empty owner string.
TEST(ColumnDefaults, OnePerColumnWithADefaultConstraint) {
  KeyModel m;
  m.qty->DefaultConstraintName = "DF_Lines_Qty";
  m.qty->DefaultText = "(1)";
  m.lineNo->DefaultConstraintName = "DF_Lines_LineNo";
  m.lineNo->DefaultText = "(0)";
  BuildColumnDefaults(*m.lines);
  ASSERT_EQ(m.lines->ColumnDefaults.size(), 2u);
  TColumnDefault* first = m.lines->ColumnDefaults[0];
  EXPECT_EQ(first->Name, "DF_Lines_LineNo");
  EXPECT_EQ(first->Parent, m.lines);
  EXPECT_EQ(first->Database, m.source);
  EXPECT_EQ(first->Owner, nullptr);
  EXPECT_EQ(first->CreateScript, (Lines{"alter table [dbo].[Lines] with nocheck add",
                                        "  constraint [DF_Lines_LineNo] default (0) for [LineNo]"}));
  EXPECT_EQ(first->DropScript, (Lines{"alter table [dbo].[Lines] drop", "  constraint [DF_Lines_LineNo]"}));
  EXPECT_EQ(first->Definition, first->CreateScript);
  EXPECT_EQ(m.source->FindObject<TColumnDefault>("df_lines_qty", ""), m.lines->ColumnDefaults[1]);
}

// A column of a user type is skipped only when that type has a bound default. Before type->Default
// is set, the constraint is still made; after that, none is. ColumnDefaults is cleared between the
// builds, so the second count comes from the second build alone.
TEST(ColumnDefaults, ColumnWhoseUserTypeHasABoundDefaultIsSkipped) {
  KeyModel m;
  auto* type = ModelPair::Add<TUserDefinedType>(*m.source, m.source->UserDefinedTypes, "Amount");
  auto* zero = ModelPair::Add<TDefault>(*m.source, m.source->Defaults, "Zero");
  m.qty->TypeName = "Amount";
  m.qty->IsUserType = true;
  m.qty->DefaultConstraintName = "DF_Qty";
  m.qty->DefaultText = "(0)";
  BuildColumnDefaults(*m.lines);
  EXPECT_EQ(m.lines->ColumnDefaults.size(), 1u);  // the type has no bound default yet

  m.lines->ColumnDefaults.Clear();
  type->Default = zero;
  BuildColumnDefaults(*m.lines);
  EXPECT_TRUE(m.lines->ColumnDefaults.empty());
}

// Each FullTextIndexed column gets one registration, in column order, named after the column and
// with the table's Owner. Both scripts call sp_fulltext_column with the bracketed table name and
// the column name as a literal with its quote doubled: it's becomes 'it''s'.
TEST(FullTextColumns, OneRegistrationPerIndexedColumn) {
  KeyModel m;
  m.qty->FullTextIndexed = true;
  m.lineNo->FullTextIndexed = true;
  m.lineNo->Name = "it's";
  BuildFullTextColumns(*m.lines);
  ASSERT_EQ(m.lines->FullTextColumns.size(), 2u);
  TFullTextColumn* first = m.lines->FullTextColumns[0];
  EXPECT_EQ(first->Column, m.lineNo);
  EXPECT_EQ(first->Name, "it's");
  EXPECT_EQ(first->Owner, m.lines->Owner);
  EXPECT_EQ(first->Parent, m.lines);
  EXPECT_EQ(first->CreateScript, Lines{"sp_fulltext_column '[dbo].[Lines]', 'it''s', 'add'"});
  EXPECT_EQ(first->DropScript, Lines{"sp_fulltext_column '[dbo].[Lines]', 'it''s', 'drop'"});
  EXPECT_EQ(m.lines->FullTextColumns[1]->CreateScript, Lines{"sp_fulltext_column '[dbo].[Lines]', 'Qty', 'add'"});
}

}  // namespace
}  // namespace dbv
