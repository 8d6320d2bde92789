#pragma once
// What the wave pool needs of the game's audio output: its mixer, a share in
// keeping its stream open, and the news of each channel's end on the main
// thread. AudioOutput is the real one; a test may drive the mixer by hand.
#include "engine/media/AudioMixer.h"

#include <functional>

class MixerOutput {
public:
    virtual ~MixerOutput() = default;

    virtual AudioMixer& mixer() = 0;
    // Whether this machine has an output that the stream can use.
    virtual bool usable() const = 0;
    // One more user of the output: opens the stream unless it runs already.
    // False (and no user counted) when it cannot be opened.
    virtual bool acquire() = 0;
    // One user fewer; the last one lets the stream go after a short while.
    virtual void release() = 0;
    // Opens the stream again, for its users, should it have broken down;
    // false when it cannot.
    virtual bool ensureOpen() = 0;

    // Told on the main thread of each channel that ended or passed its end;
    // `failed` when the stream broke down under it.
    using EndHandler = std::function<void(const AudioMixer::End& end, bool failed)>;
    virtual void setEndHandler(EndHandler handler) = 0;
};
