#pragma once
// ConnectionsSettingsViewModel: the Connections tab. The problem banner, the WhatsApp numbers
// with their relink, rename and unlink, the Google accounts with their removal, the add rows and
// the note of a failed check.
//
// Made when the tab is shown: it reloads the accounts in its scope and follows the main link
// model (a link started elsewhere opens under the first number). Requests, fixes, the restart's
// 4 s resync and the relink's 1.8 s close run on the main executor outside its scope; each
// request changes the view state only while the question it was started for is still open.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <string_view>

#include "ui/settings/keyed_maps.h"
#include "surfaces/settings/connections_section.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/linking/qr_link_view_model.h"
#include "ui/settings/settings_deps.h"

namespace vorn::ui {

class ConnectionsSettingsViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsViewModel::connectionsFor")
  Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY changed)
  Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY changed)
  Q_PROPERTY(QString bannerDetail READ bannerDetail NOTIFY changed)
  Q_PROPERTY(QVariantList numbers READ numbers NOTIFY changed)
  Q_PROPERTY(QVariantList google READ google NOTIFY changed)
  // The same rows keyed by id, for the view: a row lives on while it changes.
  Q_PROPERTY(vorn::ui::RecordListModelBase* numberRows READ numberRowModel CONSTANT)
  Q_PROPERTY(vorn::ui::RecordListModelBase* googleRows READ googleRowModel CONSTANT)
  Q_PROPERTY(bool showsAddNumber READ showsAddNumber NOTIFY changed)
  Q_PROPERTY(QString addNumberNote READ addNumberNote NOTIFY changed)
  Q_PROPERTY(bool showsAddGoogle READ showsAddGoogle NOTIFY changed)
  Q_PROPERTY(bool showsCheckNote READ showsCheckNote NOTIFY changed)
  Q_PROPERTY(QString linking READ linking NOTIFY changed)
  Q_PROPERTY(QString newName READ newName WRITE setNewName NOTIFY changed)
  Q_PROPERTY(bool working READ working NOTIFY changed)
  Q_PROPERTY(QString failure READ failure NOTIFY changed)
  Q_PROPERTY(bool hasFailure READ hasFailure NOTIFY changed)
  Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

 public:
  explicit ConnectionsSettingsViewModel(SettingsDeps& deps, QObject* parent = nullptr);
  ~ConnectionsSettingsViewModel() override;

  bool showsBanner() const { return blocks().banner.has_value(); }
  QString bannerTitle() const;
  QString bannerDetail() const;
  QVariantList numbers() const;
  QVariantList google() const;
  bool showsAddNumber() const { return blocks().addNumberNote.has_value(); }
  QString addNumberNote() const;
  bool showsAddGoogle() const { return scope_.read(deps_.stores.accounts->canAddGoogle); }
  bool showsCheckNote() const { return blocks().checkNote; }
  QString linking() const { return QString::fromStdString(questions_.linking().value_or("")); }
  QString newName() const { return QString::fromStdString(questions_.newName()); }
  void setNewName(const QString& name);
  bool working() const { return questions_.working(); }
  QString failure() const { return QString::fromStdString(questions_.failure().value_or("")); }
  bool hasFailure() const { return questions_.failure().has_value(); }
  QVariantMap texts() const;

  const surfaces::settings::ConnectionsQuestions& questions() const { return questions_; }
  std::vector<surfaces::settings::NumberRow> numberRows() const;
  std::vector<surfaces::settings::GoogleRow> googleRows() const;

  Q_INVOKABLE void restartService();
  Q_INVOKABLE void retryCheck();
  Q_INVOKABLE void numberFix(const QString& id);
  Q_INVOKABLE void googleFix(const QString& id);
  Q_INVOKABLE void numberMenu(const QString& id, const QString& action);
  Q_INVOKABLE void rename(const QString& id);
  Q_INVOKABLE void unlink(const QString& id);
  Q_INVOKABLE void askRemove(const QString& id);
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE void endAsking();
  Q_INVOKABLE void addNumber();
  Q_INVOKABLE void addGoogle();
  Q_INVOKABLE void showCalendars(const QString& id);
  // The relink view of a number, made once when it comes on screen under the row (the page), and
  // left when the row's code area closes, so it fades out as it was.
  Q_INVOKABLE vorn::ui::QRLinkViewModel* linkViewFor(QObject* page, const QString& id);

 Q_SIGNALS:
  void changed();
  void calendarsRequested(const QString& accountID);

 public:
  RecordListModelBase* numberRowModel() { return numberRows_.model(); }
  RecordListModelBase* googleRowModel() { return googleRows_.model(); }

 private:
  KeyedMaps numberRows_;
  KeyedMaps googleRows_;
  surfaces::settings::ConnectionsBlocks blocks() const;
  bool checking() const;
  std::optional<api::ConnectorHealth> connector(std::string_view id) const;
  state::WhatsAppLinkModel& linkOf(const std::string& id);
  void followMain(const state::WhatsAppLinkState& state);
  void linked(const std::string& id);
  void leaveClosedLinkViews();
  template <class Request>
  void request(Request run, std::string failure);

  SettingsDeps& deps_;
  surfaces::settings::ConnectionsQuestions questions_;
  struct LinkView {
    std::string id;
    QPointer<QRLinkViewModel> view;
    bool closed = false;  // its row's code area closed; opened again, the page gets a new view
  };
  std::vector<LinkView> linkViews_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
