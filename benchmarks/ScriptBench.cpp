// RunScriptLine on typical lines of hot-spot scripts.
#include "engine/app/GameParts.h"
#include "engine/base/Globals.h"
#include "engine/model/cSet.h"
#include "engine/script/Script.h"
#include "engine/view/ShotView.h"

#include "BenchmarkShotView.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The lines measured. Each index is one case of BM_RunScriptLine, so a line added here adds a case
// through the DenseRange below.
const QStringList kLines = {
    QStringLiteral("showdialogstring Hello World"),
    QStringLiteral("if tv state 1"),
    QStringLiteral("if lamp holds bigscreentv"),
    QStringLiteral("sethotspot Door active"),
    QStringLiteral("playlocal Click"),
    QStringLiteral("goto shot Kitchen"),
    QStringLiteral("object"),
    QStringLiteral("endif"),
};

// Builds a set with two shots, thirteen hot spots in the shot at index 1 (spot0 to spot11, then
// "door") and four containers that each hold "Big Screen TV". It then makes the set current and
// shows shot 1, so the measured lines find shots, hot spots and containers to act on.
void buildHouse()
{
    auto set = std::make_shared<cSet>();
    set->AddShot(QStringLiteral("Hall"));
    set->AddShot(QStringLiteral("Kitchen"));
    for (int i = 0; i < 12; ++i)
        set->Shot(1)->HotSpot(set->Shot(1)->AddHotSpot(0, 0, 10, 10))->sName = QStringLiteral("spot%1").arg(i);
    set->Shot(1)->HotSpot(set->Shot(1)->AddHotSpot(0, 0, 10, 10))->sName = QStringLiteral("door");
    for (const char* name : {"TV", "Lamp", "Fridge", "Shower"}) {
        auto c = std::make_shared<cContainer>();
        c->M_Name = QString::fromLatin1(name);
        c->M_CurrentObject = QStringLiteral("Big Screen TV");
        set->AddContainer(c);
    }
    gCurrSet = set;
    set->ShowShot(1);
}

void BM_RunScriptLine(benchmark::State& state)
{
    buildHouse();
    // The case's argument picks the line, and the label puts that line's text in the report.
    const QString& line = kLines[int(state.range(0))];
    state.SetLabel(line.toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunScriptLine(line));
    state.SetItemsProcessed(state.iterations());
    // Each case builds its own house at its start, and the globals it filled are reset here before
    // the next case.
    ResetGlobals();
}
// One case per line: with eight lines, DenseRange(0, 7) registers arguments 0 to 7.
BENCHMARK(BM_RunScriptLine)->DenseRange(0, int(kLines.size()) - 1);

void BM_RunScript(benchmark::State& state)
{
    buildHouse();
    // All lines as one script, each ended by CR LF, the last one included.
    const QString script = kLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    for (auto _ : state)
        RunScript(script);
    // Items are counted as lines, eight per run of the script, so the rate compares with the
    // single-line cases.
    state.SetItemsProcessed(state.iterations() * kLines.size());
    ResetGlobals();
}
BENCHMARK(BM_RunScript);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QApplication and the shot view start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallGameParts();
    CreateShotViewForBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
