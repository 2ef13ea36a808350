#pragma once
// SettingsEntry: the entry object of Vorn.Settings, built by the composition root from the root
// model. The layer host makes the settings view model of a `settings` layer with settingsFor;
// its close closes that very layer on the navigator.
//
//   SettingsEntry entry(model, executor, clock);
//   // QML: readonly property SettingsViewModel view: settingsEntry.settingsFor(page, "connections")
//   entry.updateMessages.emit("Vorn 2.9 is the latest version.");   // the self-update's answers

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>

#include "runtime/signal.h"
#include "state/root/native_vorn.h"
#include "ui/settings/settings_deps.h"
#include "ui/settings/add_account_view_model.h"
#include "ui/settings/feedback_view_model.h"
#include "ui/settings/settings_view_model.h"

namespace vorn::ui {

class SettingsEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("built by the composition root")
  Q_PROPERTY(bool available READ available CONSTANT)

 public:
  SettingsEntry(state::NativeVorn& model, Executor& executor, VornClock& clock,
                surfaces::settings::ImagePicker* picker = nullptr, QObject* parent = nullptr);
  ~SettingsEntry() override;

  // False when a store slot the screens need is empty: the factories then give nothing.
  bool available() const { return deps_.stores.complete(); }
  // The home's tour and put-away, once it has them.
  void setTakeTheTour(std::function<void()> tour) { deps_.takeTheTour = std::move(tour); }
  void setPutAway(std::function<void()> putAway) { deps_.putAway = std::move(putAway); }

  // section: "general", "notifications" or "connections". Asked again for a page that has one,
  // it gives that one, following the section asked.
  Q_INVOKABLE vorn::ui::SettingsViewModel* settingsFor(QObject* page, const QString& section);
  // The `feedback` layer's sheet; its close closes that layer.
  Q_INVOKABLE vorn::ui::FeedbackSheetViewModel* feedbackFor(QObject* page);
  // The `addAccount` layer's dialog; start: "choose", "whatsApp" or "google". Its close closes
  // that layer; the view model going away is leaving the dialog.
  Q_INVOKABLE vorn::ui::AddAccountViewModel* addAccountFor(QObject* page, const QString& start);

  Signal<std::string> updateMessages;

 private:
  SettingsDeps deps_;
};

}  // namespace vorn::ui
