#include "engine/media/WavFile.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr quint32 kMaxSampleRate = 384000;

quint16 u16At(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32At(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

struct Format {
    int channels = 0;
    int sampleRate = 0;
};

// The "fmt " chunk's body; nullopt for anything but 16-bit PCM.
std::optional<Format> parseFormat(const QByteArray& b, qsizetype at, quint32 size)
{
    if (size < 16)
        return std::nullopt;
    quint16 tag = u16At(b, at);
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40)
            return std::nullopt;
        tag = u16At(b, at + 24);
    }
    const quint16 channels = u16At(b, at + 2);
    const quint32 rate = u32At(b, at + 4);
    const quint16 blockAlign = u16At(b, at + 12);
    const quint16 bits = u16At(b, at + 14);
    if (tag != kFormatPcm || bits != 16 || channels < 1 || channels > kMaxChannels || rate == 0 || rate > kMaxSampleRate
        || blockAlign != channels * 2)
        return std::nullopt;
    return Format{channels, static_cast<int>(rate)};
}

} // namespace

std::optional<WavSound> ParseWav(const QByteArray& b)
{
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<Format> format;
    qsizetype dataAt = -1;
    qsizetype dataSize = 0;
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = u32At(b, at + 4);
        const qsizetype body = at + 8;
        const qsizetype remaining = b.size() - body;
        if (id == "fmt ") {
            if (size > remaining)
                return std::nullopt;
            format = parseFormat(b, body, size);
            if (!format)
                return std::nullopt;
        } else if (id == "data" && dataAt < 0) {
            // Many writers leave a wrong length on the last chunk: keep what is there.
            dataAt = body;
            dataSize = std::min<qsizetype>(size, remaining);
        }
        if (size >= remaining)
            break;
        at = body + size + (size & 1);
    }
    if (!format || dataAt < 0)
        return std::nullopt;
    const qsizetype frameBytes = format->channels * 2;
    WavSound sound;
    sound.sampleRate = format->sampleRate;
    sound.channels = format->channels;
    sound.pcm = b.mid(dataAt, dataSize - dataSize % frameBytes);
    return sound;
}

std::optional<WavSound> ReadWavFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseWav(file.readAll());
}
