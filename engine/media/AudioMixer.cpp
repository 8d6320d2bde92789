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

void AudioMixer::setLooping(int index, bool looping)
{
    std::lock_guard guard(m_lock);
    if (Channel* c = channel(index))
        c->looping = looping;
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
    std::lock_guard guard(m_musicLock);
    m_music = std::move(music);
}

qint64 AudioMixer::framesToNextEnd(qint64 frames) const
{
    // A channel already at its end ends at once without cutting the stretch
    // short: nothing of it would be heard in the cut-off part anyway. A
    // looping channel wraps within the stretch and cuts nothing.
    for (const Channel& c : m_channels) {
        const qint64 left = c.frames() - c.place;
        if (c.playing && !c.looping && left > 0)
            frames = std::min(frames, left);
    }
    return frames;
}

void AudioMixer::mixChannel(int index, Channel& c, float* out, qint64 frames, std::vector<End>& ended)
{
    for (qint64 done = 0; done < frames;) {
        const qint64 count = std::min(frames - done, c.frames() - c.place);
        const float* from = c.samples->data() + c.place * kOutputChannels;
        float* to = out + done * kOutputChannels;
        for (qint64 i = 0; i < count * kOutputChannels; ++i)
            to[i] += from[i];
        c.place += count;
        done += count;
        if (c.place < c.frames())
            continue;
        // An empty sound cannot loop: it would never fill the stretch.
        if (c.looping && c.frames() > 0) {
            c.place = 0;
            ended.push_back({index, c.play, true});
            continue;
        }
        c.playing = false;
        ended.push_back({index, c.play});
        return;
    }
}

qint64 AudioMixer::mix(float* out, qint64 frames, std::vector<End>& ended)
{
    {
        std::lock_guard guard(m_lock);
        frames = framesToNextEnd(frames);
        std::memset(out, 0, static_cast<size_t>(frames * kOutputChannels) * sizeof(float));
        for (int index = 0; index < kChannels; ++index) {
            if (m_channels[index].playing)
                mixChannel(index, m_channels[index], out, frames, ended);
        }
    }
    std::lock_guard guard(m_musicLock);
    if (m_music && frames > 0)
        m_music(out, frames);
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
