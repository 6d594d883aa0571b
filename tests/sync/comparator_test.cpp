#include <gtest/gtest.h>

#include <stdexcept>

#include "support/compare_fixture.h"

namespace dbv {
namespace {

using testing::ComparePair;
using enum TCompareOption;
using enum TEncryptOption;

const TCompareOptions kDefaultCompare = DefaultCompareOptions();

TSQLStoredProcedure* AddProcedure(TCustomSQLDatabase& db, const std::string& name, const Lines& text,
                                  const std::string& owner = "dbo") {
  return ComparePair::AddScripted<TSQLStoredProcedure>(db, db.StoredProcedures, name, text, owner);
}

// A table with one int column "id" on each side.
struct TablePair : ComparePair {
  TablePair() {
    s = AddTable(*source, "T");
    t = AddTable(*target, "T");
    AddColumn(*s, "id");
    AddColumn(*t, "id");
  }
  TSQLTable* s;
  TSQLTable* t;
};

TEST(Comparator, NamesAndOwnersDifferingOnlyInCasePair) {
  ComparePair m;
  TSQLTable* s = ComparePair::AddTable(*m.source, "Orders", "dbo");
  TSQLTable* t = ComparePair::AddTable(*m.target, "ORDERS", "dbo");
  ComparePair::AddColumn(*s, "Id");
  ComparePair::AddColumn(*t, "ID");
  TSQLStoredProcedure* p = AddProcedure(*m.source, "GetOrders", {"create procedure GetOrders as select 1"});
  TSQLStoredProcedure* q = AddProcedure(*m.target, "getorders", {"create procedure GetOrders as select 1"});
  m.target->Users.FindUser("dbo")->Name = "DBO";
  ASSERT_TRUE(m.comparator.Compare());
  EXPECT_TRUE(m.comparator.TablePairs.empty());
  EXPECT_TRUE(m.comparator.ProcedurePairs.empty());
  for (TCustomSQLObject* o : std::initializer_list<TCustomSQLObject*>{s, t, p, q}) EXPECT_EQ(o->Status, osEqual) << o->Name;
  EXPECT_EQ(s->Differences, 0);
}

TEST(Comparator, TableWhoseOnlyDifferencesAreConstraintsOrBindingsIsEqual) {
  struct Case {
    const char* name;
    void (*add)(TSQLTable& s, TSQLTable& t);
  } cases[] = {
      {"check constraint",
       [](TSQLTable& s, TSQLTable& t) {
         ComparePair::AddChild<TCheckConstraint>(s, s.CheckConstraints, "ck", {"check (id > 0)"});
         ComparePair::AddChild<TCheckConstraint>(t, t.CheckConstraints, "ck", {"check (id > 1)"});
       }},
      {"bound rule",
       [](TSQLTable& s, TSQLTable&) { ComparePair::AddChild<TBindRule>(s, s.BindRules, "r", {"sp_bindrule"}); }},
      {"bound default",
       [](TSQLTable&, TSQLTable& t) {
         TBindDefault* d = t.BindDefaults.Emplace();
         d->Name = "d";
         d->SetDatabase(t.Database);
       }},
  };
  for (const Case& c : cases) {
    TablePair m;
    c.add(*m.s, *m.t);
    m.comparator.Compare();
    EXPECT_EQ(m.s->Status, osEqual) << c.name;
    EXPECT_EQ(m.s->Differences, 0) << c.name;
    EXPECT_EQ(m.t->Differences, 0) << c.name;
    EXPECT_TRUE(m.comparator.TablePairs.empty()) << c.name;
  }
}

TEST(Comparator, ChildListsSetTheirBitsAndKeepTheTablePair) {
  struct Case {
    const char* name;
    void (*add)(TSQLTable& s, TSQLTable& t);
    std::uint16_t expected;
  } cases[] = {
      {"index",
       [](TSQLTable& s, TSQLTable& t) {
         ComparePair::AddChild<TSQLIndex>(s, s.Indexes, "ix", {})->FillFactor = 90;
         ComparePair::AddChild<TSQLIndex>(t, t.Indexes, "ix", {})->FillFactor = 80;
       },
       tdIndexes},
      {"trigger only in target",
       [](TSQLTable&, TSQLTable& t) { ComparePair::AddChild<TTrigger>(t, t.Triggers, "tr", {"create trigger"}); },
       tdTriggers},
      {"foreign key and check constraint",
       [](TSQLTable& s, TSQLTable& t) {
         ComparePair::AddChild<TForeignKey>(s, s.ForeignKeys, "fk", {"fk"});
         ComparePair::AddChild<TCheckConstraint>(t, t.CheckConstraints, "ck", {"ck"});
       },
       tdForeignKeys | tdConstraintsAndBindings},
      {"column default", [](TSQLTable& s, TSQLTable&) {
         ComparePair::AddChild<TColumnDefault>(s, s.ColumnDefaults, "df", {"df"}); },
       tdColumnDefaults},
      {"full-text column", [](TSQLTable& s, TSQLTable&) {
         ComparePair::AddChild<TFullTextColumn>(s, s.FullTextColumns, "c", {"c"}); },
       tdFullTextColumns},
  };
  for (const Case& c : cases) {
    TablePair m;
    c.add(*m.s, *m.t);
    m.comparator.Compare();
    EXPECT_EQ(m.s->Differences, c.expected) << c.name;
    EXPECT_EQ(m.s->Status, osDifferent) << c.name;
    ASSERT_EQ(m.comparator.TablePairs.size(), 1u) << c.name;
    EXPECT_EQ(m.comparator.TablePairs[0][0], m.s);
    EXPECT_EQ(m.comparator.TablePairs[0][1], m.t);
  }
}

TEST(Comparator, OneSideTablesHaveBitEightAndTheBitsOfTheirChildren) {
  ComparePair m;
  TSQLTable* s = ComparePair::AddTable(*m.source, "OnlySource");
  TSQLIndex* ix = ComparePair::AddChild<TSQLIndex>(*s, s->Indexes, "ix", {"ix"});
  TTrigger* tr = ComparePair::AddChild<TTrigger>(*s, s->Triggers, "tr", {"tr"});
  TSQLTable* t = ComparePair::AddTable(*m.target, "OnlyTarget");
  m.comparator.Compare();
  EXPECT_EQ(s->Status, osOneSideOnly);
  EXPECT_EQ(s->Differences, tdConstraintsAndBindings | tdIndexes | tdTriggers);
  EXPECT_EQ(ix->Status, osOneSideOnly);
  EXPECT_EQ(tr->Status, osOneSideOnly);
  EXPECT_EQ(s->Indexes.Pairs.size(), 1u);
  EXPECT_EQ(t->Status, osOneSideOnly);
  EXPECT_EQ(t->Differences, tdConstraintsAndBindings);
  ASSERT_EQ(m.comparator.TablePairs.size(), 2u);
  EXPECT_EQ(m.comparator.TablePairs[0][0], s);
  EXPECT_EQ(m.comparator.TablePairs[0][1], nullptr);
  EXPECT_EQ(m.comparator.TablePairs[1][0], nullptr);
  EXPECT_EQ(m.comparator.TablePairs[1][1], t);
}

TEST(Comparator, ColumnDifferenceFlags) {
  struct Case {
    const char* name;
    void (*change)(TSQLField& f);
    std::uint32_t expected;
  } cases[] = {
      {"none", [](TSQLField&) {}, 0},
      {"data type", [](TSQLField& f) { f.DataType = 12; }, fdDataType},
      {"length", [](TSQLField& f) { f.Length = 8; }, fdLength},
      {"precision and scale", [](TSQLField& f) { f.Precision = 5, f.Scale = 2; }, fdPrecision | fdScale},
      {"nullable", [](TSQLField& f) { f.Nullable = true; }, fdNullable},
      {"default text", [](TSQLField& f) { f.DefaultText = "(0)"; }, fdDefaultText},
      {"identity", [](TSQLField& f) { f.IdentitySeed = 1, f.IdentityIncrement = 1; },
       fdIdentity | fdIdentitySeed | fdIdentityIncrement},
      {"rowguidcol", [](TSQLField& f) { f.IsRowGuidCol = true; }, fdRowGuidCol},
      {"position", [](TSQLField& f) { f.OrdinalPosition = 7; }, fdOrdinalPosition},
      {"ansi padding", [](TSQLField& f) { f.AnsiPadding = false; }, fdAnsiPadding},
      {"user type over another base type",
       [](TSQLField& f) { f.TypeName = "MyType", f.SqlTypeName = "bigint", f.IsUserType = true; },
       fdUserTypeName},
  };
  for (const Case& c : cases) {
    TablePair m;
    TSQLField* a = m.s->Fields[0];
    TSQLField* b = m.t->Fields[0];
    if (std::string(c.name).starts_with("user type")) a->TypeName = "mytype", a->IsUserType = true;
    c.change(*b);
    m.comparator.Compare();
    EXPECT_EQ(a->DiffFlags, c.expected) << c.name;
    EXPECT_EQ(b->DiffFlags, c.expected) << c.name;
    EXPECT_EQ(m.s->Differences, c.expected ? tdStructure : 0) << c.name;
  }
}

TEST(Comparator, MissingColumnMarksItAndBothTables) {
  TablePair m;
  TSQLField* extra = ComparePair::AddColumn(*m.t, "extra");
  m.comparator.Compare();
  EXPECT_EQ(extra->Status, osOneSideOnly);
  EXPECT_EQ(extra->DiffFlags, fdMissing);
  EXPECT_EQ(m.s->Differences, tdStructure);
  EXPECT_EQ(m.t->Differences, tdStructure);
  EXPECT_EQ(m.s->Status, osDifferent);
}

// Columns are matched by trimmed name without regard to ASCII case, the
// first column of a name winning, whether the table is narrow (searched in
// place) or wide (searched through a table of names); the target lists its
// columns in the opposite order.
TEST(Comparator, ColumnsAreMatchedByNameInNarrowAndWideTables) {
  for (int width : {3, 40}) {
    SCOPED_TRACE("width " + std::to_string(width));
    ComparePair m;
    TSQLTable* s = m.AddTable(*m.source, "T");
    TSQLTable* t = m.AddTable(*m.target, "T");
    auto name = [](int i) { return "c" + std::to_string(i); };
    for (int i = 0; i < width; ++i) ComparePair::AddColumn(*s, name(i))->OrdinalPosition = i + 1;
    TSQLField* twin = ComparePair::AddColumn(*t, "C2", "int", 8);  // the first "c2" of the target
    twin->OrdinalPosition = 3;
    for (int i = width; i-- > 0;) {
      TSQLField* field = ComparePair::AddColumn(*t, i == 1 ? "  C1 " : name(i), "int", i == 0 ? 2 : 4);
      field->OrdinalPosition = i + 1;
    }
    TSQLField* extra = ComparePair::AddColumn(*t, "extra");
    m.comparator.Compare();
    EXPECT_EQ(s->Fields[0]->DiffFlags, fdLength);
    EXPECT_EQ(s->Fields[1]->DiffFlags, 0u);
    EXPECT_EQ(s->Fields[1]->Status, osUndecided);
    // Both target columns "c2" meet the source's on the way back; the equal
    // one comes later and writes its flags last.
    EXPECT_EQ(s->Fields[2]->DiffFlags, 0u);
    EXPECT_EQ(twin->DiffFlags, fdLength);
    for (int i = 3; i < width; ++i) EXPECT_EQ(s->Fields[static_cast<std::size_t>(i)]->DiffFlags, 0u) << name(i);
    EXPECT_EQ(extra->DiffFlags, fdMissing);
    EXPECT_EQ(extra->Status, osOneSideOnly);
    EXPECT_EQ(s->Differences, tdStructure);
  }
}

TEST(Comparator, CollationIsComparedOnlyWithCoCollateAboveLevel70) {
  struct Case {
    int level;
    bool collate;
    bool flagged;
  } cases[] = {{80, true, true}, {80, false, false}, {70, true, false}};
  for (const Case& c : cases) {
    ComparePair m(c.level);
    TSQLTable* s = ComparePair::AddTable(*m.source, "T");
    TSQLTable* t = ComparePair::AddTable(*m.target, "T");
    ComparePair::AddColumn(*s, "c", "varchar", 10)->Collation = "Latin1_General_CI_AS";
    ComparePair::AddColumn(*t, "c", "varchar", 10)->Collation = "Latin1_General_BIN";
    m.source->Collation = "Latin1_General_CI_AS";
    m.target->Collation = "Latin1_General_BIN";
    ComparePair::AddScripted<TCollateScript>(*m.source, m.source->CollateScripts, "Latin1_General_CI_AS", {"a"}, "");
    ComparePair::AddScripted<TCollateScript>(*m.target, m.target->CollateScripts, "Latin1_General_CI_AS", {"b"}, "");
    TCompareOptions options = kDefaultCompare;
    options.Set(coCollate, c.collate);
    m.SetOptions(options);
    m.comparator.Compare();
    std::string label = std::to_string(c.level) + (c.collate ? " collate" : "");
    EXPECT_EQ(s->Fields[0]->DiffFlags, c.flagged ? fdCollation : 0u) << label;
    EXPECT_EQ(m.comparator.CollationPairs.size(), c.flagged ? 1u : 0u) << label;
    EXPECT_EQ(m.comparator.GetOptions().CompareOptions.Contains(coCollate), c.collate && c.level == 80) << label;
  }
}

TEST(Comparator, EncryptionRule) {
  struct Case {
    bool sourceEncrypted, targetEncrypted, requested;
    int targetVersion;
    double targetDate;
    TCompareStatus expected;
  } cases[] = {
      {true, true, false, 1, 10, osEqual},
      {true, false, false, 1, 10, osDifferent},
      {true, false, true, 1, 10, osDifferent},
      {false, true, false, 1, 10, osDifferent},
      {false, true, true, 1, 10, osEqual},
      {false, true, true, 2, 10, osDifferent},   // schema versions differ
      {false, true, true, 1, 5, osDifferent},    // source created later
      {false, false, true, 1, 10, osDifferent},  // a plain target must become encrypted
      {false, false, false, 1, 10, osEqual},
  };
  for (const Case& c : cases) {
    ComparePair m;
    TSQLStoredProcedure* p = AddProcedure(*m.source, "p", {"create procedure p as select 1"});
    TSQLStoredProcedure* q = AddProcedure(*m.target, "p", {"create procedure p as select 1"});
    p->Encrypted = c.sourceEncrypted;
    q->Encrypted = c.targetEncrypted;
    p->SchemaVersion = 1;
    q->SchemaVersion = c.targetVersion;
    p->CreateDate = 10;
    q->CreateDate = c.targetDate;
    m.SetOptions(kDefaultCompare, c.requested ? TEncryptOptions{eoProcedures} : TEncryptOptions{});
    m.comparator.Compare();
    std::string label = std::string(c.sourceEncrypted ? "enc" : "plain") + "/" +
                        (c.targetEncrypted ? "enc" : "plain") + (c.requested ? " requested" : "") + " v" +
                        std::to_string(c.targetVersion) + " d" + std::to_string(c.targetDate);
    EXPECT_EQ(p->Status, c.expected) << label;
    EXPECT_EQ(q->Status, c.expected) << label;
    EXPECT_EQ(m.comparator.ProcedurePairs.size(), c.expected == osEqual ? 0u : 1u) << label;
  }
}

TEST(Comparator, FileGroupsWithCoFGNames) {
  struct Case {
    const char* name;
    TCompareOptions options;
    const char* targetName;
    std::uint8_t expected;
  } cases[] = {
      {"names only", {coFileGroupAware, coFGNames, coIgnoreCase}, "DATA", 0},
      {"names only, case counts", {coFileGroupAware, coFGNames}, "Data", gdFiles},
      {"names only, case ignored", {coFileGroupAware, coFGNames, coIgnoreCase}, "Data", 0},
      {"files compared", {coFileGroupAware}, "DATA", gdFiles},
  };
  for (const Case& c : cases) {
    ComparePair m;
    TFileGroup* g = ComparePair::AddFileGroup(*m.source, "DATA");
    TFileGroup* h = ComparePair::AddFileGroup(*m.target, c.targetName);
    ComparePair::AddFile(*g, "data1", "c:\\data1.ndf");
    ComparePair::AddFile(*h, "data2", "c:\\data2.ndf");
    m.SetOptions(c.options);
    m.comparator.Compare();
    EXPECT_EQ(g->Differences, c.expected) << c.name;
    EXPECT_EQ(m.comparator.FileGroupPairs.size(), c.expected ? 1u : 0u) << c.name;
    EXPECT_EQ(g->Files.Pairs.size(), c.expected ? 2u : 0u) << c.name;
  }
}

TEST(Comparator, OneSideFileGroupAndFilesNeedingPaths) {
  ComparePair m;
  m.source->Server.MachineName = m.target->Server.MachineName = "HOST";
  TFileGroup* g = ComparePair::AddFileGroup(*m.source, "NEW");
  TSQLFile* same = ComparePair::AddFile(*g, "a", "c:\\a.ndf");
  TSQLFile* renamed = ComparePair::AddFile(*g, "b", "c:\\b.ndf");
  renamed->PhysicalName = "d:\\b.ndf";
  TSQLFile* bad = ComparePair::AddFile(*g, "c", "c:\\[c].ndf");
  bad->PhysicalName = "d:\\[c].ndf";
  m.SetOptions({coFileGroupAware});
  m.comparator.Compare();
  EXPECT_EQ(g->Status, osOneSideOnly);
  EXPECT_EQ(g->Differences, gdOneSide | gdFiles);
  TSQLFileRefs& files = m.comparator.FilesNeedingPaths();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], same);
  EXPECT_EQ(files[1], bad);
  m.SetOptions({});
  EXPECT_TRUE(m.comparator.FilesNeedingPaths().empty());
}

TEST(Comparator, ExtendedPropertiesArePairedByTheirKeys) {
  TablePair m;
  TExtendedProperty* a = ComparePair::AddProperty(*m.s, "MS_Description", "Orders");
  TExtendedProperty* b = ComparePair::AddProperty(*m.t, "ms_description", "ORDERS");
  TExtendedProperty* onColumn = ComparePair::AddProperty(*m.s, "MS_Description", "key", "COLUMN", "id");
  TExtendedProperty* otherColumn = ComparePair::AddProperty(*m.t, "MS_Description", "key", "COLUMN", "code");
  m.SetOptions({coIgnoreCase});
  m.comparator.Compare();
  EXPECT_EQ(a->Status, osEqual);
  EXPECT_EQ(b->Status, osEqual);
  EXPECT_EQ(onColumn->Status, osOneSideOnly);
  EXPECT_EQ(otherColumn->Status, osOneSideOnly);
  EXPECT_EQ(m.comparator.ExtendedPropertyPairs.size(), 2u);
  EXPECT_EQ(m.s->Status, osEqual);  // equal, kept for its differing properties
  ASSERT_EQ(m.comparator.TablePairs.size(), 1u);

  m.SetOptions({});
  m.comparator.Compare();
  EXPECT_EQ(a->Status, osDifferent);
  EXPECT_EQ(m.comparator.ExtendedPropertyPairs.size(), 3u);
}

TEST(Comparator, ExtendedPropertiesAreNotComparedAtLevel70) {
  ComparePair m(70);
  TSQLTable* s = ComparePair::AddTable(*m.source, "T");
  ComparePair::AddProperty(*s, "p", "v");
  m.comparator.Compare();
  EXPECT_TRUE(m.comparator.ExtendedPropertyPairs.empty());
}

TEST(Comparator, OnlyCompareAndEncryptOptionsNeedANewComparison) {
  ComparePair m;
  TSQLStoredProcedure* p = AddProcedure(*m.source, "p", {"select 1"});
  AddProcedure(*m.target, "p", {"SELECT 1"});
  EXPECT_TRUE(m.comparator.Compare());
  EXPECT_EQ(p->Status, osEqual);
  EXPECT_FALSE(m.comparator.Compare());
  EXPECT_EQ(m.comparator.ComparatorState, csDone);

  ComparisonOptions options = m.comparator.Options;
  options.ScriptOptions = TScriptOptions{TScriptOption::soScriptTables};
  m.comparator.SetOptions(options);
  EXPECT_FALSE(m.comparator.Compare());
  EXPECT_EQ(p->Status, osEqual);

  options.CompareOptions.Exclude(coIgnoreCase);
  m.comparator.SetOptions(options);
  EXPECT_TRUE(m.comparator.Compare());
  EXPECT_EQ(p->Status, osDifferent);
  EXPECT_EQ(m.comparator.ProcedurePairs.size(), 1u);

  options.EncryptOptions = {eoViews};
  m.comparator.SetOptions(options);
  EXPECT_TRUE(m.comparator.Compare());
}

TEST(Comparator, ComparingAgainClassifiesAsAFirstComparison) {
  TablePair m;
  ComparePair::AddChild<TCheckConstraint>(*m.s, m.s->CheckConstraints, "ck", {"check (id > 0)"});
  m.comparator.Compare();
  m.SetOptions({coIgnoreComments});
  ASSERT_TRUE(m.comparator.Compare());
  EXPECT_EQ(m.s->Status, osEqual);
  EXPECT_EQ(m.s->Differences, 0);
  EXPECT_TRUE(m.comparator.TablePairs.empty());
}

TEST(Comparator, EachComparatorUsesItsOwnOptions) {
  ComparePair a, b;
  for (ComparePair* m : {&a, &b}) {
    AddProcedure(*m->source, "p", {"select 1"});
    AddProcedure(*m->target, "p", {"SELECT 1"});
  }
  a.SetOptions({coIgnoreCase});
  b.SetOptions({});
  a.comparator.Compare();
  b.comparator.Compare();
  EXPECT_TRUE(a.comparator.ProcedurePairs.empty());
  EXPECT_EQ(b.comparator.ProcedurePairs.size(), 1u);
}

class FailingProcedure : public TSQLStoredProcedure {
 public:
  Lines& GetCompareText() override { throw std::runtime_error("text unavailable"); }
};

TEST(Comparator, StateIsDoneAlsoWhenAnExceptionPasses) {
  ComparePair m;
  ComparePair::AddScripted<FailingProcedure>(*m.source, m.source->StoredProcedures, "p", {"x"});
  AddProcedure(*m.target, "p", {"x"});
  EXPECT_THROW(m.comparator.Compare(), std::runtime_error);
  EXPECT_EQ(m.comparator.ComparatorState, csDone);

  TDatabaseComparator empty;
  EXPECT_THROW(empty.Compare(), std::runtime_error);
  EXPECT_EQ(empty.ComparatorState, csDone);
}

TEST(Comparator, FunctionsAreComparedOnlyAboveLevel70) {
  for (int level : {70, 80}) {
    ComparePair m(level);
    ComparePair::AddScripted<TFunction>(*m.source, m.source->Functions, "f", {"create function f"});
    m.comparator.Compare();
    EXPECT_EQ(m.comparator.FunctionPairs.size(), level == 80 ? 1u : 0u) << level;
  }
}

TEST(Comparator, ViewDifferences) {
  ComparePair m;
  TView* same = ComparePair::AddScripted<TView>(*m.source, m.source->Views, "same", {"create view same as select 1"});
  ComparePair::AddScripted<TView>(*m.target, m.target->Views, "same", {"create view same as select 1"});
  TView* text = ComparePair::AddScripted<TView>(*m.source, m.source->Views, "text", {"create view text as select 1"});
  ComparePair::AddScripted<TView>(*m.target, m.target->Views, "text", {"create view text as select 2"});
  TView* indexed = ComparePair::AddScripted<TView>(*m.source, m.source->Views, "ix", {"create view ix as select 1"});
  ComparePair::AddScripted<TView>(*m.target, m.target->Views, "ix", {"create view ix as select 1"});
  ComparePair::AddChild<TSQLIndex>(*indexed, indexed->Indexes, "i", {"i"});
  TView* alone = ComparePair::AddScripted<TView>(*m.target, m.target->Views, "alone", {"create view alone"});
  m.comparator.Compare();
  EXPECT_EQ(same->Differences, 0);
  EXPECT_EQ(same->Status, osEqual);
  EXPECT_EQ(text->Differences, vdText);
  EXPECT_EQ(indexed->Differences, vdIndexes);
  EXPECT_EQ(alone->Differences, vdOneSide);
  EXPECT_EQ(alone->Status, osOneSideOnly);
  EXPECT_EQ(m.comparator.ViewPairs.size(), 3u);
}

TEST(Comparator, IsIdentityValue) {
  struct Case {
    int keyOrdinal;
    Lines value;
    bool expected;
  } cases[] = {{1, {"  <IDENTITY> "}, true}, {0, {"<identity>"}, false}, {1, {}, false}, {1, {"0", "<identity>"}, false}};
  for (const Case& c : cases) {
    TSQLField f;
    f.PrimaryKeyOrdinal = c.keyOrdinal;
    f.NewValue = c.value;
    EXPECT_EQ(TDatabaseComparator::IsIdentityValue(f), c.expected) << c.keyOrdinal;
  }
}

}  // namespace
}  // namespace dbv
