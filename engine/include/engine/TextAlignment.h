// Horizontal and vertical alignment of text inside a label's box.
#pragma once

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace engine
