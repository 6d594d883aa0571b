// snapshot-bench: takes a snapshot of a synthetic database served by the TDS
// test server over the real connection, then compares it with a schema file,
// and prints where the time went:
//   snapshot-bench --tables N [--changed P] --out SNAPSHOT.sch [--target TARGET.sch]
// The server (tests/support/tds_server.py) answers the transcribed reading
// batches with the rows of version 2 of the synthetic schema of N tables.
// The split: the server's own CPU time (answering, not loading its fixture),
// the time spent inside the connection (waiting for and decoding the
// server's answers: wall and this process's CPU), the reading steps outside
// it (building the model, storing the result sets), writing the file
// ("Compressing"), and the comparison of the snapshot with the target.
#include <sys/resource.h>
#include <sys/time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "db/connection_string.h"
#include "db/odbc_connection.h"
#include "model/text.h"
#include "reader/database.h"
#include "support/reading_conversation.h"
#include "support/synthetic_schema.h"
#include "support/tds_test_server.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// User + system CPU seconds of a process, from /proc/<pid>/stat.
double CpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0.0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long user = 0;
  unsigned long long system = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) {
      system = std::stoull(field);
      break;
    }
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Forwards to the real connection and adds up the time spent in it.
class TimedConnection final : public dbv::TDbConnection {
 public:
  explicit TimedConnection(dbv::TDbConnection& inner) : inner_(inner) {}

  void Open(const std::string& connectionString) override { inner_.Open(connectionString); }
  void Close() override { inner_.Close(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  std::string ConnectionString() const override { return inner_.ConnectionString(); }
  void Execute(std::string_view sql, int timeout) override {
    Timed([&] { inner_.Execute(sql, timeout); });
  }
  dbv::ResultSet OpenQuery(std::string_view sql, int timeout) override {
    dbv::ResultSet result;
    Timed([&] { result = inner_.OpenQuery(sql, timeout); });
    ++queries;
    rows += result.RowCount();
    return result;
  }

  double wall = 0.0;
  double cpu = 0.0;
  int queries = 0;
  std::size_t rows = 0;

 private:
  template <typename Work>
  void Timed(Work work) {
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    work();
    cpu += ThreadCpuSeconds() - cpuStart;
    wall += Seconds(Clock::now() - start);
  }

  dbv::TDbConnection& inner_;
};

// One line of the table; a negative figure is left blank.
void Row(const char* what, double wall, double cpu) {
  const auto figure = [](double value) {
    char text[16] = "";
    if (value >= 0) std::snprintf(text, sizeof text, "%8.2f", value);
    return std::string(text);
  };
  std::printf("| %-44s | %8s | %8s |\n", what, figure(wall).c_str(), figure(cpu).c_str());
}

int Run(const dbv::testing::SyntheticShape& shape, const std::string& out, const std::string& target) {
  const dbv::testing::FxSchema schema = dbv::testing::SyntheticSchema(shape, 2);
  const std::string fixture =
      dbv::testing::TdsSchemaFixture(schema, "7.1", dbv::StripBrackets(schema.databaseName));
  dbv::testing::TdsTestServer server;
  const auto serverStart = Clock::now();
  if (const std::string error = server.Start(fixture, {}, std::chrono::minutes(30)); !error.empty()) {
    std::cerr << "snapshot-bench: " << error << '\n';
    return EXIT_FAILURE;
  }
  const double serverLoad = Seconds(Clock::now() - serverStart);
  const double serverCpuBefore = CpuSecondsOf(server.Pid());

  dbv::TOdbcConnection odbc;
  dbv::OpenServerConnection(odbc, "[" + server.DataSource() + "]", schema.databaseName, "sa", "pw", false);
  TimedConnection connection(odbc);
  dbv::TSQLMessageReceiver receiver;
  Clock::time_point compressing{};
  double compressingCpu = 0.0;
  receiver.OnStep = [&](dbv::TCustomSQLDatabase& db) {
    if (db.StepCaption != "Compressing") return;
    compressing = Clock::now();
    compressingCpu = ThreadCpuSeconds();
  };
  dbv::TSQLDatabase db(server.DataSource(), &receiver, &connection, schema.databaseName);
  db.SetReadMode(dbv::rmServerToFile);
  db.SetSchemaFileName(out);
  const auto readStart = Clock::now();
  const double cpuStart = ThreadCpuSeconds();
  db.ReadSchema();
  const auto readEnd = Clock::now();
  const double readCpu = ThreadCpuSeconds() - cpuStart;
  const double writingCpu = ThreadCpuSeconds() - compressingCpu;
  const double serverCpu = CpuSecondsOf(server.Pid()) - serverCpuBefore;
  const double total = Seconds(readEnd - readStart);
  const double writing = Seconds(readEnd - compressing);

  std::printf("Snapshot of %d tables (%d queries, %zu rows) from the TDS test server, then compare\n",
              shape.tables, connection.queries, connection.rows);
  std::printf("(the server loaded its fixture in %.1f s before the reading)\n\n", serverLoad);
  std::printf("| %-44s | %8s | %8s |\n", "part", "wall s", "CPU s");
  std::printf("|----------------------------------------------|----------|----------|\n");
  Row("snapshot, whole reading", total, readCpu);
  Row("  in the connection (answers and decoding)", connection.wall, connection.cpu);
  Row("    the server answering (its own CPU)", -1, serverCpu);
  Row("  reading steps outside it (model, store)", total - connection.wall - writing,
      readCpu - connection.cpu - writingCpu);
  Row("  writing the file (\"Compressing\")", writing, writingCpu);
  if (!target.empty()) {
    const std::vector<const char*> args = {"dbveltrix-cli", "compare", out.c_str(), target.c_str()};
    std::ostringstream report;
    std::ostringstream errors;
    const auto compareStart = Clock::now();
    const double compareCpuStart = ProcessCpuSeconds();
    const int status = dbv::cli::RunCli(static_cast<int>(args.size()), args.data(), report, errors);
    Row("compare of the snapshot with the target", Seconds(Clock::now() - compareStart),
        ProcessCpuSeconds() - compareCpuStart);
    if (status == 2) {
      std::cerr << "snapshot-bench: compare failed: " << errors.str() << '\n';
      return EXIT_FAILURE;
    }
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Snapshot of a synthetic database from the TDS test server, then compare"};
  dbv::testing::SyntheticShape shape;
  std::string out;
  std::string target;
  app.add_option("--tables", shape.tables, "Number of tables")->required()->check(CLI::Range(1, 1000000));
  app.add_option("--changed", shape.changedPercent, "Percentage of objects that differ (default 10)")
      ->check(CLI::Range(0, 100));
  app.add_option("--out", out, "Schema file the snapshot writes")->required();
  app.add_option("--target", target, "Schema file to compare the snapshot with");
  CLI11_PARSE(app, argc, argv);
  try {
    return Run(shape, out, target);
  } catch (const std::exception& error) {
    std::cerr << "snapshot-bench: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
