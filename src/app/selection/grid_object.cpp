/*
 * A grid cell that sorts by an optional key instead of its text, both compared in lower case, so
 * "Zeta" sorts after "alpha"; cells of other item types are compared by their lowered text.
 */
#include "selection/grid_object.h"

namespace dbv::app {

TGridObject::TGridObject(const QString& text) : QTableWidgetItem(text, QTableWidgetItem::UserType) {
  setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void TGridObject::SetSortKey(const QString& key) {
  sortKey_ = key;
  hasSortKey_ = true;
}

QString TGridObject::Key() const { return (hasSortKey_ ? sortKey_ : text()).toLower(); }

bool TGridObject::operator<(const QTableWidgetItem& other) const {
  const auto* object = dynamic_cast<const TGridObject*>(&other);
  // A plain QTableWidgetItem has no sort key, so its lowered text stands in and mixed cells in one
  // column still compare.
  const QString otherKey = object != nullptr ? object->Key() : other.text().toLower();
  return Key().compare(otherKey) < 0;
}

// The copy carries the sort key and its flag, so a clone sorts as the original does.
QTableWidgetItem* TGridObject::clone() const { return new TGridObject(*this); }

}  // namespace dbv::app
