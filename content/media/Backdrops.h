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

// The laundry with its light on or off, the dryer or a drying rack, and one of
// the kinds of washing machine. The backdrops show the dryer and a front
// loader; the corners of the dryer and the washing machine are sprites that
// follow the pupil's choice.
enum class Washer { FrontLoader, OldTopLoader, TopLoader };
QImage laundry(bool lightOn, bool dryingRack, Washer washer);

} // namespace media

namespace media {
// One backdrop painted by its file name; an empty picture for an unknown name.
QImage backdropNamed(const QString& fileName);
} // namespace media
