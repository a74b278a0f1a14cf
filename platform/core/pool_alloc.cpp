#include "platform/core/pool_alloc.h"

#include <new>

namespace pl::pool {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every block goes to the heap, so a use after release is caught.
void* allocate(std::size_t size) { return ::operator new(size); }
void release(void* p, std::size_t) { ::operator delete(p); }
void reserve(std::size_t) {}
#else
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB; larger blocks go to the heap
// An empty list is refilled with this many blocks from one heap allocation, so the stock
// reaches a level's high-water mark in a few steps instead of one block per new peak.
constexpr std::size_t kBlocksPerRefill = 32;

struct FreeBlock {
  FreeBlock* next;
};
// The lists are each thread's own, so that engines on their own threads never share one and
// no lock is taken in a frame. A block released on another thread than the one that took it
// joins that thread's list: blocks are plain memory of their size, never given back.
thread_local FreeBlock* g_free[kClasses] = {};

// Room set aside by reserve(), cut into refills from the front.
thread_local unsigned char* g_reserved = nullptr;
thread_local std::size_t g_reservedLeft = 0;
thread_local std::size_t g_reservedTotal = 0;

std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

unsigned char* takeRefill(std::size_t bytes) {
  if (bytes > g_reservedLeft) return static_cast<unsigned char*>(::operator new(bytes));
  unsigned char* chunk = g_reserved;
  g_reserved += bytes;
  g_reservedLeft -= bytes;
  return chunk;
}

}  // namespace

void reserve(std::size_t bytes) {
  if (bytes <= g_reservedTotal) return;
  const std::size_t more = bytes - g_reservedTotal;
  // Whatever is left of an earlier reserve stays unused: refills are cut from the new room.
  g_reserved = static_cast<unsigned char*>(::operator new(more));
  g_reservedLeft = more;
  g_reservedTotal = bytes;
}

void* allocate(std::size_t size) {
  std::size_t c = classOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeBlock* b = g_free[c]) {
    g_free[c] = b->next;
    return b;
  }
  const std::size_t blockSize = (c + 1) * kGranule;
  unsigned char* chunk = takeRefill(blockSize * kBlocksPerRefill);
  // The first block is handed out; the rest go onto the list in address order.
  for (std::size_t i = kBlocksPerRefill - 1; i >= 1; --i) {
    auto* spare = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
    spare->next = g_free[c];
    g_free[c] = spare;
  }
  return chunk;
}

void release(void* p, std::size_t size) {
  if (!p) return;
  std::size_t c = classOf(size);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = g_free[c];
  g_free[c] = b;
}

#endif

}  // namespace pl::pool
