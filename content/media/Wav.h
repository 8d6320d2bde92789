#pragma once
// Mono 16-bit PCM WAV files synthesised from sample buffers.
#include <QByteArray>
#include <vector>

namespace media {

constexpr int kSampleRate = 22050;

// Samples in -1..1; values beyond are clipped.
QByteArray encodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);

} // namespace media
