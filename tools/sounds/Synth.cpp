// The synthesis kit of the sound generator.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Generates, shapes and mixes sound as plain sample buffers. render calls a function of time once
// per sample in rising order, so that function may carry a running phase, a Noise or a filter,
// which advance one step per call. The envelopes and glide keep no state and depend on their
// arguments alone. Finished buffers are summed by mixInto, measured by rmsOf or loudnessOf, and
// brought to level by scaleToLevel, which takes the measurement from its caller.
double wave(Wave shape, double phase) {
    double p = phase - std::floor(phase);
    switch (shape) {
        case Wave::Sine: return std::sin(kTau * p);
        case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
        case Wave::Saw: return 2.0 * p - 1.0;
    }
    return 0.0;
}

double noteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

double Noise::next() {
    // These steps never turn a nonzero state into zero, where the generator would stick; the
    // constructor replaces a zero seed for the same reason.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<double>(m_state) / 2147483647.5 - 1.0;
}

uint32_t Noise::below(uint32_t n) {
    next();
    return n == 0 ? 0 : m_state % n;
}

StateVariableFilter::Out StateVariableFilter::process(double input, double cutoffHz, double resonance,
                                                      double rate) {
    // Kept below a sixth of the rate, where this filter stays stable.
    double f = 2.0 * std::sin(0.5 * kTau * std::min(cutoffHz, rate / 6.0) / rate);
    double damping = 1.0 / std::max(resonance, 0.5);
    // The order matters: low takes the previous band, high the new low, and band the new high.
    m_low += f * m_band;
    double high = input - m_low - damping * m_band;
    m_band += f * high;
    return {m_low, m_band, high};
}

double percussive(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    // With an attack of 0 this branch is never reached, so nothing divides by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0.0 || t >= length + release) return 0.0;
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < length) return held(t);
    // Release starts from the level reached, not from `sustain`: a length of 0.05 with an attack
    // of 0.1 fades from 0.5, without a jump.
    return held(length) * (1.0 - (t - length) / release);
}

double glide(double t, double length, double from, double to) {
    double u = std::clamp(t / length, 0.0, 1.0);
    // Equal times give equal ratios: from 100 to 400, halfway is 200. Both ends must be positive.
    return from * std::pow(to / from, u);
}

Samples render(double seconds, double rate, const std::function<double(double)>& at) {
    auto n = static_cast<std::size_t>(std::lround(seconds * rate));
    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<float>(at(static_cast<double>(i) / rate));
    return s;
}

void mixInto(Samples& out, const Samples& sound, std::size_t start, double gain, bool wrap) {
    if (out.empty()) return;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::size_t at = start + i;
        if (at >= out.size()) {
            if (!wrap) return;
            // With 100 samples in `out`, a sound of 30 starting at 90 fills 90 to 99, then 0 to
            // 19. The modulo also covers sounds that go round more than once.
            at %= out.size();
        }
        out[at] += static_cast<float>(gain * sound[i]);
    }
}

double peakOf(const Samples& s) {
    double peak = 0.0;
    for (float v : s) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

double rmsOf(const Samples& s) {
    if (s.empty()) return 0.0;
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

double loudnessOf(const Samples& s, std::size_t window) {
    if (s.size() <= window || window == 0) return rmsOf(s);
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += static_cast<double>(s[i]) * s[i];
    double loudest = sum;
    for (std::size_t i = window; i < s.size(); ++i) {
        // Slides the window by one sample, adding the newest square and dropping the oldest, so
        // the cost does not grow with the window.
        sum += static_cast<double>(s[i]) * s[i] - static_cast<double>(s[i - window]) * s[i - window];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
}

void scaleToLevel(Samples& s, double measured, double target, double maxPeak) {
    double peak = peakOf(s);
    if (measured <= 0.0 || peak <= 0.0) return;
    // Measured 0.1 with target 0.2 asks for a gain of 2, but a peak of 0.5 under a maxPeak of 0.45
    // allows only 0.9, and the smaller wins.
    auto gain = static_cast<float>(std::min(target / measured, maxPeak / peak));
    for (float& v : s) v *= gain;
}

void fadeEnds(Samples& s, std::size_t fadeIn, std::size_t fadeOut) {
    fadeIn = std::min(fadeIn, s.size());
    fadeOut = std::min(fadeOut, s.size());
    // A fade of 4 multiplies by 0, 0.25, 0.5 and 0.75. Where the two fades overlap in a short
    // sound, both apply.
    for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) {
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

}  // namespace sounds
