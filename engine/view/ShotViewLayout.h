#pragma once
// Where the scene view window puts its controls. Every place is in pixels
// from the top-left corner of the frame picture, which is centred on the
// window's client area.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ShotViewPlaces {
inline constexpr QSize kFrame{640, 480};
inline constexpr QRect kDisplayView{4, 48, 632, 390};
inline constexpr QRect kTextWindow{86, 442, 468, 30};
inline constexpr QPoint kElapsedTimeView{134, 16};
inline constexpr QPoint kScore{240, 31};
inline constexpr QPoint kMeter{240, 0};
inline constexpr QRect kBtnStereo{331, 5, 89, 40};
inline constexpr QRect kBtnComputer{472, 2, 42, 42};
inline constexpr QRect kBtnExit{582, 6, 48, 34};
inline constexpr QRect kBtnLeft{7, 440, 61, 40};
inline constexpr QRect kBtnRight{579, 440, 61, 40};
// The meter strip: 24 cells of 32 by 29 side by side.
inline constexpr int kMeterCells = 24;
inline constexpr QSize kMeterCell{32, 29};
} // namespace ShotViewPlaces

// The frame's top-left corner in a client area of `client` pixels: centred,
// computed in floating point and rounded to whole pixels (halves to the even
// neighbour). A client area smaller than the frame gives negative numbers.
QPoint FrameOrigin(QSize client);

// A place given relative to the frame, in window pixels.
inline QPoint OnFrame(QPoint frameOrigin, QPoint offset) { return frameOrigin + offset; }
inline QRect OnFrame(QPoint frameOrigin, QRect place) { return place.translated(frameOrigin); }
