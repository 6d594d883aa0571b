#pragma once
// The hourglass cursor for the lifetime of the object: restored also when
// the work ends with an exception.

#include <QCursor>
#include <QGuiApplication>

namespace dbv::app {

class TWaitCursor {
 public:
  TWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace dbv::app
