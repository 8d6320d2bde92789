// The music chooser in a running game on a small house, opened with the
// Stereo button: its look and place, the tunes each style plays (recorded by
// the fake music device), Off and OK, what lasts while the game goes on and
// what a new game starts afresh, and machines that cannot play the tunes.
#include "engine/app/GameFlow.h"
#include "engine/base/CdPrompt.h"
#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"
#include "engine/script/Users.h"
#include "engine/view/PictureControl.h"
#include "engine/view/ShotView.h"
#include "frontend/choosers/SelectMusic.h"
#include "support/GameDriver.h"
#include "support/SoundFiles.h"
#include "support/TestHouse.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

using namespace gamedriver;

namespace {

// The one pupil that init creates and every test logs in as through StartAGame.
const QString kAnna = QStringLiteral("Anna");
const QString kPassword = QStringLiteral("pw");

// These are the fifteen tune files that init writes into the resource folder's Audio folder, three
// per style. The tests expect the chooser to open exactly these file names, including the capitals
// of ROCK.
const char* const kTunes[] = {"ROCK1.mid", "ROCK2.mid", "ROCK3.mid", "Jazz1.mid", "Jazz2.mid", "Jazz3.mid",
    "Classical1.mid", "Classical2.mid", "Classical3.mid", "Soul1.mid", "Soul2.mid", "Soul3.mid", "Country1.mid",
    "Country2.mid", "Country3.mid"};

// Also notes whether the sound manager had the music device under its own
// control when the device was told to stop.
class MusicDevice : public FakeSoundBackend {
public:
    using FakeSoundBackend::stop;
    // The flag is read before the stop is passed on, so a test can tell whether this stop came
    // while the sound manager held the device directly.
    void stop() override
    {
        stoppedUnderDirectControl << SoundMgr().m_DirectControl;
        FakeSoundBackend::stop();
    }
    // Holds one entry per stop, in call order. The Off test clears it just before pressing Off, so
    // first() is Off's own stop.
    QList<bool> stoppedUnderDirectControl;
};

// The index is the style column of the data rows: 0 rock, 1 jazz, 2 classical, 3 soul, 4 country.
QList<QPushButton*> Styles(SelectMusic& c) { return {c.btnRock(), c.btnJazz(), c.btnClassical(), c.btnSoul(), c.btnCountry()}; }

} // namespace

// Each test gets a fresh house, prompt recorder and music device from init. Cleanup ends any
// running game before dropping them, in the reverse order of creation.
class SelectMusicTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testhouse::TestHouse> m_house;
    std::unique_ptr<FakePrompts> m_prompts;
    // Its music list records every command sent, in order, as strings such as "stop", "close",
    // "open <path>" and "play".
    std::unique_ptr<MusicDevice> m_sounds;

    // The game counts as started once gDB is set.
    void StartAGame()
    {
        StartGameAs(kAnna, kPassword);
        QVERIFY(gDB);
    }

    // Presses Stereo and runs `steps` in the open chooser, then presses OK
    // unless the steps closed it. False when no chooser showed.
    bool UseChooser(const std::function<void(SelectMusic&)>& steps)
    {
        // The Stereo button is a pair of pictures. element[0] takes the press, and the press swaps
        // the pictures, so element[1] is the one showing at release.
        const ImagePair& stereo = TheShotView().btnStereo();
        QTest::mousePress(stereo.element[0], Qt::LeftButton); // yields: queue the steps after it
        bool shown = false;
        // A zero-delay timer runs in whatever event loop is next. If the release opens the chooser
        // modally, that loop runs the steps while the chooser is up. If no chooser opens, the
        // timer fires in processEvents below, finds nothing visible and leaves shown false.
        QTimer::singleShot(0, [&] {
            SelectMusic* chooser = SelectMusic::existing();
            if (!chooser || !chooser->isVisible())
                return;
            shown = true;
            steps(*chooser);
            // Steps that closed the chooser themselves leave it hidden, so OK is pressed at most
            // once.
            if (chooser->isVisible())
                chooser->btnOK()->click();
        });
        QTest::mouseRelease(stereo.element[1], Qt::LeftButton);
        QCoreApplication::processEvents(); // the steps above are spent either way
        return shown;
    }

    // The tune files the music device was asked to open, in order.
    QStringList TunesOpened() const
    {
        // Only "open" commands count, and the folder is stripped from each. For example, "open
        // <resource>/Audio/Jazz1.mid" gives "Jazz1.mid", so the comparisons hold wherever the
        // house puts its files.
        QStringList tunes;
        for (const QString& command : m_sounds->music)
            if (command.startsWith(QStringLiteral("open ")))
                tunes << QFileInfo(command.mid(5)).fileName();
        return tunes;
    }

private slots:
    void init()
    {
        // Globals are reset first, so no game, activity flag or play mode from an earlier test
        // carries over.
        ResetGlobals();
        m_house = std::make_unique<testhouse::TestHouse>();
        m_prompts = std::make_unique<FakePrompts>();
        m_sounds = std::make_unique<MusicDevice>();
        // The paths must be set before the loop below, which builds each tune's path from
        // gResourcePath.
        gDatabasePath = m_house->DatabaseFolder();
        gResourcePath = m_house->ResourceFolder();
        // Every tune exists as a MIDI file before the game starts, so each open finds a readable
        // file unless a test marks tunes unreadable.
        for (const char* tune : kTunes)
            soundfiles::WriteFile(gResourcePath + QStringLiteral("Audio/") + QLatin1String(tune), soundfiles::MakeMidi());
        // The database is opened only to create the pupil and is closed again, so each test starts
        // with no game until StartAGame.
        gDB = m_house->Open();
        MakeNewUser(kAnna, kPassword);
        gDB.reset();
        gPlayMode = 1;
    }

    void cleanup()
    {
        // Only a running game is ended. Tests that end the game themselves leave gDB null here.
        if (gDB)
            EndGame();
        // Sounds are unloaded while the fake device still exists; it is reset two lines further
        // down.
        SoundMgr().UnloadSounds();
        ResetGlobals();
        m_sounds.reset();
        m_prompts.reset();
        m_house.reset();
    }

    void sitsOverTheSceneInTheScenesColoursWithItsButtonsAndTips()
    {
        // A 256-colour backdrop, whose colours the chooser takes.
        QImage hall(632, 390, QImage::Format_Indexed8);
        // The table has four colours, and fill(0) paints the whole picture in the first. The
        // chooser's backdrop is checked to use only table colours.
        hall.setColorTable({qRgb(200, 180, 120), qRgb(30, 30, 90), qRgb(240, 240, 230), qRgb(10, 10, 10)});
        hall.fill(0);
        QVERIFY(hall.save(m_house->Graphics(QStringLiteral("hall.bmp")), "BMP"));
        StartAGame();
        // The chooser's place is measured from the display view's global origin moved up and left
        // by 4 and 48. The expected (120, 83) below is relative to that point.
        const QPoint frame = TheShotView().DisplayView()->mapToGlobal(QPoint(0, 0)) - QPoint(4, 48);
        QPoint onFrame;
        QSize size;
        bool frameless = false, modal = false;
        // "not read" would show that the steps never ran; the check below expects an empty label.
        QString label = QStringLiteral("not read");
        QImage background;
        QList<QWidget*> tabOrder;
        const bool shown = UseChooser([&](SelectMusic& c) {
            onFrame = c.pos() - frame;
            size = c.size();
            frameless = c.windowFlags() & Qt::FramelessWindowHint;
            modal = c.isModal();
            label = c.CurrentSelection()->text();
            // Converting to RGB32 makes pixel() give colours rather than palette indexes, so they
            // can be compared with the hall's table.
            background = c.Background().convertToFormat(QImage::Format_RGB32);
            // Walks the focus chain from OK and keeps the first seven widgets that take Tab focus;
            // widgets without it are skipped. The order must be OK, then the five styles, then
            // Off.
            for (QWidget* w = c.btnOK(); tabOrder.size() < 7; w = w->nextInFocusChain())
                if (w->focusPolicy() & Qt::TabFocus)
                    tabOrder << w;
        });
        QVERIFY(shown);
        QCOMPARE(onFrame, QPoint(120, 83));
        QCOMPARE(size, QSize(320, 240));
        QVERIFY(frameless);
        QVERIFY(modal);
        QCOMPARE(label, QString());
        // Samples every 7th column of every 11th row. The alpha byte is forced to opaque to match
        // the qRgb table entries.
        for (int y = 0; y < background.height(); y += 11)
            for (int x = 0; x < background.width(); x += 7)
                QVERIFY2(hall.colorTable().contains(background.pixel(x, y) | 0xFF000000u), "a colour of the scene");

        // After OK the chooser still exists, hidden, so its buttons can be examined outside the
        // steps.
        SelectMusic& c = *SelectMusic::existing();
        QCOMPARE(tabOrder, (QList<QWidget*>{c.btnOK(), c.btnRock(), c.btnJazz(), c.btnClassical(), c.btnSoul(),
                               c.btnCountry(), c.btnOff()}));
        struct Button {
            QPushButton* button;
            QRect place;
            const char* tip;
        } buttons[] = {
            {c.btnOK(), {259, 168, 53, 64}, "Close Music Select"},
            {c.btnRock(), {18, 136, 116, 31}, "Play Rock"},
            {c.btnJazz(), {18, 168, 116, 31}, "Play Jazz"},
            {c.btnClassical(), {18, 201, 116, 31}, "Play Classical"},
            {c.btnSoul(), {139, 135, 116, 31}, "Play Soul"},
            {c.btnCountry(), {139, 168, 116, 31}, "Play Country"},
            {c.btnOff(), {139, 202, 116, 31}, "Turn Off Music"},
        };
        for (const Button& b : buttons) {
            QCOMPARE(b.button->geometry(), b.place);
            QCOMPARE(b.button->toolTip(), QString::fromLatin1(b.tip));
            // Off must be the default button and no other button may be.
            QCOMPARE(b.button->isDefault(), b.button == c.btnOff());
        }
        QLabel* selection = c.CurrentSelection();
        QCOMPARE(selection->geometry(), QRect(222, 103, 87, 19));
        QCOMPARE(selection->font().family(), QStringLiteral("Arial"));
        QCOMPARE(selection->font().pointSizeF(), 11.25);
        QVERIFY(selection->font().bold());
        QVERIFY(m_sounds->music.isEmpty()); // opening plays nothing
    }

    // While a computer activity is open, Stereo shows no chooser, creates none and raises no
    // prompt.
    void notWhileAComputerActivityIsOpen()
    {
        StartAGame();
        gComputerActivity = 1;
        QVERIFY(!UseChooser([](SelectMusic&) {}));
        QVERIFY(!SelectMusic::existing());
        QVERIFY(m_prompts->shown.empty());
    }

    void eachStyleKeepsItsOwnPlace()
    {
        StartAGame();
        QStringList labels;
        UseChooser([&](SelectMusic& c) {
            // Rock, Jazz, Rock: the second Rock gives Rock 2, so each style keeps its own count
            // and Jazz in between does not reset Rock's.
            for (QPushButton* style : {c.btnRock(), c.btnJazz(), c.btnRock()}) {
                style->click();
                labels << c.CurrentSelection()->text();
            }
        });
        QCOMPARE(TunesOpened(), (QStringList{"ROCK1.mid", "Jazz1.mid", "ROCK2.mid"}));
        QCOMPARE(labels, (QStringList{"Rock 1", "Jazz 1", "Rock 2"}));
        // filter keeps commands containing "play"; each of the three presses plays its tune once.
        QCOMPARE(m_sounds->music.filter(QStringLiteral("play")).size(), 3);
        QVERIFY(m_prompts->shown.empty());
    }

    // Four presses of one style: tunes 1, 2 and 3, then the fourth wraps back to tune 1.
    void everyStyleCyclesThroughItsThreeTunes_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("tunes");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("rock") << 0 << QStringList{"ROCK1.mid", "ROCK2.mid", "ROCK3.mid", "ROCK1.mid"}
                              << QStringList{"Rock 1", "Rock 2", "Rock 3", "Rock 1"};
        QTest::newRow("jazz") << 1 << QStringList{"Jazz1.mid", "Jazz2.mid", "Jazz3.mid", "Jazz1.mid"}
                              << QStringList{"Jazz 1", "Jazz 2", "Jazz 3", "Jazz 1"};
        QTest::newRow("classical") << 2 << QStringList{"Classical1.mid", "Classical2.mid", "Classical3.mid", "Classical1.mid"}
                                   << QStringList{"Classical 1", "Classical 2", "Classical 3", "Classical 1"};
        QTest::newRow("soul") << 3 << QStringList{"Soul1.mid", "Soul2.mid", "Soul3.mid", "Soul1.mid"}
                              << QStringList{"Soul 1", "Soul 2", "Soul 3", "Soul 1"};
        QTest::newRow("country") << 4 << QStringList{"Country1.mid", "Country2.mid", "Country3.mid", "Country1.mid"}
                                 << QStringList{"Country 1", "Country 2", "Country 3", "Country 1"};
    }
    // The first tune's commands start with stop and close even though nothing played before, as
    // the expected list below shows.
    void everyStyleCyclesThroughItsThreeTunes()
    {
        QFETCH(int, style);
        QFETCH(QStringList, tunes);
        QFETCH(QStringList, labels);
        StartAGame();
        QStringList shown;
        UseChooser([&](SelectMusic& c) {
            for (int press = 0; press < 4; ++press) {
                Styles(c)[style]->click();
                shown << c.CurrentSelection()->text();
            }
        });
        QCOMPARE(TunesOpened(), tunes);
        QCOMPARE(shown, labels);
        // Each tune ends the one before: stop and close, then open and play.
        QCOMPARE(m_sounds->music.mid(0, 4),
            (QStringList{"stop", "close", QStringLiteral("open ") + gResourcePath + "Audio/" + tunes[0], "play"}));
    }

    // Off sends only a stop, while the sound manager holds the device directly, and leaves direct
    // control off afterwards. It empties the label, but the next Rock continues at Rock 2.
    void offStopsTheTuneAndClearsTheLabelButTheStyleGoesOn()
    {
        StartAGame();
        QString afterOff, afterRock;
        QStringList commandsOfOff;
        UseChooser([&](SelectMusic& c) {
            c.btnRock()->click();
            // Every command after this index comes from Off.
            const qsizetype before = m_sounds->music.size();
            m_sounds->stoppedUnderDirectControl.clear();
            c.btnOff()->click();
            commandsOfOff = m_sounds->music.mid(before);
            afterOff = c.CurrentSelection()->text();
            c.btnRock()->click();
            afterRock = c.CurrentSelection()->text();
        });
        QCOMPARE(commandsOfOff, QStringList{"stop"}); // the tune is not closed
        QCOMPARE(m_sounds->stoppedUnderDirectControl.first(), true);
        QVERIFY(!SoundMgr().m_DirectControl);
        QCOMPARE(afterOff, QString());
        QCOMPARE(afterRock, QStringLiteral("Rock 2"));
        QCOMPARE(TunesOpened(), (QStringList{"ROCK1.mid", "ROCK2.mid"}));
    }

    // OK hides the chooser rather than destroying it. The second opening gets the same object,
    // still labelled Jazz 1, and Jazz continues with Jazz2.
    void okLeavesTheMusicPlayingAndTheNextOpeningGoesOnWhereItStopped()
    {
        StartAGame();
        UseChooser([](SelectMusic& c) {
            c.btnRock()->click();
            c.btnJazz()->click();
        });
        SelectMusic* first = SelectMusic::existing();
        QVERIFY(first && !first->isVisible());
        QCOMPARE(m_sounds->music.last(), QStringLiteral("play")); // OK sends the device nothing

        QString labelOnOpening;
        UseChooser([&](SelectMusic& c) {
            labelOnOpening = c.CurrentSelection()->text();
            c.btnJazz()->click();
            c.btnOff()->click();
        });
        // The second opening reuses the first chooser rather than creating another.
        QCOMPARE(SelectMusic::existing(), first);
        QCOMPARE(labelOnOpening, QStringLiteral("Jazz 1"));
        QCOMPARE(TunesOpened(), (QStringList{"ROCK1.mid", "Jazz1.mid", "Jazz2.mid"}));

        UseChooser([&](SelectMusic& c) { labelOnOpening = c.CurrentSelection()->text(); });
        QCOMPARE(labelOnOpening, QString()); // after Off
    }

    // Ending the game destroys the chooser, and the sound manager sends stop and close. In the
    // next game the label starts empty and every style starts again at tune 1.
    void aNewGameStartsEveryStyleAtItsFirstTuneWithNoLabel()
    {
        StartAGame();
        UseChooser([](SelectMusic& c) {
            c.btnRock()->click();
            c.btnRock()->click();
            c.btnCountry()->click();
        });
        EndGame();
        QVERIFY(!SelectMusic::existing());
        QCOMPARE(m_sounds->music.mid(m_sounds->music.size() - 2), (QStringList{"stop", "close"})); // the sound manager's end

        StartAGame();
        QString labelOnOpening = QStringLiteral("not read");
        UseChooser([&](SelectMusic& c) {
            labelOnOpening = c.CurrentSelection()->text();
            c.btnRock()->click();
            c.btnCountry()->click();
        });
        QCOMPARE(labelOnOpening, QString());
        // mid(3) skips the first game's three opens, ROCK1, ROCK2 and Country1.
        QCOMPARE(TunesOpened().mid(3), (QStringList{"ROCK1.mid", "Country1.mid"}));
    }

    // Where nothing can play, the chooser names no tune and nothing asks for a disc.
    void withoutAnAudioOutputNothingIsNamedAndNothingAsks()
    {
        // Set before the start, so the game starts without an output. The single prompt the start
        // raises is cleared next.
        m_sounds->audioOutput = false;
        StartAGame();
        m_prompts->shown.clear(); // the game start says once that there is no sound
        QStringList labels;
        UseChooser([&](SelectMusic& c) {
            for (QPushButton* style : {c.btnRock(), c.btnRock(), c.btnSoul()}) {
                style->click();
                labels << c.CurrentSelection()->text();
            }
        });
        // Every press leaves the label empty, opens nothing and raises no prompt.
        QCOMPARE(labels, (QStringList{"", "", ""}));
        QVERIFY(TunesOpened().isEmpty());
        QVERIFY(m_prompts->shown.empty());
        QVERIFY(!SoundMgr().m_DirectControl);
    }

    // The sound server lost mid-game: said once, never the disc prompt, and
    // no tune is named; the style asks for the same tune once sound is back.
    void aLostOutputIsToldOnceAndNamesNoTune()
    {
        StartAGame();
        // The output is lost only after the start, so the loss is met by the presses inside the
        // chooser.
        m_sounds->outputLost = true;
        QStringList labels;
        UseChooser([&](SelectMusic& c) {
            c.btnRock()->click();
            labels << c.CurrentSelection()->text();
            c.btnJazz()->click();
            labels << c.CurrentSelection()->text();
            m_sounds->outputLost = false;
            SoundMgr().Enable(); // the next shot change finds the output back
            c.btnRock()->click();
            labels << c.CurrentSelection()->text();
        });
        // Two presses met the lost output, but the failure message appears once and the CD prompt
        // never does.
        QCOMPARE(m_prompts->texts(), QStringList{kSoundSystemFailedText});
        // The third press plays Rock 1, the same tune the first press asked for, so the failed
        // presses did not move Rock on.
        QCOMPARE(labels, (QStringList{"", "", "Rock 1"}));
    }

    // The sound server goes while a tune plays: the chooser, open or not,
    // names no tune, and the tune chosen once the server is back plays and is
    // named, without waiting for a shot change.
    void aLossWhileATunePlaysClearsTheLabelAndTheNextChoicePlays()
    {
        StartAGame();
        QStringList labels;
        UseChooser([&](SelectMusic& c) {
            c.btnRock()->click();
            labels << c.CurrentSelection()->text();
            m_sounds->audioOutput = false;
            m_sounds->failed(); // the output reports the loss
            labels << c.CurrentSelection()->text();
            m_sounds->audioOutput = true;
            c.btnJazz()->click();
            labels << c.CurrentSelection()->text();
        });
        // Jazz 1 plays and is named straight away once the output is back, with no shot change in
        // between.
        QCOMPARE(labels, (QStringList{"Rock 1", "", "Jazz 1"}));
        QCOMPARE(m_prompts->texts(), QStringList{kSoundSystemFailedText});
        QCOMPARE(TunesOpened(), (QStringList{"ROCK1.mid", "Jazz1.mid"}));
    }

    // OK in the CD prompt tries again; the label changes once the tune plays.
    void anUnreadableTuneAsksForTheDiscBeforeTheLabelChanges()
    {
        StartAGame();
        QStringList labelsAtPrompt;
        UseChooser([&](SelectMusic& c) {
            c.btnRock()->click();
            // The next two opens fail. Each failure shows the CD prompt, and its OK tries again,
            // so Jazz1 is opened three times in all.
            m_sounds->unreadableTunes = 2;
            // Reads the label while each prompt is up; it still says Rock 1 at both.
            m_prompts->onMessage = [&] { labelsAtPrompt << c.CurrentSelection()->text(); };
            c.btnJazz()->click();
            labelsAtPrompt << c.CurrentSelection()->text();
        });
        QCOMPARE(m_prompts->texts(), (QStringList{kCdPromptText, kCdPromptText}));
        // Two readings taken at the prompts, then Jazz 1 once the third open succeeds.
        QCOMPARE(labelsAtPrompt, (QStringList{"Rock 1", "Rock 1", "Jazz 1"}));
        QCOMPARE(TunesOpened(), (QStringList{"ROCK1.mid", "Jazz1.mid", "Jazz1.mid", "Jazz1.mid"}));
    }

    // Nothing in the game calls it; it plays on in the style the label names.
    void playNextLikeSelectionFollowsTheLabel_data()
    {
        // Only a label of the form "<Style> <one digit>" with the style's exact capitals is
        // accepted; anything else plays nothing.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("plays"); // empty: nothing
        // "Rock 2" plays ROCK1 because the style's own count, fresh in a new game, picks the tune;
        // the digit in the label does not.
        QTest::newRow("rock") << "Rock 2" << "ROCK1.mid";
        QTest::newRow("jazz") << "Jazz 3" << "Jazz1.mid";
        QTest::newRow("classical") << "Classical 1" << "Classical1.mid";
        QTest::newRow("soul") << "Soul 2" << "Soul1.mid";
        QTest::newRow("country") << "Country 3" << "Country1.mid";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one character") << "R" << "";
        QTest::newRow("no number") << "Rock" << "";
        QTest::newRow("other case") << "rock 1" << "";
        QTest::newRow("two-digit number") << "Rock 12" << "";
        QTest::newRow("no such style") << "Pop 1" << "";
    }
    void playNextLikeSelectionFollowsTheLabel()
    {
        QFETCH(QString, label);
        QFETCH(QString, plays);
        StartAGame();
        // Gets a chooser without pressing Stereo; it is never shown in this test.
        SelectMusic& chooser = SelectMusic::instance();
        chooser.CurrentSelection()->setText(label);
        chooser.PlayNextLikeSelection();
        QCOMPARE(TunesOpened(), plays.isEmpty() ? QStringList() : QStringList{plays});
        // A rejected label is left exactly as it was set.
        if (plays.isEmpty())
            QCOMPARE(chooser.CurrentSelection()->text(), label);
        QVERIFY(m_prompts->shown.empty());
    }

    void playNextLikeSelectionPlaysTheStylesNextTune()
    {
        StartAGame();
        SelectMusic& chooser = SelectMusic::instance();
        // A click works on the hidden chooser. Soul1 plays, then the three calls play Soul2, Soul3
        // and Soul1, and the label ends as Soul 1.
        chooser.btnSoul()->click();
        chooser.PlayNextLikeSelection();
        chooser.PlayNextLikeSelection();
        chooser.PlayNextLikeSelection();
        QCOMPARE(TunesOpened(), (QStringList{"Soul1.mid", "Soul2.mid", "Soul3.mid", "Soul1.mid"}));
        QCOMPARE(chooser.CurrentSelection()->text(), QStringLiteral("Soul 1"));
    }
};

// Creates the application and runs every private slot as a test, with init before and cleanup
// after each one.
QTEST_MAIN(SelectMusicTest)
#include "SelectMusicTest.moc"
