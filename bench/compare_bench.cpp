// Comparison of large generated schemas, and the keyed pairing against the
// full pairing it replaces.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/database.h"
#include "sync/compare_rules.h"
#include "sync/database_comparator.h"

namespace dbv {
namespace {

// A database model filled by hand. Its script generation is overridden with an empty body, so it
// adds nothing to what Fill sets.
class BenchDatabase : public TCustomSQLDatabase {
 public:
  using TCustomSQLDatabase::TCustomSQLDatabase;
  void CreateScripts() override {}
};

// Creates an object of type T in the given list, owned by the first user. Users[0] must already
// exist, which is why Fill creates dbo before adding anything. The same text serves as both create
// script and definition.
template <typename T, typename List>
T* Add(TCustomSQLDatabase& db, List& list, const std::string& name, const Lines& text) {
  T* object = list.template Emplace<T>();
  object->Name = name;
  object->SetDatabase(&db);
  object->Owner = db.Users[0];
  object->CreateScript = text;
  object->Definition = text;
  return object;
}

// `tables` tables of eight columns and two indexes, and as many procedures;
// every tenth object of the target differs.
void Fill(TCustomSQLDatabase& db, int tables, bool isTarget) {
  TUser* dbo = db.Users.Emplace();
  dbo->Name = dbo->LoginName = "dbo";
  dbo->SetDatabase(&db);
  db.CurrentUser = dbo;
  db.CompatibilityLevelValue = 80;
  for (int i = 0; i < tables; ++i) {
    std::string name = "Table" + std::to_string(i);
    // Changed objects are tables 0, 10, 20 and so on. For 256 tables that makes (256 + 9) / 10 =
    // 26 changed tables, the number the check after Compare expects.
    bool changed = isTarget && i % 10 == 0;
    auto* table = Add<TSQLTable>(db, db.Tables, name, {});
    for (int c = 0; c < 8; ++c) {
      TSQLField* field = table->Fields.Emplace();
      field->Name = "Column" + std::to_string(c);
      field->SqlTypeName = field->TypeName = "int";
      field->OrdinalPosition = c + 1;
      // The only differences between sides are a nullable Column7 in changed target tables and
      // "select 2" in their procedures.
      field->Nullable = changed && c == 7;
      field->Container = table;
    }
    for (int k = 0; k < 2; ++k) {
      auto* index = table->Indexes.Emplace();
      index->Name = "IX_" + name + "_" + std::to_string(k);
      index->SetDatabase(&db);
      index->Owner = dbo;
      index->SetParent(table);
      index->CreateScript = {"create index " + index->Name + " on " + name + " (Column" + std::to_string(k) + ")"};
    }
    Add<TSQLStoredProcedure>(db, db.StoredProcedures, "Proc" + std::to_string(i),
                             {"create procedure Proc" + std::to_string(i) + " as", changed ? "select 2" : "select 1"});
  }
}

void BM_CompareSchemas(benchmark::State& state) {
  const int tables = static_cast<int>(state.range(0));
  std::unique_ptr<TDatabaseComparator> comparator;
  for (auto _ : state) {
    state.PauseTiming();
    comparator = std::make_unique<TDatabaseComparator>();  // freeing the last one is not measured
    auto source = std::make_unique<BenchDatabase>("S", "s");
    auto target = std::make_unique<BenchDatabase>("T", "t");
    Fill(*source, tables, false);
    Fill(*target, tables, true);
    comparator->SetSource(std::move(source));
    comparator->SetTarget(std::move(target));
    state.ResumeTiming();
    benchmark::DoNotOptimize(comparator->Compare());
    // The check expects table pairs only for changed tables; for 1024 tables that means 103. Any
    // other count marks the run as an error.
    if (comparator->TablePairs.size() != static_cast<std::size_t>((tables + 9) / 10)) state.SkipWithError("pairs");
  }
  state.SetComplexityN(tables);
}
// Runs 256, 1024, 4096 and 16384 tables, and fits the time against N.
BENCHMARK(BM_CompareSchemas)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond)->Complexity();

// A comparable object that carries only a name.
class Named : public TComparableObject {
 public:
  explicit Named(std::string name) { Name = std::move(name); }
};

// Any ComparePresence result other than 3 is returned unchanged. Otherwise the result is 0 when
// the names match ignoring case, and 3 when they do not.
std::uint8_t ByName(TComparableObject* x, TComparableObject* y) {
  if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
  return AnsiLower(x->Name) == AnsiLower(y->Name) ? 0 : 3;
}

// The two lists overlap by half. With count 64, Object32 to Object63 match object32 to object63
// ignoring case, and 32 objects on each side stay unmatched. Building the lists is not timed.
void PairNamed(benchmark::State& state, bool keyed) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    OwningList<Named> first, second;
    for (int i = 0; i < count; ++i) {
      first.Emplace("Object" + std::to_string(i));
      second.Emplace("object" + std::to_string(i + count / 2));
    }
    TComparableObjectPairs pairs;
    state.ResumeTiming();
    if (keyed)
      PairLists(&first, &second, ByName, pairs, LowerNameKey);
    else
      PairLists(&first, &second, ByName, pairs);
    benchmark::DoNotOptimize(pairs.data());
  }
  state.SetComplexityN(count);
}
void BM_PairListsFull(benchmark::State& state) { PairNamed(state, false); }
void BM_PairListsKeyed(benchmark::State& state) { PairNamed(state, true); }
// The full pairing stops at 1024 (64, 256, 1024), while the keyed pairing goes on to 16384.
BENCHMARK(BM_PairListsFull)->RangeMultiplier(4)->Range(64, 1024)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PairListsKeyed)->RangeMultiplier(4)->Range(64, 16384)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace dbv
