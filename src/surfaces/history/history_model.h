#pragma once
// What a loop's message history shows and the read behind it.
//
//   HistoryModel history(loopID, fallback, reads, client, chat);   // the cached reply, else reading
//   co_await history.load();                               // one read; a failure keeps a shown history
//   history.phase->kind;                                   // read, reading or failed
//
// Main executor only; the caller runs load() in a task bound to its view.

#include <optional>
#include <string>
#include <vector>

#include "api/wire/loops.h"
#include "client/api_client.h"
#include "runtime/observable.h"
#include "runtime/task.h"
#include "state/items/item_reads.h"
#include "surfaces/history/history_rules.h"

namespace vorn::surfaces {

struct HistoryPhase {
  enum class Kind { read, reading, failed };
  Kind kind = Kind::reading;
  std::vector<api::LoopMessage> messages;  // read
  bool isGroup = false;                    // read
  std::optional<std::string> title;        // read: the service's chat name
  bool operator==(const HistoryPhase&) const = default;

  static HistoryPhase of(const api::LoopMessagesResponse& reply);
};

class HistoryModel {
 public:
  HistoryModel(std::string loopID, std::vector<api::LoopMessage> fallback, state::ItemReads& reads,
               client::APIClient& client, std::optional<HistoryChat> chat);

  const std::string& loopID() const { return loopID_; }
  const std::vector<api::LoopMessage>& fallback() const { return fallback_; }
  const std::optional<HistoryChat>& chat() const { return chat_; }
  Observable<HistoryPhase> phase;

  // One read: success replaces what is shown; a failure keeps a shown history, else fails.
  Task<void> load();
  // "Try again": reading, then the caller runs load().
  void retry() { phase = HistoryPhase{}; }

  // What the body shows.
  enum class Shows { reading, failure, fallback, empty, transcript };
  Shows shows() const;
  // The header of what is shown; none without a name.
  std::optional<HistoryChat> header() const;
  // The messages and group flag of the transcript shown.
  const std::vector<api::LoopMessage>& shownMessages() const;
  bool shownAsGroup() const;

 private:
  std::string loopID_;
  std::vector<api::LoopMessage> fallback_;
  state::ItemReads& reads_;
  client::APIClient& client_;
  std::optional<HistoryChat> chat_;
};

namespace HistoryWords {
inline constexpr const char* reading = "Reading the conversation\u2026";
inline constexpr const char* failed = "Couldn't read the conversation.";
inline constexpr const char* tryAgain = "Try again";
inline constexpr const char* empty = "The messages behind this are no longer on this computer.";
}  // namespace HistoryWords

}  // namespace vorn::surfaces
