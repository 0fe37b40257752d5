// The background tunes: a few bars each of melody, chords, bass and drums, rendered as a seamless loop.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace sounds {

constexpr int kTuneRate = 22050;

struct Tune {
    std::string file;  // the name the game plays, with its ".ogg"
    Samples samples;   // mono at kTuneRate; the last sample leads straight into the first
};

std::vector<Tune> makeTunes();

}  // namespace sounds
