#pragma once
// Sentence pieces of the first read's progress, shared by the status line and onboarding.
//
//   ReadinessWords::count(1250);                 // "1,250"
//   ReadinessWords::messagesSoFar(1);            // "1 message so far"
//   ReadinessWords::conversationsRead(3, 120);   // "3 of 120 conversations read"
//   ReadinessWords::aboutMinutes(5);             // "About 5 minutes"
//   ReadinessWords::timeLeft(5);                 // "About 5 minutes left"
//   ReadinessWords::openSummary(6, 3);           // "6 things need you, 3 are waiting on others."

#include <cstdint>
#include <optional>
#include <string>

namespace vorn::state::ReadinessWords {

// Grouped as in en_US (1,250), whatever the user's locale.
std::string count(std::int64_t n);
// None for 0 or less.
std::optional<std::string> messagesSoFar(std::int64_t messages);
// None when total is below 1; "N conversations to read" before the first one is read.
std::optional<std::string> conversationsRead(std::int64_t read, std::int64_t total);
// None when absent or below 1.
std::optional<std::string> aboutMinutes(std::optional<std::int64_t> minutes);
// None when absent; "Less than a minute left" below 1.
std::optional<std::string> timeLeft(std::optional<std::int64_t> minutes);
// "6 things need you, 3 are waiting on others."; counts below 1 count as none.
std::string openSummary(std::int64_t needsYou, std::int64_t waiting);

}  // namespace vorn::state::ReadinessWords
