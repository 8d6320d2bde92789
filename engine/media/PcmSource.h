#pragma once
// A read-only stream over decoded 16-bit PCM that an audio sink pulls from.
// "Stop" keeps the position, "back to start" rewinds it. A short tail of
// silence follows the sound, so that the sink runs dry only when the sound
// itself has been heard to its end. The position may be read by an audio
// thread, so it is atomic; the samples never change once loaded.
#include <QByteArray>
#include <QIODevice>
#include <atomic>

class PcmSource : public QIODevice {
public:
    explicit PcmSource(QByteArray pcm, QObject* parent = nullptr);

    void rewind() { m_pos = 0; }
    void setSilentTail(qint64 bytes) { m_tail = bytes; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_pcm;
    std::atomic<qint64> m_pos{0};
    std::atomic<qint64> m_tail{0};
};
