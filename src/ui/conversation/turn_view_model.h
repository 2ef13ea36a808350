#pragma once
// One turn of the transcript: the question and its stamp, then the sections of the answer with
// their texts, flags and rows, and the calls the turn's controls make. Owned by the transcript's
// view model while the turn stays shown; delegates come and go with scrolling.
//
//   TurnViewModel turn(context);
//   turn.setTurn(storeTurn, {isNewest, isEarlier, commandReturnDraft});
//   // QML: TurnView { turn: model.turn }
//
// Send, discard, number change, reminder delete, undo start detached tasks on the main executor
// (never kept, never awaited); rating, asking, toggling and opening are plain calls.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/calendar.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/conversation/conversation_model.h"
#include "surfaces/conversation/turn_presenter.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/history/picture_row_view_model.h"
#include "ui/proposals/proposals_view_model.h"
#include "ui/reminders/later_menu_model.h"

namespace vorn::ui {

// What every turn reads besides its turn: the model, time, the proposal book's lookups.
struct ConversationContext {
  state::ConversationModel& model;
  Executor& executor;
  VornClock& clock;
  // The stamps' calendar and clock format: by default those of the installed WhenSources.
  std::function<design::Calendar()> calendar = installedCalendar;
  std::function<bool()> uses24Hour = installedUses24Hour;
  std::function<std::optional<std::chrono::system_clock::time_point>()> fixedNow = [] {
    return std::optional<std::chrono::system_clock::time_point>();
  };
  // The book's current ids of a turn's proposals, and a proposal by id.
  std::function<std::vector<std::string>(const std::vector<std::string>&)> currentProposals = [](const auto&) {
    return std::vector<std::string>();
  };
  std::function<std::optional<api::AssistantProposal>(const std::string&)> proposal = [](const std::string&) {
    return std::optional<api::AssistantProposal>();
  };
  // Follows what the two lookups above read (the book's cards and successors); none: nothing.
  std::function<void(const ViewModelScope&)> followProposals = [](const ViewModelScope&) {};

  // The proposal cards of a turn (none: no cards), and an answer's picture row (none: no row).
  ProposalsViewModel* proposalCards = nullptr;
  std::function<std::unique_ptr<PictureRowViewModel>(std::vector<api::ChatAttachment>)> pictureRow = {};
  // The compact row of a loop under an answer (the item cards' `CompactItemRowModel`; none: a
  // plain row with the loop's title).
  std::function<std::unique_ptr<QObject>(const api::CommitmentRow&)> compactRow = {};
  // The minute and clock format of a reminder card's later menu (none: no menu, only its buttons).
  design::DayClockReader* dayClock = nullptr;

  std::chrono::system_clock::time_point now() const;
  static design::Calendar installedCalendar();
  static bool installedUses24Hour();
};

QVariantMap conversationLook();
QColor toneColor(surfaces::conversation::TextTone tone);

class TurnViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the transcript")
  Q_PROPERTY(QVariantMap look READ look CONSTANT)
  Q_PROPERTY(QVariantMap words READ words CONSTANT)
  Q_PROPERTY(QString turnId READ turnId NOTIFY changed)
  Q_PROPERTY(QString question READ question NOTIFY changed)
  Q_PROPERTY(QString stamp READ stamp NOTIFY changed)
  Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoverChanged)
  Q_PROPERTY(double hoverShare READ hoverShare NOTIFY hoverChanged)
  Q_PROPERTY(qreal opacity READ opacity NOTIFY hoverChanged)
  Q_PROPERTY(QString hint READ hint NOTIFY changed)
  Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
  Q_PROPERTY(bool showsSteps READ showsSteps NOTIFY changed)
  Q_PROPERTY(bool showsWorking READ showsWorking NOTIFY changed)
  Q_PROPERTY(bool showsAnswerLine READ showsAnswerLine NOTIFY changed)
  // A booking's status line, in the assistant's plain voice.
  Q_PROPERTY(bool showsSchedule READ showsSchedule NOTIFY changed)
  Q_PROPERTY(bool showsText READ showsText NOTIFY changed)
  Q_PROPERTY(bool showsStoppedLine READ showsStoppedLine NOTIFY changed)
  Q_PROPERTY(QString answerLine READ answerLine NOTIFY changed)
  Q_PROPERTY(QVariantList runs READ runs NOTIFY changed)
  Q_PROPERTY(QVariantList paragraphs READ paragraphs NOTIFY changed)
  Q_PROPERTY(bool canEditRequest READ canEditRequest NOTIFY changed)
  Q_PROPERTY(bool showsFooter READ showsFooter NOTIFY changed)
  Q_PROPERTY(bool hasSources READ hasSources NOTIFY changed)
  Q_PROPERTY(QString sourceWords READ sourceWords NOTIFY changed)
  Q_PROPERTY(bool sourcesOpen READ sourcesOpen NOTIFY changed)
  Q_PROPERTY(QString sourceSymbol READ sourceSymbol NOTIFY changed)
  Q_PROPERTY(QString sourceHint READ sourceHint NOTIFY changed)
  Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)
  Q_PROPERTY(bool canRate READ canRate NOTIFY changed)
  // The answer is still coming (it streams, or waits for its first words).
  Q_PROPERTY(bool answering READ answering NOTIFY changed)
  Q_PROPERTY(QVariantList thumbs READ thumbs NOTIFY changed)
  Q_PROPERTY(QVariantList meetings READ meetings NOTIFY changed)
  Q_PROPERTY(QVariantList items READ items NOTIFY changed)
  Q_PROPERTY(bool showsMore READ showsMore NOTIFY changed)
  Q_PROPERTY(QString moreTitle READ moreTitle NOTIFY changed)
  Q_PROPERTY(QVariantList reminders READ reminders NOTIFY changed)
  Q_PROPERTY(QVariantList memory READ memory NOTIFY changed)
  Q_PROPERTY(QVariantList drafts READ drafts NOTIFY changed)
  Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
  Q_PROPERTY(bool showsChoice READ showsChoice NOTIFY changed)
  Q_PROPERTY(int choiceCount READ choiceCount NOTIFY changed)
  Q_PROPERTY(bool showsMessage READ showsMessage NOTIFY changed)
  Q_PROPERTY(double messageShare READ messageShare NOTIFY changed)
  Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY changed)
  Q_PROPERTY(bool showsChanges READ showsChanges NOTIFY changed)
  Q_PROPERTY(QVariantMap changes READ changes NOTIFY changed)
  Q_PROPERTY(bool showsFailure READ showsFailure NOTIFY changed)
  Q_PROPERTY(QString failure READ failure NOTIFY changed)
  Q_PROPERTY(int proposalCount READ proposalCount NOTIFY changed)
  Q_PROPERTY(bool showsProposals READ showsProposals NOTIFY changed)
  Q_PROPERTY(vorn::ui::ProposalCardList* proposalCards READ proposalCards NOTIFY changed)
  Q_PROPERTY(bool showsPictures READ showsPictures NOTIFY changed)
  Q_PROPERTY(vorn::ui::PictureRowViewModel* pictures READ pictures NOTIFY changed)

 public:
  struct Place {
    bool isNewest = false;
    bool isEarlier = false;
    std::optional<std::string> commandReturnDraft;
    bool operator==(const Place&) const = default;
  };

  explicit TurnViewModel(ConversationContext& context, QObject* parent = nullptr);

  // A new copy of the turn or its place; a change of the model's sets calls refresh().
  void setTurn(const state::ChatStore::Turn& turn, Place place);
  void refresh();
  const surfaces::conversation::TurnSections& sections() const { return sections_; }

  QVariantMap look() const { return conversationLook(); }
  QVariantMap words() const;
  QString turnId() const { return QString::fromStdString(turn_.id); }
  QString question() const { return QString::fromStdString(turn_.question); }
  QString stamp() const;
  bool hovering() const { return hovering_; }
  // 1 while hovered, else 0: the stamp's opacity, which fades between.
  double hoverShare() const { return hovering_ ? 1 : 0; }
  void setHovering(bool on);
  qreal opacity() const;
  QString hint() const;
  QVariantList steps() const;
  bool showsSteps() const { return !sections_.steps.empty(); }
  bool showsWorking() const;
  bool showsAnswerLine() const;
  bool showsSchedule() const;
  bool showsText() const;
  bool showsStoppedLine() const { return sections_.stoppedAfterText; }
  QString answerLine() const { return QString::fromStdString(sections_.answerLine); }
  QVariantList runs() const;
  QVariantList paragraphs() const;
  bool canEditRequest() const { return sections_.canEditRequest; }
  bool showsFooter() const { return sections_.footer; }
  bool hasSources() const { return !sections_.sources.empty(); }
  QString sourceWords() const { return QString::fromStdString(sections_.sourceWords); }
  bool sourcesOpen() const { return sections_.sourcesOpen; }
  QString sourceSymbol() const { return QString::fromStdString(surfaces::conversation::TurnRules::sourceLineSymbol(sourcesOpen())); }
  QString sourceHint() const { return QString::fromStdString(surfaces::conversation::TurnRules::sourceLineHint(sourcesOpen())); }
  QVariantList sources() const;
  bool canRate() const { return sections_.canRate; }
  bool answering() const { return turn_.isAnswering; }
  QVariantList thumbs() const;
  QVariantList meetings() const;
  QVariantList items() const;
  bool showsMore() const { return sections_.moreTitle.has_value(); }
  QString moreTitle() const { return QString::fromStdString(sections_.moreTitle.value_or("")); }
  QVariantList reminders() const;
  QVariantList memory() const;
  QVariantList drafts() const;
  QVariantList choices() const;
  bool showsChoice() const { return !sections_.choose.empty(); }
  // The rows stay while a mark moves (a count, not the list, is their model), so it animates.
  int choiceCount() const { return static_cast<int>(sections_.choose.size()); }
  bool showsMessage() const;
  // 1 while the message row takes its room, else 0 (its height animates between).
  double messageShare() const { return showsMessage() ? 1 : 0; }
  QString messageTitle() const;
  bool showsChanges() const { return sections_.changes.has_value(); }
  QVariantMap changes() const;
  bool showsFailure() const { return sections_.failure.has_value(); }
  QString failure() const { return QString::fromStdString(sections_.failure.value_or("")); }
  int proposalCount() const { return static_cast<int>(sections_.proposals.size()); }
  bool showsProposals() const { return proposalCards_ && !sections_.proposals.empty(); }
  ProposalCardList* proposalCards() const { return proposalCards_.get(); }
  bool showsPictures() const { return pictures_ != nullptr; }
  PictureRowViewModel* pictures() const { return pictures_.get(); }

  Q_INVOKABLE void editRequest();
  Q_INVOKABLE void toggleSources();
  Q_INVOKABLE void rate(int index);  // 0 up, 1 down
  Q_INVOKABLE void openMeeting(const QString& ref);
  Q_INVOKABLE void openItem(const QString& loopId);
  Q_INVOKABLE void showAllItems();
  Q_INVOKABLE void changeTime(const QString& reminderId);
  // The later menu of a reminder card while its picker is open, else none.
  Q_INVOKABLE vorn::ui::LaterMenuModel* laterMenu(const QString& reminderId) const;
  Q_INVOKABLE void deleteReminder(const QString& reminderId);
  Q_INVOKABLE void sendDraft(const QString& confirmationId);
  Q_INVOKABLE void discardDraft(const QString& confirmationId);
  Q_INVOKABLE void switchNumber(const QString& confirmationId, const QString& accountId);
  Q_INVOKABLE void select(const QString& handle);
  Q_INVOKABLE void messagePicked();
  Q_INVOKABLE void toggleChanges();
  Q_INVOKABLE void undo();
  // Hover looks the views bind: the source line, a thumb, the number menu's label and capsule.
  Q_INVOKABLE QColor sourceColor(bool hovered) const;
  Q_INVOKABLE QColor thumbColor(int index, bool hovered) const;
  Q_INVOKABLE QColor menuColor(bool hovered) const;
  Q_INVOKABLE qreal menuFill(bool hovered) const;

 Q_SIGNALS:
  void changed();
  void hoverChanged();

 private:
  const api::ReminderItem* answerReminder(const std::string& id) const;
  bool ticks() const;
  void syncLaterMenus();
  Task<void> ticking();

  ConversationContext& context_;
  state::ChatStore::Turn turn_;
  Place place_;
  surfaces::conversation::TurnSections sections_;
  std::optional<std::string> selected_;
  bool hovering_ = false;
  bool ticking_ = false;
  bool refreshDue_ = false;
  std::unique_ptr<ProposalCardList> proposalCards_;
  std::unique_ptr<PictureRowViewModel> pictures_;
  // One compact row per loop id, kept while the turn lives (a delegate may outlive a publish).
  std::map<std::string, std::unique_ptr<QObject>> compactRows_;
  std::vector<api::ChatAttachment> pictured_;
  std::map<std::string, std::unique_ptr<LaterMenuModel>> laterMenus_;
  ViewModelScope scope_;  // last: it goes first
};

}  // namespace vorn::ui
