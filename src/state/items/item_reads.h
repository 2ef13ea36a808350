#pragma once
// The per-loop reads the overview does not carry: the WhatsApp messages around a loop and the
// free meeting slots the assistant proposes for it. The last messages reply and the last slots
// of each loop stay in memory (entries are only added or replaced), so a card opened again can
// show them at once; every load still asks the service. Main thread; one per process, made by
// the composition root and handed to whoever reads.
//
//   ItemReads reads;
//   auto reply = co_await reads.loadMessages(loopID, client);   // throws VornClientError
//   if (auto held = reads.cachedMessages(loopID)) show(*held);
//   auto slots = co_await reads.loadSlots(loopID, client, "Europe/Berlin");

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "api/wire/loops.h"
#include "client/api_client.h"
#include "runtime/signal.h"
#include "runtime/task.h"

namespace vorn::state {

class ItemReads {
 public:
  ItemReads() = default;
  ItemReads(const ItemReads&) = delete;
  ItemReads& operator=(const ItemReads&) = delete;

  // GET /loops/{id}/messages; the reply replaces the loop's cached one. An id that cannot be a
  // path segment fails as invalidResponse before any request; failures leave the cache as it was.
  Task<api::LoopMessagesResponse> loadMessages(std::string loopID, client::APIClient& client);
  // GET /loops/{id}/proposal?timezone=<zone>; its slots replace the loop's cached ones.
  Task<std::vector<api::LoopSlot>> loadSlots(std::string loopID, client::APIClient& client, std::string timeZone);

  std::optional<api::LoopMessagesResponse> cachedMessages(const std::string& loopID) const;
  std::optional<std::vector<api::LoopSlot>> cachedSlots(const std::string& loopID) const;

  // Fires with the loop's id after a load stored its reply.
  Signal<std::string> messagesStored;
  Signal<std::string> slotsStored;

  // "/loops/<segment>"; nothing when the id cannot be encoded.
  static std::optional<std::string> loopPath(const std::string& loopID);

 private:
  std::unordered_map<std::string, api::LoopMessagesResponse> messages_;
  std::unordered_map<std::string, std::vector<api::LoopSlot>> slots_;
};

}  // namespace vorn::state
