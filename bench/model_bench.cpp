// The dependency search of a model: every view and function compared with
// every table, view, function and procedure.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "model/database.h"
#include "model/dependencies.h"

namespace dbv {
namespace {

// Overrides CreateScripts with an empty body; the benchmarks use only the object lists and the
// dependency search.
class BenchDatabase : public TCustomSQLDatabase {
 public:
  using TCustomSQLDatabase::TCustomSQLDatabase;
  void CreateScripts() override {}
};

template <typename T, typename List>
T* AddObject(TCustomSQLDatabase& db, List& list, const std::string& name, TUser* owner) {
  // The template keyword is required because List is a dependent type and Emplace takes an
  // explicit template argument.
  T* object = list.template Emplace<T>();
  object->Name = name;
  object->SetDatabase(&db);
  object->Owner = owner;
  return object;
}

// A model of `count` tables, views and procedures and count / 4 functions;
// each view's text (about 1.5 KB) names four tables and one other view.
std::unique_ptr<BenchDatabase> BuildModel(int count) {
  auto db = std::make_unique<BenchDatabase>("S", "[db]");
  db->CompatibilityLevelValue = 80;
  TUser* dbo = db->Users.Emplace();
  dbo->Name = "dbo";
  dbo->SetDatabase(db.get());
  for (int i = 0; i < count; ++i) {
    AddObject<TSQLTable>(*db, db->Tables, "Table_" + std::to_string(i), dbo);
    AddObject<TSQLStoredProcedure>(*db, db->StoredProcedures, "Proc_" + std::to_string(i), dbo);
  }
  // Functions are added after the tables, so each one names Table_i, which exists for every i
  // below count / 4.
  for (int i = 0; i < count / 4; ++i) {
    auto* function = AddObject<TFunction>(*db, db->Functions, "Func_" + std::to_string(i), dbo);
    function->Definition = {"CREATE FUNCTION dbo.Func_" + std::to_string(i) + " (@a int) RETURNS int AS",
                            "BEGIN RETURN (SELECT COUNT(*) FROM dbo.Table_" + std::to_string(i) + ") END"};
  }
  for (int i = 0; i < count; ++i) {
    auto* view = AddObject<TView>(*db, db->Views, "View_" + std::to_string(i), dbo);
    view->Definition.push_back("CREATE VIEW dbo.View_" + std::to_string(i) + " AS");
    for (int k = 0; k < 4; ++k) {
      // Spreads the four tables over the model. With count 250, view 40 and k 3, (280 + 39) % 250
      // = 69 gives Table_69.
      const std::string t = "Table_" + std::to_string((i * 7 + k * 13) % count);
      view->Definition.push_back("SELECT " + t + ".OrderId, " + t + ".CustomerName, " + t + ".ShippedDate,");
      view->Definition.push_back("       " + t + ".Amount * 1.16 AS GrossAmount, " + t + ".Region, " + t + ".Status");
      view->Definition.push_back("FROM [dbo].[" + t + "] WITH (NOLOCK)");
      view->Definition.push_back("WHERE " + t + ".Status <> 'cancelled' AND " + t + ".Amount > 0");
      view->Definition.push_back("UNION ALL");
    }
    // The modulo wraps the last view to View_0, so for a count above one every view names a
    // different view.
    view->Definition.push_back("SELECT * FROM View_" + std::to_string((i + 1) % count));
  }
  return db;
}

void BM_DetermineFoundDependencies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Building the model is paused out of the timing, so each iteration times only the search on a
    // freshly built model.
    state.PauseTiming();
    auto db = BuildModel(count);
    // These calls run while the timer is paused, so whatever they compute and keep is not charged
    // to the timed search.
    for (TView* view : db->Views) view->GetNormalizedDefinitionText();
    for (TFunction* function : db->Functions) function->GetNormalizedDefinitionText();
    state.ResumeTiming();
    DetermineFoundDependencies(*db);
    // Reading a result keeps the search from being optimised away; indexing Views[0] needs a count
    // of at least one.
    benchmark::DoNotOptimize(db->Views[0]->DependsOn.Count());
    state.PauseTiming();
    // Destroying the model is also kept out of the timing.
    db.reset();
    state.ResumeTiming();
  }
  // Views and functions act as searchers, and tables, views, procedures and functions act as
  // candidates. Count 250 gives (250 + 62) * (750 + 62) = 253,344.
  state.counters["pairs"] = static_cast<double>(count + count / 4) * (3 * count + count / 4);
}
BENCHMARK(BM_DetermineFoundDependencies)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same comparisons with the text lower-cased afresh for every candidate,
// as the plain per-pair search does it.
void BM_PlainPerPairSearch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // The model is built once, outside the loop, so only the comparisons are timed.
  auto db = BuildModel(count);
  std::vector<TCustomSQLObject*> candidates;
  for (TSQLTable* t : db->Tables) candidates.push_back(t);
  for (TView* v : db->Views) candidates.push_back(v);
  for (TFunction* f : db->Functions) candidates.push_back(f);
  for (TSQLStoredProcedure* p : db->StoredProcedures) candidates.push_back(p);
  for (auto _ : state) {
    std::size_t found = 0;
    for (TView* view : db->Views) {
      const std::string& text = view->GetNormalizedDefinitionText();
      for (TCustomSQLObject* candidate : candidates) {
        // The set starts empty for each pair, so nothing collected for one candidate carries over
        // to the next.
        std::set<std::string> qualifiers;
        // A view is not compared with itself.
        if (candidate != view && FindNameOccurrences(text, candidate->Name, qualifiers)) ++found;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  // candidates holds 3 * count + count / 4 objects, and here only the views search, without the
  // functions.
  state.counters["pairs"] = static_cast<double>(count) * candidates.size();
}
BENCHMARK(BM_PlainPerPairSearch)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dbv
