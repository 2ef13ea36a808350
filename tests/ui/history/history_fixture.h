/*
 * Builds item history view models that need no network, real clock or audio. A request passes
 * through the scripted client to one handler, which answers from held or from fixed picture paths,
 * and the manual executor drives the work. The held reply, shared reads, picture store and two
 * fakes are common to the histories one fixture makes, so a change to one of them can reach them
 * all. The handler and the dependencies point back into the fixture, so it must stay in place and
 * outlive what it makes.
 */
#pragma once
// A message history holding every kind of bubble, over a scripted service whose pictures are
// test-made PNGs, on the design kit's manual executor and clock.
//
//   HistoryFixture f;
//   f.preloadPictures();                       // the ready ones, before the view shows
//   auto history = f.history(f.allMessages());

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/vorn_json.h"
#include "client/vorn_client_error.h"
#include "state/pictures/chat_pictures.h"
#include "support/client_scripted_api.h"
#include "support/test_pictures.h"
#include "state/items/item_reads.h"
#include "surfaces/history/history_model.h"
#include "design/calendar_source.h"
#include "platform/clock_format.h"
#include "ui/design/design_test_kit.h"
#include "ui/design/when_wording.h"
#include "ui/history/history_entry.h"
#include "ui/history/item_history_view_model.h"

namespace vorn::ui::testing {

// The messages reply the scripted service gives for loop-1; a read fails while `fails` is set.
struct HeldReply {
  // While this is empty a read fails as unreachable, just as it does with fails set.
  std::optional<api::LoopMessagesResponse> reply;
  bool fails = false;
  int reads = 0;
};

// A media fetcher whose states the test sets; open() marks the message working.
class FakeMedia final : public surfaces::HistoryMedia {
 public:
  std::map<std::string, surfaces::MediaStatus> states;
  std::vector<std::string> opened;
  surfaces::MediaStatus status(const std::string& id) const override {
    auto found = states.find(id);
    return found == states.end() ? surfaces::MediaStatus{} : found->second;
  }
  // The message stays working until the test writes another state. The state is stored before
  // changed is emitted, so a listener that calls status() sees the new one.
  void open(const api::LoopMessage& message, const api::LoopAttachment&) override {
    opened.push_back(message.id);
    states[message.id] = surfaces::MediaStatus{surfaces::MediaStatus::Kind::working, {}};
    changed.emit();
  }
};

// A voice player that plays at once: one current clip of 65 s.
class FakeVoice final : public surfaces::HistoryVoice {
 public:
  std::string current;
  surfaces::VoiceStatus playing;
  int stops = 0;
  std::vector<double> seeks;
  surfaces::VoiceStatus status(const std::string& id) const override {
    return id == current ? playing : surfaces::VoiceStatus{};
  }
  // A second toggle of the same id flips between playing and paused and keeps the position.
  // Another id replaces the clip and starts at 0 of 65 s, without counting a stop.
  void toggle(const std::string& id, long long) override {
    using P = surfaces::VoiceStatus::Phase;
    if (id == current) {
      playing.phase = playing.phase == P::playing ? P::paused : P::playing;
    } else {
      current = id;
      playing = surfaces::VoiceStatus{P::playing, {}, true, 0, 65};
    }
    changed.emit();
  }
  // A clip that is not current is ignored, with no record and no signal. For the current one a
  // fraction of 0.4 gives 0.4 * 65 = 26 s; the fraction is not clamped.
  void seek(const std::string& id, double fraction) override {
    if (id != current) return;
    seeks.push_back(fraction);
    playing.position = fraction * playing.duration;
    changed.emit();
  }
  // Counts every call, even with nothing loaded, so a test can see that a stop was asked for
  // without playing a clip first.
  void stop() override {
    ++stops;
    current.clear();
    playing = {};
    changed.emit();
  }
};

// Member order matters: the sources and the picture store are built from members declared above
// them and are destroyed before them.
struct HistoryFixture {
  static constexpr long long kMinute = 60'000;
  static constexpr long long kDay = 86'400'000;

  DesignTestKit kit;
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  platform::NoClockFormatDefaults clockFormat;
  WhenSources sources{kit.clock, calendars, clockFormat};
  WhenSources::Installation sourcesInstalled{sources};
  vorn::testing::ScriptedAPIClient client;
  state::ChatPictures pictures{client, kit.executor, kit.clock, nullptr};
  state::ItemReads reads;
  HeldReply held;
  std::vector<std::string> opened;
  FakeMedia media;
  FakeVoice voice;
  bool withMedia = false;  // histories made from now on reach the media fetcher
  bool withVoice = false;  // ... and the voice player

  HistoryFixture() {
    // Looks at held when a request arrives, so a test can change the reply or switch fails between
    // two reads. A failed read is counted too. Paths not listed here, such as the picture of m5,
    // are unreachable.
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      const std::string& path = request.path;
      if (path == "/loops/loop-1/messages") {
        ++held.reads;
        if (held.fails || !held.reply) return vorn::testing::ScriptedAPIClient::failWith(client::VornClientError::unreachable());
        return vorn::testing::ScriptedAPIClient::answer(api::encode(*held.reply));
      }
      // Tests rely on these sizes and colours: 800 by 600 becomes 220 by 165 in a bubble, and the
      // render test looks for this exact blue and the sticker's yellow.
      if (path == "/pictures/m4") return vorn::testing::ScriptedAPIClient::answer(vorn::testing::pngPicture(800, 600, 70, 130, 190));
      if (path == "/media/m7") return vorn::testing::ScriptedAPIClient::answer(vorn::testing::pngPicture(160, 160, 230, 180, 40));
      if (path == "/pictures/m6" || path == "/media/m8")
        return vorn::testing::ScriptedAPIClient::failWith(client::VornClientError::http(410));
      return vorn::testing::ScriptedAPIClient::failWith(client::VornClientError::unreachable());
    };
  }

  long long nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(kit.clock.wallNow().time_since_epoch()).count();
  }

  design::WhenFormatter formatter() const { return design::WhenFormatter{kit.clock.wallNow(), design::Calendar("UTC"), true}; }

  static api::LoopAttachment attachment(std::string kind, std::optional<std::string> name = std::nullopt,
                                        std::optional<long long> count = std::nullopt,
                                        std::optional<long long> pages = std::nullopt,
                                        std::optional<long long> seconds = std::nullopt) {
    api::LoopAttachment a;
    a.kind = api::LoopAttachment::Kind(kind);
    a.name = std::move(name);
    if (count) a.count = *count;
    if (pages) a.pages = *pages;
    if (seconds) a.seconds = *seconds;
    return a;
  }

  // agoMs counts back from the manual clock, so 2 * kDay - kMinute is one minute later than 2 *
  // kDay.
  api::LoopMessage message(std::string id, bool fromMe, std::optional<std::string> sender, long long agoMs,
                           std::string text, std::optional<api::LoopAttachment> attachment = std::nullopt) const {
    api::LoopMessage m;
    m.id = std::move(id);
    m.fromMe = fromMe;
    m.sender = std::move(sender);
    m.timestamp = nowMs() - agoMs;
    m.text = std::move(text);
    m.attachment = std::move(attachment);
    return m;
  }

  // An ordinary message whose reaction names its target in to. If the target is in the list the
  // reaction folds into that bubble, otherwise it keeps a row of its own.
  api::LoopMessage reaction(std::string id, bool fromMe, std::optional<std::string> sender, std::string to,
                            std::string emoji, long long agoMs) const {
    api::LoopMessage m = message(std::move(id), fromMe, std::move(sender), agoMs, "[Reaction]");
    api::LoopReaction r;
    r.emoji = std::move(emoji);
    r.to = std::move(to);
    m.reaction = r;
    return m;
  }

  // Every bubble kind, in the order a group chat would show them.
  std::vector<api::LoopMessage> allMessages() const {
    // Positions and the total of 19 matter: the render test cuts this list by index and a view
    // model test expects 16 rows, so an insertion here changes both.
    std::vector<api::LoopMessage> list;
    api::LoopMessage first = message("m1", false, "Ana Lima", 2 * kDay, "Can you send the plan for Saturday? @5511987654321");
    api::LoopMention mention;
    mention.token = "@5511987654321";
    mention.name = "Bia Souza";
    first.mentions = std::vector<api::LoopMention>{mention};
    list.push_back(first);
    list.push_back(message("m2", false, "Ana Lima", 2 * kDay - kMinute, "And the tickets, if you have them"));
    list.push_back(reaction("r1", false, "Ben", "m2", "👍", 2 * kDay - 2 * kMinute));
    list.push_back(reaction("r2", false, "Carla", "m2", "❤️", 2 * kDay - 3 * kMinute));
    list.push_back(reaction("r3", false, "Dan", "m2", "👍", 2 * kDay - 4 * kMinute));
    api::LoopMessage skipped = message("m3", true, "You", kDay, "Sure, sending it now");
    skipped.skippedBefore = 4;
    list.push_back(skipped);
    list.push_back(message("m4", true, "You", kDay - kMinute, "The plan", attachment("photo")));
    list.push_back(message("m5", false, "Ben", kDay - 2 * kMinute, "[Screenshot] the error"));
    // Eight days old among messages of about one day, because the bubble of this missing picture
    // is expected to say it is older than a week.
    list.push_back(message("m6", false, "Ana Lima", 8 * kDay, "[Photo]"));
    list.push_back(message("m7", false, "Ben", kDay - 3 * kMinute, "", attachment("sticker")));
    list.push_back(message("m8", false, "Ana Lima", kDay - 4 * kMinute, "", attachment("sticker")));
    list.push_back(message("m9", false, "Ana Lima", 60 * kMinute, "", attachment("document", "Itinerary.pdf", std::nullopt, 3)));
    list.push_back(message("m10", true, "You", 50 * kMinute, "", attachment("voice", std::nullopt, std::nullopt, std::nullopt, 65)));
    list.push_back(message("m11", false, "Ben", 40 * kMinute, "Last year", attachment("video", std::nullopt, std::nullopt, std::nullopt, 42)));
    list.push_back(message("m12", false, "Ana Lima", 30 * kMinute, "", attachment("contact", "Carla Dias", 2)));
    api::LoopMessage gone = message("m13", false, "Ben", 20 * kMinute, "[Message revoked]");
    list.push_back(gone);
    api::LoopMessage mine = message("m14", true, "You", 19 * kMinute, "oops");
    mine.deleted = true;
    list.push_back(mine);
    api::LoopMessage context = message("m15", false, "Ana Lima", 10 * kMinute, "Only the conversation around it");
    context.context = true;
    list.push_back(context);
    // No message here has the id elsewhere, so this reaction does not fold.
    list.push_back(reaction("r4", true, "You", "elsewhere", "😂", 5 * kMinute));
    return list;
  }

  // Both names are filled either way; the header shows Family for a group and Ana Lima otherwise.
  api::LoopMessagesResponse reply(std::vector<api::LoopMessage> messages, bool group = true) const {
    api::LoopMessagesResponse r;
    r.id = "loop-1";
    r.chatName = "Ana Lima";
    r.groupName = "Family";
    r.isGroup = group;
    r.messages = std::move(messages);
    return r;
  }

  api::ChatAttachment cited(std::string id, std::string pictureKind, std::string sender, long long agoMs) const {
    api::ChatAttachment a;
    a.at = nowMs() - agoMs;
    a.eventId = std::move(id);
    a.kind = "picture";
    a.pictureKind = api::ChatAttachment::PictureKind(pictureKind);
    a.sender = std::move(sender);
    return a;
  }

  // Loads the pictures the scripted service answers, so they are ready before a view shows.
  void preloadPictures() {
    for (const char* id : {"m4", "m6"}) spawn(kit.executor, pictures.load(id, std::string(state::ChatPictures::photos)));
    for (const char* id : {"m7", "m8"}) spawn(kit.executor, pictures.load(id, std::string(state::ChatPictures::stickers)));
    kit.executor.runUntilIdle();
  }

  // The formatter reads the clock at each call, so wording follows an advance. Media and voice
  // stay null unless their flag is set at this moment.
  HistoryDeps deps() {
    HistoryDeps d{kit.executor, kit.clock, reads, client, &pictures, [this] { return formatter(); }, {}, {}, nullptr, nullptr};
    d.people.ownerName = "Maria Costa";
    d.openPicture = [this](const std::string& id) { opened.push_back(id); };
    if (withMedia) d.media = &media;
    if (withVoice) d.voice = &voice;
    return d;
  }

  // A history whose read answers with these messages (already cached, so it shows at once).
  std::unique_ptr<ItemHistoryViewModel> history(std::vector<api::LoopMessage> messages, bool group = true) {
    // Reads the loop twice: once here to fill the shared cache, so the view model starts with
    // rows, and once more in start(). Tests that need the reading phase or their own read count
    // build the view model themselves.
    held.reply = reply(std::move(messages), group);
    spawn(kit.executor, reads.loadMessages("loop-1", client));
    kit.executor.runUntilIdle();
    auto made = std::make_unique<ItemHistoryViewModel>(deps(), "loop-1", std::vector<api::LoopMessage>{},
                                                      surfaces::HistoryChat{std::nullopt, std::nullopt, group});
    made->start();
    kit.executor.runUntilIdle();
    return made;
  }
};

}  // namespace vorn::ui::testing
