#pragma once
// Counts heap allocations: include in exactly one file of a program (it replaces the global
// operator new and delete) and read g_allocations before and after the code measured.
//
// AddressSanitizer brings its own operator new, which libraries linked to bind themselves to
// (the GL driver) mix with ours; there nothing is replaced and kAllocationsCounted is false.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};

#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kAllocationsCounted = false;
#else
inline constexpr bool kAllocationsCounted = true;

// GCC takes the replaced new and delete, seen together, for a mismatched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
