// The main window's own share of a big comparison: reading two schema files
// on their two threads (against reading them one after the other), how long
// the window's event loop went without turning while they were read, the
// comparison, and filling the difference tree, for two files of 10,000
// tables each. Offscreen.
//
//   main_window_bench [SOURCE.sch TARGET.sch]
//
// Without two schema files (or when they do not exist yet) a pair is
// generated first (and kept when paths were given): 10,000 tables of
// eight columns with a primary key and 2,500 views per side, a quarter of
// the target's tables with a column of another type.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QSettings>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "differences/frame_sql_differences.h"
#include "reader/database.h"
#include "selection/database_choice.h"
#include "shell/main_form.h"
#include "support/schema_fixture.h"
#include "support/synthetic_schema.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

dbv::testing::FxSchema Generated(int tables, bool target) {
  dbv::testing::FxSchema schema;
  schema.users.push_back({"dbo", "", false, 0x01, 0, {"sysadmin"}});
  for (int t = 0; t < tables; ++t) {
    dbv::testing::FxTable table;
    table.name = "T" + std::to_string(t);
    table.columns.push_back({.name = "Id", .type = "int", .length = 4, .nullable = false});
    for (int c = 1; c < 8; ++c) table.columns.push_back({.name = "C" + std::to_string(c), .type = "int", .length = 4});
    if (target && t % 4 == 0) table.columns[5].type = "bigint";
    table.indexes.push_back({.name = "PK_" + table.name, .columns = {"Id"}, .primary = true, .clustered = true});
    schema.tables.push_back(std::move(table));
  }
  for (int v = 0; v < tables / 4; ++v) {
    dbv::testing::FxView view;
    view.text.name = "V" + std::to_string(v);
    view.text.text = "create view V" + std::to_string(v) + " as select Id, C1 from T" + std::to_string(v);
    view.columns = {{.name = "Id", .type = "int", .length = 4, .nullable = false},
                    {.name = "C1", .type = "int", .length = 4}};
    schema.views.push_back(std::move(view));
  }
  return schema;
}

double ReadAlone(const std::string& path) {
  const auto start = Clock::now();
  dbv::TSQLDatabase db("", nullptr, "");
  db.SetReadMode(dbv::rmSchemaFile);
  db.SetSchemaFileName(path);
  db.ReadSchema();
  return Seconds(start);
}

// Hands out one choice of two schema files.
class TPairChooser : public dbv::app::TDatabaseChooser {
 public:
  TPairChooser(std::string source, std::string target) : source_(std::move(source)), target_(std::move(target)) {}
  bool Choose(const dbv::app::TChooserContext& context, dbv::app::TDatabaseChoice& choice) override {
    choice.SourceIsSchemaFile = choice.TargetIsSchemaFile = true;
    choice.SourceSchemaFileName = source_;
    choice.TargetSchemaFileName = target_;
    choice.SourceServer = dbv::app::SchemaFileServer(source_);
    choice.TargetServer = dbv::app::SchemaFileServer(target_);
    choice.DefaultOptions = context.DefaultOptions;
    return true;
  }

 private:
  std::string source_, target_;
};

// Messages go to the terminal.
class TQuietPrompts : public dbv::app::TUserPrompts {
 public:
  void Message(QMessageBox::Icon, const QString& text) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
  }
};

// The window, timing its comparison (from the last reading step to the
// display) and its tree fill.
class TBenchWindow : public dbv::app::TMainForm {
 public:
  TBenchWindow() : TMainForm(std::make_unique<TQuietPrompts>()) {
    QObject::connect(&Session(), &dbv::app::TSession::Step, [this] { lastStep_ = Clock::now(); });
  }
  double fillSeconds = 0;
  double compareSeconds = 0;

  void ShowDifferences(dbv::TDatabaseComparator& comparator, bool ignoreCase) override {
    compareSeconds = Seconds(lastStep_);
    const auto start = Clock::now();
    TMainForm::ShowDifferences(comparator, ignoreCase);
    fillSeconds = Seconds(start);
  }

 private:
  Clock::time_point lastStep_ = Clock::now();
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QTemporaryDir folder;
  std::string source = argc > 2 ? argv[1] : QDir(folder.path()).filePath("source.sch").toStdString();
  std::string target = argc > 2 ? argv[2] : QDir(folder.path()).filePath("target.sch").toStdString();
  if (!QFileInfo::exists(QString::fromStdString(source)) || !QFileInfo::exists(QString::fromStdString(target))) {
    const auto start = Clock::now();
    dbv::testing::WriteSchemaFileOf(Generated(10000, false), source);
    dbv::testing::WriteSchemaFileOf(Generated(10000, true), target);
    std::printf("generated two files of 10,000 tables in %.1f s\n", Seconds(start));
  }
  // The same reading one side after the other on one new thread, and on two
  // new threads without the window, before the window reads them. Every new
  // thread fills a heap of its own; later threads reuse those heaps.
  const auto sequence = Clock::now();
  std::thread([&] { ReadAlone(source), ReadAlone(target); }).join();
  const double alone = Seconds(sequence);
  const auto both = Clock::now();
  std::thread other([&target] { ReadAlone(target); });
  std::thread([&source] { ReadAlone(source); }).join();
  other.join();
  const double threads = Seconds(both);
  TBenchWindow window;
  window.SetDatabaseChooser(std::make_unique<TPairChooser>(source, target));
  window.resize(1100, 720);
  window.show();
  QEventLoop loop;
  QObject::connect(&window.Session(), &dbv::app::TSession::ReadingFinished, &loop, &QEventLoop::quit);
  // The event loop's longest pause while the files are read.
  QElapsedTimer tick;
  qint64 longestPause = 0;
  QTimer probe;
  probe.setInterval(5);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 pause = tick.restart();
    if (window.Reading()) longestPause = std::max(longestPause, pause);
  });
  const auto start = Clock::now();
  window.ConnectAndCompare();
  tick.start();
  probe.start();
  loop.exec();
  probe.stop();
  const double total = Seconds(start);
  const double reading = total - window.compareSeconds - window.fillSeconds;
  std::printf("read both sides in the window, at the same time: %.2f s\n", reading);
  std::printf("read one side after the other on one thread: %.2f s\n", alone);
  std::printf("read both sides on two threads, without the window: %.2f s\n", threads);
  std::printf("compare: %.2f s   tree filled: %.3f s   (%zu table pairs)\n", window.compareSeconds,
              window.fillSeconds, window.CurrentComparator() ? window.CurrentComparator()->TablePairs.size() : 0);
  std::printf("longest pause of the event loop while reading: %lld ms\n",
              static_cast<long long>(longestPause));
  return 0;
}
