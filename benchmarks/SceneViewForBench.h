#pragma once
// The scene view loads its frame picture when first used: benchmarks that
// need the view create it here, from a small frame written for that moment.
#include "engine/base/Globals.h"
#include "engine/view/ShotView.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

inline void createShotView()
{
    static QTemporaryDir resources;
    QDir(resources.path()).mkpath(QStringLiteral("Graphics"));
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(Qt::darkGray);
    frame.save(resources.path() + QStringLiteral("/Graphics/Menu.bmp"), "BMP");
    gResourcePath = resources.path() + u'/';
    TheShotView();
}
