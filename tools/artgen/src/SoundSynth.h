#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The game's three short sounds, synthesised from sines and noise and
// written as RIFF WAVE files (PCM, 16-bit, mono, 22050 Hz).
class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    static const std::vector<QString>& names();
    // Empty for an unknown name.
    static QByteArray wave(const QString& name);

    static QByteArray plop_up();
    static QByteArray plop_away();
    static QByteArray error();

private:
    static QByteArray encode(const std::vector<double>& samples);
};
