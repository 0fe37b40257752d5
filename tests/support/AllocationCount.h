// Counting every allocation of a test or benchmark program: operator new (replaced by
// QV_COUNT_CPP_ALLOCATIONS in exactly one source file of the program) and SDL's allocator.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/AllocationCount.h"

namespace testkit {

inline std::atomic<long> g_cppAllocations{0};

// C++ and SDL allocations so far; SDL's count only once engine::startCountingSdlAllocations() succeeded.
inline long allocationCount() {
    return g_cppAllocations.load(std::memory_order_relaxed) + engine::sdlAllocationCount();
}

inline void* countedNew(std::size_t size) {
    g_cppAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace testkit

// The replaceable allocation functions, counting; aligned forms keep the library's own pair.
#define QV_COUNT_CPP_ALLOCATIONS()                                                                  \
    void* operator new(std::size_t size) { return testkit::countedNew(size); }                      \
    void* operator new[](std::size_t size) { return testkit::countedNew(size); }                    \
    void operator delete(void* p) noexcept { std::free(p); }                                        \
    void operator delete[](void* p) noexcept { std::free(p); }                                      \
    void operator delete(void* p, std::size_t) noexcept { std::free(p); }                           \
    void operator delete[](void* p, std::size_t) noexcept { std::free(p); }                         \
    void* operator new(std::size_t size, const std::nothrow_t&) noexcept {                          \
        testkit::g_cppAllocations.fetch_add(1, std::memory_order_relaxed);                          \
        return std::malloc(size ? size : 1);                                                        \
    }                                                                                               \
    void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {                        \
        testkit::g_cppAllocations.fetch_add(1, std::memory_order_relaxed);                          \
        return std::malloc(size ? size : 1);                                                        \
    }                                                                                               \
    void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }                 \
    void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
