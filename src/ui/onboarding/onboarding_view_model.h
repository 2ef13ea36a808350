#pragma once
// OnboardingViewModel: the first-run model as the onboarding views read it. `s` holds every
// text, flag and place the views draw, recomputed whenever the model or its link changes; the
// invokables forward the views' clicks to the model. The QR link view model lives while the
// whatsapp step is on screen.
//
//   OnboardingViewModel view(model, executor, clock, {.keyIsGlobal = true, .openLink = open});
//   view.s()["step"];              // "connect"
//   view.continueFromWelcome();

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/signal.h"
#include "surfaces/onboarding/onboarding_model.h"
#include "surfaces/onboarding/onboarding_rules.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/linking/qr_link_view_model.h"

namespace vorn::ui {

class OnboardingViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the onboarding window")
  Q_PROPERTY(QVariantMap s READ s NOTIFY changed)
  Q_PROPERTY(vorn::ui::QRLinkViewModel* qr READ qr NOTIFY qrChanged)
  Q_PROPERTY(bool onScreen READ onScreen NOTIFY onScreenChanged)
  // The people step's rows keyed by id (role "person"): a mark changes its row only, so the
  // list keeps its scroll and the row animates.
  Q_PROPERTY(vorn::ui::RecordListModelBase* people READ people CONSTANT)
  // The connect step's service rows keyed by their mark (role "service"): a change of state or
  // text changes the row in place, so its line cross-fades and its control animates.
  Q_PROPERTY(vorn::ui::RecordListModelBase* rows READ rows CONSTANT)
  Q_PROPERTY(QObject* photoLoader READ photoLoader NOTIFY photoLoaderChanged)

 public:
  struct Options {
    bool keyIsGlobal = true;
    // The configured privacy page (any text; only an https address is opened).
    std::string privacyPolicy;
    std::function<void(const std::string&)> openLink = [](const std::string&) {};
    std::optional<std::chrono::system_clock::time_point> fixedNow = std::nullopt;
  };

  OnboardingViewModel(surfaces::OnboardingModel& model, Executor& executor, VornClock& clock, Options options,
                      QObject* parent = nullptr);
  ~OnboardingViewModel() override;

  QVariantMap s() const { return s_; }
  QRLinkViewModel* qr() const { return qr_.get(); }
  RecordListModelBase* people() const { return people_.get(); }
  RecordListModelBase* rows() const { return rows_.get(); }
  bool onScreen() const { return onScreen_; }
  void setOnScreen(bool on);
  QObject* photoLoader() const { return photoLoader_; }
  void setPhotoLoader(QObject* loader) {
    photoLoader_ = loader;
    Q_EMIT photoLoaderChanged();
  }

  Q_INVOKABLE void goBack() { model_.goBack(); }
  Q_INVOKABLE void continueFromWelcome() { model_.continueFromWelcome(); }
  Q_INVOKABLE void openPrivacyPolicy();
  Q_INVOKABLE void connectCalendar() { model_.connectCalendar(); }
  Q_INVOKABLE void linkWhatsApp() { model_.linkWhatsApp(); }
  Q_INVOKABLE void continueFromConnect() { model_.continueFromConnect(); }
  Q_INVOKABLE void toggleImportant(const QString& id) { model_.toggleImportant(id.toStdString()); }
  Q_INVOKABLE void toggleDontRead(const QString& id) { model_.toggleDontRead(id.toStdString()); }
  Q_INVOKABLE void savePeople() { model_.savePeople(); }
  Q_INVOKABLE void allowNotifications() { model_.allowNotifications(); }
  Q_INVOKABLE void skipNotifications() { model_.skipNotifications(); }
  Q_INVOKABLE void openVorn() { model_.openVorn(); }
  // Runs a row's action by its index in `rows` (and `s.rows`).
  Q_INVOKABLE void rowAction(int index);

  surfaces::OnboardingModel& model() { return model_; }

 Q_SIGNALS:
  void changed();
  void qrChanged();
  void onScreenChanged();
  void photoLoaderChanged();
  // Every change of the step after the first (the window fits itself again).
  void stepChanged(const QString& step);

 private:
  void rebuild();
  void followStep();

  surfaces::OnboardingModel& model_;
  Executor& executor_;
  VornClock& clock_;
  Options options_;
  QVariantMap s_;
  std::unique_ptr<QRLinkViewModel> qr_;
  std::unique_ptr<RecordListModel<QVariantMap>> people_;
  std::unique_ptr<RecordListModel<QVariantMap>> rows_;
  // The last sentence of each error line, kept while the line fades out.
  QString welcomeError_;
  QString connectError_;
  QString peopleError_;
  surfaces::OnboardingStep shownStep_;
  bool onScreen_ = false;
  QObject* photoLoader_ = nullptr;
  bool privacyRefusalLogged_ = false;
  // The model's fields, followed through its change signal, which rebuild follows.
  PlainReads fields_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
