// The one seam for random draws: the C library's lrand48() and rand(), the engine's uniform number,
// and a shuffle over lrand48(). Tests can seed it or feed it a script of values.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine::random {

// The next value of lrand48() (0 to 2^31 - 1), or of the script while it lasts.
long lrand48();
// The next value of rand(), or of the script while it lasts.
int rand();
// lrand48() / 2^31 in single precision; it can round to exactly 1.
float uniform();
// Shuffles the range drawing lrand48() % (i + 1) from the back, like the C++ random_shuffle.
template <class It>
void shuffle(It first, It last) {
    auto n = last - first;
    for (decltype(n) i = n - 1; i > 0; --i) {
        auto j = static_cast<decltype(n)>(lrand48() % (i + 1));
        using std::swap;
        swap(first[i], first[j]);
    }
}

// Seeds both generators of the C library.
void seed(long value);
// Values handed out, in order, by the next draws of lrand48() and rand(); then the generators resume.
void script(std::vector<long> values);
void clearScript();
std::size_t scriptRemaining();
// Number of draws taken since start (for tests that count draws).
std::size_t drawCount();

}  // namespace engine::random
