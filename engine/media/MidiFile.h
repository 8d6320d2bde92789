#pragma once
#include <QByteArray>

// True when the bytes start like a standard MIDI file: an "MThd" header of at
// least six bytes naming one or more tracks, followed by an "MTrk" chunk.
bool IsMidiFile(const QByteArray& bytes);
