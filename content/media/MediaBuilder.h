#pragma once
// Writes the sample house's whole resource directory: Graphics/ with every
// picture as BMP, Audio/ with the sounds as WAV and the tunes as MIDI.
#include <QString>
#include <QStringList>

namespace media {

struct BuildResult {
    bool ok = false;
    QString error;       // what failed, when not ok
    QStringList written; // relative paths, "Graphics/Menu.bmp" ...
};

BuildResult writeResources(const QString& outDir);

// Every file that writeResources produces, with its relative path.
QStringList resourceFileNames();

} // namespace media
