/*
 * Draws each picture of the difference tree once, in code, as a 16-by-16 transparent pixmap, and
 * hands them out by index. Every drawing function paints with its origin at the pixmap's top-left
 * corner. DrawAll runs them in kPictures order, so a picture's index is its position in that
 * array. DifferenceImage keeps the results in a function-local static that is filled on the first
 * call. Letters, Badge, Chain, Key and IndexBars are shared by several pictures.
 */
#include "differences/difference_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <vector>

namespace dbv::app {
namespace {

using Draw = void (*)(QPainter&);

const QColor kOutline(40, 40, 40);

// Leaves its font and pen set on the painter, so any drawing after it uses them until it changes
// them.
void Letters(QPainter& p, const QRectF& box, const QString& text, const QColor& colour, int pixelSize, bool bold = true) {
  QFont font = p.font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

// Coordinates at .5 centre each 1-pixel stroke on a pixel row or column, so antialiased borders
// stay sharp. The outline is the fill colour passed through darker(150), and the text is white.
void Badge(QPainter& p, const QColor& fill, const QString& text, int pixelSize = 9) {
  p.setPen(QPen(fill.darker(150), 1));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
  Letters(p, QRectF(1, 1, 14, 14), text, Qt::white, pixelSize);
}

void Table(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
  p.fillRect(QRectF(2, 3, 12, 3), QColor(60, 110, 200));
  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.drawLine(QPointF(2, 9.5), QPointF(14, 9.5));
  p.drawLine(QPointF(6.5, 6), QPointF(6.5, 13));
  p.drawLine(QPointF(10.5, 6), QPointF(10.5, 13));
}

void UserType(QPainter& p) {
  p.setPen(QPen(QColor(90, 30, 120), 1));
  p.setBrush(QColor(150, 80, 190));
  p.drawPolygon(QPolygonF({{8, 0.5}, {15.5, 8}, {8, 15.5}, {0.5, 8}}));
  Letters(p, QRectF(0, 0, 16, 16), QStringLiteral("T"), Qt::white, 9);
}

// Moves the origin to the centre (8, 8) and turns the axes by -35 degrees, so the ruler is drawn
// centred on the origin and appears tilted. These transforms stay on this picture's painter only.
void Rule(QPainter& p) {
  p.translate(8, 8);
  p.rotate(-35);
  p.setPen(QPen(QColor(150, 110, 0), 1));
  p.setBrush(QColor(250, 210, 60));
  p.drawRect(QRectF(-7.5, -2.5, 15, 5));
  // Ticks at x = -6, -4, …, 6. Where x % 4 is 0 (at -4, 0 and 4) a tick reaches y 0.5; the others
  // stop at -0.5, so long and short ticks alternate.
  for (int x = -6; x <= 6; x += 2) p.drawLine(QPointF(x, -2.5), QPointF(x, x % 4 == 0 ? 0.5 : -0.5));
}

void Function(QPainter& p) { Badge(p, QColor(40, 150, 70), QStringLiteral("fx"), 9); }

void View(QPainter& p) {
  QPainterPath eye;
  eye.moveTo(0.5, 8);
  eye.quadTo(8, 0, 15.5, 8);
  eye.quadTo(8, 16, 0.5, 8);
  p.setPen(QPen(QColor(20, 60, 140), 1.2));
  p.setBrush(Qt::white);
  p.drawPath(eye);
  p.setBrush(QColor(40, 110, 220));
  p.drawEllipse(QPointF(8, 8), 3, 3);
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(8, 8), 1.2, 1.2);
}

// With the origin at the centre, each tooth is drawn at the top, then the axes turn 45 degrees.
// Eight turns make 360, so the eight teeth are spaced evenly.
void Procedure(QPainter& p) {
  p.translate(8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 110, 120));
  for (int i = 0; i < 8; ++i) {
    p.drawRect(QRectF(-1.5, -7.5, 3, 4));
    p.rotate(45);
  }
  p.drawEllipse(QPointF(0, 0), 5.2, 5.2);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), 2, 2);
}

void Chain(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1, 5, 8, 6), 3, 3);
  p.drawRoundedRect(QRectF(7, 5, 8, 6), 3, 3);
}

void BindRule(QPainter& p) { Chain(p, QColor(170, 120, 0)); }

// A round bow with a white hole, a shaft and two teeth of different lengths, outlined in the fill
// colour passed through darker(160).
void Key(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour.darker(160), 1));
  p.setBrush(colour);
  p.drawEllipse(QRectF(0.5, 4.5, 7, 7));
  p.drawRect(QRectF(7, 7, 8, 2.5));
  p.drawRect(QRectF(11, 9.5, 1.5, 3));
  p.drawRect(QRectF(13.5, 9.5, 1.5, 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(3.5, 8), 1.3, 1.3);
}

void ForeignKey(QPainter& p) { Key(p, QColor(130, 150, 175)); }

void Trigger(QPainter& p) {
  p.setPen(QPen(QColor(150, 90, 0), 1));
  p.setBrush(QColor(255, 200, 0));
  p.drawPolygon(QPolygonF({{9.5, 0.5}, {2.5, 9}, {7.5, 9}, {5.5, 15.5}, {13.5, 6}, {8.5, 6}, {11, 0.5}}));
}

void Default(QPainter& p) { Badge(p, QColor(0, 140, 150), QStringLiteral("D"), 10); }

void Check(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  p.setPen(QPen(QColor(0, 150, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({{4, 8}, {7, 11}, {12, 4}}));
}

void PrimaryKey(QPainter& p) { Key(p, QColor(235, 185, 20)); }

void IndexBars(QPainter& p, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(QRectF(1, 2, 9, 2.5));
  p.drawRect(QRectF(1, 6.5, 7, 2.5));
  p.drawRect(QRectF(1, 11, 5, 2.5));
}

void UniqueIndex(QPainter& p) {
  IndexBars(p, QColor(60, 110, 200));
  p.setPen(QPen(QColor(160, 0, 0), 1));
  p.setBrush(QColor(220, 40, 40));
  p.drawEllipse(QRectF(8.5, 7.5, 7, 7));
  Letters(p, QRectF(8.5, 7.5, 7, 7), QStringLiteral("1"), Qt::white, 7);
}

void Index(QPainter& p) {
  IndexBars(p, QColor(60, 110, 200));
  p.setPen(QPen(QColor(20, 20, 20), 1.5));
  p.drawLine(QPointF(13, 2), QPointF(13, 13));
  p.setBrush(QColor(20, 20, 20));
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF({{10, 10.5}, {16, 10.5}, {13, 15}}));
}

void Collation(QPainter& p) {
  Letters(p, QRectF(0, 0, 16, 16), QStringLiteral("Aa"), QColor(20, 40, 130), 11);
}

void User(QPainter& p) {
  p.setPen(QPen(QColor(90, 60, 30), 1));
  p.setBrush(QColor(60, 120, 190));
  p.drawRoundedRect(QRectF(2.5, 9.5, 11, 6.5), 4, 4);
  p.setBrush(QColor(240, 200, 160));
  p.drawEllipse(QRectF(4.5, 1.5, 7, 7));
}

void Folder(QPainter& p) {
  p.setPen(QPen(QColor(160, 120, 0), 1));
  p.setBrush(QColor(240, 200, 80));
  p.drawPolygon(QPolygonF({{0.5, 3.5}, {6, 3.5}, {7.5, 5}, {15.5, 5}, {15.5, 13.5}, {0.5, 13.5}}));
  p.setBrush(QColor(255, 225, 120));
  p.drawRect(QRectF(0.5, 7, 15, 6.5));
}

void Page(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({{2.5, 0.5}, {10, 0.5}, {13.5, 4}, {13.5, 15.5}, {2.5, 15.5}}));
  p.drawPolyline(QPolygonF({{10, 0.5}, {10, 4}, {13.5, 4}}));
  p.setPen(QPen(QColor(140, 140, 140), 1));
  // Text lines at y 7.5, 10 and 12.5; the next value, 15, fails the loop test.
  for (double y = 7.5; y < 15; y += 2.5) p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

void Tag(QPainter& p) {
  p.setPen(QPen(QColor(170, 80, 0), 1));
  p.setBrush(QColor(250, 150, 40));
  p.drawPolygon(QPolygonF({{0.5, 8}, {6, 2.5}, {15.5, 2.5}, {15.5, 13.5}, {6, 13.5}}));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(5.5, 8), 1.5, 1.5);
}

void Book(QPainter& p) {
  p.setPen(QPen(QColor(20, 40, 110), 1));
  p.setBrush(QColor(50, 90, 180));
  p.drawRect(QRectF(2.5, 0.5, 11, 14));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 12.5, 10, 3));
  p.setPen(QPen(QColor(220, 220, 255), 1));
  p.drawLine(QPointF(5.5, 4.5), QPointF(11.5, 4.5));
  p.drawLine(QPointF(5.5, 7), QPointF(10, 7));
}

void Magnifier(QPainter& p) {
  p.setPen(QPen(QColor(70, 50, 30), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
}

void Other(QPainter& p) {
  p.setPen(QPen(QColor(100, 100, 100), 1));
  p.setBrush(QColor(170, 170, 170));
  p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  Letters(p, QRectF(0, 0, 16, 16), QStringLiteral("?"), Qt::white, 11);
}

// Needs exactly kDifferenceImageCount entries, because the array has that size and DrawAll calls
// every entry. The position of each function is the index the tree uses for that object kind.
constexpr std::array<Draw, kDifferenceImageCount> kPictures = {
    Table,   UserType, Rule,   Function,    View,        Procedure, BindRule, ForeignKey,
    Trigger, Default,  Check,  PrimaryKey,  UniqueIndex, Index,  Collation, User,     Folder,   Page,
    Tag,     Book,     Magnifier, Other};

// Each pixmap is filled with transparency first, so only the drawn parts are opaque. Antialiasing
// is switched on for every picture.
std::vector<QPixmap> DrawAll() {
  std::vector<QPixmap> pictures;
  for (Draw draw : kPictures) {
    QPixmap picture(kDifferenceImageSize, kDifferenceImageSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    pictures.push_back(picture);
  }
  return pictures;
}

}  // namespace

// Drawing happens on the first call, which therefore needs a QGuiApplication, as any QPixmap does.
// Example: index 22 or -1 gives picture 21, the grey "?".
const QPixmap& DifferenceImage(int index) {
  static const std::vector<QPixmap> pictures = DrawAll();
  if (index < 0 || index >= kDifferenceImageCount) index = kDifferenceImageCount - 1;
  return pictures[static_cast<std::size_t>(index)];
}

// Makes a new QIcon from the cached pixmap on each call.
QIcon DifferenceIcon(int index) { return QIcon(DifferenceImage(index)); }

}  // namespace dbv::app
