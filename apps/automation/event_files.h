#pragma once
// Where a run's analytics, social and attribution events are written, the same in both
// programs: --events names the one file; a run on a store of its own (--store FILE) writes
// them beside it, as FILE.events.jsonl, so that nothing reaches the player's data folder.
#include "apps/automation/options.h"
#include "platform/app/settings.h"

namespace pl::automation {

// Otherwise the settings decide where a player's events go when `userFolderByDefault` (the
// window); a simulated run on its temporary store writes none.
void placeEventFiles(const Options& options, Settings& settings, bool userFolderByDefault);

}  // namespace pl::automation
