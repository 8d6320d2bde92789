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

} // namespace media

namespace media {
// One backdrop painted by its file name; an empty picture for an unknown name.
QImage backdropNamed(const QString& fileName);
} // namespace media
