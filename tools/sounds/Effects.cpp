// The game's sound effects. Each is short and built for its job; they are levelled by how loud they are
// heard, with headroom below full scale.
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sounds {
namespace {

// Synthesises short effects from oscillators, filtered noise and envelopes, then brings them to
// set loudness targets. Recipe functions without arguments give render a callback from time in
// seconds to a sample value; kRecipes pairs them with a name and a target, and makeEffects runs
// that table in order. Oscillators, noise sources and filters are locals captured by reference, so
// they carry state from sample to sample and start fresh on every make. The callbacks therefore
// count on being called once per sample, in time order. Gains inside a recipe chiefly balance its
// layers, as the final scaling sets the overall level.
constexpr double kRate = kEffectRate;

// Fixes the rate so recipes give just a length and a callback. The sounds:: qualifier is needed:
// unqualified, the name would find this two-argument function first and the call would not
// compile.
Samples render(double seconds, const std::function<double(double)>& at) { return sounds::render(seconds, kRate, at); }

// An oscillator whose frequency may change every sample: keeps its phase continuous.
class Voice {
public:
    explicit Voice(Wave shape) : m_shape(shape) {}
    // Returns the value at the current phase and then advances, so a voice starts at phase 0.
    // Calling it twice for one sample would double the pitch; not calling it holds the phase.
    double next(double frequency) {
        double v = wave(m_shape, m_phase);
        m_phase += frequency / kRate;
        return v;
    }

private:
    Wave m_shape;
    // Counted in cycles, not radians: at 660 Hz it grows by 660 / kRate per sample.
    double m_phase = 0.0;
};

// A bell-like tone: a few inharmonic partials, the higher ones dying sooner.
double bell(double t, double f, double decay) {
    // Lets a caller delay a bell by passing t minus its start, as perfect does with t - 0.09.
    if (t < 0.0) return 0.0;
    return percussive(t, 0.002, decay) * std::sin(kTau * f * t) +
           0.45 * percussive(t, 0.002, decay * 0.5) * std::sin(kTau * 2.76 * f * t) +
           0.2 * percussive(t, 0.001, decay * 0.25) * std::sin(kTau * 5.4 * f * t);
}

Samples button() {
    Voice tone(Wave::Sine);
    Noise noise(11);
    StateVariableFilter click;
    return render(0.07, [&](double t) {
        double body = tone.next(glide(t, 0.02, 1800.0, 1150.0)) * percussive(t, 0.001, 0.012);
        double tick = click.process(noise.next(), 3500.0, 1.0, kRate).high * percussive(t, 0.0003, 0.003);
        return body + 0.4 * tick;
    });
}

Samples button2() {
    Voice low(Wave::Triangle), high(Wave::Triangle), sub(Wave::Sine);
    return render(0.2, [&](double t) {
        // The first note runs to 0.07 s and the second enters at 0.06 s, so they overlap by 10 ms.
        // The high voice is not advanced before its entry and so starts at phase 0.
        double first = t < 0.07 ? low.next(660.0) * percussive(t, 0.003, 0.03) : 0.0;
        double u = t - 0.06;
        double second = u >= 0.0 ? high.next(990.0) * percussive(u, 0.003, 0.045) : 0.0;
        // 330 Hz is half of 660 and a third of 990, so it sits under both notes as a shared
        // fundamental.
        return first + second + 0.3 * sub.next(330.0) * percussive(t, 0.003, 0.05);
    });
}

Samples jump() {
    Voice square(Wave::Square);
    StateVariableFilter soften;
    return render(0.2, [&](double t) {
        double v = square.next(glide(t, 0.17, 260.0, 780.0));
        return soften.process(v, 2600.0, 0.7, kRate).low * adsr(t, 0.16, 0.004, 0.05, 0.7, 0.04);
    });
}

Samples jump2() {
    Voice square(Wave::Square), tri(Wave::Triangle);
    StateVariableFilter soften;
    return render(0.28, [&](double t) {
        // Two hops, the second from higher up.
        double f = t < 0.12 ? glide(t, 0.11, 330.0, 660.0) : glide(t - 0.12, 0.13, 520.0, 1100.0);
        // The envelope restarts with the second hop at 0.12 s, where the pitch falls from 660 to
        // 520 Hz. The voices run on through the switch, so their phase does not jump.
        double env = t < 0.12 ? adsr(t, 0.1, 0.003, 0.03, 0.7, 0.02) : adsr(t - 0.12, 0.12, 0.003, 0.04, 0.7, 0.04);
        double v = 0.6 * square.next(f) + 0.6 * tri.next(f * 2.0);
        return soften.process(v, 3200.0, 0.7, kRate).low * env;
    });
}

Samples kick() {
    // Repeats every 0.05 s while a ring charges: over within 35 ms.
    Voice thump(Wave::Sine);
    Noise noise(23);
    StateVariableFilter tick;
    return render(0.035, [&](double t) {
        double body = thump.next(glide(t, 0.03, 190.0, 70.0)) * percussive(t, 0.001, 0.008);
        double click = tick.process(noise.next(), 2000.0, 1.5, kRate).band * percussive(t, 0.0005, 0.004);
        return body + 0.7 * click;
    });
}

Samples hit() {
    Voice thump(Wave::Sine);
    Noise noise(31);
    StateVariableFilter crack;
    return render(0.22, [&](double t) {
        double body = thump.next(glide(t, 0.15, 170.0, 50.0)) * percussive(t, 0.002, 0.06);
        double slap = crack.process(noise.next(), 1500.0, 0.8, kRate).low * percussive(t, 0.001, 0.03);
        // tanh keeps the result within -1 and 1 and rounds off the peaks: a sum of 0.5 gives about
        // 0.76, a sum of 1 about 0.96. The gains here thus shape the tone as well as the balance.
        return std::tanh(2.0 * (body + 0.8 * slap));
    });
}

Samples crash() {
    Voice thud(Wave::Sine);
    Noise noise(37);
    StateVariableFilter debris;
    return render(0.45, [&](double t) {
        // The cutoff falls while the noise fades, so the burst starts bright and ends dull.
        double rumble = debris.process(noise.next(), glide(t, 0.4, 6000.0, 350.0), 0.8, kRate).low;
        double body = thud.next(glide(t, 0.2, 95.0, 40.0)) * percussive(t, 0.002, 0.08);
        return 0.9 * rumble * percussive(t, 0.002, 0.12) + 0.8 * body;
    });
}

Samples die() {
    Voice square(Wave::Square);
    StateVariableFilter soften;
    return render(0.75, [&](double t) {
        // Seven swings a second of 3 percent either way: around 520 Hz, from about 504 to 536.
        // Voice sums the frequency up sample by sample, so the swing does not widen with time as
        // it would in sin(kTau * f * t).
        double vibrato = 1.0 + 0.03 * std::sin(kTau * 7.0 * t);
        double v = square.next(glide(t, 0.7, 520.0, 130.0) * vibrato);
        // Cutoff and pitch both fall to a quarter over the same 0.7 s, which keeps the tone colour
        // alike on the way down.
        return soften.process(v, glide(t, 0.7, 2400.0, 600.0), 0.8, kRate).low *
               adsr(t, 0.62, 0.01, 0.1, 0.8, 0.12);
    });
}

Samples touchFail() {
    Voice buzz(Wave::Saw);
    StateVariableFilter dull;
    return render(0.22, [&](double t) {
        // Two pulses added together, the second 0.11 s later; this relies on adsr being silent for
        // negative times.
        double env = adsr(t, 0.07, 0.004, 0.02, 0.8, 0.01) + adsr(t - 0.11, 0.08, 0.004, 0.02, 0.8, 0.02);
        // The pitch drops at 0.1 s, between the two pulses, so the change itself is not heard.
        return dull.process(buzz.next(t < 0.1 ? 155.0 : 140.0), 1100.0, 0.9, kRate).low * env;
    });
}

Samples score() {
    return render(0.13, [&](double t) {
        double first = t < 0.04 ? std::sin(kTau * 1568.0 * t) * percussive(t, 0.002, 0.02) : 0.0;
        // The second note has its own clock, so its sines start at zero when it enters, 5 ms
        // before the first is cut off.
        double u = t - 0.035;
        double second = u >= 0.0 ? (std::sin(kTau * 2093.0 * u) + 0.25 * std::sin(kTau * 4186.0 * u)) *
                                       percussive(u, 0.002, 0.035)
                                 : 0.0;
        return first + second;
    });
}

Samples perfect() {
    return render(0.5, [&](double t) { return bell(t, 1318.5, 0.16) + 0.9 * bell(t - 0.09, 1975.5, 0.14); });
}

Samples newRecord() {
    // Up a major arpeggio, then the chord rings.
    constexpr double kNotes[] = {72, 76, 79, 84};
    StateVariableFilter soften;
    return render(1.0, [&](double t) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            double start = 0.1 * k;
            double u = t - start;
            if (u < 0.0) continue;
            double f = noteFrequency(kNotes[k]);
            // The first three notes are held to the same moment, 0.6 s: starting at 0, 0.1 and 0.2
            // s they get 0.6, 0.5 and 0.4 s. The top note starts at 0.3 s and is held to 0.85 s.
            double length = k == 3 ? 0.55 : 0.6 - start;
            // The pitch is constant within a note, so f * u serves directly as the phase in cycles
            // and no Voice is needed.
            double tone = 0.6 * wave(Wave::Square, f * u) + 0.8 * wave(Wave::Triangle, f * u);
            sum += tone * adsr(u, length, 0.004, 0.08, 0.55, 0.25) * (k == 3 ? 1.0 : 0.6);
        }
        return soften.process(sum, 3000.0, 0.7, kRate).low;
    });
}

// A footstep: a soft thud of dark noise and a low sine; the two feet differ a little.
Samples step(uint32_t seed, double cutoff, double from, double to) {
    Voice thud(Wave::Sine);
    Noise noise(seed);
    StateVariableFilter dark;
    return render(0.09, [&](double t) {
        double scuff = dark.process(noise.next(), cutoff, 0.7, kRate).low * percussive(t, 0.002, 0.02);
        double body = thud.next(glide(t, 0.05, from, to)) * percussive(t, 0.002, 0.025);
        return scuff + 0.8 * body;
    });
}

// Air through a resonant band that sweeps from one frequency to another.
Samples swoosh(uint32_t seed, double from, double to) {
    constexpr double kLength = 0.32;
    Noise noise(seed);
    StateVariableFilter band;
    return render(kLength, [&](double t) {
        // Half a sine period over the whole length: 0 at both ends and 1 at 0.16 s. Squaring makes
        // the ends gentler; at 0.08 s the level is 0.5.
        double hump = std::sin(kTau * 0.5 * t / kLength);
        return band.process(noise.next(), glide(t, kLength, from, to), 3.0, kRate).band * hump * hump;
    });
}

Samples keyType() {
    Voice ping(Wave::Sine), body(Wave::Sine);
    Noise noise(43);
    StateVariableFilter click;
    return render(0.06, [&](double t) {
        double strike = click.process(noise.next(), 4000.0, 2.0, kRate).band * percussive(t, 0.0003, 0.004);
        return strike + 0.3 * ping.next(2400.0) * percussive(t, 0.001, 0.012) +
               0.35 * body.next(210.0) * percussive(t, 0.001, 0.01);
    });
}

// Wrappers without arguments, since Recipe::make is a plain function pointer and cannot carry the
// settings. The second foot has brighter noise but a lower thud.
Samples step1() { return step(51, 700.0, 110.0, 70.0); }
Samples step2() { return step(53, 950.0, 95.0, 60.0); }
Samples gather() { return swoosh(61, 400.0, 3200.0); }
// The sweep of gather run backwards, with a different noise seed.
Samples separate() { return swoosh(67, 3200.0, 400.0); }

struct Recipe {
    const char* file;
    Samples (*make)();
    double loudness;  // the loudest 20 ms, as RMS
};

// Most effects alike; blows a little louder; what repeats fast (kick, steps, keys) a little quieter.
constexpr double kNormal = 0.26;
constexpr double kBlow = 0.32;
constexpr double kRepeated = 0.18;

// The order here is the order of the effects returned. button and keytype have targets of their
// own, below kNormal.
constexpr Recipe kRecipes[] = {
    {"button.mp3", button, 0.2},          {"button2.mp3", button2, kNormal},
    {"gl_crash.mp3", crash, kBlow},       {"gl_hit.mp3", hit, kBlow},
    {"gl_jump.mp3", jump, kNormal},       {"gl_jump2.mp3", jump2, kNormal},
    {"gl_kick.mp3", kick, kRepeated},     {"gl_newrecord.mp3", newRecord, kNormal},
    {"gl_perfect.mp3", perfect, kNormal}, {"gl_score.mp3", score, kNormal},
    {"gl_touchfail.mp3", touchFail, kNormal}, {"gl_die.mp3", die, kNormal},
    {"gl_step1.mp3", step1, kRepeated},   {"gl_step2.mp3", step2, kRepeated},
    {"cc_gather.mp3", gather, kNormal},   {"cc_separate.mp3", separate, kNormal},
    {"keytype.mp3", keyType, 0.14},
};

// A fiftieth of a second in samples, matching the 20 ms that Recipe::loudness is stated for;
// change both together.
constexpr std::size_t kLoudnessWindow = kEffectRate / 50;
// Headroom for the encoder's ringing, so a decoded effect never clips.
constexpr double kMaxPeak = 0.85;

// Fades short enough to keep the attacks, long enough that no sound stops on a step.
constexpr std::size_t kFadeIn = 16;
constexpr std::size_t kFadeOut = 220;

}  // namespace

std::vector<Effect> makeEffects() {
    std::vector<Effect> effects;
    for (const Recipe& r : kRecipes) {
        Samples s = r.make();
        // Fades come before the measurement, so the loudness is taken from the sound as it will be
        // kept, ends included.
        fadeEnds(s, kFadeIn, kFadeOut);
        scaleToLevel(s, loudnessOf(s, kLoudnessWindow), r.loudness, kMaxPeak);
        // The samples are moved out, so s must not be used after this.
        effects.push_back({r.file, std::move(s)});
    }
    return effects;
}

}  // namespace sounds
