/*
 * Builds the server record that stands for a schema file, with the path as its name and no
 * database.
 */
#include "selection/database_choice.h"

namespace dbv::app {

std::unique_ptr<TServerInfo> SchemaFileServer(const std::string& path) {
  auto server = std::make_unique<TServerInfo>();
  server->Name = path;
  return server;
}

}  // namespace dbv::app
