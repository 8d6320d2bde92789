// A tune of the music chooser over the loudest of the rooms' loops, mixed as
// the output mixes them: the sum stays below full scale, so that no sample is
// clipped, with the tunes at their levels against each other and the loops
// as they are.
#include "content/media/SoundEffects.h"
#include "content/media/Tunes.h"
#include "content/media/Wav.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/FluidMusicDevice.h"
#include "engine/media/WavFile.h"
#include "support/HandDrivenOutput.h"
#include "support/SoundFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

float Peak(const std::vector<float>& samples)
{
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    return peak;
}

// The loop with the highest peak, as the mixer plays it.
AudioMixer::Samples LoudestLoop()
{
    std::vector<float> loudest;
    for (const std::vector<float>& loop : {media::runningWaterLoop(), media::fanHumLoop(), media::fridgeHumLoop()}) {
        if (Peak(loop) > Peak(loudest))
            loudest = loop;
    }
    const WavSound sound{media::kSampleRate, 1, loudest};
    return std::make_shared<const std::vector<float>>(
        ConvertForOutput(sound, AudioOutput::kSampleRate, AudioMixer::kOutputChannels));
}

TEST(MusicHeadroomTest, EveryTuneOverTheLoudestLoopStaysBelowFullScale)
{
    if (!QFileInfo::exists(QStringLiteral(BRIM_SOUNDFONT)))
        GTEST_SKIP() << "no soundfont";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    HandDrivenOutput output;
    FluidMusicDevice music(output, QStringLiteral(BRIM_SOUNDFONT));
    ASSERT_TRUE(music.available());
    output.mixer().load(0, LoudestLoop());
    output.mixer().setLooping(0, true);
    output.mixer().start(0, 1);

    for (const media::Tune& tune : media::allTunes()) {
        const QString file = dir.filePath(tune.fileName);
        ASSERT_TRUE(soundfiles::WriteFile(file, tune.song.encode()));
        ASSERT_TRUE(music.open(file)) << tune.fileName.toStdString();
        ASSERT_EQ(music.play(), IMusicDevice::Start::Playing);
        // The whole tune and its last notes ringing out.
        const qint64 frames = qint64((tune.song.lengthSeconds() + 2) * AudioOutput::kSampleRate);
        float peak = 0;
        qint64 clipped = 0;
        for (qint64 done = 0; done < frames; done += 4096) {
            const std::vector<float> mixed = output.mixStereo(4096);
            peak = std::max(peak, Peak(mixed));
            clipped += std::count_if(mixed.begin(), mixed.end(), [](float v) { return std::abs(v) >= 1.0f; });
        }
        music.close();
        EXPECT_EQ(clipped, 0) << tune.fileName.toStdString() << " clips " << clipped << " samples";
        EXPECT_LT(peak, 1.0f) << tune.fileName.toStdString();
        std::printf("%-16s peaks at %+.1f dBFS over the loop\n", qUtf8Printable(tune.fileName), 20 * std::log10(peak));
    }
}

} // namespace
