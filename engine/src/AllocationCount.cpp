// SDL's allocator with a counter in front.
#include "engine/AllocationCount.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {

std::atomic<long> g_sdlAllocations{0};
bool g_counting = false;

void* countedMalloc(size_t size) {
    g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void* countedCalloc(size_t n, size_t size) {
    g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, size);
}

void* countedRealloc(void* p, size_t size) {
    g_sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}

void plainFree(void* p) { std::free(p); }

}  // namespace

bool startCountingSdlAllocations() {
    if (g_counting) return true;
    // Only safe before SDL's first allocation: everything SDL frees must come from the same allocator.
    if (SDL_GetNumAllocations() != 0) return false;
    if (SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, plainFree) != 0) return false;
    g_counting = true;
    return true;
}

long sdlAllocationCount() { return g_sdlAllocations.load(std::memory_order_relaxed); }

}  // namespace engine
