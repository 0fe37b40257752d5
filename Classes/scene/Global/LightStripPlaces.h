// The sixteen design places of the landscape's light strips; each tile class keeps its own shuffled copy.
#pragma once

#include <vector>

#include "engine/Math.h"

inline std::vector<engine::Vec2> lightStripPlaces() {
    return {{193, 471}, {805, 523}, {845, 400}, {285, 254}, {440, 329}, {845, 183}, {156, 110}, {787, 74},
            {895, 286}, {133, 407}, {126, 200}, {73, 557},  {852, 448}, {113, 29},  {551, 153}, {946, 104}};
}
