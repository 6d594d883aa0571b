/*
 * An editable combo box that emits PopupAboutToShow before its list opens, so a listener can
 * refill the items about to show; typed text is never added as an item.
 */
#include "selection/server_name_box.h"

namespace dbv::app {

TServerNameBox::TServerNameBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

void TServerNameBox::showPopup() {
  emit PopupAboutToShow();
  QComboBox::showPopup();
}

}  // namespace dbv::app
