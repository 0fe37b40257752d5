// Reference counting and the autorelease pool.
#include "engine/Ref.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retainedReleased() { ENGINE_CHECK(false, "retain of a released object"); }

// Takes the count as it was before the release, so 1 means the last reference is gone. The object
// may not be touched after this returns.
void Ref::releasedLast(unsigned before) {
    ENGINE_CHECK(before > 0, "release of a released object");
    if (before == 1) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

// An object added twice is released twice by clear.
void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    // Releasing can destroy objects whose destructors autorelease others: drain until empty.
    while (!m_objects.empty()) {
        // Objects added during the loop go into the other vector, so the iteration stays valid and
        // the outer loop picks them up.
        m_draining.swap(m_objects);
        for (Ref* object : m_draining) {
            object->release();
        }
        m_draining.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
