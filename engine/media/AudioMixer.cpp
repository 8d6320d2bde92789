#include "engine/media/AudioMixer.h"

#include <algorithm>
#include <cstring>

AudioMixer::Channel* AudioMixer::channel(int index)
{
    return index >= 0 && index < kChannels ? &m_channels[index] : nullptr;
}

const AudioMixer::Channel* AudioMixer::channel(int index) const
{
    return index >= 0 && index < kChannels ? &m_channels[index] : nullptr;
}

void AudioMixer::load(int index, Samples samples)
{
    std::lock_guard guard(m_lock);
    if (Channel* c = channel(index))
        *c = Channel{std::move(samples)};
}

void AudioMixer::unload(int index)
{
    std::lock_guard guard(m_lock);
    if (Channel* c = channel(index))
        *c = Channel{};
}

void AudioMixer::start(int index, quint64 play)
{
    std::lock_guard guard(m_lock);
    if (Channel* c = channel(index); c && c->samples) {
        c->playing = true;
        c->play = play;
    }
}

void AudioMixer::stop(int index)
{
    std::lock_guard guard(m_lock);
    if (Channel* c = channel(index))
        c->playing = false;
}

void AudioMixer::setPlace(int index, qint64 frame)
{
    std::lock_guard guard(m_lock);
    if (Channel* c = channel(index))
        c->place = std::clamp<qint64>(frame, 0, c->frames());
}

qint64 AudioMixer::place(int index) const
{
    std::lock_guard guard(m_lock);
    const Channel* c = channel(index);
    return c ? c->place : 0;
}

bool AudioMixer::playing(int index) const
{
    std::lock_guard guard(m_lock);
    const Channel* c = channel(index);
    return c && c->playing;
}

void AudioMixer::setMusic(MusicSource music)
{
    std::lock_guard guard(m_lock);
    m_music = std::move(music);
}

qint64 AudioMixer::framesToNextEnd(qint64 frames) const
{
    // A channel already at its end ends at once without cutting the stretch
    // short: nothing of it would be heard in the cut-off part anyway.
    for (const Channel& c : m_channels) {
        const qint64 left = c.frames() - c.place;
        if (c.playing && left > 0)
            frames = std::min(frames, left);
    }
    return frames;
}

qint64 AudioMixer::mix(float* out, qint64 frames, std::vector<End>& ended)
{
    MusicSource music;
    {
        std::lock_guard guard(m_lock);
        frames = framesToNextEnd(frames);
        std::memset(out, 0, static_cast<size_t>(frames * kOutputChannels) * sizeof(float));
        for (int index = 0; index < kChannels; ++index) {
            Channel& c = m_channels[index];
            if (!c.playing)
                continue;
            const qint64 count = std::min(frames, c.frames() - c.place);
            const float* from = c.samples->data() + c.place * kOutputChannels;
            for (qint64 i = 0; i < count * kOutputChannels; ++i)
                out[i] += from[i];
            c.place += count;
            if (c.place >= c.frames()) {
                c.playing = false;
                ended.push_back({index, c.play});
            }
        }
        music = m_music;
    }
    if (music && frames > 0)
        music(out, frames);
    return frames;
}

std::vector<AudioMixer::End> AudioMixer::stopAll()
{
    std::lock_guard guard(m_lock);
    std::vector<End> ended;
    for (int index = 0; index < kChannels; ++index) {
        Channel& c = m_channels[index];
        if (c.playing)
            ended.push_back({index, c.play});
        c.playing = false;
    }
    return ended;
}
