#pragma once
// The audio output's part, played by a test: it mixes when told to and holds
// the reports of ended plays until the test hands them on, as the event loop
// would.
#include "engine/media/MixerOutput.h"

#include <QCoreApplication>
#include <vector>

class HandDrivenOutput : public MixerOutput {
public:
    AudioMixer& mixer() override { return m_mixer; }
    bool usable() const override { return true; }
    bool acquire() override { return true; }
    void release() override {}
    bool ensureOpen() override { return true; }
    void setEndHandler(EndHandler handler) override { m_onEnd = std::move(handler); }
    void setLossHandler(LossHandler) override {}

    // The next `frames` frames as the output would hand them to the server,
    // interleaved stereo.
    std::vector<float> mixStereo(qint64 frames)
    {
        std::vector<float> stretch(static_cast<size_t>(frames * AudioMixer::kOutputChannels));
        for (qint64 done = 0; done < frames;)
            done += m_mixer.mix(stretch.data() + done * AudioMixer::kOutputChannels, frames - done, m_held);
        return stretch;
    }
    // The left side of the next `frames` frames.
    std::vector<float> mix(qint64 frames)
    {
        const std::vector<float> stereo = mixStereo(frames);
        std::vector<float> heard;
        for (size_t i = 0; i < stereo.size(); i += AudioMixer::kOutputChannels)
            heard.push_back(stereo[i]);
        return heard;
    }
    // Hands on the reports held so far, then whatever the pool itself queued.
    void deliver()
    {
        const std::vector<AudioMixer::End> held = std::exchange(m_held, {});
        for (const AudioMixer::End& end : held)
            m_onEnd(end, false);
        QCoreApplication::processEvents();
    }
    size_t held() const { return m_held.size(); }

private:
    AudioMixer m_mixer;
    EndHandler m_onEnd;
    std::vector<AudioMixer::End> m_held;
};
