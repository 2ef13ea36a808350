#pragma once
// QRLinkViewModel: binds one WhatsApp link model to the QR link screen. Made when the view comes
// on screen (by the screen that embeds it), it keeps the scan window, ticks every second on the
// injected clock (not while a fixed time is set) and stops the attempt when the window runs out.
//
//   QRLinkViewModel::Options options{.isRelink = true, .hasClose = true, .startsOnAppear = true};
//   auto view = ui::ownedByPage(page, std::make_unique<QRLinkViewModel>(link, executor, clock, options));
//   connect(view, &QRLinkViewModel::closed, ...);   // after "Not now" stopped the model
//   connect(view, &QRLinkViewModel::linked, ...);   // the model became linked while shown
//   view->leave();                                   // its area closes: it keeps what it shows
//
// The code text is shown and never logged.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/linking/whatsapp_link_model.h"
#include "surfaces/linking/qr_link.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class QRLinkViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the screen that embeds the QR link view")
  Q_PROPERTY(bool showsTitle READ showsTitle NOTIFY contentChanged)
  Q_PROPERTY(QString title READ title NOTIFY contentChanged)
  Q_PROPERTY(QString statusLine READ statusLine NOTIFY contentChanged)
  // The code's countdown: its status line's digits roll as they change.
  Q_PROPERTY(bool countsDown READ countsDown NOTIFY contentChanged)
  // Phase changes take the gentle preset.
  Q_PROPERTY(QString phaseMotion READ phaseMotion CONSTANT)
  Q_PROPERTY(bool showsSteps READ showsSteps NOTIFY contentChanged)
  Q_PROPERTY(QVariantList steps READ steps NOTIFY stepsChanged)
  Q_PROPERTY(bool showsRefresh READ showsRefresh NOTIFY contentChanged)
  Q_PROPERTY(QString refreshTitle READ refreshTitle NOTIFY contentChanged)
  Q_PROPERTY(QString refreshSymbol READ refreshSymbol CONSTANT)
  Q_PROPERTY(bool showsNotNow READ showsNotNow NOTIFY contentChanged)
  Q_PROPERTY(QString notNowTitle READ notNowTitle CONSTANT)
  Q_PROPERTY(qreal notNowInset READ notNowInset NOTIFY contentChanged)
  Q_PROPERTY(qreal refreshInset READ refreshInset CONSTANT)
  Q_PROPERTY(bool showsImage READ showsImage NOTIFY contentChanged)
  Q_PROPERTY(QString payload READ payload NOTIFY contentChanged)
  Q_PROPERTY(bool veiled READ veiled NOTIFY contentChanged)
  Q_PROPERTY(bool showsBox READ showsBox NOTIFY contentChanged)
  Q_PROPERTY(bool overlaid READ overlaid NOTIFY contentChanged)
  Q_PROPERTY(bool showsWaiting READ showsWaiting NOTIFY contentChanged)
  Q_PROPERTY(bool showsMascot READ showsMascot NOTIFY contentChanged)
  Q_PROPERTY(bool showsDots READ showsDots NOTIFY contentChanged)
  Q_PROPERTY(qreal badgeSpacing READ badgeSpacing NOTIFY contentChanged)
  Q_PROPERTY(bool showsPlainBadge READ showsPlainBadge NOTIFY contentChanged)
  Q_PROPERTY(bool showsSymbol READ showsSymbol NOTIFY contentChanged)
  Q_PROPERTY(QString symbol READ symbol NOTIFY contentChanged)
  Q_PROPERTY(qreal symbolSize READ symbolSize NOTIFY contentChanged)
  Q_PROPERTY(QString symbolWeight READ symbolWeight NOTIFY contentChanged)
  Q_PROPERTY(bool symbolGreen READ symbolGreen NOTIFY contentChanged)
  Q_PROPERTY(bool symbolSecondary READ symbolSecondary NOTIFY contentChanged)
  Q_PROPERTY(QString badge READ badge NOTIFY contentChanged)
  Q_PROPERTY(bool badgeEmphasis READ badgeEmphasis NOTIFY contentChanged)
  Q_PROPERTY(bool badgeGreen READ badgeGreen NOTIFY contentChanged)
  Q_PROPERTY(bool badgePrimary READ badgePrimary NOTIFY contentChanged)
  Q_PROPERTY(QString phaseKey READ phaseKey NOTIFY contentChanged)

 public:
  struct Options {
    bool isRelink = false;
    bool hasClose = false;        // offers "Not now"
    bool startsOnAppear = false;  // starts an idle model when shown
    bool hasRefresh = false;      // "Refresh" and "Try again" ask refreshRequested() instead of restarting
    bool showsTitle = false;
    bool showsZuduvi = false;
    std::optional<std::chrono::system_clock::time_point> fixedNow = std::nullopt;  // drawn for that time, no clock
  };

  // A view of a link model; coming on screen is the construction.
  QRLinkViewModel(state::WhatsAppLinkModel& link, Executor& executor, VornClock& clock, Options options,
                  QObject* parent = nullptr);
  // The content alone, in a fixed phase (the wait for a new number's slot).
  QRLinkViewModel(surfaces::QRPhase phase, Options options, QObject* parent = nullptr);
  ~QRLinkViewModel() override;

  bool showsTitle() const { return content_.showsTitle; }
  QString title() const { return QString::fromStdString(content_.title); }
  QString statusLine() const { return QString::fromStdString(content_.statusLine); }
  bool showsSteps() const { return content_.showsSteps; }
  QVariantList steps() const;
  bool showsRefresh() const { return content_.showsRefresh; }
  QString refreshTitle() const { return QString::fromStdString(content_.refreshTitle); }
  QString refreshSymbol() const;
  bool showsNotNow() const { return content_.showsNotNow; }
  QString notNowTitle() const;
  qreal notNowInset() const { return content_.notNowPulled ? kPull : 0; }
  qreal refreshInset() const { return kPull; }
  bool showsImage() const { return content_.showsImage; }
  bool countsDown() const { return content_.phase.kind == surfaces::QRPhase::Kind::code; }
  QString phaseMotion() const { return QStringLiteral("gentle"); }
  QString payload() const { return QString::fromStdString(content_.payload); }
  bool veiled() const { return content_.veiled; }
  bool showsBox() const { return content_.showsBox; }
  bool overlaid() const { return content_.overlaid; }
  bool showsWaiting() const { return content_.mark == surfaces::QRLinkContent::Mark::waiting; }
  bool showsMascot() const { return showsWaiting() && options_.showsZuduvi; }
  bool showsDots() const { return showsWaiting() && !options_.showsZuduvi; }
  qreal badgeSpacing() const { return content_.overlaid ? 6 : 8; }
  bool showsPlainBadge() const { return !content_.badge.empty() && !content_.badgeEmphasis; }
  bool showsSymbol() const;
  QString symbol() const;
  qreal symbolSize() const;
  QString symbolWeight() const;
  bool symbolGreen() const { return content_.mark == surfaces::QRLinkContent::Mark::linked; }
  bool symbolSecondary() const { return content_.mark == surfaces::QRLinkContent::Mark::ranOut; }
  QString badge() const { return QString::fromStdString(content_.badge); }
  bool badgeEmphasis() const { return !content_.badge.empty() && content_.badgeEmphasis; }
  bool badgeGreen() const { return content_.badgeTone == surfaces::QRLinkContent::BadgeTone::green; }
  bool badgePrimary() const { return content_.badgeTone == surfaces::QRLinkContent::BadgeTone::primary; }
  QString phaseKey() const;

  const surfaces::QRLinkContent& content() const { return content_; }
  const surfaces::QRScanWindow& window() const { return window_; }

  // "Refresh" and "Try again".
  Q_INVOKABLE void refresh();
  // "Not now": stops the model, then closed(); the view keeps what it showed.
  Q_INVOKABLE void notNow();
  // The view is on its way out: it stops following the model and ticking, keeps its content for
  // the leave, and its buttons do nothing.
  void leave();
  bool following() const { return !left_; }

 Q_SIGNALS:
  void contentChanged();
  void stepsChanged();
  void linked();
  void closed();
  void refreshRequested();

 private:
  static constexpr qreal kPull = -10;
  std::chrono::system_clock::time_point now() const;
  void stateChanged(const state::WhatsAppLinkState& state);
  void rebuild();
  Task<void> tick();

  state::WhatsAppLinkModel* link_ = nullptr;
  Executor* executor_ = nullptr;
  VornClock* clock_ = nullptr;
  Options options_;
  surfaces::QRScanWindow window_;
  std::optional<surfaces::QRPhase> fixedPhase_;
  surfaces::QRLinkContent content_;
  bool expired_ = false;
  bool left_ = false;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
