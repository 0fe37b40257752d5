// What the placeholders stood in for: the missing pictures met so far, each name counted once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// How many distinct pictures were missing and drawn as placeholders so far.
std::size_t getMissingPictureCount();
// Their names, sorted.
std::vector<std::string> getMissingPictureNames();
// Logs "<n> pictures missing" the first time it is called: the director calls it when the first scene (the
// start, which loads what the game needs) leaves.
void logMissingPicturesOnce();
// Forgets the names met so far, and the summary is logged again at its next call: a run that starts afresh in
// the same process (a test).
void forgetMissingPictures();

}  // namespace engine
