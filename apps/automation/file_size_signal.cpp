/*
 * Changes how the whole process, threads included, meets one signal.
 */
#include "apps/automation/file_size_signal.h"

#include <csignal>

namespace pl::automation {

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace pl::automation
