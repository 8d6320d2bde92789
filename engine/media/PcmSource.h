#pragma once
// A read-only stream over decoded samples that an audio sink pulls from. The
// pool sets its place: where a stopped sound was heard up to, or the start.
// Silence follows the sound without end: a sound server holds back the last
// samples of a stream that runs dry until it has a full start-up buffer again,
// so the sink must keep being fed until the pool stops it. The place may be
// read by an audio thread, so it is atomic; the samples never change once
// loaded.
#include <QByteArray>
#include <QIODevice>
#include <atomic>

class PcmSource : public QIODevice {
public:
    explicit PcmSource(QByteArray pcm, QObject* parent = nullptr);

    qint64 length() const { return m_pcm.size(); }
    qint64 place() const { return m_pos; }
    void setPlace(qint64 bytes);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 kSilenceBytes = 1 << 16; // at most, at one read

    const QByteArray m_pcm;
    std::atomic<qint64> m_pos{0};
};
