#pragma once
// The message history of one loop: what the view shows (reading, failure, fallback, empty,
// the transcript), its header and the transcript's rows with every bubble's words, measures,
// colours and picture state.
//
//   auto history = std::make_unique<ItemHistoryViewModel>(deps, loopID, fallback, chat);
//   // QML: ItemHistoryView { history: entry.historyFor(page, loopId) }
//
// The read runs in a task bound to the view model (it ends with the view); pictures load
// through the shared ChatPictures, each shown picture bubble asking again every 60 s while the
// loader says busy.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/when_formatter.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/task.h"
#include "state/items/item_reads.h"
#include "state/pictures/chat_pictures.h"
#include "surfaces/history/history_model.h"
#include "surfaces/history/media_rules.h"
#include "surfaces/items/item_text.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

// What a history view model is built from; references outlive it.
struct HistoryDeps {
  Executor& executor;
  VornClock& clock;
  state::ItemReads& reads;                              // the process's per-loop reads
  client::APIClient& client;
  state::ChatPictures* pictures = nullptr;             // none: photos and stickers as attachments
  std::function<design::WhenFormatter()> formatter;     // now and the user's calendar and clock
  surfaces::items::MentionPeople people{};              // the user and the photos of mention faces
  std::function<void(const std::string&)> openPicture{};  // none: pictures do not open
  surfaces::HistoryMedia* media = nullptr;              // none: attachments offer no action
  surfaces::HistoryVoice* voice = nullptr;              // none: voice notes show as attachments
};

// One transcript row with the picture state it shows.
struct HistoryRowRecord {
  surfaces::HistoryRow row;
  state::ChatPictures::State picture;
  long long nowMs = 0;
  bool opens = false;  // a ready picture opens full size
  bool hasMedia = false;
  surfaces::MediaStatus media;
  surfaces::VoiceStatus voice;
  bool operator==(const HistoryRowRecord&) const = default;
};

class ItemHistoryViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the history entry")
  Q_PROPERTY(bool showsReading READ showsReading NOTIFY phaseChanged)
  Q_PROPERTY(bool showsFailure READ showsFailure NOTIFY phaseChanged)
  Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY phaseChanged)
  Q_PROPERTY(bool showsTranscript READ showsTranscript NOTIFY phaseChanged)
  Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY phaseChanged)
  Q_PROPERTY(QString headerName READ headerName NOTIFY phaseChanged)
  Q_PROPERTY(QString headerPhoto READ headerPhoto NOTIFY phaseChanged)
  Q_PROPERTY(QString headerKind READ headerKind NOTIFY phaseChanged)
  Q_PROPERTY(QString headerLabel READ headerLabel NOTIFY phaseChanged)
  Q_PROPERTY(bool headerIsGroup READ headerIsGroup NOTIFY phaseChanged)
  Q_PROPERTY(QString readingText READ readingText CONSTANT)
  Q_PROPERTY(QString failedText READ failedText CONSTANT)
  Q_PROPERTY(QString tryAgainTitle READ tryAgainTitle CONSTANT)
  Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
  Q_PROPERTY(QString endName READ endName CONSTANT)
  Q_PROPERTY(QVariantMap look READ look CONSTANT)
  Q_PROPERTY(vorn::ui::RecordListModelBase* rows READ rows CONSTANT)

 public:
  ItemHistoryViewModel(HistoryDeps deps, std::string loopID, std::vector<api::LoopMessage> fallback,
                       std::optional<surfaces::HistoryChat> chat, QObject* parent = nullptr);
  ~ItemHistoryViewModel() override;

  bool showsReading() const { return shows() == Shows::reading; }
  bool showsFailure() const { return shows() == Shows::failure; }
  bool showsEmpty() const { return shows() == Shows::empty; }
  bool showsTranscript() const { return shows() == Shows::transcript || shows() == Shows::fallback; }
  bool showsHeader() const { return model_.header().has_value(); }
  QString headerName() const;
  QString headerPhoto() const;
  QString headerKind() const;
  QString headerLabel() const;
  bool headerIsGroup() const;
  QString readingText() const { return QString::fromUtf8(surfaces::HistoryWords::reading); }
  QString failedText() const { return QString::fromUtf8(surfaces::HistoryWords::failed); }
  QString tryAgainTitle() const { return QString::fromUtf8(surfaces::HistoryWords::tryAgain); }
  QString emptyText() const { return QString::fromUtf8(surfaces::HistoryWords::empty); }
  QString endName() const { return QString::fromUtf8(surfaces::HistoryRules::end); }
  QVariantMap look() const;
  RecordListModelBase* rows() { return &rows_; }
  RecordListModel<HistoryRowRecord>& rowModel() { return rows_; }
  const surfaces::HistoryModel& model() const { return model_; }

  // "Try again": reading, then one read.
  Q_INVOKABLE void tryAgain();
  // A picture or sticker bubble came on screen, or went.
  Q_INVOKABLE void pictureShown(const QString& id, bool sticker);
  Q_INVOKABLE void pictureHidden(const QString& id);
  Q_INVOKABLE void openPicture(const QString& id);
  // The attachment bubble's press: open or save through the media fetcher.
  Q_INVOKABLE void openAttachment(const QString& id);
  // The voice bubble's button and track.
  Q_INVOKABLE void toggleVoice(const QString& id);
  Q_INVOKABLE void seekVoice(const QString& id, qreal x, qreal width, bool active);
  Q_INVOKABLE qreal knobOffset(qreal width, qreal progress) const;
  // The panel went off screen (or the view away): the voice note stops.
  Q_INVOKABLE void setOnScreen(bool onScreen);
  // The outline of a bubble with its own corner radii, as SVG path data.
  Q_INVOKABLE QString framePath(qreal width, qreal height, qreal topLeft, qreal topRight, qreal bottomRight,
                                qreal bottomLeft) const;
  Q_INVOKABLE qreal contextOpacity(bool isContext, bool hovering) const;

  // Starts the first read (the view's appearance).
  void start();

 Q_SIGNALS:
  void phaseChanged();

 private:
  using Shows = surfaces::HistoryModel::Shows;
  Shows shows() const { return model_.shows(); }
  void republish();
  void stopVoice();
  const HistoryRowRecord* find(const std::string& id) const;
  Task<void> showPicture(std::string id, bool sticker);

  HistoryDeps deps_;
  surfaces::HistoryModel model_;
  RecordListModel<HistoryRowRecord> rows_;
  std::map<std::string, TaskHandle<void>> pictureTasks_;
  ViewModelScope scope_;  // last: it goes first
};

// The roles of a transcript row.
std::vector<ListRole<HistoryRowRecord>> historyRowRoles();

}  // namespace vorn::ui
