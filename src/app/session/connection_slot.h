#pragma once
// One side's connection of the window. Work that was left to finish on its
// own (a reading cancelled while it logged in, a selection dialog closed
// while it reached a server) may still hold the connection; the next user
// of the side then gets a fresh one instead of sharing it with that work.

#include <functional>
#include <memory>
#include <utility>

#include "db/connection.h"

namespace dbv::app {

class TConnectionSlot {
 public:
  using Factory = std::function<std::unique_ptr<TDbConnection>()>;

  explicit TConnectionSlot(Factory factory) : factory_(std::move(factory)), connection_(factory_()) {}

  // The side's connection for a new use: the current one unless other work
  // still holds it.
  const std::shared_ptr<TDbConnection>& Take() {
    if (connection_.use_count() > 1) connection_ = factory_();
    return connection_;
  }
  const std::shared_ptr<TDbConnection>& Current() const { return connection_; }

 private:
  Factory factory_;
  std::shared_ptr<TDbConnection> connection_;
};

}  // namespace dbv::app
