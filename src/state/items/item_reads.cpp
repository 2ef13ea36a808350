/*
 * Loads a loop's messages and proposed slots and keeps the last reply of each per loop id. Both
 * loads build the path, await the request, store the result and then signal, while the cached
 * reads return copies without a request.
 */
#include "state/items/item_reads.h"

#include "api/wire/path_segment.h"
#include "client/vorn_client_error.h"

namespace vorn::state {

std::optional<std::string> ItemReads::loopPath(const std::string& loopID) {
  std::optional<std::string> segment = api::encodePathSegment(loopID);
  if (!segment) return std::nullopt;
  return "/loops/" + *segment;
}

// The id is taken by value because it is used after the await; the client is only a reference and
// must outlive the task.
Task<api::LoopMessagesResponse> ItemReads::loadMessages(std::string loopID, client::APIClient& client) {
  const std::optional<std::string> path = loopPath(loopID);
  if (!path) throw client::VornClientError::invalidResponse();
  api::LoopMessagesResponse reply = co_await client.get<api::LoopMessagesResponse>(*path + "/messages");
  // Stored before the signal, so a listener can read the new reply from the cache. When loads of
  // one loop overlap, the last to finish stays.
  messages_.insert_or_assign(loopID, reply);
  messagesStored.emit(loopID);
  co_return reply;
}

Task<std::vector<api::LoopSlot>> ItemReads::loadSlots(std::string loopID, client::APIClient& client,
                                                      std::string timeZone) {
  const std::optional<std::string> path = loopPath(loopID);
  if (!path) throw client::VornClientError::invalidResponse();
  const client::QueryMap query{{"timezone", std::move(timeZone)}};
  api::LoopSlotsResponse reply = co_await client.get<api::LoopSlotsResponse>(*path + "/proposal", query);
  slots_.insert_or_assign(loopID, reply.slots);
  slotsStored.emit(loopID);
  // The cache already holds its own copy, so the reply's slots can be moved out.
  co_return std::move(reply.slots);
}

std::optional<api::LoopMessagesResponse> ItemReads::cachedMessages(const std::string& loopID) const {
  auto found = messages_.find(loopID);
  if (found == messages_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::vector<api::LoopSlot>> ItemReads::cachedSlots(const std::string& loopID) const {
  auto found = slots_.find(loopID);
  if (found == slots_.end()) return std::nullopt;
  return found->second;
}

}  // namespace vorn::state
