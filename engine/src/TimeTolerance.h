// When accumulated frame time counts as having reached a duration.
#pragma once

#include <algorithm>

namespace engine {

// Frame times such as 1/60 s are not exact in binary, and their float sums fall short of a whole duration
// by up to about 1e-5 of it: without this slack a 1 s timer or action would end one frame late at
// 60 frames a second. The slack is far below any frame time.
inline bool hasReachedDuration(double elapsed, double duration) {
    return elapsed >= duration - 1e-4 * std::max(duration, 0.01);
}

}  // namespace engine
