/*
 * Appends events to files as JSON lines from a background thread, so the sender does not wait for
 * the disk. append queues a job under the mutex; run takes the whole queue at once and writes it
 * unlocked; flush waits until the count of handled jobs catches up. Write failures travel back
 * through the destination list and are logged by the next append, flush or destructor call.
 */
#include "platform/sdk/event_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace pl::sdk {

EventWriter::~EventWriter() {
  {
    // Setting the flag under the lock keeps the thread from missing it between its check and its
    // wait. The thread still writes what is queued before it ends, and the last failures are
    // reported after the join.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  reportFailures();
}

int EventWriter::destination(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  // The same path, compared as given, yields the same index. Entries are never removed, so an
  // index stays valid for the writer's life.
  for (size_t i = 0; i < destinations_.size(); ++i)
    if (destinations_[i].file == file) return static_cast<int>(i);
  destinations_.push_back({file, {}, false});
  return static_cast<int>(destinations_.size() - 1);
}

void EventWriter::append(int destination, const char* service, const Event& event) {
  {
    std::lock_guard lock(mutex_);
    if (destination < 0 || destination >= static_cast<int>(destinations_.size())) return;
    queue_.push_back({destination, service, event});
    ++appendedCount_;
    // The thread starts with the first event, so a writer that gets none never has one.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
  reportFailures();
}

void EventWriter::flush() {
  {
    std::unique_lock lock(mutex_);
    // Only events appended before this point are waited for; with none, the wait ends at once.
    const uint64_t target = appendedCount_;
    written_.wait(lock, [&] { return writtenCount_ >= target; });
  }
  reportFailures();
}

void EventWriter::reportFailures() {
  // The log belongs to the main thread; the writer thread only leaves the reason here.
  std::vector<std::pair<std::string, std::string>> news;
  {
    std::lock_guard lock(mutex_);
    if (!failurePending_) return;
    failurePending_ = false;
    for (auto& d : destinations_)
      if (!d.failure.empty() && !d.reported) {
        // Each destination is reported once. Messages are collected under the lock and logged
        // after it is released.
        d.reported = true;
        news.emplace_back(d.file.string(), d.failure);
      }
  }
  for (auto& [file, why] : news)
    log::error("Events file '{}' cannot be written ({}); its events stay in memory only", file, why);
}

void EventWriter::run() {
  std::vector<Job> batch;
  std::vector<std::FILE*> files;
  std::vector<std::filesystem::path> paths;
  std::vector<std::string> failures;  // per destination, found by this thread
  std::vector<char> dirty;
  std::vector<std::uintmax_t> sizes;  // of each open file
  std::string line;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and everything is written
    // The swap empties the queue in one step. Paths are copied under the same lock because
    // destination may grow the list meanwhile.
    batch.swap(queue_);
    while (paths.size() < destinations_.size()) paths.push_back(destinations_[paths.size()].file);
    lock.unlock();

    files.resize(paths.size(), nullptr);
    sizes.resize(paths.size(), 0);
    failures.resize(paths.size());
    dirty.assign(paths.size(), 0);
    std::vector<int> failedNow;
    auto fail = [&](int d, std::string why) {
      if (files[d]) std::fclose(files[d]);
      files[d] = nullptr;
      // A non-empty reason marks the destination as given up: its later jobs are skipped.
      failures[d] = std::move(why);
      failedNow.push_back(d);
    };
    for (const Job& job : batch) {
      const int d = job.destination;
      if (!failures[d].empty()) continue;
      nlohmann::ordered_json j;
      j["service"] = job.service;
      nlohmann::ordered_json body = toJson(job.event);
      // The event's fields go beside "service" at the top level, not into a nested object.
      for (auto& [key, value] : body.items()) j[key] = std::move(value);
      // Game strings need not be valid UTF-8; a bad byte becomes U+FFFD instead of an exception.
      line = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      line += '\n';
      auto open = [&] {
        files[d] = std::fopen(paths[d].c_str(), "ab");
        if (!files[d]) return false;
        std::error_code ec;
        sizes[d] = std::filesystem::file_size(paths[d], ec);
        if (ec) sizes[d] = 0;
        return true;
      };
      if (!files[d] && !open()) {
        fail(d, std::strerror(errno));
        continue;
      }
      // With a limit of 1000, a file of 950 and a line of 60 start a new file. An empty file takes
      // a line of any length, so an oversized one cannot cause endless renaming.
      if (sizes[d] > 0 && sizes[d] + line.size() > maxFileBytes_) {
        // Full: this file becomes the older one, and the line starts a new file.
        std::fclose(files[d]);
        files[d] = nullptr;
        std::error_code ec;
        // Replaces an earlier ".1" file, so at most two files exist per destination.
        std::filesystem::rename(paths[d], paths[d].string() + ".1", ec);
        if (ec) {
          fail(d, "cannot keep it as '" + paths[d].string() + ".1': " + ec.message());
          continue;
        }
        if (!open()) {
          fail(d, std::strerror(errno));
          continue;
        }
      }
      sizes[d] += line.size();
      if (std::fwrite(line.data(), 1, line.size(), files[d]) != line.size()) {
        fail(d, std::strerror(errno));
        continue;
      }
      dirty[d] = 1;
    }
    for (size_t d = 0; d < files.size(); ++d)
      if (dirty[d] && files[d] && std::fflush(files[d]) != 0) fail(static_cast<int>(d), std::strerror(errno));

    lock.lock();
    for (int d : failedNow) {
      destinations_[d].failure = failures[d];
      failurePending_ = true;
    }
    // Failed and skipped jobs count too; otherwise flush would wait forever on an unwritable file.
    writtenCount_ += batch.size();
    batch.clear();
    written_.notify_all();
  }
  lock.unlock();
  for (std::FILE* f : files)
    if (f) std::fclose(f);
}

}  // namespace pl::sdk
