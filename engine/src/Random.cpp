// Random draws through the C library, with a scripted override for tests.
#include "engine/Random.h"

#include <cstdlib>
#include <deque>

namespace engine::random {
namespace {

// Hands out numbers from the C library unless scripted values are queued, in which case draws take
// those from the front until none is left. lrand48, uniform and rand share one queue and one draw
// counter, so mixed calls use up the script in call order.
struct State {
    std::deque<long> script;
    std::size_t draws = 0;
};

State& state() {
    static State* s = new State();
    return *s;
}

}  // namespace

long lrand48() {
    State& s = state();
    ++s.draws;
    if (!s.script.empty()) {
        long v = s.script.front();
        s.script.pop_front();
        return v;
    }
    return ::lrand48();
}

int rand() {
    State& s = state();
    ++s.draws;
    if (!s.script.empty()) {
        long v = s.script.front();
        s.script.pop_front();
        return static_cast<int>(v);
    }
    return ::rand();
}

// Goes through the lrand48 above, so it is counted and can be scripted: a scripted 1073741824
// gives 0.5.
float uniform() { return static_cast<float>(lrand48()) / 2147483648.0f; }

// Both C generators are seeded because they keep separate state; the script and the draw count
// stay as they are.
void seed(long value) {
    ::srand48(value);
    ::srand(static_cast<unsigned>(value));
}

void script(std::vector<long> values) {
    // Replaces values still queued instead of adding to them.
    state().script.assign(values.begin(), values.end());
}

void clearScript() { state().script.clear(); }

std::size_t scriptRemaining() { return state().script.size(); }

std::size_t drawCount() { return state().draws; }

}  // namespace engine::random
