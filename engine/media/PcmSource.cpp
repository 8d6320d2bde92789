#include "engine/media/PcmSource.h"

#include <algorithm>
#include <cstring>

PcmSource::PcmSource(QByteArray pcm, QObject* parent) : QIODevice(parent), m_pcm(std::move(pcm))
{
    QIODevice::open(QIODevice::ReadOnly);
}

qint64 PcmSource::bytesAvailable() const
{
    const qint64 total = m_pcm.size() + m_tail;
    return std::max<qint64>(0, total - m_pos) + QIODevice::bytesAvailable();
}

qint64 PcmSource::readData(char* data, qint64 maxSize)
{
    const qint64 pos = m_pos;
    const qint64 size = m_pcm.size();
    const qint64 end = size + m_tail;
    const qint64 count = std::clamp<qint64>(end - pos, 0, maxSize);
    const qint64 fromSound = std::clamp<qint64>(size - pos, 0, count);
    if (fromSound > 0)
        std::memcpy(data, m_pcm.constData() + pos, static_cast<size_t>(fromSound));
    if (count > fromSound)
        std::memset(data + fromSound, 0, static_cast<size_t>(count - fromSound));
    m_pos = pos + count;
    return count;
}
