#pragma once
// Per-user defaults: a typed key-value store ("vorn.<area>.<name>" keys).
//
//   FileUserDefaults defaults(FileUserDefaults::defaultLocation(env));   // <config>/defaults.json
//   defaults.set("vorn.tour.seen", true);
//   if (auto seen = defaults.boolean("vorn.tour.seen")) ...              // only a Boolean reads here
//   MemoryUserDefaults inMemory;                                         // for tests
//
// Booleans, numbers, texts, dates, data, arrays and dictionaries stay distinct: a typed accessor
// gives nothing when the key holds another kind. Not thread-safe beyond one lock per call: use it
// from the main executor.
//
// The file is a JSON object. Booleans, numbers, texts, arrays and dictionaries are plain JSON;
// a date is {"$date": <nanoseconds since 1970 UTC>}, data is {"$data": "<base64>"}, and a
// dictionary whose only key starts with "$" is wrapped as {"$dict": {...}}. Every change rewrites
// the file atomically (temporary file in the same folder, fsync, rename; mode 0600, folder 0700).
// The file is read only when it is a regular file (else it is left alone, and never written).
// A value that does not read is left out alone, logged by its key, and the file as it was is
// copied to defaults.json.corrupt-<UTC time>; a file that does not read at all is renamed so and
// the store starts empty. An earlier set-aside file is never replaced ("-2", "-3", ... follow).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/environment.h"

namespace vorn::platform {

class DefaultsValue;
using DefaultsArray = std::vector<DefaultsValue>;
using DefaultsDictionary = std::map<std::string, DefaultsValue, std::less<>>;
using DefaultsDate = std::chrono::system_clock::time_point;

// Raw bytes, kept apart from texts.
struct DefaultsData {
  std::string bytes;
  bool operator==(const DefaultsData&) const = default;
};

class DefaultsValue {
 public:
  using Storage = std::variant<bool, double, std::string, DefaultsDate, DefaultsData, DefaultsArray, DefaultsDictionary>;

  DefaultsValue() : storage_(false) {}
  DefaultsValue(bool value) : storage_(value) {}  // NOLINT: implicit on purpose
  DefaultsValue(int value) : storage_(static_cast<double>(value)) {}
  DefaultsValue(std::int64_t value) : storage_(static_cast<double>(value)) {}
  DefaultsValue(double value) : storage_(value) {}
  DefaultsValue(std::string value) : storage_(std::move(value)) {}
  DefaultsValue(std::string_view value) : storage_(std::string(value)) {}
  DefaultsValue(const char* value) : storage_(std::string(value)) {}
  DefaultsValue(DefaultsDate value) : storage_(value) {}
  DefaultsValue(DefaultsData value) : storage_(std::move(value)) {}
  DefaultsValue(DefaultsArray value) : storage_(std::move(value)) {}
  DefaultsValue(DefaultsDictionary value) : storage_(std::move(value)) {}

  const Storage& storage() const { return storage_; }
  template <class T>
  const T* get() const {
    return std::get_if<T>(&storage_);
  }
  template <class T>
  bool holds() const {
    return std::holds_alternative<T>(storage_);
  }

  bool operator==(const DefaultsValue& other) const { return storage_ == other.storage_; }

 private:
  Storage storage_;
};

class UserDefaults {
 public:
  virtual ~UserDefaults() = default;

  virtual std::optional<DefaultsValue> value(std::string_view key) const = 0;
  // Refuses (with a log line, returning false) a number that is not finite, anywhere in the value.
  // The file store also returns false when the file could not be written (the value is kept).
  virtual bool set(std::string_view key, DefaultsValue value) = 0;
  virtual void remove(std::string_view key) = 0;
  virtual std::vector<std::string> keys() const = 0;

  bool contains(std::string_view key) const { return value(key).has_value(); }
  std::optional<bool> boolean(std::string_view key) const { return typed<bool>(key); }
  std::optional<double> number(std::string_view key) const { return typed<double>(key); }
  std::optional<std::string> string(std::string_view key) const { return typed<std::string>(key); }
  std::optional<DefaultsDate> date(std::string_view key) const { return typed<DefaultsDate>(key); }
  std::optional<DefaultsData> data(std::string_view key) const { return typed<DefaultsData>(key); }
  std::optional<DefaultsArray> array(std::string_view key) const { return typed<DefaultsArray>(key); }
  std::optional<DefaultsDictionary> dictionary(std::string_view key) const { return typed<DefaultsDictionary>(key); }

 private:
  template <class T>
  std::optional<T> typed(std::string_view key) const {
    auto v = value(key);
    if (!v) return std::nullopt;
    if (const T* held = v->get<T>()) return *held;
    return std::nullopt;
  }
};

class MemoryUserDefaults final : public UserDefaults {
 public:
  std::optional<DefaultsValue> value(std::string_view key) const override;
  bool set(std::string_view key, DefaultsValue value) override;
  void remove(std::string_view key) override;
  std::vector<std::string> keys() const override;

 private:
  mutable std::mutex mutex_;
  DefaultsDictionary values_;
};

class FileUserDefaults final : public UserDefaults {
 public:
  using WallNow = std::function<std::chrono::system_clock::time_point()>;

  // <configFolder>/defaults.json
  static std::filesystem::path defaultLocation(const EnvironmentLookup& env);

  // Reads the file now (a missing file is an empty store). wallNow names a corrupt file's copy.
  explicit FileUserDefaults(std::filesystem::path file, WallNow wallNow = nullptr);

  std::optional<DefaultsValue> value(std::string_view key) const override;
  bool set(std::string_view key, DefaultsValue value) override;
  void remove(std::string_view key) override;
  std::vector<std::string> keys() const override;

  const std::filesystem::path& file() const { return file_; }

  // The file's text for a set of values, and back; for the store and its tests.
  static std::string encode(const DefaultsDictionary& values);
  // Nothing when any value does not read.
  static std::optional<DefaultsDictionary> decode(std::string_view json);
  // As the store reads its file: an entry of a dictionary (the top level included) that does not
  // read is left out alone and named in `dropped` by its key path ("key / inner"); nothing only
  // when the text is not a JSON object.
  struct DecodedDefaults {
    DefaultsDictionary values;
    std::vector<std::string> dropped;
  };
  static std::optional<DecodedDefaults> decodeLeniently(std::string_view json);

 private:
  void load();
  bool save();

  std::filesystem::path file_;
  WallNow wallNow_;
  mutable std::mutex mutex_;
  DefaultsDictionary values_;
  bool writable_ = true;  // false when an unreadable file could not be set aside
};

}  // namespace vorn::platform
