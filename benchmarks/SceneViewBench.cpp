// The scene view at rest: one hover tick when nothing changes, and the
// process's CPU use while the window sits idle with its timers running.
#include "BenchmarkShotView.h"
#include "engine/app/GameParts.h"
#include "engine/base/Globals.h"
#include "engine/model/cSet.h"
#include "engine/view/ShotView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <sys/resource.h>

// Every allocation of the program is counted, so that a benchmark can show
// that a step allocates nothing.
namespace {
size_t gAllocations = 0;
}

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kHotSpots = 19; // as many as the authoring mode lets a shot hold

// A shot of hot spots in a row, 30 pixels apart, each with a rollover line.
void buildShot()
{
    auto set = std::make_shared<cSet>();
    auto shot = set->Shot(set->AddShot(QStringLiteral("Hall")));
    shot->m_bGoElapsedTime = kFlagTrue;
    for (int i = 0; i < kHotSpots; ++i) {
        auto hs = shot->HotSpot(shot->AddHotSpot(int16_t(10 + 30 * i), 100, 20, 20));
        hs->sName = QStringLiteral("spot%1").arg(i);
        hs->sRolloverEvent = QStringLiteral("showdialogstring over spot%1").arg(i);
    }
    gCurrSet = set;
    set->CurrShot = 0;
    gCurrShot = shot;
}

QPoint restingPlace(int64_t where)
{
    switch (where) {
    case 0:
        return {5, 5}; // on no hot spot: every rectangle is tried
    case 1:
        return {20, 110}; // on the first
    default:
        return {10 + 30 * (kHotSpots - 1) + 10, 110}; // on the last
    }
}

void BM_HoverTickNothingChanges(benchmark::State& state)
{
    buildShot();
    ShotView& view = TheShotView();
    const QPoint at = restingPlace(state.range(0));
    view.DisplayView_MouseMove(0, 0, float(at.x()), float(at.y()));
    view.GameClock_Timer(); // lights what is under the mouse
    const int16_t lit = view.nCurrHS;

    const size_t allocationsBefore = gAllocations;
    for (auto _ : state)
        view.GameClock_Timer();
    state.counters["allocations_per_tick"] =
        benchmark::Counter(double(gAllocations - allocationsBefore) / double(state.iterations()));
    if (view.nCurrHS != lit)
        state.SkipWithError("the lit hot spot changed");
    ResetGlobals();
}
BENCHMARK(BM_HoverTickNothingChanges)->ArgName("resting_on")->Arg(0)->Arg(1)->Arg(2);

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The game's steady state between clicks: the window shown with a backdrop,
// the mouse resting on a hot spot, the hover test (75 ms), the meter and the
// clock (1000 ms) running; the meter at the default house's speed (score 100,
// 133 ms) or at its fastest (score 115 and above, 8 ms). Reports the process's
// CPU time over wall time, in percent of one core.
void BM_IdleSceneView(benchmark::State& state)
{
    buildShot();
    ShotView& view = TheShotView();
    QImage backdrop(632, 390, QImage::Format_RGB32);
    backdrop.fill(Qt::darkGreen);
    view.DisplayView()->setPicture(backdrop);
    view.show();
    view.Form_Activate();
    view.SetScore(int16_t(state.range(1)));
    view.SetGameClockEnabled(true);
    const QPoint at = restingPlace(1);
    view.DisplayView_MouseMove(0, 0, float(at.x()), float(at.y()));
    QApplication::processEvents();

    const int seconds = int(state.range(0));
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        const double before = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        loop.exec();
        wall += double(clock.nsecsElapsed()) / 1e9;
        cpu += cpuSeconds() - before;
    }
    state.counters["cpu_percent_of_one_core"] = benchmark::Counter(100.0 * cpu / wall);
    state.counters["clock_seconds_counted"] = benchmark::Counter(double(gElapsedTime) * 86400.0);
    view.SetGameClockEnabled(false);
    view.hide();
    ResetGlobals();
}
BENCHMARK(BM_IdleSceneView)
    ->ArgNames({"seconds", "score"})
    ->Args({10, 100})
    ->Args({10, 115})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallGameParts();
    CreateShotViewForBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
