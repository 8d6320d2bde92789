/*
 * Builds each sound as a vector of float samples at kSampleRate. A zeroed buffer from silence, or
 * a seeded buffer from filteredNoise, is filled sample by sample from sine tones, decaying
 * envelopes and noise. normalise then scales the result to a fixed peak. The three loops start a
 * fifth of a second longer than two seconds, and crossfadeSeam folds that extra tail into the
 * head, leaving exactly two seconds. The noise seeds are fixed, so every call returns the same
 * samples.
 */
#include "content/media/SoundEffects.h"

#include "content/media/Wav.h"

#include <cmath>
#include <random>

namespace media {
namespace {

constexpr double kTwoPi = 6.283185307179586;

std::vector<float> silence(double seconds)
{
    return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

double timeOf(size_t i) { return static_cast<double>(i) / kSampleRate; }

// White noise through a one-pole low-pass: smoothing near 1 gives a darker rush.
std::vector<float> filteredNoise(size_t n, double smoothing, unsigned seed)
{
    // A fixed seed makes the noise repeat exactly on each call, so each sound comes out the same
    // every time.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
    std::vector<float> out(n);
    float y = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        // y = s*y + (1-s)*x. With smoothing 0.3 the output follows the noise closely; with 0.995
        // each sample keeps 99.5% of the last, giving a slow, small wander.
        y = static_cast<float>(smoothing * y + (1.0 - smoothing) * uni(rng));
        out[i] = y;
    }
    return out;
}

// Blends the last part of a loop into its first part so that the seam is smooth.
void crossfadeSeam(std::vector<float>& loop, size_t fade)
{
    const size_t n = loop.size();
    // Weight w rises from 0 toward 1 across the fade, so loop[0] becomes the sample at n-fade, the
    // natural successor of the new last sample n-fade-1. For example, n=10 and fade=4 give
    // loop[0]=old[6] and loop[3]=0.75*old[3]+0.25*old[9], and six samples remain. fade must not
    // exceed the size.
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        loop[i] = loop[i] * w + loop[n - fade + i] * (1.0f - w);
    }
    loop.resize(n - fade);
}

void normalise(std::vector<float>& s, float peak)
{
    float m = 0.0f;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // An all-zero buffer is left as it is rather than divided by zero.
    if (m > 0.0f)
        for (float& v : s)
            v *= peak / m;
}

} // namespace

std::vector<float> liteUpSound()
{
    auto s = silence(0.14);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double f = 880.0 + 2600.0 * t; // a short upward glint
        // Rises linearly to full over the first 2.5 ms (t*400 reaches 1 there), then decays as
        // e^(-28t).
        const double env = std::exp(-t * 28.0) * std::min(1.0, t * 400.0);
        s[i] = static_cast<float>(env * (0.6 * std::sin(kTwoPi * f * t) + 0.25 * std::sin(kTwoPi * 2 * f * t)));
    }
    normalise(s, 0.6f);
    return s;
}

std::vector<float> clickSound()
{
    auto s = silence(0.04);
    auto noise = filteredNoise(s.size(), 0.3, 7);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double env = std::exp(-t * 180.0);
        s[i] = static_cast<float>(env * (0.5 * noise[i] + 0.5 * std::sin(kTwoPi * 2200.0 * t)));
    }
    normalise(s, 0.7f);
    return s;
}

std::vector<float> switchSound()
{
    // A wall switch: a low snap, then the lever settling a moment later.
    auto s = silence(0.12);
    auto noise = filteredNoise(s.size(), 0.5, 11);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double snap = std::exp(-t * 120.0) * std::sin(kTwoPi * 950.0 * t);
        // The settling noise starts 45 ms after the snap and dies away faster than it.
        const double t2 = t - 0.045;
        const double settle = t2 > 0 ? std::exp(-t2 * 200.0) * noise[i] : 0.0;
        s[i] = static_cast<float>(0.7 * snap + 0.5 * settle);
    }
    normalise(s, 0.7f);
    return s;
}

std::vector<float> runningWaterLoop()
{
    // Two seconds plus the fade, so exactly two seconds remain after crossfadeSeam.
    const size_t fade = kSampleRate / 5;
    auto s = filteredNoise(2 * kSampleRate + fade, 0.55, 23);
    auto gurgle = filteredNoise(s.size(), 0.995, 29);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= static_cast<float>(0.7 + 3.0 * gurgle[i]);
    crossfadeSeam(s, fade);
    normalise(s, 0.5f);
    return s;
}

std::vector<float> fanHumLoop()
{
    const size_t fade = kSampleRate / 5;
    auto s = filteredNoise(2 * kSampleRate + fade, 0.85, 31);
    // Over two seconds the 6 Hz whoosh makes 12 cycles and the 100 and 200 Hz hums make 200 and
    // 400. The sample at t+2 s therefore has the same phase as at t, and the seam blend keeps them
    // in step.
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // Whoosh of the blades 6 times a second; the motor hum at 100 Hz.
        const double blades = 0.6 + 0.4 * std::sin(kTwoPi * 6.0 * t);
        const double hum = 0.25 * std::sin(kTwoPi * 100.0 * t) + 0.08 * std::sin(kTwoPi * 200.0 * t);
        s[i] = static_cast<float>(s[i] * 3.0 * blades + hum);
    }
    crossfadeSeam(s, fade);
    normalise(s, 0.45f);
    return s;
}

std::vector<float> fridgeHumLoop()
{
    const size_t fade = kSampleRate / 5;
    auto s = filteredNoise(2 * kSampleRate + fade, 0.97, 37);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // 50 Hz and its harmonics up to 300 Hz all complete whole cycles in the two-second loop.
        const double hum = 0.5 * std::sin(kTwoPi * 50.0 * t) + 0.3 * std::sin(kTwoPi * 100.0 * t)
            + 0.12 * std::sin(kTwoPi * 150.0 * t) + 0.05 * std::sin(kTwoPi * 300.0 * t);
        s[i] = static_cast<float>(hum + 4.0 * s[i]);
    }
    crossfadeSeam(s, fade);
    normalise(s, 0.4f);
    return s;
}

} // namespace media
