/*
 * Makes the view models behind message histories, picture rows and the picture viewer. Every
 * history goes through the longer makeHistory overload, which starts loading before it returns.
 * The methods QML calls pass their result to ownedByPage, while C++ hosts receive a unique_ptr and
 * own it themselves.
 */
#include "ui/history/history_entry.h"

#include "api/wire/whatsapp.h"
#include "ui/bridge/page_view_model.h"

namespace vorn::ui {

HistoryEntry::HistoryEntry(Deps deps, QObject* parent) : QObject(parent), deps_(std::move(deps)) {}

surfaces::HistoryChat HistoryEntry::chatOf(const api::CommitmentRow& row) {
  const bool group = api::whatsapp::isGroupHandle(row.threadId);
  // A group without a group name falls back to the chat name. For a direct chat the group name is
  // ignored even when the row has one.
  return surfaces::HistoryChat{group ? (row.groupName ? row.groupName : row.chatName) : row.chatName, std::nullopt, group};
}

std::unique_ptr<ItemHistoryViewModel> HistoryEntry::makeHistory(std::string loopID, std::vector<api::LoopMessage> fallback,
                                                                 std::optional<surfaces::HistoryChat> chat) {
  return makeHistory(std::move(loopID), std::move(fallback), std::move(chat), deps_.people);
}

std::unique_ptr<ItemHistoryViewModel> HistoryEntry::makeHistory(std::string loopID, std::vector<api::LoopMessage> fallback,
                                                                 std::optional<surfaces::HistoryChat> chat,
                                                                 surfaces::items::MentionPeople people) {
  // The fields are positional and must follow the order of HistoryDeps. deps_ is copied from, not
  // moved, because it serves every later history too.
  HistoryDeps deps{deps_.executor, deps_.clock, deps_.reads, deps_.client, deps_.pictures, deps_.formatter,
                   std::move(people), deps_.openPicture, deps_.media, deps_.voice};
  auto history = std::make_unique<ItemHistoryViewModel>(std::move(deps), std::move(loopID), std::move(fallback),
                                                        std::move(chat));
  history->start();
  return history;
}

ItemHistoryViewModel* HistoryEntry::historyFor(QObject* page, const QString& loopId) {
  const std::string id = loopId.toStdString();
  // An unset findLoop and an unknown loop end the same way: the history is still made, with an
  // empty fallback and no chat.
  std::optional<api::CommitmentRow> row = deps_.findLoop ? deps_.findLoop(id) : std::nullopt;
  std::vector<api::LoopMessage> fallback = row ? surfaces::HistoryRules::fromEvidence(*row) : std::vector<api::LoopMessage>{};
  std::optional<surfaces::HistoryChat> chat;
  if (row) chat = chatOf(*row);
  return ownedByPage(page, makeHistory(id, std::move(fallback), std::move(chat)));
}

ItemHistoryViewModel* HistoryEntry::reminderHistoryFor(QObject* page, const QString& loopId) {
  return ownedByPage(page, makeHistory(loopId.toStdString(), {}, std::nullopt));
}

std::unique_ptr<PictureRowViewModel> HistoryEntry::makePictureRow(std::vector<api::ChatAttachment> attachments) {
  // Callers must expect null here, since the row below needs a real picture loader.
  if (!deps_.pictures) return nullptr;
  return std::make_unique<PictureRowViewModel>(deps_.executor, *deps_.pictures, std::move(attachments), deps_.openPicture);
}

PictureViewerViewModel* HistoryEntry::pictureViewer(QObject* page, const QString& id) {
  if (!deps_.pictures) return nullptr;
  const std::string key = id.toStdString();
  // Captures copies of the callback and the key instead of this entry, so closing does not depend
  // on the entry still existing.
  auto close = [closePicture = deps_.closePicture, key] {
    if (closePicture) closePicture(key);
  };
  return ownedByPage(page, std::make_unique<PictureViewerViewModel>(deps_.executor, *deps_.pictures, key, std::move(close)));
}

}  // namespace vorn::ui
