#pragma once
// Vorn.History's entry object: the message histories of loops and reminders, and the picture
// viewer, made per page. Built by the composition root from the client, the process's per-loop
// reads, the main executor, the clock and the root model's picture loader.
//
//   HistoryEntry history({client, reads, executor, clock, pictures, formatter, findLoop});
//   // QML: readonly property ItemHistoryViewModel thread: page.history.historyFor(page, page.loopId)

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/api_client.h"
#include "design/when_formatter.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/items/item_reads.h"
#include "state/pictures/chat_pictures.h"
#include "surfaces/history/history_model.h"
#include "surfaces/items/item_text.h"
#include "ui/history/item_history_view_model.h"
#include "ui/history/picture_row_view_model.h"
#include "ui/history/picture_viewer_view_model.h"

namespace vorn::ui {

class HistoryEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("HistoryEntry is made by the composition root.")

 public:
  struct Deps {
    client::APIClient& client;
    state::ItemReads& reads;
    Executor& executor;
    VornClock& clock;
    state::ChatPictures* pictures = nullptr;  // the root model's loader; none: no pictures
    std::function<design::WhenFormatter()> formatter;
    // The loop a card shows, for the history's fallback and chat; none: no fallback.
    std::function<std::optional<api::CommitmentRow>(const std::string&)> findLoop{};
    surfaces::items::MentionPeople people{};  // a loop card's mention faces
    std::function<void(const std::string&)> openPicture{};   // pushes the picture layer
    std::function<void(const std::string&)> closePicture{};  // closes that layer
    surfaces::HistoryMedia* media = nullptr;   // the media fetcher; none: attachments offer no action
    surfaces::HistoryVoice* voice = nullptr;   // the voice player; none: voice notes as attachments
  };

  explicit HistoryEntry(Deps deps, QObject* parent = nullptr);

  // A loop card's history: the loop's evidence as the fallback, its chat as the host knows it.
  Q_INVOKABLE vorn::ui::ItemHistoryViewModel* historyFor(QObject* page, const QString& loopId);
  // A reminder card's history: no fallback.
  Q_INVOKABLE vorn::ui::ItemHistoryViewModel* reminderHistoryFor(QObject* page, const QString& loopId);
  Q_INVOKABLE vorn::ui::PictureViewerViewModel* pictureViewer(QObject* page, const QString& id);

  // The same, for C++ hosts; the read starts at once.
  std::unique_ptr<ItemHistoryViewModel> makeHistory(std::string loopID, std::vector<api::LoopMessage> fallback,
                                                    std::optional<surfaces::HistoryChat> chat);
  std::unique_ptr<ItemHistoryViewModel> makeHistory(std::string loopID, std::vector<api::LoopMessage> fallback,
                                                    std::optional<surfaces::HistoryChat> chat,
                                                    surfaces::items::MentionPeople people);
  // The pictures an answer cites, opening through openPicture; none without a picture loader.
  std::unique_ptr<PictureRowViewModel> makePictureRow(std::vector<api::ChatAttachment> attachments);
  // The chat of a loop as a card knows it.
  static surfaces::HistoryChat chatOf(const api::CommitmentRow& row);
  state::ItemReads& reads() { return deps_.reads; }

 private:
  Deps deps_;
};

}  // namespace vorn::ui
