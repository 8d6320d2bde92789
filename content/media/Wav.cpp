/*
 * Builds a whole WAV file in memory. It writes a 44-byte RIFF header for mono 16-bit PCM, then
 * each sample clipped to -1..1, scaled by 32767 and written little-endian.
 */
#include "content/media/Wav.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace media {
namespace {

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

QByteArray encodeWav(const std::vector<float>& samples, int sampleRate)
{
    // Each sample takes two bytes, so 100 samples give 200 data bytes and a RIFF size of 236.
    const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray out;
    out.reserve(static_cast<int>(44 + dataBytes));
    out.append("RIFF");
    put32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<quint32>(sampleRate));
    put32(out, static_cast<quint32>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    for (float s : samples) {
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // Clipping keeps the product within qint16. For example, 0.5 gives 16383.5, which rounds
        // to 16384.
        put16(out, static_cast<quint16>(static_cast<qint16>(std::lround(clipped * 32767.0f))));
    }
    return out;
}

} // namespace media
