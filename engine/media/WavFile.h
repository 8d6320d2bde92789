#pragma once
// A reader for the game's wave files: RIFF "WAVE" with 16-bit PCM samples.
#include <QByteArray>
#include <QString>
#include <optional>

struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    QByteArray pcm; // interleaved signed 16-bit little-endian frames
};

// nullopt when the bytes are not a 16-bit PCM wave file.
std::optional<WavSound> ParseWav(const QByteArray& bytes);
std::optional<WavSound> ReadWavFile(const QString& path);
