/*
 * Paints a cartoon room scene and the objects in it onto a QPainter. The room is a one-point
 * perspective box: kBackWall is the far wall, and the ceiling, side walls and floor are the
 * trapezoids between its corners and the scene's corners. leftWallPoint and rightWallPoint map a
 * depth and a height on a side wall to scene coordinates, and the wall quads, stairs and side
 * windows are built on them. Most helpers set the painter's pen and brush themselves and leave
 * them changed. Those that clip, transform or change the composition mode either save and restore
 * the painter or use a painter of their own.
 */
#include "content/media/PaintKit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace media::paint {

// Format_RGB32 has no alpha channel, so the picture is opaque and fully covered by fill.
QImage newPicture(int w, int h, QColor fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

void antialias(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// Maps a percentage to Qt's lighter/darker factors so that 100 leaves the colour as it is. For
// example, 80 becomes darker(125), which scales brightness to 100/125 = 80%. Percent is clamped to
// at least 1 so the division cannot be by zero.
QColor shade(QColor c, int percent)
{
    return percent >= 100 ? c.lighter(percent) : c.darker(10000 / std::max(percent, 1));
}

// Depth 0 is the front edge of the scene and depth 1 is the back wall's corner; every coordinate
// is a straight blend between the two. Height 0 is the floor line and 1 the ceiling line. At depth
// 0, x is 0, top is 0 and bottom is kSceneHeight.
QPointF leftWallPoint(double depth, double height)
{
    const double x = kBackWall.left() * depth;
    const double top = kBackWall.top() * depth;
    const double bottom = kSceneHeight - (kSceneHeight - kBackWall.bottom()) * depth;
    return {x, bottom - height * (bottom - top)};
}

// Mirrors the left-wall point about the scene's vertical middle, keeping its y.
QPointF rightWallPoint(double depth, double height)
{
    const QPointF l = leftWallPoint(depth, height);
    return {kSceneWidth - l.x(), l.y()};
}

// The corners go round the quad in order (near bottom, far bottom, far top, near top), so the
// polygon never crosses itself. drawSideWindow depends on this order.
QPolygonF leftWallQuad(double d0, double d1, double h0, double h1)
{
    return QPolygonF({leftWallPoint(d0, h0), leftWallPoint(d1, h0), leftWallPoint(d1, h1), leftWallPoint(d0, h1)});
}

QPolygonF rightWallQuad(double d0, double d1, double h0, double h1)
{
    return QPolygonF({rightWallPoint(d0, h0), rightWallPoint(d1, h0), rightWallPoint(d1, h1), rightWallPoint(d0, h1)});
}

namespace {

// The pattern is clipped to the floor polygon, so the lines can be drawn long and straight and are
// cut at the walls. save/restore drops that clip again.
void drawFloorPattern(QPainter& p, const RoomStyle& s, const QPolygonF& floor)
{
    p.save();
    p.setClipRegion(QRegion(floor.toPolygon()));
    const QPointF vp(kSceneWidth / 2.0, (kBackWall.top() + kBackWall.bottom()) / 2.0);
    const double y0 = kBackWall.bottom();
    // Squaring t crowds the cross lines toward the back. For example, t = 0.5 lands a quarter of
    // the way from the back wall down to the scene's bottom.
    auto depthLine = [&](double t) { // t 0 at the back, 1 at the front edge
        return y0 + (kSceneHeight - y0) * t * t;
    };
    switch (s.floorKind) {
    case Floor::Wood: {
        p.setPen(QPen(shade(s.floor, 80), 1.2));
        for (int i = -14; i <= 14; ++i) {
            const double xb = vp.x() + i * 14.0;
            // Extends the line from the vanishing point through (xb, y0) down to the scene bottom.
            // The ratio is greater than 1, so the boards fan out toward the front.
            const double xf = vp.x() + (xb - vp.x()) * (kSceneHeight - vp.y()) / (y0 - vp.y());
            p.drawLine(QPointF(xb, y0), QPointF(xf, kSceneHeight));
        }
        p.setPen(QPen(shade(s.floor, 88), 1));
        for (int k = 1; k < 9; ++k)
            p.drawLine(QPointF(0, depthLine(k / 9.0)), QPointF(kSceneWidth, depthLine(k / 9.0)));
        break;
    }
    case Floor::Tiles:
    case Floor::Lino: {
        const int n = s.floorKind == Floor::Tiles ? 10 : 6;
        p.setPen(QPen(shade(s.floor, s.floorKind == Floor::Tiles ? 75 : 92), 1.5));
        for (int i = -n; i <= n; ++i) {
            // The spacing simplifies to kBackWall.width() / n, so the lines at the back run from a
            // full back-wall width left of the middle to a full width right of it. Tiles use 21
            // lines with darker grout (75); lino uses 13 lines with a fainter pen (92).
            const double xb = vp.x() + i * kBackWall.width() / (2.0 * n) * 2;
            const double xf = vp.x() + (xb - vp.x()) * (kSceneHeight - vp.y()) / (y0 - vp.y());
            p.drawLine(QPointF(xb, y0), QPointF(xf, kSceneHeight));
        }
        // The cross lines keep the pen set for the lengthwise lines above.
        for (int k = 1; k < 7; ++k)
            p.drawLine(QPointF(0, depthLine(k / 7.0)), QPointF(kSceneWidth, depthLine(k / 7.0)));
        break;
    }
    case Floor::Carpet: {
        // Only a gradient, with no lines; the clip trims the rectangle to the floor's trapezoid.
        QLinearGradient g(0, y0, 0, kSceneHeight);
        g.setColorAt(0, shade(s.floor, 90));
        g.setColorAt(1, shade(s.floor, 110));
        p.fillRect(QRectF(0, y0, kSceneWidth, kSceneHeight - y0), g);
        break;
    }
    case Floor::Concrete: {
        p.setPen(QPen(shade(s.floor, 85), 2));
        p.drawLine(QPointF(0, depthLine(0.45)), QPointF(kSceneWidth, depthLine(0.45)));
        p.drawLine(vp.x(), y0, vp.x(), kSceneHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(shade(s.floor, 88));
        // A fixed scene position, not derived from kBackWall.
        p.drawEllipse(QPointF(250, 330), 40, 9); // an old oil stain
        break;
    }
    }
    p.restore();
}

} // namespace

// Surfaces are painted far to near in overlap order: ceiling, then the side walls, then the back
// wall and floor over their inner edges, then the floor pattern. The edge lines go last so nothing
// covers them. The right wall is shaded to 92% so the two side walls differ.
void drawRoom(QPainter& p, const RoomStyle& s)
{
    const QRectF& b = kBackWall;
    const QPolygonF ceiling({QPointF(0, 0), QPointF(kSceneWidth, 0), b.topRight(), b.topLeft()});
    const QPolygonF floor({b.bottomLeft(), b.bottomRight(), QPointF(kSceneWidth, kSceneHeight), QPointF(0, kSceneHeight)});
    const QPolygonF left({QPointF(0, 0), b.topLeft(), b.bottomLeft(), QPointF(0, kSceneHeight)});
    const QPolygonF right({QPointF(kSceneWidth, 0), b.topRight(), b.bottomRight(), QPointF(kSceneWidth, kSceneHeight)});
    p.setPen(Qt::NoPen);
    p.setBrush(s.ceiling);
    p.drawPolygon(ceiling);
    p.setBrush(s.sideWall);
    p.drawPolygon(left);
    p.setBrush(shade(s.sideWall, 92));
    p.drawPolygon(right);
    QLinearGradient wall(0, b.top(), 0, b.bottom());
    wall.setColorAt(0, shade(s.backWall, 104));
    wall.setColorAt(1, shade(s.backWall, 96));
    p.setBrush(wall);
    p.drawRect(b);
    QLinearGradient fl(0, b.bottom(), 0, kSceneHeight);
    fl.setColorAt(0, shade(s.floor, 92));
    fl.setColorAt(1, shade(s.floor, 106));
    p.setBrush(fl);
    p.drawPolygon(floor);
    drawFloorPattern(p, s, floor);
    // Skirting boards and the edges where the surfaces meet.
    p.setPen(QPen(shade(s.backWall, 70), 4));
    p.drawLine(b.bottomLeft(), b.bottomRight());
    p.drawLine(b.bottomLeft(), QPointF(0, kSceneHeight));
    p.drawLine(b.bottomRight(), QPointF(kSceneWidth, kSceneHeight));
    p.setPen(QPen(shade(s.sideWall, 80), 1.5));
    p.drawLine(b.topLeft(), QPointF(0, 0));
    p.drawLine(b.topRight(), QPointF(kSceneWidth, 0));
    p.drawLine(b.topLeft(), b.topRight());
    p.drawLine(b.topLeft(), b.bottomLeft());
    p.drawLine(b.topRight(), b.bottomRight());
}

// The clouds' and hills' sizes scale with r's width, with the cloud unit u kept at 6 or more for
// small rectangles.
void drawSky(QPainter& p, const QRectF& r, bool clouds)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(90, 160, 230));
    g.setColorAt(1, QColor(190, 225, 250));
    p.fillRect(r, g);
    if (!clouds)
        return;
    p.save();
    // IntersectClip keeps any clip the caller already set, such as drawSideWindow's quad, while
    // also stopping the hills from spilling out of r.
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    const double cx = r.left() + r.width() * 0.3, cy = r.top() + r.height() * 0.3;
    const double u = std::max(6.0, r.width() / 14);
    p.drawEllipse(QPointF(cx, cy), u * 1.6, u * 0.8);
    p.drawEllipse(QPointF(cx + u * 1.3, cy - u * 0.3), u * 1.2, u * 0.9);
    p.drawEllipse(QPointF(cx + u * 2.4, cy + u * 0.1), u * 1.2, u * 0.7);
    // Green hills at the bottom.
    p.setBrush(QColor(110, 170, 90));
    // The hill ellipses are centred below r's bottom edge, so only their upper arcs show inside
    // the clip.
    p.drawEllipse(QPointF(r.left() + r.width() * 0.25, r.bottom() + r.height() * 0.15), r.width() * 0.5, r.height() * 0.35);
    p.setBrush(QColor(90, 150, 75));
    p.drawEllipse(QPointF(r.left() + r.width() * 0.85, r.bottom() + r.height() * 0.2), r.width() * 0.5, r.height() * 0.32);
    p.restore();
}

// The frame is stroked after the sky so it covers the sky's edges. The sill is drawn last, just
// under r.
void drawWindow(QPainter& p, const QRectF& r, bool open, QColor frame)
{
    drawSky(p, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(frame, 6));
    p.drawRect(r);
    if (open) {
        // The lower sash pushed outward: a bright gap and a tilted pane.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 230, 255, 120));
        // The tilted pane reaches 10 px beyond r at the sides and sits 10 px above the bottom, so
        // it overhangs the frame like a sash swung out.
        p.drawPolygon(QPolygonF({QPointF(r.left() + 4, r.center().y()), QPointF(r.right() - 4, r.center().y()),
                                 QPointF(r.right() + 10, r.bottom() - 10), QPointF(r.left() - 10, r.bottom() - 10)}));
        p.setPen(QPen(frame, 5));
        p.drawLine(QPointF(r.left() - 10, r.bottom() - 10), QPointF(r.right() + 10, r.bottom() - 10));
        p.drawLine(QPointF(r.left() + 4, r.center().y()), QPointF(r.left() - 10, r.bottom() - 10));
        p.drawLine(QPointF(r.right() - 4, r.center().y()), QPointF(r.right() + 10, r.bottom() - 10));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    } else {
        p.setPen(QPen(frame, 4));
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(shade(frame, 85));
    p.drawRect(QRectF(r.left() - 8, r.bottom() + 2, r.width() + 16, 6)); // the sill
}

void drawSideWindow(QPainter& p, const QPolygonF& quad)
{
    // The clip only bounds the sky. It is restored before the frame is stroked so the 6 px pen is
    // not cut in half along the quad's edge.
    p.save();
    QPainterPath clip;
    clip.addPolygon(quad);
    p.setClipPath(clip);
    drawSky(p, quad.boundingRect());
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(250, 250, 245), 6));
    p.drawPolygon(quad);
    p.setPen(QPen(QColor(250, 250, 245), 4));
    // With the corner order of leftWallQuad and rightWallQuad, this joins the midpoints of the
    // lower and upper edges, making a mullion that follows the wall's perspective.
    p.drawLine((quad[0] + quad[1]) / 2, (quad[2] + quad[3]) / 2);
}

void drawDoor(QPainter& p, const QRectF& r, QColor colour, bool knobOnRight)
{
    p.setPen(QPen(shade(colour, 60), 2));
    p.setBrush(colour);
    p.drawRect(r);
    p.setBrush(shade(colour, 92));
    // The margin m is 14% of the width. The two panels take 38% and 42% of the height, and the
    // knob sits at 52%, between them.
    const double m = r.width() * 0.14;
    p.drawRect(QRectF(r.left() + m, r.top() + m, r.width() - 2 * m, r.height() * 0.38));
    p.drawRect(QRectF(r.left() + m, r.top() + r.height() * 0.5, r.width() - 2 * m, r.height() * 0.42));
    p.setBrush(QColor(220, 190, 80));
    p.setPen(QPen(QColor(140, 110, 30), 1));
    p.drawEllipse(QPointF(knobOnRight ? r.right() - m * 0.7 : r.left() + m * 0.7, r.top() + r.height() * 0.52), 4, 4);
}

void drawBox(QPainter& p, const QRectF& front, QColor colour, double depth)
{
    const double vpx = kSceneWidth / 2.0;
    // For a box centred left of the middle, dir is +1, so its right side and top lean toward the
    // middle. For example, depth 20 gives dx = 14 and dy = -12.
    const double dir = front.center().x() < vpx ? 1.0 : -1.0; // the side toward the middle shows
    const double dx = dir * depth * 0.7, dy = -depth * 0.6;
    p.setPen(QPen(shade(colour, 60), 1.2));
    p.setBrush(shade(colour, 112));
    p.drawPolygon(QPolygonF({front.topLeft(), front.topRight(), front.topRight() + QPointF(dx, dy), front.topLeft() + QPointF(dx, dy)}));
    p.setBrush(shade(colour, 80));
    const QPointF a = dir > 0 ? front.topRight() : front.topLeft();
    const QPointF b = dir > 0 ? front.bottomRight() : front.bottomLeft();
    p.drawPolygon(QPolygonF({a, b, b + QPointF(dx, dy), a + QPointF(dx, dy)}));
    // The front is painted last so it covers where the top and side faces meet its edges.
    p.setBrush(colour);
    p.drawRect(front);
}

void drawTopLoader(QPainter& p, const QRectF& front, double depth, bool old)
{
    const QColor body = old ? QColor(235, 228, 200) : QColor(245, 245, 248);
    const auto at = [&](double x, double y) { return QPointF(front.left() + x * front.width(), front.top() + y * front.height()); };
    const double dial = front.width() * 0.06;
    drawBox(p, front, body, depth);
    // The lid stands open on its hinge at the back of the top, over the
    // round mouth of the tub.
    const double dx = depth * 0.7, dy = -depth * 0.6;
    const QPointF topMiddle(front.center().x() + dx / 2, front.top() + dy / 2);
    p.setPen(QPen(shade(body, 55), 1));
    p.setBrush(QColor(70, 75, 85));
    // The tub's vertical radius is -dy * 0.4 = depth * 0.24, so it fits inside the top face's
    // depth.
    p.drawEllipse(topMiddle, front.width() * 0.36, -dy * 0.4);
    const QPointF hingeLeft = front.topLeft() + QPointF(dx, dy);
    const QPointF hingeRight = front.topRight() + QPointF(dx, dy);
    const QPointF rise(depth * 0.15, -front.height() * 0.28);
    const QPolygonF lid({hingeLeft, hingeRight, hingeRight + rise, hingeLeft + rise});
    p.setPen(QPen(shade(body, 60), 1.2));
    p.setBrush(shade(body, 95));
    p.drawPolygon(lid);
    // The panel is inset 12% of the hinge length at each end and 20% of the rise at top and
    // bottom, leaving a border of lid around it.
    const QPointF inset = (hingeRight - hingeLeft) * 0.12;
    const QPointF up = rise * 0.2;
    const QPolygonF panel({hingeLeft + inset + up, hingeRight - inset + up, hingeRight - inset + rise - up,
                           hingeLeft + inset + rise - up});
    p.setBrush(old ? shade(body, 88) : QColor(150, 185, 215, 200)); // the newer lid has a window
    p.drawPolygon(panel);
    // The front: a band of dials at the top, the rest plain.
    p.setPen(QPen(shade(body, 70), 1));
    p.setBrush(shade(body, 90));
    // The control band takes the top 18% of the front; the dials and light are centred on it at 9%
    // of the height.
    p.drawRect(QRectF(front.topLeft(), QSizeF(front.width(), front.height() * 0.18)));
    p.setBrush(QColor(90, 90, 90));
    p.drawEllipse(at(0.2, 0.09), dial, dial);
    p.drawEllipse(at(0.8, 0.09), dial, dial);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(100, 200, 100));
    p.drawEllipse(at(0.5, 0.09), dial * 0.6, dial * 0.6);
    if (old) {
        p.setBrush(QColor(170, 110, 60));
        p.drawEllipse(at(0.11, 0.94), dial * 1.2, dial * 0.6);
    }
}

// window is given separately from front, so the caller places the door. The chrome ring is window
// grown by 6 px on every side.
void drawFrontLoader(QPainter& p, const QRectF& front, double depth, const QRectF& window)
{
    const QColor body(245, 245, 248);
    drawBox(p, front, body, depth);
    const double band = front.height() * 0.16;
    p.setPen(QPen(QColor(150, 150, 155), 1));
    p.drawLine(QPointF(front.left(), front.top() + band), QPointF(front.right(), front.top() + band));
    // The soap drawer at the left of the band, a programme dial at the right.
    p.setBrush(QColor(230, 230, 235));
    p.drawRect(QRectF(front.left() + 4, front.top() + band * 0.2, front.width() * 0.3, band * 0.6));
    p.drawLine(QPointF(front.left() + 8, front.top() + band * 0.5), QPointF(front.left() + front.width() * 0.3, front.top() + band * 0.5));
    p.setBrush(QColor(120, 120, 130));
    p.drawEllipse(QPointF(front.right() - band * 0.9, front.top() + band * 0.5), band * 0.32, band * 0.32);
    // The door: a chrome ring round a glass window full of water and washing.
    p.setBrush(QColor(185, 188, 195));
    p.drawEllipse(window.adjusted(-6, -6, 6, 6));
    p.setBrush(QColor(70, 110, 160));
    p.drawEllipse(window);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 230, 255, 110));
    // Qt angles are in sixteenths of a degree, counted anticlockwise from three o'clock. Starting
    // at 200° and spanning 140° covers the arc from 200° to 340°, so the translucent chord spans
    // the lower part of the glass.
    p.drawChord(window.adjusted(3, 3, -3, -3), 200 * 16, 140 * 16);
    p.setBrush(QColor(240, 110, 120));
    p.drawEllipse(QPointF(window.center().x() - window.width() * 0.15, window.center().y() + window.height() * 0.18),
                  window.width() * 0.16, window.height() * 0.11);
    p.setBrush(QColor(255, 255, 255, 80));
    p.drawEllipse(QRectF(window.left() + window.width() * 0.18, window.top() + window.height() * 0.14, window.width() * 0.28,
                         window.height() * 0.18));
}

void drawDryer(QPainter& p, const QRectF& front, double depth, QColor body)
{
    drawBox(p, front, body, depth);
    const double band = front.height() * 0.16;
    p.setPen(QPen(shade(body, 65), 1));
    p.drawLine(QPointF(front.left(), front.top() + band), QPointF(front.right(), front.top() + band));
    // On the band the tumble-drying sign (a circle in a square) and one big knob.
    const double s = band * 0.62;
    // The sign's square is 62% of the band's height and is vertically centred in the band.
    const QRectF sign(front.left() + 6, front.top() + (band - s) / 2, s, s);
    p.setPen(QPen(QColor(60, 60, 70), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sign);
    p.drawEllipse(sign.center(), s * 0.32, s * 0.32);
    p.setBrush(QColor(90, 90, 100));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(front.right() - band, front.top() + band * 0.5), band * 0.38, band * 0.38);
    // A big solid door with a handle, no glass and no water behind it.
    const QPointF centre(front.center().x(), front.top() + band + (front.height() - band) * 0.46);
    const double r = front.width() * 0.34;
    p.setPen(QPen(shade(body, 60), 1.2));
    p.setBrush(shade(body, 90));
    p.drawEllipse(centre, r, r);
    p.setBrush(shade(body, 105));
    p.drawEllipse(centre, r * 0.8, r * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(centre.x() + r * 0.62, centre.y() - r * 0.3, r * 0.16, r * 0.6), 2, 2);
    // The fluff filter's slot along the foot.
    p.setPen(QPen(shade(body, 60), 1));
    p.drawLine(QPointF(front.left() + front.width() * 0.2, front.bottom() - band * 0.45),
               QPointF(front.right() - front.width() * 0.2, front.bottom() - band * 0.45));
}

// The wider dark stroke under the light one leaves a 1 px outline on each side. FlatCap ends both
// strokes square at the path's ends.
void drawDryerDuct(QPainter& p, const QPainterPath& path, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 122, 128), width + 2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path);
    p.setPen(QPen(QColor(205, 208, 214), width, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path);
    p.setPen(QPen(QColor(140, 142, 150), 1));
    // Ribs are placed every 8% of the path's length, starting at 4% so none sits on an end.
    for (double t = 0.04; t < 1.0; t += 0.08) {
        const QPointF c = path.pointAtPercent(t);
        const double a = path.angleAtPercent(t) * 3.14159265358979 / 180.0;
        // angleAtPercent is in degrees anticlockwise, so on screen, with y pointing down, the
        // tangent is (cos a, -sin a). (sin a, cos a) is perpendicular to it, so each rib runs
        // straight across the duct.
        const QPointF across(std::sin(a) * width / 2, std::cos(a) * width / 2);
        p.drawLine(c - across, c + across);
    }
}

void drawLightSwitch(QPainter& p, QPointF at, bool on)
{
    p.setPen(QPen(QColor(150, 150, 140), 1));
    p.setBrush(QColor(245, 245, 240));
    p.drawRoundedRect(QRectF(at.x() - 7, at.y() - 10, 14, 20), 2, 2);
    p.setBrush(on ? QColor(255, 200, 60) : QColor(200, 200, 195));
    // The plate is 14 by 20 px and centred on at. The rocker fills the upper half when on and the
    // lower half when off.
    p.drawRect(QRectF(at.x() - 3, on ? at.y() - 7 : at.y(), 6, 7));
}

void drawCeilingLamp(QPainter& p, double x, double y, bool on)
{
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.drawLine(QPointF(x, 0), QPointF(x, y - 14));
    // The glow is drawn before the shade and bulb so the lamp sits on top of its own light.
    if (on)
        glow(p, QPointF(x, y + 6), 150, 170);
    p.setPen(QPen(QColor(120, 110, 90), 1));
    p.setBrush(on ? QColor(255, 250, 200) : QColor(215, 210, 195));
    p.drawEllipse(QPointF(x, y + 4), 10, 10);
    p.setBrush(QColor(230, 225, 210));
    // The shade runs from y - 14, where the cord ends, down to y + 4, the bulb's centre, so only
    // the lower half of the bulb shows below it.
    p.drawPolygon(QPolygonF({QPointF(x - 10, y - 14), QPointF(x + 10, y - 14), QPointF(x + 30, y + 4), QPointF(x - 30, y + 4)}));
}

void drawTap(QPainter& p, QPointF spout, bool right)
{
    // A mixer tap: the neck rises at the left (or right) and its arm reaches
    // over to the outlet at `spout`; the handles sit either side of the neck,
    // clear of the falling water.
    const double d = right ? 1 : -1;
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.setBrush(QColor(200, 205, 215));
    QPainterPath neck;
    neck.moveTo(spout.x() - d * 30, spout.y() + 22);
    neck.lineTo(spout.x() - d * 30, spout.y() - 12);
    neck.quadTo(spout.x() - d * 30, spout.y() - 18, spout.x() - d * 20, spout.y() - 18);
    neck.lineTo(spout.x() + d * 4, spout.y() - 18);
    neck.lineTo(spout.x() + d * 4, spout.y());
    neck.lineTo(spout.x() - d * 4, spout.y());
    neck.lineTo(spout.x() - d * 4, spout.y() - 10);
    neck.lineTo(spout.x() - d * 22, spout.y() - 10);
    neck.lineTo(spout.x() - d * 22, spout.y() + 22);
    neck.closeSubpath();
    p.drawPath(neck);
    p.setBrush(QColor(70, 110, 200));
    // The handles are centred 8 px either side of the neck's middle at d * -26, with cold on the
    // outer side.
    p.drawEllipse(QPointF(spout.x() - d * 38, spout.y() + 14), 6, 4); // cold
    p.setBrush(QColor(210, 60, 50));
    p.drawEllipse(QPointF(spout.x() - d * 14, spout.y() + 14), 6, 4); // hot
}

// The point is 1.6·s above c and the round bottom s below it. The two cubic curves are mirror
// halves meeting at those points.
void drawDrop(QPainter& p, QPointF c, double s, QColor colour)
{
    QPainterPath drop;
    drop.moveTo(c.x(), c.y() - s * 1.6);
    drop.cubicTo(c.x() - s, c.y() - s * 0.2, c.x() - s, c.y() + s, c.x(), c.y() + s);
    drop.cubicTo(c.x() + s, c.y() + s, c.x() + s, c.y() - s * 0.2, c.x(), c.y() - s * 1.6);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawPath(drop);
}

// Drawn in a local frame about 115 by 80 units, then translated and scaled, so scale sets the
// whole picture's size.
void drawWashingLine(QPainter& p, QPointF topLeft, double scale)
{
    p.save();
    p.translate(topLeft);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 60));
    p.drawEllipse(QPointF(92, 8), 11, 11);
    p.setPen(QPen(QColor(110, 80, 50), 4));
    p.drawLine(QPointF(8, 6), QPointF(8, 80));
    p.drawLine(QPointF(104, 24), QPointF(104, 80));
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.drawLine(QPointF(8, 14), QPointF(104, 28));
    const QColor clothes[] = {QColor(230, 80, 90), QColor(80, 140, 230), QColor(250, 220, 80)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(clothes[i]);
        // Each garment starts 4 units lower to follow the sloping line. The line is at y ≈ 15.2,
        // 19.3 and 23.3 at x = 16, 44 and 72, just above the garment tops at 16, 20 and 24.
        p.drawRect(QRectF(16 + i * 28, 16 + i * 4, 20, 30 - i * 4));
    }
    p.restore();
}

void drawStairs(QPainter& p, bool onLeftWall, int steps, QColor wood)
{
    // The stair's side seen flat against the wall: a saw-tooth that climbs
    // from the front of the room toward the back.
    auto at = [&](double d, double h) { return onLeftWall ? leftWallPoint(d, h) : rightWallPoint(d, h); };
    QPolygonF side;
    // Depth 0.12 to 0.9 is the run and 0.9 of the wall height the rise. steps is used as a
    // divisor, so it needs to be at least one.
    const double d0 = 0.12, d1 = 0.9, top = 0.9;
    side << at(d0, 0);
    for (int i = 0; i < steps; ++i) {
        const double d = d0 + (d1 - d0) * i / steps;
        const double h = top * (i + 1) / steps;
        // Each step adds a riser corner and then a tread corner. For steps = 3 the outline is
        // (0.12,0), (0.12,0.3), (0.38,0.3), (0.38,0.6), (0.64,0.6), (0.64,0.9), (0.9,0.9),
        // (0.9,0).
        side << at(d, h) << at(d + (d1 - d0) / steps, h);
    }
    side << at(d1, 0);
    p.setPen(QPen(shade(wood, 60), 1.5));
    p.setBrush(wood);
    p.drawPolygon(side);
    // The stringer's lighter edge and a handrail above the steps.
    p.setPen(QPen(shade(wood, 70), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(d0, top / steps + 0.22), at(d1, top + 0.05));
    p.setPen(QPen(shade(wood, 70), 3));
    // A post stands at the middle of every other tread, 0.2 of the wall height tall, reaching up
    // toward the handrail.
    for (int i = 0; i < steps; i += 2) {
        const double d = d0 + (d1 - d0) * (i + 0.5) / steps;
        const double h = top * (i + 1) / steps;
        p.drawLine(at(d, h), at(d, h + 0.2));
    }
}

void drawPicture(QPainter& p, const QRectF& r, QColor sky, QColor land)
{
    p.setPen(QPen(QColor(120, 80, 40), 4));
    p.setBrush(sky);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(land);
    p.drawPolygon(QPolygonF({QPointF(r.left() + 2, r.bottom() - 2), QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.35),
                             QPointF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.65),
                             QPointF(r.left() + r.width() * 0.8, r.top() + r.height() * 0.45), QPointF(r.right() - 2, r.bottom() - 2)}));
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * 0.25), r.width() * 0.07, r.width() * 0.07);
}

namespace {
QColor dimming(int alpha)
{
    return QColor(10, 15, 45, alpha);
}
} // namespace

// Darkens the whole scene except the keepBright area. Subtracting it from the full scene rectangle
// leaves it untouched instead of painting over it.
void dimRoom(QPainter& p, const QPainterPath& keepBright, int alpha)
{
    QPainterPath all;
    all.addRect(0, 0, kSceneWidth, kSceneHeight);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(dimming(alpha));
    p.drawPath(all.subtracted(keepBright));
    p.restore();
}

void dimLayer(QImage& layer, int alpha)
{
    QPainter p(&layer);
    // SourceAtop paints only where the layer already has pixels and keeps their alpha, so
    // transparent parts of the layer stay transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(layer.rect(), dimming(alpha));
}

void glow(QPainter& p, QPointF centre, double radius, int strength)
{
    p.save();
    QRadialGradient g(centre, radius);
    // The gradient fades from strength at the centre to a third of it at 40% of the radius, and to
    // nothing at the rim. For example, strength 170 gives alpha 56 at that middle stop.
    g.setColorAt(0, QColor(255, 240, 170, strength));
    g.setColorAt(0.4, QColor(255, 220, 130, strength / 3));
    g.setColorAt(1, QColor(255, 210, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void caption(QPainter& p, const QRectF& r, const QString& text, int pixelSize, QColor colour, int flags, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    // Word wrapping is always added to whatever alignment flags the caller passes.
    p.drawText(r, flags | Qt::TextWordWrap, text);
}

} // namespace media::paint
