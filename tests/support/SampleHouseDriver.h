#pragma once
// The sample house as the build installs it (the content compiler's database
// and set file, the media library's pictures and sounds) in a temporary
// folder, and a pupil's hand on the scene view window: the picture buttons
// and the hot spots clicked through the window, with the hover timer ticking
// on the way as it does when a pupil moves the mouse.
#include "content/compiler/HouseCompiler.h"
#include "content/media/MediaBuilder.h"
#include "engine/app/WinMain.h"
#include "engine/base/Globals.h"
#include "engine/base/Settings.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/Database.h"
#include "engine/model/cSet.h"
#include "engine/model/cShot.h"
#include "engine/view/ShotView.h"
#include "frontend/title/Splash.h"
#include "support/FakePrinter.h"
#include "support/GameDriver.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

namespace gamedriver {

// Database/ from content/house.json, Resources/ drawn by the media library.
class SampleHouse {
public:
    SampleHouse()
    {
        house::InstallHouse(QStringLiteral(BRIM_SOURCE_DIR "/content/house.json"), DatabaseFolder());
        media = media::writeResources(ResourceFolder());
    }

    // Both end with "/", as gDatabasePath and gResourcePath do.
    QString DatabaseFolder() const { return m_dir.path() + QStringLiteral("/Database/"); }
    QString ResourceFolder() const { return m_dir.path() + QStringLiteral("/Resources/"); }
    QString DatabaseFile() const { return DatabaseFolder() + house::kDatabaseFileName; }
    std::unique_ptr<Database> Open() const
    {
        return std::make_unique<Database>(DatabaseFolder() + house::kDatabaseFileName);
    }

    media::BuildResult media;

private:
    QTemporaryDir m_dir;
};

// A click on a scene-view button through the window, at the button's
// centre: the press reaches the released picture, the release the pressed one.
// The pointer gets there first and the hover timer ticks on the way: a press
// anywhere on the window fires the hot spot that is still lit.
inline void ClickThroughWindow(const ImagePair& pair)
{
    ShotView& view = TheShotView();
    const QPoint at = pair.element[0]->mapTo(&view, pair.element[0]->rect().center());
    QTest::mouseMove(view.windowHandle(), at);
    view.GameClock_Timer();
    QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, {}, at);
}

// The index of the hot spot `name` in the shot on show; -1 when it has none.
inline int HotSpotIndex(const QString& name)
{
    for (int i = 0; gCurrShot && i < gCurrShot->NumHotSpots(); ++i) {
        if (gCurrShot->HotSpot(i)->sName == name)
            return i;
    }
    return -1;
}

inline QString CurrentShotName() { return gCurrShot ? gCurrShot->sName() : QString(); }

// The logged-in pupil's state of `container` as the database holds it.
inline int StoredState(const SampleHouse& sample, const QString& container)
{
    return sample.Open()
        ->OpenTable(QStringLiteral("UserContainers"), {{QStringLiteral("User ID"), gUserID}, {QStringLiteral("Container"), container}})
        .Int16(QStringLiteral("CurrentState"));
}

// A point of hot spot `name` where the hover test finds it (its centre unless
// a hot spot before it covers that), in the scene view window's pixels. When
// the shot on show has no such hot spot the case fails, naming it, and there
// is no point.
inline std::optional<QPoint> HotSpotInWindow(const QString& name)
{
    const int index = HotSpotIndex(name);
    if (index < 0) {
        QTest::qFail(qPrintable(QStringLiteral("The shot \"%1\" on show has no hot spot \"%2\".").arg(CurrentShotName(), name)),
                     __FILE__, __LINE__);
        return std::nullopt;
    }
    const auto hs = gCurrShot->HotSpot(index);
    QPoint scene(hs->nX + hs->nWidth / 2, hs->nY + hs->nHeight / 2);
    for (int y = hs->nY + 1; gCurrSet->CheckHotSpots(int16_t(scene.x()), int16_t(scene.y())) != index && y < hs->nY + hs->nHeight; y += 3) {
        for (int x = hs->nX + 1; x < hs->nX + hs->nWidth; x += 3) {
            if (gCurrSet->CheckHotSpots(int16_t(x), int16_t(y)) == index) {
                scene = QPoint(x, y);
                break;
            }
        }
    }
    return TheShotView().DisplayView()->mapTo(&TheShotView(), scene);
}

// The pointer moved over hot spot `name`, then one tick of the hover timer.
inline void HoverOver(const QString& name)
{
    if (const auto at = HotSpotInWindow(name)) {
        QTest::mouseMove(TheShotView().windowHandle(), *at);
        TheShotView().GameClock_Timer();
    }
}

// A click on the hot spot the pointer rests on, through the window; the
// hot spot the last hover tick lit is the one that fires.
inline void ClickHere(const QString& name)
{
    if (const auto at = HotSpotInWindow(name)) {
        QTest::mousePress(TheShotView().windowHandle(), Qt::LeftButton, {}, *at);
        QTest::mouseRelease(TheShotView().windowHandle(), Qt::LeftButton, {}, *at);
    }
}

inline void PressStart() { ClickPictureButton(Splash::instance(), "btnStart"); }

inline bool TitleShown() { return Splash::existing() && Splash::existing()->isVisible(); }
inline QString TextShown() { return TheShotView().Text(); }

// Closes whatever game the case leaves behind, also after a failed check,
// while the fake sound backend still stands.
struct CloseGameAtEnd {
    ~CloseGameAtEnd()
    {
        if (ShotViewLoaded())
            TheShotView().hide();
        SoundMgr().UnloadSounds();
        ResetGlobals();
    }
};

// Everything a game on the sample house needs and leaves behind, before the
// program starts: the case starts it, after any setting of its own.
struct SampleHouseGame {
    SampleHouseGame()
    {
        ResetGlobals();
        // The scene view of an earlier case stays loaded, and with it the play mode.
        if (ShotViewLoaded())
            gPlayMode = 1;
        QVERIFY(Settings::Write(QStringLiteral("ResourcePath"), sample.ResourceFolder()));
    }
    TemporarySettings settings;
    FakePrompts prompts;
    FakeSoundBackend sounds;
    FakePrinter printer;
    CatchProgramEnd programEnd;
    SampleHouse sample;
    CloseGameAtEnd closeGame;
};

// The same with the program started and the title screen up.
struct SampleHouseSession : SampleHouseGame {
    SampleHouseSession()
    {
        Main();
        gDatabasePath = sample.DatabaseFolder(); // the house lives outside the program's folder
    }
};

// The logged-in pupil's `field` of the Users row as the database holds it.
inline QVariant StoredPupilValue(const SampleHouse& sample, const QString& field)
{
    return sample.Open()->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), gUserID}}).Value(field);
}

} // namespace gamedriver
