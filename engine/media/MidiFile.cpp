/*
 * Checks only the chunk layout at the start of the bytes, not the tracks' contents.
 */
#include "engine/media/MidiFile.h"

#include <QtEndian>

bool IsMidiFile(const QByteArray& b)
{
    constexpr qsizetype kChunkHeader = 8;
    if (b.size() < kChunkHeader + 6 || !b.startsWith("MThd"))
        return false;
    const quint32 headerLength = qFromBigEndian<quint32>(b.constData() + 4);
    const quint16 tracks = qFromBigEndian<quint16>(b.constData() + kChunkHeader + 2);
    // Bounding headerLength by the remaining bytes keeps firstTrack inside the array; with a
    // six-byte header, the first track starts at offset 14.
    if (headerLength < 6 || tracks == 0 || headerLength > static_cast<quint32>(b.size() - kChunkHeader))
        return false;
    const qsizetype firstTrack = kChunkHeader + headerLength;
    return b.size() >= firstTrack + kChunkHeader && b.mid(firstTrack, 4) == "MTrk";
}
