/*
 * Supplies the catalogue tree's icons. The folder icons and most command icons come from the
 * current style, while root, server and database are drawn antialiased on a transparent 16 by 16
 * pixmap. Any image index outside 1 to 4 gives the root picture, and an unlisted command gives an
 * empty icon.
 */
#include "selection/catalogue_images.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>


namespace dbv::app {
namespace {

using Draw = void (*)(QPainter&);

// A rounded cabinet with a horizontal line every 3 units, kept 3 inside the top and bottom and 2
// inside the sides, and a green dot 2.5 above the bottom edge.
void ServerBox(QPainter& p, const QRectF& box) {
  p.setPen(QPen(QColor(50, 50, 60), 1));
  p.setBrush(QColor(200, 205, 215));
  p.drawRoundedRect(box, 1.5, 1.5);
  p.setPen(QPen(QColor(90, 95, 110), 1));
  for (double y = box.top() + 3; y < box.bottom() - 3; y += 3) p.drawLine(QPointF(box.left() + 2, y), QPointF(box.right() - 2, y));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 180, 60));
  p.drawEllipse(QPointF(box.center().x(), box.bottom() - 2.5), 1.2, 1.2);
}

// Two cabinets side by side with the same bottom edge at 14.5, the right one 2 units taller.
void Root(QPainter& p) {
  ServerBox(p, QRectF(1.5, 3.5, 6, 11));
  ServerBox(p, QRectF(8.5, 1.5, 6, 13));
}

void Server(QPainter& p) { ServerBox(p, QRectF(3.5, 1.5, 9, 13)); }

// A cylinder: the body rectangle and bottom ellipse are filled, then a pen-less fill over x 3 to
// 13 hides the ellipse's upper arc inside the body. The sides are redrawn, and a lighter ellipse
// forms the top.
void Database(QPainter& p) {
  const QColor body(230, 190, 60);
  p.setPen(QPen(QColor(120, 90, 10), 1));
  p.setBrush(body);
  p.drawRect(QRectF(2.5, 4, 11, 9));
  p.drawEllipse(QRectF(2.5, 10.5, 11, 4));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(3, 4, 10, 9));
  p.setPen(QPen(QColor(120, 90, 10), 1));
  p.drawLine(QPointF(2.5, 4), QPointF(2.5, 12.5));
  p.drawLine(QPointF(13.5, 4), QPointF(13.5, 12.5));
  p.setBrush(body.lighter(125));
  p.drawEllipse(QRectF(2.5, 1.5, 11, 5));
}

QIcon Painted(Draw draw) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  painter.end();
  return QIcon(pixmap);
}

QIcon Standard(QStyle::StandardPixmap pixmap) { return QApplication::style()->standardIcon(pixmap); }

}  // namespace

QIcon CatalogueImage(int imageIndex) {
  switch (imageIndex) {
    case 1: return Standard(QStyle::SP_DirClosedIcon);
    case 2: return Standard(QStyle::SP_DirOpenIcon);
    case 3: return Painted(Server);
    case 4: return Painted(Database);
    default: return Painted(Root);
  }
}

QIcon CatalogueCommandImage(TCatalogueCommand command) {
  switch (command) {
    case TCatalogueCommand::RefreshDatabases: return Standard(QStyle::SP_BrowserReload);
    case TCatalogueCommand::ListDatabases: return Standard(QStyle::SP_FileDialogDetailedView);
    case TCatalogueCommand::NewFolder: return Standard(QStyle::SP_FileDialogNewFolder);
    case TCatalogueCommand::NewServer: return CatalogueImage(3);
    case TCatalogueCommand::Delete: return Standard(QStyle::SP_TrashIcon);
    case TCatalogueCommand::ScriptDatabase: return Standard(QStyle::SP_FileIcon);
    case TCatalogueCommand::CreateSchemaFile: return Standard(QStyle::SP_DialogSaveButton);
    default: return {};
  }
}

}  // namespace dbv::app
