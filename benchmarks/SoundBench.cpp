// What the sound path costs a school computer: the processor time of this
// process and of the sound server together, per second of real time, while a
// room plays nothing, a loop, a tune, or both through the real audio output.
//
// Two references, measured on the same server and sink:
//  - no output: this process with no stream open, and the server idle;
//  - pacat: the sound server's own player writing silence with the same
//    buffer as the game's output, the least any stream of that buffer costs.
// Each case reports its cost above "no output" and that cost against pacat's
// ("times_pacat"). Time is taken from each thread's scheduler account
// (/proc/<pid>/task/*/schedstat), which counts every nanosecond a thread ran,
// where the tick-based counts of /proc/<pid>/stat are 10 ms coarse.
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
#include "engine/media/cSoundMgr.h"

#include "NoMessages.h"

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
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kWindows = 15;
constexpr int kWindowMilliseconds = 2000;
// Lets a stream just opened, or a tune just started, reach its steady state.
constexpr int kSettleMilliseconds = 1000;

void RunEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Nanoseconds that the live threads of `pid` have run.
qint64 RunNs(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            total += QString::fromLatin1(stat.readAll()).section(u' ', 0, 0).toLongLong();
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

// Percent of one core, over real time.
struct Cost {
    double player = 0; // this process, or pacat
    double server = 0;
    double total() const { return player + server; }
};

Cost Measure(qint64 player, qint64 server, int milliseconds)
{
    const qint64 playerBefore = RunNs(player), serverBefore = RunNs(server);
    QElapsedTimer clock;
    clock.start();
    RunEventsFor(milliseconds);
    const double elapsed = double(clock.nsecsElapsed());
    return {100 * double(RunNs(player) - playerBefore) / elapsed, 100 * double(RunNs(server) - serverBefore) / elapsed};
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
        Write(dir.filePath(QStringLiteral("Audio/") + tuneFile), tune.song.encode());
        gResourcePath = dir.path() + QStringLiteral("/");
    }
    QTemporaryDir dir;
    QString tuneFile;
    qint64 tuneMilliseconds = 0;
};

void Report(benchmark::State& state, const Cost& cost)
{
    state.counters["process_percent"] = cost.player;
    state.counters["server_percent"] = cost.server;
    state.counters["total_percent"] = cost.total();
}

std::optional<qint64> ServerOrSkip(benchmark::State& state)
{
    const std::optional<qint64> server = SoundServerPid();
    if (!server)
        state.SkipWithError("no local PulseAudio server found through pactl");
    return server;
}

Cost MeasureNoOutput(qint64 server) { return QuartileCost(getpid(), server); }

// pacat plays silence from /dev/zero with the game's buffer and format.
std::optional<Cost> MeasurePacat(qint64 server)
{
    QProcess pacat;
    pacat.setStandardInputFile(QStringLiteral("/dev/zero"));
    pacat.start(QStringLiteral("pacat"),
                {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                 QStringLiteral("--rate=%1").arg(AudioOutput::kSampleRate), QStringLiteral("--channels=2"),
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

// The references, measured once, at the first case that needs them; before
// any case opens the game's output.
struct References {
    Cost noOutput, pacat;
};

const std::optional<References>& TheReferences(qint64 server)
{
    static const std::optional<References> references = [server]() -> std::optional<References> {
        const Cost noOutput = MeasureNoOutput(server);
        const std::optional<Cost> pacat = MeasurePacat(server);
        if (!pacat)
            return std::nullopt;
        return References{noOutput, *pacat};
    }();
    return references;
}

void BM_NoOutput(benchmark::State& state)
{
    const auto server = ServerOrSkip(state);
    if (!server)
        return;
    for (auto _ : state)
        Report(state, MeasureNoOutput(*server));
}

void BM_PacatSilence(benchmark::State& state)
{
    const auto server = ServerOrSkip(state);
    if (!server)
        return;
    for (auto _ : state) {
        const std::optional<Cost> cost = MeasurePacat(*server);
        if (!cost) {
            state.SkipWithError("pacat did not play");
            break;
        }
        Report(state, *cost);
    }
}

enum class Playing { Nothing, Loop, Music, Both };

Cost MeasureRoom(qint64 server, Playing playing, const SoundFolder& folder)
{
    cSoundMgr& sound = SoundMgr();
    sound.Init();
    sound.LoadSound(QStringLiteral("Water.wav"), QStringLiteral("Water"));
    if (playing == Playing::Loop || playing == Playing::Both)
        sound.PlayLocal(QStringLiteral("Water"), 0, true);
    const bool music = playing == Playing::Music || playing == Playing::Both;
    std::vector<Cost> windows;
    QElapsedTimer tune;
    for (int i = 0; i < kWindows; ++i) {
        // The tune starts again before it would end within the window.
        const bool startTune =
            music && (!tune.isValid() || tune.elapsed() + kWindowMilliseconds > folder.tuneMilliseconds);
        if (startTune) {
            sound.PlayMidi(folder.tuneFile);
            tune.start();
        }
        if (i == 0 || startTune)
            RunEventsFor(kSettleMilliseconds);
        windows.push_back(Measure(getpid(), server, kWindowMilliseconds));
    }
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
    const std::optional<References>& references = TheReferences(*server);
    if (!references) {
        state.SkipWithError("pacat did not play");
        return;
    }
    SoundFolder folder;
    NoMessages noMessages;
    SetPrompts(&noMessages);
    for (auto _ : state) {
        const Cost cost = MeasureRoom(*server, playing, folder);
        Report(state, cost);
        const double path = cost.total() - references->noOutput.total();
        const double pacatPath = references->pacat.total() - references->noOutput.server;
        state.counters["above_no_output_percent"] = path;
        state.counters["times_pacat"] = pacatPath > 0 ? path / pacatPath : 0;
    }
    SetPrompts(nullptr);
}

void BM_RoomWithNothingPlaying(benchmark::State& state) { RunRoom(state, Playing::Nothing); }
void BM_RoomWithALoop(benchmark::State& state) { RunRoom(state, Playing::Loop); }
void BM_RoomWithMusic(benchmark::State& state) { RunRoom(state, Playing::Music); }
void BM_RoomWithALoopAndMusic(benchmark::State& state) { RunRoom(state, Playing::Both); }

BENCHMARK(BM_NoOutput)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PacatSilence)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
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
