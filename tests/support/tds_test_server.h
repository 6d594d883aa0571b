#pragma once
// Starts tests/support/tds_server.py (the TDS 7.0/7.1 test server) with a
// fixture for the time of one test: the server runs in its own process on
// 127.0.0.1, on the port it picked, and is stopped when the object goes.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace dbv::testing {

class TdsTestServer {
 public:
  // The python3 on PATH, or empty.
  static std::string FindPython() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
      const std::string candidate = (dir.empty() ? "." : dir) + "/python3";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
  }

  TdsTestServer() = default;
  TdsTestServer(const TdsTestServer&) = delete;
  TdsTestServer& operator=(const TdsTestServer&) = delete;
  ~TdsTestServer() { Stop(); }

  // Starts the server with the fixture text (JSON) and extra switches
  // ("--reject", "--login-delay", "5", "--tds", "7.0"), waiting up to
  // `startTimeout` for it to load the fixture. Returns an empty string on
  // success, else what went wrong.
  std::string Start(const std::string& fixtureJson, const std::vector<std::string>& switches = {},
                    std::chrono::seconds startTimeout = std::chrono::seconds(60)) {
    const std::string python = FindPython();
    if (python.empty()) return "python3 not found on PATH";
    char pattern[] = "/tmp/dbv-tds-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return "cannot create a temporary folder";
    dir_ = pattern;
    std::ofstream(dir_ / "fixture.json") << fixtureJson;
    std::vector<std::string> args{python, std::string(DBV_SOURCE_DIR) + "/tests/support/tds_server.py",
                                  "--fixture", (dir_ / "fixture.json").string(),
                                  "--port-file", (dir_ / "port").string(),
                                  "--log", (dir_ / "batches.log").string()};
    args.insert(args.end(), switches.begin(), switches.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      pid_ = -1;
      return "cannot start python3";
    }
    return WaitForPort(startTimeout);
  }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (!dir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
      dir_.clear();
    }
  }

  int Port() const { return port_; }
  // The server's process (-1 when it does not run).
  pid_t Pid() const { return pid_; }
  // "127.0.0.1,<port>", the server as the product's connection string names it.
  std::string DataSource() const { return "127.0.0.1," + std::to_string(port_); }

  // Every batch the server received, in order.
  std::vector<std::string> Batches() const { return LogRecords("#batch "); }
  // One line per login: "tds=<hex version of the LOGIN7> user=<name> database=<name>".
  std::vector<std::string> Logins() const { return LogRecords("#login "); }
  // How many cancels (attention packets) the server received.
  std::size_t Attentions() const { return LogRecords("#attention").size(); }
  // How many logins the server has answered (or is answering).
  std::size_t LoginsAnswered() const { return LogRecords("#login-answered").size(); }
  // With a "session" fixture: "<what> <first line of the batch>" for each
  // thing the session did (ran, skipped, failed, begin, commit, rollback, raised).
  std::vector<std::string> Events() const { return LogRecords("#event "); }

 private:
  std::vector<std::string> LogRecords(const std::string& kind) const {
    std::ifstream in(dir_ / "batches.log", std::ios::binary);
    std::vector<std::string> records;
    for (std::string header; std::getline(in, header);) {
      if (header.rfind("#login ", 0) == 0) {
        if (kind == "#login ") records.push_back(header.substr(7));
        continue;
      }
      if (header == "#attention" || header == "#login-answered") {
        if (kind == header) records.push_back(header);
        continue;
      }
      if (header.rfind("#event ", 0) == 0) {
        if (kind == "#event ") records.push_back(header.substr(7));
        continue;
      }
      if (header.rfind("#batch ", 0) != 0) break;
      std::string text(std::stoul(header.substr(7)), '\0');
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      in.ignore(1);
      if (kind == "#batch ") records.push_back(std::move(text));
    }
    return records;
  }

  std::string WaitForPort(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream in(dir_ / "port");
      if (in >> port_) return {};
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return "the test server ended at start (exit status " + std::to_string(status) + ")";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "the test server wrote no port within " + std::to_string(timeout.count()) + " s";
  }

  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path dir_;
};

}  // namespace dbv::testing
