/*
 * Paints the house's room backdrops into QImages with QPainter, using shared helpers for the room
 * shell, doors, windows, lamps, glows and dimming. Each scene function opens a picture of the
 * scene size and draws the room. It then paints furniture back to front, so later calls cover
 * earlier ones, and one boolean picks between two states. Several scenes also take a Fittings
 * record whose fields choose which appliance model is drawn. Places that sprites fill later (TV
 * screen, thermostat and fridge displays, washer window, washing line, cursor, computer buttons)
 * come from layout constants so backdrop and sprite line up. backdrops() pairs each file name with
 * a lambda that paints on demand, and backdropNamed finds one by name.
 */
#include "content/media/Backdrops.h"

#include "content/media/HouseLayout.h"
#include "content/media/PaintKit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace media {
namespace {

using namespace paint;

// Wraps a rectangle in a path, the form dimRoom takes for the area handed to it.
QPainterPath pathOf(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r);
    return p;
}

// Same for a polygon; the laundry's slanted side window is a polygon from rightWallQuad.
QPainterPath pathOf(const QPolygonF& q)
{
    QPainterPath p;
    p.addPolygon(q);
    return p;
}

// Draws a potted plant standing on base, scaled by size. The pot is a trapezoid whose top is
// 0.7·size above base, and five leaf ellipses fan out above it. The term 0.25·(2−|i|) lifts the
// middle leaf highest. With size 26, as in the hall, the centre leaf sits 41.6 px above base and
// the two outer ones 28.6 px, 5.72 px apart sideways.
void plant(QPainter& p, QPointF base, double size)
{
    p.setPen(QPen(QColor(120, 70, 40), 1));
    p.setBrush(QColor(190, 100, 60));
    p.drawPolygon(QPolygonF({base + QPointF(-size * 0.4, -size * 0.7), base + QPointF(size * 0.4, -size * 0.7),
                             base + QPointF(size * 0.3, 0), base + QPointF(-size * 0.3, 0)}));
    // The pen is cleared so only the pot has an outline, not the leaves.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 60));
    for (int i = -2; i <= 2; ++i)
        p.drawEllipse(base + QPointF(i * size * 0.22, -size * (1.1 + 0.25 * (2 - std::abs(i)))), size * 0.25, size * 0.45);
}

// ---- Hall ---------------------------------------------------------------------

QImage hall(bool lightOn)
{
    // Paints the hall with its light on or off. Like every scene here it opens a picture of the
    // scene size with antialiasing, then calls drawRoom with four colours and a floor kind before
    // any furniture.
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    drawRoom(p, {QColor(230, 215, 180), QColor(215, 198, 160), QColor(245, 240, 228), QColor(170, 115, 70), Floor::Wood});
    // Front door with a glass panel and a doormat.
    const QRectF door(270, 80, 90, 170);
    drawDoor(p, door, QColor(150, 60, 50));
    // The glass sits 25 px in from the door's left and 12 px down, so for this door it spans x
    // 295–335, y 92–122. The sky is filled first and the frame stroked after, so the frame lies on
    // top.
    const QRectF glass(door.left() + 25, door.top() + 12, 40, 30);
    drawSky(p, glass, false);
    p.setPen(QPen(QColor(90, 40, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 90, 50));
    // The doormat is a trapezoid wider at its front edge (250–380) than at the door (262–368),
    // which makes it read as lying flat on the floor.
    p.drawPolygon(QPolygonF({QPointF(262, 256), QPointF(368, 256), QPointF(380, 280), QPointF(250, 280)}));
    // Thermostat, its display left empty for the sprite.
    p.setPen(QPen(QColor(120, 120, 110), 1));
    p.setBrush(QColor(245, 245, 235));
    // The thermostat body spans x 178–230, y 118–182. The dark display inside it is
    // layout::kThermostatDisplay, so the sprite drawn later lands exactly on it.
    p.drawRoundedRect(QRectF(178, 118, 52, 64), 6, 6);
    p.setBrush(QColor(40, 50, 40));
    p.drawRect(layout::kThermostatDisplay);
    p.setBrush(QColor(200, 200, 190));
    p.drawEllipse(QPointF(192, 164), 5, 5);
    p.drawEllipse(QPointF(216, 164), 5, 5);
    // The two spaced symbols label the buttons drawn at x 192 and 216 just above.
    caption(p, QRectF(178, 168, 52, 12), QStringLiteral("-      +"), 9, QColor(60, 60, 60));
    drawLightSwitch(p, QPointF(385, 150), lightOn);
    // Coat hooks on the left wall, a side table with a plant on the right.
    p.setPen(QPen(QColor(110, 70, 40), 6));
    // Coat rail. leftWallPoint places points on the slanted left wall by two fractions, so the
    // rail and the coats follow that wall's perspective.
    p.drawLine(leftWallPoint(0.55, 0.72), leftWallPoint(0.85, 0.72));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 90, 150));
    // Two coats hang from the rail's 0.72 line down to 0.35 and 0.45, each a little wider at the
    // hem than at the hook.
    p.drawPolygon(QPolygonF({leftWallPoint(0.62, 0.72), leftWallPoint(0.7, 0.72), leftWallPoint(0.72, 0.35), leftWallPoint(0.58, 0.35)}));
    p.setBrush(QColor(200, 160, 60));
    p.drawPolygon(QPolygonF({leftWallPoint(0.74, 0.72), leftWallPoint(0.8, 0.72), leftWallPoint(0.82, 0.45), leftWallPoint(0.71, 0.45)}));
    // Side table top; its two legs run from its underside at y 212 to 250, and the plant stands on
    // the top at y 200.
    drawBox(p, QRectF(425, 200, 70, 12), QColor(130, 80, 45), 12);
    p.setPen(QPen(QColor(110, 65, 35), 5));
    p.drawLine(QPointF(432, 212), QPointF(432, 250));
    p.drawLine(QPointF(488, 212), QPointF(488, 250));
    plant(p, QPointF(460, 200), 26);
    drawPicture(p, QRectF(140, 80, 26, 36), QColor(180, 210, 240), QColor(90, 150, 80));
    // The basement passes true here where the hall passes false; what the flag changes lies in
    // drawStairs.
    drawStairs(p, false, 9, QColor(170, 115, 70)); // up to the bedrooms
    // Dimming comes after all the furniture so it darkens the whole room. It takes the glass
    // panel's outline, as other scenes take their window's. The lamp is painted after it so the
    // lamp itself is not darkened.
    if (!lightOn)
        dimRoom(p, pathOf(glass));
    drawCeilingLamp(p, 316, 26, lightOn);
    return img;
}

// ---- Living room ----------------------------------------------------------------

void sofa(QPainter& p)
{
    // The sofa fills the front left corner. Its left arm starts at x −10, past the picture's edge,
    // where the painter clips it. Back first, then the seat over it, then the arms, then the
    // cushion.
    p.setPen(QPen(QColor(60, 80, 50), 1.5));
    p.setBrush(QColor(100, 140, 90));
    p.drawRoundedRect(QRectF(10, 240, 190, 60), 12, 12); // back
    p.setBrush(QColor(120, 165, 105));
    p.drawRoundedRect(QRectF(0, 280, 215, 60), 10, 10); // seat
    p.setBrush(QColor(90, 130, 80));
    p.drawRoundedRect(QRectF(-10, 262, 40, 95), 10, 10);
    p.drawRoundedRect(QRectF(190, 262, 36, 95), 10, 10);
    p.setBrush(QColor(230, 200, 90));
    p.drawRoundedRect(QRectF(40, 258, 44, 34), 8, 8); // cushion
}

// The lamp's bulb, seen through its shade.
void drawLampBulb(QPainter& p, Bulb bulb, bool on)
{
    // The centre lies inside the shade drawn in livingRoom (x 464–536, y 110–152), so this is
    // called after the shade is painted. save and restore keep the opacity and pen changes from
    // leaking into the caller.
    const QPointF c(500, 132);
    p.save();
    // Drawing the bulb at 85% opacity over the shade lets the shade's colour show through it.
    p.setOpacity(0.85);
    p.setPen(QPen(QColor(150, 140, 120), 1));
    // Each case colours its bulb by on. A value not named in the switch draws no bulb, but still
    // gets the screw base below.
    switch (bulb) {
    case Bulb::Incandescent: // a clear pear with its glowing wire
        p.setBrush(on ? QColor(255, 215, 110) : QColor(238, 232, 210));
        p.drawEllipse(c, 10, 12);
        p.setPen(QPen(on ? QColor(255, 120, 20) : QColor(120, 110, 100), 1.5));
        p.drawLine(c + QPointF(-4, 2), c + QPointF(0, -4));
        p.drawLine(c + QPointF(0, -4), c + QPointF(4, 2));
        break;
    case Bulb::Halogen: // a small clear bulb round a bright capsule
        p.setBrush(on ? QColor(255, 245, 200) : QColor(240, 240, 232));
        p.drawEllipse(c + QPointF(0, 2), 7, 9);
        p.setBrush(on ? QColor(255, 200, 80) : QColor(200, 195, 180));
        p.drawRoundedRect(QRectF(c.x() - 2.5, c.y() - 4, 5, 11), 2, 2);
        break;
    case Bulb::Cfl: // a glass spiral
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(on ? QColor(250, 252, 255) : QColor(222, 224, 226), 4, Qt::SolidLine, Qt::RoundCap));
        // Four overlapping rings 18 px wide and 7 px tall, their tops 6 px apart from c.y−15 (117,
        // 123, 129, 135), form the spiral. Qt angles are in sixteenths of a degree, so 360*16 is a
        // full turn.
        for (int i = 0; i < 4; ++i)
            p.drawArc(QRectF(c.x() - 9, c.y() - 15 + i * 6, 18, 7), 0, 360 * 16);
        break;
    case Bulb::Led: // a frosted dome on a grey heat sink
        p.setBrush(on ? QColor(255, 255, 248) : QColor(215, 218, 222));
        // A chord from 0 to 180° is the upper half of the ellipse, the dome. The strip under it
        // and the block below it make the heat sink.
        p.drawChord(QRectF(c.x() - 11, c.y() - 14, 22, 24), 0, 180 * 16);
        p.drawRect(QRectF(c.x() - 11, c.y() - 2, 22, 4));
        p.setBrush(QColor(150, 155, 160));
        p.drawRect(QRectF(c.x() - 8, c.y() + 2, 16, 7));
        break;
    }
    // Opacity goes back to full so the screw base is opaque whatever bulb is shown.
    p.setOpacity(1);
    p.setPen(QPen(QColor(100, 100, 100), 1));
    p.setBrush(QColor(180, 180, 185));
    p.drawRect(QRectF(c.x() - 5, c.y() + 9, 10, 7)); // the screw base in its holder
    p.restore();
}

} // namespace

// Paints the living room with the floor lamp on or off; f.bulb picks the bulb drawn inside the
// lamp's shade.
QImage livingRoom(bool lampOn, const Fittings& f)
{
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    drawRoom(p, {QColor(200, 220, 235), QColor(185, 205, 222), QColor(245, 245, 240), QColor(150, 110, 150), Floor::Carpet});
    // The window rectangle is kept so its outline can be handed to dimRoom at the end.
    const QRectF window(145, 70, 110, 90);
    drawWindow(p, window);
    // Curtains beside the window.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 70, 70));
    // Each curtain overlaps the window frame by 1 px: 130–146 against its left edge at 145, and
    // 254–270 against its right edge at 255.
    p.drawRect(QRectF(130, 62, 16, 110));
    p.drawRect(QRectF(254, 62, 16, 110));
    // TV cabinet and the TV, its screen dark (the sprite lights it).
    drawBox(p, QRectF(295, 196, 160, 54), QColor(120, 80, 50), 16);
    p.setPen(QPen(QColor(80, 50, 30), 1));
    p.drawLine(QPointF(375, 200), QPointF(375, 246));
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(QColor(45, 45, 50));
    // Only the casing and the dark layout::kTvScreen area are painted, so the screen sprite fits
    // the backdrop exactly.
    p.drawRoundedRect(QRectF(308, 108, 134, 90), 6, 6);
    p.setBrush(QColor(25, 35, 40));
    p.drawRect(layout::kTvScreen);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40));
    p.drawEllipse(QPointF(436, 192), 2.5, 2.5); // standby light
    // Floor lamp on the right.
    p.setPen(QPen(QColor(60, 60, 60), 4));
    p.drawLine(QPointF(500, 150), QPointF(500, 300));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(500, 302), 22, 6);
    // The glow goes down before the shade, drawn next, so the shade lies over it and reads as the
    // light's source.
    if (lampOn)
        glow(p, QPointF(500, 140), 170, 170);
    p.setPen(QPen(QColor(160, 120, 60), 1.5));
    p.setBrush(lampOn ? QColor(255, 235, 160) : QColor(220, 200, 160));
    p.drawPolygon(QPolygonF({QPointF(480, 110), QPointF(520, 110), QPointF(536, 152), QPointF(464, 152)}));
    // Called after the shade polygon so the bulb lies over it.
    drawLampBulb(p, f.bulb, lampOn);
    // Coffee table with the remote control.
    drawBox(p, QRectF(250, 292, 150, 16), QColor(150, 100, 60), 18);
    p.setPen(QPen(QColor(110, 70, 40), 6));
    p.drawLine(QPointF(260, 308), QPointF(260, 345));
    p.drawLine(QPointF(390, 308), QPointF(390, 345));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(40, 40, 45));
    // The remote lies on the table top at y 282–293, just overlapping the top's upper edge at 292.
    p.drawRoundedRect(QRectF(322, 282, 30, 11), 3, 3);
    p.setBrush(QColor(220, 60, 60));
    p.drawEllipse(QPointF(328, 287), 2, 2);
    sofa(p);
    drawLightSwitch(p, QPointF(540, 120), lampOn);
    // The switch is painted before the dimming here, so it darkens with the room, as in the hall,
    // kitchen and bathroom; in the laundry and garage it is drawn after.
    if (!lampOn)
        dimRoom(p, pathOf(window));
    return img;
}

namespace {

// ---- Kitchen --------------------------------------------------------------------

// What stands at the dishwasher's place in the base run, and on the worktop
// above it.
void drawDishwashing(QPainter& p, Dishes dishes)
{
    // The two no-machine choices draw on the worktop and return. The base cupboard door the
    // kitchen already drew at this spot is left showing. Every other value falls through to a
    // machine front.
    if (dishes == Dishes::ByHand || dishes == Dishes::Bowl) {
        // No machine: the base run's cupboard, and the dishes drying on the worktop.
        if (dishes == Dishes::Bowl) { // a washing bowl with suds and a rinsing bowl
            p.setPen(QPen(QColor(90, 110, 150), 1));
            p.setBrush(QColor(110, 160, 220));
            // A chord from 0 sweeping −180° is the lower half of the ellipse, so each bowl hangs
            // as a half round under its rim at y 156. The two sit side by side at x 292–326 and
            // 330–364.
            p.drawChord(QRectF(292, 136, 34, 40), 0, -180 * 16);
            p.drawChord(QRectF(330, 136, 34, 40), 0, -180 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 250, 252));
            // Five suds bubbles 6 px apart from x 298, every other one raised 3 px (y 155, 152,
            // 155, 152, 155).
            for (int i = 0; i < 5; ++i)
                p.drawEllipse(QPointF(298 + i * 6, 155 - (i % 2) * 3), 4, 4);
            p.setPen(QPen(QColor(150, 150, 160), 1));
            p.drawEllipse(QRectF(336, 150, 22, 9)); // a plate in the rinsing bowl
        } else { // a rack full of dripping plates
            p.setPen(QPen(QColor(150, 150, 160), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(296, 160, 62, 14));
            p.setBrush(QColor(250, 250, 252));
            for (int i = 0; i < 5; ++i)
                p.drawEllipse(QRectF(300 + i * 11, 146, 9, 24));
            for (int i = 0; i < 3; ++i)
                drawDrop(p, QPointF(310 + i * 16, 178), 2, QColor(120, 180, 240));
        }
        return;
    }
    // The machine front (x 300–360, y 186–248) covers the base cupboard door at that spot. Its
    // body is cream for the old machine, light grey for Efficient, and darker grey for Standard
    // and any other value.
    const bool old = dishes == Dishes::OldMachine;
    p.setPen(QPen(QColor(110, 110, 115), 1));
    p.setBrush(old ? QColor(232, 222, 192) : dishes == Dishes::Efficient ? QColor(225, 228, 232) : QColor(205, 208, 212));
    p.drawRect(QRectF(300, 186, 60, 62));
    // The control strip across the top is brown on the old machine and dark on the others.
    p.setBrush(old ? QColor(150, 110, 80) : QColor(60, 60, 70));
    p.drawRect(QRectF(302, 188, 56, 8));
    p.setBrush(QColor(160, 160, 165));
    p.drawRect(QRectF(312, 200, 36, 4)); // handle
    // Each model's controls go on top of the common front. default catches every value not named
    // here, Efficient among them.
    switch (dishes) {
    case Dishes::OldMachine: // three worn knobs and a rust mark
        p.setBrush(QColor(200, 195, 180));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(312 + i * 12, 192), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 110, 60));
        p.drawEllipse(QPointF(306, 242), 4, 2);
        break;
    case Dishes::Standard:
        p.setBrush(QColor(120, 220, 120));
        p.drawEllipse(QPointF(350, 192), 2, 2);
        break;
    default: // the efficient machine's eco light and its top grade on the door
        p.setBrush(QColor(80, 230, 120));
        p.drawRect(QRectF(332, 190, 22, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 150, 70));
        p.drawRoundedRect(QRectF(318, 214, 24, 16), 3, 3);
        // The grade letter is written in the green badge by caption.
        caption(p, QRectF(318, 214, 24, 16), QStringLiteral("A"), 12, Qt::white);
        break;
    }
}

// The fridge front is one fixed rectangle (x 420–504, y 64–250). The model only changes its colour
// and the door lines, handles and marks drawn over it.
void drawFridge(QPainter& p, Fridge fridge)
{
    const QRectF front(420, 64, 84, 186);
    // Old is cream, SideBySide steel grey and Efficient near white; Standard and any other value
    // get the last colour.
    const QColor body = fridge == Fridge::Old          ? QColor(235, 225, 190)
                        : fridge == Fridge::SideBySide ? QColor(190, 195, 202)
                        : fridge == Fridge::Efficient  ? QColor(244, 246, 248)
                                                       : QColor(235, 238, 240);
    drawBox(p, front, body, 18);
    // Door lines use a darker shade of the body, so they follow its colour. The Old and SideBySide
    // cases then set their own pens for handles.
    p.setPen(QPen(shade(body, 65), 2));
    switch (fridge) {
    case Fridge::Old: // a small freezer box at the top, short handles, rust at the foot
        p.drawLine(QPointF(420, 104), QPointF(504, 104));
        p.setPen(QPen(QColor(170, 170, 175), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(430, 80), QPointF(430, 96));
        p.drawLine(QPointF(430, 150), QPointF(430, 174));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 100, 50));
        p.drawEllipse(QPointF(492, 242), 6, 3);
        p.drawEllipse(QPointF(432, 244), 4, 2);
        break;
    case Fridge::SideBySide: // two tall doors, the ice and water dispenser on the left
        p.drawLine(QPointF(482, 64), QPointF(482, 250));
        p.setPen(QPen(QColor(120, 120, 125), 1));
        p.setBrush(QColor(60, 70, 80));
        p.drawRoundedRect(QRectF(444, 140, 32, 38), 3, 3);
        p.setBrush(QColor(150, 155, 160));
        p.drawRect(QRectF(456, 150, 8, 14));
        p.setPen(QPen(QColor(120, 120, 128), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(478, 90), QPointF(478, 200));
        p.drawLine(QPointF(488, 90), QPointF(488, 200));
        break;
    case Fridge::Standard:
        // One door split across at y 130, the freezer above, with a handle on each part at x 428.
        p.drawLine(QPointF(420, 130), QPointF(504, 130));
        p.drawLine(QPointF(428, 80), QPointF(428, 120));
        p.drawLine(QPointF(428, 140), QPointF(428, 200));
        break;
    case Fridge::Efficient: // the freezer drawer below, and the label of its top grade
        p.drawLine(QPointF(420, 190), QPointF(504, 190));
        p.drawLine(QPointF(428, 140), QPointF(428, 180));
        p.drawLine(QPointF(440, 200), QPointF(484, 200));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(480, 136, 18, 28));
        p.setPen(Qt::NoPen);
        const QColor grades[] = {QColor(0, 150, 70), QColor(120, 190, 60), QColor(250, 210, 40), QColor(230, 60, 40)};
        // Four grade bars on the energy label, 6 px apart from y 139 and 8, 10, 12 and 14 px long,
        // so each lower grade sticks out further.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(grades[i]);
            p.drawRect(QRectF(482, 139 + i * 6, 8 + i * 2, 4));
        }
        break;
    }
    // The display is drawn last for every model, so the sprite placed at layout::kFridgeDisplay
    // fits whichever fridge is shown.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 40, 50));
    p.drawRect(layout::kFridgeDisplay);
}

} // namespace

// Paints the kitchen with its ceiling light on or off; f.dishes and f.fridge choose what stands at
// the dishwasher's place and which refrigerator is shown.
QImage kitchen(bool lightOn, const Fittings& f)
{
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    drawRoom(p, {QColor(240, 235, 200), QColor(225, 220, 185), QColor(250, 250, 245), QColor(210, 210, 215), Floor::Tiles});
    const QRectF window(190, 70, 100, 68);
    drawWindow(p, window);
    // Upper cupboards either side of the window.
    drawBox(p, QRectF(132, 60, 50, 62), QColor(200, 160, 110), 10);
    drawBox(p, QRectF(300, 60, 100, 62), QColor(200, 160, 110), 10);
    // Worktop and base cupboards with the sink.
    drawBox(p, QRectF(130, 180, 280, 70), QColor(200, 160, 110), 12);
    p.setPen(QPen(QColor(130, 100, 70), 1));
    for (double x = 130; x < 410; x += 56)
        p.drawRect(QRectF(x + 4, 190, 48, 56));
    p.setBrush(QColor(80, 80, 85));
    // The worktop strip is drawn after the doors and overhangs the base run by 4 px each side.
    p.drawRect(QRectF(126, 174, 288, 8)); // worktop
    p.setBrush(QColor(190, 195, 205));
    p.drawRoundedRect(QRectF(205, 172, 70, 8), 2, 2); // sink rim
    drawTap(p, QPointF(241, 150));
    // Called after the cupboards and worktop, so a machine front covers the door under it and
    // worktop dishes lie on the worktop.
    drawDishwashing(p, f.dishes);
    // Refrigerator on the right, its display left for the sprite.
    drawFridge(p, f.fridge);
    // A fruit bowl on the worktop.
    p.setBrush(QColor(230, 230, 230));
    // A chord starting at 180° and sweeping 180° is the lower half of the ellipse, the bowl; the
    // two fruits drawn next sit in its open upper half.
    p.drawChord(QRectF(150, 158, 40, 24), 180 * 16, 180 * 16);
    p.setBrush(QColor(220, 50, 40));
    p.drawEllipse(QPointF(162, 166), 6, 6);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(175, 165), 7, 5);
    // The switch is placed on the left wall at 0.8 along and 0.55 up through leftWallPoint, so it
    // follows that wall's slant.
    drawLightSwitch(p, leftWallPoint(0.8, 0.55), lightOn);
    if (!lightOn)
        dimRoom(p, pathOf(window));
    drawCeilingLamp(p, 316, 24, lightOn);
    return img;
}

namespace {

// ---- Laundry --------------------------------------------------------------------

void tubeLight(QPainter& p, double x, double y, bool on)
{
    // A fluorescent tube centred on x: a 160 px fitting at y−6, and a 152 px tube just below it
    // that is pale when on. The glow, when on, is painted first and centred 10 px below y, so the
    // fitting lies over it.
    if (on)
        glow(p, QPointF(x, y + 10), 190, 140);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(x - 80, y - 6, 160, 8));
    p.setBrush(on ? QColor(250, 255, 240) : QColor(215, 215, 210));
    p.drawRoundedRect(QRectF(x - 76, y + 2, 152, 8), 4, 4);
}

// Where the dryer would stand: a basket of wet washing waiting to go out to
// the line, and the bag of pegs on its hook.
void drawWashingToHangOut(QPainter& p)
{
    // The basket narrows from 74 px at the top to 58 px at the foot; its slats run every 10 px
    // from x 290 to 330, each leaning 1 px.
    p.setPen(QPen(QColor(60, 110, 160), 1.5));
    p.setBrush(QColor(90, 150, 210));
    p.drawPolygon(QPolygonF({QPointF(272, 212), QPointF(346, 212), QPointF(338, 250), QPointF(280, 250)}));
    p.setPen(QPen(QColor(60, 110, 160), 1));
    for (double x = 290; x < 336; x += 10)
        p.drawLine(QPointF(x, 220), QPointF(x - 1, 244));
    const QColor clothes[] = {QColor(230, 80, 90), QColor(250, 250, 250), QColor(250, 220, 80), QColor(110, 190, 120)};
    p.setPen(QPen(QColor(90, 90, 90, 120), 1));
    // Four pieces of washing heaped on the rim, 16 px apart from x 284, every other one 3 px
    // higher.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(clothes[i]);
        p.drawEllipse(QPointF(284 + i * 16, 210 - (i % 2) * 3), 11, 6);
    }
    // The short line is the hook, and the bag hangs from its foot at y 166.
    p.setPen(QPen(QColor(110, 110, 110), 2));
    p.drawLine(QPointF(309, 160), QPointF(309, 166));
    p.setPen(QPen(QColor(150, 110, 70), 1));
    p.setBrush(QColor(200, 160, 110));
    p.drawRoundedRect(QRectF(298, 166, 22, 26), 5, 5);
    caption(p, QRectF(298, 170, 22, 18), QStringLiteral("pegs"), 7, QColor(90, 60, 30));
}

// A vented dryer's duct runs out through the wall; a heat pump dryer has
// none, and its name on the panel.
void drawLaundryDryer(QPainter& p, Dryer dryer)
{
    // The duct is drawn before the dryer, so the dryer body covers its lower end at y 146–150.
    // From there it curves up to the wall vent at (344,112).
    if (dryer == Dryer::Vented) {
        p.setPen(QPen(QColor(150, 150, 155), 1));
        p.setBrush(QColor(200, 200, 205));
        p.drawEllipse(QPointF(344, 112), 9, 9);
        p.setBrush(QColor(120, 120, 125));
        p.drawEllipse(QPointF(344, 112), 5, 5);
        QPainterPath duct;
        duct.moveTo(336, 146);
        duct.cubicTo(332, 128, 340, 122, 344, 114);
        drawDryerDuct(p, duct, 8);
    }
    // Every value reaching here gets the same dryer body. Only Vented adds the duct and only
    // HeatPump adds the panel label, so any other value draws a plain dryer.
    drawDryer(p, QRectF(262, 150, 92, 100), 14, QColor(232, 234, 238));
    if (dryer == Dryer::HeatPump) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 55, 65));
        p.drawRoundedRect(QRectF(282, 153, 48, 10), 2, 2);
        caption(p, QRectF(282, 151, 48, 14), QStringLiteral("HEAT PUMP"), 7, QColor(130, 230, 150));
    }
}

// The tub tap's outlet: a plain spout, a fine aerator screwed on, or a worn
// one with a drop hanging and the tub stained where the drops land.
void drawTapFitting(QPainter& p, QPointF spout, TapFitting tap)
{
    // The plain spout, or any value other than these two, adds nothing to what drawTap drew.
    if (tap == TapFitting::Aerator) {
        p.setPen(QPen(QColor(110, 110, 120), 1));
        p.setBrush(QColor(170, 172, 180));
        p.drawRect(QRectF(spout.x() - 6, spout.y() - 3, 12, 7));
        p.setPen(QPen(QColor(90, 90, 100), 1));
        // Three slots 3.5 px apart across the aerator's face.
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(spout.x() + i * 3.5, spout.y() - 2), QPointF(spout.x() + i * 3.5, spout.y() + 3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 170, 90));
        p.drawRect(QRectF(spout.x() - 6, spout.y() - 5, 12, 2));
    } else if (tap == TapFitting::Dripping) {
        p.setPen(Qt::NoPen);
        // The stain and a small puddle sit 11 px below the spout, with the hanging drop 2.5 px
        // below it. The stain's alpha of 170 lets the tub colour show through.
        p.setBrush(QColor(150, 120, 80, 170)); // the stain the drops leave
        p.drawEllipse(QPointF(spout.x(), spout.y() + 11), 9, 3);
        p.setBrush(QColor(110, 160, 220, 200));
        p.drawEllipse(QPointF(spout.x(), spout.y() + 11), 5, 1.8);
        drawDrop(p, QPointF(spout.x(), spout.y() + 2.5), 2.2, QColor(110, 170, 240));
    }
}

} // namespace

// Paints the laundry with its tube light on or off; f.washer, f.dryer and f.tap choose the washing
// machine, what stands beside it, and the tub tap's fitting.
QImage laundry(bool lightOn, const Fittings& f)
{
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    drawRoom(p, {QColor(205, 230, 215), QColor(190, 215, 200), QColor(245, 248, 245), QColor(170, 175, 180), Floor::Lino});
    // The only window here is on the right wall, a quad from rightWallQuad. It stays a polygon and
    // goes to dimRoom through the polygon overload of pathOf.
    const QPolygonF window = rightWallQuad(0.35, 0.7, 0.45, 0.8);
    drawSideWindow(p, window);
    // The washing machine's wall socket and switch, its cable running to the machine.
    p.setPen(QPen(QColor(60, 60, 60), 2));
    // The cable runs down from the socket's foot at y 190, then right to the machine's side at x
    // 162.
    p.drawPolyline(QPolygonF({QPointF(139, 190), QPointF(139, 236), QPointF(162, 236)}));
    p.setPen(QPen(QColor(150, 150, 140), 1));
    p.setBrush(QColor(245, 245, 240));
    p.drawRoundedRect(QRectF(129, 170, 20, 20), 2, 2);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(135, 184), 1.5, 1.5);
    p.drawEllipse(QPointF(143, 184), 1.5, 1.5);
    p.setBrush(QColor(210, 60, 50));
    p.drawRect(QRectF(135, 173, 8, 6));
    // The washing machine; a front loader's door window is left for the drum sprite.
    if (f.washer == Washer::FrontLoader)
        drawFrontLoader(p, QRectF(160, 150, 92, 100), 14, layout::kWasherWindow);
    else
        drawTopLoader(p, QRectF(160, 150, 92, 100), 14, f.washer == Washer::OldTopLoader);
    // Beside it the clothes dryer, or the washing waiting to go out to the
    // clothesline.
    if (f.dryer == Dryer::Clothesline)
        drawWashingToHangOut(p);
    else
        drawLaundryDryer(p, f.dryer);
    // Laundry tub with a tap, and a shelf of detergent.
    drawBox(p, QRectF(370, 180, 80, 70), QColor(225, 225, 230), 12);
    drawTap(p, QPointF(410, 168));
    // Given the same point as the tap so the fitting lands on its outlet.
    drawTapFitting(p, QPointF(410, 168), f.tap);
    drawBox(p, QRectF(160, 84, 190, 8), QColor(160, 120, 80), 10);
    const QColor bottles[] = {QColor(230, 80, 60), QColor(60, 130, 220), QColor(250, 200, 50), QColor(90, 180, 110)};
    // Four bottles 42 px apart from x 175, standing on the shelf top at y 84.
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(bottles[i]);
        p.drawRoundedRect(QRectF(175 + i * 42, 54, 24, 30), 4, 4);
    }
    // A basket of clothes on the floor.
    p.setBrush(QColor(200, 170, 110));
    p.drawRoundedRect(QRectF(440, 300, 110, 60), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 100, 120));
    p.drawEllipse(QRectF(452, 288, 50, 24));
    p.setBrush(QColor(100, 150, 230));
    p.drawEllipse(QRectF(490, 290, 50, 22));
    // Dimming here comes before the tube and the switch, so both are drawn at full brightness over
    // the darkened room.
    if (!lightOn)
        dimRoom(p, pathOf(window));
    tubeLight(p, 316, 20, lightOn);
    drawLightSwitch(p, leftWallPoint(0.7, 0.55), lightOn);
    return img;
}

namespace {

// ---- Basement ---------------------------------------------------------------------

void drawTank(QPainter& p, QColor base)
{
    // The gradient runs across the tank's width (x 170–250) with its highlight 40% of the way in,
    // so the round tank looks lit a little left of centre. The ellipse drawn after the body caps
    // its top from y 70 to 90.
    QLinearGradient metal(170, 0, 250, 0);
    metal.setColorAt(0, shade(base, 70));
    metal.setColorAt(0.4, shade(base, 110));
    metal.setColorAt(1, shade(base, 62));
    p.setPen(QPen(QColor(100, 100, 105), 1.5));
    p.setBrush(metal);
    p.drawRect(QRectF(170, 80, 80, 168));
    p.drawEllipse(QRectF(170, 70, 80, 20));
}

void drawWaterHeater(QPainter& p, Heater heater)
{
    // Each case draws the same tank through drawTank with its own base colour. The extras go round
    // it: a flue above for Gas, a unit on top for HeatPump, coloured pipes beside it for Solar.
    switch (heater) {
    case Heater::OldElectric:
        drawTank(p, QColor(214, 217, 220));
        break;
    case Heater::Gas: // its flue up through the ceiling, the burner's blue flame at the foot
        p.setPen(QPen(QColor(90, 90, 95), 1));
        p.setBrush(QColor(150, 150, 155));
        // The flue runs from y 14 down to 74 and is drawn before the tank, so the tank's top
        // covers its foot.
        p.drawRect(QRectF(203, 14, 14, 60));
        p.drawRect(QRectF(198, 14, 24, 5));
        drawTank(p, QColor(225, 222, 205));
        p.setBrush(QColor(40, 40, 45));
        p.drawRoundedRect(QRectF(194, 222, 32, 18), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 250));
        p.drawEllipse(QPointF(210, 234), 10, 4);
        p.setBrush(QColor(160, 210, 255));
        p.drawEllipse(QPointF(210, 235), 5, 2);
        break;
    case Heater::HeatPump: // the heat pump on top, drawing warmth from the air
        drawTank(p, QColor(236, 238, 240));
        p.setPen(QPen(QColor(60, 60, 65), 1));
        p.setBrush(QColor(90, 95, 105));
        p.drawRoundedRect(QRectF(166, 40, 88, 40), 6, 6);
        p.setBrush(QColor(50, 55, 60));
        p.drawEllipse(QPointF(210, 60), 15, 15);
        p.setPen(QPen(QColor(170, 175, 180), 2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(210, 60), QPointF(210 + 13 * std::cos(i * 2.1), 60 + 13 * std::sin(i * 2.1)));
        p.setPen(QPen(QColor(120, 200, 255, 200), 2));
        for (int i = 0; i < 3; ++i)
            p.drawArc(QRectF(236 + i * 5, 48, 8, 24), 90 * 16, -180 * 16);
        break;
    case Heater::Solar: // the store for the roof's panels, fed by its red and blue loop
        drawTank(p, QColor(240, 240, 232));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 60, 40), 6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        // The red pipe drops from the ceiling at x 160 and enters the tank's left side at y 110.
        // The blue one comes down at x 260 and enters its right side lower, at y 220.
        p.drawPolyline(QPolygonF({QPointF(160, 14), QPointF(160, 110), QPointF(172, 110)}));
        p.setPen(QPen(QColor(50, 100, 200), 6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(QPolygonF({QPointF(260, 14), QPointF(260, 220), QPointF(248, 220)}));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 30));
        p.drawEllipse(QPointF(210, 118), 12, 12);
        p.setPen(QPen(QColor(255, 200, 30), 2));
        // Eight rays at 45° steps round the sun at (210,118), each running from radius 15 to 20.
        for (int i = 0; i < 8; ++i) {
            const double a = i * 3.14159265358979 / 4;
            p.drawLine(QPointF(210 + 15 * std::cos(a), 118 + 15 * std::sin(a)), QPointF(210 + 20 * std::cos(a), 118 + 20 * std::sin(a)));
        }
        break;
    }
    // The label is painted after the switch, so every heater carries it at the same place.
    p.setPen(QPen(QColor(100, 100, 105), 1.5));
    p.setBrush(QColor(220, 60, 40));
    p.drawRect(QRectF(196, 150, 28, 16));
    caption(p, QRectF(196, 150, 28, 16), QStringLiteral("HOT"), 10, Qt::white);
}

} // namespace

// Paints the basement with its hot pipes bare or wrapped; f.heater picks the water heater. It has
// no light switch, and its bulb is always drawn lit.
QImage basement(bool wrapped, const Fittings& f)
{
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    drawRoom(p, {QColor(190, 185, 175), QColor(175, 170, 160), QColor(160, 150, 140), QColor(150, 150, 150), Floor::Concrete});
    // Bricks on the back wall.
    p.setPen(QPen(QColor(165, 160, 150), 1));
    // Fourteen courses 15 px tall from y 40. Vertical joints every 40 px are shifted 20 px on odd
    // rows, giving a running bond.
    for (int row = 0; row < 14; ++row) {
        const double y = 40 + row * 15;
        p.drawLine(QPointF(120, y), QPointF(512, y));
        for (double x = 120 + (row % 2) * 20; x < 512; x += 40)
            p.drawLine(QPointF(x, y), QPointF(x, y + 15));
    }
    drawWaterHeater(p, f.heater);
    // The heating boiler.
    drawBox(p, QRectF(380, 110, 100, 140), QColor(200, 205, 195), 16);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(400, 130, 60, 22));
    p.setBrush(QColor(255, 140, 30));
    p.drawRect(QRectF(404, 136, 52, 10));
    // Hot pipes running from the tank along the wall: bare copper, or wrapped.
    const QColor pipe = wrapped ? QColor(130, 130, 135) : QColor(200, 110, 60);
    const double thickness = wrapped ? 16 : 8;
    p.setPen(QPen(pipe, thickness, Qt::SolidLine, Qt::FlatCap));
    // The two pipes leave the tank top at x 196 and 226, run along the wall at y 56 and 76 to x
    // 512, then slant up to the picture's right edge.
    p.drawLine(QPointF(196, 70), QPointF(196, 56));
    p.drawLine(QPointF(196, 56), QPointF(512, 56));
    p.drawLine(QPointF(226, 72), QPointF(226, 70 + 0));
    p.drawLine(QPointF(226, 72), QPointF(226, 76));
    p.drawLine(QPointF(226, 76), QPointF(512, 76));
    p.drawLine(QPointF(512, 56), QPointF(632, 20));
    p.drawLine(QPointF(512, 76), QPointF(632, 44));
    if (wrapped) {
        p.setPen(QPen(QColor(60, 60, 60), 2));
        // Dark bands every 36 px from x 240 to 492 mark the wrapping's ties; those on the lower
        // pipe are shifted 14 px right.
        for (double x = 240; x < 500; x += 36) {
            p.drawLine(QPointF(x, 48), QPointF(x, 64));
            p.drawLine(QPointF(x + 14, 68), QPointF(x + 14, 84));
        }
    } else {
        // Wavy lines of heat escaping from the bare pipes.
        p.setPen(QPen(QColor(255, 120, 60, 170), 2));
        // Five heat waves below the pipes at x 250 to 450, 50 px apart, each an S curve from y 88
        // down to 116.
        for (double x = 250; x < 500; x += 50) {
            QPainterPath w;
            w.moveTo(x, 88);
            w.cubicTo(x - 6, 98, x + 6, 106, x, 116);
            p.drawPath(w);
        }
    }
    drawStairs(p, true, 8, QColor(150, 120, 90)); // back up to the house
    // A bare bulb hanging from the ceiling.
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(330, 0), QPointF(330, 24));
    // The glow is painted before the bulb so the bulb lies over it.
    glow(p, QPointF(330, 30), 130, 120);
    p.setBrush(QColor(255, 245, 190));
    p.drawEllipse(QPointF(330, 30), 7, 9);
    return img;
}

namespace {

// ---- Garage ---------------------------------------------------------------------

void car(QPainter& p)
{
    // The car faces the viewer: body, cabin and windscreen, headlamps, grille, number plate, and
    // the two wheels below.
    p.setPen(QPen(QColor(40, 40, 60), 2));
    p.setBrush(QColor(40, 110, 190));
    QPainterPath body;
    body.addRoundedRect(QRectF(215, 200, 200, 70), 18, 18);
    p.drawPath(body);
    p.drawPolygon(QPolygonF({QPointF(245, 205), QPointF(265, 150), QPointF(365, 150), QPointF(385, 205)}));
    p.setBrush(QColor(180, 215, 240));
    p.drawPolygon(QPolygonF({QPointF(255, 200), QPointF(272, 158), QPointF(358, 158), QPointF(375, 200)}));
    p.setBrush(QColor(255, 250, 200));
    p.drawEllipse(QPointF(240, 225), 14, 10);
    p.drawEllipse(QPointF(390, 225), 14, 10);
    p.setBrush(QColor(50, 50, 55));
    p.drawRect(QRectF(280, 220, 70, 18));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(285, 246, 60, 16));
    caption(p, QRectF(285, 246, 60, 16), QStringLiteral("BRIM 01"), 11, QColor(20, 20, 20));
    p.setBrush(QColor(25, 25, 25));
    p.drawRoundedRect(QRectF(222, 262, 30, 22), 4, 4);
    p.drawRoundedRect(QRectF(378, 262, 30, 22), 4, 4);
}

void shelves(QPainter& p)
{
    // Steel shelving in the front right corner, with paint tins and boxes.
    p.setPen(QPen(QColor(90, 90, 95), 3));
    // Two uprights of different height at x 540 and 620. The four shelves rise 18 px from the left
    // upright to the right one, every 50 px from y 130, so the shelving stands at an angle in the
    // corner.
    p.drawLine(QPointF(540, 110), QPointF(540, 300));
    p.drawLine(QPointF(620, 80), QPointF(620, 320));
    for (int k = 0; k < 4; ++k) {
        const double y = 130 + k * 50;
        p.drawLine(QPointF(540, y), QPointF(620, y - 18));
    }
    const QColor tins[] = {QColor(210, 60, 50), QColor(60, 120, 200), QColor(240, 200, 60)};
    p.setPen(QPen(QColor(60, 60, 60), 1));
    // Each of three steps puts a tin on the top shelf and a box on the next, each 5 px higher than
    // the last to follow the shelf's slope.
    for (int k = 0; k < 3; ++k) {
        p.setBrush(tins[k]);
        p.drawRect(QRectF(550 + k * 22, 110 - k * 5, 16, 18));
        p.setBrush(QColor(200, 160, 110));
        p.drawRect(QRectF(548 + k * 24, 156 - k * 5, 20, 22));
    }
}

// Paints the garage with its tube light on or off.
QImage garage(bool lightOn)
{
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    drawRoom(p, {QColor(200, 200, 195), QColor(185, 185, 180), QColor(210, 210, 205), QColor(160, 160, 160), Floor::Concrete});
    // The roll-up door.
    p.setPen(QPen(QColor(140, 140, 140), 1));
    p.setBrush(QColor(225, 225, 220));
    p.drawRect(QRectF(170, 64, 292, 186));
    // Slat lines every 16 px from y 80 to 240 across the roll-up door.
    for (double y = 80; y < 250; y += 16)
        p.drawLine(QPointF(170, y), QPointF(462, y));
    // A strip of sky through the door's window slit, kept so its outline can be handed to dimRoom.
    const QRectF slit(185, 96, 262, 14);
    drawSky(p, slit, false);
    car(p);
    // A pegboard of tools on the left wall, the workbench under it.
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.setBrush(QColor(140, 100, 60));
    // leftWallQuad builds the pegboard from fractions along and up the left wall. The tools hang
    // from points at 0.48 to 0.80 on it, each 2 px shorter than the one before.
    p.drawPolygon(leftWallQuad(0.4, 0.9, 0.45, 0.75));
    p.setPen(QPen(QColor(80, 80, 80), 3));
    for (int i = 0; i < 5; ++i) {
        const QPointF t = leftWallPoint(0.48 + i * 0.08, 0.7);
        p.drawLine(t, t + QPointF(0, 26 - i * 2));
    }
    drawBox(p, QRectF(30, 236, 110, 14), QColor(160, 115, 70), 20);
    p.setPen(QPen(QColor(110, 75, 40), 6));
    p.drawLine(QPointF(38, 250), QPointF(38, 320));
    p.drawLine(QPointF(132, 250), QPointF(132, 310));
    shelves(p);
    // A chest freezer in the front right corner.
    drawBox(p, QRectF(480, 270, 110, 70), QColor(240, 240, 245), 22);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    p.drawLine(QPointF(490, 282), QPointF(580, 282));
    if (!lightOn)
        dimRoom(p, pathOf(slit), 140);
    tubeLight(p, 316, 20, lightOn);
    drawLightSwitch(p, leftWallPoint(0.93, 0.55), lightOn);
    return img;
}

// ---- Yard -----------------------------------------------------------------------

// The loose end of the hose hanging from its reel: open and gushing onto the
// path, with a trigger nozzle, or joined to a drip line along a bed of seedlings.
void drawHoseEnd(QPainter& p, Hose hose)
{
    // For the drip line the bed of seedlings is drawn first, so the hose and its pipe lie over it.
    if (hose == Hose::Drip) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 85, 55));
        p.drawRoundedRect(QRectF(4, 282, 98, 22), 6, 6);
        p.setBrush(QColor(60, 150, 60));
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(14 + i * 20, 280), 5, 9);
    }
    p.setPen(QPen(QColor(40, 150, 50), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath end;
    // The end of the hose, the same for every choice, curls down from the reel to (66,270), where
    // each case attaches its fitting.
    end.moveTo(36, 246);
    end.cubicTo(24, 262, 40, 276, 66, 270);
    p.drawPath(end);
    switch (hose) {
    case Hose::Open:
        p.setPen(QPen(QColor(90, 160, 240, 220), 6, Qt::SolidLine, Qt::RoundCap));
        // The path object is reset and reused for the stream. It leaves the hose end at (68,269)
        // and falls to the path, where a pool spreads.
        end = QPainterPath();
        end.moveTo(68, 269);
        end.cubicTo(80, 264, 88, 276, 90, 292);
        p.drawPath(end);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 160, 240, 170));
        p.drawEllipse(QPointF(80, 298), 24, 6); // the water runs to waste
        break;
    case Hose::Trigger:
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(230, 90, 40));
        p.drawRoundedRect(QRectF(62, 262, 28, 10), 3, 3);
        p.drawRoundedRect(QRectF(68, 270, 9, 18), 3, 3);
        p.setBrush(QColor(60, 60, 60));
        p.drawRoundedRect(QRectF(79, 272, 4, 11), 2, 2);
        break;
    case Hose::Drip:
        p.setPen(QPen(QColor(30, 30, 30), 3));
        // The drip pipe runs from the hose end to the bed's far side, then back along it at y 287.
        // Five drops fall from it 18 px apart.
        p.drawPolyline(QPolygonF({QPointF(66, 270), QPointF(98, 287), QPointF(8, 287)}));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 160, 240));
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(16 + i * 18, 293), 2, 3);
        break;
    }
}

// A height between the foot (0) and the eaves (1) of the house wall at the
// left of the garden, which is seen at a slant.
QPointF houseWallPoint(double x, double height)
{
    // The eaves line is y = 0.3·x and the foot y = 260 − 0.6·x, and height interpolates linearly
    // between them at that x. Values outside 0 to 1 go past the eaves or below the foot. At x 100
    // the eaves are at 30 and the foot at 200, the wall's right edge in yard; at x 34, height 0.5
    // gives (34, 124.9).
    const double top = 0.3 * x, foot = 260 - 0.6 * x;
    return QPointF(x, foot + (top - foot) * height);
}

// The back door in the house wall, up two steps from the garden.
void drawBackDoor(QPainter& p)
{
    const QColor wood(120, 150, 110);
    // The door spans heights 0.16 to 0.64 of the wall, between x 4 and 34. at maps a height inside
    // the door (0 at its foot, 1 at its top) onto the wall, so the panels stay inside the door if
    // its bounds change.
    const double foot = 0.16, top = 0.64;
    const QPolygonF door({houseWallPoint(4, foot), houseWallPoint(34, foot), houseWallPoint(34, top), houseWallPoint(4, top)});
    p.setPen(QPen(QColor(245, 240, 230), 3));
    p.setBrush(wood);
    p.drawPolygon(door);
    const auto at = [&](double x, double h) { return houseWallPoint(x, foot + (top - foot) * h); };
    p.setPen(QPen(shade(wood, 65), 1));
    p.setBrush(shade(wood, 92));
    // A wooden lower panel and a glass upper panel, each inset 5 px from the door's sides; the
    // knob sits at half height near the right edge.
    p.drawPolygon(QPolygonF({at(9, 0.08), at(29, 0.08), at(29, 0.45), at(9, 0.45)}));
    p.setBrush(QColor(180, 215, 240));
    p.drawPolygon(QPolygonF({at(9, 0.55), at(29, 0.55), at(29, 0.92), at(9, 0.92)}));
    p.setPen(QPen(QColor(140, 110, 30), 1));
    p.setBrush(QColor(220, 190, 80));
    p.drawEllipse(at(30, 0.5), 2.5, 2.5);
    // Two concrete steps down to the lawn.
    p.setPen(QPen(QColor(150, 150, 145), 1));
    for (int step = 0; step < 2; ++step) {
        // Each step is half the door's raised height. Step 0 spans heights 0–0.08 and reaches 44
        // px out; step 1 spans 0.08–0.16 and reaches 38 px, so the upper step is narrower.
        const double h0 = foot * step / 2, h1 = foot * (step + 1) / 2, reach = 44 - step * 6;
        p.setBrush(step == 0 ? QColor(185, 185, 180) : QColor(200, 200, 195));
        p.drawPolygon(QPolygonF({houseWallPoint(0, h0), houseWallPoint(reach, h0), houseWallPoint(reach, h1), houseWallPoint(0, h1)}));
    }
}

// The gutter under the eaves and its downpipe, which runs down the corner of
// the house and bends out into the rain barrel's lid.
void drawGutterAndDownpipe(QPainter& p, QPointF barrelTop)
{
    p.setPen(QPen(QColor(110, 110, 115), 6, Qt::SolidLine, Qt::FlatCap));
    // The gutter follows the eaves from the wall's left edge to just past its corner.
    p.drawLine(QPointF(0, 3), QPointF(104, 33));
    QPainterPath pipe;
    // The downpipe drops at x 97 to 26 px above the barrel top, then bends through two quadratic
    // curves into the lid. With the barrel top at (132,176), it runs straight to y 150, out to
    // (126,162) and down to (132,178).
    pipe.moveTo(97, 33);
    pipe.lineTo(97, barrelTop.y() - 26);
    pipe.quadTo(97, barrelTop.y() - 16, barrelTop.x() - 6, barrelTop.y() - 14);
    pipe.quadTo(barrelTop.x(), barrelTop.y() - 12, barrelTop.x(), barrelTop.y() + 2);
    p.setPen(QPen(QColor(90, 90, 95), 7, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Stroked twice along the same path, 7 px dark then 4 px light, so the pipe shows a dark
    // outline.
    p.drawPath(pipe);
    p.setPen(QPen(QColor(150, 150, 155), 4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(pipe);
    p.setPen(QPen(QColor(90, 90, 95), 1));
    p.setBrush(QColor(150, 150, 155));
    for (double y : {60.0, 110.0})
        p.drawRect(QRectF(93, y, 8, 4)); // brackets holding it to the wall
}

// A washing line between two posts on the lawn, empty or hung with washing
// drying in the sun and wind.
void drawClothesline(QPainter& p, bool washingOut)
{
    const QRect r = layout::kWashingLine;
    const double left = r.left() + 8, right = r.right() - 4, top = r.top() + 22, foot = r.bottom() - 6;
    p.setPen(QPen(QColor(110, 80, 50), 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left, top - 8), QPointF(left, foot));
    p.drawLine(QPointF(right, top - 8), QPointF(right, foot));
    p.drawLine(QPointF(left - 6, top - 4), QPointF(left + 6, top - 4));
    p.drawLine(QPointF(right - 6, top - 4), QPointF(right + 6, top - 4));
    p.setPen(QPen(QColor(240, 240, 240), 1));
    QPainterPath line;
    line.moveTo(left, top);
    // The line is a quadratic curve with its control point 8 px below its ends; the copy drawn 1
    // px lower is its shadow.
    line.quadTo((left + right) / 2, top + 8, right, top);
    p.drawPath(line);
    p.setPen(QPen(QColor(60, 60, 60, 200), 1));
    p.drawPath(line.translated(0, 1));
    // Without washing, only the posts and the line are drawn.
    if (!washingOut)
        return;
    struct Item {
        double x, width, height;
        QColor colour;
    };
    // Four pieces at fixed offsets from the left post (6, 26, 52 and 70 px), so their spacing does
    // not grow with the line's width.
    const Item items[] = {{left + 6, 16, 30, QColor(230, 80, 90)},
                          {left + 26, 22, 22, QColor(250, 250, 250)},
                          {left + 52, 14, 34, QColor(80, 140, 230)},
                          {left + 70, 12, 18, QColor(250, 220, 80)}};
    for (const Item& item : items) {
        // A parabola over the span: t is the piece's centre offset from the middle divided by half
        // the span, and sag = 8·(1 − t²). A piece centred mid-line gets 8; one centred on a post
        // gets 0.
        const double sag = 8 * (1 - std::pow(((item.x + item.width / 2) - (left + right) / 2) / ((right - left) / 2), 2));
        const double y = top + sag - 1;
        p.setPen(QPen(QColor(90, 90, 90, 140), 1));
        p.setBrush(item.colour);
        QPainterPath cloth;
        cloth.moveTo(item.x, y);
        cloth.lineTo(item.x + item.width, y);
        cloth.lineTo(item.x + item.width + 3, y + item.height); // blowing in the wind
        cloth.lineTo(item.x + 3, y + item.height);
        cloth.closeSubpath();
        p.drawPath(cloth);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 110, 70));
        p.drawRect(QRectF(item.x + 2, y - 3, 2, 5)); // pegs
        p.drawRect(QRectF(item.x + item.width - 4, y - 3, 2, 5));
    }
}

} // namespace

// Paints the garden with the pool open or covered; f.hose picks the hose end. f.dryer shows
// washing on the line only when it is Clothesline, matching the laundry's basket.
QImage yard(bool poolCovered, const Fittings& f)
{
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    // The sky is painted down to y 200 and the lawn from 170 over it, so the sky's lowest 30 px
    // are covered.
    drawSky(p, QRectF(0, 0, kSceneWidth, 200), true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 225, 90));
    p.drawEllipse(QPointF(560, 50), 26, 26);
    // The back fence, a tree, the lawn.
    QLinearGradient lawn(0, 170, 0, kSceneHeight);
    lawn.setColorAt(0, QColor(110, 175, 80));
    lawn.setColorAt(1, QColor(80, 150, 60));
    p.fillRect(QRectF(0, 170, kSceneWidth, kSceneHeight - 170), lawn);
    p.setPen(QPen(QColor(150, 110, 70), 1));
    p.setBrush(QColor(190, 150, 100));
    // Pickets 20 px wide every 22 px from x 100 to the right edge, each pointed from y 120 up to
    // 112.
    for (double x = 100; x < kSceneWidth; x += 22)
        p.drawPolygon(QPolygonF({QPointF(x, 180), QPointF(x, 120), QPointF(x + 10, 112), QPointF(x + 20, 120), QPointF(x + 20, 180)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 75, 40));
    p.drawRect(QRectF(470, 90, 16, 100));
    p.setBrush(QColor(60, 130, 60));
    p.drawEllipse(QPointF(478, 80), 50, 44);
    p.drawEllipse(QPointF(450, 100), 34, 28);
    p.drawEllipse(QPointF(508, 98), 34, 28);
    // The house wall on the left with the outdoor tap, hose reel and rain barrel.
    p.setBrush(QColor(220, 190, 150));
    // The wall polygon has the corners houseWallPoint gives at heights 0 and 1 for x 0 and 100, so
    // the door placed through it lies on this wall.
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(100, 30), QPointF(100, 200), QPointF(0, 260)}));
    p.setPen(QPen(QColor(190, 160, 120), 1));
    // Thirteen siding lines, 19 px apart on the wall's left edge and 12.5 px on its right, so they
    // converge toward the corner like the wall.
    for (int i = 1; i < 14; ++i)
        p.drawLine(QPointF(0, i * 19), QPointF(100, 30 + i * 12.5));
    drawBackDoor(p);
    drawTap(p, QPointF(70, 176), true);
    p.setPen(QPen(QColor(30, 120, 40), 6));
    p.setBrush(QColor(60, 160, 60));
    // The hose reel; its long hose runs off toward the sprinkler, and drawHoseEnd adds the loose
    // end hanging from the reel.
    p.drawEllipse(QPointF(52, 226), 26, 26);
    p.setBrush(QColor(40, 90, 40));
    p.drawEllipse(QPointF(52, 226), 8, 8);
    p.setPen(QPen(QColor(40, 150, 50), 5));
    QPainterPath hose;
    hose.moveTo(60, 250);
    hose.cubicTo(120, 330, 200, 280, 290, 315);
    p.setBrush(Qt::NoBrush);
    p.drawPath(hose);
    drawHoseEnd(p, f.hose);
    p.setPen(QPen(QColor(60, 50, 40), 2));
    p.setBrush(QColor(70, 110, 150));
    // The rain barrel with two hoops. The centre of its top edge is (132,176), the point handed to
    // drawGutterAndDownpipe so the downpipe enters its lid.
    p.drawRoundedRect(QRectF(110, 175, 44, 62), 6, 6);
    p.drawLine(QPointF(110, 190), QPointF(154, 190));
    p.drawLine(QPointF(110, 222), QPointF(154, 222));
    drawGutterAndDownpipe(p, QPointF(132, 176));
    drawClothesline(p, f.dryer == Dryer::Clothesline);
    // The sprinkler head on the lawn.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(230, 200, 40));
    p.drawRect(QRectF(290, 300, 20, 12));
    p.drawEllipse(QPointF(300, 300), 6, 4);
    // Flowers.
    const QColor petals[] = {QColor(240, 80, 100), QColor(250, 220, 60), QColor(180, 90, 220), QColor(250, 140, 40)};
    // Nine flowers 30 px apart from x 180, every other one 6 px lower, cycling through the four
    // petal colours.
    for (int i = 0; i < 9; ++i) {
        const QPointF c(180 + i * 30, 196 + (i % 2) * 6);
        p.setPen(QPen(QColor(40, 120, 40), 2));
        p.drawLine(c, c + QPointF(0, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(petals[i % 4]);
        p.drawEllipse(c, 6, 6);
    }
    // The pool, open or under its cover.
    const QRectF pool(380, 262, 230, 100);
    p.setPen(QPen(QColor(230, 230, 225), 10));
    p.setBrush(poolCovered ? QColor(40, 80, 120) : QColor(70, 170, 220));
    p.drawRoundedRect(pool, 30, 30);
    p.setPen(QPen(poolCovered ? QColor(70, 120, 170) : QColor(200, 240, 255, 200), poolCovered ? 4 : 2));
    for (int i = 1; i < 6; ++i) {
        if (poolCovered) {
            p.drawLine(QPointF(pool.left() + 12, pool.top() + i * 16), QPointF(pool.right() - 12, pool.top() + i * 16));
        } else {
            QPainterPath ripple;
            const double y = pool.top() + i * 16;
            // Each ripple starts and ends further right than the one above it, by 6 px and 8 px
            // per row.
            ripple.moveTo(pool.left() + 20 + i * 6, y);
            ripple.cubicTo(pool.left() + 60, y - 6, pool.left() + 90, y + 6, pool.left() + 130 + i * 8, y);
            p.drawPath(ripple);
        }
    }
    if (!poolCovered) { // the sun draws water up from an open pool
        p.setPen(QPen(QColor(255, 255, 255, 150), 2));
        // Four wisps of vapour 45 px apart, each rising 36 px above the pool's edge.
        for (int i = 0; i < 4; ++i) {
            QPainterPath vapour;
            const double x = pool.left() + 40 + i * 45;
            vapour.moveTo(x, pool.top() - 4);
            vapour.cubicTo(x - 8, pool.top() - 18, x + 8, pool.top() - 26, x, pool.top() - 40);
            p.drawPath(vapour);
        }
    } else {
        // The covered pool gets a bar along its right side instead.
        p.setPen(QPen(QColor(200, 200, 200), 3));
        p.drawLine(QPointF(pool.right() + 6, pool.top() + 10), QPointF(pool.right() + 6, pool.bottom() - 10));
    }
    return img;
}

namespace {

// ---- Bedroom --------------------------------------------------------------------

QImage bedroom(bool windowOpen)
{
    // Paints the bedroom with its window open or closed. The state also decides whether heat
    // rises, cold air blows in and the left curtain billows; the right curtain and the rest are
    // the same in both.
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    drawRoom(p, {QColor(240, 215, 225), QColor(225, 200, 212), QColor(250, 245, 248), QColor(130, 150, 190), Floor::Carpet});
    const QRectF window(430, 70, 70, 96);
    drawWindow(p, window, windowOpen);
    // Radiator under the window: its heat escapes through an open window.
    p.setPen(QPen(QColor(170, 170, 170), 1));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF(428, 196, 74, 40));
    // Radiator fins every 8 px from x 434 to 498.
    for (double x = 434; x < 500; x += 8)
        p.drawLine(QPointF(x, 198), QPointF(x, 234));
    if (windowOpen) {
        p.setPen(QPen(QColor(240, 90, 50, 200), 2.5));
        // Three heat curls 20 px apart rise from the radiator top at y 192 to y 150.
        for (int i = 0; i < 3; ++i) {
            QPainterPath heat;
            const double x = 445 + i * 20;
            heat.moveTo(x, 192);
            heat.cubicTo(x - 8, 180, x + 8, 170, x + 4, 150);
            p.drawPath(heat);
        }
        // Cold air blowing in.
        p.setPen(QPen(QColor(90, 150, 230, 220), 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            QPainterPath draught;
            const double y = 110 + i * 16;
            draught.moveTo(425, y);
            // Three draughts 16 px apart enter at the window's left edge and sweep left into the
            // room.
            draught.cubicTo(400, y - 8, 380, y + 8, 350, y + 2);
            p.drawPath(draught);
        }
        // The curtain blown into the room by the cold draught.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 160, 220));
        p.drawPolygon(QPolygonF({QPointF(412, 62), QPointF(430, 62), QPointF(420, 170), QPointF(390, 178)}));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 160, 220));
        // With the window closed, the left curtain hangs straight beside it; the right curtain
        // after this is drawn in both states.
        p.drawRect(QRectF(414, 62, 16, 112));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 160, 220));
    p.drawRect(QRectF(500, 62, 16, 112));
    // The bed against the back wall.
    p.setPen(QPen(QColor(110, 70, 40), 1.5));
    p.setBrush(QColor(150, 100, 60));
    p.drawRoundedRect(QRectF(210, 130, 190, 70), 10, 10); // headboard
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(QRectF(225, 170, 70, 28), 10, 10);
    p.drawRoundedRect(QRectF(315, 170, 70, 28), 10, 10);
    p.setBrush(QColor(240, 170, 60));
    // The duvet widens from 200 px at the pillows to 290 px at the foot, with a front strip below
    // it, giving the bed depth.
    p.drawPolygon(QPolygonF({QPointF(205, 196), QPointF(405, 196), QPointF(450, 320), QPointF(160, 320)}));
    p.setBrush(QColor(250, 200, 100));
    p.drawRect(QRectF(158, 320, 294, 22));
    // Bedside table and lamp, a wardrobe on the left wall.
    drawBox(p, QRectF(150, 190, 46, 50), QColor(170, 120, 80), 12);
    p.setBrush(QColor(250, 230, 170));
    p.drawPolygon(QPolygonF({QPointF(162, 160), QPointF(184, 160), QPointF(190, 178), QPointF(156, 178)}));
    p.setPen(QPen(QColor(80, 80, 80), 3));
    p.drawLine(QPointF(173, 178), QPointF(173, 190));
    p.setPen(QPen(QColor(110, 70, 40), 1));
    p.setBrush(QColor(190, 140, 95));
    // The wardrobe on the left wall, with a line down its middle between its two doors.
    p.drawPolygon(leftWallQuad(0.25, 0.75, 0.05, 0.85));
    p.drawLine((leftWallPoint(0.5, 0.05)), leftWallPoint(0.5, 0.85));
    // The fan's mounting (its blades are the sprite).
    p.setPen(QPen(QColor(90, 90, 90), 3));
    // Only the rod is painted, for the blade sprite to hang from.
    p.drawLine(QPointF(316, 0), QPointF(316, 22));
    return img;
}

// ---- Bathroom -------------------------------------------------------------------

void drawToilet(QPainter& p, Toilet toilet)
{
    // The Old model is cream and the others white. The Old case changes pen and brush for its pull
    // chain and handle, then sets them back so the bowl is drawn in china.
    const QColor china = toilet == Toilet::Old ? QColor(242, 234, 212) : QColor(250, 250, 252);
    p.setPen(QPen(QColor(160, 170, 180), 1.5));
    p.setBrush(china);
    switch (toilet) {
    case Toilet::Old: // a big cistern high on the wall, flushed with a chain
        p.drawRoundedRect(QRectF(148, 62, 68, 40), 4, 4);
        p.setPen(QPen(QColor(150, 150, 155), 5));
        p.drawLine(QPointF(170, 102), QPointF(170, 196));
        p.setPen(QPen(QColor(120, 120, 125), 1.5, Qt::DotLine));
        p.drawLine(QPointF(210, 102), QPointF(210, 150));
        p.setPen(QPen(QColor(100, 70, 40), 1));
        p.setBrush(QColor(150, 100, 60));
        p.drawRoundedRect(QRectF(206, 150, 8, 14), 3, 3);
        p.setPen(QPen(QColor(160, 170, 180), 1.5));
        p.setBrush(china);
        break;
    case Toilet::SingleFlush:
        p.drawRoundedRect(QRectF(150, 130, 64, 54), 6, 6);
        break;
    case Toilet::DualFlush: // a slim cistern with its two-part button
        p.drawRoundedRect(QRectF(156, 146, 52, 38), 8, 8);
        break;
    }
    // The bowl and seat are the same for every model; only the Old model's seat is wooden.
    p.drawRoundedRect(QRectF(158, 184, 48, 50), 10, 10);
    if (toilet == Toilet::Old)
        p.setBrush(QColor(150, 100, 60)); // a wooden seat
    p.drawEllipse(QRectF(142, 210, 80, 34));
    p.setBrush(QColor(220, 228, 235));
    p.drawEllipse(QRectF(152, 214, 60, 22));
    p.setBrush(QColor(200, 205, 210));
    // Each flush model gets its control: a small button on the single flush cistern, or a two part
    // button with one half green on the dual flush. The Old model keeps its chain.
    if (toilet == Toilet::SingleFlush) {
        p.drawRoundedRect(QRectF(196, 136, 12, 6), 2, 2); // flush button
    } else if (toilet == Toilet::DualFlush) {
        p.drawRoundedRect(QRectF(170, 154, 24, 14), 3, 3);
        p.setBrush(QColor(170, 210, 180));
        p.drawRoundedRect(QRectF(182, 155, 11, 12), 2, 2);
    }
}

void drawShowerHead(QPainter& p, ShowerHead head)
{
    // The pipe and arm are the same for every head, which sits at the arm's end near (455,70).
    p.setPen(QPen(QColor(160, 160, 170), 4));
    p.drawLine(QPointF(480, 60), QPointF(480, 100));
    p.drawLine(QPointF(480, 60), QPointF(455, 70));
    p.setPen(QPen(QColor(120, 120, 130), 1));
    switch (head) {
    case ShowerHead::Old: // a wide brass rose
        p.setBrush(QColor(205, 170, 90));
        p.drawEllipse(QPointF(450, 76), 22, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 90, 40));
        // Seven holes 5 px apart across the brass rose.
        for (int i = 0; i < 7; ++i)
            p.drawEllipse(QPointF(435 + i * 5, 78), 1.2, 1.2);
        break;
    case ShowerHead::Standard:
        p.setBrush(QColor(200, 200, 210));
        p.drawEllipse(QPointF(452, 74), 14, 6);
        break;
    case ShowerHead::LowFlow: // a small head with a green flow ring
        p.setBrush(QColor(215, 218, 225));
        p.drawEllipse(QPointF(453, 73), 9, 5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 170, 80), 2));
        p.drawEllipse(QPointF(453, 73), 11, 6.5);
        break;
    }
}

} // namespace

// Paints the bathroom with its light on or off; f.toilet and f.shower pick the toilet and the
// shower head.
QImage bathroom(bool lightOn, const Fittings& f)
{
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    drawRoom(p, {QColor(215, 235, 245), QColor(200, 222, 235), QColor(250, 250, 250), QColor(90, 120, 150), Floor::Tiles});
    // Tiles on the back wall.
    p.setPen(QPen(QColor(190, 210, 225), 1));
    // A 15 px tile grid over the back wall from y 130 to 250.
    for (double y = 130; y < 250; y += 15)
        p.drawLine(QPointF(120, y), QPointF(512, y));
    for (double x = 120; x < 512; x += 15)
        p.drawLine(QPointF(x, 130), QPointF(x, 250));
    drawToilet(p, f.toilet);
    // Basin on a pedestal with a mirror above.
    p.setBrush(QColor(250, 250, 252));
    p.drawRect(QRectF(300, 186, 20, 64));
    p.drawRoundedRect(QRectF(270, 176, 80, 20), 8, 8);
    drawTap(p, QPointF(311, 160));
    p.setPen(QPen(QColor(160, 160, 170), 3));
    p.setBrush(QColor(200, 225, 240));
    p.drawRoundedRect(QRectF(276, 70, 68, 70), 8, 8);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(290, 90), QPointF(304, 78));
    // Shower cubicle with its head.
    p.setPen(QPen(QColor(170, 190, 200), 2));
    // The cubicle glass has alpha 200, so the wall tiles show faintly through it; the head is
    // drawn after it, inside.
    p.setBrush(QColor(225, 240, 250, 200));
    p.drawRect(QRectF(400, 50, 104, 200));
    drawShowerHead(p, f.shower);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(404, 238, 96, 10));
    // A towel on the left wall.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 120, 130));
    p.drawPolygon(leftWallQuad(0.6, 0.8, 0.35, 0.65));
    // The light bar above the mirror; when it is on, its glow is painted first, centred on it.
    const QRectF lightBar(280, 54, 60, 10);
    if (lightOn)
        glow(p, lightBar.center(), 160, 150);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(lightOn ? QColor(255, 250, 210) : QColor(210, 210, 205));
    p.drawRoundedRect(lightBar, 4, 4);
    drawLightSwitch(p, leftWallPoint(0.9, 0.55), lightOn);
    // With no window, dimRoom is handed an empty path.
    if (!lightOn)
        dimRoom(p, QPainterPath());
    return img;
}

namespace {

// ---- Study and computer ---------------------------------------------------------

QImage study(bool monitorOn)
{
    // Paints the study with its monitor on or off, which sets the screen, its glow and the tower's
    // power light.
    QImage img = newPicture(kSceneWidth, kSceneHeight);
    QPainter p(&img);
    antialias(p);
    drawRoom(p, {QColor(235, 225, 200), QColor(220, 210, 185), QColor(248, 245, 238), QColor(160, 110, 75), Floor::Wood});
    // Bookshelf on the left wall.
    p.setPen(QPen(QColor(100, 60, 30), 1));
    p.setBrush(QColor(140, 90, 50));
    p.drawPolygon(leftWallQuad(0.3, 0.8, 0.05, 0.9));
    const QColor books[] = {QColor(200, 50, 50), QColor(50, 100, 200), QColor(60, 160, 80), QColor(230, 180, 40)};
    // Four shelves of eight books. The colour index (i + shelf) % 4 shifts by one per shelf, so
    // one column never repeats a colour. Books run 0.33 to 0.76 along the wall and 0.12 to 0.86 up
    // it, inside the bookcase's 0.3–0.8 and 0.05–0.9.
    for (int shelf = 0; shelf < 4; ++shelf)
        for (int i = 0; i < 8; ++i) {
            p.setBrush(books[(i + shelf) % 4]);
            const double d = 0.33 + i * 0.055, h = 0.12 + shelf * 0.2;
            p.drawPolygon(leftWallQuad(d, d + 0.045, h, h + 0.14));
        }
    const QRectF window(440, 70, 60, 80);
    drawWindow(p, window);
    // The desk with the computer.
    drawBox(p, QRectF(200, 190, 240, 12), QColor(170, 120, 70), 20);
    p.setPen(QPen(QColor(110, 70, 40), 6));
    p.drawLine(QPointF(210, 202), QPointF(210, 250));
    p.drawLine(QPointF(430, 202), QPointF(430, 250));
    p.setPen(QPen(QColor(40, 40, 45), 2));
    p.setBrush(QColor(60, 60, 66));
    p.drawRoundedRect(QRectF(258, 98, 114, 84), 5, 5);
    p.drawRect(QRectF(306, 182, 18, 8));
    const QRectF screen(266, 106, 98, 64);
    // When on, the screen gets a gradient desktop with three icons, a caption in its lower part,
    // and a glow; when off, it is filled near black.
    if (monitorOn) {
        QLinearGradient g(screen.topLeft(), screen.bottomRight());
        g.setColorAt(0, QColor(60, 140, 220));
        g.setColorAt(1, QColor(30, 90, 170));
        p.fillRect(screen, g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 250));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(274 + i * 30, 116, 20, 16));
        caption(p, screen.adjusted(0, 34, 0, 0), QStringLiteral("Brimhollow"), 11, Qt::white);
        // The glow is painted after the screen's contents, over them.
        glow(p, screen.center(), 90, 60);
    } else {
        p.fillRect(screen, QColor(20, 25, 30));
    }
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(220, 220, 215));
    p.drawRect(QRectF(275, 186, 80, 8)); // keyboard
    p.drawEllipse(QPointF(372, 190), 6, 4);
    drawBox(p, QRectF(395, 205, 32, 44), QColor(70, 70, 75), 8); // tower
    p.setBrush(monitorOn ? QColor(100, 255, 100) : QColor(60, 60, 60));
    p.drawEllipse(QPointF(411, 214), 2.5, 2.5);
    // Desk chair in front.
    p.setPen(QPen(QColor(30, 30, 30), 4));
    p.drawLine(QPointF(320, 300), QPointF(320, 350));
    p.drawLine(QPointF(290, 360), QPointF(350, 360));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(200, 60, 50));
    p.drawRoundedRect(QRectF(270, 230, 100, 70), 12, 12);
    p.drawRoundedRect(QRectF(262, 292, 116, 20), 8, 8);
    return img;
}

QImage computerScreen()
{
    // The monitor fills the scene. An open activity covers the scene from 22
    // to 342 pixels down, so the title bar above and the task bar below, with
    // every button of the computer, stay in sight and clickable over it.
    QImage img = newPicture(kSceneWidth, kSceneHeight, QColor(50, 50, 56));
    QPainter p(&img);
    antialias(p);
    // The desktop gradient fills the 320 px between the title bar (y 0–22) and the task bar, which
    // starts at 342.
    const QRectF desktop(0, 22, kSceneWidth, 320);
    QLinearGradient g(desktop.topLeft(), desktop.bottomLeft());
    g.setColorAt(0, QColor(70, 150, 220));
    g.setColorAt(1, QColor(30, 100, 170));
    p.fillRect(desktop, g);
    p.fillRect(QRectF(0, 0, kSceneWidth, 22), QColor(20, 60, 120));
    caption(p, QRectF(10, 0, 400, 22), QStringLiteral("Brimhollow Home Computer"), 14, Qt::white,
            Qt::AlignLeft | Qt::AlignVCenter);
    caption(p, QRectF(60, 110, 512, 60), QStringLiteral("Choose an activity on the task bar below."), 20, Qt::white);
    // The task bar spans y 342 to 390.
    p.fillRect(QRectF(0, 342, kSceneWidth, 48), QColor(60, 60, 70));
    struct Button {
        QColor c;
        const char* text;
    };
    // In the order of the Computer shot's hot spots on the task bar.
    const Button buttons[] = {
        {QColor(250, 190, 60), "How Am I\nDoing?"}, {QColor(120, 200, 120), "Clean Air\nCalculator"},
        {QColor(230, 110, 110), "Home\nCheckup"},   {QColor(180, 150, 230), "Explorer"},
        {QColor(110, 170, 230), "Chalk-\nboard"},    {QColor(230, 230, 230), "Print"},
        {QColor(240, 190, 80), "Close"},             {QColor(220, 70, 60), "Shut\nDown"},
    };
    // One button per array entry, eight in all. Each is the layout's first button shifted right by
    // the layout step times its index, so the painted buttons sit on the hot spots.
    for (int i = 0; i < 8; ++i) {
        const QRectF r = layout::kComputerButton.translated(layout::kComputerButtonStep * i, 0);
        p.setPen(QPen(QColor(20, 40, 80), 2));
        p.setBrush(buttons[i].c);
        p.drawRoundedRect(r, 6, 6);
        // Several texts hold a line break, so caption lays them out on two lines.
        caption(p, r, QString::fromLatin1(buttons[i].text), 12, QColor(20, 30, 50));
    }
    // A command prompt strip. The cursor's cell from layout is filled with the strip's colour, a
    // clear place for the cursor sprite.
    p.fillRect(QRectF(120, 282, 300, 20), QColor(20, 30, 40));
    caption(p, QRectF(140, 282, 280, 20), QStringLiteral("C:\\BRIMHOLLOW>"), 13, QColor(150, 255, 150),
            Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(layout::kCursor, QColor(20, 30, 40));
    return img;
}

} // namespace

// Pairs each backdrop's file name with a lambda that paints it; nothing is painted until paint is
// called. Each room appears twice, once per state, and the computer screen once: 21 entries.
std::vector<Picture> backdrops()
{
    return {
        {QStringLiteral("Hall_LightOff.bmp"), [] { return hall(false); }},
        {QStringLiteral("Hall_LightOn.bmp"), [] { return hall(true); }},
        {QStringLiteral("LivingRoom_LampOff.bmp"), [] { return livingRoom(false); }},
        {QStringLiteral("LivingRoom_LampOn.bmp"), [] { return livingRoom(true); }},
        {QStringLiteral("Kitchen_LightOff.bmp"), [] { return kitchen(false); }},
        {QStringLiteral("Kitchen_LightOn.bmp"), [] { return kitchen(true); }},
        {QStringLiteral("Laundry_LightOff.bmp"), [] { return laundry(false); }},
        {QStringLiteral("Laundry_LightOn.bmp"), [] { return laundry(true); }},
        {QStringLiteral("Basement_PipesBare.bmp"), [] { return basement(false); }},
        {QStringLiteral("Basement_PipesWrapped.bmp"), [] { return basement(true); }},
        {QStringLiteral("Garage_LightOff.bmp"), [] { return garage(false); }},
        {QStringLiteral("Garage_LightOn.bmp"), [] { return garage(true); }},
        {QStringLiteral("Yard_PoolOpen.bmp"), [] { return yard(false); }},
        {QStringLiteral("Yard_PoolCovered.bmp"), [] { return yard(true); }},
        {QStringLiteral("Bedroom_WindowClosed.bmp"), [] { return bedroom(false); }},
        {QStringLiteral("Bedroom_WindowOpen.bmp"), [] { return bedroom(true); }},
        {QStringLiteral("Bathroom_LightOff.bmp"), [] { return bathroom(false); }},
        {QStringLiteral("Bathroom_LightOn.bmp"), [] { return bathroom(true); }},
        {QStringLiteral("Study_MonitorOff.bmp"), [] { return study(false); }},
        {QStringLiteral("Study_MonitorOn.bmp"), [] { return study(true); }},
        {QStringLiteral("Computer.bmp"), [] { return computerScreen(); }},
    };
}

} // namespace media

namespace media {

// Builds the list afresh on each call and paints the first entry whose name equals fileName
// exactly, as QString comparison is case-sensitive. An unknown name returns a null QImage.
QImage backdropNamed(const QString& fileName)
{
    for (const Picture& p : backdrops())
        if (p.fileName == fileName)
            return p.paint();
    return {};
}

} // namespace media
