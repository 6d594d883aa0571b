/*
 * Tests the dependency model. It covers the name search that finds an object name in a definition
 * and reports the qualifier before each hit, and the owner rules ReferencesObject applies to those
 * qualifiers. It also covers how server and found dependencies are recorded into DependsOn and
 * Dependents, the pending check against the source and target models, and the depth-first walk
 * over dependents. Most tests add tables and views to the source side, run
 * DetermineFoundDependencies and compare the lists it filled. A randomized test checks
 * ReferencesObject against a plain restatement of the owner rules built on FindNameOccurrences.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/database.h"
#include "model/dependencies.h"
#include "support/model_fixture.h"

namespace dbv {
namespace {

using testing::ModelPair;
using testing::TestDatabase;

// A model pair whose comparator counts found dependencies, with the users
// joe and sales on both sides.
struct DependencyModel : ModelPair {
  // Level 80 is above 70, where found dependencies also enter Dependents. The depends option is
  // switched on so FindDependency also counts found entries. Both users exist on each side so
  // views and tables can be owned by either.
  explicit DependencyModel(int level = 80) : ModelPair(level) {
    comparator.Options.CompareOptions.Include(TCompareOption::coUseDependsAlgorithm);
    for (TestDatabase* db : {source, target}) {
      AddUser(*db, "joe");
      AddUser(*db, "sales");
    }
  }

  // Adds a view to the given side with a definition of one line holding text.
  TView* View(TCustomSQLDatabase& db, const std::string& name, const std::string& owner, const std::string& text) {
    auto* view = Add<TView>(db, db.Views, name, owner);
    view->Definition = {text};
    return view;
  }
  // Tables default to owner dbo, the owner an unqualified name also falls back to under the owner
  // rules.
  TSQLTable* Table(TCustomSQLDatabase& db, const std::string& name, const std::string& owner = "dbo") {
    return Add<TSQLTable>(db, db.Tables, name, owner);
  }
};

// Flattens a holder list to its objects so a whole list, with its order, is compared in one
// EXPECT_EQ.
std::vector<TCustomSQLObject*> ItemsOf(const TBoundedObjList& list) {
  std::vector<TCustomSQLObject*> items;
  for (const auto& holder : list) items.push_back(holder->Item);
  return items;
}

// Each case gives a text, whether "Orders" is found as a whole name regardless of case, and the
// lower-cased qualifiers seen before the hits, where an empty one marks an unqualified hit.
// Brackets are dropped, blanks around the dot are allowed, and unbracketed a.dbo stays whole while
// [a].[dbo] gives dbo. Hits inside longer words, after # or @, or in quotes do not count. After
// "sales.orders," the unqualified orders is not reported, but after "sales.orders ," it is.
TEST(NameSearch, QualifiersOfTheOccurrences) {
  struct Case {
    std::string text;
    bool found;
    std::set<std::string> qualifiers;
  } cases[] = {
      {"select * from orders", true, {""}},
      {"select * from dbo.orders", true, {"dbo"}},
      {"select * from [dbo].[orders]", true, {"dbo"}},
      {"select * from dbo.[orders]", true, {"dbo"}},
      {"select * from [dbo].orders", true, {"dbo"}},
      {"select * from DBO.ORDERS", true, {"dbo"}},
      {"select * from sales . orders", true, {"sales"}},
      {"select * from a.dbo.orders", true, {"a.dbo"}},
      {"select * from [a].[dbo].[orders]", true, {"dbo"}},
      {"select (dbo.orders)", true, {"(dbo"}},  // an unbracketed qualifier runs back to a blank
      {"select * from orders o join dbo.orders p on 1=1 join joe.orders", true, {"", "dbo", "joe"}},
      {"select * from orders_hist, xorders, #orders, @orders where a = 'orders'", false, {}},
      {"select \"orders\" from t", false, {}},
      {"orders x", false, {}},                        // the very first character of the text
      {"select * from sales.orders, orders", true, {"sales"}},   // next one starts 8 characters on
      {"select * from sales.orders , orders", true, {"", "sales"}},
      {"select * from", false, {}},
  };
  for (const Case& c : cases) {
    // Seeded with a stale entry to show the call clears the set before filling it, also when
    // nothing is found.
    std::set<std::string> qualifiers{"stale"};
    EXPECT_EQ(FindNameOccurrences(c.text, "Orders", qualifiers), c.found) << c.text;
    EXPECT_EQ(qualifiers, c.qualifiers) << c.text;
  }
  std::set<std::string> qualifiers;
  // An empty name is never found.
  EXPECT_FALSE(FindNameOccurrences("select * from orders", "", qualifiers));
}

// The position is the 1-based start of the name. For example, 10 in "from dbo.orders " is the
// first o of orders, and reading back from there past the dot gives dbo.
TEST(NameSearch, QualifierBeforeLooksBackFromThePosition) {
  EXPECT_EQ(QualifierBefore("from dbo.orders ", 10), "dbo");
  EXPECT_EQ(QualifierBefore("dbo.orders ", 5), "dbo");  // reaches the start of the text
  EXPECT_EQ(QualifierBefore("from orders ", 6), "");
  EXPECT_EQ(QualifierBefore("orders ", 1), "");
}

// Each case pairs a view owner and name with a table owner. A qualified hit must name the table's
// owner. An unqualified hit matches a table of the view's own owner, or a dbo table unless the
// view carries the table's name. [a].[dbo] counts as dbo but a.dbo does not, so only the second
// join of the a.dbo case matches.
TEST(References, OwnerRulesOfQualifiedAndUnqualifiedNames) {
  struct Case {
    std::string viewOwner, viewName, text, tableOwner;
    bool expected;
  } cases[] = {
      {"dbo", "v", "select * from orders", "dbo", true},
      {"dbo", "v", "select * from dbo.orders", "dbo", true},
      {"dbo", "v", "select * from [dbo].[orders]", "dbo", true},
      {"dbo", "v", "select * from [dbo].orders", "dbo", true},
      {"dbo", "v", "SELECT * FROM DBO.ORDERS", "dbo", true},
      {"joe", "v", "select * from orders", "joe", true},
      {"joe", "v", "select * from orders", "dbo", true},
      {"joe", "v", "select * from orders", "sales", false},
      {"joe", "Orders", "select * from orders", "dbo", false},  // a view named like the table
      {"joe", "v", "select * from sales.orders", "sales", true},
      {"joe", "v", "select * from sales.orders", "joe", false},
      {"joe", "v", "select * from sales.orders", "dbo", false},
      {"dbo", "v", "select * from [a].[dbo].[orders]", "dbo", true},
      {"dbo", "v", "select * from a.dbo.orders", "dbo", false},
      {"dbo", "v", "select * from a.dbo.orders join dbo.orders x on 1=1", "dbo", true},
      {"dbo", "v", "select * from orders_hist, xorders, #orders, @orders where x = 'orders'", "dbo", false},
      {"dbo", "v", "orders", "dbo", false},
      {"dbo", "v", "select (dbo.orders)", "dbo", false},  // its qualifier reads (dbo
      {"dbo", "v", "select /* orders */ 1 -- orders", "dbo", false},  // comments are not searched
  };
  for (const Case& c : cases) {
    // A fresh model per case, so tables and views of earlier cases cannot match.
    DependencyModel m;
    TSQLTable* table = m.Table(*m.source, "orders", c.tableOwner);
    TView* view = m.View(*m.source, c.viewName, c.viewOwner, c.text);
    EXPECT_EQ(view->ReferencesObject(table), c.expected) << c.viewOwner << " " << c.text << " / " << c.tableOwner;
  }
}

TEST(References, AnObjectNeverRefersToItself) {
  DependencyModel m;
  TView* view = m.View(*m.source, "v", "dbo", "create view v as select * from dbo.v");
  // The definition names dbo.v, yet the view never counts as referring to itself.
  EXPECT_FALSE(view->ReferencesObject(view));
  EXPECT_FALSE(view->ReferencesObject(nullptr));
}

// A name with a blank is found in its bracketed form, and a name starting with a non-ASCII capital
// is found in lower case.
TEST(References, NameWithNonWordCharactersIsStillFound) {
  DependencyModel m;
  TSQLTable* table = m.Table(*m.source, "order details");
  TView* view = m.View(*m.source, "v", "dbo", "select * from [dbo].[order details]");
  EXPECT_TRUE(view->ReferencesObject(table));
  table->Name = "Ärger";
  TView* other = m.View(*m.source, "w", "dbo", "select * from ärger");
  EXPECT_TRUE(other->ReferencesObject(table));
}

// The view keeps prepared forms of its definition. Both are cleared along with the change, so the
// next search builds them from the new text.
TEST(References, ChangedDefinitionIsSearchedAfresh) {
  DependencyModel m;
  TSQLTable* table = m.Table(*m.source, "orders");
  TView* view = m.View(*m.source, "v", "dbo", "select * from customers");
  EXPECT_FALSE(view->ReferencesObject(table));
  view->Definition = {"select * from orders"};
  view->NormalizedDefinition.clear();
  view->NormalizedDefinitionText.clear();
  EXPECT_TRUE(view->ReferencesObject(table));
}

// Setting the schema-bound flag on a server record makes it the only entry.
// DetermineFoundDependencies adds no found entry for the same table, and the table's Dependents
// lists the view.
TEST(Recording, SchemaBoundViewComesFromTheServerRecordsOnly) {
  DependencyModel m;
  TSQLTable* table = m.Table(*m.source, "orders");
  TView* view = m.View(*m.source, "v", "dbo", "create view v with schemabinding as select a from dbo.orders");
  view->RecordServerDependency(table, true);
  DetermineFoundDependencies(*m.source);
  ASSERT_EQ(view->DependsOn.Count(), 1u);
  EXPECT_TRUE(view->DependsOn[0]->FromSysDepends);
  EXPECT_EQ(ItemsOf(table->Dependents), std::vector<TCustomSQLObject*>{view});
  // FindDependency returns the matched object itself.
  EXPECT_EQ(view->FindDependency(table), table);
}

TEST(Recording, ServerRecordThatIsNotSchemaBoundLeavesDependentsAlone) {
  DependencyModel m;
  TSQLTable* table = m.Table(*m.source, "orders");
  TView* view = m.View(*m.source, "v", "dbo", "select a from orders");
  // With the flag false the record enters DependsOn only.
  view->RecordServerDependency(table, false);
  EXPECT_EQ(view->DependsOn.Count(), 1u);
  EXPECT_EQ(table->Dependents.Count(), 0u);
}

// At level 70 a found dependency is still recorded in DependsOn, but only at 80 does the view also
// enter the table's Dependents.
TEST(Recording, FoundDependenciesEnterDependentsAboveLevel70Only) {
  for (int level : {70, 80}) {
    DependencyModel m(level);
    TSQLTable* table = m.Table(*m.source, "orders");
    TView* view = m.View(*m.source, "v", "dbo", "select a from orders");
    DetermineFoundDependencies(*m.source);
    ASSERT_EQ(ItemsOf(view->DependsOn), std::vector<TCustomSQLObject*>{table}) << level;
    EXPECT_FALSE(view->DependsOn[0]->FromSysDepends);
    EXPECT_EQ(table->Dependents.Count(), level > 70 ? 1u : 0u) << level;
  }
}

// The view names a function through dbo.f, another view in a subquery, the table and a procedure
// after exec. Its DependsOn comes out as table, view, function, procedure, by kind rather than by
// place in the text. The table's Dependents follow the same step order: view, function, then
// column default.
TEST(Recording, StepComparesViewsFunctionsAndColumnDefaultsWithEveryKindInOrder) {
  DependencyModel m;
  auto& db = *m.source;
  TSQLTable* table = m.Table(db, "orders");
  TView* view = m.View(db, "v", "dbo", "select dbo.f(a), (select 1 from w) from orders exec p");
  TView* w = m.View(db, "w", "dbo", "select 1 x");
  auto* function = ModelPair::Add<TFunction>(db, db.Functions, "f");
  function->Definition = {"create function f() returns int as begin return (select count(*) from orders) end"};
  auto* procedure = ModelPair::Add<TSQLStoredProcedure>(db, db.StoredProcedures, "p");
  // The column default gets an empty owner, and its Parent is set to the table so it can name that
  // table.
  auto* columnDefault = ModelPair::Add<TColumnDefault>(db, table->ColumnDefaults, "DF_orders_a", "");
  columnDefault->Parent = table;
  columnDefault->Definition = {"ALTER TABLE [dbo].[orders] ADD CONSTRAINT [DF_orders_a] DEFAULT ([dbo].[f]()) FOR [a]"};
  DetermineFoundDependencies(db);
  EXPECT_EQ(ItemsOf(view->DependsOn), (std::vector<TCustomSQLObject*>{table, w, function, procedure}));
  EXPECT_EQ(ItemsOf(function->DependsOn), std::vector<TCustomSQLObject*>{table});
  // A column default names its own table with the table's owner.
  EXPECT_EQ(ItemsOf(columnDefault->DependsOn), (std::vector<TCustomSQLObject*>{table, function}));
  EXPECT_EQ(ItemsOf(table->Dependents), (std::vector<TCustomSQLObject*>{view, function, columnDefault}));
  EXPECT_EQ(ItemsOf(procedure->Dependents), std::vector<TCustomSQLObject*>{view});
  // The step frees the prepared texts; a later search prepares them again.
  EXPECT_TRUE(view->ReferencesObject(w));
  // The definition of w names nothing, so the search fails in this direction.
  EXPECT_FALSE(w->ReferencesObject(view));
  EXPECT_TRUE(columnDefault->ReferencesObject(function));
}

// A name with a blank and mixed case, and one with a dot, are found through their bracketed forms.
// DependsOn lists the hits in the order the candidate tables were added.
TEST(Recording, StepFindsNamesThatAreNoSingleWordInCandidateOrder) {
  DependencyModel m;
  auto& db = *m.source;
  TSQLTable* details = m.Table(db, "Order Details");
  TSQLTable* orders = m.Table(db, "orders");
  TSQLTable* dotted = m.Table(db, "a.b");
  TView* view = m.View(db, "v", "dbo", "select * from [dbo].[order details] d join orders o on 1=1 join [a.b] x");
  DetermineFoundDependencies(db);
  EXPECT_EQ(ItemsOf(view->DependsOn), (std::vector<TCustomSQLObject*>{details, orders, dotted}));
}

// FindDependency needs owner, object and exact name, so the table ORDERS, differing only in case,
// is not matched. With the depends option excluded, a found entry is ignored by FindDependency and
// never pending, while a server record still matches.
TEST(FindDependency, MatchesOwnerObjectAndExactNameAndCountsFoundEntriesOnlyWithTheOption) {
  DependencyModel m;
  TSQLTable* orders = m.Table(*m.source, "orders");
  TSQLTable* joeOrders = m.Table(*m.source, "orders", "joe");
  TSQLTable* upper = m.Table(*m.source, "ORDERS");
  TView* view = m.View(*m.source, "v", "dbo", "");
  view->RecordFoundDependency(orders);
  EXPECT_EQ(view->FindDependency(orders), orders);
  EXPECT_EQ(view->FindDependency(joeOrders), nullptr);
  EXPECT_EQ(view->FindDependency(upper), nullptr);
  m.comparator.Options.CompareOptions.Exclude(TCompareOption::coUseDependsAlgorithm);
  EXPECT_EQ(view->FindDependency(orders), nullptr);
  EXPECT_EQ(view->CollectPendingDependencies().Count(), 0u);  // never pending either
  view->RecordServerDependency(orders, false);
  EXPECT_EQ(view->FindDependency(orders), orders);
}

// ReferencesObject skips the full search for a name that is no whole word of
// the text; on generated texts it must agree with the plain search.
TEST(References, AgreesWithThePlainSearchOnGeneratedTexts) {
  // Names, case variants, qualifier parts, brackets, quotes, prefixes, comment markers and line
  // breaks are mixed so the texts reach the edge cases of both searches.
  const std::vector<std::string> pieces{"orders", "Orders", "dbo", "joe", ".", " . ", "[", "]", "(", ")", ",", " ",
                                        "  ", "'", "\"", "#", "_", "x", "a.dbo.", "ordersorders", "/*", "*/", "--",
                                        "\n", "select ", "from ", "[order details]", "order details"};
  const std::vector<std::string> names{"orders", "dbo", "order details", "x"};
  // A fixed seed makes every run generate the same texts, so a failing text reappears.
  std::mt19937 random(20261213);
  DependencyModel m;
  std::vector<TSQLTable*> tables;
  for (const std::string& name : names)
    for (const char* owner : {"dbo", "joe"}) tables.push_back(m.Table(*m.source, name, owner));
  int agreed = 0;
  // 3000 texts of 0 to 11 pieces each, with views owned alternately by dbo and the other user.
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (std::size_t n = random() % 12; n > 0; --n) text += pieces[random() % pieces.size()];
    TView* view = m.View(*m.source, "v" + std::to_string(round), round % 2 ? "joe" : "dbo", text);
    view->Definition = LinesFromText(text);
    // Both searches read the same normalized text.
    const std::string& searched = view->GetNormalizedDefinitionText();
    for (TSQLTable* table : tables) {
      std::set<std::string> qualifiers;
      bool expected = false;
      if (FindNameOccurrences(searched, table->Name, qualifiers)) {
        const std::string own = AnsiLower(view->Owner->Name);
        const std::string theirs = AnsiLower(table->Owner->Name);
        // The owner rule restated: a qualifier equal to the table's owner, or an unqualified hit
        // when view and table share an owner, or an unqualified hit on a dbo table unless the view
        // has the table's name. All owners and names are compared lower-cased.
        for (const std::string& q : qualifiers)
          expected = expected || q == theirs || (q.empty() && own == theirs) ||
                     (q.empty() && theirs == "dbo" && AnsiLower(view->Name) != AnsiLower(table->Name));
      }
      ASSERT_EQ(view->ReferencesObject(table), expected) << "[" << text << "] " << table->Name;
      agreed += expected ? 1 : 0;
    }
  }
  EXPECT_GT(agreed, 100);  // the generated texts do contain references
}

// --- pending dependencies ------------------------------------------------------------------

struct PendingModel : DependencyModel {
  // One empty view on the source side and a table orders in each model, both marked equal, so the
  // target table is the source table's counterpart.
  PendingModel() {
    dependent = View(*source, "v", "dbo", "");
    sourceTable = Table(*source, "orders");
    targetTable = Table(*target, "orders");
    sourceTable->Status = targetTable->Status = osEqual;
  }
  // Replaces the view's dependencies with a single server record of item, then asks whether any is
  // pending.
  bool Pending(TCustomSQLObject* item) {
    dependent->DependsOn.Clear();
    dependent->RecordServerDependency(item, false);
    return dependent->HasPendingDependencies();
  }
  TView* dependent = nullptr;
  TSQLTable* sourceTable = nullptr;
  TSQLTable* targetTable = nullptr;
};

// A target-side object is pending while dropped, and also while dropped for recreate.
TEST(Pending, TargetSideDependencyIsPendingWhileDropped) {
  PendingModel m;
  EXPECT_FALSE(m.Pending(m.targetTable));
  m.targetTable->SetDropped(true);
  EXPECT_TRUE(m.Pending(m.targetTable));
  m.targetTable->SetDropped(false);
  m.targetTable->DroppedForRecreate = true;
  EXPECT_TRUE(m.Pending(m.targetTable));
}

// A one-side-only source object is pending until its Created flag is set.
TEST(Pending, SourceOnlyDependencyIsPendingUntilCreated) {
  PendingModel m;
  m.sourceTable->Status = osOneSideOnly;
  EXPECT_TRUE(m.Pending(m.sourceTable));
  m.sourceTable->Created = true;
  EXPECT_FALSE(m.Pending(m.sourceTable));
}

// The equal source table becomes pending once its target counterpart is dropped for recreate. The
// pending entry holds the source object, with FromSysDepends false.
TEST(Pending, SourceDependencyInBothModelsIsPendingWhileItsCounterpartIsDropped) {
  PendingModel m;
  EXPECT_FALSE(m.Pending(m.sourceTable));
  m.targetTable->SetDroppedForRecreate(true);
  EXPECT_TRUE(m.Pending(m.sourceTable));
  ASSERT_EQ(m.dependent->PendingDependencies.Count(), 1u);
  EXPECT_EQ(m.dependent->PendingDependencies[0]->Item, m.sourceTable);
  EXPECT_FALSE(m.dependent->PendingDependencies[0]->FromSysDepends);
}

// An equal source table with no target table of its name counts as pending.
TEST(Pending, SourceDependencyWithoutCounterpartIsPending) {
  PendingModel m;
  TSQLTable* lonely = m.Table(*m.source, "lonely");
  lonely->Status = osEqual;
  EXPECT_TRUE(m.Pending(lonely));
}

// An object of neither model is pending, and a message naming it goes to the sink.
TEST(Pending, ObjectOfNeitherModelIsPending) {
  PendingModel m;
  TSQLTable stray;
  stray.Name = "stray";
  std::string message;
  // The sink writes into a local string, so it is reset to nullptr before the local can go away.
  TCustomSQLObject::MessageSink() = [&message](const std::string& text) { message = text; };
  EXPECT_TRUE(m.Pending(&stray));
  TCustomSQLObject::MessageSink() = nullptr;
  EXPECT_EQ(message, "For the object: stray database is not assigned!");
  m.dependent->DependsOn.Clear();
  m.dependent->DependsOn.Add(nullptr, true);  // a holder without object is skipped
  EXPECT_FALSE(m.dependent->HasPendingDependencies());
}

// The level is set on both sides. A one-side-only function is pending only above 70.
TEST(Pending, FunctionDependencyIsNeverPendingAtLevel70) {
  for (int level : {70, 80}) {
    PendingModel m;
    m.source->CompatibilityLevelValue = m.target->CompatibilityLevelValue = level;
    auto* function = ModelPair::Add<TFunction>(*m.source, m.source->Functions, "f");
    function->Status = osOneSideOnly;
    EXPECT_EQ(m.Pending(function), level > 70) << level;
  }
}

// CollectPendingDependencies rebuilds its list on each call, keeping DependsOn order, so entries
// drop out as their objects are created.
TEST(Pending, EntriesKeepTheirOrderAndAreRecomputedEachTime) {
  PendingModel m;
  TSQLTable* other = m.Table(*m.source, "other");
  other->Status = osOneSideOnly;
  m.sourceTable->Status = osOneSideOnly;
  m.dependent->RecordServerDependency(other, false);
  m.dependent->RecordServerDependency(m.sourceTable, false);
  EXPECT_EQ(ItemsOf(m.dependent->CollectPendingDependencies()),
            (std::vector<TCustomSQLObject*>{other, m.sourceTable}));
  other->Created = true;
  EXPECT_EQ(ItemsOf(m.dependent->CollectPendingDependencies()), std::vector<TCustomSQLObject*>{m.sourceTable});
  m.sourceTable->Created = true;
  EXPECT_FALSE(m.dependent->HasPendingDependencies());
}

// --- walk over dependents -------------------------------------------------------------------

std::vector<TCustomSQLObject*> Walk(TCustomBoundedObject& object) {
  // Collects the objects ForEachDependentDepthFirst hands over, in the order it visits them; the
  // start object is not among them.
  std::vector<TCustomSQLObject*> visited;
  ForEachDependentDepthFirst(object, [&visited](TCustomSQLObject& item) { visited.push_back(&item); });
  return visited;
}

// Each view names the other, so each is in the other's Dependents. The walk visits the other view
// once and does not come back to the start.
TEST(DependentWalk, DependencyCycleBetweenTwoViewsDoesNotRecurseWithoutEnd) {
  DependencyModel m;
  TView* a = m.View(*m.source, "a", "dbo", "select b = 1 from b");
  TView* b = m.View(*m.source, "b", "dbo", "select a = 1 from a");
  DetermineFoundDependencies(*m.source);
  ASSERT_EQ(ItemsOf(a->Dependents), std::vector<TCustomSQLObject*>{b});
  ASSERT_EQ(ItemsOf(b->Dependents), std::vector<TCustomSQLObject*>{a});
  EXPECT_EQ(Walk(*a), std::vector<TCustomSQLObject*>{b});
  EXPECT_EQ(Walk(*b), std::vector<TCustomSQLObject*>{a});
}

// The walk from t yields v3, v2, v1, each dependent before what it depends on. v1 and v2,
// reachable along several paths, appear once. v3 has no dependents, so its walk is empty.
TEST(DependentWalk, DependentsComeBeforeTheObjectsTheyDependOnAndOnlyOnce) {
  DependencyModel m;
  TSQLTable* t = m.Table(*m.source, "t");
  TView* v1 = m.View(*m.source, "v1", "dbo", "select x from t");
  TView* v2 = m.View(*m.source, "v2", "dbo", "select x from v1 join t on 1=1");
  TView* v3 = m.View(*m.source, "v3", "dbo", "select x from v2 join v1 on 1=1");
  DetermineFoundDependencies(*m.source);
  // t <- v1 <- v2 <- v3, with v2 and v3 also on t and v1
  EXPECT_EQ(Walk(*t), (std::vector<TCustomSQLObject*>{v3, v2, v1}));
  EXPECT_EQ(Walk(*v3), std::vector<TCustomSQLObject*>{});
}

// A chain of 100000 views closed back to the table. The walk has to finish without recursing once
// per link, visit the last view first and the first view last, and skip the table when the chain
// returns to it.
TEST(DependentWalk, LongChainNeedsNoDeepRecursion) {
  DependencyModel m;
  TSQLTable* t = m.Table(*m.source, "t");
  TCustomBoundedObject* previous = t;
  std::vector<TCustomSQLObject*> views;
  for (int i = 0; i < 100000; ++i) {
    auto* view = ModelPair::Add<TView>(*m.source, m.source->Views, "v" + std::to_string(i));
    // Links go straight into Dependents, so no definitions are searched.
    previous->Dependents.Add(view, true);
    views.push_back(view);
    previous = view;
  }
  previous->Dependents.Add(t, true);  // and back to the start
  std::vector<TCustomSQLObject*> walked = Walk(*t);
  ASSERT_EQ(walked.size(), views.size());
  EXPECT_EQ(walked.front(), views.back());
  EXPECT_EQ(walked.back(), views.front());
}

}  // namespace
}  // namespace dbv
