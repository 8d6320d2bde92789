// The score caption, the meter and the elapsed-time clock of the scene view,
// on a window of their own (the meter's state lives as long as the window),
// with the timers' handlers called directly.
#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/model/cShot.h"
#include "engine/view/ShotView.h"
#include "engine/view/ShotViewLayout.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <bit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test builds its own ShotView over a temporary resource folder, plus a shot with
// elapsed-time counting switched on, so the meter's cell position and timers start fresh in every
// test.
class ShotViewScoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        // The frame image is filled with one flat colour, so any pixel the meter has not painted
        // reads back as kFrameColour.
        ASSERT_TRUE(QDir(resources.path()).mkpath(QStringLiteral("Graphics")));
        QImage frame(ShotViewPlaces::kFrame, QImage::Format_RGB32);
        frame.fill(kFrameColour);
        ASSERT_TRUE(frame.save(resources.filePath(QStringLiteral("Graphics/Menu.bmp")), "BMP"));
        // gResourcePath has to be set before the view is constructed on the next line, because
        // that is where the frame file gets loaded; paths are appended to it, hence the trailing
        // slash.
        gResourcePath = resources.path() + u'/';
        view = std::make_unique<ShotView>(QSize(800, 600));
        shot = std::make_shared<cShot>();
        shot->m_bGoElapsedTime = kFlagTrue;
    }
    void TearDown() override
    {
        view.reset();
        ResetGlobals();
    }

    // Cell k of the test's meter strip is filled with the colour cellColour(k).
    static QColor cellColour(int k) { return QColor(10 * k, 255 - 10 * k, 128); }
    // Each cell of the strip gets its own colour, so the colour read back at the meter shows
    // exactly which cell was painted.
    void useNumberedMeterStrip()
    {
        using namespace ShotViewPlaces;
        QImage strip(kMeterCell.width() * kMeterCells, kMeterCell.height(), QImage::Format_RGB32);
        QPainter painter(&strip);
        for (int k = 0; k < kMeterCells; ++k)
            painter.fillRect(QRect(QPoint(k * kMeterCell.width(), 0), kMeterCell), cellColour(k));
        // The painter is ended before the strip is handed over, so all of its fills are already in
        // the image.
        painter.end();
        view->MeterAnim().setPicture(strip);
        view->MeterAnim().cut(1, kMeterCells);
    }
    // What the frame shows at a point given relative to the meter's place.
    QColor atMeter(QPoint offset) const
    {
        // Reads from the frame's shown image with offsets relative to kMeter, so {0, 0} is the
        // meter's top-left pixel.
        return view->BackPlane()->shownImage().pixelColor(ShotViewPlaces::kMeter + offset);
    }

    QString scoreCaption() const { return view->Score()->text(); }
    QString clockCaption() const { return view->ElapsedTimeView()->text(); }

    const QColor kFrameColour{90, 60, 30};
    QTemporaryDir resources;
    std::unique_ptr<ShotView> view;
    std::shared_ptr<cShot> shot;
};

// The intervals fall by about 8 ms per point: 0 gives 967, 1 gives 958, 50 gives 550 and 115 gives
// 8; negative scores go the other way, so -100 gives 1800.
TEST_F(ShotViewScoreTest, TheScoreSetsTheCaptionAndTheMetersSpeed)
{
    const struct Case {
        int16_t score;
        int interval;
    } cases[] = {
        {1, 958},   {2, 950},   {50, 550},  {99, 142},  {100, 133}, {101, 125},
        {110, 50},  {115, 8},   {0, 967},   {-100, 1800},
        // 116 stands the meter still; above it the meter keeps its fastest step.
        {116, 0},   {117, 8},   {300, 8},   {32767, 8},
    };
    for (const Case& c : cases) {
        view->SetScore(c.score);
        EXPECT_EQ(gScore, c.score);
        EXPECT_EQ(scoreCaption(), QString::number(c.score));
        EXPECT_EQ(view->MeterTimer()->interval(), c.interval) << c.score;
        // The timer runs only for a positive interval, so the zero interval at 116 leaves it
        // stopped.
        EXPECT_EQ(view->MeterTimer()->isTicking(), c.interval > 0) << c.score;
    }
}

TEST_F(ShotViewScoreTest, AStandingMeterStartsAgainWithTheNextScore)
{
    view->SetScore(116);
    EXPECT_FALSE(view->MeterTimer()->isTicking());
    view->SetScore(100);
    EXPECT_TRUE(view->MeterTimer()->isTicking());
    EXPECT_EQ(view->MeterTimer()->interval(), 133);
}

// The exception must not roll back the caption, because the caption is written before the interval
// is worked out.
TEST_F(ShotViewScoreTest, AScoreTooLowForTheSpeedSumIsAnOverflow)
{
    EXPECT_THROW(view->SetScore(-32700), OverflowError);
    EXPECT_EQ(scoreCaption(), "-32700") << "the caption is shown before the speed is worked out";
}

// Once gHasWonGame is set, every score stores 1 and shows the fixed caption; the meter keeps
// running at 3000 ms whatever score is passed in.
TEST_F(ShotViewScoreTest, OnceWonEveryScoreShowsTheWinningCaption)
{
    view->SetScore(1);
    EXPECT_EQ(scoreCaption(), "1") << "reaching 1 still shows the number";
    gHasWonGame = true;
    for (const int16_t score : {int16_t(1), int16_t(57), int16_t(116), int16_t(-32768)}) {
        view->SetScore(score);
        EXPECT_EQ(scoreCaption(), "zell!") << score;
        EXPECT_EQ(gScore, 1) << score;
        EXPECT_EQ(view->MeterTimer()->interval(), 3000) << score;
        EXPECT_TRUE(view->MeterTimer()->isTicking()) << score;
    }
}

TEST_F(ShotViewScoreTest, TheMeterPaintsOnlyAfterTheWindowWasActivatedAndWrapsAfterTheLastCell)
{
    using namespace ShotViewPlaces;
    useNumberedMeterStrip();
    // These ticks come before activation and must neither paint nor move the meter forward.
    for (int tick = 0; tick < 5; ++tick)
        view->MeterTimer_Timer();
    EXPECT_EQ(atMeter({0, 0}), kFrameColour) << "nothing painted before activation";

    // sendEvent delivers the event synchronously, so the view counts as activated by the next
    // line.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(view.get(), &activate);

    for (int tick = 0; tick < kMeterCells + 2; ++tick) {
        view->MeterTimer_Timer();
        // Tick n shows cell n mod kMeterCells, so the two extra ticks check the wrap back to cell
        // 0.
        const int cell = tick % kMeterCells; // the ticks before activation did not advance it
        EXPECT_EQ(atMeter({0, 0}), cellColour(cell)) << tick;
        EXPECT_EQ(atMeter({kMeterCell.width() - 1, kMeterCell.height() - 1}), cellColour(cell)) << tick;
    }
    // The pixels just right of, below and left of the cell keep the frame colour, which bounds the
    // painted area to one cell.
    EXPECT_EQ(atMeter({kMeterCell.width(), 0}), kFrameColour) << "the cell is painted at its own size";
    EXPECT_EQ(atMeter({0, kMeterCell.height()}), kFrameColour);
    EXPECT_EQ(atMeter({-1, 0}), kFrameColour);
}

TEST_F(ShotViewScoreTest, TheClockCountsSecondsInSinglePrecisionAndShowsTheTimeOfDay)
{
    // The clock's per-tick increment, built from its bit pattern so the expected sum can be added
    // in the same float steps as the clock.
    const float kSecond = std::bit_cast<float>(uint32_t(0x37422E45));
    const struct Case {
        const char* what;
        float start;
        int ticks;
        const char* shown;
    } cases[] = {
        {"one tick", 0.0f, 1, "0:00:01"},
        {"an hour", 0.0f, 3600, "1:00:00"},
        {"ten hours drift short", 0.0f, 36000, "9:59:49"},
        {"whole days are not shown", 25.0f / 24.0f, 0, "1:00:00"},
        {"below half a second rounds down", 0.4f / 86400.0f, 0, "0:00:00"},
        {"above half a second rounds up", 0.6f / 86400.0f, 0, "0:00:01"},
        {"rounding up to midnight starts the day again", (86399.7f) / 86400.0f, 0, "0:00:00"},
        {"minutes and seconds keep two digits", (3600.0f * 13 + 60 * 5 + 7) / 86400.0f, 0, "13:05:07"},
    };
    gCurrShot = shot;
    for (const Case& c : cases) {
        gElapsedTime = c.start;
        // The expected value is summed tick by tick in float, so its rounding matches the clock's
        // and the exact comparison holds, including the drift to 9:59:49 after 36000 ticks.
        float expected = c.start;
        for (int tick = 0; tick < c.ticks; ++tick) {
            view->ElapsedTime_Timer();
            expected += kSecond;
        }
        // The caption only changes on a tick, so the zero-tick cases run one tick with counting
        // off to show the start value unchanged.
        if (c.ticks == 0) {
            shot->m_bGoElapsedTime = kFlagFalse; // show without counting
            view->ElapsedTime_Timer();
            shot->m_bGoElapsedTime = kFlagTrue;
        }
        EXPECT_EQ(gElapsedTime, expected) << c.what;
        EXPECT_EQ(clockCaption(), c.shown) << c.what;
    }
}

TEST_F(ShotViewScoreTest, TheClockStandsStillWhenPausedWonOrInAShotThatDoesNotCount)
{
    // Ten seconds as a fraction of a day, which the caption shows as 0:00:10.
    const float start = 10.0f / 86400.0f;
    const struct Case {
        const char* what;
        int16_t goElapsedTime;
        bool paused;
        bool won;
        bool counts;
    } cases[] = {
        {"counting", kFlagTrue, false, false, true},
        {"any non-zero flag counts", 1, false, false, true},
        {"paused", kFlagTrue, true, false, false},
        {"won", kFlagTrue, false, true, false},
        {"shot does not count", kFlagFalse, false, false, false},
    };
    gCurrShot = shot;
    for (const Case& c : cases) {
        gElapsedTime = start;
        shot->m_bGoElapsedTime = c.goElapsedTime;
        // Every case sets all four inputs, so nothing from the previous case carries over.
        gClockPaused = c.paused;
        gHasWonGame = c.won;
        for (int tick = 0; tick < 5; ++tick)
            view->ElapsedTime_Timer();
        EXPECT_EQ(gElapsedTime > start, c.counts) << c.what;
        // A tick that does not count still refreshes the caption, so it reads 0:00:10 rather than
        // keeping its design text.
        EXPECT_EQ(clockCaption(), c.counts ? "0:00:15" : "0:00:10") << c.what;
    }
}

TEST_F(ShotViewScoreTest, WithoutACurrentShotTheClockDoesNothing)
{
    gElapsedTime = 0.5f;
    // gCurrShot is never set in this test, so the tick leaves both the time and the caption
    // untouched.
    view->ElapsedTime_Timer();
    EXPECT_EQ(gElapsedTime, 0.5f);
    EXPECT_EQ(clockCaption(), "0:00:00") << "the design caption stays";
}

} // namespace
