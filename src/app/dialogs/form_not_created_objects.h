#pragma once
// The objects the create phase left uncreated because objects they depend on
// are not made available by the script: one row per object and missing
// dependency.

#include <QDialog>

#include "sync/database_comparator.h"

class QTableWidget;

namespace dbv::app {

class TFormNotCreatedObjects : public QDialog {
  Q_OBJECT

 public:
  explicit TFormNotCreatedObjects(QWidget* parent = nullptr);

  void SetPairs(const TMissingObjPairs& pairs);
  QTableWidget* Grid() const { return grid_; }

  // A cell's text: the kind caption, ": " and the qualified name.
  static QString ObjectText(const TCustomSQLObject* object);

 private:
  QTableWidget* grid_ = nullptr;
};

}  // namespace dbv::app
