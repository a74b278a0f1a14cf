// Cost of the state dump's store section as the store grows: the time per key for 40 000
// keys against 10 000. A listing in one pass keeps the ratio at 1 to 3 (the larger one
// outgrows the caches); a keyed insert into the dump's ordered object, which searches its
// members, makes the whole section quadratic and the ratio about 4 or more (2.6 s for 40 000
// keys once).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "apps/automation/engine_sections.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"

namespace {

double secondsPerKey(int keys) {
  auto engine = pl::createEngine({});
  pl::Store& store = *engine->system<pl::Store>();
  for (int i = 0; i < keys; ++i) store.setInt("Key" + std::to_string(i), i);
  store.entries();  // warms SQLite's caches, which the first listing after the writes fills
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {  // the fastest of three: a noisy machine only adds time
    const auto start = std::chrono::steady_clock::now();
    const auto section = pl::automation::storeSection(*engine);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (static_cast<int>(section.size()) != keys) std::printf("the section lost keys\n");
  }
  const double seconds = best;
  return seconds / keys;
}

}  // namespace

int main() {
  pl::log::setConsole(false);
  const double small = secondsPerKey(10000), large = secondsPerKey(40000);
  std::printf("store section: %.2f us a key at 10000 keys, %.2f us at 40000; ratio %.2f (one pass: 1 to 3)\n",
              small * 1e6, large * 1e6, large / small);
  return large / small < 6 ? 0 : 1;
}
