// The background tunes. Every note is mixed into a buffer of exactly the loop's length, and what rings past
// its end wraps round to the start, so the loop is continuous sample for sample. The melody comes from a
// seeded walk over the chords: a fixed seed per tune, the same notes on every run.
#include "Tunes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace sounds {
namespace {

constexpr double kRate = kTuneRate;
constexpr int kBars = 8;
constexpr int kStepsPerBar = 8;  // eighth notes in 4/4
constexpr int kSteps = kBars * kStepsPerBar;

// Tunes sit well under the effects: this loudness, and never above this peak.
constexpr double kTuneRms = 0.07;
constexpr double kTunePeak = 0.45;

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

enum class Drums { None, Soft, Backbeat, Driving };

struct TuneSpec {
    const char* file;
    double bpm;
    int tonic;                 // MIDI note of the key's tonic in the melody's octave
    bool minor;
    std::array<int, 4> chords;  // scale degrees, a bar each, played twice
    Wave lead;
    Wave bass;
    Drums drums;
    uint32_t seed;
};

// One mood for the menu, five for the games.
constexpr TuneSpec kTunes[] = {
    {"menu.ogg", 100, 72, false, {0, 5, 3, 4}, Wave::Triangle, Wave::Sine, Drums::Soft, 101},
    {"bgm_1.ogg", 132, 67, false, {0, 4, 5, 3}, Wave::Square, Wave::Triangle, Drums::Backbeat, 211},
    {"bgm_2.ogg", 140, 69, true, {0, 5, 6, 4}, Wave::Saw, Wave::Triangle, Drums::Driving, 307},
    {"bgm_3.ogg", 120, 65, false, {0, 3, 1, 4}, Wave::Square, Wave::Sine, Drums::Backbeat, 401},
    {"bgm_4.ogg", 152, 74, true, {0, 6, 5, 4}, Wave::Saw, Wave::Saw, Drums::Driving, 503},
    {"bgm_5.ogg", 90, 75, false, {0, 3, 5, 4}, Wave::Sine, Wave::Triangle, Drums::None, 601},
};

struct Key {
    int tonic;
    const std::array<int, 7>* scale;
    // The MIDI note of a scale degree counted from the tonic (negative below it).
    int note(int degree) const {
        int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        return tonic + 12 * octave + (*scale)[static_cast<std::size_t>(degree - 7 * octave)];
    }
};

Samples renderNote(double seconds, const std::function<double(double)>& at) { return render(seconds, kRate, at); }

Samples leadNote(Wave shape, double f, double length) {
    StateVariableFilter soften;
    double phase = 0.0;
    return renderNote(length + 0.08, [&](double t) {
        // A gentle vibrato once the note has settled.
        double vibrato = t > 0.15 ? 1.0 + 0.004 * std::sin(kTau * 5.5 * (t - 0.15)) : 1.0;
        phase += f * vibrato / kRate;
        double v = soften.process(wave(shape, phase), 2400.0, 0.7, kRate).low;
        return v * adsr(t, length, 0.006, 0.08, 0.6, 0.07);
    });
}

Samples bassNote(Wave shape, double f, double length) {
    StateVariableFilter soften;
    return renderNote(length + 0.04, [&](double t) {
        double v = soften.process(wave(shape, f * t), 900.0, 0.8, kRate).low;
        return v * adsr(t, length, 0.004, 0.1, 0.7, 0.035);
    });
}

Samples padNote(double f, double length) {
    return renderNote(length + 0.3, [&](double t) {
        double v = std::sin(kTau * f * t) + 0.7 * std::sin(kTau * f * 1.003 * t) + 0.2 * std::sin(kTau * 2.0 * f * t);
        return v * adsr(t, length, 0.08, 0.2, 0.75, 0.28);
    });
}

Samples kickDrum() {
    double phase = 0.0;
    return renderNote(0.3, [&](double t) {
        phase += glide(t, 0.12, 140.0, 45.0) / kRate;
        return std::sin(kTau * phase) * percussive(t, 0.001, 0.09);
    });
}

Samples snareDrum(uint32_t seed) {
    Noise noise(seed);
    StateVariableFilter band;
    return renderNote(0.2, [&](double t) {
        double rattle = band.process(noise.next(), 1800.0, 0.8, kRate).band * percussive(t, 0.001, 0.06);
        return rattle + 0.4 * std::sin(kTau * 190.0 * t) * percussive(t, 0.001, 0.04);
    });
}

Samples hiHat(uint32_t seed) {
    Noise noise(seed);
    StateVariableFilter bright;
    return renderNote(0.06, [&](double t) {
        return bright.process(noise.next(), 3500.0, 0.7, kRate).high * percussive(t, 0.0005, 0.015);
    });
}

// Where each note of a bar starts and how many steps it lasts.
struct Rhythm {
    std::array<int, 8> steps;  // -1 ends the list
    std::array<int, 8> lengths;
};

constexpr Rhythm kRhythms[] = {
    {{0, 2, 3, 4, 6, -1, 0, 0}, {2, 1, 1, 2, 2, 0, 0, 0}},
    {{0, 1, 2, 4, 5, 6, -1, 0}, {1, 1, 2, 1, 1, 2, 0, 0}},
    {{0, 3, 4, 6, -1, 0, 0, 0}, {3, 1, 2, 2, 0, 0, 0, 0}},
    {{0, 2, 4, 5, 6, 7, -1, 0}, {2, 2, 1, 1, 1, 1, 0, 0}},
};

struct MelodyNote {
    int step;
    int length;
    int degree;
};

// The melody's range in scale degrees from the tonic, a little over an octave.
constexpr int kLowest = -2;
constexpr int kHighest = 9;

bool inChord(int degree, int chord) {
    int fromRoot = ((degree - chord) % 7 + 7) % 7;
    return fromRoot == 0 || fromRoot == 2 || fromRoot == 4;
}

// The chord tone (root, third or fifth, in any octave of the range) nearest the target; `avoid` is passed
// over when another is as good as one step further.
int nearestChordTone(int target, int chord, int avoid) {
    int best = kLowest - 100;
    int bestCost = 1 << 20;
    for (int d = kLowest; d <= kHighest; ++d) {
        if (!inChord(d, chord)) continue;
        int cost = 2 * std::abs(d - target) + (d == avoid ? 3 : 0);
        if (cost < bestCost) {
            best = d;
            bestCost = cost;
        }
    }
    return best;
}

// A seeded walk: chord tones on the beats, steps through the scale between them, drawn back towards the
// middle of the range so it neither sticks at an edge nor repeats one note for long.
std::vector<MelodyNote> melody(const TuneSpec& spec) {
    constexpr int kMiddle = (kLowest + kHighest) / 2;
    Noise pick(spec.seed);
    std::vector<MelodyNote> phrase;  // the first four bars; the second four answer them
    int degree = 4;
    for (int bar = 0; bar < 4; ++bar) {
        const Rhythm& rhythm = kRhythms[pick.below(4)];
        int chord = spec.chords[static_cast<std::size_t>(bar)];
        for (std::size_t k = 0; k < rhythm.steps.size() && rhythm.steps[k] >= 0; ++k) {
            int step = rhythm.steps[k];
            if (step % 2 == 0) {
                int pull = degree > kMiddle + 2 ? -1 : degree < kMiddle - 2 ? 1 : 0;
                int target = degree + static_cast<int>(pick.below(5)) - 2 + pull;
                degree = nearestChordTone(target, chord, degree);
            } else {
                int direction = pick.below(2) == 0 ? -1 : 1;
                if (degree + direction < kLowest || degree + direction > kHighest) direction = -direction;
                degree += direction;
            }
            phrase.push_back({bar * kStepsPerBar + step, rhythm.lengths[k], degree});
        }
    }
    std::vector<MelodyNote> notes = phrase;
    for (const MelodyNote& n : phrase) {
        if (n.step < 3 * kStepsPerBar) notes.push_back({n.step + 4 * kStepsPerBar, n.length, n.degree});
    }
    // The answer ends on two long tones of the last bar's chord near where the third bar left off, leading
    // back to the start.
    int last = spec.chords[3];
    int third = 3 * kStepsPerBar - 1;
    int before = kMiddle;
    for (const MelodyNote& n : phrase) {
        if (n.step <= third) before = n.degree;
    }
    int first = nearestChordTone(before, last, kLowest - 100);
    notes.push_back({7 * kStepsPerBar, 3, first});
    notes.push_back({7 * kStepsPerBar + 4, 4, nearestChordTone(first + 2, last, first)});
    return notes;
}

Samples renderTune(const TuneSpec& spec) {
    const double stepSeconds = 30.0 / spec.bpm;
    const double stepSamples = stepSeconds * kRate;
    Samples out(static_cast<std::size_t>(std::lround(kSteps * stepSamples)));
    auto at = [&](int step) { return static_cast<std::size_t>(std::lround(step * stepSamples)); };
    Key key{spec.tonic, spec.minor ? &kMinor : &kMajor};

    for (const MelodyNote& n : melody(spec)) {
        double f = noteFrequency(key.note(n.degree));
        mixInto(out, leadNote(spec.lead, f, n.length * stepSeconds * 0.9), at(n.step), 0.28, true);
    }
    for (int bar = 0; bar < kBars; ++bar) {
        int chord = spec.chords[static_cast<std::size_t>(bar % 4)];
        int first = bar * kStepsPerBar;
        for (int tone = 0; tone < 3; ++tone) {
            double f = noteFrequency(key.note(chord + 2 * tone) - 12);
            mixInto(out, padNote(f, kStepsPerBar * stepSeconds * 0.85), at(first), 0.07, true);
        }
        double root = noteFrequency(key.note(chord) - 24);
        double fifth = noteFrequency(key.note(chord + 4) - 24);
        const std::array<std::pair<int, double>, 4> bassLine = {
            std::pair{0, root}, {3, root}, {4, fifth}, {6, root}};
        for (auto [step, f] : bassLine) {
            mixInto(out, bassNote(spec.bass, f, stepSeconds * 0.9), at(first + step), 0.32, true);
        }
    }
    // Hats only off the beat, so the loop's seam (a downbeat) has no noise burst for the encoder to smear.
    if (spec.drums != Drums::None) {
        Samples kick = kickDrum();
        Samples snare = snareDrum(spec.seed + 1);
        Samples hat = hiHat(spec.seed + 2);
        for (int step = 0; step < kSteps; ++step) {
            int inBar = step % kStepsPerBar;
            bool downbeat = inBar == 0 || inBar == 4;
            bool backbeat = inBar == 2 || inBar == 6;
            switch (spec.drums) {
                case Drums::Soft:
                    if (inBar == 0) mixInto(out, kick, at(step), 0.25, true);
                    if (inBar == 4) mixInto(out, snare, at(step), 0.08, true);
                    if (inBar % 2 == 1) mixInto(out, hat, at(step), 0.04, true);
                    break;
                case Drums::Backbeat:
                    if (downbeat) mixInto(out, kick, at(step), 0.35, true);
                    if (backbeat) mixInto(out, snare, at(step), 0.16, true);
                    if (inBar % 2 == 1) mixInto(out, hat, at(step), 0.06, true);
                    break;
                case Drums::Driving:
                    if (inBar % 2 == 0) mixInto(out, kick, at(step), 0.35, true);
                    if (backbeat) mixInto(out, snare, at(step), 0.18, true);
                    if (inBar % 2 == 1) mixInto(out, hat, at(step), 0.08, true);
                    break;
                case Drums::None: break;
            }
        }
    }
    scaleToLevel(out, rmsOf(out), kTuneRms, kTunePeak);
    return out;
}

}  // namespace

std::vector<Tune> makeTunes() {
    std::vector<Tune> tunes;
    for (const TuneSpec& spec : kTunes) tunes.push_back({spec.file, renderTune(spec)});
    return tunes;
}

}  // namespace sounds
