/*
 * Turns counts and minutes into English phrases, with count() supplying the grouped digits for all
 * of them. The optional results let a caller leave a phrase out when there is nothing to tell.
 */
#include "state/status/readiness_words.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace vorn::state::ReadinessWords {

std::string count(std::int64_t n) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale("en_US"), status));
  // If ICU can't supply a formatter, the number appears ungrouped, 1250 instead of "1,250", rather
  // than not at all.
  if (U_FAILURE(status) || !format) return std::to_string(n);
  icu::UnicodeString text;
  format->format(static_cast<int64_t>(n), text);
  std::string out;
  text.toUTF8String(out);
  return out.empty() ? std::to_string(n) : out;
}

std::optional<std::string> messagesSoFar(std::int64_t messages) {
  if (messages <= 0) return std::nullopt;
  return count(messages) + (messages == 1 ? " message" : " messages") + " so far";
}

std::optional<std::string> conversationsRead(std::int64_t read, std::int64_t total) {
  if (total < 1) return std::nullopt;
  // The noun follows the total, not the number read: "1 of 120 conversations read".
  std::string noun = total == 1 ? "conversation" : "conversations";
  if (read < 1) return count(total) + " " + noun + " to read";
  // Capped so that the phrase never claims more than the total: 125 read of 120 gives "120 of 120
  // conversations read".
  return count(std::min(read, total)) + " of " + count(total) + " " + noun + " read";
}

std::optional<std::string> aboutMinutes(std::optional<std::int64_t> minutes) {
  if (!minutes || *minutes < 1) return std::nullopt;
  if (*minutes == 1) return "About a minute";
  // ReadinessStore::lineFor() lowers the first letter by ASCII arithmetic, so every phrase
  // returned here must start with a capital letter from A to Z.
  return "About " + count(*minutes) + " minutes";
}

std::optional<std::string> timeLeft(std::optional<std::int64_t> minutes) {
  if (!minutes) return std::nullopt;
  // Unlike aboutMinutes(), 0 still yields a phrase here; only an absent value yields none.
  if (*minutes < 1) return "Less than a minute left";
  if (*minutes == 1) return "About a minute left";
  return "About " + count(*minutes) + " minutes left";
}

std::string openSummary(std::int64_t needsYou, std::int64_t waiting) {
  if (needsYou < 1 && waiting < 1) return "Nothing needs you right now.";
  if (needsYou < 1) {
    if (waiting == 1) return "Nothing needs you right now; one thing is waiting on others.";
    return "Nothing needs you right now; " + count(waiting) + " things are waiting on others.";
  }
  // The head has no full stop because the waiting part may follow: 1 and 1 give "One thing needs
  // you, one is waiting on others."
  std::string head = needsYou == 1 ? std::string("One thing needs you") : count(needsYou) + " things need you";
  if (waiting < 1) return head + ".";
  if (waiting == 1) return head + ", one is waiting on others.";
  return head + ", " + count(waiting) + " are waiting on others.";
}

}  // namespace vorn::state::ReadinessWords
