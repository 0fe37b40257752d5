// The game's sound effects, each synthesised from oscillators, envelopes and filtered noise.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace sounds {

constexpr int kEffectRate = 44100;

struct Effect {
    std::string file;  // the name the game plays, with its ".mp3"
    Samples samples;   // mono at kEffectRate, peak-normalised to the effect's level
};

std::vector<Effect> makeEffects();

}  // namespace sounds
