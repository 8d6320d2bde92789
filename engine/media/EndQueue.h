#pragma once
// The ends of the mixer's channels on their way from the audio thread to the
// main thread: a ring that one thread fills and the other empties. The audio
// thread never waits for a lock that the main thread might hold while it is
// kept from running, and neither allocates nor posts events. A final end that
// finds the ring full (a main thread held up for seconds) waits in its
// channel's slot; a loop's pass that finds it full is left out, since its next
// pass is told.
#include "engine/media/AudioMixer.h"

#include <array>
#include <atomic>
#include <vector>

class EndQueue {
public:
    // From the audio thread: the ends of one stretch. A short loop passes its
    // end many times in one stretch; once is enough to tell. False when
    // nothing was queued.
    bool push(const std::vector<AudioMixer::End>& ended);
    // From the main thread: every end queued so far.
    std::vector<AudioMixer::End> drain();

private:
    bool queue(const AudioMixer::End& end);

    static constexpr size_t kInFlight = 256;
    std::array<AudioMixer::End, kInFlight> m_ends;
    std::atomic<size_t> m_written{0};
    std::atomic<size_t> m_read{0};
    std::array<std::atomic<quint64>, AudioMixer::kChannels> m_late{}; // the play, 0 for none
};
