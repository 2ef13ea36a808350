#pragma once
// ChatMedia: the panel's one fetcher of message media. It saves an attachment to the downloads
// place (numbered names, identical bytes reused, quarantined, a "Saved to Downloads" toast), or
// writes a PDF into the private opened place and hands it to the browser; per message it keeps
// what the bubble shows.
//
//   ChatMedia media(client, places, executor, clock, calendar);
//   media.toasts = &toastQueue;                     // set when the parts are wired
//   media.open(message, *message.attachment);       // runs on its own; outcome in states
//   std::string bytes = co_await media.fetch(id);   // the voice player's fetch
//
// Main thread. Every "now" is the injected clock's; the open task is bound to this object.

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "api/wire/loops.h"
#include "client/api_client.h"
#include "design/calendar.h"
#include "platform/media_places.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "state/root/toast_queue.h"

namespace vorn::state {

class ChatMedia {
 public:
  using Places = platform::MediaPlaces;
  using Time = std::chrono::system_clock::time_point;

  struct State {
    enum class Kind { saved, opened, failed, working };
    Kind kind = Kind::working;
    std::filesystem::path file;  // saved, opened
    std::string words;           // failed
    // working: the bytes are known to be a PDF (from an earlier open of the message), so it goes to
    // the browser; until the bytes show that, the work is a save.
    bool opens = false;
    static State saved(std::filesystem::path file) { return {Kind::saved, std::move(file), {}}; }
    static State opened(std::filesystem::path file) { return {Kind::opened, std::move(file), {}}; }
    static State failed(std::string words) { return {Kind::failed, {}, std::move(words)}; }
    static State working(bool opens = false) { return {Kind::working, {}, {}, opens}; }
    bool operator==(const State&) const = default;
  };

  static constexpr std::chrono::seconds requestTimeout{45};
  static constexpr std::chrono::seconds openedMaxAge{86400};
  static constexpr double toastSeconds = 6;

  // calendar: the user's zone, for the time stamps in file names.
  ChatMedia(client::APIClient& client, Places places, Executor& executor, VornClock& clock, design::Calendar calendar);
  ChatMedia(const ChatMedia&) = delete;
  ChatMedia& operator=(const ChatMedia&) = delete;

  Observable<std::map<std::string, State>> states;
  ToastQueue* toasts = nullptr;
  const Places& places() const { return places_; }
  // The state of a message's media; none when never asked for.
  std::optional<State> state(const std::string& messageID) const;

  // GET /media/<id>: the bytes, or the client's error. An id that cannot name a path segment
  // fails as invalidResponse before any request.
  Task<std::string> fetch(std::string mediaID);
  // The attachment bubble's action: starts the open on the main executor, bound to this object.
  TaskHandle<void> open(api::LoopMessage message, api::LoopAttachment attachment);
  // The same as a task, for callers that wait.
  Task<void> opening(api::LoopMessage message, api::LoopAttachment attachment);
  // Removes the opened place's files older than a day.
  void sweepOpened();

  // The rules, as functions of their arguments.
  static std::optional<std::string> fileType(std::string_view bytes);
  static std::string sanitized(std::string_view name);
  static std::string fileName(const api::LoopAttachment& attachment, std::string_view bytes, Time sentAt,
                              const design::Calendar& calendar);
  static bool isPDF(const api::LoopAttachment& attachment, std::string_view bytes);
  // The sentence shown for a failure; sentAt in epoch milliseconds.
  static std::string words(std::exception_ptr error, std::int64_t sentAt, Time now);

 private:
  void setState(const std::string& id, State state);
  void saved(const std::filesystem::path& file);

  client::APIClient& client_;
  Places places_;
  Executor& executor_;
  VornClock& clock_;
  design::Calendar calendar_;
  OwnerGuard guard_;
};

}  // namespace vorn::state
