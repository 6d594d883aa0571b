/*
 * Maps tick state and colour role to colours. Ticked cells use the palette's Base background and
 * unticked cells its Highlight background. Each text colour has one value for ticked cells and one
 * for unticked cells.
 */
#include "differences/difference_colours.h"

namespace dbv::app {

QColor ScrollBarColour() { return {200, 200, 200}; }

QColor CellBackground(bool ticked, const QPalette& palette) {
  return palette.color(ticked ? QPalette::Base : QPalette::Highlight);
}

QColor CellTextColour(dbv::TCellColour role, bool ticked, const QPalette& palette) {
  switch (role) {
    case dbv::TCellColour::Plain: return ticked ? palette.color(QPalette::Text) : QColor(Qt::white);
    case dbv::TCellColour::OneSideOnly: return ticked ? QColor(Qt::red) : QColor(Qt::yellow);
    case dbv::TCellColour::Changed: break;
  }
  // Changed, and any value not handled in the switch, falls through to blue or cyan.
  return ticked ? QColor(Qt::blue) : QColor(Qt::cyan);
}

}  // namespace dbv::app
