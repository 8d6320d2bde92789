/*
 * Paints the game window's frame, the title screen and eleven numbered slides, each as a 640×480
 * or slide-sized QImage built with the PaintKit helpers. framePictures() is the only exported
 * entry point: it pairs each file name with a painter function, so nothing is painted until a
 * caller invokes that function. Each slide is painted in two steps that share the file-level
 * g_slideText: slideArt() paints the picture and, through slideBase(), stores the slide's caption
 * text; slide() then draws that stored text in a band across the picture. The frame reserves
 * sockets and recesses at the fixed rectangles below.
 */
#include "content/media/FramePictures.h"

#include "content/media/PaintKit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace media {
namespace {

using namespace paint;

// Places on the frame that belong to the game window's own controls.
const QRectF kScene(4, 48, 632, 390);
// The rectangles are in frame pixels. menuFrame() draws recesses and sockets around them, so
// moving a control in the game window means changing its rectangle here too.
const QRectF kTextWindow(86, 442, 468, 30);
const QRectF kLeftButton(7, 440, 61, 40);
const QRectF kRightButton(579, 440, 61, 40);
const QRectF kExitButton(582, 6, 48, 34);
const QRectF kComputerButton(472, 2, 42, 42);
const QRectF kStereoButton(331, 5, 89, 40);
const QRectF kClock(134, 16, 64, 16);
const QRectF kMeter(240, 0, 32, 29);
const QRectF kScore(240, 31, 40, 16);

void recess(QPainter& p, const QRectF& r, QColor fill)
{
    p.setPen(QPen(QColor(20, 40, 40), 2));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(-2, -2, 2, 2), 4, 4);
    p.setPen(QPen(QColor(150, 200, 190), 1));
    p.drawLine(r.bottomLeft() + QPointF(-1, 2), r.bottomRight() + QPointF(1, 2));
}

// Draws the house mark scaled to r. The body is centred and 64% wide (0.18 + 0.64 + 0.18 = 1),
// running from 45% of the height to the bottom. The roof is drawn after the body, so its base at
// 50% covers the body's top strip. The water drop sits at 72% of the height.
void houseLogo(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(40, 30, 20), 1.5));
    p.setBrush(QColor(250, 240, 210));
    p.drawRect(QRectF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.45, r.width() * 0.64, r.height() * 0.55));
    p.setBrush(QColor(200, 70, 50));
    p.drawPolygon(QPolygonF({QPointF(r.left(), r.top() + r.height() * 0.5), QPointF(r.center().x(), r.top()),
                             QPointF(r.right(), r.top() + r.height() * 0.5)}));
    drawDrop(p, QPointF(r.center().x(), r.top() + r.height() * 0.72), r.width() * 0.12, QColor(80, 160, 230));
}

// Paints the frame around the scene and text windows. Every control rectangle gets its recess
// here, and captions label the clock, score, meter and two of the buttons.
QImage menuFrame()
{
    QImage img = newPicture(640, 480);
    QPainter p(&img);
    antialias(p);
    QLinearGradient g(0, 0, 0, 480);
    g.setColorAt(0, QColor(40, 110, 105));
    g.setColorAt(1, QColor(25, 75, 80));
    p.fillRect(img.rect(), g);
    // A fine grain across the frame.
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    // One faint line every 4 px gives 120 lines over the 480 px height.
    for (int y = 0; y < 480; y += 4)
        p.drawLine(0, y, 640, y);
    houseLogo(p, QRectF(6, 6, 32, 34));
    caption(p, QRectF(42, 6, 88, 20), QStringLiteral("Brimhollow"), 14, QColor(255, 235, 190), Qt::AlignLeft | Qt::AlignVCenter);
    caption(p, QRectF(42, 26, 88, 14), QStringLiteral("water & energy"), 10, QColor(190, 230, 220), Qt::AlignLeft | Qt::AlignVCenter, false);
    // Time and score, with their labels beside them.
    recess(p, kClock, QColor(20, 45, 45));
    caption(p, QRectF(134, 0, 64, 15), QStringLiteral("Time"), 12, QColor(255, 224, 192), Qt::AlignLeft | Qt::AlignVCenter);
    recess(p, kMeter, QColor(20, 45, 45));
    recess(p, kScore, QColor(20, 45, 45));
    caption(p, QRectF(186, 31, 50, 16), QStringLiteral("Score"), 12, QColor(255, 224, 192), Qt::AlignRight | Qt::AlignVCenter);
    caption(p, QRectF(278, 4, 50, 24), QStringLiteral("Meter"), 10, QColor(190, 230, 220), Qt::AlignCenter, false);
    // Sockets for the picture buttons.
    for (const QRectF& r : {kStereoButton, kComputerButton, kExitButton, kLeftButton, kRightButton})
        recess(p, r, QColor(30, 60, 60));
    caption(p, QRectF(420, 24, 50, 20), QStringLiteral("Music"), 10, QColor(190, 230, 220), Qt::AlignCenter, false);
    caption(p, QRectF(516, 24, 64, 20), QStringLiteral("Computer"), 10, QColor(190, 230, 220), Qt::AlignCenter, false);
    // The scene window with a bevel, and the text window under it.
    p.setPen(QPen(QColor(15, 30, 30), 3));
    p.setBrush(Qt::black);
    // The scene window is filled black and grown by 2 px, so the bevel lies just outside kScene.
    p.drawRect(kScene.adjusted(-2, -2, 2, 2));
    p.setPen(QPen(QColor(20, 40, 40), 2));
    p.setBrush(QColor(245, 240, 220));
    // The text window is grown by 3 px sideways and 2 px vertically before it is rounded.
    p.drawRoundedRect(kTextWindow.adjusted(-3, -2, 3, 2), 6, 6);
    return img;
}

// Paints the title screen: sky, hills, river, sun, the outlined title, a frame for the slide, a
// plate for the version label, and plinths for three buttons.
QImage opening()
{
    QImage img = newPicture(640, 480);
    QPainter p(&img);
    antialias(p);
    drawSky(p, QRectF(0, 0, 640, 480), false);
    // Rolling hills and a river winding toward the house.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 180, 90));
    // The hills' centres lie below the 480 px bottom edge, so only their upper arcs show.
    p.drawEllipse(QPointF(120, 520), 360, 230);
    p.setBrush(QColor(95, 160, 75));
    p.drawEllipse(QPointF(560, 540), 330, 240);
    p.setBrush(QColor(90, 160, 220));
    // The river is one closed shape. The first curve forms its upper bank up to (300, 320), a
    // short step crosses to (306, 328), and the second curve returns along the lower bank to the
    // bottom edge.
    QPainterPath river;
    river.moveTo(0, 420);
    river.cubicTo(160, 360, 120, 330, 300, 320);
    river.lineTo(306, 328);
    river.cubicTo(150, 350, 220, 400, 40, 480);
    river.lineTo(0, 480);
    river.closeSubpath();
    p.drawPath(river);
    p.setBrush(QColor(255, 220, 80));
    p.drawEllipse(QPointF(580, 60), 34, 34);
    // The title.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(66);
    f.setBold(true);
    p.setFont(f);
    QPainterPath title;
    // The text is turned into a path so it can be measured and stroked. Translating by (320, 60)
    // minus the bounding-box centre centres the title horizontally on the 640 px screen at height
    // 60.
    title.addText(0, 0, f, QStringLiteral("Brimhollow"));
    const QRectF tb = title.boundingRect();
    title.translate(320 - tb.center().x(), 60 - tb.center().y());
    p.setPen(QPen(QColor(30, 60, 90), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The stroke is drawn first and the fill painted over it. This hides the inner half of the 6
    // px pen, leaving a 3 px outline outside the letters.
    p.drawPath(title);
    QLinearGradient fill(0, 50, 0, 120);
    fill.setColorAt(0, QColor(255, 240, 150));
    fill.setColorAt(1, QColor(250, 160, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(title);
    caption(p, QRectF(0, 96, 640, 24), QStringLiteral("Save water and energy at home"), 19, QColor(20, 50, 90));
    // A frame for the slide that the title screen shows at (161, 134).
    p.setPen(QPen(QColor(30, 60, 90), 4));
    p.setBrush(QColor(250, 250, 245));
    // The frame starts 8 px left of and 6 px above the slide's corner at (161, 134).
    p.drawRoundedRect(QRectF(153, 128, 334, 226), 8, 8);
    // The version label's place, and plinths under the three buttons.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(QRectF(503, 156, 73, 25), 6, 6);
    // The plinths are 178 px apart. Each starts 6 px left of its x and is 134 px wide.
    for (double x : {85.0, 263.0, 441.0}) {
        p.setBrush(QColor(30, 60, 90, 120));
        p.drawRoundedRect(QRectF(x - 6, 352, 134, 124), 12, 12);
    }
    houseLogo(p, QRectF(30, 150, 90, 90));
    houseLogo(p, QRectF(520, 200, 80, 80));
    return img;
}

// ---- slides ---------------------------------------------------------------------

// The slide's background; the caption is added after the picture (see slide()).
QString g_slideText;

// Stores the caption text for slide(), then returns a slide-sized picture filled with a vertical
// gradient from top to bottom. The painter is local, so it is finished before the caller opens its
// own painter on the image.
QImage slideBase(const QString& text, QColor top, QColor bottom)
{
    g_slideText = text;
    QImage img = newPicture(kSlideWidth, kSlideHeight);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, kSlideHeight);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    return img;
}

// Draws a semi-transparent white band 8 px in from each side at y 166, 38 px tall, and centres
// nothing outside it. The text area is inset a further 4 px so it clears the rounded ends.
void slideCaption(QImage& img, const QString& text)
{
    QPainter p(&img);
    antialias(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(QRectF(8, 166, kSlideWidth - 16, 38), 8, 8);
    caption(p, QRectF(12, 166, kSlideWidth - 24, 38), text, 15, QColor(20, 40, 70));
}

// The glow is drawn only for a lit bulb, and it is drawn first so the glass covers its centre. The
// grey base starts 30 px below the centre, inside the 34 px vertical radius, so it tucks under the
// glass.
void bigBulb(QPainter& p, QPointF c, bool on)
{
    if (on)
        glow(p, c, 70, 160);
    p.setPen(QPen(QColor(120, 110, 80), 2));
    p.setBrush(on ? QColor(255, 245, 170) : QColor(220, 220, 215));
    p.drawEllipse(c, 30, 34);
    p.setBrush(QColor(180, 180, 185));
    p.drawRect(QRectF(c.x() - 14, c.y() + 30, 28, 22));
}

// Each case starts with slideBase(), which is what makes g_slideText match the painted slide. Any
// n other than 1 to 10 falls to the pool slide in the default case, which is why framePictures()
// number 11 shows the pool.
QImage slideArt(int n)
{
    switch (n) {
    case 1: {
        QImage img = slideBase(QStringLiteral("Switch off lights when you leave a room"), QColor(40, 40, 90), QColor(90, 90, 150));
        QPainter p(&img);
        antialias(p);
        bigBulb(p, QPointF(100, 70), true);
        bigBulb(p, QPointF(220, 70), false);
        drawLightSwitch(p, QPointF(160, 120), false);
        caption(p, QRectF(60, 128, 80, 24), QStringLiteral("ON"), 16, QColor(255, 230, 120));
        caption(p, QRectF(180, 128, 80, 24), QStringLiteral("OFF"), 16, QColor(200, 200, 220));
        return img;
    }
    case 2: {
        QImage img = slideBase(QStringLiteral("A dripping tap can waste 20 litres a day"), QColor(200, 230, 250), QColor(150, 200, 240));
        QPainter p(&img);
        antialias(p);
        // save() and restore() keep the 2.2× scale from also enlarging the drops drawn afterwards.
        p.save();
        p.translate(150, 50);
        p.scale(2.2, 2.2);
        drawTap(p, QPointF(0, 0));
        p.restore();
        for (int i = 0; i < 3; ++i)
            drawDrop(p, QPointF(150, 80 + i * 26), 8, QColor(80, 160, 240));
        return img;
    }
    case 3: {
        // The Brimhollow house: the title screen shows this slide.
        QImage img = slideBase(QStringLiteral("Welcome to the Brimhollow house!"), QColor(110, 180, 240), QColor(190, 230, 250));
        QPainter p(&img);
        antialias(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(100, 170, 80));
        p.drawRect(QRectF(0, 130, kSlideWidth, 40));
        p.setPen(QPen(QColor(60, 40, 30), 2));
        p.setBrush(QColor(250, 235, 200));
        p.drawRect(QRectF(84, 66, 150, 90));
        p.setBrush(QColor(200, 70, 50));
        p.drawPolygon(QPolygonF({QPointF(70, 70), QPointF(159, 14), QPointF(248, 70)}));
        p.setBrush(QColor(30, 50, 110));
        p.drawPolygon(QPolygonF({QPointF(170, 40), QPointF(200, 40), QPointF(222, 58), QPointF(186, 58)})); // solar panel
        drawWindow(p, QRectF(100, 84, 36, 30));
        drawWindow(p, QRectF(182, 84, 36, 30));
        drawDoor(p, QRectF(146, 106, 26, 50), QColor(150, 60, 50));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 130, 60));
        p.drawEllipse(QPointF(270, 110), 26, 30);
        p.setBrush(QColor(110, 75, 40));
        p.drawRect(QRectF(266, 130, 8, 28));
        p.setBrush(QColor(255, 220, 80));
        p.drawEllipse(QPointF(40, 36), 20, 20);
        return img;
    }
    case 4: {
        QImage img = slideBase(QStringLiteral("Take short showers: 4 minutes is plenty"), QColor(220, 240, 250), QColor(170, 210, 235));
        QPainter p(&img);
        antialias(p);
        p.setPen(QPen(QColor(120, 120, 130), 2));
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QPointF(200, 84), 50, 50);
        p.setPen(QPen(QColor(30, 30, 30), 4));
        p.drawLine(QPointF(200, 84), QPointF(200, 48));
        p.drawLine(QPointF(200, 84), QPointF(236, 84));
        p.setPen(QPen(QColor(200, 60, 50), 3));
        // Qt measures arc angles in sixteenths of a degree. The arc starts at 12 o'clock (90°) and
        // sweeps 96° clockwise because the span is negative, marking the time on the clock face.
        p.drawArc(QRectF(158, 42, 84, 84), 90 * 16, -96 * 16);
        p.setPen(QPen(QColor(140, 140, 150), 5));
        p.drawLine(QPointF(40, 30), QPointF(80, 44));
        p.setPen(QPen(QColor(90, 160, 240), 2, Qt::DashLine));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(76 + i * 4, 50), QPointF(60 + i * 12, 150));
        return img;
    }
    case 5: {
        QImage img = slideBase(QStringLiteral("Run the washer and dishwasher full"), QColor(230, 245, 235), QColor(180, 220, 200));
        QPainter p(&img);
        antialias(p);
        drawBox(p, QRectF(60, 40, 90, 110), QColor(245, 245, 248), 12);
        p.setPen(QPen(QColor(90, 90, 100), 1));
        p.setBrush(QColor(90, 150, 210));
        p.drawEllipse(QPointF(105, 100), 30, 30);
        const QColor clothes[] = {QColor(240, 90, 110), QColor(250, 220, 80), QColor(120, 200, 120), QColor(250, 250, 250)};
        // i % 2 picks the column and i / 2 the row. The four clothes fill a 2×2 grid with steps of
        // 20 px across and 16 px down inside the drum.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(clothes[i]);
            p.drawEllipse(QPointF(95 + (i % 2) * 20, 92 + (i / 2) * 16), 10, 8);
        }
        drawBox(p, QRectF(180, 50, 80, 100), QColor(215, 218, 222), 12);
        p.setBrush(QColor(250, 250, 250));
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QRectF(188 + i * 13, 80, 12, 40));
        return img;
    }
    case 6: {
        QImage img = slideBase(QStringLiteral("Dry clothes on a line: the sun is free"), QColor(120, 190, 250), QColor(200, 235, 250));
        QPainter p(&img);
        antialias(p);
        // The washing line is drawn at 1.9× its normal size from (50, 6).
        drawWashingLine(p, QPointF(50, 6), 1.9);
        return img;
    }
    case 7: {
        QImage img = slideBase(QStringLiteral("Each degree cooler saves up to a tenth of the heating"), QColor(250, 225, 200), QColor(240, 190, 160));
        QPainter p(&img);
        antialias(p);
        p.setPen(QPen(QColor(120, 120, 110), 2));
        p.setBrush(QColor(250, 250, 240));
        p.drawRoundedRect(QRectF(104, 26, 110, 130), 14, 14);
        p.setBrush(QColor(40, 50, 40));
        p.drawRect(QRectF(120, 44, 78, 44));
        caption(p, QRectF(120, 44, 78, 44), QStringLiteral("20°"), 30, QColor(120, 220, 255));
        caption(p, QRectF(104, 100, 110, 40), QStringLiteral("-   +"), 26, QColor(80, 80, 80));
        return img;
    }
    case 8: {
        QImage img = slideBase(QStringLiteral("Standby still uses power: switch off at the wall"), QColor(60, 60, 80), QColor(110, 110, 140));
        QPainter p(&img);
        antialias(p);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.setBrush(QColor(40, 40, 45));
        p.drawRoundedRect(QRectF(40, 30, 140, 96), 6, 6);
        p.setBrush(QColor(20, 25, 30));
        p.drawRect(QRectF(48, 38, 124, 78));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 40, 40));
        // The small red dot at the set's lower corner is the standby light.
        p.drawEllipse(QPointF(172, 121), 4, 4);
        p.setBrush(QColor(245, 245, 240));
        p.drawRoundedRect(QRectF(220, 60, 60, 76), 6, 6);
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QPointF(240, 110), 5, 5);
        p.drawEllipse(QPointF(260, 110), 5, 5);
        p.setBrush(QColor(200, 60, 50));
        p.drawRect(QRectF(240, 70, 20, 20));
        return img;
    }
    case 9: {
        QImage img = slideBase(QStringLiteral("LED bulbs use about a sixth of the power"), QColor(250, 245, 220), QColor(240, 230, 180));
        QPainter p(&img);
        antialias(p);
        bigBulb(p, QPointF(100, 70), true);
        bigBulb(p, QPointF(220, 70), true);
        caption(p, QRectF(50, 128, 100, 24), QStringLiteral("60 W"), 16, QColor(200, 60, 50));
        caption(p, QRectF(170, 128, 100, 24), QStringLiteral("9 W LED"), 16, QColor(30, 140, 60));
        return img;
    }
    case 10: {
        QImage img = slideBase(QStringLiteral("Water the garden in the cool of the morning"), QColor(250, 200, 140), QColor(140, 200, 240));
        QPainter p(&img);
        antialias(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 180, 60));
        // The sun's centre is below the grass line, so the grass drawn next hides its lower half
        // and it appears to be rising.
        p.drawEllipse(QPointF(60, 150), 40, 40);
        p.setBrush(QColor(100, 170, 80));
        p.drawRect(QRectF(0, 130, kSlideWidth, 40));
        p.setPen(QPen(QColor(90, 90, 100), 2));
        p.setBrush(QColor(80, 150, 90));
        p.drawRoundedRect(QRectF(170, 80, 70, 50), 8, 8);
        p.drawLine(QPointF(240, 96), QPointF(280, 80));
        p.setPen(QPen(QColor(90, 160, 240), 2, Qt::DotLine));
        // Four dotted streaks fall from the hose end, spreading 6 px apart.
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(282, 80), QPointF(290 + i * 6, 130));
        return img;
    }
    default: {
        QImage img = slideBase(QStringLiteral("Cover the pool: it stops the water drying up"), QColor(120, 190, 250), QColor(200, 235, 250));
        QPainter p(&img);
        antialias(p);
        p.setPen(QPen(QColor(230, 230, 225), 8));
        p.setBrush(QColor(70, 170, 220));
        // The open pool on the left is light blue and gives off vapour; the covered pool on the
        // right is dark.
        p.drawRoundedRect(QRectF(30, 60, 120, 90), 20, 20);
        p.setBrush(QColor(40, 80, 120));
        p.drawRoundedRect(QRectF(170, 60, 120, 90), 20, 20);
        p.setPen(QPen(QColor(255, 255, 255, 170), 2));
        for (int i = 0; i < 3; ++i) {
            QPainterPath vapour;
            // Three vapour wisps, 30 px apart, curl upward from just above the open pool.
            vapour.moveTo(60 + i * 30, 54);
            vapour.cubicTo(52 + i * 30, 40, 68 + i * 30, 32, 60 + i * 30, 18);
            p.drawPath(vapour);
        }
        return img;
    }
    }
}

// The order of these calls is required: slideArt() sets g_slideText, and slideCaption() only then
// reads it.
QImage slide(int n)
{
    QImage img = slideArt(n);
    slideCaption(img, g_slideText);
    return img;
}

} // namespace

// Returns two frame pictures and then eleven slides. The slide names are zero-padded to two
// digits, so n = 1 gives "Slide01.bmp" and n = 11 gives "Slide11.bmp".
std::vector<Picture> framePictures()
{
    std::vector<Picture> out = {
        {QStringLiteral("Menu.bmp"), menuFrame},
        {QStringLiteral("opening.bmp"), opening},
    };
    for (int n = 1; n <= 11; ++n)
        out.push_back({QStringLiteral("Slide%1.bmp").arg(n, 2, 10, QLatin1Char('0')), [n] { return slide(n); }});
    return out;
}

} // namespace media
