#pragma once
// Logging primitives: a structured logger (subsystem, category, level) writing to a sink.
// The process has one current sink, installed by the composition root (stderr, journal);
// tests replace it for a scope with ScopedLogSink.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::log {

enum class Level { debug, info, notice, error, fault };

std::string_view levelName(Level level);

struct Entry {
  Level level = Level::info;
  std::string subsystem;  // e.g. "com.vorn.app"
  std::string category;   // e.g. "native"
  std::string message;
};

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write(const Entry& entry) = 0;
};

// Thread-safe: the current sink is swapped under a lock and written through a shared pointer.
std::shared_ptr<Sink> currentSink();
void installSink(std::shared_ptr<Sink> sink);

class Logger {
 public:
  Logger(std::string subsystem, std::string category);

  void log(Level level, std::string_view message) const;
  void debug(std::string_view message) const { log(Level::debug, message); }
  void info(std::string_view message) const { log(Level::info, message); }
  void notice(std::string_view message) const { log(Level::notice, message); }
  void error(std::string_view message) const { log(Level::error, message); }
  void fault(std::string_view message) const { log(Level::fault, message); }

  const std::string& subsystem() const { return subsystem_; }
  const std::string& category() const { return category_; }

 private:
  std::string subsystem_;
  std::string category_;
};

// The unstructured system log of lifecycle lines ("Vorn: ...", "BackendManager: ...").
void systemLog(std::string_view line);

// Writes "level subsystem[category] message" lines to standard error.
class StderrSink final : public Sink {
 public:
  void write(const Entry& entry) override;

 private:
  std::mutex mutex_;
};

// Keeps every entry; for tests.
class MemorySink final : public Sink {
 public:
  void write(const Entry& entry) override;
  std::vector<Entry> entries() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

// Installs a sink for the lifetime of the object and restores the previous one.
class ScopedLogSink {
 public:
  explicit ScopedLogSink(std::shared_ptr<Sink> sink);
  ~ScopedLogSink();
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  std::shared_ptr<Sink> previous_;
};

}  // namespace vorn::log
