// The sample house played while another program holds the game database
// locked, as an sqlite3 shell inside "BEGIN EXCLUSIVE" does: what the
// database refuses is shown as refused, and the pupil leaves nothing behind
// that a later try could have kept.
#include "engine/app/GameFlow.h"
#include "engine/media/cSprite.h"
#include "engine/model/cSet.h"
#include "engine/script/ContainerRows.h"
#include "engine/view/PictureClip.h"
#include "engine/view/PictureControl.h"
#include "frontend/choosers/SelectObject.h"
#include "support/DatabaseLock.h"
#include "support/SampleHouseDriver.h"

#include <QPainter>
#include <QtTest>
#include <functional>
#include <optional>
#include <utility>

using namespace gamedriver;

namespace {

const QString kPassword = QStringLiteral("pw 1");
const QString kVideoCaption = QStringLiteral("You are watching The Brimhollow Video");
const QString kVideo = QStringLiteral("RillmarshVideo");
const QString kPlayingTimeNotSaved = QStringLiteral("Your playing time could not be saved.");

int16_t StateInMemory(const QString& container) { return gCurrSet->GetContainer(container).M_CurrentState; }

float StoredPlayingTime(const SampleHouse& sample) { return StoredPupilValue(sample, QStringLiteral("ElapsedTime")).toFloat(); }

// A new pupil's game, in the living room with the TV on.
void NewPupilInTheLivingRoom()
{
    QueueNewPupil(QStringLiteral("Lena"), kPassword);
    PressStart();
    ClickThroughWindow(TheShotView().btnRight());
    QCOMPARE(CurrentShotName(), QStringLiteral("LivingRoom"));
    QCOMPARE(StateInMemory(QStringLiteral("TV")), int16_t(1));
}

void ClickHotSpot(const QString& name)
{
    HoverOver(name);
    ClickHere(name);
}

void PressTheRemote() { ClickHotSpot(QStringLiteral("Remote")); }

// Whether the scene shows one of the sprite's cels at its place, drawn over the backdrop.
bool ShowsSprite(const cSprite& sprite)
{
    const PictureControl& scene = *TheShotView().DisplayView();
    const PictureClip& cels = TheShotView().SpriteCels(sprite.nNumber);
    const QRect place(sprite.nX, sprite.nY, cels.cellWidth(), cels.cellHeight());
    const QImage shown = scene.shownImage().copy(place);
    for (int k = 0; k < cels.cellCount(); ++k) {
        QImage drawn = scene.picture().copy(place).convertToFormat(shown.format());
        QPainter(&drawn).drawImage(0, 0, cels.cell(k));
        if (drawn == shown)
            return true;
    }
    return false;
}

// The names of the shown shot's sprites that the scene shows.
QStringList SpritesShown()
{
    QStringList shown;
    for (int i = 0; const auto sprite = gCurrSet->GetSprite(i); ++i) {
        if (sprite->sShot.compare(CurrentShotName(), Qt::CaseInsensitive) == 0 && ShowsSprite(*sprite))
            shown << sprite->sName;
    }
    return shown;
}

} // namespace

class RefusalPlayTest : public QObject {
    Q_OBJECT

private slots:
    // The caption of channel 1 tells the pupil that the video task is done:
    // while the database refuses the mark, the TV stays on the channel it
    // showed, with the caption it had; after the lock the same press marks it.
    void aRefusedVideoMarkLeavesTheChannelAndItsCaption()
    {
        SampleHouseSession session;
        QVERIFY2(session.sample.media.ok, qPrintable(session.sample.media.error));
        NewPupilInTheLivingRoom();
        QCOMPARE(gTVChannel, int16_t(0)); // the next channel is the video's
        const QString kept = gLastDialogString;
        const int16_t score = gScore;
        {
            DatabaseLock lock(session.sample.DatabaseFile());
            QVERIFY(lock.locked());
            PressTheRemote();
        }
        QCOMPARE(session.prompts.shown.size(), size_t(1));
        QVERIFY2(session.prompts.shown[0].text.startsWith(kChangeNotSavedText), qPrintable(session.prompts.shown[0].text));
        QCOMPARE(gTVChannel, int16_t(0));
        QVERIFY2(TextShown() != kVideoCaption, qPrintable(TextShown()));
        QCOMPARE(gLastDialogString, kept); // what the text window shows once the pointer leaves
        QCOMPARE(StateInMemory(kVideo), int16_t(0));
        QCOMPARE(StoredState(session.sample, kVideo), 0);
        QCOMPARE(gScore, score);

        PressTheRemote();
        QCOMPARE(session.prompts.shown.size(), size_t(1));
        QCOMPARE(gTVChannel, int16_t(1));
        QCOMPARE(gLastDialogString, kVideoCaption);
        QCOMPARE(StateInMemory(kVideo), int16_t(1));
        QCOMPARE(StoredState(session.sample, kVideo), 1);
        QVERIFY(gScore < score);
    }

    // While a refusal is told, the scene behind the message stays as it was:
    // the room's sprites stay drawn over its backdrop, as the message box's
    // own event loop runs the game's timers.
    void theSceneBehindARefusalKeepsItsSprites()
    {
        SampleHouseSession session;
        QVERIFY2(session.sample.media.ok, qPrintable(session.sample.media.error));
        NewPupilInTheLivingRoom();
        const QStringList sprites = SpritesShown();
        QCOMPARE(sprites, (QStringList {QStringLiteral("TVScreen"), QStringLiteral("LampBulb")}));
        QStringList behindTheMessage;
        session.prompts.onMessage = [&] {
            QTest::qWait(300);
            behindTheMessage = SpritesShown();
        };
        const std::pair<const char*, std::function<void()>> refusals[] = {
            {"the remote", [] { PressTheRemote(); }},
            {"the TV", [] { ClickHotSpot(QStringLiteral("TV")); }},
            {"the lamp switch", [] { ClickHotSpot(QStringLiteral("LampSwitch")); }},
            {"a bulb chosen", [] {
                 WhenShown(SelectObject::instance(), [] {
                     QTest::mouseClick(SelectObject::instance().btnRight(), Qt::LeftButton);
                     QTest::mouseClick(SelectObject::instance().btnOK(), Qt::LeftButton);
                 });
                 ClickHotSpot(QStringLiteral("LampShade"));
             }},
            {"the right arrow", [] { ClickThroughWindow(TheShotView().btnRight()); }},
            {"Exit, left without the time", [&session] {
                 session.prompts.answer(Answer::No);
                 ClickThroughWindow(TheShotView().btnExit());
             }},
        };
        DatabaseLock lock(session.sample.DatabaseFile());
        QVERIFY(lock.locked());
        for (const auto& [refusal, make] : refusals) {
            const size_t told = session.prompts.shown.size();
            behindTheMessage.clear();
            make();
            QVERIFY2(session.prompts.shown.size() == told + 1, refusal);
            QVERIFY2(behindTheMessage == sprites, refusal);
        }
        QVERIFY(TitleShown());
    }

    // Exit while the database is locked asks whether to try again; the pupil
    // stays in the game until the time is stored or the pupil chooses to
    // leave without it.
    void exitUnderALockKeepsThePupilUntilTheTimeIsStoredOrLeftBehind_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("lockLetGoAtTheLastQuestion");
        QTest::addColumn<bool>("timeStored");
        QTest::newRow("tried again until the lock has gone") << QList {Answer::Yes, Answer::Yes} << true << true;
        QTest::newRow("left without the time") << QList {Answer::Yes, Answer::No} << false << false;
    }
    void exitUnderALockKeepsThePupilUntilTheTimeIsStoredOrLeftBehind()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, lockLetGoAtTheLastQuestion);
        QFETCH(bool, timeStored);
        SampleHouseSession session;
        QVERIFY2(session.sample.media.ok, qPrintable(session.sample.media.error));
        NewPupilInTheLivingRoom();
        for (int second = 0; second < 3; ++second)
            TheShotView().ElapsedTime_Timer();
        const float storedBefore = StoredPlayingTime(session.sample);
        QVERIFY(gElapsedTime > storedBefore);

        std::optional<DatabaseLock> lock(std::in_place, session.sample.DatabaseFile());
        QVERIFY(lock->locked());
        for (const Answer answer : answers)
            session.prompts.answer(answer);
        bool inTheGameAtEachQuestion = true;
        session.prompts.onMessage = [&] {
            inTheGameAtEachQuestion = inTheGameAtEachQuestion && GameIsRunning() && !TitleShown();
            TheShotView().ElapsedTime_Timer(); // the game's clock runs on behind the question
            if (lockLetGoAtTheLastQuestion && session.prompts.shown.size() + 1 == size_t(answers.size()))
                lock.reset();
        };
        ClickThroughWindow(TheShotView().btnExit());
        lock.reset();

        QCOMPARE(session.prompts.shown.size(), size_t(answers.size()));
        for (const FakePrompts::Shown& shown : session.prompts.shown) {
            QVERIFY2(shown.text.startsWith(kPlayingTimeNotSaved), qPrintable(shown.text));
            QVERIFY2(shown.text.contains(QLatin1String("try again")), qPrintable(shown.text));
            QVERIFY(shown.buttons == Buttons::YesNo);
        }
        QVERIFY(inTheGameAtEachQuestion);
        QVERIFY(TitleShown());
        QCOMPARE(StoredPlayingTime(session.sample), timeStored ? gElapsedTime : storedBefore);
    }
};

QTEST_MAIN(RefusalPlayTest)
#include "RefusalPlayTest.moc"
