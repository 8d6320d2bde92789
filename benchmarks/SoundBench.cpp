// What the sound path costs while it plays: the whole process's CPU and the
// main thread's wake-ups per second, with the kitchen tap's looped "Water"
// and a tune playing through the real audio output, against the same sound
// manager idle (its output open, nothing playing). Each run lasts a few
// seconds of real time; run it where there is an audio output.
#include "content/media/SoundEffects.h"
#include "content/media/Tunes.h"
#include "content/media/Wav.h"
#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"

#include "NoMessages.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kSeconds = 4;

struct Usage {
    double cpuSeconds = 0;  // every thread of the process
    long mainSwitches = 0;  // the calling thread's context switches
};

Usage Now()
{
    rusage self{}, thread{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_THREAD, &thread);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconds(self.ru_utime) + seconds(self.ru_stime), thread.ru_nvcsw + thread.ru_nivcsw};
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The kitchen's loop and the first tune, in a resource folder of their own.
struct SoundFolder {
    SoundFolder()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Audio"));
        Write(dir.filePath(QStringLiteral("Audio/Water.wav")), media::encodeWav(media::runningWaterLoop()));
        const media::Tune tune = media::allTunes().front();
        tuneFile = tune.fileName;
        Write(dir.filePath(QStringLiteral("Audio/") + tuneFile), tune.song.encode());
        gResourcePath = dir.path() + QStringLiteral("/");
    }
    QTemporaryDir dir;
    QString tuneFile;
};

void RunFor(benchmark::State& state, bool playing)
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        state.SkipWithError("no audio output");
        return;
    }
    NoMessages noMessages;
    SetPrompts(&noMessages);
    SoundFolder folder;
    cSoundMgr& sound = SoundMgr();
    sound.Init();
    sound.LoadSound(QStringLiteral("Water.wav"), QStringLiteral("Water"));
    if (playing) {
        sound.PlayLocal(QStringLiteral("Water"), 0, true);
        sound.PlayMidi(folder.tuneFile);
    }
    double cpu = 0, switches = 0;
    for (auto _ : state) {
        const Usage before = Now();
        QEventLoop loop;
        QTimer::singleShot(kSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const Usage after = Now();
        cpu += after.cpuSeconds - before.cpuSeconds;
        switches += double(after.mainSwitches - before.mainSwitches);
    }
    const double seconds = double(kSeconds) * double(state.iterations());
    state.counters["cpu_percent_of_a_core"] = 100 * cpu / seconds;
    state.counters["main_thread_wakeups_per_s"] = switches / seconds;
    sound.UnloadSounds();
    SetPrompts(nullptr);
}

void BM_SoundIdle(benchmark::State& state) { RunFor(state, false); }
void BM_SoundLoopAndMusic(benchmark::State& state) { RunFor(state, true); }

BENCHMARK(BM_SoundIdle)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SoundLoopAndMusic)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
