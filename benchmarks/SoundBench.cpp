// What the sound path costs a school computer: the processor time of this
// process and of the sound server together, per second of real time, and how
// often this process's threads wake, while a room plays nothing, a loop, a
// tune, or both through the real audio output.
//
// Three references, measured on the same server and sink:
//  - no output: this process with no stream open, and the server idle;
//  - pacat: the sound server's own player writing silence with the game's
//    stream (its format, rate, channels and buffer), the least any stream of
//    that buffer costs;
//  - FluidSynth alone: the game's music device rendering the same tune at
//    real-time pace into a mixer that no stream plays, the least any output
//    of that tune costs.
// Each case reports its cost above "no output" and that cost against pacat's
// ("times_pacat"), the music cases also once the synthesizer's own cost is
// taken off ("times_pacat_beyond_fluidsynth"), and the wake-ups a second of
// this process against pacat's ("wakeups_times_pacat"). Time and wake-ups
// are taken from each thread's scheduler account
// (/proc/<pid>/task/*/schedstat: the nanoseconds it ran and the times it was
// put on a processor), which counts every nanosecond a thread ran, where the
// tick-based counts of /proc/<pid>/stat are 10 ms coarse.
//
// Each figure is the first quartile of short windows: now and then the sound
// server spends ten times its usual time per wake-up for several seconds on
// end, whoever plays (seen with pacat alone), and a mean or even a median
// would charge that to whichever case it fell in.
//
// Run it where a PulseAudio server plays to an output nothing else uses (the
// test command's private null sink is one); each case lasts about 30 s.
#include "content/media/SoundEffects.h"
#include "content/media/Tunes.h"
#include "content/media/Wav.h"
#include "engine/base/Globals.h"
#include "engine/base/SoundDevices.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/FluidMusicDevice.h"
#include "engine/media/cSoundMgr.h"

#include "NoMessages.h"
#include "tests/support/HandDrivenOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kWindows = 15;
constexpr int kWindowMilliseconds = 2000;
// Lets a stream just opened, or a tune just started, reach its steady state.
constexpr int kSettleMilliseconds = 1000;
// The synthesizer alone renders in stretches of about what a PulseAudio null
// sink asks of the game's stream at a time (30 ms at its 100 ms buffer).
constexpr int kRenderMilliseconds = 30;

void RunEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// What threads did, from their scheduler accounts.
struct Account {
    qint64 ranNs = 0;
    qint64 wakeups = 0; // the times a thread was put on a processor
};

// One thread's account, from its schedstat: run time, wait, times run.
Account ThreadAccount(const QString& schedstat)
{
    QFile stat(schedstat);
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QString fields = QString::fromLatin1(stat.readAll());
    return {fields.section(u' ', 0, 0).toLongLong(), fields.section(u' ', 2, 2).toLongLong()};
}

// The live threads of `pid` together.
Account ProcessAccount(qint64 pid)
{
    Account total;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const Account thread = ThreadAccount(tasks.filePath(task + QStringLiteral("/schedstat")));
        total.ranNs += thread.ranNs;
        total.wakeups += thread.wakeups;
    }
    return total;
}

// The sound server's process, found through the peer of its socket: the
// server that this process's streams really go to, wherever it runs from.
std::optional<qint64> SoundServerPid()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    if (!pactl.waitForFinished(3000))
        return std::nullopt;
    QString address;
    for (const QString& line : QString::fromUtf8(pactl.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Server String: ")))
            address = line.mid(15).trimmed();
    if (address.startsWith(QStringLiteral("unix:")))
        address = address.mid(5);
    const QByteArray path = address.toLocal8Bit();
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    if (!address.startsWith(u'/') || path.size() >= qsizetype(sizeof where.sun_path))
        return std::nullopt;
    std::copy(path.begin(), path.end(), where.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    std::optional<qint64> pid;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0 &&
        getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
        pid = peer.pid;
    if (fd >= 0)
        close(fd);
    return pid;
}

// Percent of one core, and the player's wake-ups, over real time.
struct Cost {
    double player = 0; // this process, pacat, or the synthesizer's thread
    double server = 0;
    double wakeups = 0; // the player's, a second
    double total() const { return player + server; }
};

// A window of `milliseconds` of real time in which the player's and the
// server's accounts are read before and after.
Cost Measure(const std::function<Account()>& player, const std::function<Account()>& server, int milliseconds)
{
    const Account playerBefore = player(), serverBefore = server();
    QElapsedTimer clock;
    clock.start();
    RunEventsFor(milliseconds);
    const double elapsed = double(clock.nsecsElapsed());
    const Account playerAfter = player(), serverAfter = server();
    return {100 * double(playerAfter.ranNs - playerBefore.ranNs) / elapsed,
            100 * double(serverAfter.ranNs - serverBefore.ranNs) / elapsed,
            1e9 * double(playerAfter.wakeups - playerBefore.wakeups) / elapsed};
}

Cost Measure(qint64 player, qint64 server, int milliseconds)
{
    return Measure([player] { return ProcessAccount(player); }, [server] { return ProcessAccount(server); },
                   milliseconds);
}

// The window at the first quartile of total cost.
Cost Quartile(std::vector<Cost> windows)
{
    const auto quartile = windows.begin() + qsizetype(windows.size() / 4);
    std::nth_element(windows.begin(), quartile, windows.end(),
                     [](const Cost& a, const Cost& b) { return a.total() < b.total(); });
    return *quartile;
}

Cost QuartileCost(qint64 player, qint64 server)
{
    std::vector<Cost> windows;
    for (int i = 0; i < kWindows; ++i)
        windows.push_back(Measure(player, server, kWindowMilliseconds));
    return Quartile(windows);
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The kitchen's loop and the longest tune, in a resource folder of their own.
struct SoundFolder {
    SoundFolder()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Audio"));
        Write(dir.filePath(QStringLiteral("Audio/Water.wav")), media::encodeWav(media::runningWaterLoop()));
        const std::vector<media::Tune> tunes = media::allTunes();
        const media::Tune& tune = *std::max_element(tunes.begin(), tunes.end(), [](const auto& a, const auto& b) {
            return a.song.lengthSeconds() < b.song.lengthSeconds();
        });
        tuneFile = tune.fileName;
        tuneMilliseconds = qint64(tune.song.lengthSeconds() * 1000);
        Write(tunePath(), tune.song.encode());
        gResourcePath = dir.path() + QStringLiteral("/");
    }
    QString tunePath() const { return dir.filePath(QStringLiteral("Audio/") + tuneFile); }
    QTemporaryDir dir;
    QString tuneFile;
    qint64 tuneMilliseconds = 0;
};

// Measures the windows of a case while the tune plays from its start, or
// none plays: the tune starts again before it would end within a window, and
// the case settles after its start and after each start of the tune.
std::vector<Cost> WindowsOverTune(const SoundFolder& folder, bool music, const std::function<void()>& startTune,
                                  const std::function<Cost()>& measureWindow)
{
    std::vector<Cost> windows;
    QElapsedTimer tune;
    for (int i = 0; i < kWindows; ++i) {
        const bool start =
            music && (!tune.isValid() || tune.elapsed() + kWindowMilliseconds > folder.tuneMilliseconds);
        if (start) {
            startTune();
            tune.start();
        }
        if (i == 0 || start)
            RunEventsFor(kSettleMilliseconds);
        windows.push_back(measureWindow());
    }
    return windows;
}

void Report(benchmark::State& state, const Cost& cost)
{
    state.counters["process_percent"] = cost.player;
    state.counters["server_percent"] = cost.server;
    state.counters["total_percent"] = cost.total();
    state.counters["wakeups_per_second"] = cost.wakeups;
}

std::optional<qint64> ServerOrSkip(benchmark::State& state)
{
    const std::optional<qint64> server = SoundServerPid();
    if (!server)
        state.SkipWithError("no local PulseAudio server found through pactl");
    return server;
}

// pacat plays silence from /dev/zero as the game's stream plays: the same
// sample format, rate, channels and buffer; like the game's, its buffer sets
// the stream's target length and has the server adjust its latency to it.
std::optional<Cost> MeasurePacat(qint64 server)
{
    QProcess pacat;
    pacat.setStandardInputFile(QStringLiteral("/dev/zero"));
    pacat.start(QStringLiteral("pacat"),
                {QStringLiteral("--raw"), QStringLiteral("--format=s16ne"),
                 QStringLiteral("--rate=%1").arg(PulseClient::kSampleRate),
                 QStringLiteral("--channels=%1").arg(PulseClient::kChannels),
                 QStringLiteral("--latency-msec=%1").arg(AudioOutput::kBufferMilliseconds)});
    if (!pacat.waitForStarted(3000))
        return std::nullopt;
    RunEventsFor(kSettleMilliseconds);
    const Cost cost = QuartileCost(pacat.processId(), server);
    const bool ran = pacat.state() == QProcess::Running;
    pacat.kill();
    pacat.waitForFinished(3000);
    return ran ? std::optional(cost) : std::nullopt;
}

// A thread of its own mixes a mixer at real-time pace, as the server's
// requests would, until it is destroyed.
class PacedMixing {
public:
    explicit PacedMixing(AudioMixer& mixer) : m_thread([this, &mixer] { run(mixer); })
    {
        m_schedstat = m_threadSchedstat.get_future().get();
    }
    ~PacedMixing()
    {
        m_stop = true;
        m_thread.join();
    }
    PacedMixing(const PacedMixing&) = delete;
    PacedMixing& operator=(const PacedMixing&) = delete;

    Account account() const { return ThreadAccount(m_schedstat); }

private:
    void run(AudioMixer& mixer)
    {
        m_threadSchedstat.set_value(QStringLiteral("/proc/self/task/%1/schedstat").arg(gettid()));
        constexpr qint64 frames = qint64(AudioOutput::kSampleRate) * kRenderMilliseconds / 1000;
        std::vector<float> out(frames * AudioMixer::kOutputChannels);
        std::vector<AudioMixer::End> ended;
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        while (!m_stop) {
            for (qint64 done = 0; done < frames;)
                done += mixer.mix(out.data() + done * AudioMixer::kOutputChannels, frames - done, ended);
            ended.clear();
            next.tv_nsec += long(kRenderMilliseconds) * 1000000;
            next.tv_sec += next.tv_nsec / 1000000000;
            next.tv_nsec %= 1000000000;
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
    }

    std::promise<QString> m_threadSchedstat;
    QString m_schedstat;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The game's own music device, with its soundfont and settings, plays the
// tune the music cases play, through the same windows; only the thread that
// renders it is counted.
std::optional<Cost> MeasureFluidSynthAlone()
{
    const SoundFolder folder;
    // No stream: the device renders only when the paced thread mixes.
    HandDrivenOutput output;
    FluidMusicDevice music(output, QStringLiteral(BRIM_SOUNDFONT));
    if (!music.available())
        return std::nullopt;
    bool played = true;
    PacedMixing mixing(output.mixer());
    const std::vector<Cost> windows = WindowsOverTune(
        folder, true,
        [&] { played = played && music.open(folder.tunePath()) && music.play() == IMusicDevice::Start::Playing; },
        [&] { return Measure([&] { return mixing.account(); }, [] { return Account{}; }, kWindowMilliseconds); });
    music.shutdown();
    return played ? std::optional(Quartile(windows)) : std::nullopt;
}

// Each reference is measured once, at the first case that needs it, and
// before any case opens the game's output; the case that reports it and the
// rooms weighed against it share that one figure.
Cost NoOutputReference(qint64 server)
{
    static const Cost cost = QuartileCost(getpid(), server);
    return cost;
}

std::optional<Cost> PacatReference(qint64 server)
{
    static const std::optional<Cost> cost = MeasurePacat(server);
    return cost;
}

std::optional<Cost> FluidSynthFloor()
{
    static const std::optional<Cost> cost = MeasureFluidSynthAlone();
    return cost;
}

void BM_NoOutput(benchmark::State& state)
{
    const auto server = ServerOrSkip(state);
    if (!server)
        return;
    for (auto _ : state)
        Report(state, NoOutputReference(*server));
}

void BM_PacatSilence(benchmark::State& state)
{
    const auto server = ServerOrSkip(state);
    if (!server)
        return;
    for (auto _ : state) {
        const std::optional<Cost> cost = PacatReference(*server);
        if (!cost) {
            state.SkipWithError("pacat did not play");
            break;
        }
        Report(state, *cost);
    }
}

void BM_FluidSynthAlone(benchmark::State& state)
{
    for (auto _ : state) {
        const std::optional<Cost> cost = FluidSynthFloor();
        if (!cost) {
            state.SkipWithError("FluidSynth did not play the tune (is the soundfont installed?)");
            break;
        }
        state.counters["fluidsynth_percent"] = cost->player;
    }
}

enum class Playing { Nothing, Loop, Music, Both };

bool PlaysMusic(Playing playing) { return playing == Playing::Music || playing == Playing::Both; }

Cost MeasureRoom(qint64 server, Playing playing, const SoundFolder& folder)
{
    cSoundMgr& sound = SoundMgr();
    sound.Init();
    sound.LoadSound(QStringLiteral("Water.wav"), QStringLiteral("Water"));
    if (playing == Playing::Loop || playing == Playing::Both)
        sound.PlayLocal(QStringLiteral("Water"), 0, true);
    const std::vector<Cost> windows = WindowsOverTune(
        folder, PlaysMusic(playing), [&] { sound.PlayMidi(folder.tuneFile); },
        [server] { return Measure(getpid(), server, kWindowMilliseconds); });
    sound.MusicDevice().stop();
    sound.MusicDevice().close();
    sound.UnloadSounds();
    return Quartile(windows);
}

void RunRoom(benchmark::State& state, Playing playing)
{
    const auto server = ServerOrSkip(state);
    if (!server)
        return;
    const Cost noOutput = NoOutputReference(*server);
    const std::optional<Cost> pacat = PacatReference(*server);
    if (!pacat) {
        state.SkipWithError("pacat did not play");
        return;
    }
    const std::optional<Cost> fluidSynth = PlaysMusic(playing) ? FluidSynthFloor() : Cost{};
    if (!fluidSynth) {
        state.SkipWithError("FluidSynth did not play the tune (is the soundfont installed?)");
        return;
    }
    SoundFolder folder;
    NoMessages noMessages;
    SetPrompts(&noMessages);
    for (auto _ : state) {
        const Cost cost = MeasureRoom(*server, playing, folder);
        Report(state, cost);
        const double path = cost.total() - noOutput.total();
        const double pacatPath = pacat->total() - noOutput.server;
        state.counters["above_no_output_percent"] = path;
        state.counters["times_pacat"] = pacatPath > 0 ? path / pacatPath : 0;
        state.counters["wakeups_times_pacat"] = pacat->wakeups > 0 ? cost.wakeups / pacat->wakeups : 0;
        if (PlaysMusic(playing)) {
            state.counters["fluidsynth_percent"] = fluidSynth->player;
            state.counters["times_pacat_beyond_fluidsynth"] =
                pacatPath > 0 ? (path - fluidSynth->player) / pacatPath : 0;
        }
    }
    SetPrompts(nullptr);
}

void BM_RoomWithNothingPlaying(benchmark::State& state) { RunRoom(state, Playing::Nothing); }
void BM_RoomWithALoop(benchmark::State& state) { RunRoom(state, Playing::Loop); }
void BM_RoomWithMusic(benchmark::State& state) { RunRoom(state, Playing::Music); }
void BM_RoomWithALoopAndMusic(benchmark::State& state) { RunRoom(state, Playing::Both); }

BENCHMARK(BM_NoOutput)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PacatSilence)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_FluidSynthAlone)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RoomWithNothingPlaying)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RoomWithALoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RoomWithMusic)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RoomWithALoopAndMusic)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
