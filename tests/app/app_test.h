#pragma once
// The window tests: QTest classes gathered into one program. Each test file
// defines its QObject test class and registers it with DBV_APP_TEST(Class);
// the runner (app_test_main.cpp) runs them one after the other. Arguments:
// `app_tests [ClassName or wildcard pattern] [QTest options]`.
#include <QObject>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dbv::app::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

std::vector<std::pair<const char*, TestFactory>>& Registry();

struct Registrar {
  Registrar(const char* name, TestFactory factory) { Registry().emplace_back(name, std::move(factory)); }
};

}  // namespace dbv::app::test

#define DBV_APP_TEST(Class) \
  static const ::dbv::app::test::Registrar dbv_app_test_##Class{#Class, [] { return std::make_unique<Class>(); }}
