#pragma once
// The backdrops of the sample house: one picture per shot and state.
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace media {

struct Picture {
    QString fileName;
    std::function<QImage()> paint;
};

std::vector<Picture> backdrops();

// The things in the house the pupil chooses. The backdrops paint the defaults
// below; the corner of a room where one of them stands is a sprite cut from
// the room as it is painted with the pupil's choice, so that it matches the
// backdrop around it.
enum class Bulb { Incandescent, Halogen, Cfl, Led };
enum class Fridge { Old, SideBySide, Standard, Efficient };
enum class Dishes { ByHand, Bowl, OldMachine, Standard, Efficient };
enum class Washer { FrontLoader, OldTopLoader, TopLoader };
// The electric and the gas dryer vent through the wall; a heat pump dryer
// keeps its air inside and needs no duct.
enum class Dryer { Vented, HeatPump, Clothesline };
enum class Heater { OldElectric, Gas, HeatPump, Solar };
enum class Toilet { Old, SingleFlush, DualFlush };
enum class ShowerHead { Old, Standard, LowFlow };
enum class Hose { Open, Trigger, Drip };
enum class TapFitting { Dripping, Standard, Aerator };

struct Fittings {
    Bulb bulb = Bulb::Incandescent;
    Fridge fridge = Fridge::Standard;
    Dishes dishes = Dishes::Standard;
    Washer washer = Washer::FrontLoader;
    Dryer dryer = Dryer::Vented; // for the clothesline, the washing waiting to go out instead
    Heater heater = Heater::OldElectric;
    Toilet toilet = Toilet::SingleFlush;
    ShowerHead shower = ShowerHead::Standard;
    Hose hose = Hose::Open;
    TapFitting tap = TapFitting::Standard;
};

// The rooms that hold a chosen thing, each in one of its two states (the
// light on, the pipes wrapped, the pool covered).
QImage livingRoom(bool lampOn, const Fittings& f = {});
QImage kitchen(bool lightOn, const Fittings& f = {});
QImage laundry(bool lightOn, const Fittings& f = {});
QImage basement(bool wrapped, const Fittings& f = {});
QImage yard(bool poolCovered, const Fittings& f = {});
QImage bathroom(bool lightOn, const Fittings& f = {});

} // namespace media

namespace media {
// One backdrop painted by its file name; an empty picture for an unknown name.
QImage backdropNamed(const QString& fileName);
} // namespace media
