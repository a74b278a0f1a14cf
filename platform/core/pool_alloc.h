#pragma once
// Size-class free lists for objects made and freed in the frame loop (coroutine frames,
// tweens). Blocks are returned to their list, never to the heap, so a warm game loop does
// not allocate.
#include <cstddef>

namespace pl::pool {

void* allocate(std::size_t size);
void release(void* p, std::size_t size);

}  // namespace pl::pool
