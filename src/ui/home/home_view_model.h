#pragma once
// HomeViewModel: what the panel's home view draws, from the root model, the navigator and the
// panel's home model. It keeps no state of its own: geometry from the panel's size, the flags
// (conversation open, home set back, confirm sheet up, tour off), the headline, the layers the
// host shows, the corner bar and number switch, the status slot, the current toast and the
// confirm-Google sheet; and it hands the home's clicks, keys and buttons to those models. The
// tour and release-notes watchers live here too, attached only while they can act.
//
//   HomeViewModel view({model, home, executor, clock, dayClock, putAway});
//   view.resize(1440, 900);        // QML: onWidthChanged: view.resize(width, height)
//   view.glassClicked();           // peels one thing, or puts the panel away
//
// Main thread only.

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "design/day_clock_reader.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/guide/guide_anchor_board.h"
#include "state/root/native_vorn.h"
#include "surfaces/home/home_metrics.h"
#include "surfaces/home/home_model.h"
#include "surfaces/home/layer_host.h"
#include "surfaces/home/source_choices.h"
#include "surfaces/home/status_slot_rules.h"
#include "surfaces/home/toast_view.h"
#include "ui/bridge/guide_mark.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/design/design_environment.h"

namespace vorn::state {
class OAuthFlow;
class ConnectionsStore;
}  // namespace vorn::state

namespace vorn::ui {

class AskBarViewModel;

struct HomeLayerRow {
  std::string key;
  surfaces::ShownLayer shown;
  surfaces::LayerContent content;
  bool operator==(const HomeLayerRow&) const = default;
};

class HomeViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the home entry")
  // Geometry.
  Q_PROPERTY(double panelWidth READ panelWidth NOTIFY layoutChanged)
  Q_PROPERTY(double panelHeight READ panelHeight NOTIFY layoutChanged)
  Q_PROPERTY(double greetingTop READ greetingTop NOTIFY layoutChanged)
  Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
  Q_PROPERTY(double bandWidth READ bandWidth NOTIFY layoutChanged)
  Q_PROPERTY(double middleWidth READ middleWidth NOTIFY layoutChanged)
  Q_PROPERTY(double sideWidth READ sideWidth NOTIFY layoutChanged)
  Q_PROPERTY(double askBarWidth READ askBarWidth NOTIFY layoutChanged)
  Q_PROPERTY(double columnHeight READ columnHeight NOTIFY layoutChanged)
  Q_PROPERTY(double chatColumnHeight READ chatColumnHeight NOTIFY layoutChanged)
  // The conversation's view inside its pane, 12 in from every edge.
  Q_PROPERTY(double conversationWidth READ conversationWidth NOTIFY layoutChanged)
  Q_PROPERTY(double conversationHeight READ conversationHeight NOTIFY layoutChanged)
  Q_PROPERTY(double contentX READ contentX NOTIFY layoutChanged)
  Q_PROPERTY(double bandX READ bandX NOTIFY layoutChanged)
  Q_PROPERTY(double askBarY READ askBarY NOTIFY layoutChanged)
  Q_PROPERTY(double underBarY READ underBarY NOTIFY layoutChanged)
  Q_PROPERTY(double columnsY READ columnsY NOTIFY layoutChanged)
  Q_PROPERTY(double starFieldHeight READ starFieldHeight NOTIFY layoutChanged)
  Q_PROPERTY(double cornerBarWidth READ cornerBarWidth NOTIFY layoutChanged)
  Q_PROPERTY(double layerX READ layerX NOTIFY layoutChanged)
  Q_PROPERTY(double layerY READ layerY NOTIFY layoutChanged)
  Q_PROPERTY(double layerWidth READ layerWidth NOTIFY layoutChanged)
  Q_PROPERTY(double layerHeight READ layerHeight NOTIFY layoutChanged)
  Q_PROPERTY(QVariantList starsKeepClear READ starsKeepClear NOTIFY layoutChanged)
  // Flags.
  Q_PROPERTY(bool conversationOpen READ conversationOpen NOTIFY stateChanged)
  Q_PROPERTY(bool homeSetBack READ homeSetBack NOTIFY stateChanged)
  Q_PROPERTY(bool columnsSetBack READ columnsSetBack NOTIFY stateChanged)
  Q_PROPERTY(bool confirmSheetUp READ confirmSheetUp NOTIFY stateChanged)
  Q_PROPERTY(bool tourOff READ tourOff NOTIFY stateChanged)
  Q_PROPERTY(bool showsToday READ showsToday NOTIFY stateChanged)
  Q_PROPERTY(bool onScreen READ onScreen NOTIFY stateChanged)
  Q_PROPERTY(bool accessoryShows READ accessoryShows NOTIFY stateChanged)
  Q_PROPERTY(QString headline READ headline NOTIFY stateChanged)
  // Layers and the environment the home and its layers share.
  Q_PROPERTY(vorn::ui::RecordListModelBase* layers READ layers CONSTANT)
  Q_PROPERTY(vorn::ui::EscapeStackHandle* escapeStack READ escapeStack CONSTANT)
  Q_PROPERTY(vorn::ui::EditingSetHandle* editing READ editing CONSTANT)
  Q_PROPERTY(vorn::ui::PutAwayAction* putAway READ putAwayAction CONSTANT)
  // Where the tour's marked parts report their frames; the tour overlay reads it.
  Q_PROPERTY(vorn::ui::GuideBoard* guideBoard READ guideBoard CONSTANT)
  // Corner bar.
  Q_PROPERTY(QString conversationTitle READ conversationTitle NOTIFY stateChanged)
  Q_PROPERTY(QString conversationSymbol READ conversationSymbol NOTIFY stateChanged)
  Q_PROPERTY(QString feedbackTitle READ feedbackTitle CONSTANT)
  Q_PROPERTY(QString contactsTitle READ contactsTitle CONSTANT)
  Q_PROPERTY(QString settingsTitle READ settingsTitle CONSTANT)
  Q_PROPERTY(QString sourceTitle READ sourceTitle NOTIFY stateChanged)
  Q_PROPERTY(QString sourceTooltip READ sourceTooltip NOTIFY stateChanged)
  Q_PROPERTY(QString sourceLabel READ sourceLabel NOTIFY stateChanged)
  Q_PROPERTY(QString sourceHint READ sourceHint CONSTANT)
  Q_PROPERTY(QVariantList sourceFaces READ sourceFaces NOTIFY stateChanged)
  Q_PROPERTY(bool sourceHasTwoFaces READ sourceHasTwoFaces NOTIFY stateChanged)
  // The number switch's menu, in order: one row per choice {kind "choice", title, detail, faces,
  // twoFaces, checked}, a divider after "All" {kind "divider"}, a divider and "Add another
  // account…" {kind "add", title, systemImage}. `chooseSource(index)` runs a row.
  Q_PROPERTY(QVariantList sourceMenu READ sourceMenu NOTIFY stateChanged)
  // Status slot.
  Q_PROPERTY(bool statusShown READ statusShown NOTIFY stateChanged)
  Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
  Q_PROPERTY(QString statusMood READ statusMood NOTIFY stateChanged)
  Q_PROPERTY(QString statusFixTitle READ statusFixTitle NOTIFY stateChanged)
  Q_PROPERTY(bool statusOffersFix READ statusOffersFix NOTIFY stateChanged)
  // Toast host.
  Q_PROPERTY(bool toastShown READ toastShown NOTIFY stateChanged)
  Q_PROPERTY(QString toastKey READ toastKey NOTIFY stateChanged)
  Q_PROPERTY(QString toastMessage READ toastMessage NOTIFY stateChanged)
  Q_PROPERTY(QString toastImage READ toastImage NOTIFY stateChanged)
  Q_PROPERTY(QString toastMeaning READ toastMeaning NOTIFY stateChanged)
  Q_PROPERTY(bool toastOffersUndo READ toastOffersUndo NOTIFY stateChanged)
  Q_PROPERTY(QString toastPrompt READ toastPrompt NOTIFY stateChanged)
  Q_PROPERTY(bool toastHasPrompt READ toastHasPrompt NOTIFY stateChanged)
  Q_PROPERTY(QVariantList toastReasons READ toastReasons NOTIFY stateChanged)
  // The current toast as a list of at most one row keyed by its id, so a toast with another id
  // replaces the view (and the old one can leave with its transition).
  Q_PROPERTY(vorn::ui::RecordListModelBase* toasts READ toasts CONSTANT)
  // Confirm-Google sheet.
  Q_PROPERTY(QString confirmTitle READ confirmTitle CONSTANT)
  Q_PROPERTY(QString confirmExplanation READ confirmExplanation CONSTANT)
  Q_PROPERTY(QString confirmAddress READ confirmAddress NOTIFY stateChanged)
  Q_PROPERTY(bool confirmHasAddress READ confirmHasAddress NOTIFY stateChanged)
  Q_PROPERTY(bool confirmWaiting READ confirmWaiting NOTIFY stateChanged)
  Q_PROPERTY(bool confirmConfirming READ confirmConfirming NOTIFY stateChanged)
  Q_PROPERTY(bool confirmButtons READ confirmButtons NOTIFY stateChanged)
  Q_PROPERTY(bool confirmFailed READ confirmFailed NOTIFY stateChanged)

 public:
  struct Deps {
    state::NativeVorn& model;
    surfaces::HomeModel& home;
    Executor& executor;
    VornClock& clock;
    design::DayClockReader& dayClock;
    std::function<void()> putAway;             // puts the panel away
    state::OAuthFlow* oauth = nullptr;         // none: no sign-in
    state::ConnectionsStore* connections = nullptr;
    // The tour's board the marked views report to (the tour's entry keeps its wanted set and its
    // space); none: the view model's own, wanting what the tour wants, in the home's space.
    state::GuideAnchorBoard* guideAnchors = nullptr;
    GuideBoard* guideBoard = nullptr;
  };

  explicit HomeViewModel(Deps deps, QObject* parent = nullptr);
  ~HomeViewModel() override;

  // The home's ask bar, set up as the home shows it (prominent, no accessory row).
  void attachAskBar(AskBarViewModel* bar);
  // A number switch pick: the accounts store's filter (with two or more choices only).
  void pickSource(const std::optional<std::string>& id);
  const std::vector<surfaces::SourceChoice>& sourceChoices() const { return choices_; }
  const surfaces::SourceChoice& currentSource() const;
  // The ids of the loops the loops column lists now (the agenda leaves them out).
  std::set<std::string> listedLoops() const;
  // The loops listed as cards, kept up to date with the loops store and the minute: the agenda
  // follows it.
  Observable<std::set<std::string>>& listedInput() { return listed_; }
  design::DayClockReader& dayClock() { return d_.dayClock; }
  Executor& executor() { return d_.executor; }

  Q_INVOKABLE void resize(double width, double height);
  // The home's root item: its size, and the space the tour's marks report their frames in.
  Q_INVOKABLE void place(QQuickItem* home);
  Q_INVOKABLE void glassClicked();
  Q_INVOKABLE void dimClicked();
  Q_INVOKABLE void confirmDimClicked();
  // A key nothing else took: true when it became typing for the ask bar.
  Q_INVOKABLE bool keyPressed(const QString& text, int modifiers);
  Q_INVOKABLE void closeLayer(int row);
  // The keyboard was left on nothing with nothing to go back to: the shown ask field takes it.
  Q_INVOKABLE void keyboardToAsk();
  Q_INVOKABLE void toggleConversation();
  Q_INVOKABLE void openFeedback();
  Q_INVOKABLE void openContacts();
  Q_INVOKABLE void openSettings();
  Q_INVOKABLE void openAddAccount();
  Q_INVOKABLE void chooseSource(int index);
  Q_INVOKABLE void openMeeting(const QString& eventID);
  Q_INVOKABLE void openPicture(const QString& pictureID);
  Q_INVOKABLE void takeTheTour();
  // The settings' "Take the tour".
  Q_INVOKABLE void vornTakeTheTour() { takeTheTour(); }
  Q_INVOKABLE void statusFix();
  Q_INVOKABLE void toastUndo();
  Q_INVOKABLE void toastReason(const QString& id);
  Q_INVOKABLE void toastDismiss();
  // The same, for the toast with that key (its id), which may no longer be the current one.
  Q_INVOKABLE void undoToast(const QString& key);
  Q_INVOKABLE void pickToastReason(const QString& key, const QString& reason);
  Q_INVOKABLE void dismissToast(const QString& key);
  Q_INVOKABLE void confirmContinue();
  Q_INVOKABLE void confirmCancel();
  Q_INVOKABLE void confirmNotNow();

  double panelWidth() const { return metrics().size.width; }
  double panelHeight() const { return metrics().size.height; }
  double greetingTop() const { return metrics().greetingTop(); }
  double contentWidth() const { return metrics().contentWidth(); }
  double bandWidth() const { return metrics().bandWidth(); }
  double middleWidth() const { return metrics().homeMiddleWidth(); }
  double sideWidth() const;
  // The home ask bar's width, or the conversation composer's.
  double askBarWidth() const;
  double columnHeight() const;
  double chatColumnHeight() const;
  double conversationWidth() const { return std::max(0.0, middleWidth() - 2 * paneInset); }
  double conversationHeight() const { return std::max(0.0, chatColumnHeight() - 2 * paneInset); }
  static constexpr double paneInset = 12;
  double contentX() const { return (panelWidth() - contentWidth()) / 2; }
  double bandX() const { return (panelWidth() - bandWidth()) / 2; }
  double askBarY() const { return greetingTop() + 50; }
  double underBarY() const { return greetingTop() + 138; }
  double columnsY() const { return metrics().columnsTop(); }
  double starFieldHeight() const;
  double cornerBarWidth() const;
  double layerX() const { return metrics().layerArea().x; }
  double layerY() const { return metrics().layerArea().y; }
  double layerWidth() const { return metrics().layerArea().width; }
  double layerHeight() const { return metrics().layerArea().height; }
  QVariantList starsKeepClear() const;

  bool conversationOpen() const;
  bool homeSetBack() const;
  bool columnsSetBack() const;
  bool confirmSheetUp() const;
  bool tourOff() const;
  bool showsToday() const;
  bool onScreen() const;
  bool accessoryShows() const;
  QString headline() const;
  RecordListModelBase* layers() { return &layers_; }
  RecordListModelBase* toasts() { return &toasts_; }
  EscapeStackHandle* escapeStack() { return &escapeStack_; }
  EditingSetHandle* editing() { return &editing_; }
  PutAwayAction* putAwayAction() { return &putAway_; }
  GuideBoard* guideBoard() { return guideBoard_; }
  state::GuideAnchorBoard& anchors() { return *anchors_; }

  QString conversationTitle() const;
  QString conversationSymbol() const;
  QString feedbackTitle() const { return QStringLiteral("Send feedback"); }
  QString contactsTitle() const { return QStringLiteral("Contacts"); }
  QString settingsTitle() const { return QStringLiteral("Settings"); }
  QString sourceTitle() const;
  QString sourceTooltip() const;
  QString sourceLabel() const;
  QString sourceHint() const { return QStringLiteral("Switch numbers or add an account"); }
  QVariantList sourceFaces() const;
  QVariantList sourceMenu() const;
  bool sourceHasTwoFaces() const { return currentSource().faces.size() >= 2; }

  bool statusShown() const { return status_.has_value(); }
  QString statusText() const;
  QString statusMood() const;
  QString statusFixTitle() const;
  bool statusOffersFix() const { return status_ && status_->fixTitle && status_->action != surfaces::StatusAction::none; }

  bool toastShown() const { return toast_.has_value(); }
  QString toastKey() const;
  QString toastMessage() const;
  QString toastImage() const;
  QString toastMeaning() const;
  bool toastOffersUndo() const { return toast_ && toast_->offersUndo; }
  QString toastPrompt() const;
  bool toastHasPrompt() const { return toast_ && toast_->reasonsPrompt.has_value(); }
  QVariantList toastReasons() const;

  QString confirmTitle() const;
  QString confirmExplanation() const;
  QString confirmAddress() const;
  bool confirmHasAddress() const;
  bool confirmWaiting() const;
  bool confirmConfirming() const;
  bool confirmButtons() const;
  bool confirmFailed() const;

  // Every input was read again and the changes published (the tests call it after a change).
  void refresh();

 Q_SIGNALS:
  void layoutChanged();
  void stateChanged();

 private:
  surfaces::HomeMetrics metrics() const;
  void schedule();
  // The home model, its answers (headline, today side, content height) followed.
  surfaces::HomeModel& answers() const;
  // The ask bar as the home reads it: every read follows its changes.
  state::HomeAsk& ask() const;
  void publishLayers();
  void watchGuide();
  void watchWhatsNew();
  void confirmPhaseChanged();
  void confirmSheetShown();
  bool hasOpenLayer() const;

  Deps d_;
  const state::HomeSources& sources_;
  double width_ = 0;
  double height_ = 0;
  std::vector<surfaces::SourceChoice> choices_;
  std::optional<surfaces::StatusSlotLine> status_;
  std::optional<surfaces::ToastView> toast_;
  bool wasConfirmUp_ = false;
  bool wasConversationOpen_ = false;
  AskBarViewModel* bar_ = nullptr;
  bool scheduled_ = false;
  std::optional<state::GuideMoment> lastGuideMoment_;
  std::optional<state::WhatsNewMoment> lastWhatsNewMoment_;
  std::vector<state::Layer> lastLayers_;
  RecordListModel<HomeLayerRow> layers_;
  RecordListModel<surfaces::ToastView> toasts_;
  EscapeStackHandle escapeStack_;
  EditingSetHandle editing_;
  PutAwayAction putAway_;
  std::unique_ptr<state::GuideAnchorBoard> ownAnchors_;
  std::unique_ptr<GuideBoard> ownBoard_;
  state::GuideAnchorBoard* anchors_ = nullptr;
  GuideBoard* guideBoard_ = nullptr;
  Observable<std::set<std::string>> listed_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
