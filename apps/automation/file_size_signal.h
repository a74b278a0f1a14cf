#pragma once
// Under a file-size limit (ulimit -f, a sandbox's quota) the kernel stops a process with
// SIGXFSZ the moment a write crosses it: the game would vanish mid-level with exit 153 and no
// word. Ignored, the write fails with EFBIG instead, and the store and the event files meet it
// as a full disk: logged, kept in memory, the player told.
namespace pl::automation {

void ignoreFileSizeSignal();  // first thing in main

}  // namespace pl::automation
