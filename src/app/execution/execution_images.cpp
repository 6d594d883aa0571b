/*
 * Paints the execution view's gutter and tool bar pictures with QPainter on transparent pixmaps.
 * Gutter pictures are drawn once, on the first GutterPicture call, and kept in a static array that
 * later calls return by reference. Tool icons for the media and file commands come from the
 * application style. The other tool icons are painted anew on each ExecutionToolIcon call.
 */
#include "execution/execution_images.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <array>
#include <functional>

namespace dbv::app {

namespace {

const QColor kBreakpointRed(0xD0, 0x10, 0x10);
const QColor kArrowYellow(0xFF, 0xD8, 0x00);
const QColor kBatchBlue(0x20, 0x40, 0xA0);

// Every picture starts fully transparent, so only the drawn shapes show over the margin or button.
QPixmap Canvas(int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

void Dot(QPainter& p, const QRectF& box, const QColor& fill, const QColor& edge) {
  p.setPen(QPen(edge, 1));
  p.setBrush(fill);
  p.drawEllipse(box);
}

// A right-pointing arrow. A shaft two fifths of the box height thick runs from the left edge to
// the middle, and a head spans the full height from the middle to the right edge. In a
// 10-pixel-tall box the shaft runs 2 pixels either side of the centre line.
void Arrow(QPainter& p, const QRectF& box) {
  QPainterPath path;
  const qreal midY = box.center().y();
  path.moveTo(box.left(), midY - box.height() / 5);
  path.lineTo(box.center().x(), midY - box.height() / 5);
  path.lineTo(box.center().x(), box.top());
  path.lineTo(box.right(), midY);
  path.lineTo(box.center().x(), box.bottom());
  path.lineTo(box.center().x(), midY + box.height() / 5);
  path.lineTo(box.left(), midY + box.height() / 5);
  path.closeSubpath();
  p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
  p.setBrush(kArrowYellow);
  p.drawPath(path);
}

// A white check mark across the box, drawn over a filled dot so it stands out on the red.
void Tick(QPainter& p, const QRectF& box) {
  p.setPen(QPen(Qt::white, 1.5));
  p.drawPolyline(QPolygonF({QPointF(box.left() + box.width() * 0.25, box.center().y()),
                            QPointF(box.center().x() - 0.5, box.bottom() - box.height() * 0.28),
                            QPointF(box.right() - box.width() * 0.22, box.top() + box.height() * 0.25)}));
}

QPixmap DrawGutter(int index) {
  QPixmap pixmap = Canvas(kGutterPictureWidth, kGutterPictureHeight);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A 10 x 10 circle in the 11 x 14 canvas; the half-pixel offsets centre the 1-pixel outline on
  // pixel boundaries' middles.
  const QRectF dot(0.5, 2.0, 10.0, 10.0);
  // Index 2, and any index with no case, is left transparent.
  switch (index) {
    case 0:
      // A small filled square with no outline.
      p.fillRect(QRectF(3, 5, 5, 5), kBatchBlue);
      break;
    case 1:
      Arrow(p, QRectF(0.5, 2.0, 10.0, 10.0));
      break;
    case 3:
      Dot(p, dot, kBreakpointRed, kBreakpointRed.darker(140));
      Tick(p, dot);
      break;
    case 4:
      Dot(p, dot, kBreakpointRed, kBreakpointRed.darker(140));
      break;
    case 5:
      // The disabled breakpoint is a pale dot with a red rim, shrunk by half a pixel on each side.
      Dot(p, dot.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0xF0, 0xF0, 0xF0), kBreakpointRed);
      break;
    default:
      break;
  }
  return pixmap;
}

// Tool pictures: a breakpoint dot with an optional second dot or cross.
QPixmap DrawTool(int picture) {
  QPixmap pixmap = Canvas(16, 16);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // main is the single centred dot; back and front overlap diagonally for the pictures that stand
  // for all breakpoints.
  const QRectF main(2.5, 2.5, 11, 11);
  const QRectF back(5.5, 0.5, 9, 9);
  const QRectF front(1.5, 6.5, 9, 9);
  const QColor hollow(0xF4, 0xF4, 0xF4);
  switch (picture) {
    case 5:
      Dot(p, main, kBreakpointRed, kBreakpointRed.darker(140));
      break;
    case 6:
      Dot(p, main, kBreakpointRed, kBreakpointRed.darker(140));
      p.setPen(QPen(Qt::white, 2));
      p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
      p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
      break;
    case 7:
      p.setPen(Qt::NoPen);
      p.setBrush(kBreakpointRed);
      // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The first pie
      // is the left half (from 90 through 180 degrees) in red, the second the right half in pale
      // grey. One outline then goes round both.
      p.drawPie(main, 90 * 16, 180 * 16);
      p.setBrush(hollow);
      p.drawPie(main, 270 * 16, 180 * 16);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(kBreakpointRed.darker(140), 1));
      p.drawEllipse(main);
      break;
    case 8:
      Dot(p, back, hollow, kBreakpointRed);
      Dot(p, front, hollow, kBreakpointRed);
      break;
    case 12:
      Dot(p, back, kBreakpointRed, kBreakpointRed.darker(140));
      Dot(p, front, kBreakpointRed, kBreakpointRed.darker(140));
      break;
    case 11:
      Arrow(p, QRectF(1.5, 2.5, 13, 11));
      break;
    default:
      break;
  }
  return pixmap;
}

}  // namespace

const QPixmap& GutterPicture(int index) {
  // Built on the first call only, as a function-local static; later calls reuse the same pixmaps.
  static const std::array<QPixmap, kGutterPictureCount> pictures = [] {
    std::array<QPixmap, kGutterPictureCount> all;
    for (int i = 0; i < kGutterPictureCount; ++i) all[static_cast<std::size_t>(i)] = DrawGutter(i);
    return all;
  }();
  // An out-of-range index gets picture 2, which DrawGutter leaves empty, rather than reading
  // outside the array.
  return pictures[static_cast<std::size_t>(index >= 0 && index < kGutterPictureCount ? index : 2)];
}

QIcon ExecutionToolIcon(int picture) {
  QStyle* style = QApplication::style();
  // Run, step, pause, terminate, save and open use the style's standard icons. Every other number
  // is painted by DrawTool, and a number with no case there gives a blank 16 x 16 icon.
  switch (picture) {
    case 0: return style->standardIcon(QStyle::SP_MediaPlay);
    case 1: return style->standardIcon(QStyle::SP_MediaSkipForward);
    case 3: return style->standardIcon(QStyle::SP_MediaPause);
    case 4: return style->standardIcon(QStyle::SP_MediaStop);
    case 9: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case 10: return style->standardIcon(QStyle::SP_DialogOpenButton);
    default: return QIcon(DrawTool(picture));
  }
}

}  // namespace dbv::app
