#pragma once
// Copies the memory-offer answer an earlier, web-page interface kept in its local storage into
// "VornMemoryOfferAnswer", once per install, never over an answer already recorded.
//
//   LegacyWebMemoryMigration migration(makeReader);
//   if (migration.runIfNeeded(defaults, LegacyWebMemoryMigration::hadWebUI, finished)) ...
//
// This system never shipped that interface, so hadWebUI is false and nothing is read; the
// reader stays an interface so the rule is kept and tested. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/user_defaults.h"
#include "state/root/machine_services.h"

namespace vorn::state {

// Reads the stored value once and calls done exactly once (nothing on any failure).
class LegacyMemoryReader {
 public:
  using Result = std::optional<BridgedValue>;
  virtual ~LegacyMemoryReader() = default;
  virtual void start(std::function<void(Result)> done) = 0;
};

class LegacyWebMemoryMigration {
 public:
  static constexpr std::string_view migratedKey = "VornNativeWebStorageMigrated";
  static constexpr std::string_view answerKey = "VornMemoryOfferAnswer";
  static constexpr std::string_view script =
      "(function(){try{return localStorage.getItem('vorn.desk.memory-offer')}catch(e){return null}})()";
  static constexpr bool hadWebUI = false;

  using MakeReader = std::function<std::unique_ptr<LegacyMemoryReader>()>;
  explicit LegacyWebMemoryMigration(MakeReader makeReader) : makeReader_(std::move(makeReader)) {}

  static bool shouldRun(const platform::UserDefaults& defaults, bool hadWebUI);
  // "yes" or "no" after trimming white space at both ends; anything else gives nothing.
  static std::optional<std::string> answer(const LegacyMemoryReader::Result& result);

  // True when a read started; finished is then called exactly once, later.
  bool runIfNeeded(platform::UserDefaults& defaults, bool hadWebUI, std::function<void(std::optional<std::string>)> finished);

  bool reading() const { return inFlight_; }

 private:
  MakeReader makeReader_;
  std::unique_ptr<LegacyMemoryReader> reader_;
  bool inFlight_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>('\0');
};

}  // namespace vorn::state
