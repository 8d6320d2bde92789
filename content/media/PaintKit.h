#pragma once
// Drawing helpers shared by the house's pictures: a room seen from its open
// side (back wall, side walls, floor and ceiling meeting at one vanishing
// point), and the fittings that recur from room to room.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace media::paint {

constexpr int kSceneWidth = 632;
constexpr int kSceneHeight = 390;
// The back wall of every room; the side walls, floor and ceiling run from its
// corners out to the picture's corners.
const QRectF kBackWall(120, 40, 392, 210);

enum class Floor { Wood, Tiles, Carpet, Concrete, Lino };

struct RoomStyle {
    QColor backWall;
    QColor sideWall;
    QColor ceiling;
    QColor floor;
    Floor floorKind;
};

QImage newPicture(int w, int h, QColor fill = Qt::white);
void antialias(QPainter& p);

void drawRoom(QPainter& p, const RoomStyle& style);

// Points on the side walls: depth 0 at the picture's edge, 1 at the back wall;
// height 0 at the floor, 1 at the ceiling.
QPointF leftWallPoint(double depth, double height);
QPointF rightWallPoint(double depth, double height);
QPolygonF leftWallQuad(double d0, double d1, double h0, double h1);
QPolygonF rightWallQuad(double d0, double d1, double h0, double h1);

void drawSky(QPainter& p, const QRectF& r, bool clouds = true);
void drawWindow(QPainter& p, const QRectF& r, bool open = false, QColor frame = QColor(250, 250, 245));
void drawSideWindow(QPainter& p, const QPolygonF& quad);
void drawDoor(QPainter& p, const QRectF& r, QColor colour, bool knobOnRight = true);
// A box standing against the back of the room: its front face with a top
// and one side shaded, as seen from the middle of the room.
void drawBox(QPainter& p, const QRectF& front, QColor colour, double depth = 14);
void drawLightSwitch(QPainter& p, QPointF at, bool on);
void drawCeilingLamp(QPainter& p, double x, double y, bool on);
void drawTap(QPainter& p, QPointF spout, bool right = true);
// A top-loading washing machine whose front is `front`: its lid open on top
// over the tub, a band of dials along the front; the old one is beige and
// rusting at the foot, the newer one has a window in its lid.
void drawTopLoader(QPainter& p, const QRectF& front, double depth, bool old);
// A front-loading washing machine: a soap drawer and a dial on the band at the
// top, and a glass door full of water and washing at `window`.
void drawFrontLoader(QPainter& p, const QRectF& front, double depth, const QRectF& window);
// A clothes dryer: the tumble-drying sign and a knob on its band, a big solid
// door with a handle, and the fluff filter's slot along the foot.
void drawDryer(QPainter& p, const QRectF& front, double depth, QColor body);
// A dryer's flexible silver duct, ribbed, along `path`.
void drawDryerDuct(QPainter& p, const QPainterPath& path, double width);
void drawPicture(QPainter& p, const QRectF& r, QColor sky, QColor land);
// A water drop whose round part is centred on `centre`.
void drawDrop(QPainter& p, QPointF centre, double size, QColor colour);
// Clothes drying on a line in the sun, drawn into a 110 x 80 box at `topLeft`.
void drawWashingLine(QPainter& p, QPointF topLeft, double scale);
void drawStairs(QPainter& p, bool onLeftWall, int steps, QColor wood);
// Daylight only: the room darkens except inside `keepBright` (its windows).
void dimRoom(QPainter& p, const QPainterPath& keepBright, int alpha = 120);
// Darkens what is painted on `layer` as dimRoom darkens a room, leaving its
// clear pixels clear.
void dimLayer(QImage& layer, int alpha = 120);
// A lamp's warm glow around a point.
void glow(QPainter& p, QPointF centre, double radius, int strength = 150);
void caption(QPainter& p, const QRectF& r, const QString& text, int pixelSize, QColor colour,
             int flags = Qt::AlignCenter, bool bold = true);
QColor shade(QColor c, int percent); // 100 = unchanged, below darker, above lighter

} // namespace media::paint
