#pragma once
// The colours of the difference tree's object cells and lines.

#include <QColor>
#include <QPalette>

#include "sync/difference_tree.h"

namespace dbv::app {

// The lines between the object cells and along the selected row.
QColor ScrollBarColour();

// Background of an object cell: the window colour while the node's first
// object is ticked, else the highlight colour.
QColor CellBackground(bool ticked, const QPalette& palette);

// Text of an object cell by its colour role; the second colour of each pair
// is for an unticked node, whose cell has the highlight background.
QColor CellTextColour(dbv::TCellColour role, bool ticked, const QPalette& palette);

}  // namespace dbv::app
