// Places a point of the 1080 by 1920 portrait design (origin bottom left) in a window of another size:
// x follows the width, and the distance from the top follows the height.
#pragma once

#include "engine/Math.h"

inline constexpr float kDesignWidth = 1080.0f;
inline constexpr float kDesignHeight = 1920.0f;

inline engine::Vec2 designPointInWindow(const engine::Vec2& point, const engine::Size& window) {
    return {point.x * window.width / kDesignWidth,
            window.height - (kDesignHeight - point.y) * window.height / kDesignHeight};
}
