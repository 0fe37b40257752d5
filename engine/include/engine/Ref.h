// Intrusive reference counting, the per-frame autorelease pool and RefPtr for owning members.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline and, for objects only the main thread touches, without atomic read-modify-writes: the
    // count is kept in an atomic either way, but a main-thread object's count is read and written plainly.
    void retain() {
        if (m_shared) {
            checkRetained(m_referenceCount.fetch_add(1, std::memory_order_relaxed));
        } else {
            unsigned before = m_referenceCount.load(std::memory_order_relaxed);
            checkRetained(before);
            m_referenceCount.store(before + 1, std::memory_order_relaxed);
        }
    }
    void release() {
        unsigned before;
        if (m_shared) {
            before = m_referenceCount.fetch_sub(1, std::memory_order_acq_rel);
        } else {
            before = m_referenceCount.load(std::memory_order_relaxed);
            m_referenceCount.store(before - 1, std::memory_order_relaxed);
        }
        if (before <= 1) releasedLast(before);
    }
    // Hands one reference to the autorelease pool, which releases it at the end of the frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount.load(std::memory_order_relaxed); }

protected:
    Ref() = default;
    // For objects handed between threads (an HTTP request and its response): from the constructor on,
    // their count changes atomically, so either side may retain and release them.
    void shareAcrossThreads() { m_shared = true; }

private:
    static void checkRetained(unsigned before) {
        if (before == 0) retainedReleased();
    }
    [[gnu::cold]] static void retainedReleased();
    // The count went from `before` (1, or 0 for a fault) to below: destroys the object.
    [[gnu::cold]] void releasedLast(unsigned before);

    std::atomic<unsigned> m_referenceCount{1};
    bool m_shared = false;
};

// Released at the end of every frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

// Keeps its object alive; for members and locals that must own.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_ptr(object) { if (m_ptr) m_ptr->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.m_ptr) {}
    RefPtr(RefPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { if (m_ptr) m_ptr->release(); }

    RefPtr& operator=(const RefPtr& other) { reset(other.m_ptr); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(m_ptr, std::exchange(other.m_ptr, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }

    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(m_ptr, object);
        if (old) old->release();
    }
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
};

// The create pattern: construct, run init(args...), autorelease on success, null on failure.
template <class T, class... Args>
T* createRef(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine

// Declares `static T* create()` that runs the class's own init().
#define ENGINE_CREATE_FUNC(T) \
    static T* create() { return ::engine::createRef<T>(); }
