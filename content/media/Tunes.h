#pragma once
// The fifteen tunes of the music chooser, five styles with three tunes each.
#include "content/media/MidiSong.h"

#include <QString>
#include <vector>

namespace media {

struct Tune {
    QString fileName; // exactly as the music chooser asks for it
    MidiSong song;
};

std::vector<Tune> allTunes();

} // namespace media
