// The mixer on its own: what it hands to the output, stretch by stretch, and
// when it says a channel's play has ended.
#include "engine/media/AudioMixer.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// `frames` stereo frames of one value on both sides.
AudioMixer::Samples Constant(qint64 frames, float value)
{
    return std::make_shared<std::vector<float>>(static_cast<size_t>(frames * 2), value);
}

struct Stretch {
    std::vector<float> out;
    std::vector<AudioMixer::End> ended;
    qint64 frames() const { return static_cast<qint64>(out.size()) / 2; }
};

Stretch Mix(AudioMixer& mixer, qint64 frames)
{
    Stretch s;
    s.out.assign(static_cast<size_t>(frames * 2), 99.0f); // the mixer must overwrite it
    s.out.resize(static_cast<size_t>(mixer.mix(s.out.data(), frames, s.ended) * 2));
    return s;
}

TEST(AudioMixerTest, MixesThePlayingChannelsAndCutsTheStretchWhereOneEnds)
{
    AudioMixer mixer;
    mixer.load(0, Constant(100, 0.25f));
    mixer.load(1, Constant(30, 0.5f));
    mixer.load(2, Constant(10, 0.125f)); // loaded, never played
    mixer.start(0, 7);
    mixer.start(1, 8);

    // The short sound's last frame closes the stretch, so that a replay on
    // its end follows it without a gap.
    Stretch first = Mix(mixer, 64);
    ASSERT_EQ(first.frames(), 30);
    EXPECT_FLOAT_EQ(first.out.front(), 0.75f);
    EXPECT_FLOAT_EQ(first.out.back(), 0.75f);
    ASSERT_EQ(first.ended.size(), 1u);
    EXPECT_EQ(first.ended[0].channel, 1);
    EXPECT_EQ(first.ended[0].play, 8u);
    EXPECT_FALSE(mixer.playing(1));
    EXPECT_EQ(mixer.place(1), 30);

    Stretch second = Mix(mixer, 64);
    ASSERT_EQ(second.frames(), 64);
    EXPECT_FLOAT_EQ(second.out.front(), 0.25f);
    EXPECT_TRUE(second.ended.empty());

    Stretch last = Mix(mixer, 64);
    ASSERT_EQ(last.frames(), 6);
    ASSERT_EQ(last.ended.size(), 1u);
    EXPECT_EQ(last.ended[0].play, 7u);

    // Nothing plays: silence, as much as asked for.
    Stretch quiet = Mix(mixer, 64);
    ASSERT_EQ(quiet.frames(), 64);
    for (float v : quiet.out)
        ASSERT_EQ(v, 0.0f);
}

TEST(AudioMixerTest, AReplayOnTheEndFollowsTheLastFrameWithoutAGap)
{
    AudioMixer mixer;
    mixer.load(4, Constant(50, 0.5f));
    mixer.start(4, 1);
    std::vector<float> heard;
    quint64 play = 1;
    for (int read = 0; read < 8; ++read) {
        Stretch s = Mix(mixer, 32);
        heard.insert(heard.end(), s.out.begin(), s.out.end());
        for (const auto& end : s.ended) {
            // What the sound manager does with a looped sound's end.
            mixer.setPlace(end.channel, 0);
            mixer.start(end.channel, ++play);
        }
    }
    ASSERT_EQ(heard.size(), 4u * 50u * 2u) << "four whole passes, each cut where it ended";
    for (float v : heard)
        ASSERT_FLOAT_EQ(v, 0.5f);
}

// A looped sound wraps in the mixer itself, in the same stretch: nothing the
// main thread does (or fails to do in time) can leave a gap at the seam.
TEST(AudioMixerTest, ALoopingChannelWrapsWithinTheStretchAndReportsEachPass)
{
    AudioMixer mixer;
    mixer.load(2, Constant(30, 0.5f));
    mixer.load(3, Constant(1000, 0.25f));
    mixer.start(2, 7);
    mixer.start(3, 8);
    mixer.setLooping(2, true);

    Stretch s = Mix(mixer, 100);
    ASSERT_EQ(s.frames(), 100) << "a loop does not cut the stretch";
    for (float v : s.out)
        ASSERT_FLOAT_EQ(v, 0.75f);
    ASSERT_EQ(s.ended.size(), 3u);
    for (const auto& end : s.ended) {
        EXPECT_EQ(end.channel, 2);
        EXPECT_EQ(end.play, 7u);
        EXPECT_TRUE(end.pass);
    }
    EXPECT_TRUE(mixer.playing(2));
    EXPECT_EQ(mixer.place(2), 10);

    // Taken back, the loop ends with its pass: a real end, cut where it falls.
    mixer.setLooping(2, false);
    Stretch last = Mix(mixer, 100);
    ASSERT_EQ(last.frames(), 20);
    ASSERT_EQ(last.ended.size(), 1u);
    EXPECT_FALSE(last.ended[0].pass);
    EXPECT_FALSE(mixer.playing(2));

    // An empty sound that loops ends at once instead of spinning.
    mixer.load(4, std::make_shared<std::vector<float>>());
    mixer.start(4, 9);
    mixer.setLooping(4, true);
    Stretch empty = Mix(mixer, 10);
    ASSERT_EQ(empty.ended.size(), 1u);
    EXPECT_FALSE(empty.ended[0].pass);
    EXPECT_FALSE(mixer.playing(4));
}

TEST(AudioMixerTest, StopKeepsThePlaceAndAChannelAtItsEndEndsAtOnce)
{
    AudioMixer mixer;
    mixer.load(0, Constant(40, 0.5f));
    mixer.start(0, 1);
    Mix(mixer, 10);
    mixer.stop(0);
    EXPECT_EQ(mixer.place(0), 10);
    Stretch stopped = Mix(mixer, 10);
    EXPECT_TRUE(stopped.ended.empty()) << "a stop is no end";
    EXPECT_FLOAT_EQ(stopped.out.front(), 0.0f);

    // Played again, it goes on from where it stopped.
    mixer.start(0, 2);
    EXPECT_EQ(Mix(mixer, 100).frames(), 30);

    // Played again at its end: over at the next stretch, which is not cut short.
    mixer.start(0, 3);
    Stretch atEnd = Mix(mixer, 100);
    EXPECT_EQ(atEnd.frames(), 100);
    ASSERT_EQ(atEnd.ended.size(), 1u);
    EXPECT_EQ(atEnd.ended[0].play, 3u);

    // Out-of-range places and channels are held to the sound and the mixer.
    mixer.setPlace(0, 1000);
    EXPECT_EQ(mixer.place(0), 40);
    mixer.setPlace(0, -5);
    EXPECT_EQ(mixer.place(0), 0);
    mixer.start(AudioMixer::kChannels, 1);
    mixer.start(-1, 1);
    EXPECT_FALSE(mixer.playing(AudioMixer::kChannels));
    mixer.unload(0);
    mixer.start(0, 4);
    EXPECT_FALSE(mixer.playing(0)) << "an empty channel does not play";
}

TEST(AudioMixerTest, TheMusicIsAddedAndStopAllEndsEveryPlay)
{
    AudioMixer mixer;
    qint64 musicFrames = 0;
    mixer.setMusic([&](float* out, qint64 frames) {
        musicFrames += frames;
        for (qint64 i = 0; i < frames * 2; ++i)
            out[i] += 0.5f;
    });
    mixer.load(0, Constant(1000, 0.75f));
    mixer.load(1, Constant(1000, -0.25f));
    mixer.start(0, 1);
    mixer.start(1, 2);
    Stretch s = Mix(mixer, 16);
    EXPECT_FLOAT_EQ(s.out.front(), 1.0f);
    EXPECT_EQ(musicFrames, 16);

    const auto ended = mixer.stopAll();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].play, 1u);
    EXPECT_EQ(ended[1].play, 2u);
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_FLOAT_EQ(Mix(mixer, 4).out.front(), 0.5f) << "only the music is left";
}

// The music device may be destroyed as soon as its source is taken away: the
// output's thread must not be inside it then.
TEST(AudioMixerTest, TakingTheMusicAwayWaitsForARenderAlreadyRunning)
{
    AudioMixer mixer;
    std::atomic<bool> rendering{false}, finished{false};
    mixer.setMusic([&](float*, qint64) {
        rendering = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = true;
    });
    std::thread output([&] { Mix(mixer, 16); });
    while (!rendering)
        std::this_thread::yield();
    mixer.setMusic({});
    EXPECT_TRUE(finished) << "the source was taken away in the middle of its render";
    output.join();
}

} // namespace
