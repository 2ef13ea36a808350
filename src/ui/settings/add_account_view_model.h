#pragma once
// AddAccountViewModel: the add-account dialog of the `addAccount` layer. The choose page, the
// number path (a slot is made, its code scanned, the number named) and the Google step.
//
// Made when the layer shows; going away (closed or replaced) is leaving the dialog: it abandons
// what is unfinished. The slot creation, its deletion, the rename and the accounts reload run on
// the main executor outside its scope and share one AddSession, so a creation that answers after
// the dialog went deletes its slot.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "surfaces/settings/add_account.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/linking/qr_link_view_model.h"
#include "ui/settings/settings_deps.h"

namespace vorn::ui {

class AddAccountViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsEntry::addAccountFor")
  Q_PROPERTY(QString stepKey READ stepKey NOTIFY changed)
  Q_PROPERTY(double sheetWidth READ sheetWidth NOTIFY changed)
  Q_PROPERTY(double sheetHeight READ sheetHeight NOTIFY changed)
  Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
  Q_PROPERTY(bool showsChoose READ showsChoose NOTIFY changed)
  Q_PROPERTY(bool showsMaking READ showsMaking NOTIFY changed)
  Q_PROPERTY(bool showsScanning READ showsScanning NOTIFY changed)
  Q_PROPERTY(bool showsNaming READ showsNaming NOTIFY changed)
  Q_PROPERTY(bool showsFailed READ showsFailed NOTIFY changed)
  Q_PROPERTY(bool showsGoogle READ showsGoogle NOTIFY changed)
  Q_PROPERTY(QVariantMap whatsAppRow READ whatsAppRow NOTIFY changed)
  Q_PROPERTY(QVariantMap googleRow READ googleRow NOTIFY changed)
  Q_PROPERTY(QString failedMessage READ failedMessage NOTIFY changed)
  Q_PROPERTY(QString failedButton READ failedButton NOTIFY changed)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
  Q_PROPERTY(bool saving READ saving NOTIFY changed)
  Q_PROPERTY(QVariant doneWaiting READ doneWaiting NOTIFY changed)
  Q_PROPERTY(QVariantMap google READ google NOTIFY changed)
  Q_PROPERTY(vorn::ui::QRLinkViewModel* making READ making CONSTANT)
  Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

 public:
  AddAccountViewModel(SettingsDeps& deps, state::AddAccount start, std::function<void()> onClose,
                      QObject* parent = nullptr);
  ~AddAccountViewModel() override;

  QString stepKey() const;
  double sheetWidth() const { return size().width; }
  double sheetHeight() const { return size().height; }
  bool canGoBack() const;
  bool showsChoose() const { return step_.kind == surfaces::settings::AddStep::Kind::choose; }
  bool showsMaking() const { return step_.kind == surfaces::settings::AddStep::Kind::making; }
  bool showsScanning() const { return step_.kind == surfaces::settings::AddStep::Kind::scanning; }
  bool showsNaming() const { return step_.kind == surfaces::settings::AddStep::Kind::naming; }
  bool showsFailed() const { return step_.kind == surfaces::settings::AddStep::Kind::failed; }
  bool showsGoogle() const { return step_.kind == surfaces::settings::AddStep::Kind::google; }
  QVariantMap whatsAppRow() const;
  QVariantMap googleRow() const;
  QString failedMessage() const { return QString::fromStdString(step_.message); }
  QString failedButton() const;
  QString name() const { return name_; }
  void setName(const QString& name);
  bool saving() const { return saving_; }
  // "Saving" while the rename runs; nothing otherwise (the step button waits only with a title).
  QVariant doneWaiting() const;
  QVariantMap google() const;
  QRLinkViewModel* making() { return &making_; }
  QVariantMap texts() const;

  const surfaces::settings::AddStep& step() const { return step_; }
  const surfaces::settings::AddSession& session() const { return *session_; }

  Q_INVOKABLE void back();
  Q_INVOKABLE void close();
  Q_INVOKABLE void chooseWhatsApp();
  Q_INVOKABLE void chooseGoogle();
  Q_INVOKABLE void failedAction();
  Q_INVOKABLE void suggest(const QString& word);
  Q_INVOKABLE void save();
  Q_INVOKABLE void googleAction();
  // The scanning page's QR view over the new number's link model.
  Q_INVOKABLE vorn::ui::QRLinkViewModel* scanningFor(QObject* page);

 Q_SIGNALS:
  void changed();

 private:
  surfaces::settings::AddAccountSize size() const;
  state::OAuthPhase shownPhase() const;
  std::optional<std::string> added() const;
  void go(surfaces::settings::AddStep step);
  void makeNumber();
  void linked(const std::string& id);
  void abandon();
  void openGoogle();

  SettingsDeps& deps_;
  state::AddAccount start_;
  std::function<void()> onClose_;
  surfaces::settings::AddStep step_;
  QString name_;
  bool saving_ = false;
  bool pressedGoogle_ = false;
  std::set<std::string> knownGoogle_;
  std::shared_ptr<surfaces::settings::AddSession> session_ = std::make_shared<surfaces::settings::AddSession>();
  QRLinkViewModel making_;
  std::vector<QPointer<QRLinkViewModel>> scanning_;  // the code pages' views, left on leaving
  ViewModelScope scope_;
};

}  // namespace vorn::ui
