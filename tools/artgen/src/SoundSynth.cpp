/*
 * Computes the game's three sounds as samples and returns each as a complete WAVE file in memory.
 * wave() maps a library sound name to one of three builders; each fills a buffer of doubles,
 * passes it through fade_tail() and hands it to encode(). No generator state is kept between
 * calls, so a sound has the same samples each time.
 */
#include "SoundSynth.h"

#include "ByteWriter.h"
#include "SeededRandom.h"
#include "engine/LibraryNames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

int sample_count(double seconds)
{
    return int(seconds * SoundSynth::kSampleRate);
}

// Quick rise, exponential fall: the shape of a soft plop.
double plop_envelope(double t, double attack, double decay)
{
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A fade over the last few milliseconds so no sound ends with a click.
void fade_tail(std::vector<double>& samples)
{
    // An empty buffer gives a tail of 0, so the division below is never reached. With a tail of
    // 220 samples the last is multiplied by 0 and the one before it by 1/220.
    const int tail = std::min<int>(int(samples.size()), sample_count(0.01));
    for (int i = 0; i < tail; ++i)
        samples[samples.size() - 1 - i] *= double(i) / tail;
}

// One plop: a sine gliding from `from` to `to` Hz, added into `out` at `start` seconds.
void add_plop(std::vector<double>& out, double start, double length, double from, double to, double level)
{
    // The phase is summed step by step because the pitch moves; computing it as frequency times t
    // would give a wrong pitch during the glide.
    double phase = 0;
    const int first = sample_count(start);
    const int count = sample_count(length);
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
        const double t = double(i) / SoundSynth::kSampleRate;
        const double progress = t / length;
        // Glides by ratio, faster at first: going from 260 to 720 Hz, a quarter of the way through
        // the exponent is 0.5 and the pitch already about 433 Hz.
        const double frequency = from * std::pow(to / from, std::sqrt(progress));
        phase += kTwoPi * frequency / SoundSynth::kSampleRate;
        const double tone = std::sin(phase) + 0.18 * std::sin(2 * phase);
        out[first + i] += level * plop_envelope(t, 0.004, length * 0.3) * tone;
    }
}

}  // namespace

const std::vector<QString>& SoundSynth::names()
{
    static const std::vector<QString> kAll{library_names::kSounds.begin(), library_names::kSounds.end()};
    return kAll;
}

QByteArray SoundSynth::wave(const QString& name)
{
    if (name == library_names::sound(Sound::Drop))
        return plop_up();
    if (name == library_names::sound(Sound::Row))
        return plop_away();
    if (name == library_names::sound(Sound::Refusal))
        return error();
    return {};
}

QByteArray SoundSynth::plop_up()
{
    std::vector<double> samples(sample_count(0.16), 0.0);
    add_plop(samples, 0.0, 0.15, 260, 720, 0.45);
    fade_tail(samples);
    return encode(samples);
}

QByteArray SoundSynth::plop_away()
{
    std::vector<double> samples(sample_count(0.34), 0.0);
    // A run of falling bubbles, each a little lower and softer.
    const double starts[] = {0.0, 0.06, 0.12, 0.19};
    const double pitches[] = {820, 690, 560, 450};
    // Starts are 0.06 to 0.07 s apart but a plop lasts 0.13 s, so neighbours overlap and add up.
    // Levels fall from 0.42 to 0.21, and the first pitch drops from 820 to 369 Hz.
    for (int i = 0; i < 4; ++i)
        add_plop(samples, starts[i], 0.13, pitches[i], pitches[i] * 0.45, 0.42 - i * 0.07);
    fade_tail(samples);
    return encode(samples);
}

QByteArray SoundSynth::error()
{
    std::vector<double> samples(sample_count(0.26), 0.0);
    SeededRandom noise(1234);
    double smooth_noise = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // The decay still leaves about 11 % at 0.26 s, which fade_tail() then brings to zero.
        const double envelope = std::min(1.0, t / 0.015) * std::exp(-t / 0.12);
        const double f = 110;
        // A few odd harmonics give a gentle buzz; filtered noise roughens it.
        double tone = 0;
        for (int h = 1; h <= 7; h += 2)
            tone += std::sin(kTwoPi * f * h * t) / (h * h * 0.6);
        // A simple low-pass: each step moves a tenth of the way to a new random value, so the
        // result stays within -1 to 1.
        smooth_noise += 0.1 * (noise.between(-1, 1) - smooth_noise);
        samples[i] = 0.32 * envelope * (tone + 0.6 * smooth_noise);
    }
    fade_tail(samples);
    return encode(samples);
}

QByteArray SoundSynth::encode(const std::vector<double>& samples)
{
    const std::uint32_t data_bytes = std::uint32_t(samples.size() * 2);
    ByteWriter out;
    out.tag("RIFF");
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the fmt chunk, 8 for the
    // data header, then the samples.
    out.u32(36 + data_bytes);
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(1);  // mono
    out.u32(kSampleRate);
    out.u32(kSampleRate * 2);
    out.u16(2);
    out.u16(16);
    out.tag("data");
    out.u32(data_bytes);
    for (double s : samples) {
        // Clamped first, since a sum beyond 1 would not fit the 16-bit cast; 1.0 becomes 32767 and
        // -1.0 becomes -32767.
        const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767);
        out.u16(std::uint16_t(std::int16_t(value)));
    }
    return out.bytes();
}
