#pragma once
// ChatPictures loads the pictures and stickers of WhatsApp messages, decoded to cover
// 640 × 520, and keeps the 24 newest ready ones with their bytes.
//
//   ChatPictures pictures(client, executor, clock, &pool);
//   co_await pictures.load(messageID, ChatPictures::photos);   // the result lands in states()
//   pictures.state(messageID).kind;                           // ready, busy, ...
//   auto big = co_await pictures.full(messageID);             // full size, from the held bytes
//
// Main executor only. The fetch of an id and its busy retries (after 8, 16 and 32 s on the
// injected clock) run in one task of the loader's own, which every caller of that id awaits; a
// cancelled caller only stops waiting. Decoding runs on the pool. A destroyed loader ends its
// tasks.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/api_client.h"
#include "design/image_decoding.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "runtime/thread_pool.h"
#include "state/pictures/picture_state.h"

namespace vorn::state {

class ChatPictures {
 public:
  static constexpr std::string_view photos = "/pictures/";
  static constexpr std::string_view stickers = "/media/";
  static constexpr std::size_t keepLimit = 24;
  static constexpr double coverWidth = 640;
  static constexpr double coverHeight = 520;

  using Picture = std::shared_ptr<const design::DecodedPicture>;
  struct State {
    PictureState kind = PictureState::loading;
    Picture picture;  // the display copy, when ready
    // Two ready states are equal when they hold the same picture object.
    bool operator==(const State&) const = default;
  };
  using States = std::map<std::string, State>;
  // Waits a number of seconds; the default sleeps on the continuous clock.
  using Wait = std::function<Task<void>(double seconds)>;

  ChatPictures(client::APIClient& client, Executor& executor, VornClock& clock, ThreadPool* pool, Wait wait = {});
  ~ChatPictures();
  ChatPictures(const ChatPictures&) = delete;
  ChatPictures& operator=(const ChatPictures&) = delete;

  const Observable<States>& states() const { return states_; }
  Observable<States>& states() { return states_; }
  // The state of an id; no entry reads as loading.
  State state(const std::string& id) const;
  bool holdsBytes(const std::string& id) const { return bytes_.contains(id); }

  // Loads the picture unless its state is final; while a load of the id runs, waits for it.
  Task<void> load(std::string id, std::string route);
  // The full-size picture decoded from the held bytes; null when none are held.
  Task<Picture> full(std::string id);

 private:
  struct Cycle;
  class CycleEnd;
  Task<void> run(std::string id, std::string route, std::shared_ptr<Cycle> cycle);
  Task<State> fetch(const std::string& id, const std::string& route);
  void keep(const std::string& id, State state);
  void setState(const std::string& id, State state);

  client::APIClient& client_;
  Executor& executor_;
  VornClock& clock_;
  ThreadPool* pool_;
  Wait wait_;
  Observable<States> states_;
  std::map<std::string, std::string> bytes_;
  std::deque<std::string> order_;  // ready ids, oldest first
  std::map<std::string, std::shared_ptr<Cycle>> running_;
  OwnerGuard guard_;  // last: frames bound to it go first
};

}  // namespace vorn::state
