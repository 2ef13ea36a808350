/*
 * Carries an earlier yes or no to the memory offer over into the defaults. runIfNeeded() asks
 * shouldRun(), marks the migration as done and starts a reader; the reader's callback filters the
 * result through answer(), stores it and passes it to finished. A return of false means no reader
 * was started and finished will not be called.
 */
#include "state/root/legacy_web_memory_migration.h"

#include <string_view>

namespace vorn::state {

bool LegacyWebMemoryMigration::shouldRun(const platform::UserDefaults& defaults, bool hadWebUI) {
  if (defaults.boolean(migratedKey) == true) return false;
  if (!hadWebUI) return false;
  // Any answer already stored, whatever its text, makes the migration needless.
  return !defaults.string(answerKey).has_value();
}

std::optional<std::string> LegacyWebMemoryMigration::answer(const LegacyMemoryReader::Result& result) {
  if (!result) return std::nullopt;
  const auto* text = std::get_if<std::string>(&*result);
  // The result can hold something other than a string, which counts as no answer.
  if (!text) return std::nullopt;
  constexpr std::string_view space = " \t\n\r\v\f";
  const auto first = text->find_first_not_of(space);
  if (first == std::string::npos) return std::nullopt;
  const auto last = text->find_last_not_of(space);
  // For " yes\n", first is 1 and last is 3, which leaves "yes". The comparison is exact, so "Yes"
  // gives nothing.
  auto trimmed = text->substr(first, last - first + 1);
  if (trimmed == "yes" || trimmed == "no") return trimmed;
  return std::nullopt;
}

bool LegacyWebMemoryMigration::runIfNeeded(platform::UserDefaults& defaults, bool hadWebUI,
                                           std::function<void(std::optional<std::string>)> finished) {
  // Decided before the next line sets the flag that shouldRun() reads; in the other order it would
  // always refuse.
  const bool run = shouldRun(defaults, hadWebUI);
  defaults.set(migratedKey, true);
  if (!run || inFlight_ || !makeReader_) return false;
  reader_ = makeReader_();
  if (!reader_) return false;
  inFlight_ = true;
  std::weak_ptr<char> alive = alive_;
  auto* reader = reader_.get();
  // defaults is captured by reference and must outlive the read.
  reader->start([this, alive, &defaults, finished = std::move(finished)](LegacyMemoryReader::Result result) {
    // Checked before any member is touched, as this object may be gone when the reader reports.
    if (alive.expired()) return;
    auto migrated = answer(result);
    // An answer may have been stored while the reader ran, and it is kept; finished still receives
    // the migrated one.
    if (migrated && !defaults.string(answerKey)) defaults.set(answerKey, *migrated);
    inFlight_ = false;  // the finished reader is kept: this call may run inside it
    finished(migrated);
  });
  return true;
}

}  // namespace vorn::state
