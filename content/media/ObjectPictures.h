#pragma once
// Pictures of the objects that the chooser offers for each container.
#include "content/media/Backdrops.h"

namespace media {

constexpr int kObjectPictureWidth = 121;
constexpr int kObjectPictureHeight = 145;

std::vector<Picture> objectPictures();

// A quantity printed on an object's card, and its unit.
enum class CardUnit { Watts, KwhAYear, KwhALoad, LitresALoad, LitresAMinute, LitresAFlush, Celsius };
struct CardFigure {
    double value;
    CardUnit unit;
};
// The figures one card prints, by its picture file.
struct ObjectCard {
    QString fileName;
    std::vector<CardFigure> figures;
};
std::vector<ObjectCard> objectCards();
// How a card prints figures of one unit: "15 L/min", "4.5 / 3 L", "60°C".
QString figureText(const std::vector<CardFigure>& figures);

} // namespace media
