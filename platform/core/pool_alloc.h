#pragma once
// Size-class free lists for objects made and freed in the frame loop (coroutine frames,
// tweens). Blocks are returned to their list, never to the heap, so a warm game loop does
// not allocate. Each thread has lists of its own.
#include <cstddef>

namespace pl::pool {

void* allocate(std::size_t size);
void release(void* p, std::size_t size);

// Sets `bytes` aside, in one heap allocation, for the lists' refills: the first blocks of a
// size not used before are then cut from it, not taken from the heap in a frame. The lists
// are the calling thread's (each engine runs on one thread), so this is once per thread: a
// later call for no more than has been set aside does nothing, one for more sets the
// difference aside (and leaves what was left of the earlier room unused).
void reserve(std::size_t bytes);

}  // namespace pl::pool
