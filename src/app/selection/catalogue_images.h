#pragma once
// The pictures of the catalogue tree (by the catalogue's image index: root,
// folder, open folder, server, database) and of its commands.

#include <QIcon>

#include "connections/catalogue.h"

namespace dbv::app {

QIcon CatalogueImage(int imageIndex);
QIcon CatalogueCommandImage(TCatalogueCommand command);

}  // namespace dbv::app
