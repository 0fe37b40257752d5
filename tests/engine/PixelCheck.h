// Pixel checks for the media tests: golden images under tests/engine/expected/ (or, for a name with folders,
// under tests/) with a per-channel tolerance (QV_UPDATE_GOLDEN=1 writes them instead), and printers for colours.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace pixelcheck {

// The frame last rendered, against expected/<name>.png.
::testing::AssertionResult matchesGolden(const engine::Renderer& renderer, const std::string& name,
                                         int tolerance = 8);
// A picture file (e.g. one a render texture saved), against expected/<name>.png.
::testing::AssertionResult fileMatchesGolden(const std::string& path, const std::string& name, int tolerance = 8);

bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance);

}  // namespace pixelcheck
