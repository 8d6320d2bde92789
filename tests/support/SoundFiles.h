#pragma once
// Tiny sound files written by the tests themselves.
#include "engine/base/Globals.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace soundfiles {

inline void appendU16(QByteArray& b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

inline void appendU32(QByteArray& b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

struct WavSpec {
    int frames = 441;
    int sampleRate = 44100;
    int channels = 1;
    int bits = 16;
    quint16 formatTag = 1;
};

// The tone's value at frame f, full scale -1 to 1.
inline double ToneAt(int frame) { return 0.25 * std::sin(frame * 0.1); }

// A RIFF wave file with a sine tone; the data chunk holds frames * channels * bits/8 bytes.
// Format tag 1 is integer PCM (8 bits unsigned, 16, 24 or 32 bits signed), 3 is 32-bit float.
inline QByteArray MakeWav(const WavSpec& spec = {})
{
    const int blockAlign = spec.channels * spec.bits / 8;
    QByteArray data;
    for (int f = 0; f < spec.frames; ++f) {
        const double v = ToneAt(f);
        for (int c = 0; c < spec.channels; ++c) {
            if (spec.formatTag == 3) {
                const float x = static_cast<float>(v);
                quint32 raw;
                std::memcpy(&raw, &x, 4);
                appendU32(data, raw);
            } else if (spec.bits == 8) {
                data.append(static_cast<char>(128 + std::lround(v * 127)));
            } else {
                // The top bytes of the 32-bit value.
                char raw[4];
                qToLittleEndian(static_cast<qint32>(std::llround(v * 2147483647.0)), raw);
                data.append(raw + 4 - spec.bits / 8, spec.bits / 8);
            }
        }
    }
    QByteArray fmt;
    appendU16(fmt, spec.formatTag);
    appendU16(fmt, static_cast<quint16>(spec.channels));
    appendU32(fmt, static_cast<quint32>(spec.sampleRate));
    appendU32(fmt, static_cast<quint32>(spec.sampleRate * blockAlign));
    appendU16(fmt, static_cast<quint16>(blockAlign));
    appendU16(fmt, static_cast<quint16>(spec.bits));

    QByteArray body("WAVE");
    body += "fmt ";
    appendU32(body, static_cast<quint32>(fmt.size()));
    body += fmt;
    body += "data";
    appendU32(body, static_cast<quint32>(data.size()));
    body += data;
    QByteArray file("RIFF");
    appendU32(file, static_cast<quint32>(body.size()));
    return file + body;
}

// A format-0 MIDI file with one note, held for `noteTicks` (96 to a beat of
// half a second at the default tempo).
inline QByteArray MakeMidi(quint32 noteTicks = 96)
{
    // The note's length as a variable-length quantity: seven bits a byte, high bytes first.
    QByteArray delta(1, static_cast<char>(noteTicks & 0x7F));
    for (quint32 rest = noteTicks >> 7; rest != 0; rest >>= 7)
        delta.prepend(static_cast<char>(0x80 | (rest & 0x7F)));
    const QByteArray track = QByteArray::fromHex("00903C64") + delta + QByteArray::fromHex("803C00" "00FF2F00");
    const QByteArray header = QByteArray::fromHex("0000000600000001" "0060"); // length 6, format 0, 1 track, 96 ticks
    QByteArray length(4, 0);
    qToBigEndian(static_cast<quint32>(track.size()), length.data());
    return QByteArray("MThd") + header + "MTrk" + length + track;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A resource folder of the test's own with an empty Audio/ in it, the game's
// resource folder while it lives.
class AudioFolder {
public:
    AudioFolder() : m_oldResourcePath(gResourcePath)
    {
        if (m_dir.isValid() && QDir(m_dir.path()).mkpath(QStringLiteral("Audio")))
            gResourcePath = m_dir.path() + QStringLiteral("/");
    }
    ~AudioFolder() { gResourcePath = m_oldResourcePath; }
    AudioFolder(const AudioFolder&) = delete;
    AudioFolder& operator=(const AudioFolder&) = delete;

    bool isValid() const { return gResourcePath == m_dir.path() + QStringLiteral("/"); }
    QString root() const { return m_dir.path(); }
    // A file in Audio/.
    QString file(const QString& name) const { return m_dir.filePath(QStringLiteral("Audio/") + name); }

private:
    QTemporaryDir m_dir;
    QString m_oldResourcePath;
};

} // namespace soundfiles
