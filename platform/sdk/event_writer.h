#pragma once
// Appends events to JSON Lines files on a background thread, so that sending an event never
// waits for the disk. One writer serves any number of files; events keep their order within
// a file. A file that cannot be written is reported once in the error log (on the main
// thread) and skipped from then on. A file is kept below kMaxFileBytes: the line that would
// cross it first moves the file to "<file>.1" (replacing the one there), so a player's disk
// holds at most twice that, however many sessions write to it. The writer makes files, never
// folders: a file in a folder that does not exist is a file that cannot be written.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/event.h"

namespace pl::sdk {

class EventWriter {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  EventWriter() = default;
  explicit EventWriter(std::uintmax_t maxFileBytes) : maxFileBytes_(maxFileBytes) {}
  ~EventWriter();  // writes out everything appended, then stops the thread
  EventWriter(const EventWriter&) = delete;
  EventWriter& operator=(const EventWriter&) = delete;

  int destination(const std::filesystem::path& file);  // an id for the file; the same file gives the same id
  // Queues one line {"service", "name", "params", "frame", "time"} for the file. Main thread.
  void append(int destination, const char* service, const Event& event);
  void flush();  // returns once every appended event is in its file, or its file has failed

 private:
  struct Job {
    int destination;
    const char* service;
    Event event;
  };
  struct Destination {
    std::filesystem::path file;
    std::string failure;  // set by the thread
    bool reported = false;
  };
  void run();
  void reportFailures();

  std::mutex mutex_;
  std::condition_variable wake_, written_;
  std::vector<Job> queue_;
  std::vector<Destination> destinations_;
  uint64_t appendedCount_ = 0, writtenCount_ = 0;
  bool stop_ = false, failurePending_ = false;
  std::uintmax_t maxFileBytes_ = kMaxFileBytes;
  std::thread thread_;
};

}  // namespace pl::sdk
