// Runs the registered window test classes (all, or those a name or pattern
// picks) under one QApplication; settings go to a temporary folder, so no
// test reads or writes the user's own. Lists the classes for ctest, and runs
// a probe of the test machinery on its own.
#include <QApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

#include "app/app_test.h"

namespace dbv::app::test {

std::vector<std::pair<const char*, TestFactory>>& Registry() {
  static std::vector<std::pair<const char*, TestFactory>> registry;
  return registry;
}

std::vector<std::pair<const char*, TestFactory>>& Probes() {
  static std::vector<std::pair<const char*, TestFactory>> probes;
  return probes;
}

}  // namespace dbv::app::test

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list-classes") == 0) {
    for (const auto& [name, factory] : dbv::app::test::Registry()) std::printf("%s\n", name);
    return 0;
  }
  QApplication app(argc, argv);
  QTemporaryDir settings_dir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir.path());

  QStringList args = QApplication::arguments();
  if (args.size() > 2 && args[1] == QLatin1String("--probe")) {
    for (const auto& [name, factory] : dbv::app::test::Probes())
      if (args[2] == QLatin1String(name)) return QTest::qExec(factory().get(), QStringList{args[0]});
    std::fprintf(stderr, "app_tests: no probe named %s\n", qPrintable(args[2]));
    return 2;
  }
  // The classes to run: a name, or a wildcard pattern ("*Screenshots").
  QRegularExpression only(QStringLiteral(".*"));
  if (args.size() > 1 && !args[1].startsWith('-'))
    only = QRegularExpression(QRegularExpression::wildcardToRegularExpression(args.takeAt(1)));

  int failed = 0;
  int ran = 0;
  for (const auto& [name, factory] : dbv::app::test::Registry()) {
    if (!only.match(QLatin1String(name)).hasMatch()) continue;
    auto test = factory();
    failed += QTest::qExec(test.get(), args) != 0 ? 1 : 0;
    ++ran;
  }
  if (ran == 0) {
    std::fprintf(stderr, "app_tests: no test class matches %s\n", qPrintable(only.pattern()));
    return 2;
  }
  std::printf("app_tests: %d test classes, %d failed\n", ran, failed);
  return failed == 0 ? 0 : 1;
}
