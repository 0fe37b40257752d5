// The two file formats the game's names call for: MP3 through LAME for effects, Ogg Vorbis for tunes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Synth.h"

namespace sounds {

using Bytes = std::vector<unsigned char>;

// A constant-bit-rate mono MP3 with LAME's "Info" frame (the decoder trims the encoder's delay by it) and no
// ID3 tag: nothing in it depends on the time or the machine. Empty with the reason in `why` on failure.
std::optional<Bytes> encodeMp3(const Samples& samples, int rate, std::string& why);

// A mono Ogg Vorbis stream with a fixed serial number and no comments, so the same samples give the same
// bytes. Empty with the reason in `why` on failure.
std::optional<Bytes> encodeOgg(const Samples& samples, int rate, std::string& why);

}  // namespace sounds
