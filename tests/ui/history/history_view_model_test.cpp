// The history's view models: rows and their changes, picture loads bound to the bubbles, the
// read's phases, the voice stop, the picture viewer and the entry's factories.

#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

#include "support/fake_audio_output.h"
#include "support/fake_media_places.h"
#include "surfaces/history/history_media.h"
#include "ui/history/chat_image_item.h"
#include "ui/history/history_fixture.h"
#include "ui/support/list_model_check.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;

// Finds the row by its id role, so tests do not depend on row numbers. An unknown id gives an
// invalid QVariant, which reads as false or an empty string; only a true or non-empty expectation
// also proves that the row exists.
QVariant role(RecordListModelBase& rows, const QString& id, const char* name) {
  const int key = rows.roleNames().key(name);
  for (int r = 0; r < rows.rowCount(); ++r) {
    const QModelIndex index = rows.index(r);
    if (rows.data(index, rows.roleNames().key("id")).toString() == id) return rows.data(index, key);
  }
  return {};
}

TEST(ItemHistoryViewModel, RowsShowEveryBubbleKindAndFollowThePictures) {
  HistoryFixture f;
  // The pictures are deliberately not preloaded, so the first checks see placeholders and the
  // later ones see rows change.
  auto history = f.history(f.allMessages());
  RecordListModelBase& rows = *history->rows();
  // Built before any change, so that it watches the model through all the updates below.
  ListModelCheck check(rows);
  EXPECT_TRUE(history->showsTranscript());
  EXPECT_EQ(history->headerName(), QStringLiteral("Family"));
  EXPECT_EQ(history->headerLabel(), QStringLiteral("In the WhatsApp group Family"));
  // Of the 19 messages r1, r2 and r3 fold into m2, which leaves 16. The reaction r4 stays, as its
  // target is not in the list.
  EXPECT_EQ(rows.rowCount(), 16) << "three reactions fold into their message";
  // Each emoji appears once, in order of first use, and the number counts all reactions: two
  // thumbs and one heart make 3.
  EXPECT_EQ(role(rows, "m2", "pill").toString(), QStringLiteral("👍 ❤️ 3"));
  EXPECT_TRUE(role(rows, "m1", "showsSender").toBool());
  // m2 follows m1 by a minute from the same sender, so the name is not repeated.
  EXPECT_FALSE(role(rows, "m2", "showsSender").toBool());
  EXPECT_EQ(role(rows, "m3", "skipped").toString(), QStringLiteral("4 unrelated messages skipped"));
  EXPECT_TRUE(role(rows, "m4", "showsPicture").toBool());
  EXPECT_TRUE(role(rows, "m4", "picturePlaceholder").toBool());
  EXPECT_TRUE(role(rows, "m7", "showsSticker").toBool());
  EXPECT_TRUE(role(rows, "m9", "showsAttachment").toBool());
  EXPECT_EQ(role(rows, "m9", "attachmentDetail").toString(), QStringLiteral("PDF · 3 pages"));
  EXPECT_TRUE(role(rows, "m10", "showsAttachment").toBool()) << "no voice player: the voice note is an attachment";
  // The time is taken from the row itself, so this checks the sentence around it and the length:
  // 65 s reads as 1:05.
  EXPECT_EQ(role(rows, "m10", "label").toString(), QStringLiteral("You, ") + role(rows, "m10", "time").toString() +
                                                        QStringLiteral(": Voice note, 1:05"));
  EXPECT_EQ(role(rows, "m11", "caption").toString(), QStringLiteral("Last year"));
  EXPECT_TRUE(role(rows, "m13", "showsDeleted").toBool());
  EXPECT_EQ(role(rows, "m14", "deletedText").toString(), QStringLiteral("You deleted this message"));
  EXPECT_TRUE(role(rows, "m15", "isContext").toBool());
  EXPECT_TRUE(role(rows, "r4", "isReaction").toBool());
  EXPECT_EQ(role(rows, "r4", "reactionWords").toString(), QStringLiteral("You reacted 😂"));

  // The bubbles on screen load their pictures: each row changes in place.
  for (const char* id : {"m4", "m6"}) history->pictureShown(QString::fromUtf8(id), false);
  // The last argument tells a sticker from a photo, and m7 and m8 are loaded as stickers.
  for (const char* id : {"m7", "m8"}) history->pictureShown(QString::fromUtf8(id), true);
  f.kit.executor.runUntilIdle();
  EXPECT_TRUE(role(rows, "m4", "pictureReady").toBool());
  // The 800 by 600 picture is fitted to a width of 220, and 600 * 220 / 800 gives the height of
  // 165.
  EXPECT_EQ(role(rows, "m4", "pictureWidth").toDouble(), 220);
  EXPECT_EQ(role(rows, "m4", "pictureHeight").toDouble(), 165);
  EXPECT_TRUE(role(rows, "m4", "pictureOpens").toBool());
  EXPECT_EQ(role(rows, "m6", "pictureNotice").toString(), QStringLiteral("Older than a week. It's on your phone."));
  EXPECT_TRUE(role(rows, "m7", "stickerReady").toBool());
  EXPECT_FALSE(role(rows, "m8", "showsSticker").toBool());
  EXPECT_TRUE(role(rows, "m8", "showsAttachment").toBool()) << "a sticker that is gone shows as an attachment";
  EXPECT_EQ(role(rows, "m8", "attachmentTitle").toString(), QStringLiteral("Sticker"));
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();

  // m6 has failed with 410, so this request must leave no trace; m4 afterwards is the single one
  // recorded.
  history->openPicture(QStringLiteral("m6"));
  history->openPicture(QStringLiteral("m4"));
  EXPECT_EQ(f.opened, std::vector<std::string>{"m4"}) << "only a ready picture opens";
}

TEST(ItemHistoryViewModel, ABusyPictureIsAskedAgainEveryMinuteWhileShown) {
  HistoryFixture f;
  int asks = 0;
  // A copy of the fixture's handler, taken before it is replaced, so that the new one can still
  // pass on the loop reads.
  const auto scripted = f.client.onSend;
  f.client.onSend = [&, scripted](client::APIRequest request) {
    // Only the messages read gets its normal answer. Every other request is counted and told 429,
    // so asks counts picture requests alone.
    if (request.path.starts_with("/loops/")) return scripted(std::move(request));
    ++asks;
    return vorn::testing::ScriptedAPIClient::failWith(client::VornClientError::http(429));
  };
  auto history = f.history({f.message("p1", false, "Ana", 0, "[Photo]")});
  history->pictureShown(QStringLiteral("p1"), false);
  f.kit.executor.runUntilIdle();
  // The loader retries by itself after a 429. Within these 56 s its cycle is used up, at four asks
  // in all.
  f.kit.clock.advance(56s);
  f.kit.executor.runUntilIdle();
  EXPECT_EQ(asks, 4) << "one cycle of the loader";
  // A minute later the bubble, still shown, begins a second cycle with ask number five.
  f.kit.clock.advance(60s);
  f.kit.executor.runUntilIdle();
  EXPECT_EQ(asks, 5) << "the bubble asks again after 60 s";
  history->pictureHidden(QStringLiteral("p1"));
  f.kit.clock.advance(600s);
  f.kit.executor.runUntilIdle();
  // The second cycle may finish after the bubble is hidden: four asks from the first and at most
  // four from the second make 8.
  EXPECT_LE(asks, 8) << "a hidden bubble starts no new cycle";
  const int settled = asks;
  // Ten more minutes would hold ten further repeats if hiding had not ended them.
  f.kit.clock.advance(600s);
  f.kit.executor.runUntilIdle();
  EXPECT_EQ(asks, settled);
}

TEST(ItemHistoryViewModel, PhasesTryAgainAndTheVoiceStop) {
  HistoryFixture f;
  f.withVoice = true;
  f.held.fails = true;
  // Built by hand, since the fixture's history() would fill the cache first and the reading phase
  // would never show.
  auto history = std::make_unique<ItemHistoryViewModel>(f.deps(), "loop-1", std::vector<api::LoopMessage>{}, std::nullopt);
  EXPECT_TRUE(history->showsReading());
  history->start();
  f.kit.executor.runUntilIdle();
  EXPECT_TRUE(history->showsFailure());
  f.held.fails = false;
  // A reply with no messages is a success, so it leads to the empty text and not to the failure.
  f.held.reply = f.reply({});
  history->tryAgain();
  // The phase changes inside tryAgain() itself, before the executor has run the new read.
  EXPECT_TRUE(history->showsReading());
  f.kit.executor.runUntilIdle();
  EXPECT_TRUE(history->showsEmpty());
  EXPECT_EQ(history->emptyText(), QStringLiteral("The messages behind this are no longer on this computer."));
  history->setOnScreen(true);
  // Coming on screen must not stop anything; leaving it must, even though no clip was started
  // here.
  EXPECT_EQ(f.voice.stops, 0);
  history->setOnScreen(false);
  EXPECT_EQ(f.voice.stops, 1);
  // The second stop comes from the destructor, as the history was already off screen.
  history.reset();
  EXPECT_EQ(f.voice.stops, 2) << "a history going away stops the voice note";
  EXPECT_EQ(history ? 1 : 0, 0);
  // One failed read from start() and one from tryAgain(); neither phase change nor teardown reads
  // again.
  EXPECT_EQ(f.held.reads, 2);
  // A count of zero means the destroyed history left no work queued.
  EXPECT_EQ(f.kit.executor.runUntilIdle(), 0u);
}

TEST(ItemHistoryViewModel, StartsFromTheSharedReadsAndFacesMentionsThroughThePeople) {
  HistoryFixture f;
  api::LoopMessage said = f.message("m1", false, "Ana Lima", 0, "@me and @bia, see you");
  api::LoopMention me;
  me.token = "@me";
  // The service calls the owner "you". The owner flag makes the history use ownerName and
  // ownerPhoto from the people instead.
  me.owner = true;
  me.name = "you";
  api::LoopMention bia;
  bia.token = "@bia";
  bia.name = "Bia Souza";
  bia.handle = "5511@s.whatsapp.net";
  said.mentions = std::vector{me, bia};
  // A direct chat, not a group, so the header takes the chat name.
  f.held.reply = f.reply({said}, false);
  // Fills the shared cache before the view model exists. The count of one read is the baseline for
  // the check after start().
  spawn(f.kit.executor, f.reads.loadMessages("loop-1", f.client));
  f.kit.executor.runUntilIdle();
  ASSERT_EQ(f.held.reads, 1);

  HistoryDeps deps = f.deps();
  deps.people.ownerPhoto = "photo-me";
  // Builds the photo name from the handle alone. Bia has a handle and gets one; the owner has none
  // here, so the owner's photo must come from ownerPhoto.
  deps.people.photo = [](const std::optional<std::string>& handle, const std::optional<std::string>&) {
    return handle ? std::optional<std::string>("photo-" + *handle) : std::nullopt;
  };
  ItemHistoryViewModel history(std::move(deps), "loop-1", {}, std::nullopt);
  EXPECT_TRUE(history.showsTranscript()) << "the cached reply shows before any read";
  EXPECT_EQ(history.headerName(), QStringLiteral("Ana Lima"));
  // Set after the cache is filled, so only the history's own read fails.
  f.held.fails = true;
  history.start();
  f.kit.executor.runUntilIdle();
  EXPECT_EQ(f.held.reads, 2) << "every history still asks the service";
  EXPECT_TRUE(history.showsTranscript()) << "a failed fresh read keeps the cached one";

  const QVariantList faces = role(*history.rows(), "m1", "mentions").toList();
  ASSERT_EQ(faces.size(), 2);
  EXPECT_EQ(faces[0].toMap().value("name").toString(), QStringLiteral("Maria Costa")) << "the owner's own name, not \"you\"";
  EXPECT_EQ(faces[0].toMap().value("photo").toString(), QStringLiteral("photo-me"));
  EXPECT_EQ(faces[1].toMap().value("name").toString(), QStringLiteral("Bia Souza"));
  EXPECT_EQ(faces[1].toMap().value("photo").toString(), QStringLiteral("photo-5511@s.whatsapp.net"));

  // A fresh reply lands in the shared cache for the next history.
  f.held.fails = false;
  // Unlike the failed read, a successful one replaces what is shown, even when it holds no
  // messages.
  f.held.reply = f.reply({}, false);
  history.tryAgain();
  f.kit.executor.runUntilIdle();
  EXPECT_TRUE(history.showsEmpty());
  // The cache must hold a reply, and that reply must be empty; a missing entry would mean it was
  // dropped rather than replaced.
  ASSERT_TRUE(f.reads.cachedMessages("loop-1"));
  EXPECT_TRUE(f.reads.cachedMessages("loop-1")->messages.empty());
}

TEST(ItemHistoryViewModel, AttachmentsActThroughTheMediaFetcherAndVoiceNotesThroughThePlayer) {
  HistoryFixture f;
  // Both flags go before history(), because the dependencies are put together there.
  f.withMedia = true;
  f.withVoice = true;
  auto history = f.history(f.allMessages());
  RecordListModelBase& rows = *history->rows();
  ListModelCheck check(rows);
  EXPECT_TRUE(role(rows, "m9", "hasAction").toBool());
  EXPECT_EQ(role(rows, "m9", "attachmentTooltip").toString(), QStringLiteral("Open in your browser"));
  EXPECT_EQ(role(rows, "m11", "attachmentGlyph").toString(), QStringLiteral("arrow.down.to.line"));
  EXPECT_FALSE(role(rows, "m8", "hasAction").toBool()) << "a sticker that is gone offers nothing";
  history->openAttachment(QStringLiteral("m9"));
  // A photo is not opened as an attachment, so m4 does not reach the fetcher and only m9 is
  // recorded.
  history->openAttachment(QStringLiteral("m4"));
  EXPECT_EQ(f.media.opened, std::vector<std::string>{"m9"});
  // No executor run is needed: the fake marks the message working and emits changed within the
  // call.
  EXPECT_EQ(role(rows, "m9", "attachmentDetail").toString(), QStringLiteral("Opening…"));
  f.media.states["m11"] = surfaces::MediaStatus{surfaces::MediaStatus::Kind::saved, {}};
  // Writing the state does not notify anyone, so the row follows only after this signal.
  f.media.changed.emit();
  EXPECT_EQ(role(rows, "m11", "attachmentDetail").toString(), QStringLiteral("Saved to Downloads"));
  EXPECT_EQ(role(rows, "m11", "attachmentTooltip").toString(), QStringLiteral("Show in file manager"));

  EXPECT_TRUE(role(rows, "m10", "showsVoice").toBool());
  EXPECT_FALSE(role(rows, "m10", "showsAttachment").toBool());
  // Before it is played a voice note shows its whole length, 65 s.
  EXPECT_EQ(role(rows, "m10", "voiceTimeLine").toString(), QStringLiteral("1:05"));
  history->seekVoice(QStringLiteral("m10"), 84, 168, false);
  EXPECT_TRUE(f.voice.seeks.empty()) << "a clip that is not loaded is not sought";
  history->toggleVoice(QStringLiteral("m10"));
  EXPECT_EQ(role(rows, "m10", "voiceSymbol").toString(), QStringLiteral("pause"));
  EXPECT_TRUE(role(rows, "m10", "voiceActive").toBool());
  // 84 of 168 is 0.5. The clip is current now, so the seek goes through to 32.5 s, which the time
  // line cuts to 0:32.
  history->seekVoice(QStringLiteral("m10"), 84, 168, true);
  EXPECT_EQ(f.voice.seeks, std::vector<double>{0.5});
  EXPECT_EQ(role(rows, "m10", "voicePosition").toString(), QStringLiteral("50 percent"));
  EXPECT_EQ(role(rows, "m10", "voiceTimeLine").toString(), QStringLiteral("0:32"));
  EXPECT_EQ(history->knobOffset(168, 0), 0);
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST(ItemHistoryViewModel, VoiceNotesAndAttachmentsGoThroughThePanelsPlayerAndFetcher) {
  HistoryFixture f;
  const auto scripted = f.client.onSend;
  // Only the sound of m10 is added to the fixture's answers. The document m9 has no answer and
  // falls through to unreachable, which the end of this test needs.
  f.client.onSend = [scripted](client::APIRequest request) -> Task<std::string> {
    if (request.path == "/media/m10") return vorn::testing::ScriptedAPIClient::answer("plain audio");
    return scripted(std::move(request));
  };
  vorn::testing::ScratchFolder scratch;
  vorn::testing::RecordingMediaPlaces places{scratch.path};
  // The chain is built from the bottom up: the player fetches through the media store, and the two
  // seams show them to the history. All are declared before the history, so they outlive it.
  state::ChatMedia media{f.client, places.places(), f.kit.executor, f.kit.clock, design::Calendar("UTC", "en_US_POSIX")};
  vorn::testing::FakeAudioOutput audio;
  state::VoicePlayer player{media, audio, f.kit.executor, f.kit.clock};
  surfaces::ChatMediaHistory mediaSeam(media);
  surfaces::VoicePlayerHistory voiceSeam(player);

  HistoryDeps deps = f.deps();
  // The seams are set directly, since the fixture's flags would put in its fakes.
  deps.media = &mediaSeam;
  deps.voice = &voiceSeam;
  f.held.reply = f.reply(f.allMessages());
  spawn(f.kit.executor, f.reads.loadMessages("loop-1", f.client));
  f.kit.executor.runUntilIdle();
  // start() is not called in this test: the rows come straight from the cached reply.
  auto history = std::make_unique<ItemHistoryViewModel>(std::move(deps), "loop-1", std::vector<api::LoopMessage>{},
                                                        std::nullopt);
  RecordListModelBase& rows = *history->rows();
  ListModelCheck check(rows);
  EXPECT_TRUE(role(rows, "m10", "showsVoice").toBool()) << "a voice note takes its own bubble with a player";
  EXPECT_FALSE(role(rows, "m10", "showsAttachment").toBool());
  EXPECT_EQ(role(rows, "m10", "voiceSymbol").toString(), QStringLiteral("play"));

  history->toggleVoice(QStringLiteral("m10"));
  // Unlike the fake, this player has to fetch the clip first, so it needs an executor run before
  // it plays.
  f.kit.executor.runUntilIdle();
  // The output receives the bytes the service answered, unchanged.
  EXPECT_EQ(audio.opened, std::vector<std::string>{"plain audio"});
  EXPECT_EQ(player.current.get(), std::optional<std::string>("m10"));
  EXPECT_EQ(role(rows, "m10", "voiceSymbol").toString(), QStringLiteral("pause"));
  EXPECT_TRUE(role(rows, "m10", "voiceActive").toBool());
  history->toggleVoice(QStringLiteral("m10"));
  f.kit.executor.runUntilIdle();
  EXPECT_EQ(player.phase.get(), state::VoicePlayer::Phase::paused());
  EXPECT_EQ(role(rows, "m10", "voiceSymbol").toString(), QStringLiteral("play"));
  history->setOnScreen(false);
  EXPECT_EQ(player.current.get(), std::nullopt) << "off screen the voice note stops";

  // The fetcher's outcome reaches the attachment bubble: this service cannot be reached.
  history->openAttachment(QStringLiteral("m9"));
  f.kit.executor.runUntilIdle();
  // Must hold before the pointer is followed in the next checks.
  ASSERT_TRUE(media.state("m9"));
  EXPECT_EQ(media.state("m9")->kind, state::ChatMedia::State::Kind::failed);
  // The bubble repeats the fetcher's own words for the failure, so the wording is kept in one
  // place.
  EXPECT_EQ(role(rows, "m9", "attachmentDetail").toString(), QString::fromStdString(media.state("m9")->words));
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
  history.reset();
  // With the history gone, no task is left that could still reach it.
  EXPECT_EQ(f.kit.executor.runUntilIdle(), 0u);
}

TEST(PictureViewerViewModel, ShowsTheDisplayCopyThenTheFullPictureAndClosesWhenNotReady) {
  HistoryFixture f;
  f.preloadPictures();
  int closes = 0;
  PictureViewerViewModel viewer(f.kit.executor, f.pictures, "m4", [&] { ++closes; });
  // Ready straight from the constructor, because the preload has finished.
  EXPECT_TRUE(viewer.ready());
  // The display copy shows first; the full picture replaces it when the executor runs. The
  // reported width is 800 both times, so the swap does not change the size.
  EXPECT_FALSE(viewer.sharp());
  EXPECT_EQ(viewer.pictureWidth(), 800);
  f.kit.executor.runUntilIdle();
  EXPECT_TRUE(viewer.sharp());
  EXPECT_EQ(viewer.pictureWidth(), 800);
  EXPECT_EQ(viewer.picture().value<PictureRef>().image->width, 800);
  EXPECT_EQ(closes, 0);
  // The preload of m6 ended in 410. The constructor calls the close callback itself, before the
  // caller has done anything more.
  PictureViewerViewModel gone(f.kit.executor, f.pictures, "m6", [&] { ++closes; });
  EXPECT_EQ(closes, 1) << "a picture that is not ready closes its layer at once";
  gone.close();
  EXPECT_EQ(closes, 1) << "only once";
}

TEST(HistoryEntry, LoopHistoriesFallBackToTheEvidenceAndReminderOnesDoNot) {
  HistoryFixture f;
  // Every request fails, so what the histories show can come only from the row's evidence.
  f.client.onSend = [](client::APIRequest) {
    return vorn::testing::ScriptedAPIClient::failWith(client::VornClientError::unreachable());
  };
  api::CommitmentRow row;
  row.id = "loop-1";
  row.chatName = "Ana Lima";
  row.threadId = "5511@s.whatsapp.net";
  api::LoopEvidence quote;
  quote.eventId = "e1";
  quote.speaker = api::Speaker("them");
  quote.text = "Can we meet?";
  row.evidence = {quote};
  HistoryEntry entry({f.client, f.reads, f.kit.executor, f.kit.clock, &f.pictures, [&] { return f.formatter(); },
                      [&](const std::string& id) { return id == row.id ? std::optional(row) : std::nullopt; }, {}, {}, {}, nullptr, nullptr});
  QObject page;
  auto* card = entry.historyFor(&page, QStringLiteral("loop-1"));
  // The same loop id as the card, so the difference in the results comes from the factory and not
  // from the data.
  auto* reminder = entry.reminderHistoryFor(&page, QStringLiteral("loop-1"));
  ASSERT_TRUE(card && reminder);
  f.kit.executor.runUntilIdle();
  EXPECT_TRUE(card->showsTranscript());
  EXPECT_EQ(card->headerName(), QStringLiteral("Ana Lima"));
  EXPECT_EQ(role(*card->rows(), "e1", "sender").toString(), QString()) << "no sender names outside groups";
  // The reminder history has the same failed read but reports it instead of showing the quote.
  EXPECT_TRUE(reminder->showsFailure());
  // The page is the parent and so deletes the histories; the test must not delete them itself.
  EXPECT_EQ(card->parent(), &page);
  // With no parent and a picture that was never loaded, the factory gives null rather than a
  // viewer.
  EXPECT_EQ(entry.pictureViewer(nullptr, QStringLiteral("m4")), nullptr);
}

}  // namespace
}  // namespace vorn::ui::testing
