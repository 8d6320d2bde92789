/*
 * Hands channel ends from the audio thread to the main thread through a one-writer, one-reader
 * ring: queue publishes each slot with a release store of m_written, and drain reads up to that
 * count before storing m_read. A final end that finds the ring full waits in its channel's m_late
 * slot, which drain empties after the ring.
 */
#include "engine/media/EndQueue.h"

bool EndQueue::push(const std::vector<AudioMixer::End>& ended)
{
    const AudioMixer::End* last = nullptr;
    bool queued = false;
    for (const AudioMixer::End& end : ended) {
        // Only a pass that repeats the last queued end's channel and play is skipped; a final end
        // always reaches queue.
        if (end.pass && last && last->channel == end.channel && last->play == end.play)
            continue;
        queued = true;
        if (queue(end))
            last = &end;
    }
    return queued;
}

bool EndQueue::queue(const AudioMixer::End& end)
{
    const size_t written = m_written.load(std::memory_order_relaxed);
    // Unsigned subtraction stays correct even after the counters wrap.
    if (written - m_read.load(std::memory_order_acquire) < kInFlight) {
        m_ends[written % kInFlight] = end;
        m_written.store(written + 1, std::memory_order_release);
        return true;
    }
    if (!end.pass && end.channel >= 0 && end.channel < AudioMixer::kChannels)
        m_late[static_cast<size_t>(end.channel)].store(end.play, std::memory_order_release);
    return false;
}

std::vector<AudioMixer::End> EndQueue::drain()
{
    std::vector<AudioMixer::End> ended;
    size_t read = m_read.load(std::memory_order_relaxed);
    const size_t written = m_written.load(std::memory_order_acquire);
    for (; read != written; ++read)
        ended.push_back(m_ends[read % kInFlight]);
    m_read.store(read, std::memory_order_release);
    for (int channel = 0; channel < AudioMixer::kChannels; ++channel) {
        if (const quint64 play = m_late[static_cast<size_t>(channel)].exchange(0, std::memory_order_acquire))
            ended.push_back(AudioMixer::End{channel, play, false});
    }
    return ended;
}
