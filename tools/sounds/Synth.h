// The synthesis kit of the sound generator: sample buffers, oscillators, envelopes, seeded noise and filters.
#pragma once

#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace sounds {

using Samples = std::vector<float>;

constexpr double kTau = 2.0 * std::numbers::pi;

// Waveforms of one cycle; the phase is in cycles, any real value.
enum class Wave { Sine, Triangle, Square, Saw };
double wave(Wave shape, double phase);

// The frequency of a MIDI note number (69 = A 440 Hz).
double noteFrequency(double midiNote);

// White noise in [-1, 1] from a fixed seed (xorshift32): the same seed gives the same sounds on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed != 0 ? seed : 0x9e3779b9u) {}
    double next();
    // A whole number in [0, n).
    uint32_t below(uint32_t n);

private:
    uint32_t m_state;
};

// Chamberlin state-variable filter; the cutoff may change every sample (sweeps).
class StateVariableFilter {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double input, double cutoffHz, double resonance, double rate);

private:
    double m_low = 0.0;
    double m_band = 0.0;
};

// Envelopes of time t in seconds, 0 outside the sound.
double percussive(double t, double attack, double decay);                 // fast rise, exponential fall
double adsr(double t, double length, double attack, double decay, double sustain, double release);

// A sweep that starts at `from` and glides exponentially to `to` over `length` seconds.
double glide(double t, double length, double from, double to);

// Renders `seconds` of sound at `rate` from a function of the time in seconds.
Samples render(double seconds, double rate, const std::function<double(double)>& at);

// Mixing into a buffer; a sound that runs past the end of a looping buffer wraps round to its start.
void mixInto(Samples& out, const Samples& sound, std::size_t start, double gain, bool wrap);

// Scales a sound whose level is `measured` (by whatever measure) to `target`, but no peak above `maxPeak`.
void scaleToLevel(Samples& s, double measured, double target, double maxPeak);
double peakOf(const Samples& s);
double rmsOf(const Samples& s);
// How loud a short sound is heard: the largest RMS over any window of the given length (the whole sound
// when it is shorter).
double loudnessOf(const Samples& s, std::size_t window);

// Short linear fades at both ends so no sound starts or stops with a step.
void fadeEnds(Samples& s, std::size_t fadeIn, std::size_t fadeOut);

}  // namespace sounds
