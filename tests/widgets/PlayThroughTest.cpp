// A whole game as a pupil plays it, on the sample house as the build installs
// it (the content compiler's database and set file, the media library's
// pictures and sounds): start-up (settings, resource check, title screen), a
// new pupil, the walk through the house with the scene view's buttons clicked
// through its window, hot spots lit and clicked with the mouse (a container
// switched, an information box read, a better appliance chosen), the computer
// and back, Exit, a second visit with the password typed in other capitals,
// and the teacher removing the pupil with the master password. The database
// is checked after each visit.
#include "content/compiler/HouseCompiler.h"
#include "content/media/MediaBuilder.h"
#include "engine/app/GameFlow.h"
#include "engine/app/WinMain.h"
#include "engine/base/Globals.h"
#include "engine/base/MasterPassword.h"
#include "engine/base/Settings.h"
#include "engine/media/cSoundMgr.h"
#include "engine/media/cSprite.h"
#include "engine/model/Database.h"
#include "engine/model/cSet.h"
#include "engine/model/cShot.h"
#include "engine/view/ResourcePicture.h"
#include "engine/view/ShotView.h"
#include "frontend/choosers/SelectObject.h"
#include "frontend/infobox/InfoBox.h"
#include "frontend/title/Splash.h"
#include "support/GameDriver.h"
#include "support/SampleHouseDriver.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <optional>

using namespace gamedriver;

namespace {

const QString kKate = QStringLiteral("Kate");
const QString kKatesPassword = QStringLiteral("Secret Word");
const QString kMasterPassword = QStringLiteral("Teacher1");

// The backdrop on the scene view is the picture `file` of Graphics/.
bool ShowsBackdrop(const QString& file)
{
    return TheShotView().DisplayView()->picture() == LoadResourcePicture(QStringLiteral("graphics\\") + file);
}

// The container's state and object in the set's memory; -1 and "none" when
// the set holds no such container.
int StateInMemory(const QString& container)
{
    const cContainer* found = gCurrSet ? gCurrSet->FindContainer(container) : nullptr;
    return found ? found->M_CurrentState : -1;
}
QString ObjectInMemory(const QString& container)
{
    const cContainer* found = gCurrSet ? gCurrSet->FindContainer(container) : nullptr;
    return found ? found->M_CurrentObject : QStringLiteral("none");
}

bool ShowsReleased(const ImagePair& pair) { return !pair.element[0]->isHidden() && pair.element[1]->isHidden(); }

// The file of the looped sound that is current, empty when none is: no sound
// at all, or one that plays once.
QString CurrentLoop(const FakeSoundBackend& sounds)
{
    const int16_t current = SoundMgr().Controls().nCurrent;
    if (current < 0 || !SoundMgr().IsLooped(current))
        return {};
    return QFileInfo(sounds.opened.at(current)).fileName();
}

// The current looped sound ends and its device reports it: the sound is
// played again from the start when it is still the current one.
bool PlaysOnAfterItsEnd(FakeSoundBackend& sounds)
{
    const int16_t current = SoundMgr().Controls().nCurrent;
    sounds.finish(current);
    return SoundMgr().Controls().nCurrent == current && sounds.mode(current) == WaveMode::Playing;
}

// The point of the picture nearest to hot spot `name` that lies on no hot
// spot, so that no tip shows there, in the scene view window's pixels.
QPoint NearestPointWithoutATip(const QString& name)
{
    const auto hs = gCurrShot->HotSpot(HotSpotIndex(name));
    const QPoint centre(hs->nX + hs->nWidth / 2, hs->nY + hs->nHeight / 2);
    const QSize picture = TheShotView().DisplayView()->size();
    std::optional<QPoint> nearest;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            const QPoint here(x, y);
            if (gCurrSet->CheckHotSpots(int16_t(x), int16_t(y)) < 0
                && (!nearest || (here - centre).manhattanLength() < (*nearest - centre).manhattanLength()))
                nearest = here;
        }
    }
    return TheShotView().DisplayView()->mapTo(&TheShotView(), nearest.value_or(QPoint()));
}

} // namespace

class PlayThroughTest : public QObject {
    Q_OBJECT

private slots:
    void aPupilsVisitsToTheSampleHouseFromFirstLoginToRemoval()
    {
        SampleHouseGame game;
        FakePrompts& prompts = game.prompts;
        FakeSoundBackend& sounds = game.sounds;
        SampleHouse& sample = game.sample;
        QVERIFY2(sample.media.ok, qPrintable(sample.media.error));
        QVERIFY(StoreMasterPassword(kMasterPassword));

        Main();
        QVERIFY(TitleShown());
        QVERIFY(prompts.shown.empty());
        gDatabasePath = sample.DatabaseFolder(); // the house lives outside the program's folder

        // First visit: a new pupil, straight into the hall of the default house.
        QueueNewPupil(kKate, kKatesPassword);
        PressStart();
        QVERIFY2(prompts.shown.empty(), qPrintable(prompts.texts().join(u'|')));
        QCOMPARE(gUserName, kKate);
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall"));
        QVERIFY(TheShotView().isVisible());
        QVERIFY(!TitleShown());
        QCOMPARE(TextShown(), QStringLiteral("The front hall"));
        QVERIFY(ShowsBackdrop(QStringLiteral("Hall_LightOn.bmp")));
        QCOMPARE(gScore, int16_t(100)); // the default house
        QCOMPARE(TheShotView().Score()->text(), QStringLiteral("100"));
        const int32_t kateId = gUserID;

        // The walk: right through the living room to the kitchen, with a
        // click for each arrow.
        ClickThroughWindow(TheShotView().btnRight());
        QCOMPARE(CurrentShotName(), QStringLiteral("LivingRoom"));
        ClickThroughWindow(TheShotView().btnRight());
        QCOMPARE(CurrentShotName(), QStringLiteral("Kitchen"));
        QCOMPARE(PlaysOf(sounds, QStringLiteral("Click.wav")), 2);
        QCOMPARE(TextShown(), QStringLiteral("The kitchen"));

        // The dishwasher's chooser opens on the old dishwasher; two steps right
        // is the efficient one, which OK keeps.
        HoverOver(QStringLiteral("Dishwasher"));
        QCOMPARE(TheShotView().nCurrHS, int16_t(HotSpotIndex(QStringLiteral("Dishwasher"))));
        QCOMPARE(TextShown(), QStringLiteral("The dishwasher: click to choose how the dishes get washed."));
        QString offered;
        QString chosen;
        WhenShown(SelectObject::instance(), [&] {
            SelectObject& chooser = SelectObject::instance();
            offered = chooser.ObjectName()->text();
            QTest::mouseClick(chooser.btnRight(), Qt::LeftButton);
            QTest::mouseClick(chooser.btnRight(), Qt::LeftButton);
            chosen = chooser.ObjectName()->text();
            QTest::mouseClick(chooser.btnOK(), Qt::LeftButton);
        });
        int16_t scoreBefore = gScore;
        ClickHere(QStringLiteral("Dishwasher"));
        QVERIFY(!SelectObject::instance().isVisible());
        QCOMPARE(offered, QStringLiteral("Old Dishwasher"));
        QCOMPARE(chosen, QStringLiteral("Efficient Dishwasher"));
        QCOMPARE(ObjectInMemory(QStringLiteral("dishwasher")), chosen);
        QVERIFY2(gScore < scoreBefore, qPrintable(QStringLiteral("score %1 after %2").arg(gScore).arg(scoreBefore)));
        QVERIFY(!gClockPaused);

        // Back left to the hall.
        ClickThroughWindow(TheShotView().btnLeft());
        QCOMPARE(CurrentShotName(), QStringLiteral("LivingRoom"));
        ClickThroughWindow(TheShotView().btnLeft());
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall"));
        QVERIFY(ShowsReleased(TheShotView().btnLeft()));

        // The thermostat turned down, then the hall light switched off: each
        // click toggles its container, and each good change lowers the score.
        HoverOver(QStringLiteral("Thermostat"));
        QCOMPARE(TextShown(), QStringLiteral("The thermostat: click to change the temperature setting."));
        scoreBefore = gScore;
        ClickHere(QStringLiteral("Thermostat"));
        QCOMPARE(StateInMemory(QStringLiteral("thermostat")), 0);
        QVERIFY2(gScore < scoreBefore, qPrintable(QStringLiteral("score %1 after %2").arg(gScore).arg(scoreBefore)));
        // The click script changed the scene; the hot spot under the pointer is lit again.
        QCOMPARE(TheShotView().nCurrHS, int16_t(HotSpotIndex(QStringLiteral("Thermostat"))));

        HoverOver(QStringLiteral("HallSwitch"));
        QCOMPARE(TextShown(), QStringLiteral("A light switch: click to turn the light on or off."));
        scoreBefore = gScore;
        const int switches = PlaysOf(sounds, QStringLiteral("Switch.wav"));
        ClickHere(QStringLiteral("HallSwitch"));
        QCOMPARE(PlaysOf(sounds, QStringLiteral("Switch.wav")), switches + 1); // the light switch's own sound
        QVERIFY(ShowsBackdrop(QStringLiteral("Hall_LightOff.bmp")));
        QCOMPARE(StateInMemory(QStringLiteral("halllight")), 0);
        QVERIFY2(gScore < scoreBefore, qPrintable(QStringLiteral("score %1 after %2").arg(gScore).arg(scoreBefore)));
        QCOMPARE(TheShotView().Score()->text(), QString::number(gScore));
        const int16_t scoreAfterChanges = gScore;

        // The front door's information box, read and closed with OK.
        HoverOver(QStringLiteral("FrontDoor"));
        QString title;
        QString body;
        WhenShown(InfoBox::instance(), [&] {
            title = InfoBox::instance().Title()->text();
            body = InfoBox::instance().Content()->toPlainText();
            QTest::mouseClick(InfoBox::instance().btnOK(), Qt::LeftButton);
        });
        ClickHere(QStringLiteral("FrontDoor"));
        QVERIFY(!InfoBox::instance().isVisible());
        QCOMPARE(title, QStringLiteral("Draughts"));
        QVERIFY2(body.startsWith(QStringLiteral("Gaps around doors and windows")), qPrintable(body));
        QVERIFY(!gClockPaused);
        QCOMPARE(gScore, scoreAfterChanges);

        // Play time runs in the hall; a few seconds of it.
        const float timeBefore = gElapsedTime;
        for (int second = 0; second < 3; ++second)
            TheShotView().ElapsedTime_Timer();
        QVERIFY(gElapsedTime > timeBefore);

        // Into the computer and back to the hall.
        ClickThroughWindow(TheShotView().btnComputer());
        QCOMPARE(CurrentShotName(), QStringLiteral("Computer"));
        ClickThroughWindow(TheShotView().btnComputer());
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall"));

        // Left once more, to the study, and out.
        ClickThroughWindow(TheShotView().btnLeft());
        QCOMPARE(CurrentShotName(), QStringLiteral("Study"));
        const int16_t studyShot = gCurrShotNum;
        ClickThroughWindow(TheShotView().btnExit());
        QVERIFY(TitleShown());
        QVERIFY(!gDB);
        const float playedTime = gElapsedTime;
        {
            const auto db = sample.Open();
            Recordset kate = db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), kateId}});
            QVERIFY(!kate.IsEOF());
            QCOMPARE(kate.Int16(QStringLiteral("Current Shot")), studyShot);
            QVERIFY(kate.Single(QStringLiteral("ElapsedTime")) > 0);
            QCOMPARE(kate.Single(QStringLiteral("ElapsedTime")), playedTime);
            Recordset containers = db->OpenTable(QStringLiteral("UserContainers"), {{QStringLiteral("User ID"), kateId}});
            QCOMPARE(containers.RecordCount(), db->OpenTable(QStringLiteral("Containers")).RecordCount());
            const auto stored = [&](const char* container, const char* field) {
                return db->OpenTable(QStringLiteral("UserContainers"),
                                     {{QStringLiteral("User ID"), kateId}, {QStringLiteral("Container"), QString::fromLatin1(container)}})
                    .Value(QString::fromLatin1(field));
            };
            QCOMPARE(stored("Thermostat", "CurrentState").toInt(), 0);
            QCOMPARE(stored("HallLight", "CurrentState").toInt(), 0);
            QCOMPARE(stored("KitchenLight", "CurrentState").toInt(), 1); // not touched
            QCOMPARE(stored("Dishwasher", "CurrentObject").toString(), QStringLiteral("Efficient Dishwasher"));
        }

        // Second visit: the password in other capitals; the pupil is back in
        // the study with the time and the changes of the first visit.
        QueueLogin(kKate, kKatesPassword.toUpper());
        PressStart();
        QVERIFY2(prompts.shown.empty(), qPrintable(prompts.texts().join(u'|')));
        QCOMPARE(gUserID, kateId);
        QCOMPARE(gElapsedTime, playedTime);
        QCOMPARE(CurrentShotName(), QStringLiteral("Study"));
        QCOMPARE(gScore, scoreAfterChanges);
        QCOMPARE(StateInMemory(QStringLiteral("halllight")), 0);
        QCOMPARE(ObjectInMemory(QStringLiteral("dishwasher")), QStringLiteral("Efficient Dishwasher"));
        ClickThroughWindow(TheShotView().btnExit());
        QVERIFY(TitleShown());

        // The teacher removes the pupil: the master password is asked for, masked.
        prompts.type(kMasterPassword.toLower());
        QueueRemovePupilThenCancel(kKate);
        PressStart();
        QCOMPARE(prompts.inputPrompts, QStringList {QStringLiteral("Please enter Master Password")});
        QVERIFY(TitleShown());
        {
            const auto db = sample.Open();
            QVERIFY(db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), kateId}}).IsEOF());
            QVERIFY(db->OpenTable(QStringLiteral("UserContainers"), {{QStringLiteral("User ID"), kateId}}).IsEOF());
        }
    }

    // Each room's looped sound stays current from the room's refresh on and
    // plays again each time it ends, whatever the sprites of the rooms walked
    // through before had played: twice round the house, with a wash run in
    // the laundry on the way, then the kitchen tap turned off.
    void eachRoomsOwnLoopKeepsPlayingWhileThePupilStays()
    {
        SampleHouseGame game;
        FakeSoundBackend& sounds = game.sounds;
        QVERIFY2(game.sample.media.ok, qPrintable(game.sample.media.error));
        Main();
        gDatabasePath = game.sample.DatabaseFolder();
        QueueNewPupil(QStringLiteral("Lee"), QStringLiteral("pw"));
        PressStart();
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall"));

        // The new pupil's house: both taps and the sprinkler running, the fan on.
        const std::pair<QString, QString> ring[] = {
            {QStringLiteral("LivingRoom"), QString()},        {QStringLiteral("Kitchen"), QStringLiteral("Water.wav")},
            {QStringLiteral("Laundry"), QString()},           {QStringLiteral("Basement"), QString()},
            {QStringLiteral("Garage"), QString()},            {QStringLiteral("Yard"), QStringLiteral("Water.wav")},
            {QStringLiteral("Bathroom"), QStringLiteral("Water.wav")}, {QStringLiteral("Bedroom"), QStringLiteral("FanHum.wav")},
            {QStringLiteral("Study"), QString()},             {QStringLiteral("Hall"), QString()},
        };
        for (int round = 1; round <= 2; ++round) {
            for (const auto& [room, loop] : ring) {
                ClickThroughWindow(TheShotView().btnRight());
                QCOMPARE(CurrentShotName(), room);
                QCOMPARE(CurrentLoop(sounds), loop);
                if (!loop.isEmpty())
                    QVERIFY2(PlaysOnAfterItsEnd(sounds), qPrintable(room));
                if (room == QStringLiteral("Laundry")) {
                    // A wash: the drum turns once with the water sound, which stops with it.
                    HoverOver(QStringLiteral("WasherDoor"));
                    ClickHere(QStringLiteral("WasherDoor"));
                    QCOMPARE(CurrentLoop(sounds), QStringLiteral("Water.wav"));
                    const auto drum = gCurrSet->GetSpriteByName(QStringLiteral("washerdrum"));
                    for (int frame = 0; frame < drum->nNumFrames; ++frame)
                        TheShotView().SpriteTimer_Timer(drum->nNumber);
                    QCOMPARE(CurrentLoop(sounds), QString());
                }
            }
        }

        // With the kitchen tap off, the fridge's hum is the kitchen's loop.
        ClickThroughWindow(TheShotView().btnRight());
        ClickThroughWindow(TheShotView().btnRight());
        QCOMPARE(CurrentShotName(), QStringLiteral("Kitchen"));
        HoverOver(QStringLiteral("Tap"));
        ClickHere(QStringLiteral("Tap"));
        QCOMPARE(CurrentLoop(sounds), QStringLiteral("FridgeHum.wav"));
        QVERIFY(PlaysOnAfterItsEnd(sounds));
        QVERIFY2(game.prompts.shown.empty(), qPrintable(game.prompts.texts().join(u'|')));
    }

    // Wrapping the basement's pipes: the confirmation stays in the text window
    // while the pointer rests on them, through the hot spot lit again after
    // the click and the hover ticks after it; in a later game, with the pipes
    // wrapped from the start, a click says they are.
    void theWrappedPipesConfirmationStaysInSight()
    {
        SampleHouseGame game;
        QVERIFY2(game.sample.media.ok, qPrintable(game.sample.media.error));
        const auto dialog = [&](const char* name) {
            const Recordset row = game.sample.Open()->OpenTable(QStringLiteral("Dialogs"), {{QStringLiteral("Name"), QString::fromLatin1(name)}});
            return row.IsEOF() ? QString() : row.Text(QStringLiteral("Text"));
        };
        const QString wrapped = dialog("PipesWrapped");
        const QString alreadyWrapped = dialog("PipesAlreadyWrapped");
        QVERIFY(!wrapped.isEmpty() && !alreadyWrapped.isEmpty());
        Main();
        gDatabasePath = game.sample.DatabaseFolder();
        QueueNewPupil(QStringLiteral("Ada"), QStringLiteral("pw"));
        PressStart();
        for (int room = 0; room < 4; ++room)
            ClickThroughWindow(TheShotView().btnRight());
        QCOMPARE(CurrentShotName(), QStringLiteral("Basement"));

        HoverOver(QStringLiteral("Pipes"));
        ClickHere(QStringLiteral("Pipes"));
        QCOMPARE(StateInMemory(QStringLiteral("pipeinsulation")), 1);
        QVERIFY(ShowsBackdrop(QStringLiteral("Basement_PipesWrapped.bmp")));
        for (int tick = 0; tick < 3; ++tick) {
            HoverOver(QStringLiteral("Pipes"));
            QCOMPARE(TextShown(), wrapped);
        }

        ClickThroughWindow(TheShotView().btnExit());
        QueueLogin(QStringLiteral("Ada"), QStringLiteral("pw"));
        PressStart();
        QCOMPARE(CurrentShotName(), QStringLiteral("Basement"));
        HoverOver(QStringLiteral("Pipes"));
        ClickHere(QStringLiteral("Pipes"));
        HoverOver(QStringLiteral("Pipes"));
        QCOMPARE(TextShown(), alreadyWrapped);
        QCOMPARE(StateInMemory(QStringLiteral("pipeinsulation")), 1);
        QVERIFY2(game.prompts.shown.empty(), qPrintable(game.prompts.texts().join(u'|')));
    }

    // The TV's picture is the same on every channel: the line under the
    // picture alone tells which one is on. After a click on the remote the
    // remote is lit again, and the line shows its tip while the pointer stays
    // there. How to play and the video's help tell the pupil to move the
    // pointer off the remote; done so, the line names the channel.
    void theVideosChannelIsReadWithThePointerOffTheRemote()
    {
        SampleHouseGame game;
        QVERIFY2(game.sample.media.ok, qPrintable(game.sample.media.error));
        QString remoteTip;
        {
            const auto db = game.sample.Open();
            const QString guides[] = {
                db->OpenTable(QStringLiteral("InfoBoxes"), {{QStringLiteral("Name"), QStringLiteral("HowToPlay")}}).Text(QStringLiteral("Text")),
                db->OpenTable(QStringLiteral("Containers"), {{QStringLiteral("Name"), QStringLiteral("RillmarshVideo")}})
                    .Text(QStringLiteral("Help Text")),
            };
            for (const QString& guide : guides)
                QVERIFY2(guide.contains(QLatin1String("move the pointer off the remote")), qPrintable(guide));
            remoteTip = db->OpenTable(QStringLiteral("Dialogs"), {{QStringLiteral("Name"), QStringLiteral("RemoteTip")}}).Text(QStringLiteral("Text"));
        }
        Main();
        gDatabasePath = game.sample.DatabaseFolder();
        QueueNewPupil(QStringLiteral("Max"), QStringLiteral("pw"));
        PressStart();
        ClickThroughWindow(TheShotView().btnRight());
        QCOMPARE(CurrentShotName(), QStringLiteral("LivingRoom"));
        QCOMPARE(StateInMemory(QStringLiteral("tv")), 1); // on in the new pupil's house

        HoverOver(QStringLiteral("Remote"));
        ClickHere(QStringLiteral("Remote"));
        QCOMPARE(StateInMemory(QStringLiteral("rillmarshvideo")), 1);
        HoverOver(QStringLiteral("Remote"));
        QCOMPARE(TextShown(), remoteTip);

        QTest::mouseMove(TheShotView().windowHandle(), NearestPointWithoutATip(QStringLiteral("Remote")));
        TheShotView().GameClock_Timer();
        QCOMPARE(TextShown(), QStringLiteral("You are watching The Brimhollow Video"));
        QVERIFY2(game.prompts.shown.empty(), qPrintable(game.prompts.texts().join(u'|')));
    }

    // A hot spot that the shot on show lacks fails the case, with a failure
    // that names the shot and the hot spot, instead of reaching past the list.
    void theDriverFailsTheCaseOnAHotSpotTheShotLacks()
    {
        CloseGameAtEnd closeGame;
        auto set = std::make_shared<cSet>();
        const auto hall = set->Shot(set->AddShot(QStringLiteral("Hall")));
        hall->HotSpot(hall->AddHotSpot(10, 10, 50, 50))->sName = QStringLiteral("Door");
        gCurrSet = set;
        gCurrShot = hall;
        QEXPECT_FAIL("", "the hall has no hot spot Window", Continue);
        HoverOver(QStringLiteral("Window"));
        QEXPECT_FAIL("", "the hall has no hot spot Window", Continue);
        ClickHere(QStringLiteral("Window"));
    }
};

QTEST_MAIN(PlayThroughTest)
#include "PlayThroughTest.moc"
