// The scene view's mouse input and hover test, driven through the handlers the
// toolkit calls (the scene view's own events, the window hook, the hover tick)
// over a real set in memory whose hot spots carry real script text.
#include "engine/base/Errors.h"
#include "engine/media/cSoundMgr.h"
#include "engine/script/ScriptHost.h"
#include "engine/view/MessageHook.h"
#include "support/FakeSoundBackend.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "unit/SceneTestKit.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace scenekit;

namespace {

// The game's own script host, with the texts that scripts write to the text
// window recorded in order (each rollover and click line that runs leaves one).
class TextRecordingHost : public ScriptHost {
public:
    TextRecordingHost() { SetScriptHost(this); }
    ~TextRecordingHost() override { SetScriptHost(nullptr); }
    void showDialogString(const QString& text) override
    {
        said << text;
        ScriptHost::showDialogString(text);
    }
    QStringList said;
};

struct HotSpotSpec {
    const char* name;
    QRect rect;
    const char* rollover;
    QStringList lines;
    bool enabled = true;
    int16_t icon = 5;
};

constexpr int16_t kCross = 2; // a standard pointer number

// Hall: lamp, door (to the kitchen), broken (rollover fails), shelf (disabled)
// in front of book, jam (click script fails half way), corner (left of and
// above the scene), stairs (to another set). Kitchen: sink, where the hall's
// door is. Attic: none.
enum HallSpot : int16_t { kLamp, kDoor, kBroken, kShelf, kBook, kJam, kCorner, kStairs, kHallSpots };
const HotSpotSpec kHall[] = {
    {"lamp", {10, 10, 50, 50}, "showdialogstring over lamp", {"showdialogstring clicked lamp"}, true, kCross},
    {"door", {100, 100, 40, 80}, "showdialogstring over door", {"goto shot kitchen"}},
    {"broken", {200, 10, 30, 30}, "setcontainer tv", {"showdialogstring clicked broken"}},
    {"shelf", {300, 10, 30, 30}, "showdialogstring over shelf", {"showdialogstring clicked shelf"}, false},
    {"book", {295, 5, 40, 40}, "showdialogstring over book", {"showdialogstring clicked book"}},
    {"jam", {400, 10, 30, 30}, "showdialogstring over jam", {"showdialogstring halfway", "setcontainer tv"}},
    {"corner", {-50, -40, 45, 30}, "showdialogstring over corner", {}},
    {"stairs", {105, 55, 10, 10}, "showdialogstring over stairs", {"goto set upstairs.set"}},
};
const HotSpotSpec kSink = {"sink", {90, 90, 60, 100}, "showdialogstring over sink", {"showdialogstring clicked sink"}};

QPoint centre(HallSpot spot) { return kHall[spot].rect.center(); }

void addHotSpot(cShot& shot, const HotSpotSpec& spec)
{
    const auto hs = shot.HotSpot(shot.AddHotSpot(int16_t(spec.rect.x()), int16_t(spec.rect.y()),
                                                 int16_t(spec.rect.width()), int16_t(spec.rect.height())));
    hs->sName = QString::fromLatin1(spec.name);
    hs->sRolloverEvent = QString::fromLatin1(spec.rollover);
    hs->nIcon = spec.icon;
    hs->bEnabled = ToFlag(spec.enabled);
    hs->SetNumScriptLines(int(spec.lines.size()));
    for (int i = 0; i < spec.lines.size(); ++i)
        hs->SetScriptLine(i, spec.lines[i]);
}

class ShotViewMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        gPlayMode = 1;
        view.nCurrHS = -1;
        loadSounds();
        set = std::make_shared<cSet>();
        hall = set->Shot(set->AddShot(QStringLiteral("Hall")));
        kitchen = set->Shot(set->AddShot(QStringLiteral("Kitchen")));
        attic = set->Shot(set->AddShot(QStringLiteral("Attic")));
        for (const HotSpotSpec& spec : kHall)
            addHotSpot(*hall, spec);
        addHotSpot(*kitchen, kSink);
        gCurrSet = set;
        show(0);
        moveTo({600, 380}); // the last position from an earlier test lies on no hot spot
        view.GameClock_Timer();
        view.nCurrHS = -1;
        host.said.clear();
        devices.commands.clear();
    }
    void TearDown() override
    {
        SoundMgr().UnloadSounds();
        ResetGlobals();
        gResourcePath = oldResourcePath;
    }

    void loadSounds()
    {
        ASSERT_TRUE(QDir(resources.path()).mkpath(QStringLiteral("Audio")));
        oldResourcePath = gResourcePath;
        gResourcePath = resources.path() + u'/';
        for (const char* file : {"Audio/liteup.wav", "Audio/click.wav"})
            ASSERT_TRUE(soundfiles::WriteFile(resources.filePath(QString::fromLatin1(file)), soundfiles::MakeWav()));
        SoundMgr().Init();
        ASSERT_EQ(SoundMgr().LoadSound(QStringLiteral("liteup.wav"), QStringLiteral("LiteUp")), -1);
        ASSERT_EQ(SoundMgr().LoadSound(QStringLiteral("click.wav"), QStringLiteral("Click")), -1);
    }

    // Shows a shot as a shot change does, without the refresh's side work.
    void show(int16_t n)
    {
        set->CurrShot = n;
        gCurrShot = set->Shot(n);
    }

    // The scene view's own events, in scene pixels.
    void moveTo(QPointF scene) { view.DisplayView_MouseMove(0, 0, float(scene.x()), float(scene.y())); }
    void press(QPointF scene, int16_t button = 1) { view.DisplayView_MouseDown(button, 0, float(scene.x()), float(scene.y())); }
    // The window hook: a message at a point given in scene pixels.
    void hook(int32_t msg, QPoint scene)
    {
        int32_t result = 0;
        view.MsgBlaster1_Message(msg, 0, PackPosition(scene + view.DisplayView()->pos()), result);
    }
    void hover(QPointF scene)
    {
        moveTo(scene);
        view.GameClock_Timer();
    }

    int played(const char* device) const { return int(devices.commands.count(QString::fromLatin1(device) + " play")); }
    int liteUpSounds() const { return played("0"); }
    int clickSounds() const { return played("1"); }
    Qt::CursorShape pointer() const { return view.DisplayView()->cursor().shape(); }

    QTemporaryDir resources;
    QString oldResourcePath;
    FakePrompts prompts;
    FakeSoundBackend devices;
    TextRecordingHost host;
    ShotView& view = shotView();
    std::shared_ptr<cSet> set;
    std::shared_ptr<cShot> hall;
    std::shared_ptr<cShot> kitchen;
    std::shared_ptr<cShot> attic;
};

TEST_F(ShotViewMouseTest, AHotSpotLightsOnceWhileTheMouseRestsAndDarkensWhenItLeaves)
{
    moveTo(centre(kLamp));
    EXPECT_EQ(view.nCurrHS, -1) << "a move only stores the position";
    for (int tick = 0; tick < 3; ++tick)
        view.GameClock_Timer();
    EXPECT_EQ(view.nCurrHS, kLamp);
    EXPECT_EQ(host.said, QStringList{"over lamp"});
    EXPECT_EQ(liteUpSounds(), 1);
    EXPECT_EQ(pointer(), Qt::CrossCursor);

    hover({5, 5});
    EXPECT_EQ(view.nCurrHS, -1);
    EXPECT_EQ(pointer(), Qt::BitmapCursor) << "the game's normal pointer";
    EXPECT_EQ(liteUpSounds(), 1);
    EXPECT_EQ(host.said, QStringList{"over lamp"});
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ShotViewMouseTest, HitTestOfTheReportedPosition)
{
    const QPoint scene = view.DisplayView()->pos();
    // A window pixel left of and above the window itself, read as signed.
    const QPoint outsideWindow(-5, -7);
    const QPoint outsideInScene = outsideWindow - scene;
    addHotSpot(*hall, {"beyond", QRect(outsideInScene - QPoint(3, 3), QSize(6, 6)), "", {}});

    enum Source { View, Hook, SecondHookEntry };
    const struct Case {
        const char* what;
        Source source;
        QPointF at; // scene pixels
        int16_t lit;
    } cases[] = {
        {"inside", View, {30, 30}, kLamp},
        {"just inside the top-left corner", View, {11, 11}, kLamp},
        {"just inside the bottom-right corner", View, {59, 59}, kLamp},
        {"on the left edge", View, {10, 30}, -1},
        {"on the right edge", View, {60, 30}, -1},
        {"on the top edge", View, {30, 10}, -1},
        {"on the bottom edge", View, {30, 60}, -1},
        {"a half rounds to the even edge", View, {10.5, 30}, -1},
        {"a half rounds to the even pixel inside", View, {11.5, 30}, kLamp},
        {"a fraction rounds down", View, {59.4, 30}, kLamp},
        {"a fraction rounds up", View, {59.6, 30}, -1},
        {"through the hook", Hook, {30, 30}, kLamp},
        {"the hook's edge", Hook, {60, 30}, -1},
        {"left of and above the scene", Hook, {-20, -20}, kCorner},
        {"left of and above the window", Hook, outsideInScene, int16_t(kHallSpots)},
        {"the hook's second entry", SecondHookEntry, {-20, -20}, kCorner},
    };
    for (const Case& c : cases) {
        switch (c.source) {
        case View:
            moveTo(c.at);
            break;
        case Hook:
            hook(WindowMessage::kMouseMove, c.at.toPoint());
            break;
        case SecondHookEntry:
            view.HookMessage(0, WindowMessage::kMouseMove, 0, PackPosition(c.at.toPoint() + scene), 0, 0);
            break;
        }
        view.GameClock_Timer();
        EXPECT_EQ(view.nCurrHS, c.lit) << c.what;
    }
}

TEST_F(ShotViewMouseTest, MessagesOutsideTheMouseRangeChangeNothing)
{
    hover(centre(kLamp));
    const int32_t lParam = PackPosition(centre(kBook) + view.DisplayView()->pos());
    for (const int32_t msg : {0, 1, 511, 518, 519, 520, 521, 522, 768, -513, 513 + 65536}) {
        int32_t result = 7;
        view.MsgBlaster1_Message(msg, 1, lParam, result);
        EXPECT_EQ(result, 7) << msg;
        view.GameClock_Timer();
        EXPECT_EQ(view.nCurrHS, kLamp) << msg << ": the stored position stays";
    }
    EXPECT_EQ(clickSounds(), 0);
    EXPECT_EQ(host.said, QStringList{"over lamp"});
}

// A press that reaches the view before any tick has seen the pointer there
// (a quick click, a tap on a touch screen) fires what lies under the press,
// after lighting it as the tick would: never nothing, never the hot spot the
// pointer has left.
TEST_F(ShotViewMouseTest, APressFiresTheHotSpotUnderItEvenBeforeATickHasSeenIt)
{
    const struct Case {
        const char* what;
        int16_t litBefore; // by a tick, -1 for none
        QPoint press;
        QStringList said;
        int liteUps;
        int clicks;
        int16_t litAfter;
    } cases[] = {
        {"nothing lit yet", -1, centre(kLamp), {"over lamp", "clicked lamp", "over lamp"}, 1, 1, kLamp},
        {"another hot spot lit", kCorner, centre(kLamp), {"over corner", "over lamp", "clicked lamp", "over lamp"}, 2, 1, kLamp},
        {"lit, pressed beside it", kLamp, {5, 5}, {"over lamp"}, 1, 0, -1},
        {"lit, pressed on it", kLamp, centre(kLamp), {"over lamp", "clicked lamp", "over lamp"}, 1, 1, kLamp},
    };
    for (const Case& c : cases) {
        hover({5, 5});
        host.said.clear();
        devices.commands.clear();
        if (c.litBefore != -1)
            hook(WindowMessage::kMouseMove, centre(HallSpot(c.litBefore)));
        view.GameClock_Timer();

        press(c.press); // no move and no tick before it
        EXPECT_EQ(host.said, c.said) << c.what;
        EXPECT_EQ(liteUpSounds(), c.liteUps) << c.what;
        EXPECT_EQ(clickSounds(), c.clicks) << c.what;
        EXPECT_EQ(view.nCurrHS, c.litAfter) << c.what;

        view.GameClock_Timer();
        EXPECT_EQ(view.nCurrHS, c.litAfter) << c.what << ": the next tick starts where the press was";
        EXPECT_EQ(liteUpSounds(), c.liteUps) << c.what;
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ShotViewMouseTest, APressOverTheFrameDarkensTheLitHotSpotAndFiresNothing)
{
    hover(centre(kLamp));
    // The mouse has already left over the frame; the tick has not seen it.
    hook(WindowMessage::kMouseMove, {300, -30});
    hook(WindowMessage::kLeftDown, {300, -30});

    EXPECT_EQ(host.said, QStringList{"over lamp"});
    EXPECT_EQ(clickSounds(), 0);
    EXPECT_EQ(view.nCurrHS, -1) << "nothing lies under the press";
    EXPECT_EQ(pointer(), Qt::BitmapCursor);
    EXPECT_EQ(liteUpSounds(), 1);
}

// A quiet hot spot lights and fires without the "LiteUp" and "Click"
// sounds; its lines run as a loud one's do.
TEST_F(ShotViewMouseTest, AQuietHotSpotMakesNoSound)
{
    const struct Case {
        int16_t quiet;
        int sounds; // of each kind
    } cases[] = {{kFlagFalse, 1}, {kFlagTrue, 0}, {7, 0}};
    for (const Case& c : cases) {
        hall->HotSpot(kLamp)->bQuiet = c.quiet;
        hover({5, 5});
        host.said.clear();
        devices.commands.clear();
        hover(centre(kLamp));
        press(centre(kLamp));
        EXPECT_EQ(host.said, QStringList({"over lamp", "clicked lamp", "over lamp"})) << c.quiet;
        EXPECT_EQ(liteUpSounds(), c.sounds) << c.quiet;
        EXPECT_EQ(clickSounds(), c.sounds) << c.quiet;
    }
}

TEST_F(ShotViewMouseTest, AClickThatKeepsTheShotLightsTheSameHotSpotAgainWithoutItsSound)
{
    hover(centre(kLamp));
    press(centre(kLamp));
    EXPECT_EQ(host.said, QStringList({"over lamp", "clicked lamp", "over lamp"}));
    EXPECT_EQ(view.nCurrHS, kLamp);
    EXPECT_EQ(pointer(), Qt::CrossCursor);
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(liteUpSounds(), 1) << "only the tick's";

    view.GameClock_Timer();
    EXPECT_EQ(host.said.size(), 3);
    EXPECT_EQ(liteUpSounds(), 1);
}

TEST_F(ShotViewMouseTest, AClickThatChangesTheShotLightsTheNewShotsHotSpotWithoutItsSound)
{
    hover(centre(kDoor));
    press(centre(kDoor));
    EXPECT_EQ(gCurrShot, kitchen);
    EXPECT_EQ(view.nCurrHS, 0);
    EXPECT_EQ(host.said.last(), "over sink");
    EXPECT_EQ(liteUpSounds(), 1) << "the door's, from the tick";

    view.GameClock_Timer();
    EXPECT_EQ(view.nCurrHS, 0);
    EXPECT_EQ(host.said.count("over sink"), 1);
    EXPECT_EQ(liteUpSounds(), 1) << "the sink's sound never plays";
}

TEST_F(ShotViewMouseTest, AClickThatLoadsAnotherSetHitTestsTheNewSetsShot)
{
    QTemporaryDir database;
    gDatabasePath = database.path() + u'/';
    // Landing's rug lies at x 100 to 120, y 50 to 70: under the stairs.
    const QByteArray upstairs = setRecord("Upstairs", 1, 0) + shotRecord("Landing", 1)
        + hotSpotRecord("rug", {"showdialogstring clicked rug"}, "showdialogstring over rug");
    ASSERT_TRUE(soundfiles::WriteFile(database.filePath(QStringLiteral("Upstairs.set")), upstairs));

    const struct Case {
        const char* line;
        const char* shot; // "" for none
        int16_t lit;
        int messages;
    } cases[] = {
        {"goto set upstairs.set", "Landing", 0, 0},
        // The set file's own message; the click then finds no shot and ends.
        {"goto set missing.set", "", -1, 1},
    };
    for (const Case& c : cases) {
        gCurrSet = set;
        show(0);
        hall->HotSpot(kStairs)->SetScriptLine(0, QString::fromLatin1(c.line));
        prompts.shown.clear();
        devices.commands.clear();
        hover(centre(kStairs));
        press(centre(kStairs));
        EXPECT_EQ(gCurrShot ? gCurrShot->sName() : QString(), QString::fromLatin1(c.shot)) << c.line;
        EXPECT_EQ(view.nCurrHS, c.lit) << c.line;
        EXPECT_EQ(int(prompts.shown.size()), c.messages) << c.line;
        EXPECT_EQ(liteUpSounds(), 1) << c.line;
        view.nCurrHS = -1;
    }
    EXPECT_EQ(host.said.count("over rug"), 1);
}

TEST_F(ShotViewMouseTest, PressesOtherThanAPlayModeLeftPressFireNothing)
{
    const struct Case {
        const char* what;
        int16_t playMode;
        std::function<void()> act;
    } cases[] = {
        {"right press", 1, [this] { hook(WindowMessage::kRightDown, centre(kLamp)); }},
        {"right release", 1, [this] { hook(WindowMessage::kRightUp, centre(kLamp)); }},
        {"double click", 1, [this] { hook(WindowMessage::kLeftDoubleClick, centre(kLamp)); }},
        {"left release", 1, [this] { hook(WindowMessage::kLeftUp, centre(kLamp)); }},
        {"right button on the scene", 1, [this] { press(centre(kLamp), 2); }},
        {"middle button on the scene", 1, [this] { press(centre(kLamp), 4); }},
        {"left press in edit mode", 0, [this] { press(centre(kLamp)); }},
        {"hooked left press in edit mode", 0, [this] { hook(WindowMessage::kLeftDown, centre(kLamp)); }},
    };
    for (const Case& c : cases) {
        gPlayMode = c.playMode;
        hover(centre(kLamp));
        host.said.clear();
        devices.commands.clear();
        c.act();
        EXPECT_TRUE(host.said.isEmpty()) << c.what;
        EXPECT_TRUE(devices.commands.isEmpty()) << c.what;
        EXPECT_EQ(view.nCurrHS, kLamp) << c.what;
        EXPECT_EQ(pointer(), Qt::CrossCursor) << c.what;
        hover({5, 5});
    }
}

TEST_F(ShotViewMouseTest, ADisabledHotSpotIsLitButShowsNothingAndHidesTheOneBehindIt)
{
    hover(centre(kShelf));
    EXPECT_EQ(view.nCurrHS, kShelf);
    EXPECT_TRUE(host.said.isEmpty());
    EXPECT_EQ(liteUpSounds(), 0);

    press(centre(kShelf));
    EXPECT_EQ(view.nCurrHS, kShelf);
    EXPECT_TRUE(host.said.isEmpty());
    EXPECT_EQ(clickSounds(), 0);

    // The book shows only around the shelf.
    hover({297, 7});
    EXPECT_EQ(view.nCurrHS, kBook);
    EXPECT_EQ(host.said, QStringList{"over book"});
}

TEST_F(ShotViewMouseTest, AShotWithoutHotSpotsCallsNeitherLiteUpNorLiteDown)
{
    show(2);
    for (const int16_t stale : {int16_t(-1), int16_t(0), int16_t(5)}) {
        view.nCurrHS = stale;
        hover(centre(kLamp));
        EXPECT_EQ(view.nCurrHS, -1) << stale;
        press(centre(kLamp));
        EXPECT_EQ(view.nCurrHS, -1) << stale;
    }
    EXPECT_TRUE(host.said.isEmpty());
    EXPECT_TRUE(devices.commands.isEmpty());
}

// An error ends the tick or click (nothing stays lit) and is told: once by
// each click, and once for a tick that fails the same way again and again.
TEST_F(ShotViewMouseTest, ALitIndexTheShotDoesNotHaveEndsTheTickOrClick)
{
    for (const int16_t stale : {int16_t(kHallSpots), int16_t(kHallSpots + 1), int16_t(300)}) {
        prompts.shown.clear();
        moveTo(centre(kLamp));
        view.nCurrHS = stale;
        view.GameClock_Timer();
        EXPECT_EQ(view.nCurrHS, -1) << stale;
        EXPECT_TRUE(host.said.isEmpty()) << stale << ": the lamp is not lit in that tick";

        view.nCurrHS = stale;
        press(centre(kLamp));
        EXPECT_EQ(view.nCurrHS, -1) << stale;
        EXPECT_TRUE(host.said.isEmpty()) << stale;
        ASSERT_EQ(prompts.shown.size(), 2u) << stale << ": the tick and the click each tell it";
        EXPECT_EQ(prompts.shown[0].text, prompts.shown[1].text);
        EXPECT_TRUE(prompts.shown[0].text.contains(QString::number(stale))) << prompts.shown[0].text.toStdString();
    }
    EXPECT_TRUE(devices.commands.isEmpty());
    prompts.shown.clear();
    view.GameClock_Timer();
    EXPECT_EQ(view.nCurrHS, kLamp) << "the next tick lights what is under the mouse";
    EXPECT_EQ(liteUpSounds(), 1);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ShotViewMouseTest, AFailingRolloverLineLightsTheHotSpotAgainOnEveryTickAndIsToldOnce)
{
    moveTo(centre(kBroken));
    for (int tick = 1; tick <= 4; ++tick) {
        view.GameClock_Timer();
        EXPECT_EQ(view.nCurrHS, -1) << tick;
        EXPECT_EQ(liteUpSounds(), tick);
    }
    EXPECT_EQ(pointer(), Qt::SizeAllCursor) << "the pointer was set before the line failed";
    ASSERT_EQ(prompts.shown.size(), 1u) << "told once, not on every tick";
    const QString told = prompts.shown[0].text;
    EXPECT_EQ(told, QStringLiteral("The container state \"\" is not a whole number."));

    // A press lights it once more, and the failing line ends the click
    // before anything fires: the click tells it again.
    press(centre(kBroken));
    EXPECT_EQ(clickSounds(), 0);
    EXPECT_TRUE(host.said.isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList({told, told}));

    // Once a tick has gone through, the failure is told again when it comes back.
    hover({5, 5});
    hover(centre(kBroken));
    view.GameClock_Timer();
    EXPECT_EQ(prompts.texts(), QStringList({told, told, told}));
}

TEST_F(ShotViewMouseTest, AnErrorInTheClickScriptEndsTheClickAndKeepsWhatRanBeforeIt)
{
    hover(centre(kJam));
    press(centre(kJam));
    EXPECT_EQ(host.said, QStringList({"over jam", "halfway"}));
    EXPECT_EQ(view.Text(), "halfway");
    EXPECT_EQ(view.nCurrHS, -1) << "the hot spot under the press is not lit again";
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(prompts.texts(), QStringList{"The container state \"\" is not a whole number."});

    view.GameClock_Timer();
    EXPECT_EQ(view.nCurrHS, kJam);
    EXPECT_EQ(liteUpSounds(), 2) << "the next tick lights it again, with its sound";
}

TEST_F(ShotViewMouseTest, WithoutACurrentShotClicksAndTicksDoNothing)
{
    hover(centre(kLamp));
    gCurrShot.reset(); // the game has ended
    host.said.clear();
    devices.commands.clear();

    moveTo(centre(kBook));
    press(centre(kLamp));
    hook(WindowMessage::kLeftDown, centre(kLamp));
    view.GameClock_Timer();
    EXPECT_EQ(view.nCurrHS, kLamp);
    EXPECT_TRUE(host.said.isEmpty());
    EXPECT_TRUE(devices.commands.isEmpty());

    show(0);
    view.GameClock_Timer();
    EXPECT_EQ(view.nCurrHS, kLamp) << "the move made without a shot was not stored";
}

} // namespace
