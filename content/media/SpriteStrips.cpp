/*
 * Builds the list of named animation strips: each CelStrip pairs a .bmp name with a function that
 * paints the strip on demand, plus its frame count. A strip is a row of equal cells, each starting
 * as a copy of the patch of a room picture that the sprite covers, with a frame painted on top.
 * celStrips takes fixed sprites from StripSpec entries, whose backdrops come from backdropNamed.
 * It takes repeated fitting corners from corners(), where every choice is painted into the full
 * room in every state and then cropped. The painters in between each draw one frame index into a
 * given rectangle.
 */
#include "content/media/SpriteStrips.h"

#include "content/media/HouseLayout.h"
#include "content/media/PaintKit.h"

#include <QLinearGradient>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace media {
namespace {

using namespace paint;
constexpr double kPi = 3.14159265358979;

// Paints `frames` cells over the part of the backdrop that the sprite covers,
// each by `cell(painter, cellRect, index)`, so that a frame blends into its shot.
QImage strip(const QString& backdrop, const QRect& place, int frames,
             const std::function<void(QPainter&, const QRectF&, int)>& cell)
{
    // Cropped once and reused under every cell; a 40-pixel-wide place with 4 frames gives a
    // 160-pixel strip, with cell 2 starting at x = 80.
    const QImage under = backdropNamed(backdrop).copy(place);
    QImage img = newPicture(place.width() * frames, place.height());
    QPainter p(&img);
    antialias(p);
    for (int i = 0; i < frames; ++i) {
        const QRectF r(i * place.width(), 0, place.width(), place.height());
        p.drawImage(r.topLeft(), under);
        // The clip keeps a frame from spilling into its neighbours. save/restore drops the clip,
        // and any pen or brush the cell set, before the next cell.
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
    // Odd frames lighten the top of the sky by 12%, so the picture flickers.
    sky.setColorAt(0, QColor(120, 190, 250).lighter(100 + (frame % 2) * 12));
    sky.setColorAt(1, QColor(200, 235, 255));
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 170, 80));
    // The hills are centred below the rectangle so that only their tops show inside the clip.
    p.drawEllipse(QPointF(r.left() + 30, r.bottom() + 10), 60, 30);
    p.drawEllipse(QPointF(r.left() + 95, r.bottom() + 14), 50, 28);
    p.setBrush(QColor(240, 80, 60));
    // |sin(frame*pi/4)|*26 gives heights 0, 18.4, 26 and 18.4 for frames 0 to 3, while the ball
    // moves 16 pixels right per frame.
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
    // The stream fills the middle 40% of the width, lighter at its centre.
    p.fillRect(QRectF(r.left() + w * 0.3, r.top(), w * 0.4, r.height()), g);
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    for (int k = 0; k < 3; ++k) {
        // Each streak moves 5 pixels down per frame and wraps at the bottom; the three start 9
        // pixels apart.
        const double y = r.top() + std::fmod(frame * 5.0 + k * 9.0, r.height());
        p.drawLine(QPointF(r.left() + w * 0.4, y), QPointF(r.left() + w * 0.6, y + 3));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 230, 255));
    // The two splash radii trade places: 2 and 3 on even frames, 4 and 2 on odd ones.
    const double splash = 2 + (frame % 2) * 2;
    p.drawEllipse(QPointF(r.left() + w * 0.2, r.bottom() - 3), splash, 2);
    p.drawEllipse(QPointF(r.left() + w * 0.8, r.bottom() - 3), 4 - splash / 2, 2);
}

void fridgeDisplay(QPainter& p, const QRectF& r, int frame)
{
    p.fillRect(r, QColor(30, 40, 50));
    // Frame 0 shows the digits and the dot bright and frame 1 dimmer, so the two-frame strip
    // blinks.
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
        // The three pieces sit 120 degrees apart and turn pi/3 per frame, so six frames complete a
        // turn and the strip loops.
        const double a = frame * kPi / 3 + k * 2 * kPi / 3;
        p.setBrush(clothes[k]);
        p.drawEllipse(c + QPointF(std::cos(a) * 14, std::sin(a) * 14), 9, 7);
    }
    p.setBrush(QColor(200, 230, 255, 90)); // soapy water in the bottom half
    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock, so a
    // 140-degree chord from 200 degrees covers the lower part.
    p.drawChord(r.adjusted(2, 2, -2, -2), 200 * 16, 140 * 16);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QRectF(r.left() + 10, r.top() + 8, 16, 10)); // glass shine
}

void thermostat(QPainter& p, const QRectF& r, int frame, int degrees, QColor colour)
{
    p.fillRect(r, QColor(40, 50, 40));
    // Frame 1 darkens the colour, making the reading blink.
    caption(p, r, QStringLiteral("%1°").arg(degrees), 15, frame == 0 ? colour : colour.darker(140));
}

void fanBlades(QPainter& p, const QRectF& r, int frame, bool moving)
{
    const QPointF hub(r.center().x(), r.top() + 16);
    // Blades turn pi/8 per frame. With four blades, a quarter turn after 4 frames looks the same
    // as the start, so a four-frame strip loops.
    const double spin = frame * kPi / 8;
    for (int k = 0; k < 4; ++k) {
        const double a = spin + k * kPi / 2;
        // A horizontal reach of 74 against a vertical 18 flattens the blades' circle into an
        // ellipse.
        const QPointF tip = hub + QPointF(std::cos(a) * 74, std::sin(a) * 18);
        if (moving) { // a blur behind each blade
            p.setPen(QPen(QColor(150, 110, 70, 60), 10, Qt::SolidLine, Qt::RoundCap));
            // The trail is drawn 0.35 radians behind each blade, a little shorter, and before the
            // blade, so the blade covers its root.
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
        // Five jets run from 0.2pi to 0.8pi radians, each swinging 0.06 rad one way on odd frames
        // and the other way on even ones.
        const double angle = kPi * (0.2 + 0.15 * k) + (frame % 2 ? 0.06 : -0.06);
        for (int d = 1; d < 8; ++d) {
            // Drops sit at eighths along a jet, shifted 0.03 per frame over four frames. The
            // height 3.4*h*t(1-t) peaks at 0.85 of the rectangle's height when t = 0.5. Jets below
            // pi/2 head left and those above head right, since x subtracts the cosine.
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
    // Only frame 0 fills the cursor, so it blinks.
    if (frame == 0)
        p.fillRect(r.adjusted(2, 2, -2, -2), QColor(150, 255, 150));
}

// The corners of the rooms where the pupil's choices stand, each cut from the
// room as it is painted with that choice in each state of the room, so that it
// matches the backdrop around it. Some have a few frames of their own painted
// over the corner; in a dim room these are dimmed as the room is.
struct Choice {
    // Prefix of each of this choice's file names.
    QString stem;
    // Default fittings with only this choice's member set; they are passed to both the room
    // painter and the cell.
    Fittings fittings;
};

struct State {
    // Appended to the stem; it is empty for a room with one state.
    const char* suffix;
    // Passed to the corner's room painter as its flag.
    bool on;
    // Whether the cell's overlay frames are darkened with dimLayer.
    bool dim;
};

struct Corner {
    // Rectangle cropped from the room picture; its size is the size of one cell.
    QRect place;
    int frames;
    // Paints the whole room from the state's flag and the fittings.
    std::function<QImage(bool, const Fittings&)> room;
    std::vector<State> states;
    std::vector<Choice> choices;
    // Optional; when it is empty, every frame is the plain crop.
    std::function<void(QPainter&, const QRectF&, int, const Fittings&)> cell;
};

QImage cornerStrip(const Corner& c, const Fittings& f, const State& state)
{
    // The whole room is painted for each choice and state and then cropped, so the corner matches
    // the backdrop around it.
    const QImage under = c.room(state.on, f).copy(c.place);
    QImage img = newPicture(c.place.width() * c.frames, c.place.height());
    QPainter p(&img);
    for (int i = 0; i < c.frames; ++i) {
        const QPointF at(i * c.place.width(), 0);
        p.drawImage(at, under);
        if (!c.cell)
            continue;
        // Each frame is painted on a clear layer at the origin, in the place's own coordinates
        // rather than at the cell's x.
        QImage layer(c.place.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            antialias(lp);
            c.cell(lp, QRectF(QPointF(0, 0), c.place.size()), i, f);
        }
        // Only the overlay is darkened here; the crop under it already comes from the room painted
        // with the state's flag.
        if (state.dim)
            dimLayer(layer);
        p.drawImage(at, layer);
    }
    return img;
}

template <typename Kind>
Fittings with(Kind Fittings::*field, Kind kind)
{
    // Every other member keeps the value that a default-constructed Fittings gives it.
    Fittings f;
    f.*field = kind;
    return f;
}

// The top loader shakes as it washes; it stands still before and after.
void topLoaderShaking(QPainter& p, const QRectF& r, int frame)
{
    // Frames 0 and 5 stay still. Frames 1 to 4 draw the shake marks, shifted 3 pixels on odd
    // frames.
    if (frame == 0 || frame == 5)
        return;
    p.setPen(QPen(QColor(120, 140, 170), 1.5));
    const double wobble = (frame % 2) * 3;
    // The y of 18 is counted from the layer's top, which is 0 in cornerStrip.
    p.drawArc(QRectF(r.left() + 4 + wobble, 18, 10, 20), 100 * 16, 160 * 16);
    p.drawArc(QRectF(r.left() + 42 - wobble, 18, 10, 20), -80 * 16, 160 * 16);
}

// A drop swells at the worn spout, falls and splashes, over and over.
void drip(QPainter& p, const QRectF& r, int frame)
{
    const QPointF spout(r.left() + 12, r.top() + 22); // the tub tap's outlet in the corner
    const QColor water(110, 170, 240);
    // Frame 0 is empty, frame 1 a drop just under the spout, frame 2 a smaller one lower down and
    // frame 3 two splash lines, making a four-frame loop.
    if (frame == 1)
        drawDrop(p, spout + QPointF(0, 4), 2.8, water);
    else if (frame == 2)
        drawDrop(p, spout + QPointF(0, 10), 2.2, water);
    else if (frame == 3) {
        p.setPen(QPen(water, 1.2));
        p.drawLine(spout + QPointF(-2, 13), spout + QPointF(-6, 10));
        p.drawLine(spout + QPointF(2, 13), spout + QPointF(6, 10));
    }
}

std::vector<Corner> corners()
{
    using namespace layout;
    // Lit passes true and leaves overlays as they are; Dim passes false and dims the overlays.
    const std::vector<State> light = {{"Lit", true, false}, {"Dim", false, true}};
    // The heater's pair passes false and true to its room painter and never dims.
    const std::vector<State> pipes = {{"Bare", false, false}, {"Wrapped", true, false}};
    // A single state with an empty suffix, so these files are named by the stem alone.
    const std::vector<State> always = {{"", false, false}};
    const std::vector<Choice> washers = {
        {QStringLiteral("FrontLoader"), with(&Fittings::washer, Washer::FrontLoader)},
        {QStringLiteral("OldTopLoader"), with(&Fittings::washer, Washer::OldTopLoader)},
        {QStringLiteral("TopLoader"), with(&Fittings::washer, Washer::TopLoader)},
    };
    std::vector<Choice> washing;
    // The front loader's running strip is named WasherDrum; the others add Run, giving names such
    // as OldTopLoaderRunLit.bmp.
    for (const Choice& w : washers)
        washing.push_back({w.fittings.washer == Washer::FrontLoader ? QStringLiteral("WasherDrum") : w.stem + QStringLiteral("Run"), w.fittings});
    // Each corner lists its place, frame count, room painter, states, choices and optional cell. A
    // corner yields one file per choice per state, so four bulbs by Lit and Dim give eight.
    return {
        {kLampBulb, 1, livingRoom, light,
         {{QStringLiteral("IncandescentBulb"), with(&Fittings::bulb, Bulb::Incandescent)},
          {QStringLiteral("HalogenBulb"), with(&Fittings::bulb, Bulb::Halogen)},
          {QStringLiteral("CflBulb"), with(&Fittings::bulb, Bulb::Cfl)},
          {QStringLiteral("LedBulb"), with(&Fittings::bulb, Bulb::Led)}},
         {}},
        {kFridgeCorner, 1, kitchen, light,
         {{QStringLiteral("OldFridge"), with(&Fittings::fridge, Fridge::Old)},
          {QStringLiteral("SideBySideFridge"), with(&Fittings::fridge, Fridge::SideBySide)},
          {QStringLiteral("StandardFridge"), with(&Fittings::fridge, Fridge::Standard)},
          {QStringLiteral("EfficientFridge"), with(&Fittings::fridge, Fridge::Efficient)}},
         {}},
        {kDishwasherCorner, 1, kitchen, light,
         {{QStringLiteral("HandWashing"), with(&Fittings::dishes, Dishes::ByHand)},
          {QStringLiteral("BowlWashing"), with(&Fittings::dishes, Dishes::Bowl)},
          {QStringLiteral("OldDishwasher"), with(&Fittings::dishes, Dishes::OldMachine)},
          {QStringLiteral("StandardDishwasher"), with(&Fittings::dishes, Dishes::Standard)},
          {QStringLiteral("EfficientDishwasher"), with(&Fittings::dishes, Dishes::Efficient)}},
         {}},
        {kWasherCorner, 1, laundry, light, washers, {}},
        {kWasherWindow, 6, laundry, light, washing,
         [](QPainter& p, const QRectF& r, int frame, const Fittings& f) {
             // The front loader shows its turning drum; the top loaders show their shaking.
             if (f.washer == Washer::FrontLoader)
                 washerWindow(p, r, frame);
             else
                 topLoaderShaking(p, r, frame);
         }},
        {kDryerCorner, 1, laundry, light,
         {{QStringLiteral("Dryer"), with(&Fittings::dryer, Dryer::Vented)},
          {QStringLiteral("HeatPumpDryer"), with(&Fittings::dryer, Dryer::HeatPump)},
          {QStringLiteral("WashingBasket"), with(&Fittings::dryer, Dryer::Clothesline)}},
         {}},
        {kTubTap, 4, laundry, light,
         {{QStringLiteral("DrippingTap"), with(&Fittings::tap, TapFitting::Dripping)},
          {QStringLiteral("StandardTap"), with(&Fittings::tap, TapFitting::Standard)},
          {QStringLiteral("AeratorTap"), with(&Fittings::tap, TapFitting::Aerator)}},
         [](QPainter& p, const QRectF& r, int frame, const Fittings& f) {
             // Only the dripping tap gets frames painted; the other taps' four frames are the
             // plain crop.
             if (f.tap == TapFitting::Dripping)
                 drip(p, r, frame);
         }},
        {kHeaterCorner, 1, basement, pipes,
         {{QStringLiteral("OldElectricTank"), with(&Fittings::heater, Heater::OldElectric)},
          {QStringLiteral("GasTank"), with(&Fittings::heater, Heater::Gas)},
          {QStringLiteral("HeatPumpTank"), with(&Fittings::heater, Heater::HeatPump)},
          {QStringLiteral("SolarTank"), with(&Fittings::heater, Heater::Solar)}},
         {}},
        {kToiletCorner, 1, bathroom, light,
         {{QStringLiteral("OldToilet"), with(&Fittings::toilet, Toilet::Old)},
          {QStringLiteral("SingleFlushToilet"), with(&Fittings::toilet, Toilet::SingleFlush)},
          {QStringLiteral("DualFlushToilet"), with(&Fittings::toilet, Toilet::DualFlush)}},
         {}},
        {kShowerHead, 1, bathroom, light,
         {{QStringLiteral("OldShowerHead"), with(&Fittings::shower, ShowerHead::Old)},
          {QStringLiteral("StandardShowerHead"), with(&Fittings::shower, ShowerHead::Standard)},
          {QStringLiteral("LowFlowShowerHead"), with(&Fittings::shower, ShowerHead::LowFlow)}},
         {}},
        // The hose's corner of the garden is the same whether the pool is covered or not.
        {kHoseEnd, 1, yard, always,
         {{QStringLiteral("OpenHose"), with(&Fittings::hose, Hose::Open)},
          {QStringLiteral("TriggerNozzle"), with(&Fittings::hose, Hose::Trigger)},
          {QStringLiteral("DripLine"), with(&Fittings::hose, Hose::Drip)}},
         {}},
        {kWashingLine, 1, yard, always,
         {{QStringLiteral("EmptyLine"), with(&Fittings::dryer, Dryer::Vented)},
          {QStringLiteral("WashingOnLine"), with(&Fittings::dryer, Dryer::Clothesline)}},
         {}},
    };
}

// One fixed sprite: its file name, frame count, the backdrop to crop, the place and the cell
// painter.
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
    // Some sprites appear twice over different backdrops, such as the water lit and dim, so that
    // each one matches its room.
    const std::vector<StripSpec> specs = {
        {"TVScreen.bmp", 4, "LivingRoom_LampOn.bmp", kTvScreen, tvPicture},
        {"TapWaterLit.bmp", 4, "Kitchen_LightOn.bmp", kKitchenWater, waterStream},
        {"TapWaterDim.bmp", 4, "Kitchen_LightOff.bmp", kKitchenWater, waterStream},
        {"BasinWaterLit.bmp", 4, "Bathroom_LightOn.bmp", kBasinWater, waterStream},
        {"BasinWaterDim.bmp", 4, "Bathroom_LightOff.bmp", kBasinWater, waterStream},
        {"FridgeDisplay.bmp", 2, "Kitchen_LightOn.bmp", kFridgeDisplay, fridgeDisplay},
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
        // The lambda copies the spec, so it stays usable after specs is gone; nothing is painted
        // until it is called.
        out.push_back({{QString::fromLatin1(s.file),
                        [s] { return strip(QString::fromLatin1(s.backdrop), s.place, s.frames, s.cell); }},
                       s.frames});
    }
    // Files are named stem + suffix + .bmp, for example LedBulbDim.bmp. Each lambda copies its
    // corner, choice and state.
    for (const Corner& corner : corners())
        for (const Choice& choice : corner.choices)
            for (const State& state : corner.states)
                out.push_back({{choice.stem + QLatin1String(state.suffix) + QStringLiteral(".bmp"),
                                [corner, choice, state] { return cornerStrip(corner, choice.fittings, state); }},
                               corner.frames});
    return out;
}

} // namespace media
