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

}  // namespace engine
