#include "engine/media/PcmSource.h"

#include <algorithm>
#include <cstring>

PcmSource::PcmSource(QByteArray pcm, QObject* parent) : QIODevice(parent), m_pcm(std::move(pcm))
{
    // Unbuffered: a read-ahead copy inside QIODevice would outlive setPlace.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void PcmSource::setPlace(qint64 bytes) { m_pos = std::clamp<qint64>(bytes, 0, m_pcm.size()); }

qint64 PcmSource::bytesAvailable() const
{
    return std::max<qint64>(0, m_pcm.size() - m_pos) + kSilenceBytes + QIODevice::bytesAvailable();
}

qint64 PcmSource::readData(char* data, qint64 maxSize)
{
    const qint64 pos = m_pos;
    const qint64 fromSound = std::clamp<qint64>(m_pcm.size() - pos, 0, maxSize);
    if (fromSound > 0)
        std::memcpy(data, m_pcm.constData() + pos, static_cast<size_t>(fromSound));
    // Silence for as long as the sink asks: the pool stops it once the sound
    // has been heard.
    const qint64 silence = std::min<qint64>(maxSize - fromSound, kSilenceBytes);
    if (silence > 0)
        std::memset(data + fromSound, 0, static_cast<size_t>(silence));
    m_pos = pos + fromSound;
    return fromSound + silence;
}
