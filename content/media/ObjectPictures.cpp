/*
 * Paints the appliance cards, one BMP per entry of specs(): a panel with fuel icons and an
 * efficiency grade, a drawing of the object, and a label at the foot. specs() is the single table.
 * objectPictures wraps each entry in a Picture that paints on demand, and objectCards gives the
 * same file names with their figures, so text elsewhere can be checked against the cards.
 * figureText formats figures for both the foot labels and the captions inside the drawings. Each
 * drawing function takes a kind index that picks a variant, and the link from file name to kind
 * exists only in specs().
 */
#include "content/media/ObjectPictures.h"

#include "content/media/PaintKit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace media {
namespace {

using namespace paint;

// Bit flags combined with | in specs(); card tests each bit, and 0 shows no icon.
enum Uses { Electricity = 1, Water = 2, Gas = 4 };

// A small flame for gas, in a box of 12 by 20 at (x, y): an orange tongue
// pointed at the top around a yellow heart.
void drawGasFlame(QPainter& p, double x, double y)
{
    // Builds a teardrop inside the box (left, top, w, h) with its tip at 55% of the width on the
    // top edge. It is drawn twice: full size in orange, then a smaller yellow copy set into the
    // lower part.
    const auto tongue = [](double left, double top, double w, double h) {
        QPainterPath path;
        path.moveTo(left + w * 0.55, top);
        path.cubicTo(left + w * 0.7, top + h * 0.3, left + w, top + h * 0.45, left + w, top + h * 0.72);
        path.cubicTo(left + w, top + h * 0.9, left + w * 0.78, top + h, left + w * 0.5, top + h);
        path.cubicTo(left + w * 0.22, top + h, left, top + h * 0.9, left, top + h * 0.7);
        path.cubicTo(left, top + h * 0.5, left + w * 0.25, top + h * 0.42, left + w * 0.3, top + h * 0.25);
        path.cubicTo(left + w * 0.42, top + h * 0.35, left + w * 0.45, top + h * 0.2, left + w * 0.55, top);
        return path;
    };
    p.setPen(QPen(QColor(170, 60, 10), 1));
    p.setBrush(QColor(245, 110, 30));
    p.drawPath(tongue(x, y, 12, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 70));
    p.drawPath(tongue(x + 3, y + 8, 6, 11));
}

// The card every object is drawn on: a soft panel, what is bought to run it
// (a bolt for electricity, including the heat of hot water, which the house
// prices as electricity; a flame for gas; a drop for water) and an efficiency
// grade from A (best) to G.
void card(QPainter& p, int uses, char grade)
{
    // A vertical gradient from top to bottom of the card.
    QLinearGradient bg(0, 0, 0, kObjectPictureHeight);
    bg.setColorAt(0, QColor(250, 250, 245));
    bg.setColorAt(1, QColor(215, 222, 230));
    p.fillRect(QRect(0, 0, kObjectPictureWidth, kObjectPictureHeight), bg);
    p.setPen(QPen(QColor(150, 160, 170), 2));
    p.setBrush(Qt::NoBrush);
    // The 2-px border is drawn on a rectangle inset by 1, so the whole stroke stays inside the
    // image.
    p.drawRect(QRectF(1, 1, kObjectPictureWidth - 2, kObjectPictureHeight - 2));
    // A cursor for the icons, which sit left to right 16 px apart; only the resources in use take
    // space. Electricity | Water puts the bolt at 6 and the drop centred at 28.
    double x = 6;
    if (uses & Electricity) {
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(255, 210, 40));
        p.drawPolygon(QPolygonF({QPointF(x + 8, 4), QPointF(x + 2, 15), QPointF(x + 7, 15), QPointF(x + 4, 24),
                                 QPointF(x + 12, 11), QPointF(x + 7, 11), QPointF(x + 11, 4)}));
        x += 16;
    }
    if (uses & Gas) {
        drawGasFlame(p, x, 4);
        x += 16;
    }
    if (uses & Water)
        drawDrop(p, QPointF(x + 6, 18), 6, QColor(70, 150, 230));
    static const QColor grades[] = {QColor(0, 150, 60), QColor(80, 180, 50), QColor(190, 210, 40), QColor(250, 220, 0),
                                    QColor(250, 160, 0), QColor(240, 90, 20), QColor(220, 20, 30)};
    // The grade's offset from 'A' is clamped to 0..6, so a letter outside A to G takes the nearest
    // end colour, while the letter printed is still the one given.
    const int g = std::clamp(grade - 'A', 0, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(grades[g]);
    // A pentagon from x 88 with its point at x 118, with the grade letter centred over its body.
    p.drawPolygon(QPolygonF({QPointF(88, 4), QPointF(110, 4), QPointF(118, 15), QPointF(110, 26), QPointF(88, 26)}));
    caption(p, QRectF(88, 4, 24, 22), QString(QChar(grade)), 16, Qt::white);
}

void label(QPainter& p, const QString& text)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // A half-opaque white strip at y 122 keeps the label readable over drawings that reach that
    // low.
    p.drawRoundedRect(QRectF(4, 122, kObjectPictureWidth - 8, 19), 4, 4);
    caption(p, QRectF(4, 122, kObjectPictureWidth - 8, 19), text, 11, QColor(30, 40, 60));
}

// ---- the objects ------------------------------------------------------------------

void bulb(QPainter& p, int kind)
{
    const QPointF c(60, 58);
    // Kinds as specs() uses them: 0 incandescent, 1 halogen, 2 compact fluorescent, 3 LED. Only
    // kind 0 gets the glow behind it.
    if (kind == 0 || kind == 3) { // the classic pear shape; LED has a frosted globe
        if (kind == 0)
            glow(p, c, 55, 120);
        p.setPen(QPen(QColor(150, 140, 100), 1.5));
        p.setBrush(kind == 0 ? QColor(255, 245, 190) : QColor(245, 245, 240));
        QPainterPath pear;
        pear.moveTo(50, 88);
        pear.cubicTo(48, 75, 32, 68, 32, 52);
        pear.cubicTo(32, 36, 45, 28, 60, 28);
        pear.cubicTo(75, 28, 88, 36, 88, 52);
        pear.cubicTo(88, 68, 72, 75, 70, 88);
        pear.closeSubpath();
        p.drawPath(pear);
        p.setPen(QPen(kind == 0 ? QColor(230, 120, 20) : QColor(250, 200, 60), 2));
        if (kind == 0) {
            p.drawLine(QPointF(54, 86), QPointF(54, 58));
            p.drawLine(QPointF(66, 86), QPointF(66, 58));
            QPainterPath filament;
            filament.moveTo(54, 58);
            // The filament zigzags from (56, 60) to (66, 54), alternating heights, which ends it
            // beside the top of the right support wire.
            for (int i = 0; i < 6; ++i)
                filament.lineTo(56 + i * 2, i % 2 ? 54 : 60);
            p.drawPath(filament);
        } else {
            p.setBrush(QColor(250, 230, 120));
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(48, 70, 24, 10)); // the LED board inside
            p.setBrush(QColor(200, 205, 210));
            p.drawRect(QRectF(46, 80, 28, 10)); // heat sink
        }
    } else if (kind == 1) { // halogen: a clear capsule in a glass bulb
        p.setPen(QPen(QColor(150, 150, 150), 1.5));
        p.setBrush(QColor(250, 250, 240, 200));
        p.drawEllipse(QRectF(36, 30, 48, 56));
        p.setBrush(QColor(255, 240, 170));
        p.drawRoundedRect(QRectF(54, 46, 12, 26), 5, 5);
        glow(p, QPointF(60, 58), 30, 90);
    } else { // compact fluorescent: a glass spiral
        // Each turn outlined in grey first, so that the white tube stands out
        // from the pale card, and the lower turns overlap the ones above.
        for (int i = 0; i < 5; ++i) {
            const QRectF turn(40, 28 + i * 11, 40, 14);
            p.setPen(QPen(QColor(125, 130, 140), 11, Qt::SolidLine, Qt::RoundCap));
            // 360 * 16 is a full circle in Qt's sixteenths of a degree.
            p.drawArc(turn, 0, 360 * 16);
            p.setPen(QPen(QColor(252, 252, 248), 7, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(turn, 0, 360 * 16);
        }
        p.setPen(QPen(QColor(170, 170, 170), 1));
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(QRectF(44, 82, 32, 10));
    }
    // The screw base.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Four ridged bands 6 px apart from y 90 to 114, then the contact at y 116, drawn under every
    // kind of bulb.
    p.setBrush(QColor(190, 190, 195));
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(50, 90 + i * 6, 20, 6), 2, 2);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(60, 116), 4, 3);
}

void fridge(QPainter& p, int kind)
{
    // Kinds: 0 old, 1 side by side, 2 standard, 3 efficient. Kind 1 returns early with its own
    // grey box, so body only separates kind 0 from kinds 2 and 3.
    const QColor body = kind == 0 ? QColor(235, 225, 190) : QColor(235, 238, 242);
    if (kind == 1) { // side by side, with an ice dispenser
        drawBox(p, QRectF(26, 30, 68, 88), QColor(190, 195, 200), 8);
        p.setPen(QPen(QColor(120, 120, 125), 1.5));
        p.drawLine(QPointF(60, 30), QPointF(60, 118));
        p.setBrush(QColor(60, 70, 80));
        p.drawRect(QRectF(32, 46, 20, 24));
        p.drawLine(QPointF(55, 50), QPointF(55, 100));
        p.drawLine(QPointF(65, 50), QPointF(65, 100));
        return;
    }
    drawBox(p, QRectF(34, 28, 52, 90), body, 8);
    p.setPen(QPen(shade(body, 70), 1.5));
    // The line between freezer and fridge doors sits at y 50 on the old fridge and at 60
    // otherwise, and the upper handle follows it.
    p.drawLine(QPointF(34, kind == 0 ? 50 : 60), QPointF(86, kind == 0 ? 50 : 60));
    p.setPen(QPen(QColor(120, 120, 125), 2.5));
    p.drawLine(QPointF(40, 66), QPointF(40, 92));
    p.drawLine(QPointF(40, kind == 0 ? 36 : 38), QPointF(40, kind == 0 ? 46 : 54));
    if (kind == 0) { // rounded old shape with rust
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 100, 50));
        p.drawEllipse(QPointF(78, 112), 4, 2);
        p.drawEllipse(QPointF(46, 114), 3, 2);
    }
    // Only the efficient fridge gets the green A badge.
    if (kind == 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 160, 80));
        p.drawEllipse(QPointF(70, 44), 8, 8);
        caption(p, QRectF(62, 36, 16, 16), QStringLiteral("A"), 11, Qt::white);
    }
}

void dishwasher(QPainter& p, int kind)
{
    // Kinds 0 and 4 draw a sink and return; kinds 1 to 3 draw a machine.
    if (kind == 0) { // washing by hand under a running tap
        p.setPen(QPen(QColor(130, 130, 140), 1.5));
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(20, 78, 80, 32));
        drawTap(p, QPointF(62, 44));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 200, 250));
        // The water stream runs from the tap's spout down to the basin.
        p.drawRect(QRectF(59, 44, 6, 38));
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QRectF(30, 66, 30, 16));
        p.setBrush(QColor(230, 240, 255, 200));
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(70 + i * 5, 74 - (i % 2) * 4), 4, 4);
        return;
    }
    if (kind == 4) { // washing in one bowl and rinsing in another, the tap off
        p.setPen(QPen(QColor(130, 130, 140), 1.5));
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(14, 78, 92, 32));
        drawTap(p, QPointF(60, 44));
        p.setBrush(QColor(90, 150, 210));
        // A chord from 180° spanning 180° fills the lower half of the ellipse, drawing each bowl
        // as a half-oval of water.
        p.drawChord(QRectF(18, 62, 40, 30), 180 * 16, 180 * 16);
        p.drawChord(QRectF(62, 62, 40, 30), 180 * 16, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 250, 220));
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(26 + i * 8, 76 - (i % 2) * 3), 4, 4); // suds in the washing bowl
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QRectF(68, 68, 28, 12)); // a plate in the rinsing bowl
        return;
    }
    // Kind 1 is the old machine: beige, with a brown panel and three knobs. Kinds 2 and 3 get a
    // display strip, green for kind 3.
    const QColor body = kind == 1 ? QColor(235, 225, 195) : QColor(215, 218, 222);
    drawBox(p, QRectF(30, 34, 60, 82), body, 8);
    p.setPen(QPen(QColor(110, 110, 115), 1));
    p.setBrush(kind == 1 ? QColor(150, 110, 80) : QColor(50, 55, 65));
    p.drawRect(QRectF(30, 34, 60, 12));
    p.setBrush(QColor(150, 150, 155));
    p.drawRect(QRectF(44, 52, 32, 4));
    if (kind == 1) {
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(42 + i * 14, 40), 3, 3);
    } else {
        p.setBrush(kind == 3 ? QColor(80, 230, 120) : QColor(250, 200, 80));
        p.drawRect(QRectF(60, 37, 22, 6));
    }
    if (kind == 3) {
        caption(p, QRectF(30, 70, 60, 20), QStringLiteral("ECO"), 14, QColor(30, 140, 60));
    }
}

void washer(QPainter& p, int kind, const QString& temperature, bool hot)
{
    // Kinds 0 and 1 are top loaders, with the old-look flag set only for kind 0; temperature and
    // hot are not used for them.
    if (kind <= 1) {
        drawTopLoader(p, QRectF(30, 52, 60, 64), 9, kind == 0);
        return;
    }
    drawFrontLoader(p, QRectF(26, 34, 68, 82), 9, QRectF(43, 69, 34, 34));
    // The wash temperature on a display in the middle of the band.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 55, 65));
    p.drawRoundedRect(QRectF(48, 36, 26, 10), 2, 2);
    // The temperature text is reddish when hot and blue when cold.
    caption(p, QRectF(46, 34, 30, 14), temperature, 10, hot ? QColor(255, 130, 100) : QColor(130, 210, 255));
}

void dryer(QPainter& p, int kind)
{
    // Kind 3 draws a washing line and grass and no machine.
    if (kind == 3) { // a washing line in the sun
        drawWashingLine(p, QPointF(6, 34), 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 170, 80));
        p.drawRect(QRectF(4, 112, 113, 8));
        return;
    }
    if (kind != 2) { // out of the back, to the wall; a heat pump dryer has none
        QPainterPath duct;
        duct.moveTo(84, 34);
        duct.cubicTo(100, 30, 108, 42, 117, 50);
        // The duct leaves the top right of the machine and runs to the card's right edge at x 117.
        drawDryerDuct(p, duct, 7);
    }
    drawDryer(p, QRectF(26, 34, 68, 82), 9, kind == 1 ? QColor(225, 225, 215) : QColor(240, 242, 245));
    if (kind == 0) { // hot air pouring out of the duct
        p.setPen(QPen(QColor(240, 100, 60), 2));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i)
            p.drawArc(QRectF(98 + i * 5, 62, 8, 22), 90 * 16, 180 * 16);
    } else if (kind == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 120, 240));
        p.drawEllipse(QPointF(60, 41), 4, 4); // gas flame
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 55, 65));
        p.drawRoundedRect(QRectF(32, 103, 56, 10), 2, 2);
        caption(p, QRectF(32, 101, 56, 14), QStringLiteral("HEAT PUMP"), 8, QColor(130, 230, 150));
    }
}

void waterHeater(QPainter& p, int kind)
{
    // Kind 3 draws a roof with a collector panel, the tank on legs and a sun, and no tank indoors.
    if (kind == 3) { // solar collectors on a roof, the tank on the ridge
        p.setPen(QPen(QColor(120, 60, 40), 1));
        p.setBrush(QColor(180, 80, 60));
        p.drawPolygon(QPolygonF({QPointF(6, 116), QPointF(60, 60), QPointF(114, 116)}));
        p.setBrush(QColor(30, 50, 110));
        p.setPen(QPen(QColor(200, 200, 210), 1.5));
        p.drawPolygon(QPolygonF({QPointF(34, 104), QPointF(60, 78), QPointF(86, 104)}));
        // The tank's feet stand on both slopes and a pipe joins it to the panel.
        p.setPen(QPen(QColor(80, 80, 90), 3));
        p.drawLine(QPointF(46, 56), QPointF(46, 75));
        p.drawLine(QPointF(74, 56), QPointF(74, 75));
        p.setPen(QPen(QColor(190, 110, 50), 3));
        p.drawLine(QPointF(60, 56), QPointF(60, 79));
        p.setPen(QPen(QColor(120, 120, 130), 1));
        p.setBrush(QColor(210, 210, 215));
        p.drawRoundedRect(QRectF(38, 42, 44, 16), 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 210, 40));
        p.drawEllipse(QPointF(20, 42), 11, 11);
        return;
    }
    // A horizontal gradient across the tank's width, lighter at 40%, makes it look like a
    // cylinder.
    QLinearGradient metal(36, 0, 84, 0);
    const QColor base = kind == 0 ? QColor(200, 190, 160) : QColor(225, 228, 232);
    metal.setColorAt(0, shade(base, 75));
    metal.setColorAt(0.4, shade(base, 115));
    metal.setColorAt(1, shade(base, 70));
    p.setPen(QPen(QColor(100, 100, 105), 1));
    p.setBrush(metal);
    p.drawRect(QRectF(36, 40, 48, 74));
    // The ellipse over the top of the tank gives it a rounded lid.
    p.drawEllipse(QRectF(36, 34, 48, 12));
    if (kind == 0) {
        p.setBrush(QColor(170, 110, 60));
        p.drawEllipse(QPointF(46, 100), 4, 3);
        p.setPen(QPen(QColor(240, 110, 60), 2));
        for (int i = 0; i < 3; ++i)
            p.drawArc(QRectF(86 + i * 6, 60, 8, 24), 90 * 16, 180 * 16); // heat lost from the tank
    } else if (kind == 1) {
        p.setPen(QPen(QColor(90, 90, 90), 4));
        p.drawLine(QPointF(60, 34), QPointF(60, 20)); // flue
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 120, 240));
        p.drawEllipse(QPointF(60, 106), 6, 4);
    } else { // heat pump unit on top
        p.setBrush(QColor(90, 95, 105));
        p.drawRoundedRect(QRectF(34, 20, 52, 22), 4, 4);
        p.setPen(QPen(QColor(200, 200, 200), 1));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(40 + i * 9, 24), QPointF(40 + i * 9, 38));
    }
}

void toilet(QPainter& p, int kind, const QString& flush)
{
    const QColor china = kind == 0 ? QColor(240, 230, 205) : QColor(252, 252, 252);
    p.setPen(QPen(QColor(150, 150, 160), 1.5));
    p.setBrush(china);
    // The old toilet's cistern is taller, from y 24 and 44 high; the others start at 34 and are 34
    // high.
    p.drawRoundedRect(QRectF(34, kind == 0 ? 24 : 34, 52, kind == 0 ? 44 : 34), 5, 5); // cistern
    p.drawRoundedRect(QRectF(42, 74, 36, 40), 8, 8);
    p.drawEllipse(QRectF(26, 68, 68, 26));
    p.setBrush(QColor(215, 225, 235));
    p.drawEllipse(QRectF(34, 72, 52, 16));
    if (kind == 0) {
        p.setBrush(QColor(190, 190, 195));
        p.drawRect(QRectF(72, 32, 14, 4)); // lever
        caption(p, QRectF(34, 40, 52, 20), flush, 13, QColor(200, 60, 50));
    } else if (kind == 1) {
        p.setBrush(QColor(200, 200, 205));
        p.drawEllipse(QPointF(60, 38), 5, 3);
        caption(p, QRectF(34, 44, 52, 20), flush, 13, QColor(200, 120, 30));
    } else {
        p.setBrush(QColor(200, 200, 205));
        p.drawRoundedRect(QRectF(48, 35, 11, 6), 2, 2);
        p.drawRoundedRect(QRectF(61, 35, 11, 6), 2, 2);
        // The dual flush gets two buttons, and its caption carries both figures, as in "4.5 / 3
        // L".
        caption(p, QRectF(30, 44, 60, 20), flush, 12, QColor(30, 140, 60));
    }
}

void shower(QPainter& p, int kind, const QString& flow)
{
    p.setPen(QPen(QColor(140, 140, 150), 5));
    p.drawLine(QPointF(34, 30), QPointF(48, 36));
    p.setPen(QPen(QColor(110, 110, 120), 1));
    p.setBrush(QColor(205, 208, 215));
    // Head width, jet count, spread and stroke width all shrink from kind 0 to kind 2.
    const double w = kind == 0 ? 40 : kind == 1 ? 32 : 26;
    p.drawEllipse(QPointF(58, 42), w, 12);
    const int jets = kind == 0 ? 9 : kind == 1 ? 7 : 5;
    const double spread = kind == 0 ? 1.0 : kind == 1 ? 0.8 : 0.55;
    const int width = kind == 0 ? 5 : kind == 1 ? 3 : 2;
    p.setPen(QPen(QColor(90, 160, 240, 200), width, Qt::DashLine));
    for (int i = 0; i < jets; ++i) {
        // Jets are spaced evenly over 1.6 times the head width, centred on x 58. For kind 0 (w 40,
        // 9 jets) the step is about 7.1, from x 29.6 to 86.4.
        const double x = 58 + (i - (jets - 1) / 2.0) * (w * 1.6 / jets);
        // Each jet's end is pushed out by (1 + spread) times its offset from the centre, so a
        // larger spread gives a wider fan.
        p.drawLine(QPointF(x, 52), QPointF(58 + (x - 58) * (1 + spread), 118));
    }
    // The flow caption is green only for the low-flow head.
    caption(p, QRectF(4, 92, 113, 24), flow, 14, kind == 2 ? QColor(30, 140, 60) : QColor(200, 60, 50));
}

void hose(QPainter& p, int kind)
{
    // This hose pen serves kinds 0 and 1; kind 2 replaces it.
    p.setPen(QPen(QColor(40, 150, 50), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (kind == 2) { // drip line along a garden bed
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(130, 90, 60));
        p.drawRect(QRectF(6, 86, 109, 28));
        p.setPen(QPen(QColor(30, 30, 30), 4));
        p.drawLine(QPointF(6, 84), QPointF(115, 84));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            p.setBrush(QColor(60, 150, 60));
            p.drawEllipse(QPointF(16 + i * 22, 62), 8, 16);
            p.setBrush(QColor(80, 160, 240));
            p.drawEllipse(QPointF(22 + i * 22, 90), 2, 3);
        }
        return;
    }
    QPainterPath h;
    h.moveTo(8, 110);
    h.cubicTo(30, 60, 50, 100, 64, 60);
    p.drawPath(h);
    if (kind == 0) { // water gushing from the open end
        p.setPen(QPen(QColor(90, 160, 240, 220), 8, Qt::SolidLine, Qt::RoundCap));
        QPainterPath jet;
        jet.moveTo(66, 56);
        jet.cubicTo(90, 30, 100, 60, 110, 112);
        p.drawPath(jet);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 160, 240, 160));
        p.drawEllipse(QPointF(100, 114), 16, 5); // a puddle
    } else {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(230, 90, 40));
        p.drawRoundedRect(QRectF(60, 40, 40, 14), 4, 4);
        p.drawRoundedRect(QRectF(70, 52, 12, 26), 3, 3);
        p.setBrush(QColor(60, 60, 60));
        p.drawRoundedRect(QRectF(84, 54, 6, 16), 2, 2); // the trigger
        caption(p, QRectF(4, 90, 113, 20), QStringLiteral("stops when let go"), 10, QColor(30, 120, 60));
    }
}

void tap(QPainter& p, int kind)
{
    p.setPen(QPen(QColor(130, 130, 140), 1.5));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(12, 96, 96, 18)); // basin rim
    // save and restore hold the translate and scale to the tap alone, which is drawn 1.6 times
    // larger with its origin at (72, 52).
    p.save();
    p.translate(72, 52);
    p.scale(1.6, 1.6);
    drawTap(p, QPointF(0, 0));
    p.restore();
    if (kind == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 160, 240));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(72, 62 + i * 11), 3, 4);
        // Beside the falling drops, clear of the tap's arm.
        caption(p, QRectF(80, 54, 37, 34), QStringLiteral("drip...\ndrip..."), 11, QColor(200, 60, 50));
    } else {
        // The stream is 10 px wide from the standard tap and 6 px from the aerated one.
        const double w = kind == 1 ? 10 : 6;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(140, 190, 245, 220));
        p.drawRect(QRectF(72 - w / 2, 54, w, 42));
        if (kind == 2) { // the aerator mixes air into the stream
            p.setBrush(QColor(255, 255, 255));
            for (int i = 0; i < 6; ++i)
                p.drawEllipse(QPointF(71 + (i % 2) * 2, 60 + i * 6), 1.2, 1.2);
            p.setBrush(QColor(150, 150, 160));
            p.drawRect(QRectF(67, 50, 10, 5));
        }
    }
}

// One card. words is shown only when label is empty; inner is formatted by figureText and handed
// to draw, which gets an empty string when inner is empty.
struct ObjectSpec {
    const char* file;
    int uses;
    char grade;
    const char* words;                // the label at the foot, unless it shows `label`
    std::vector<CardFigure> label;    // the figures the label shows instead of words
    std::vector<CardFigure> inner;    // the figures printed in the picture itself
    std::function<void(QPainter&, const QString& inner)> draw;
};

QImage objectPicture(const ObjectSpec& s)
{
    // Paint order matters: the card background first, then the object, then the label, so the
    // label covers any drawing that reaches the foot.
    QImage img = newPicture(kObjectPictureWidth, kObjectPictureHeight);
    QPainter p(&img);
    antialias(p);
    card(p, s.uses, s.grade);
    s.draw(p, figureText(s.inner));
    label(p, s.label.empty() ? QString::fromLatin1(s.words) : figureText(s.label));
    return img;
}

// Every card, in the order of the objects in the house. The figures are the
// ones the objects' texts give, so that a card and its texts agree.
std::vector<ObjectSpec> specs()
{
    using U = CardUnit;
    // Helper for cards with a text label and no figures; the wrapper drops the inner text it is
    // given.
    const auto words = [](const char* file, int uses, char grade, const char* text, std::function<void(QPainter&)> draw) {
        return ObjectSpec{file, uses, grade, text, {}, {}, [draw](QPainter& p, const QString&) { draw(p); }};
    };
    // Helper for cards whose label shows figures; words is left empty and there are no inner
    // figures.
    const auto figures = [](const char* file, int uses, char grade, std::vector<CardFigure> label, std::function<void(QPainter&)> draw) {
        return ObjectSpec{file, uses, grade, "", std::move(label), {}, [draw](QPainter& p, const QString&) { draw(p); }};
    };
    // The order of this list sets the order of both objectPictures and objectCards.
    return {
        figures("Bulb_Incandescent.bmp", Electricity, 'G', {{60, U::Watts}}, [](QPainter& p) { bulb(p, 0); }),
        figures("Bulb_Halogen.bmp", Electricity, 'E', {{43, U::Watts}}, [](QPainter& p) { bulb(p, 1); }),
        figures("Bulb_CFL.bmp", Electricity, 'B', {{14, U::Watts}}, [](QPainter& p) { bulb(p, 2); }),
        figures("Bulb_LED.bmp", Electricity, 'A', {{9, U::Watts}}, [](QPainter& p) { bulb(p, 3); }),
        figures("Fridge_Old.bmp", Electricity, 'G', {{900, U::KwhAYear}}, [](QPainter& p) { fridge(p, 0); }),
        figures("Fridge_SideBySide.bmp", Electricity, 'E', {{600, U::KwhAYear}}, [](QPainter& p) { fridge(p, 1); }),
        figures("Fridge_Standard.bmp", Electricity, 'C', {{400, U::KwhAYear}}, [](QPainter& p) { fridge(p, 2); }),
        figures("Fridge_Efficient.bmp", Electricity, 'A', {{150, U::KwhAYear}}, [](QPainter& p) { fridge(p, 3); }),
        words("Dish_ByHand.bmp", Electricity | Water, 'G', "tap running", [](QPainter& p) { dishwasher(p, 0); }),
        words("Dish_Bowl.bmp", Electricity | Water, 'B', "two bowls", [](QPainter& p) { dishwasher(p, 4); }),
        figures("Dish_Old.bmp", Electricity | Water, 'F', {{40, U::LitresALoad}}, [](QPainter& p) { dishwasher(p, 1); }),
        figures("Dish_Standard.bmp", Electricity | Water, 'C', {{15, U::LitresALoad}}, [](QPainter& p) { dishwasher(p, 2); }),
        figures("Dish_Efficient.bmp", Electricity | Water, 'A', {{10, U::LitresALoad}}, [](QPainter& p) { dishwasher(p, 3); }),
        figures("Washer_OldTopLoader.bmp", Electricity | Water, 'G', {{150, U::LitresALoad}},
                [](QPainter& p) { washer(p, 0, {}, true); }),
        figures("Washer_TopLoader.bmp", Electricity | Water, 'E', {{100, U::LitresALoad}}, [](QPainter& p) { washer(p, 1, {}, true); }),
        {"Washer_FrontHot.bmp", Electricity | Water, 'C', "", {{50, U::LitresALoad}}, {{60, U::Celsius}},
         [](QPainter& p, const QString& t) { washer(p, 2, t, true); }},
        {"Washer_FrontCold.bmp", Electricity | Water, 'A', "", {{50, U::LitresALoad}}, {{30, U::Celsius}},
         [](QPainter& p, const QString& t) { washer(p, 2, t, false); }},
        figures("Dryer_Electric.bmp", Electricity, 'G', {{4, U::KwhALoad}}, [](QPainter& p) { dryer(p, 0); }),
        words("Dryer_Gas.bmp", Electricity | Gas, 'E', "gas heated", [](QPainter& p) { dryer(p, 1); }),
        figures("Dryer_HeatPump.bmp", Electricity, 'B', {{1.5, U::KwhALoad}}, [](QPainter& p) { dryer(p, 2); }),
        words("Dryer_Clothesline.bmp", 0, 'A', "sun and wind", [](QPainter& p) { dryer(p, 3); }),
        words("Heater_OldElectric.bmp", Electricity, 'G', "old tank", [](QPainter& p) { waterHeater(p, 0); }),
        words("Heater_Gas.bmp", Gas, 'D', "gas tank", [](QPainter& p) { waterHeater(p, 1); }),
        words("Heater_HeatPump.bmp", Electricity, 'B', "heat pump", [](QPainter& p) { waterHeater(p, 2); }),
        words("Heater_Solar.bmp", Electricity, 'A', "solar", [](QPainter& p) { waterHeater(p, 3); }),
        {"Toilet_Old.bmp", Water, 'G', "old toilet", {}, {{13, U::LitresAFlush}}, [](QPainter& p, const QString& t) { toilet(p, 0, t); }},
        {"Toilet_Standard.bmp", Water, 'C', "single flush", {}, {{6, U::LitresAFlush}},
         [](QPainter& p, const QString& t) { toilet(p, 1, t); }},
        {"Toilet_DualFlush.bmp", Water, 'A', "dual flush", {}, {{4.5, U::LitresAFlush}, {3, U::LitresAFlush}},
         [](QPainter& p, const QString& t) { toilet(p, 2, t); }},
        {"Shower_Old.bmp", Electricity | Water, 'G', "old head", {}, {{15, U::LitresAMinute}}, [](QPainter& p, const QString& t) { shower(p, 0, t); }},
        {"Shower_Standard.bmp", Electricity | Water, 'D', "standard head", {}, {{9, U::LitresAMinute}},
         [](QPainter& p, const QString& t) { shower(p, 1, t); }},
        {"Shower_LowFlow.bmp", Electricity | Water, 'A', "low-flow head", {}, {{6, U::LitresAMinute}},
         [](QPainter& p, const QString& t) { shower(p, 2, t); }},
        words("Hose_Open.bmp", Water, 'G', "open hose", [](QPainter& p) { hose(p, 0); }),
        words("Hose_Trigger.bmp", Water, 'C', "trigger nozzle", [](QPainter& p) { hose(p, 1); }),
        words("Hose_Drip.bmp", Water, 'A', "drip line", [](QPainter& p) { hose(p, 2); }),
        words("Tap_Dripping.bmp", Water, 'G', "dripping", [](QPainter& p) { tap(p, 0); }),
        figures("Tap_Standard.bmp", Water, 'D', {{12, U::LitresAMinute}}, [](QPainter& p) { tap(p, 1); }),
        figures("Tap_Aerator.bmp", Water, 'A', {{6, U::LitresAMinute}}, [](QPainter& p) { tap(p, 2); }),
    };
}

QString unitText(CardUnit unit)
{
    // Every unit except Celsius starts with a space, so 60 Celsius reads "60°C"; a value outside
    // the enum gives an empty string.
    switch (unit) {
    case CardUnit::Watts:
        return QStringLiteral(" W");
    case CardUnit::KwhAYear:
        return QStringLiteral(" kWh/year");
    case CardUnit::KwhALoad:
        return QStringLiteral(" kWh a load");
    case CardUnit::LitresALoad:
        return QStringLiteral(" L a load");
    case CardUnit::LitresAMinute:
        return QStringLiteral(" L/min");
    case CardUnit::LitresAFlush:
        return QStringLiteral(" L");
    case CardUnit::Celsius:
        return QStringLiteral("°C");
    }
    return {};
}

} // namespace

QString figureText(const std::vector<CardFigure>& figures)
{
    // Values are joined with " / " and the unit is taken from the first figure only: {4.5 L, 3 L}
    // gives "4.5 / 3 L". QString::number uses its default six significant digits, so 1.5 gives
    // "1.5" and 900 gives "900". No figures give an empty string.
    if (figures.empty())
        return {};
    QStringList numbers;
    for (const CardFigure& f : figures)
        numbers << QString::number(f.value);
    return numbers.join(QStringLiteral(" / ")) + unitText(figures.front().unit);
}

std::vector<Picture> objectPictures()
{
    std::vector<Picture> out;
    for (const ObjectSpec& s : specs())
        out.push_back({QString::fromLatin1(s.file), [s] { return objectPicture(s); }});
    return out;
}

std::vector<ObjectCard> objectCards()
{
    std::vector<ObjectCard> out;
    for (const ObjectSpec& s : specs()) {
        ObjectCard card{QString::fromLatin1(s.file), s.label};
        // Label figures come first, then the inner ones: Washer_FrontHot gives 50 L a load, then
        // 60°C.
        card.figures.insert(card.figures.end(), s.inner.begin(), s.inner.end());
        out.push_back(card);
    }
    return out;
}

} // namespace media
