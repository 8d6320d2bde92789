#pragma once
// What the wave pool and the music device need of the game's audio output:
// its mixer, a share in keeping its stream open, and the news of each
// channel's end and of a lost sound server on the main thread. AudioOutput is
// the real one; a test may drive the mixer by hand.
#include "engine/media/AudioMixer.h"

#include <functional>

class MixerOutput {
public:
    virtual ~MixerOutput() = default;

    virtual AudioMixer& mixer() = 0;
    // Whether sound can be played now: a sound server answers, or has not yet
    // been found missing.
    virtual bool usable() const = 0;
    // One more user of the output: the stream is kept open from now on, and
    // opened again whenever a server comes back. False (and no user counted)
    // only once the output has been shut down.
    virtual bool acquire() = 0;
    // One user fewer; the last one lets the stream go after a short while.
    virtual void release() = 0;
    // Whether the stream's users can play again after a failure: a server
    // answers once more. Never waits for it.
    virtual bool ensureOpen() = 0;

    // Told on the main thread of each channel that ended or passed its end;
    // `failed` when the stream was lost under it.
    using EndHandler = std::function<void(const AudioMixer::End& end, bool failed)>;
    virtual void setEndHandler(EndHandler handler) = 0;
    // Told on the main thread, once for each loss of the sound server while
    // the output has users (or when a user comes while it is lost), before
    // the plays it stopped are told as ended.
    using LossHandler = std::function<void()>;
    virtual void setLossHandler(LossHandler handler) = 0;
};
