// Counting the allocations made through SDL (pictures, surfaces, SDL's renderer), for the allocation
// tests and benchmarks; the C++ allocations are counted by whoever replaces operator new.
#pragma once

namespace engine {

// Routes SDL's allocator through a counter. Call it before SDL allocates anything (before the first
// stage or window); a later call changes nothing and answers false.
bool startCountingSdlAllocations();
// The allocations (malloc, calloc, realloc) SDL made since counting started.
long sdlAllocationCount();

}  // namespace engine
