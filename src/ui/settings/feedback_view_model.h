#pragma once
// FeedbackSheetViewModel: the feedback layer over the settings store's draft. It writes each
// keystroke into the draft, attaches picked screenshots (the picker answers later; a cancel
// changes nothing), and sends on the main executor outside its scope: a success shows the toast
// and closes the layer.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "ui/settings/keyed_maps.h"
#include "surfaces/settings/feedback_sheet.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/settings/settings_deps.h"

namespace vorn::ui {

class FeedbackSheetViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsEntry::feedbackFor")
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
  Q_PROPERTY(QVariantList shots READ shots NOTIFY changed)
  // The same shots keyed by id, for the view: a thumbnail lives on while others come and go.
  Q_PROPERTY(vorn::ui::RecordListModelBase* shotRows READ shotRows CONSTANT)
  Q_PROPERTY(bool showsShots READ showsShots NOTIFY changed)
  Q_PROPERTY(bool hasImageError READ hasImageError NOTIFY changed)
  Q_PROPERTY(QString imageError READ imageError NOTIFY changed)
  Q_PROPERTY(bool hasNote READ hasNote NOTIFY changed)
  Q_PROPERTY(QString note READ note NOTIFY changed)
  Q_PROPERTY(bool showsAdd READ showsAdd NOTIFY changed)
  Q_PROPERTY(QString addTitle READ addTitle NOTIFY changed)
  Q_PROPERTY(QString sendTitle READ sendTitle NOTIFY changed)
  Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
  Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

 public:
  FeedbackSheetViewModel(SettingsDeps& deps, std::function<void()> onClose, QObject* parent = nullptr);
  ~FeedbackSheetViewModel() override;

  QString text() const { return QString::fromStdString(scope_.read(deps_.stores.settings->feedback).text); }
  void setText(const QString& text);
  QVariantList shots() const;
  bool showsShots() const { return footer().showsShots; }
  bool hasImageError() const { return scope_.read(deps_.stores.settings->feedback).imageError.has_value(); }
  QString imageError() const;
  bool hasNote() const { return footer().note.has_value(); }
  QString note() const { return QString::fromStdString(footer().note.value_or("")); }
  bool showsAdd() const { return footer().showsAdd; }
  QString addTitle() const { return QString::fromStdString(footer().addTitle); }
  QString sendTitle() const { return QString::fromStdString(footer().sendTitle); }
  bool canSend() const { return footer().canSend; }
  QVariantMap texts() const;

  Q_INVOKABLE void pick();
  Q_INVOKABLE void removeShot(const QString& id);
  Q_INVOKABLE void send();
  Q_INVOKABLE void close();

 Q_SIGNALS:
  void changed();

 public:
  RecordListModelBase* shotRows() { return shotRows_.model(); }

 private:
  KeyedMaps shotRows_;
  surfaces::settings::FeedbackFooter footer() const;

  SettingsDeps& deps_;
  std::function<void()> onClose_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
