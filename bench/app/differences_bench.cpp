// Speed of the difference area on big inputs: filling the tree from a
// comparison of two schema files of 10,000 tables each, expanding, scrolling
// and selecting in it, and the side-by-side view on 20,000-line texts
// (showing, scrolling, jumping to a difference). Every step includes the
// repaint it causes, offscreen.
//
//   differences_bench [SOURCE.sch TARGET.sch] [benchmark options]
//
// Without two schema files, a pair is generated first: 10,000 tables of six
// columns with a primary key, every table of the target with one column of
// another type, so that every table has a node.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "differences/difference_tree_model.h"
#include "differences/difference_tree_view.h"
#include "differences/frame_sql_differences.h"
#include "differences/frame_text_compare.h"
#include "differences/text_compare_pane.h"
#include "reader/database.h"
#include "shell/user_prompts.h"
#include "support/schema_fixture.h"
#include "support/synthetic_schema.h"

namespace {

using dbv::testing::FxSchema;
using Clock = std::chrono::steady_clock;

struct Inputs {
  std::string source;
  std::string target;
};
Inputs g_inputs;

// Builds one side of the generated pair. Each table has Id int not null, then Column1 to Column5
// as varchar(40), and a clustered primary key PK_TableN on Id. Both sides hold the same tables, so
// every table pairs up by name.
FxSchema GeneratedSchema(int tables, bool target) {
  FxSchema schema;
  schema.users.push_back({"dbo", "", false, 0x01, 0, {"sysadmin"}});
  for (int t = 0; t < tables; ++t) {
    dbv::testing::FxTable table;
    table.name = "Table" + std::to_string(t);
    table.columns.push_back({.name = "Id", .type = "int", .length = 4, .nullable = false});
    for (int c = 1; c < 6; ++c)
      table.columns.push_back({.name = "Column" + std::to_string(c), .type = "varchar", .length = 40});
    // Index 0 is Id, so index 3 is Column3. In the target, Table7's Column3 is nvarchar where the
    // source has varchar, which gives each table exactly one differing column.
    if (target) table.columns[3].type = "nvarchar";
    table.indexes.push_back({.name = "PK_" + table.name, .columns = {"Id"}, .primary = true, .clustered = true});
    schema.tables.push_back(std::move(table));
  }
  return schema;
}

// Reads one schema file, not a server, into a fresh model that becomes one side of a comparison.
std::unique_ptr<dbv::TCustomSQLDatabase> ReadSchemaFile(const std::string& path) {
  auto model = std::make_unique<dbv::TSQLDatabase>("", nullptr, "");
  model->SetReadMode(dbv::rmSchemaFile);
  model->SetSchemaFileName(path);
  model->ReadSchema();
  return model;
}

// Uses the default comparison options and reads the source and target named in g_inputs. Each
// model is handed to the comparator as a unique_ptr before Compare runs.
std::unique_ptr<dbv::TDatabaseComparator> ComparePair() {
  auto comparator = std::make_unique<dbv::TDatabaseComparator>();
  comparator->SetOptions(dbv::DefaultComparisonOptions());
  comparator->SetSource(ReadSchemaFile(g_inputs.source));
  comparator->SetTarget(ReadSchemaFile(g_inputs.target));
  comparator->Compare();
  return comparator;
}

// The function-local static runs the read and compare once, on first call, and reports its cost on
// stderr. Every filled benchmark then shares that single comparison. The first call happens while
// an Area is being set up, before any timed loop, so the cost is never timed.
dbv::TDatabaseComparator& Comparison() {
  static std::unique_ptr<dbv::TDatabaseComparator> comparator = [] {
    const auto start = Clock::now();
    auto c = ComparePair();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::fprintf(stderr, "read and compared both schema files in %.2f s: %zu table pairs\n", seconds,
                 c->TablePairs.size());
    return c;
  }();
  return *comparator;
}

// Counts the paint events of the widgets it watches.
struct PaintCounter : QObject {
  // Returns false, so the paint event still reaches the widget; the filter only counts it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  // A running total across all benchmarks. PaintsPerIteration reports differences of it, never the
  // total itself.
  long paints = 0;
};
// One counter for every Area. Only the tree's viewport and the left pane's viewport feed it, so
// paints of the right pane are not counted.
PaintCounter g_paints;

// Repaints only reach a window the platform has exposed.
void WaitForExposure(QWidget& window) {
  // Pumps events in slices of up to 50 ms for at most 5 seconds. If the window is still not
  // exposed after that, it returns without saying so.
  const auto until = Clock::now() + std::chrono::seconds(5);
  while (!(window.windowHandle() && window.windowHandle()->isExposed()) && Clock::now() < until)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Messages of the tree are dropped.
class TQuiet : public dbv::app::TUserPrompts {
 public:
  void Message(QMessageBox::Icon, const QString&) override {}
};

// The tree window with its side-by-side view, shown offscreen.
struct Area {
  // Filled: the tree holds the comparison of the two schema files.
  explicit Area(bool filled = false) {
    // The compare view is attached before anything is filled, so selecting a node in the tree puts
    // its texts into this view.
    tree.SetCompareView(&view);
    tree.SetPrompts(&quiet);
    tree.resize(1000, 500);
    view.resize(1000, 300);
    tree.show();
    view.show();
    // Exposure is awaited before the paint filters go in and before filling, so start-up paints
    // are not counted.
    WaitForExposure(tree);
    WaitForExposure(view);
    tree.TreeView()->viewport()->installEventFilter(&g_paints);
    view.LeftPane()->viewport()->installEventFilter(&g_paints);
    // An unfilled area leaves the tree empty. BM_FillTree then sets the comparator itself and
    // fills inside its loop.
    if (!filled) return;
    tree.SetComparator(&Comparison());
    tree.FillTree();
  }
  // repaint() paints at once instead of scheduling an update, so each step's painting falls inside
  // the timed part of the iteration.
  void Paint() {
    tree.TreeView()->viewport()->repaint();
    view.LeftPane()->viewport()->repaint();
    view.RightPane()->viewport()->repaint();
  }
  // Looks for a top-level node whose Text matches exactly, for example "Tables". If no node
  // matches, it returns an invalid index.
  QModelIndex Category(const char* text) const {
    const auto& roots = tree.TreeModel()->Tree().Roots();
    for (const auto& root : roots)
      if (root->Text == text) return tree.TreeModel()->IndexOf(root.get());
    return {};
  }
  // Declared before tree, so it is built before tree holds a pointer to it and destroyed after
  // tree.
  TQuiet quiet;
  dbv::app::TFrameSQLDifferences tree;
  dbv::app::TFrameTextCompare view;
};

// Reports the paint events per iteration of the benchmark it lives in, to
// show that each step really repainted.
struct PaintsPerIteration {
  // Takes a snapshot of the paint total when the benchmark starts.
  explicit PaintsPerIteration(benchmark::State& state) : state_(state), before_(g_paints.paints) {}
  // Writes the counter when it goes out of scope, after the loop. kAvgIterations divides by the
  // iteration count, so 30 paints over 10 iterations reports 3.
  ~PaintsPerIteration() {
    state_.counters["paints"] =
        benchmark::Counter(static_cast<double>(g_paints.paints - before_), benchmark::Counter::kAvgIterations);
  }
  benchmark::State& state_;
  long before_;
};

// Moves the scroll bar to random places, repainting after each move.
void ScrollAtRandom(benchmark::State& state, Area& area, QScrollBar* bar, unsigned seed) {
  // A fixed seed gives every run the same sequence of scroll positions.
  std::mt19937 rng(seed);
  PaintsPerIteration paints(state);
  for (auto _ : state) {
    // The modulo by maximum + 1 keeps the value within 0 to maximum inclusive. With a maximum of
    // 9999, values run from 0 to 9999; with a maximum of 0, the value is always 0.
    bar->setValue(static_cast<int>(rng() % static_cast<unsigned>(bar->maximum() + 1)));
    area.Paint();
  }
}

// Each iteration rebuilds the whole tree from the shared comparison and repaints it. The node
// count is read once, after the last fill.
void BM_FillTree(benchmark::State& state) {
  Area area;
  area.tree.SetComparator(&Comparison());
  PaintsPerIteration paints(state);
  for (auto _ : state) {
    area.tree.FillTree();
    area.Paint();
  }
  state.counters["nodes"] = static_cast<double>(area.tree.TreeModel()->Tree().NodeCount());
}
BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);

// Only expanding and its repaint are timed. The collapse runs while timing is paused, so every
// iteration expands from the collapsed state.
void BM_ExpandTables(benchmark::State& state) {
  Area area(true);
  const QModelIndex tables = area.Category("Tables");
  PaintsPerIteration paints(state);
  for (auto _ : state) {
    area.tree.TreeView()->expand(tables);
    area.Paint();
    state.PauseTiming();
    area.tree.TreeView()->collapse(tables);
    area.Paint();
    state.ResumeTiming();
  }
  // The number of children under the Tables category, one per differing table pair.
  state.counters["rows"] = area.tree.TreeModel()->rowCount(tables);
}
BENCHMARK(BM_ExpandTables)->Unit(benchmark::kMillisecond);

void BM_ScrollTree(benchmark::State& state) {
  Area area(true);
  // Expanding Tables first makes the scroll bar's range cover every table row.
  area.tree.TreeView()->expand(area.Category("Tables"));
  area.Paint();
  ScrollAtRandom(state, area, area.tree.TreeView()->verticalScrollBar(), 7);
}
BENCHMARK(BM_ScrollTree)->Unit(benchmark::kMillisecond);

// Selecting a table node: its two compare texts compared and shown.
void BM_SelectNode(benchmark::State& state) {
  Area area(true);
  const QModelIndex tables = area.Category("Tables");
  const int rows = area.tree.TreeModel()->rowCount(tables);
  std::mt19937 rng(11);
  PaintsPerIteration paints(state);
  for (auto _ : state) {
    // Picks one of the Tables category's child rows at random, with fixed seed 11. NodeAt turns
    // the model index into the tree node handed to SelectNode.
    const auto* node = dbv::app::TDifferenceTreeModel::NodeAt(
        area.tree.TreeModel()->index(static_cast<int>(rng() % static_cast<unsigned>(rows)), 0, tables));
    area.tree.SelectNode(node);
    area.Paint();
  }
}
BENCHMARK(BM_SelectNode)->Unit(benchmark::kMillisecond);

// A 20,000-line script and a copy with 200 edits (changed, inserted and
// deleted lines).
std::pair<dbv::Lines, dbv::Lines> LongTexts() {
  std::mt19937 rng(3);
  dbv::Lines left;
  for (int k = 0; k < 20000; ++k) {
    // Lines k = 0, 25, 50 and so on are "go". Every other line ends with "where id = k", so it is
    // distinct from the lines around it.
    left.push_back(k % 25 == 0 ? "go"
                               : "  select c" + std::to_string(rng() % 50) + " from dbo.table" +
                                     std::to_string(rng() % 300) + " where id = " + std::to_string(k));
  }
  dbv::Lines right = left;
  // k % 3 cycles through change, insert and delete: 67 changes, 67 inserts and 66 deletes. The
  // right text therefore has 20,000 + 67 − 66 = 20,001 lines.
  for (int k = 0; k < 200; ++k) {
    // The position is drawn from the current size, so it stays in range after earlier inserts and
    // deletes.
    const std::size_t at = rng() % right.size();
    if (k % 3 == 0) right[at] += " and flag = 1";
    if (k % 3 == 1) right.insert(right.begin() + static_cast<std::ptrdiff_t>(at), "  print 'new'");
    if (k % 3 == 2) right.erase(right.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return {left, right};
}

void BM_SideBySideShow(benchmark::State& state) {
  const auto [left, right] = LongTexts();
  Area area;
  PaintsPerIteration paints(state);
  for (auto _ : state) {
    // Each iteration sets both texts again and recomputes the comparison, so the timing covers
    // both the line comparison and the display.
    area.view.SetTexts(left, right);
    area.view.ShowComparison();
    area.Paint();
  }
  state.counters["rows"] = area.view.LeftPane()->RowCount();
}
BENCHMARK(BM_SideBySideShow)->Unit(benchmark::kMillisecond);

// Runs once, before timing, so the scroll and jump benchmarks measure only their own steps.
void ShowLongTexts(Area& area) {
  const auto [left, right] = LongTexts();
  area.view.SetTexts(left, right);
  area.view.ShowComparison();
}

void BM_SideBySideScroll(benchmark::State& state) {
  Area area;
  ShowLongTexts(area);
  ScrollAtRandom(state, area, area.view.LeftPane()->verticalScrollBar(), 5);
}
BENCHMARK(BM_SideBySideScroll)->Unit(benchmark::kMillisecond);

void BM_SideBySideNextDifference(benchmark::State& state) {
  Area area;
  ShowLongTexts(area);
  int jumps = 0;
  PaintsPerIteration paints(state);
  for (auto _ : state) {
    // A row that does not change after the jump is how the loop detects the end. The restart's
    // cost then falls into that iteration's time.
    const int before = area.view.Model().CurrentRow;
    area.view.GoToDifference(false);
    if (area.view.Model().CurrentRow == before) area.view.ShowComparison();  // past the last: start again
    area.Paint();
    ++jumps;
  }
  // Incremented on every iteration, including the ones that restarted, so it equals the iteration
  // count.
  state.counters["jumps"] = jumps;
}
BENCHMARK(BM_SideBySideNextDifference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Offscreen is used unless the caller already chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The temporary folder lives until main returns, so the generated files stay in place for all
  // benchmarks.
  QTemporaryDir folder;
  std::vector<char*> rest{argv[0]};
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    // Arguments starting with '-' go to the benchmark library; all others are taken as schema
    // paths. For example, "a.sch --benchmark_filter=Fill b.sch" gives the files a.sch and b.sch.
    if (argv[i][0] == '-') {
      rest.push_back(argv[i]);
    } else {
      files.emplace_back(argv[i]);
    }
  }
  // Exactly two paths use the given files and none generates a pair. One path, or three or more,
  // prints the usage and exits with 2.
  if (files.size() == 2) {
    g_inputs = {files[0], files[1]};
  } else if (files.empty()) {
    const auto start = Clock::now();
    g_inputs = {folder.filePath("source.sch").toStdString(), folder.filePath("target.sch").toStdString()};
    dbv::testing::WriteSchemaFileOf(GeneratedSchema(10000, false), g_inputs.source);
    dbv::testing::WriteSchemaFileOf(GeneratedSchema(10000, true), g_inputs.target);
    std::fprintf(stderr, "generated two schema files of 10,000 tables in %.2f s\n",
                 std::chrono::duration<double>(Clock::now() - start).count());
  } else {
    std::fprintf(stderr, "usage: differences_bench [SOURCE.sch TARGET.sch] [benchmark options]\n");
    return 2;
  }
  int count = static_cast<int>(rest.size());
  // Only argv[0] and the dash options are passed on, so the library never sees the schema paths.
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
