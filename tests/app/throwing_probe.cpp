// A test class whose test throws: the program must end with a failure at
// once (ctest's app_tests.a_throwing_test_fails_at_once expects exactly
// that), not hang in a stack dump. Run only as `app_tests --probe ThrowingProbe`.
#include <QObject>

#include <stdexcept>

#include "app/app_test.h"

namespace {

class ThrowingProbe : public QObject {
  Q_OBJECT

 private slots:
  void Throws() { throw std::runtime_error("a window test that throws"); }
};

}  // namespace

DBV_APP_PROBE(ThrowingProbe);

#include "throwing_probe.moc"
