// Runs every registered window test class under one QApplication. Settings go
// to a temporary folder, so no test reads or writes the user's own.
#include <QApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "app/app_test.h"

namespace dbv::app::test {

std::vector<std::pair<const char*, TestFactory>>& Registry() {
  static std::vector<std::pair<const char*, TestFactory>> registry;
  return registry;
}

}  // namespace dbv::app::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir settings_dir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir.path());

  QStringList args = QApplication::arguments();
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
