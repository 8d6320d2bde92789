/*
 * Decodes wave files held in memory through libsndfile's virtual input and converts the decoded
 * samples for output. ReadWavFile reads the whole file with Qt, ParseWav checks the header, opens
 * the bytes through the memory callbacks and reads float frames in chunks, and ConvertForOutput
 * resamples and remaps channels. Files with more than two channels, an out-of-range rate, a read
 * error or too many samples give nullopt.
 */
#include "engine/media/WavFile.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace {

constexpr int kMaxSampleRate = 384000;
// A wave file longer than this is no hover or click sound; refusing it keeps a
// damaged length field from taking all the memory.
constexpr qint64 kMaxSamples = qint64(1) << 26;

// libsndfile reads from the bytes in memory, so that a file is read once and
// through Qt's own file access.
struct Memory {
    // Borrowed: the bytes must outlive the open sound file, which ParseWav closes before
    // returning.
    const QByteArray* bytes;
    sf_count_t pos = 0;
};

sf_count_t memLength(void* user) { return static_cast<Memory*>(user)->bytes->size(); }

sf_count_t memSeek(sf_count_t offset, int whence, void* user)
{
    auto* m = static_cast<Memory*>(user);
    sf_count_t to = offset;
    if (whence == SEEK_CUR)
        to += m->pos;
    else if (whence == SEEK_END)
        to += m->bytes->size();
    // Positions stay within the bytes: with 100 bytes, SEEK_END with offset 10 lands on 100, and a
    // negative target lands on 0.
    m->pos = std::clamp<sf_count_t>(to, 0, m->bytes->size());
    return m->pos;
}

sf_count_t memRead(void* out, sf_count_t count, void* user)
{
    auto* m = static_cast<Memory*>(user);
    // At most what remains; at the end of the bytes this is 0, which libsndfile takes as end of
    // file.
    const sf_count_t n = std::clamp<sf_count_t>(m->bytes->size() - m->pos, 0, count);
    std::memcpy(out, m->bytes->constData() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}

// The sound is opened only for reading, so nothing is ever written.
sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memTell(void* user) { return static_cast<Memory*>(user)->pos; }

} // namespace

std::optional<WavSound> ParseWav(const QByteArray& bytes)
{
    // Only the RIFF and WAVE tags are checked here; the size field between them is left to
    // libsndfile.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    Memory memory{&bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file)
        return std::nullopt;
    std::optional<WavSound> result;
    if (info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 && info.samplerate <= kMaxSampleRate) {
        // A short data chunk is common: read what is there rather than what
        // the header claims.
        sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
        WavSound sound;
        sound.sampleRate = info.samplerate;
        sound.channels = info.channels;
        std::vector<float> chunk(4096 * static_cast<size_t>(info.channels));
        bool tooLong = false;
        for (;;) {
            const sf_count_t frames = sf_readf_float(file, chunk.data(), 4096);
            if (frames <= 0)
                break;
            sound.samples.insert(sound.samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
            // The limit is checked after each chunk, so the samples may pass it by up to one chunk
            // before the decoding stops and the sound is dropped.
            if (static_cast<qint64>(sound.samples.size()) > kMaxSamples) {
                tooLong = true;
                break;
            }
        }
        // A read error part way through drops the whole sound rather than keeping the frames read
        // so far.
        if (!tooLong && sf_error(file) == SF_ERR_NO_ERROR)
            result = std::move(sound);
    }
    sf_close(file);
    return result;
}

std::optional<WavSound> ReadWavFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseWav(file.readAll());
}

std::vector<float> ConvertForOutput(const WavSound& sound, int outRate, int outChannels)
{
    const qint64 inFrames = sound.frames();
    // A sound with no channels counts zero frames, so it returns here before its rate is ever
    // divided by.
    if (outChannels < 1 || outRate < 1 || inFrames == 0)
        return {};
    // Integer division: 100 frames at 22050 Hz become 200 frames at 44100 Hz, with a step of 0.5
    // input frames per output frame.
    const qint64 outFrames = inFrames * outRate / sound.sampleRate;
    std::vector<float> out;
    out.reserve(static_cast<size_t>(outFrames * outChannels));
    const double step = static_cast<double>(sound.sampleRate) / outRate;
    // The value of channel `c` of the input at a fractional frame position.
    auto inputAt = [&](double pos, int c) {
        const qint64 i = static_cast<qint64>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i));
        const float a = sound.samples[static_cast<size_t>(i * sound.channels + c)];
        // The last frame has no neighbour and interpolates with itself.
        const float b = i + 1 < inFrames ? sound.samples[static_cast<size_t>((i + 1) * sound.channels + c)] : a;
        return a + (b - a) * frac;
    };
    for (qint64 f = 0; f < outFrames; ++f) {
        // Clamped so rounding in the step can never index beyond the last input frame.
        const double pos = std::min(static_cast<double>(f) * step, static_cast<double>(inFrames - 1));
        float mixed = 0.0f;
        if (outChannels < sound.channels) {
            for (int c = 0; c < sound.channels; ++c)
                mixed += inputAt(pos, c);
            // Fewer output channels than input: every output channel gets the average of all input
            // channels.
            mixed /= static_cast<float>(sound.channels);
        }
        for (int c = 0; c < outChannels; ++c)
            out.push_back(outChannels < sound.channels ? mixed : inputAt(pos, std::min(c, sound.channels - 1)));
    }
    return out;
}
