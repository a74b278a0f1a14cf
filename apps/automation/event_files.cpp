/*
 * Applies the first rule that fits, editing the settings in place.
 */
#include "apps/automation/event_files.h"

namespace pl::automation {

void placeEventFiles(const Options& options, Settings& settings, bool userFolderByDefault) {
  if (!options.events.empty()) {
    settings.writeEventFiles = true;
    settings.eventsFile = options.events;
  } else if (!options.store.empty()) {
    // A file the settings already name is kept, and event writing they turned off stays off.
    if (settings.writeEventFiles && settings.eventsFile.empty()) settings.eventsFile = options.store + ".events.jsonl";
  } else if (!userFolderByDefault) {
    settings.writeEventFiles = false;
  }
}

}  // namespace pl::automation
