// Pure pieces of the scene view: the centring of the frame, the packing of
// window-message positions, form timers and picture clips.
#include "engine/view/FormTimer.h"
#include "engine/view/MessageHook.h"
#include "engine/view/PictureClip.h"
#include "engine/view/ShotViewLayout.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <string>

namespace {

// One centring case: the client area size and the top-left point where the 640x480 frame is
// expected.
struct CentringCase {
    QSize client;
    QPoint frame;
};

class FrameOriginTest : public ::testing::TestWithParam<CentringCase> {};

// The origin is half the free space on each axis. For 800x600 that is (800-640)/2 = 80 and
// (600-480)/2 = 60. Odd differences give halves: 801 gives 80.5, which becomes 80, and 603 gives
// 61.5, which becomes 62.
TEST_P(FrameOriginTest, CentresTheFrameInFloatingPoint)
{
    EXPECT_EQ(FrameOrigin(GetParam().client), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, FrameOriginTest,
                         ::testing::Values(CentringCase{{800, 600}, {80, 60}}, CentringCase{{640, 480}, {0, 0}},
                                           CentringCase{{1024, 768}, {192, 144}},
                                           CentringCase{{1280, 1024}, {320, 272}},
                                           // Smaller than the frame: negative.
                                           CentringCase{{320, 200}, {-160, -140}},
                                           // Odd sizes: halves go to the even neighbour.
                                           CentringCase{{801, 603}, {80, 62}}, CentringCase{{803, 601}, {82, 60}}),
                         [](const ::testing::TestParamInfo<CentringCase>& info) {
                             // Each instance is named after its client size, for example 800x600,
                             // so a failure shows which size broke.
                             return std::to_string(info.param.client.width()) + "x" +
                                    std::to_string(info.param.client.height());
                         });

// X fills the low 16 bits and Y the high 16 bits. An x of -3 becomes 0xFFFD in the low half, and a
// y of -1 fills the high half with 0xFFFF.
TEST(PackPosition, XLowYHighBothSigned)
{
    EXPECT_EQ(PackPosition({84, 108}), int32_t((108 << 16) | 84));
    EXPECT_EQ(PackPosition({0, 0}), 0);
    // Left of and above the window origin: two's complement in each half.
    EXPECT_EQ(uint32_t(PackPosition({-3, 5})), (5u << 16) | 0xFFFDu);
    EXPECT_EQ(uint32_t(PackPosition({7, -1})), 0xFFFF0007u);
}

// isTicking needs both the enabled flag and a non-zero interval. Setting the interval to 0 stops
// the ticking but leaves enabled true, and disabling the timer keeps its interval of 50.
TEST(FormTimer, TicksOnlyWhenSwitchedOnWithAnInterval)
{
    FormTimer timer;
    timer.setEnabled(true);
    EXPECT_FALSE(timer.isTicking()); // no interval yet
    timer.setInterval(133);
    EXPECT_TRUE(timer.isTicking());
    timer.setInterval(0);
    EXPECT_FALSE(timer.isTicking());
    EXPECT_TRUE(timer.isEnabled());
    timer.setInterval(50);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isTicking());
    EXPECT_EQ(timer.interval(), 50);
}

TEST(PictureClip, CutsAStripIntoEqualCells)
{
    // A 40x7 strip of four 10-pixel cells, where cell k is filled with red k*60, so cell 2 is red
    // 120 and cell 3 is red 180.
    QImage strip(4 * 10, 7, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int k = 0; k < 4; ++k)
        painter.fillRect(k * 10, 0, 10, 7, QColor(k * 60, 0, 0));
    painter.end();

    PictureClip clip;
    clip.setPicture(strip);
    // The result is cells 10 wide and 7 high: the strip is divided 4 across and 1 down.
    ASSERT_TRUE(clip.cut(1, 4));
    EXPECT_EQ(clip.cellWidth(), 10);
    EXPECT_EQ(clip.cellHeight(), 7);
    EXPECT_EQ(clip.cell(2).size(), QSize(10, 7));
    EXPECT_EQ(clip.cell(2).pixelColor(0, 0), QColor(120, 0, 0));
    EXPECT_EQ(clip.cell(3).pixelColor(9, 6), QColor(180, 0, 0));
    // Indices outside 0..3 give a null image instead of throwing.
    EXPECT_TRUE(clip.cell(4).isNull());
    EXPECT_TRUE(clip.cell(-1).isNull());
}

// A zero count is refused and leaves no cells, and a clip with no picture refuses any grid.
TEST(PictureClip, RefusesAnEmptyGrid)
{
    PictureClip clip;
    clip.setPicture(QImage(32, 29, QImage::Format_RGB32));
    EXPECT_FALSE(clip.cut(1, 0));
    EXPECT_EQ(clip.cellCount(), 0);
    EXPECT_TRUE(clip.cell(0).isNull());
    PictureClip empty;
    EXPECT_FALSE(empty.cut(1, 24));
}

} // namespace
