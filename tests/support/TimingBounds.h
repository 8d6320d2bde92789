#pragma once
// How strictly a test on the real audio output may judge time, decided moment
// by moment by how long the sound itself was held up.
//
// What a listener hears passes through two processes: the game's output
// thread ("Audio output") mixes what the sound server asks for, and the
// server's threads ask for it, take it and render it. The server holds the
// output's buffer (100 ms) ahead of the listener, so the sound breaks off only
// where that path was held up for a good part of it, in one of two ways:
// - one of its threads waited for a core. The kernel counts for every thread
//   the time it waited on a run queue (/proc/<pid>/task/<tid>/schedstat,
//   second field), and adds each wait as it ends: a thread held back 80 ms
//   shows 80 ms more at once.
// - a core stopped running altogether. The cores of a virtual machine are now
//   and then taken from it by its host; a thread on such a core is held up
//   while, as the kernel sees it, it runs or sleeps. A probe on every core
//   notices how late it wakes.
// A machine may be busy, every core taken and a load of 30, while neither
// happens to the sound, whose threads mostly run at real-time priority: the
// busy machine is then no excuse. A watch samples both every 50 ms, so that
// each silence is judged by what happened around it, not by the worst moment
// of a long case.
//
// Measured on 8 virtual cores at a load of 20-40 (other work, 24 spinning
// processes or a parallel build), while the kernel's CPU pressure counted
// 60-100% of nearly every second as waiting: the sound was held up less than
// 50 ms in 55-97% of the seconds of the loop cases (its threads' longest waits
// mostly 5-50 ms), and a core stopped for about 100 ms every second or two.
// Loops broke for 11-60 ms a few times a minute, each time where the sound had
// been held up 100 ms or more. With the server's main thread at nice 19 among
// 24 spinning processes, it waited 140-1000 ms at a time and the loop broke
// for up to 800 ms.
//
// Where the server's threads cannot be found, a case is judged by the whole
// machine's CPU pressure instead. A sanitizer build runs several times slower
// and is never held to the idle machine's timing: there the timing would
// measure the instrumentation.
#include "engine/media/AudioOutput.h"
#include "support/MonitorRecorder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The threads a sound passes through, and how long each waited for a core.
class SoundPathThreads {
public:
    SoundPathThreads() { findServer(); }

    bool serverFound() const { return !m_serverPids.empty(); }
    int threadsSeen() const { return static_cast<int>(m_last.size()); }

    // Nanoseconds all of them waited for a core since the last call; a thread
    // seen for the first time counts from now.
    qint64 waitedSinceLast()
    {
        if (!serversAlive())
            findServer();
        std::map<qint64, qint64> now;
        for (qint64 pid : m_serverPids)
            readWaits(pid, nullptr, now);
        readWaits(getpid(), "Audio output", now);
        return sumNewWaits(now, m_last);
    }

    // The same for this process's main thread alone.
    qint64 mainThreadWaitedSinceLast()
    {
        std::map<qint64, qint64> now;
        if (const auto waited = runDelayNs(getpid(), getpid()))
            now[getpid()] = *waited;
        return sumNewWaits(now, m_lastMain);
    }

private:
    qint64 sumNewWaits(const std::map<qint64, qint64>& now, std::map<qint64, qint64>& last)
    {
        qint64 waited = 0;
        for (const auto& [tid, total] : now) {
            const auto before = last.find(tid);
            if (before != last.end())
                waited += std::max<qint64>(0, total - before->second);
        }
        last = now;
        return waited;
    }

    // The run-queue waits of `pid`'s threads (those named `name`, or all).
    static void readWaits(qint64 pid, const char* name, std::map<qint64, qint64>& into)
    {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const qint64 tid = task.toLongLong();
            if (name && threadName(pid, tid) != name)
                continue;
            if (const auto waited = runDelayNs(pid, tid))
                into[tid] = *waited;
        }
    }

    static QByteArray threadName(qint64 pid, qint64 tid)
    {
        QFile comm(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(tid));
        return comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
    }

    static std::optional<qint64> runDelayNs(qint64 pid, qint64 tid)
    {
        QFile stat(QStringLiteral("/proc/%1/task/%2/schedstat").arg(pid).arg(tid));
        if (!stat.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QList<QByteArray> fields = stat.readAll().split(' ');
        if (fields.size() < 2)
            return std::nullopt;
        return fields[1].toLongLong();
    }

    bool serversAlive() const
    {
        return serverFound() && std::all_of(m_serverPids.begin(), m_serverPids.end(), [](qint64 pid) {
                   return QFile::exists(QStringLiteral("/proc/%1").arg(pid));
               });
    }

    // The server this process's audio goes to: the peer of its socket. A
    // server gone is looked for again at most once a second.
    void findServer()
    {
        const auto now = std::chrono::steady_clock::now();
        if (m_lookedFor && now - *m_lookedFor < std::chrono::seconds(1))
            return;
        m_lookedFor = now;
        m_serverPids.clear();
        const std::optional<qint64> peer = socketPeer(serverSocket());
        if (!peer)
            return;
        m_serverPids.push_back(*peer);
        // PipeWire's stand-in for PulseAudio only speaks its protocol; the
        // sound is rendered by the pipewire process of the same user.
        if (processName(*peer) == "pipewire-pulse")
            addProcessesNamed("pipewire", processOwner(*peer));
    }

    static std::string serverSocket()
    {
        for (const QByteArray& entry : qgetenv("PULSE_SERVER").split(' ')) {
            if (entry.startsWith("unix:"))
                return entry.mid(5).toStdString();
            if (entry.startsWith('/'))
                return entry.toStdString();
        }
        if (!qEnvironmentVariableIsEmpty("PULSE_RUNTIME_PATH"))
            return qgetenv("PULSE_RUNTIME_PATH").toStdString() + "/native";
        return qgetenv("XDG_RUNTIME_DIR").toStdString() + "/pulse/native";
    }

    static std::optional<qint64> socketPeer(const std::string& path)
    {
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        if (path.empty() || path.size() >= sizeof where.sun_path)
            return std::nullopt;
        std::copy(path.begin(), path.end(), where.sun_path);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        std::optional<qint64> pid;
        ucred peer{};
        socklen_t size = sizeof peer;
        if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0 &&
            getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0)
            pid = peer.pid;
        if (fd >= 0)
            close(fd);
        return pid;
    }

    static QByteArray processName(qint64 pid)
    {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        return comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
    }

    static uint processOwner(qint64 pid) { return QFileInfo(QStringLiteral("/proc/%1").arg(pid)).ownerId(); }

    void addProcessesNamed(const char* name, uint owner)
    {
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool isPid = false;
            const qint64 pid = entry.toLongLong(&isPid);
            if (isPid && processName(pid) == name && processOwner(pid) == owner)
                m_serverPids.push_back(pid);
        }
    }

    std::vector<qint64> m_serverPids;
    std::optional<std::chrono::steady_clock::time_point> m_lookedFor;
    std::map<qint64, qint64> m_last, m_lastMain; // thread -> its total wait when last read
};

// One real-time thread on each core that sleeps 10 ms at a time, as the
// sound's threads do between requests, and notes how late it wakes: how long
// a core stopped running altogether, which no thread's wait for a core shows.
class CoreStallProbes {
public:
    CoreStallProbes()
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &allowed))
                m_probes.emplace_back([this, core] { probe(core); });
        }
    }
    ~CoreStallProbes()
    {
        m_stop = true;
        for (std::thread& t : m_probes)
            t.join();
    }
    CoreStallProbes(const CoreStallProbes&) = delete;
    CoreStallProbes& operator=(const CoreStallProbes&) = delete;

    // The latest any probe woke since the last call, in ms.
    double worstLateSinceLastMs() { return double(m_worstLateUs.exchange(0)) / 1000; }

private:
    void probe(int core)
    {
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(core, &only);
        pthread_setaffinity_np(pthread_self(), sizeof only, &only);
        // Below the sound's own threads, which it must not delay.
        sched_param param{};
        param.sched_priority = 1;
        pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
        using Clock = std::chrono::steady_clock;
        auto wake = Clock::now();
        while (!m_stop) {
            wake += kPeriod;
            std::this_thread::sleep_until(wake);
            const auto now = Clock::now();
            const long long lateUs = std::chrono::duration_cast<std::chrono::microseconds>(now - wake).count();
            long long worst = m_worstLateUs.load();
            while (lateUs > worst && !m_worstLateUs.compare_exchange_weak(worst, lateUs)) {
            }
            if (now - wake > kPeriod)
                wake = now;
        }
    }

    static constexpr auto kPeriod = std::chrono::milliseconds(10);
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_worstLateUs{0};
    std::vector<std::thread> m_probes;
};

// Watches the sound's path, and the machine, from construction on.
class MachineWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Whose waits excuse lateness: the sound's path alone, or also this
    // process's main thread, for what the main thread is told.
    enum class Path { Sound, SoundAndMainThread };

    MachineWatch()
        : m_cores(std::max(1u, std::thread::hardware_concurrency()))
        , m_start(Clock::now())
        , m_sampler([this] { sample(); })
    {
    }
    ~MachineWatch()
    {
        m_stop = true;
        m_sampler.join();
    }
    MachineWatch(const MachineWatch&) = delete;
    MachineWatch& operator=(const MachineWatch&) = delete;

    struct Seen {
        double seconds = 0;           // how long the judged stretch was
        bool pathKnown = false;       // the sound server's threads were found
        int pathThreads = 0;          // the output's and the server's threads
        double longestWaitMs = 0;     // the path's wait for a core within 100 ms, at most
        double pathWaitedMs = 0;      // and in all
        double longestStallMs = 0;    // the longest a core was taken from the machine
        // The whole machine, for the record, and to judge by where the path is unknown.
        bool pressureKnown = false;
        double worstSecondShare = 0;  // some thread waited for a core this share of a second, at most
        int mostRunnable = 0;         // threads that could run at once, at most
        int cores = 1;

        // How long the sound may have been kept from running at once: a
        // stalled core and a wait for a core may follow one another.
        double heldUpMs() const { return longestWaitMs + longestStallMs; }
        // Whether that was long enough to break it off.
        bool contended() const
        {
            return pathKnown ? heldUpMs() >= kHeldUpMs : worstSecondShare >= kMachineContended;
        }
    };
    // Held up less than half the output's buffer, the sound never broke off
    // in the measurements above; from 100 ms on it could.
    static constexpr double kHeldUpMs = AudioOutput::kBufferMilliseconds / 2.0;
    // Without the path's own figures: a second in which threads waited for a
    // core this share of the time may hold up the sound server for tens of
    // milliseconds; on an idle machine it stays below a few percent.
    static constexpr double kMachineContended = 0.10;

    // What it saw from `from` to `to`, give or take a sample.
    Seen during(Clock::time_point from, Clock::time_point to, Path path = Path::Sound) const
    {
        std::lock_guard lock(m_mutex);
        Seen seen;
        seen.seconds = std::chrono::duration<double>(to - from).count();
        seen.pathKnown = m_pathKnown;
        seen.pathThreads = m_pathThreads;
        seen.cores = m_cores;
        double previousWaitMs = 0;
        std::vector<const Sample*> inWindow;
        for (const Sample& s : m_samples) {
            if (s.at >= from - kSamplePeriod && s.at <= to + kSamplePeriod)
                inWindow.push_back(&s);
        }
        for (const Sample* s : inWindow) {
            const double waitMs = s->pathWaitedMs + (path == Path::SoundAndMainThread ? s->mainWaitedMs : 0);
            seen.pathWaitedMs += waitMs;
            // Two samples: a wait of one thread that is told as the next begins.
            seen.longestWaitMs = std::max(seen.longestWaitMs, waitMs + previousWaitMs);
            seen.longestStallMs = std::max(seen.longestStallMs, s->stallMs);
            seen.mostRunnable = std::max(seen.mostRunnable, s->runnable);
            previousWaitMs = waitMs;
        }
        machineShare(inWindow, seen);
        return seen;
    }

    // What it saw over the sound heard from `from` to `to` of `recorder`. A
    // wait is told as it ends, close to the silence it causes, and the
    // recording is placed on the clock within tens of milliseconds: half a
    // second before and a quarter after is room enough.
    Seen around(const MonitorRecorder& recorder, qint64 from, qint64 to, Path path = Path::Sound) const
    {
        return during(recorder.timeOf(from) - kLeadIn, recorder.timeOf(to) + kAfter, path);
    }

    // What it saw from construction until now.
    Seen verdict(Path path = Path::Sound) const { return during(m_start, Clock::now(), path); }

    static constexpr auto kLeadIn = std::chrono::milliseconds(500);
    static constexpr auto kAfter = std::chrono::milliseconds(250);

private:
    static constexpr auto kSamplePeriod = std::chrono::milliseconds(50);

    struct Sample {
        Clock::time_point at;
        double pathWaitedMs;                  // since the sample before
        double mainWaitedMs;
        double stallMs;                       // the latest a probe woke since the sample before
        std::optional<double> pressureSeconds; // the kernel's running total, where it has one
        int runnable;
    };

    void sample()
    {
        // A sampler kept waiting would blur the waits of one moment into the next.
        sched_param param{};
        param.sched_priority = 1;
        pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
        SoundPathThreads path;
        path.waitedSinceLast();
        path.mainThreadWaitedSinceLast();
        while (true) {
            const Sample s{Clock::now(), double(path.waitedSinceLast()) / 1e6, double(path.mainThreadWaitedSinceLast()) / 1e6,
                           m_probes.worstLateSinceLastMs(), pressureTotalSeconds(), runnableNow()};
            {
                std::lock_guard lock(m_mutex);
                m_samples.push_back(s);
                m_pathKnown = path.serverFound();
                m_pathThreads = path.threadsSeen();
            }
            if (m_stop)
                return;
            std::this_thread::sleep_for(kSamplePeriod);
        }
    }

    // The share of the worst second in `samples` in which some thread of the
    // machine waited for a core: from the kernel's CPU pressure, or else how
    // often the threads that could run outnumbered the cores.
    void machineShare(const std::vector<const Sample*>& samples, Seen& seen) const
    {
        seen.pressureKnown = !samples.empty() && samples.front()->pressureSeconds.has_value();
        for (size_t first = 0, last = 0; last < samples.size(); ++last) {
            while (samples[last]->at - samples[first]->at > std::chrono::seconds(1))
                ++first;
            const double span = std::chrono::duration<double>(samples[last]->at - samples[first]->at).count();
            if (span < 0.2)
                continue;
            double share = 0;
            if (seen.pressureKnown) {
                share = (*samples[last]->pressureSeconds - *samples[first]->pressureSeconds) / span;
            } else {
                const auto outnumbered = std::count_if(samples.begin() + qsizetype(first), samples.begin() + qsizetype(last) + 1,
                                                       [this](const Sample* x) { return x->runnable > m_cores; });
                share = double(outnumbered) / double(last - first + 1);
            }
            seen.worstSecondShare = std::max(seen.worstSecondShare, std::clamp(share, 0.0, 1.0));
        }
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
    const Clock::time_point m_start;
    std::atomic<bool> m_stop{false};
    CoreStallProbes m_probes;
    mutable std::mutex m_mutex;
    std::vector<Sample> m_samples;
    bool m_pathKnown = false;
    int m_pathThreads = 0;
    std::thread m_sampler;
};

// What a moment demands of the output, as the machine allowed.
struct TimingBounds {
    bool tight = true;
    // The longest a sound that plays may fall silent. Where the sound was not
    // held up, 5 ms, so that a seam of 20 ms fails; otherwise 5 ms more than
    // it was held up. Never a stall's.
    int breakMs = kTightBreakMs;
    // How much later than on an idle machine a sound may be heard or its end
    // reported: as long as it was held up, where it was.
    int extraLateMs = 0;
    std::string why;

    static constexpr int kTightBreakMs = 5;
    static constexpr int kStallMs = 200;

    // The share of windows over `spanMs` that must be heard: all but one
    // where the path was not held up, all but a break's worth otherwise.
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

inline std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string Printed(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// What the watch saw, in words.
inline std::string Described(const MachineWatch::Seen& seen)
{
    const std::string path = seen.pathKnown
                                 ? Printed("the sound's %d threads waited for a core %.0f ms at most within 100 ms "
                                           "(%.0f ms in all over %.1f s), a core stalled %.0f ms at most",
                                           seen.pathThreads, seen.longestWaitMs, seen.pathWaitedMs, seen.seconds,
                                           seen.longestStallMs)
                                 : std::string("the sound server's threads not found");
    return path + Printed("; the machine's threads waited %.0f%% of its worst second (%s), up to %d runnable on %d cores",
                          seen.worstSecondShare * 100, seen.pressureKnown ? "CPU pressure" : "runnable threads sampled",
                          seen.mostRunnable, seen.cores);
}

// Decides the bounds for a moment from what the watch saw then, silently.
inline TimingBounds DecideBounds(const MachineWatch::Seen& seen)
{
    TimingBounds b;
    b.tight = !IsSanitizedBuild() && !seen.contended();
    if (IsSanitizedBuild())
        b.why = "sanitizer build (timing there measures the instrumentation)";
    else if (!seen.contended())
        b.why = "the sound was not held up";
    else
        b.why = seen.pathKnown ? "the sound was held up" : "busy machine";
    if (b.tight)
        return b;
    // A break as long as the hold-up that may have caused it, where the
    // path's own figures tell it.
    const int heldMs =
        seen.pathKnown && !IsSanitizedBuild() ? static_cast<int>(std::ceil(seen.heldUpMs())) : TimingBounds::kStallMs;
    b.extraLateMs = std::min(heldMs, TimingBounds::kStallMs);
    b.breakMs = std::min(TimingBounds::kTightBreakMs + heldMs, TimingBounds::kStallMs);
    return b;
}

// Decides the bounds for a case from what `seen` saw, and says which and why.
inline TimingBounds BoundsFor(const MachineWatch::Seen& seen, const char* what)
{
    const TimingBounds b = DecideBounds(seen);
    std::printf("[ bounds   ] %s: %s: %s -> a break of %d ms at most, %d ms later than idle at most\n", what, b.why.c_str(),
                Described(seen).c_str(), b.breakMs, b.extraLateMs);
    std::fflush(stdout);
    return b;
}

// How long the sound was held up in a moment, in words.
inline std::string HeldUp(const MachineWatch::Seen& seen)
{
    return Printed("held up %.0f ms (a wait for a core of %.0f ms, a core stalled %.0f ms)", seen.heldUpMs(),
                   seen.longestWaitMs, seen.longestStallMs);
}

// Holds every run of digital silence from `from` to `to` of the recording to
// the bound of its own moment (MachineWatch::around), and says which bounds it
// applied: second by second, where the sound was held up, the bound a silence
// there would have had, and each silence found with its own.
inline ::testing::AssertionResult NoSilenceLongerThanAllowed(const MonitorRecorder& recorder, const MachineWatch& watch,
                                                             qint64 from, qint64 to, const char* what)
{
    constexpr int kSilencesTold = 20;
    to = std::min(to, recorder.recorded());
    const qint64 second = MonitorRecorder::kRate;
    const auto at = [&](qint64 frame) { return double(frame - from) / double(second); };
    // Seconds in a row that were held up are told as one stretch, by its worst.
    int tight = 0, seconds = 0;
    std::string loose;
    std::optional<std::pair<qint64, MachineWatch::Seen>> stretch; // where it began, and its worst second
    const auto tellStretch = [&](qint64 end) {
        if (stretch)
            loose += Printed("\n[ bounds   ]   %.0f-%.0f s: %s, %s -> a break of %d ms at most", at(stretch->first), at(end),
                             DecideBounds(stretch->second).why.c_str(), HeldUp(stretch->second).c_str(),
                             DecideBounds(stretch->second).breakMs);
        stretch.reset();
    };
    for (qint64 start = from; start < to; start += second, ++seconds) {
        const qint64 end = std::min(start + second, to);
        const MachineWatch::Seen seen = watch.around(recorder, start, end);
        if (DecideBounds(seen).tight) {
            ++tight;
            tellStretch(start);
        } else if (!stretch) {
            stretch.emplace(start, seen);
        } else if (seen.heldUpMs() > stretch->second.heldUpMs()) {
            stretch->second = seen;
        }
    }
    tellStretch(to);
    std::printf("[ bounds   ] %s: %s; %d of %d seconds held to a break of %d ms at most%s\n", what,
                Described(watch.around(recorder, from, to)).c_str(), tight, seconds, TimingBounds::kTightBreakMs, loose.c_str());

    std::string failures;
    int told = 0, tooLong = 0;
    // A sound that plays rests on zero for a sample or two at most: a run of
    // a millisecond is worth telling even where it is allowed.
    for (const MonitorRecorder::Silence& silence : recorder.digitalSilences(from, to, MonitorRecorder::kRate / 1000)) {
        const MachineWatch::Seen seen = watch.around(recorder, silence.start, silence.end());
        const TimingBounds b = DecideBounds(seen);
        const bool fails = silence.ms() > b.breakMs;
        if (++told <= kSilencesTold)
            std::printf("[ bounds   ]   a silence of %.1f ms at %.2f s: %s, %s -> %d ms at most%s\n", silence.ms(),
                        at(silence.start), b.why.c_str(), HeldUp(seen).c_str(), b.breakMs, fails ? ": too long" : "");
        if (fails && ++tooLong <= kSilencesTold)
            failures += Printed("%sa silence of %.1f ms at %.2f s (%d ms allowed there)", failures.empty() ? "" : "; ",
                                silence.ms(), at(silence.start), b.breakMs);
    }
    if (told > kSilencesTold)
        std::printf("[ bounds   ]   and %d silences more\n", told - kSilencesTold);
    std::fflush(stdout);
    if (tooLong > 0)
        return ::testing::AssertionFailure() << what << ": " << tooLong << " silences too long: " << failures;
    return ::testing::AssertionSuccess();
}

// For a case on the real output that judges no time: says so, as every such
// case says which bound it applied.
inline void NoTimingBounds(const char* what, const char* because)
{
    std::printf("[ bounds   ] %s: none, %s\n", what, because);
    std::fflush(stdout);
}
