#pragma once
// How strictly a test on the real audio output may judge time, decided by
// what the machine did while the case ran.
//
// The sound server asks for more sound from a thread that is not real-time:
// where more threads want to run than there are cores, it is now and then
// kept waiting long enough for a looped sound to break off (measured at load
// 25-45 on 8 cores: breaks of 20-80 ms, a few times a minute). A case can then
// tell a fault of the game's output only from a total stall. So each case
// watches the machine meanwhile: how much of the time some thread waited for
// a core (the kernel's CPU pressure, or else how often the threads that could
// run outnumbered the cores), and holds the output to an idle machine's
// timing only where no second of the case was contended. A sanitizer build
// runs several times slower and is never held to it: there the timing would
// measure the instrumentation, not the game.
#include <QFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Watches the machine from construction to verdict().
class MachineWatch {
public:
    MachineWatch()
        : m_cores(std::max(1u, std::thread::hardware_concurrency()))
        , m_sampler([this] { sample(); })
    {
    }
    ~MachineWatch() { stop(); }
    MachineWatch(const MachineWatch&) = delete;
    MachineWatch& operator=(const MachineWatch&) = delete;

    struct Seen {
        bool pressureKnown = false;
        double waitingShare = 0;       // of the whole case: some thread waited for a core
        double worstSecondShare = 0;   // the same in its worst second
        int mostRunnable = 0;          // threads that could run at once, at most
        int cores = 1;
        bool contended() const { return worstSecondShare >= kContended; }
    };
    // A second in which threads waited for a core this share of the time may
    // hold up the sound server for tens of milliseconds; on an idle machine
    // (with the test's own threads) it stays below a few percent.
    static constexpr double kContended = 0.10;

    // What it has seen so far.
    Seen verdict()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    struct Sample {
        double seconds;
        std::optional<double> waitingSeconds; // the kernel's running total, where it has one
        bool outnumbered;                     // more threads could run than there are cores
    };

    void stop()
    {
        m_stop = true;
        if (m_sampler.joinable())
            m_sampler.join();
    }

    void sample()
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        std::deque<Sample> lastSecond;
        std::optional<Sample> first;
        int outnumbered = 0, samples = 0;
        while (true) {
            const int runnable = runnableNow();
            const Sample s{std::chrono::duration<double>(Clock::now() - start).count(), pressureTotalSeconds(),
                           runnable > m_cores};
            ++samples;
            outnumbered += s.outnumbered ? 1 : 0;
            if (!first)
                first = s;
            lastSecond.push_back(s);
            while (lastSecond.size() > 1 && s.seconds - lastSecond.front().seconds > 1.0)
                lastSecond.pop_front();
            {
                std::lock_guard lock(m_mutex);
                m_seen.cores = m_cores;
                m_seen.mostRunnable = std::max(m_seen.mostRunnable, runnable);
                m_seen.pressureKnown = s.waitingSeconds.has_value();
                if (m_seen.pressureKnown) {
                    m_seen.waitingShare = share(*first, s);
                    m_seen.worstSecondShare = std::max(m_seen.worstSecondShare, share(lastSecond.front(), s));
                } else {
                    // Without the kernel's figure: how often a sample found
                    // the cores outnumbered, over the case and in its worst second.
                    m_seen.waitingShare = double(outnumbered) / samples;
                    const auto inSecond = std::count_if(lastSecond.begin(), lastSecond.end(),
                                                        [](const Sample& x) { return x.outnumbered; });
                    m_seen.worstSecondShare =
                        std::max(m_seen.worstSecondShare, double(inSecond) / double(lastSecond.size()));
                }
            }
            if (m_stop)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    static double share(const Sample& from, const Sample& to)
    {
        const double span = to.seconds - from.seconds;
        if (span < 0.2)
            return 0;
        return std::clamp((*to.waitingSeconds - *from.waitingSeconds) / span, 0.0, 1.0);
    }

    // The kernel's total time in which some thread waited for a core
    // (/proc/pressure/cpu, "some ... total=" in microseconds).
    static std::optional<double> pressureTotalSeconds()
    {
        QFile file(QStringLiteral("/proc/pressure/cpu"));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray line = file.readLine();
        const qsizetype at = line.indexOf("total=");
        if (!line.startsWith("some") || at < 0)
            return std::nullopt;
        return line.mid(at + 6).trimmed().toDouble() / 1e6;
    }

    // Threads running or waiting for a core now (/proc/stat, procs_running);
    // this sampler is one of them.
    static int runnableNow()
    {
        QFile file(QStringLiteral("/proc/stat"));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("procs_running "))
                return line.mid(14).trimmed().toInt();
        }
        return 0;
    }

    const int m_cores;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    Seen m_seen;
    std::thread m_sampler;
};

// What a case demands of the output, as the machine allowed.
struct TimingBounds {
    bool tight = true;
    // The longest a sound that plays may fall silent. On an idle machine 5 ms,
    // so that a seam of 20 ms fails. Otherwise only a stall fails: more than
    // twice the longest break measured at load 45 on 8 cores.
    int breakMs = kTightBreakMs;
    // How much later than on an idle machine a sound may be heard or its end
    // reported: a break at its start delays it by as much.
    int extraLateMs = 0;
    std::string why;

    static constexpr int kTightBreakMs = 5;
    static constexpr int kStallMs = 200;

    // The share of windows over `spanMs` that must be heard: all but one on
    // an idle machine, all but a stall's worth otherwise.
    double heardShare(int spanMs, int windowMs) const
    {
        const int windows = std::max(1, spanMs / windowMs);
        const int missable = tight ? 1 : (breakMs + windowMs - 1) / windowMs + 1;
        return std::max(0.0, 1.0 - double(missable) / windows);
    }
};

inline bool IsSanitizedBuild()
{
#ifdef BRIM_SANITIZED_BUILD
    return true;
#else
    return false;
#endif
}

// Decides the bounds for a case from what `seen` saw, and says which and why.
inline TimingBounds BoundsFor(const MachineWatch::Seen& seen, const char* what)
{
    char machine[200];
    std::snprintf(machine, sizeof machine, "threads waited for a core %.0f%% of the case, %.0f%% in its worst second (%s), up to %d runnable on %d cores",
                  seen.waitingShare * 100, seen.worstSecondShare * 100,
                  seen.pressureKnown ? "CPU pressure" : "runnable threads sampled", seen.mostRunnable, seen.cores);
    TimingBounds b;
    if (IsSanitizedBuild())
        b.why = std::string("sanitizer build (timing there measures the instrumentation); ") + machine;
    else if (seen.contended())
        b.why = std::string("busy machine: ") + machine;
    else
        b.why = std::string("idle machine: ") + machine;
    b.tight = !IsSanitizedBuild() && !seen.contended();
    if (!b.tight) {
        b.breakMs = TimingBounds::kStallMs;
        b.extraLateMs = TimingBounds::kStallMs;
    }
    std::printf("[ bounds   ] %s: %s -> a break of %d ms at most, %d ms later than idle at most\n", what, b.why.c_str(),
                b.breakMs, b.extraLateMs);
    std::fflush(stdout);
    return b;
}
