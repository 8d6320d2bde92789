// Opening each activity of the in-game computer (its Init and its first
// paint) on the sample house, next to a refresh of the Computer shot that the
// pupil sees behind it, in the same run.
#include "activities/CleanAir/Comp_CleanAir.h"
#include "activities/HomeCheckup/Comp_HomeCheckup.h"
#include "activities/HowAmIDoing/Comp_HowAmIDoing.h"
#include "content/compiler/HouseCompiler.h"
#include "content/media/MediaBuilder.h"
#include "engine/app/GameParts.h"
#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"
#include "engine/model/Database.h"
#include "engine/model/cShot.h"
#include "engine/script/ComputerCommands.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ShotRefresh.h"
#include "engine/view/ShotView.h"

#include "NoMessages.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The sample house installed in a temporary folder, a new pupil logged in
// and the Computer shot on show in the scene view window.
struct SampleGame {
    SampleGame()
    {
        const QString database = folder.path() + QStringLiteral("/Database/");
        gResourcePath = folder.path() + QStringLiteral("/Resources/");
        gDatabasePath = database;
        const house::InstallReport report =
            house::InstallHouse(QStringLiteral(BRIM_SOURCE_DIR "/content/house.json"), database);
        const media::BuildResult pictures = media::writeResources(gResourcePath);
        if (!pictures.ok)
            qFatal("The sample house's pictures: %s", qPrintable(pictures.error));
        gDB = std::make_shared<Database>(database + house::kDatabaseFileName);
        Recordset users = gDB->OpenTable(QStringLiteral("Users"));
        users.AddNew();
        users.SetValue(QStringLiteral("User Name"), QStringLiteral("Bench"));
        users.SetValue(QStringLiteral("Password"), QStringLiteral("x"));
        gUserID = int32_t(users.Update());
        gDB->Run(QStringLiteral("Make New User"), {{QStringLiteral("User ID"), gUserID}});
        gDefaultStateCount = gDB->Open(QStringLiteral("ContainerDefaulStateADR")).Int16(QStringLiteral("CountOfName"));
        gDefaultADRSum = gDB->Open(QStringLiteral("ContainerDefaultObjectlADR")).Int16(QStringLiteral("SumOfADR"));
        TheShotView().show();
        GotoSet(report.setFile);
        GotoShot(QStringLiteral("computer"));
        if (!gCurrShot || gCurrShot->sName() != QLatin1String("Computer"))
            qFatal("The sample house has no Computer shot");
    }

    QTemporaryDir folder;
};

void BM_RefreshComputerShot(benchmark::State& state)
{
    for (auto _ : state)
        RefreshVisualElements(*gCurrShot, true);
}
BENCHMARK(BM_RefreshComputerShot)->Unit(benchmark::kMicrosecond);

// The item's command (which closes the activity open before) and the
// window's first paint.
void OpenActivity(benchmark::State& state, const QString& item, QWidget& window)
{
    for (auto _ : state) {
        ComputerCommand(item);
        window.repaint();
    }
    ComputerShutdown();
}

void BM_OpenHowAmIDoing(benchmark::State& state)
{
    OpenActivity(state, QStringLiteral("howamidoing"), Comp_HowAmIDoing::instance());
}
BENCHMARK(BM_OpenHowAmIDoing)->Unit(benchmark::kMicrosecond);

void BM_OpenCleanAir(benchmark::State& state)
{
    OpenActivity(state, QStringLiteral("cleanair"), Comp_CleanAir::instance());
}
BENCHMARK(BM_OpenCleanAir)->Unit(benchmark::kMicrosecond);

void BM_OpenHomeCheckup(benchmark::State& state)
{
    OpenActivity(state, QStringLiteral("homecheckup"), Comp_HomeCheckup::instance());
}
BENCHMARK(BM_OpenHomeCheckup)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallGameParts();
    NoMessages noMessages;
    SetPrompts(&noMessages);
    {
        SampleGame game;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        gCurrShot.reset();
        gCurrSet.reset();
        gDB.reset();
    }
    return 0;
}
