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
    return std::max<qint64>(0, m_pcm.size() - m_pos) + QIODevice::bytesAvailable();
}

qint64 PcmSource::readData(char* data, qint64 maxSize)
{
    const qint64 pos = m_pos;
    const qint64 count = std::clamp<qint64>(m_pcm.size() - pos, 0, maxSize);
    if (count > 0)
        std::memcpy(data, m_pcm.constData() + pos, static_cast<size_t>(count));
    m_pos = pos + count;
    return count;
}
