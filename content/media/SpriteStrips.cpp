#include "content/media/SpriteStrips.h"

#include "content/media/HouseLayout.h"
#include "content/media/PaintKit.h"

#include <QLinearGradient>
#include <cmath>
#include <functional>
#include <utility>

namespace media {
namespace {

using namespace paint;
constexpr double kPi = 3.14159265358979;

// Paints `frames` cells over the part of the backdrop that the sprite covers,
// each by `cell(painter, cellRect, index)`, so that a frame blends into its shot.
QImage strip(const QString& backdrop, const QRect& place, int frames,
             const std::function<void(QPainter&, const QRectF&, int)>& cell)
{
    const QImage under = backdropNamed(backdrop).copy(place);
    QImage img = newPicture(place.width() * frames, place.height());
    QPainter p(&img);
    antialias(p);
    for (int i = 0; i < frames; ++i) {
        const QRectF r(i * place.width(), 0, place.width(), place.height());
        p.drawImage(r.topLeft(), under);
        p.save();
        p.setClipRect(r);
        cell(p, r, i);
        p.restore();
    }
    return img;
}

void tvPicture(QPainter& p, const QRectF& r, int frame)
{
    // A cartoon landscape with a bouncing ball, brighter and darker in turn.
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(120, 190, 250).lighter(100 + (frame % 2) * 12));
    sky.setColorAt(1, QColor(200, 235, 255));
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 170, 80));
    p.drawEllipse(QPointF(r.left() + 30, r.bottom() + 10), 60, 30);
    p.drawEllipse(QPointF(r.left() + 95, r.bottom() + 14), 50, 28);
    p.setBrush(QColor(240, 80, 60));
    const double bounce = std::fabs(std::sin(frame * kPi / 4)) * 26;
    p.drawEllipse(QPointF(r.left() + 30 + frame * 16, r.bottom() - 20 - bounce), 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1)); // scan lines
    for (double y = r.top(); y < r.bottom(); y += 3)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
}

void waterStream(QPainter& p, const QRectF& r, int frame)
{
    const double w = r.width();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(160, 200, 240));
    g.setColorAt(0.5, QColor(230, 245, 255));
    g.setColorAt(1, QColor(150, 190, 235));
    p.fillRect(QRectF(r.left() + w * 0.3, r.top(), w * 0.4, r.height()), g);
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    for (int k = 0; k < 3; ++k) {
        const double y = r.top() + std::fmod(frame * 5.0 + k * 9.0, r.height());
        p.drawLine(QPointF(r.left() + w * 0.4, y), QPointF(r.left() + w * 0.6, y + 3));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 230, 255));
    const double splash = 2 + (frame % 2) * 2;
    p.drawEllipse(QPointF(r.left() + w * 0.2, r.bottom() - 3), splash, 2);
    p.drawEllipse(QPointF(r.left() + w * 0.8, r.bottom() - 3), 4 - splash / 2, 2);
}

void fridgeDisplay(QPainter& p, const QRectF& r, int frame)
{
    p.fillRect(r, QColor(30, 40, 50));
    caption(p, r, QStringLiteral("3°C"), 12, frame == 0 ? QColor(120, 220, 255) : QColor(80, 160, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(frame == 0 ? QColor(80, 255, 120) : QColor(30, 90, 40));
    p.drawEllipse(QPointF(r.right() - 4, r.top() + 4), 2, 2);
}

void washerWindow(QPainter& p, const QRectF& r, int frame)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 110, 160));
    p.drawEllipse(r);
    const QPointF c = r.center();
    const QColor clothes[] = {QColor(240, 90, 110), QColor(250, 220, 80), QColor(250, 250, 250)};
    for (int k = 0; k < 3; ++k) {
        const double a = frame * kPi / 3 + k * 2 * kPi / 3;
        p.setBrush(clothes[k]);
        p.drawEllipse(c + QPointF(std::cos(a) * 14, std::sin(a) * 14), 9, 7);
    }
    p.setBrush(QColor(200, 230, 255, 90)); // soapy water in the bottom half
    p.drawChord(r.adjusted(2, 2, -2, -2), 200 * 16, 140 * 16);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QRectF(r.left() + 10, r.top() + 8, 16, 10)); // glass shine
}

void thermostat(QPainter& p, const QRectF& r, int frame, int degrees, QColor colour)
{
    p.fillRect(r, QColor(40, 50, 40));
    caption(p, r, QStringLiteral("%1°").arg(degrees), 15, frame == 0 ? colour : colour.darker(140));
}

void fanBlades(QPainter& p, const QRectF& r, int frame, bool moving)
{
    const QPointF hub(r.center().x(), r.top() + 16);
    const double spin = frame * kPi / 8;
    for (int k = 0; k < 4; ++k) {
        const double a = spin + k * kPi / 2;
        const QPointF tip = hub + QPointF(std::cos(a) * 74, std::sin(a) * 18);
        if (moving) { // a blur behind each blade
            p.setPen(QPen(QColor(150, 110, 70, 60), 10, Qt::SolidLine, Qt::RoundCap));
            const double b = a - 0.35;
            p.drawLine(hub, hub + QPointF(std::cos(b) * 70, std::sin(b) * 17));
        }
        p.setPen(QPen(QColor(130, 90, 50), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(hub, tip);
    }
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(hub, 12, 7);
}

void sprinklerSpray(QPainter& p, const QRectF& r, int frame)
{
    const QPointF nozzle(r.center().x(), r.bottom() - 4);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 5; ++k) {
        const double angle = kPi * (0.2 + 0.15 * k) + (frame % 2 ? 0.06 : -0.06);
        for (int d = 1; d < 8; ++d) {
            const double t = d / 8.0 + (frame % 4) * 0.03;
            const double x = nozzle.x() - std::cos(angle) * r.width() * 0.5 * t;
            const double y = nozzle.y() - std::sin(angle) * r.height() * 3.4 * t * (1 - t);
            p.setBrush(QColor(210, 235, 255, 220));
            p.drawEllipse(QPointF(x, y), 2.5, 2.5);
        }
    }
}

void cursor(QPainter& p, const QRectF& r, int frame)
{
    p.fillRect(r, QColor(20, 30, 40));
    if (frame == 0)
        p.fillRect(r.adjusted(2, 2, -2, -2), QColor(150, 255, 150));
}

struct StripSpec {
    const char* file;
    int frames;
    const char* backdrop;
    QRect place;
    std::function<void(QPainter&, const QRectF&, int)> cell;
};

} // namespace

std::vector<CelStrip> celStrips()
{
    using namespace layout;
    const std::vector<StripSpec> specs = {
        {"TVScreen.bmp", 4, "LivingRoom_LampOn.bmp", kTvScreen, tvPicture},
        {"TapWaterLit.bmp", 4, "Kitchen_LightOn.bmp", kKitchenWater, waterStream},
        {"TapWaterDim.bmp", 4, "Kitchen_LightOff.bmp", kKitchenWater, waterStream},
        {"BasinWaterLit.bmp", 4, "Bathroom_LightOn.bmp", kBasinWater, waterStream},
        {"BasinWaterDim.bmp", 4, "Bathroom_LightOff.bmp", kBasinWater, waterStream},
        {"FridgeDisplay.bmp", 2, "Kitchen_LightOn.bmp", kFridgeDisplay, fridgeDisplay},
        {"WasherDrum.bmp", 6, "Laundry_LightOn.bmp", kWasherWindow, washerWindow},
        {"ThermoWarm.bmp", 2, "Hall_LightOn.bmp", kThermostatDisplay,
         [](QPainter& p, const QRectF& r, int f) { thermostat(p, r, f, 24, QColor(255, 140, 80)); }},
        {"ThermoCool.bmp", 2, "Hall_LightOn.bmp", kThermostatDisplay,
         [](QPainter& p, const QRectF& r, int f) { thermostat(p, r, f, 20, QColor(120, 220, 255)); }},
        {"FanSpin.bmp", 4, "Bedroom_WindowClosed.bmp", kCeilingFan,
         [](QPainter& p, const QRectF& r, int f) { fanBlades(p, r, f, true); }},
        {"FanStill.bmp", 4, "Bedroom_WindowClosed.bmp", kCeilingFan,
         [](QPainter& p, const QRectF& r, int) { fanBlades(p, r, 0, false); }},
        {"Sprinkler.bmp", 4, "Yard_PoolOpen.bmp", kSprinkler, sprinklerSpray},
        {"Cursor.bmp", 2, "Computer.bmp", kCursor, cursor},
    };
    std::vector<CelStrip> out;
    for (const StripSpec& s : specs) {
        out.push_back({{QString::fromLatin1(s.file),
                        [s] { return strip(QString::fromLatin1(s.backdrop), s.place, s.frames, s.cell); }},
                       s.frames});
    }
    // The dryer's corner of the laundry, cut from the room as each choice and
    // light would paint it, so that it matches the backdrop around it.
    const auto lights = [](bool lit) { return lit ? QStringLiteral("Lit") : QStringLiteral("Dim"); };
    for (const bool rack : {false, true})
        for (const bool lit : {true, false}) {
            const QString file = (rack ? QStringLiteral("DryingRack") : QStringLiteral("Dryer")) + lights(lit) + QStringLiteral(".bmp");
            out.push_back({{file, [rack, lit] { return laundry(lit, rack, Washer::FrontLoader).copy(kDryerCorner); }}, 1});
        }
    // The same for the washing machine's corner, and a top loader's front
    // with its running light blinking while it washes.
    const std::pair<Washer, QString> washers[] = {
        {Washer::FrontLoader, QStringLiteral("FrontLoader")},
        {Washer::OldTopLoader, QStringLiteral("OldTopLoader")},
        {Washer::TopLoader, QStringLiteral("TopLoader")},
    };
    for (const auto& [washer, name] : washers) {
        for (const bool lit : {true, false})
            out.push_back({{name + lights(lit) + QStringLiteral(".bmp"),
                            [washer = washer, lit] { return laundry(lit, false, washer).copy(kWasherCorner); }},
                           1});
        if (washer != Washer::FrontLoader)
            out.push_back({{name + QStringLiteral("Run.bmp"),
                            [washer = washer] {
                                const QImage front = laundry(true, false, washer).copy(kWasherWindow);
                                QImage img = newPicture(kWasherWindow.width() * 6, kWasherWindow.height());
                                QPainter p(&img);
                                antialias(p);
                                for (int i = 0; i < 6; ++i) {
                                    const double x = i * kWasherWindow.width();
                                    p.drawImage(QPointF(x, 0), front);
                                    if (i == 0 || i == 5) // the still machine, before and after its wash
                                        continue;
                                    p.setPen(QPen(QColor(120, 140, 170), 1.5)); // the machine shakes as it washes
                                    const double wobble = (i % 2) * 3;
                                    p.drawArc(QRectF(x + 4 + wobble, 18, 10, 20), 100 * 16, 160 * 16);
                                    p.drawArc(QRectF(x + 42 - wobble, 18, 10, 20), -80 * 16, 160 * 16);
                                }
                                return img;
                            }},
                           6});
    }
    return out;
}

} // namespace media
