// The real wave pool on a mixer that the test drives by hand, stretch by
// stretch, in place of the output's thread: which report ends which play, and
// how a looping device plays on across its end.
#include "content/media/Wav.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/WavePool.h"
#include "support/HandDrivenOutput.h"
#include "support/SoundFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

class WavePoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // 100 frames at the output's own rate, none of them silent.
        const std::vector<float> samples(kFrames, 0.5f);
        ASSERT_TRUE(soundfiles::WriteFile(path(), media::encodeWav(samples, AudioOutput::kSampleRate)));
        pool.setDoneHandler([this](int device) { reports.push_back({device, pool.mode(device)}); });
        ASSERT_EQ(pool.open(0, path()), WaveOpen::Opened);
    }
    QString path() const { return dir.filePath(QStringLiteral("block.wav")); }

    static constexpr qint64 kFrames = 100;
    QTemporaryDir dir;
    HandDrivenOutput output;
    WavePool pool{output};
    std::vector<std::pair<int, WaveMode>> reports;
};

TEST_F(WavePoolTest, AReportFromAnEarlierPlayNeverEndsALaterOne)
{
    ASSERT_TRUE(pool.play(0));
    output.mix(kFrames + 10);
    ASSERT_EQ(output.held(), 1u) << "the first play ended in the mixer";

    // Before that report reaches the pool, the sound is started again from
    // its beginning: a new play, which the old report must not end.
    ASSERT_TRUE(pool.prev(0));
    output.deliver();
    EXPECT_EQ(pool.mode(0), WaveMode::Playing);
    EXPECT_TRUE(reports.empty());

    output.mix(kFrames);
    output.deliver();
    EXPECT_EQ(pool.mode(0), WaveMode::Stopped);
    EXPECT_EQ(reports, (std::vector<std::pair<int, WaveMode>>{{0, WaveMode::Stopped}})) << "one report, the new play's";
}

TEST_F(WavePoolTest, ALoopingDevicePlaysOnAcrossItsEndAndReportsEachPass)
{
    ASSERT_TRUE(pool.play(0));
    ASSERT_TRUE(pool.setLooping(0, true));
    const std::vector<float> heard = output.mix(kFrames * 5 / 2);
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_GT(heard[i], 0.4f) << "a gap at frame " << i;
    output.deliver();
    EXPECT_EQ(reports, (std::vector<std::pair<int, WaveMode>>{{0, WaveMode::Playing}, {0, WaveMode::Playing}}));

    // Taken back, the loop plays to the end of its pass and stops there.
    reports.clear();
    ASSERT_TRUE(pool.setLooping(0, false));
    const std::vector<float> last = output.mix(kFrames);
    EXPECT_GT(last[kFrames / 2 - 1], 0.4f);
    EXPECT_EQ(last[kFrames / 2], 0.0f);
    output.deliver();
    EXPECT_EQ(reports, (std::vector<std::pair<int, WaveMode>>{{0, WaveMode::Stopped}}));
    EXPECT_FALSE(pool.setLooping(1, true)) << "a device that is not open";
}

} // namespace
