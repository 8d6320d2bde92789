#pragma once
// What a listener hears: records the default audio output's monitor with
// parec while a test plays, and measures loudness over the recording. Times
// are frames of the recording (mono, 44,100 a second) counted from its start.
//
// The recorder asks for a generous latency, as a desktop's recorder would, so
// that it does not itself keep the sound server waking often; its blocks
// arrive late, so a moment of the test is placed on the recording by the wall
// clock: the first frame was captured no later than any block's arrival less
// the frames received by then. Only the last seconds' blocks count, since a
// server that was asleep when the recording began leaves out that time.
//
// The sink renders ahead of what is heard by its configured latency, and the
// monitor hands on each block as soon as it is rendered: the recording runs
// that far ahead of the listener, and is put back by it on the time line.
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <vector>

class MonitorRecorder {
public:
    static constexpr int kRate = 44100;

    ~MonitorRecorder() { stop(); }

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty(); }

    // Starts recording; false when parec cannot record the monitor.
    bool start()
    {
        m_clock.start();
        m_started = std::chrono::steady_clock::now();
        // Into a file rather than a pipe: a test that keeps the main thread
        // busy must not make the recorder wait for it to read, and lose sound.
        if (!m_file.open())
            return false;
        // Looks for new blocks as often as the event loop runs, so that each
        // is timed close to its arrival.
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { take(); });
        m_poll.start(2);
        const QStringList parec{QStringLiteral("parec"), QStringLiteral("-d"), QStringLiteral("@DEFAULT_MONITOR@"),
                                QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=250")};
        // A listener is never short of time: where the machine allows it, the
        // recorder runs at real-time priority, so that a test that keeps every
        // core busy does not starve its own ear (a starved recorder shows
        // short runs of silence that were never played).
        const QStringList realTime{QStringLiteral("chrt"), QStringLiteral("-f"), QStringLiteral("3")};
        const bool mayBeRealTime = ExitCodeOf(realTime + QStringList{QStringLiteral("true")}) == 0;
        if (!m_parec.start(mayBeRealTime ? realTime + parec : parec, {m_file.fileName(), {}}))
            return false;
        QDeadlineTimer deadline(5000);
        while (m_samples.empty() && !deadline.hasExpired() && m_parec.running()) {
            QThread::msleep(20);
            take();
        }
        m_renderAheadNs = renderAheadNs();
        return !m_samples.empty();
    }

    // How far the default sink renders ahead of the listener, 0 where the
    // server does not say.
    static qint64 renderAheadNs()
    {
        const QString sink =
            QString::fromUtf8(OutputOf({QStringLiteral("pactl"), QStringLiteral("get-default-sink")})).trimmed();
        const QByteArray sinks = OutputOf({QStringLiteral("pactl"), QStringLiteral("list"), QStringLiteral("sinks")});
        bool ours = false;
        for (const QString& line : QString::fromUtf8(sinks).split(u'\n')) {
            const QString field = line.trimmed();
            if (field.startsWith(QStringLiteral("Name: ")))
                ours = field.mid(6) == sink;
            const qsizetype configured = field.indexOf(QStringLiteral("configured "));
            if (ours && field.startsWith(QStringLiteral("Latency: ")) && configured > 0)
                return field.mid(configured + 11).section(u' ', 0, 0).toLongLong() * 1000;
        }
        return 0;
    }

    void stop()
    {
        m_poll.stop();
        if (!m_parec.running())
            return;
        m_parec.signal(SIGTERM);
        if (!m_parec.waitForFinished(2000))
            m_parec.kill();
    }

    // The frame of the recording that is being captured now.
    qint64 now()
    {
        take();
        return framesAt(m_clock.nsecsElapsed());
    }

    // Runs the event loop until the recording holds `frame`.
    bool waitFor(qint64 frame, int milliseconds = 5000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (recorded() <= frame && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            take();
        }
        return recorded() > frame;
    }

    qint64 recorded() const { return static_cast<qint64>(m_samples.size()); }

    // When `frame` is heard, as now() tells it: the inverse of now().
    std::chrono::steady_clock::time_point timeOf(qint64 frame) const
    {
        return m_started + std::chrono::nanoseconds(startNs() + m_renderAheadNs + frame * 1000000000 / kRate);
    }


    // RMS in 16-bit units of each window of `ms` from `from` to `to`.
    std::vector<double> loudness(qint64 from, qint64 to, int ms) const
    {
        std::vector<double> windows;
        const qint64 size = kRate * ms / 1000;
        to = std::min(to, recorded());
        for (qint64 at = std::max<qint64>(from, 0); at + size <= to; at += size) {
            double sum = 0;
            for (qint64 i = at; i < at + size; ++i)
                sum += static_cast<double>(m_samples[static_cast<size_t>(i)]) * m_samples[static_cast<size_t>(i)];
            windows.push_back(std::sqrt(sum / static_cast<double>(size)));
        }
        return windows;
    }

    // A run of digital silence (samples that are exactly zero): a gap in the
    // stream, however short, where a sound that plays never rests on zero for
    // more than a sample or two.
    struct Silence {
        qint64 start;
        qint64 frames;
        qint64 end() const { return start + frames; }
        double ms() const { return static_cast<double>(frames) * 1000.0 / kRate; }
    };

    // Every run of digital silence of `atLeast` frames or more from `from` to `to`.
    std::vector<Silence> digitalSilences(qint64 from, qint64 to, qint64 atLeast = 1) const
    {
        std::vector<Silence> runs;
        to = std::min(to, recorded());
        qint64 run = 0;
        const auto close = [&](qint64 at) {
            if (run >= atLeast)
                runs.push_back({at - run, run});
            run = 0;
        };
        for (qint64 i = std::max<qint64>(from, 0); i < to; ++i) {
            if (m_samples[static_cast<size_t>(i)] == 0)
                ++run;
            else
                close(i);
        }
        close(to);
        return runs;
    }

    // The strength of one frequency (RMS of that sine, 16-bit units) in each
    // window of `ms`, Hann-windowed.
    std::vector<double> strengthAt(double hz, qint64 from, qint64 to, int ms) const
    {
        std::vector<double> windows;
        const qint64 size = kRate * ms / 1000;
        to = std::min(to, recorded());
        const double w = 2 * M_PI * hz / kRate;
        for (qint64 at = std::max<qint64>(from, 0); at + size <= to; at += size) {
            double re = 0, im = 0, gain = 0;
            for (qint64 i = 0; i < size; ++i) {
                const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(size - 1));
                const double x = m_samples[static_cast<size_t>(at + i)] * hann;
                re += x * std::cos(w * static_cast<double>(i));
                im -= x * std::sin(w * static_cast<double>(i));
                gain += hann;
            }
            windows.push_back(2 * std::hypot(re, im) / gain / std::sqrt(2.0));
        }
        return windows;
    }

private:
    void take()
    {
        const QByteArray bytes = m_file.readAll();
        if (bytes.isEmpty())
            return;
        m_pending.append(bytes);
        const qsizetype whole = m_pending.size() / 2 * 2;
        const size_t old = m_samples.size();
        m_samples.resize(old + static_cast<size_t>(whole / 2));
        std::memcpy(m_samples.data() + old, m_pending.constData(), static_cast<size_t>(whole));
        m_pending.remove(0, whole);
        const qint64 arrivedNs = m_clock.nsecsElapsed();
        m_arrivals.push_back({arrivedNs, arrivedNs - recorded() * 1000000000 / kRate});
        while (m_arrivals.front().first < arrivedNs - kTrustedNs)
            m_arrivals.pop_front();
    }

    // Where the first frame was captured, on m_clock.
    qint64 startNs() const
    {
        qint64 startNs = std::numeric_limits<qint64>::max();
        for (const auto& arrival : m_arrivals)
            startNs = std::min(startNs, arrival.second);
        return startNs;
    }

    qint64 framesAt(qint64 ns) const { return (ns - startNs() - m_renderAheadNs) * kRate / 1000000000; }

    static constexpr qint64 kTrustedNs = 1500000000;
    qint64 m_renderAheadNs = 0;

    ChildProcess m_parec;
    QTemporaryFile m_file; // what parec has recorded so far
    QTimer m_poll;
    QElapsedTimer m_clock;
    std::chrono::steady_clock::time_point m_started; // m_clock's start, for timeOf()
    QByteArray m_pending;
    std::vector<qint16> m_samples;
    // When each block arrived, and where that puts the recording's start.
    std::deque<std::pair<qint64, qint64>> m_arrivals;
};
