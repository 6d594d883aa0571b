#pragma once
// The window tests: QTest classes gathered into one program. Each test file
// defines its QObject test class and registers it with DBV_APP_TEST(Class);
// the runner (app_test_main.cpp) runs them one after the other. Arguments:
// `app_tests [ClassName or wildcard pattern] [QTest options]`;
// `app_tests --list-classes` names every class, one a line (ctest makes an
// entry of each); `app_tests --probe Class` runs a class registered with
// DBV_APP_PROBE, which checks the test machinery itself and is never run
// with the tests.
#include <QObject>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dbv::app::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

std::vector<std::pair<const char*, TestFactory>>& Registry();
std::vector<std::pair<const char*, TestFactory>>& Probes();

struct Registrar {
  Registrar(std::vector<std::pair<const char*, TestFactory>>& list, const char* name, TestFactory factory) {
    list.emplace_back(name, std::move(factory));
  }
};

}  // namespace dbv::app::test

#define DBV_APP_TEST(Class)                                                                       \
  static const ::dbv::app::test::Registrar dbv_app_test_##Class{::dbv::app::test::Registry(), #Class, \
                                                                [] { return std::make_unique<Class>(); }}
#define DBV_APP_PROBE(Class)                                                                    \
  static const ::dbv::app::test::Registrar dbv_app_probe_##Class{::dbv::app::test::Probes(), #Class, \
                                                                 [] { return std::make_unique<Class>(); }}
