#pragma once
// The game's wave files, decoded with libsndfile: 8-, 16-, 24- and 32-bit PCM,
// floating point and the other encodings libsndfile reads inside a RIFF wave,
// mono or stereo, at any sample rate. The samples are then converted to the
// format the audio output takes.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved frames, full scale -1 to 1

    qint64 frames() const { return channels > 0 ? static_cast<qint64>(samples.size()) / channels : 0; }
};

// nullopt when the bytes are not a wave file that can be decoded.
std::optional<WavSound> ParseWav(const QByteArray& bytes);
std::optional<WavSound> ReadWavFile(const QString& path);

// The sound as interleaved frames at `rate` with `channels` channels:
// resampled linearly, mono spread to both sides, stereo mixed down to one
// channel where the output asks for it.
std::vector<float> ConvertForOutput(const WavSound& sound, int rate, int channels);
