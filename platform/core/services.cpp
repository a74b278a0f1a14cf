#include "platform/core/services.h"

#include <atomic>
#include <cxxabi.h>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"

namespace pl {

std::size_t detail::newServiceSlot() {
  // Process-wide (a type has one slot in every engine), so engines on two threads may ask at
  // once.
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Services& currentServices() { return Engine::current().services(); }

void Services::missing(const char* type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type, nullptr, nullptr, &status);
  if (status == 0 && readable) type = readable;
  log::error(Err::ServiceMissing, "No {} is provided in this engine: the scene that needs it did not make one",
             type);
  std::abort();
}

}  // namespace pl
