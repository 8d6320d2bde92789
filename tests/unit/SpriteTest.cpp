/*
 * Tests sprite animation against a scene database of generated picture strips and the shared sound
 * manager with its fake backend. The fixture writes two four-frame strips and two sounds, drip and
 * hum, which load on devices 0 and 1. It installs a fresh cSet as the current set and blanks the
 * shot view. Each test adds sprites to that set, gives them strips with SetCels, starts them with
 * Go and drives their frame timer with SpriteTimer_Timer. It then reads back the frame painted at
 * a fixed point and the device commands. TearDown unloads the sounds so the next test's loads
 * start again from handle 0.
 */
#include "engine/base/CdPrompt.h"
#include "engine/base/Errors.h"
#include "engine/media/cSoundMgr.h"
#include "engine/media/cSprite.h"

#include "support/FakeSoundBackend.h"
#include "support/SoundFiles.h"
#include "unit/SceneDatabaseKit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <vector>

using namespace scenekit;

namespace {

// Sprites are placed here, and the painted frame is read one pixel inside this corner.
const QPoint kAt{20, 30};

// Writes the missing strip while the CD prompt is up, as a pupil putting the
// CD back would.
class PromptsThatRestoreAFile : public FakePrompts {
public:
    // Records and answers as the base does. It then runs restore when the count of shown prompts
    // equals restoreAfter, so the retry that follows that prompt finds the file.
    Answer message(const QString& text, Buttons buttons, const QString& title) override
    {
        const Answer a = FakePrompts::message(text, buttons, title);
        if (shown.size() == restoreAfter && restore)
            restore();
        return a;
    }
    // After any prompt the count is at least 1, so 0 keeps restore from ever running unless a test
    // sets it.
    size_t restoreAfter = 0;
    std::function<void()> restore;
};

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.writeStrip(QStringLiteral("walk.bmp"), 4);
        scene.writeStrip(QStringLiteral("run.bmp"), 4);
        QDir(scene.resources.path()).mkpath(QStringLiteral("Audio"));
        // LoadSound is given a bare file name, which the manager resolves in the Audio folder made
        // just above. drip is loaded first, so it takes device 0.
        for (const char* sound : {"drip", "hum"}) {
            const QString name = QString::fromLatin1(sound);
            ASSERT_TRUE(soundfiles::WriteFile(scene.resources.filePath("Audio/" + name + ".wav"), soundfiles::MakeWav()));
            SoundMgr().Init();
            ASSERT_EQ(SoundMgr().LoadSound(name + ".wav", name), -1);
        }
        // Loading opened devices, so the log is cleared before the tests read it.
        devices.commands.clear();
        set = std::make_shared<cSet>();
        gCurrSet = set;
        blankScene();
    }
    void TearDown() override { SoundMgr().UnloadSounds(); }

    // Paints the whole view black so a later paintedFrame sees only what was painted after it.
    static void blankScene()
    {
        QImage blank(632, 390, QImage::Format_RGB32);
        blank.fill(Qt::black);
        TheShotView().DisplayView()->setPicture(blank);
    }

    // Builds a sprite named Walker at kAt with a frame delay of 40 and takes the next free sprite
    // element of the shot view as its number. The sprite is added to the current set so the timer
    // can find it.
    std::shared_ptr<cSprite> addSprite(int16_t frames, bool loop, bool backwards)
    {
        auto sprite = std::make_shared<cSprite>();
        sprite->sName = QStringLiteral("Walker");
        sprite->nNumFrames = frames;
        sprite->nX = int16_t(kAt.x());
        sprite->nY = int16_t(kAt.y());
        sprite->nFrameDelay = 40;
        sprite->bLoop = ToFlag(loop);
        sprite->bBackwards = ToFlag(backwards);
        sprite->nNumber = TheShotView().AddSprite();
        set->AddSprite(sprite);
        return sprite;
    }

    // Ticks the sprite's frame timer n times; the frame painted at each tick.
    static std::vector<int> tick(const cSprite& sprite, int n)
    {
        std::vector<int> painted;
        for (int i = 0; i < n; ++i) {
            TheShotView().SpriteTimer_Timer(sprite.nNumber);
            painted.push_back(paintedFrame(kAt + QPoint(1, 1)));
        }
        return painted;
    }
    // Reads whether the shot view's timer for the sprite's element is running.
    static bool timerOn(const cSprite& sprite) { return TheShotView().SpriteTimer(sprite.nNumber)->isEnabled(); }

    PromptsThatRestoreAFile prompts;
    CatchProgramEnd programEnd;
    FakeSoundBackend devices; // drip on device 0, hum on device 1
    SceneDatabase scene;
    std::shared_ptr<cSet> set;
};

// runningAfter means both a non-zero animation delta and a running timer. frameAfter is the frame
// the sprite stands on after the ticks.
struct PassCase {
    const char* name;
    int16_t frames;
    bool loop;
    bool backwards;
    int ticks;
    std::vector<int> painted;
    bool runningAfter;
    int16_t frameAfter;
};

TEST_F(SpriteTest, FramesRunForwardsOrBackwardsOnceOrInALoop)
{
    // Each tick paints the current frame and then steps. A looped pass wraps, and a single pass
    // stops on its last frame, which is 3 forwards and 0 backwards. Zero frames behave as one
    // frame, and a negative count with no loop paints frame 0 once and stops.
    const PassCase cases[] = {
        {"forwards loop", 4, true, false, 6, {0, 1, 2, 3, 0, 1}, true, 2},
        {"backwards loop", 4, true, true, 6, {3, 2, 1, 0, 3, 2}, true, 1},
        {"forwards once", 4, false, false, 4, {0, 1, 2, 3}, false, 3},
        {"backwards once", 4, false, true, 4, {3, 2, 1, 0}, false, 0},
        {"single frame loop", 1, true, false, 3, {0, 0, 0}, true, 0},
        {"no frames counts as one", 0, true, true, 3, {0, 0, 0}, true, 0},
        {"negative frames once", -2, false, false, 1, {0}, false, 0},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty set and cleared sprite elements, so the new sprite takes
        // element 0 again.
        set = std::make_shared<cSet>();
        gCurrSet = set;
        TheShotView().ClearSprites();
        const auto sprite = addSprite(c.frames, c.loop, c.backwards);
        sprite->SetCels(QStringLiteral("walk.bmp"), QStringLiteral("drip"));
        sprite->Go();
        EXPECT_TRUE(timerOn(*sprite));
        EXPECT_EQ(TheShotView().SpriteTimer(sprite->nNumber)->interval(), 40);
        // Go plays the strip's sound, drip on device 0.
        EXPECT_EQ(devices.commands, QStringList({"0 play"}));
        devices.commands.clear();

        EXPECT_EQ(tick(*sprite, c.ticks), c.painted);
        EXPECT_EQ(sprite->nAnimationDelta != 0, c.runningAfter);
        EXPECT_EQ(timerOn(*sprite), c.runningAfter);
        EXPECT_EQ(sprite->Frame(), c.frameAfter);
        // A pass that ends stops the looped sound; a running loop keeps it.
        EXPECT_EQ(devices.commands.contains("0 stop"), !c.runningAfter) << devices.commands.join(", ").toStdString();
        // Hide ends the row so the next row's sound log starts clean.
        sprite->Hide();
        devices.commands.clear();
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SpriteTest, ANewStripHaltsAndStandsOnTheEndFrameTheSameStripChangesNothing)
{
    const auto sprite = addSprite(4, true, false);
    sprite->SetCels(QStringLiteral("walk.bmp"), QStringLiteral("drip"));
    // A forwards four-frame strip ends on frame 3.
    EXPECT_EQ(sprite->Frame(), 3) << "halted, so the end frame";
    sprite->Go();
    tick(*sprite, 2);
    devices.commands.clear();

    // The same strip with another sound: still running on its frame, same sound.
    sprite->SetCels(QStringLiteral("walk.bmp"), QStringLiteral("hum"));
    EXPECT_EQ(sprite->nAnimationDelta, 1);
    EXPECT_TRUE(timerOn(*sprite));
    EXPECT_EQ(sprite->Frame(), 2);
    EXPECT_TRUE(devices.commands.isEmpty());
    sprite->Hide();
    EXPECT_EQ(devices.commands, QStringList({"0 stop", "0 prev"})) << "the drip is the sound it still has";

    // The strip name is compared exactly: another letter case loads again.
    sprite->Go();
    devices.commands.clear();
    sprite->SetCels(QStringLiteral("WALK.bmp"), QStringLiteral("hum"));
    // A different name halts the sprite, which stops and rewinds the drip as the new strip loads.
    EXPECT_EQ(devices.commands, QStringList({"0 stop", "0 prev"}));
    EXPECT_EQ(sprite->nAnimationDelta, 0);
    EXPECT_FALSE(timerOn(*sprite));
    EXPECT_EQ(sprite->CelSource(), "WALK.bmp");
    EXPECT_EQ(sprite->Frame(), 3);
    sprite->Go();
    EXPECT_EQ(devices.commands.last(), "1 play") << "the new sound plays with the new strip";
}

TEST_F(SpriteTest, RefreshPaintsTheCurrentFrameAndRestartsOnlyALoopingSprite)
{
    const auto looping = addSprite(4, true, false);
    looping->SetCels(QStringLiteral("walk.bmp"), QString());
    looping->Go();
    tick(*looping, 2);
    blankScene();
    // Refresh paints frame 2, where two ticks left it, and restarts a looping sprite. The next
    // ticks begin at frame 0.
    looping->Refresh();
    EXPECT_EQ(paintedFrame(kAt + QPoint(1, 1)), 2) << "painted where it stood";
    EXPECT_TRUE(timerOn(*looping));
    EXPECT_EQ(tick(*looping, 2), std::vector<int>({0, 1})) << "then from its start frame";

    set = std::make_shared<cSet>();
    gCurrSet = set;
    TheShotView().ClearSprites();
    const auto once = addSprite(4, false, true);
    once->SetCels(QStringLiteral("walk.bmp"), QString());
    blankScene();
    // A non-looping backwards sprite that never ran rests on frame 0, and Refresh does not start
    // it.
    once->Refresh();
    EXPECT_EQ(paintedFrame(kAt + QPoint(1, 1)), 0) << "a backwards sprite rests on frame 0";
    EXPECT_FALSE(timerOn(*once));
    EXPECT_EQ(once->nAnimationDelta, 0);
    once->Go();
    EXPECT_EQ(tick(*once, 4), std::vector<int>({3, 2, 1, 0}));
}

TEST_F(SpriteTest, ASpriteWithoutAStripPaintsNothing)
{
    // Element 0 still holds the strip of the sprite before it, as after a
    // set change; the new sprite has none of its own yet.
    const auto before = addSprite(4, true, false);
    before->SetCels(QStringLiteral("walk.bmp"), QString());
    set = std::make_shared<cSet>();
    gCurrSet = set;
    TheShotView().ClearSprites();
    const auto fresh = addSprite(4, true, false);
    // The new sprite reuses element 0, which still holds the previous strip.
    ASSERT_EQ(fresh->nNumber, 0);
    blankScene();
    fresh->Refresh();
    // A read of -1 means nothing was painted at the probe point.
    EXPECT_EQ(tick(*fresh, 5), std::vector<int>(5, -1));
    EXPECT_TRUE(devices.commands.isEmpty()) << "no sound either";
}

TEST_F(SpriteTest, TheSoundIsPlacedByTheSpritesColumn)
{
    struct Case {
        int16_t nX;
        int width;
        int16_t azimuth;
    };
    const Case cases[] = {
        {0, 632, 5000}, {158, 632, 2500}, {316, 632, 0}, {632, 632, -5000}, {474, 632, -2500},
        {1, 20000, 5000},   // 4999.5: halves go to the even neighbour
        {3, 20000, 4998},   // 4998.5
        {32767, 632, -32768}, // far off the scene: held to the 16-bit range
    };
    // The azimuth runs from 5000 at the left edge to -5000 at the right, scaled by the view width.
    // For example, 158 of 632 is a quarter of the way, giving 2500.
    for (const Case& c : cases)
        EXPECT_EQ(SpriteAzimuth(c.nX, c.width), c.azimuth) << c.nX << " of " << c.width;
    // The cases use 632 because that is the width of the view that SetUp blanks.
    EXPECT_EQ(TheShotView().DisplayView()->width(), 632);
}

TEST_F(SpriteTest, AMissingStripAsksForTheCdAndOkTriesAgain)
{
    const auto sprite = addSprite(4, false, false);
    // With walk.bmp gone, SetCels shows the CD prompt and the first OK retries and fails again.
    // The file is written back while the second prompt is up, so the second OK's retry loads it.
    QFile::remove(scene.graphics(QStringLiteral("walk.bmp")));
    prompts.answer(Answer::Ok);
    prompts.answer(Answer::Ok);
    prompts.restoreAfter = 2;
    prompts.restore = [&] { scene.writeStrip(QStringLiteral("walk.bmp"), 4); };
    sprite->SetCels(QStringLiteral("walk.bmp"), QString());
    ASSERT_EQ(prompts.shown.size(), 2u);
    for (const auto& shown : prompts.shown) {
        EXPECT_EQ(shown.text, kCdPromptText);
        EXPECT_EQ(shown.buttons, Buttons::OkCancel);
        EXPECT_TRUE(shown.title.isEmpty());
    }
    EXPECT_EQ(sprite->CelSource(), "walk.bmp");
    // Refresh paints frame 3, the end frame of the restored four-frame strip.
    sprite->Refresh();
    EXPECT_EQ(paintedFrame(kAt + QPoint(1, 1)), 3);

    // Cancel ends the program.
    prompts.answer(Answer::Cancel);
    // gone.bmp never exists, so the first prompt takes the queued Cancel and SetCels throws.
    EXPECT_THROW(sprite->SetCels(QStringLiteral("gone.bmp"), QString()), ProgramEnded);
}

TEST_F(SpriteTest, TheFrameTimerStepsTheSpriteOfItsElement)
{
    const auto idle = addSprite(4, true, false); // element 0, never started
    idle->SetCels(QStringLiteral("run.bmp"), QString());
    const int16_t idleFrame = idle->Frame();
    const auto sprite = addSprite(4, true, false);
    ASSERT_EQ(sprite->nNumber, 1);
    // Sprite 1 gets a short delay, and the real event loop runs its timer for up to 5000 ms until
    // it reaches frame 2.
    sprite->nFrameDelay = 5;
    sprite->SetCels(QStringLiteral("walk.bmp"), QString());
    sprite->Go();
    QElapsedTimer clock;
    clock.start();
    while (sprite->Frame() < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(sprite->Frame(), 2);
    // A tick paints the current frame and then steps, so the painted frame is one behind.
    EXPECT_EQ(paintedFrame(kAt + QPoint(1, 1)), sprite->Frame() - 1) << "each tick paints a frame, then steps on";
    EXPECT_EQ(idle->Frame(), idleFrame) << "the other element's sprite was not stepped";
    sprite->Halt();

    // A tick that arrives after its set has gone steps and paints nothing.
    const int16_t frameBefore = sprite->Frame();
    const QImage sceneBefore = TheShotView().DisplayView()->shownImage();
    // Resetting gCurrSet removes the set, while the test's shared pointer keeps the sprite alive
    // so its frame can still be read.
    gCurrSet.reset();
    TheShotView().SpriteTimer_Timer(1);
    EXPECT_EQ(sprite->Frame(), frameBefore);
    EXPECT_EQ(TheShotView().DisplayView()->shownImage(), sceneBefore);
}

} // namespace
