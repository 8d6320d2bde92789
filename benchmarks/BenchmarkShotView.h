#pragma once
// The one scene view for benchmarks: on first use it loads its frame picture
// from the resource folder, so a small one is provided for that moment.
#include "engine/base/Globals.h"
#include "engine/view/ShotView.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

inline ShotView& CreateShotViewForBenchmarks()
{
    static QTemporaryDir resources;
    QDir(resources.path()).mkpath(QStringLiteral("Graphics"));
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(Qt::darkGray);
    frame.save(resources.path() + QStringLiteral("/Graphics/Menu.bmp"), "BMP");
    gResourcePath = resources.path() + u'/';
    return TheShotView();
}
