// Process-wide objects made at their first use, which the test stage can send back to that point: after
// firstuse::restartAll(), the next use makes each of them afresh, in place (its address stays), reading
// the language and the store again as a fresh process would.
#pragma once

namespace firstuse {

inline unsigned& generation() {
    static unsigned current = 0;
    return current;
}

inline void restartAll() { ++generation(); }

// True at the first call after each restartAll() for the object whose `madeIn` this is (start it at
// generation()); an object that cannot be assigned afresh starts over itself then.
inline bool restarted(unsigned& madeIn) {
    if (madeIn == generation()) return false;
    madeIn = generation();
    return true;
}

// The object that make() builds, made at the first call and made again at the first call after each
// restartAll(). make() runs inside the class's own getInstance(), so it reaches a private constructor.
template <class T, class Make>
T* instance(Make make) {
    static T* const object = new T(make());
    static unsigned madeIn = generation();
    if (restarted(madeIn)) *object = make();
    return object;
}

}  // namespace firstuse
