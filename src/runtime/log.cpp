/*
 * Passes log entries to one process-wide sink, kept in a mutex-guarded slot that holds a stderr
 * sink until another is installed. Each write takes its own shared pointer to the sink and calls
 * it outside the slot's lock, so sinks guard their own state.
 */
#include "runtime/log.h"

#include <cstdio>

namespace vorn::log {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hold sinkMutex() while using the returned reference. Being a function-local static, the slot is
// built on first use, so logging during static initialization works.
std::shared_ptr<Sink>& sinkSlot() {
  static std::shared_ptr<Sink> sink = std::make_shared<StderrSink>();
  return sink;
}

}  // namespace

std::string_view levelName(Level level) {
  switch (level) {
    case Level::debug: return "debug";
    case Level::info: return "info";
    case Level::notice: return "notice";
    case Level::error: return "error";
    case Level::fault: return "fault";
  }
  // Reached only by a value outside the enumerators.
  return "info";
}

std::shared_ptr<Sink> currentSink() {
  std::lock_guard lock(sinkMutex());
  return sinkSlot();
}

// Null brings back a stderr sink, so the slot is never empty and callers need no check.
void installSink(std::shared_ptr<Sink> sink) {
  std::lock_guard lock(sinkMutex());
  sinkSlot() = sink ? std::move(sink) : std::make_shared<StderrSink>();
}

Logger::Logger(std::string subsystem, std::string category)
    : subsystem_(std::move(subsystem)), category_(std::move(category)) {}

void Logger::log(Level level, std::string_view message) const {
  currentSink()->write(Entry{level, subsystem_, category_, std::string(message)});
}

// The empty subsystem makes StderrSink print the bare line, without level or category.
void systemLog(std::string_view line) {
  currentSink()->write(Entry{Level::notice, "", "", std::string(line)});
}

void StderrSink::write(const Entry& entry) {
  std::lock_guard lock(mutex_);
  if (entry.subsystem.empty()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(entry.message.size()), entry.message.data());
  } else {
    auto level = levelName(entry.level);
    std::fprintf(stderr, "%.*s %s[%s] %.*s\n", static_cast<int>(level.size()), level.data(),
                 entry.subsystem.c_str(), entry.category.c_str(), static_cast<int>(entry.message.size()),
                 entry.message.data());
  }
}

void MemorySink::write(const Entry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

std::vector<Entry> MemorySink::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

void MemorySink::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

// previous_ is initialized before the body replaces the sink. Nested scopes must end in reverse
// order to restore correctly.
ScopedLogSink::ScopedLogSink(std::shared_ptr<Sink> sink) : previous_(currentSink()) { installSink(std::move(sink)); }

ScopedLogSink::~ScopedLogSink() { installSink(std::move(previous_)); }

}  // namespace vorn::log
