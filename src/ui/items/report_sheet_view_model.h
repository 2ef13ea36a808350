/*
 * Puts a QML face on a report model that it owns: properties read straight through to the model,
 * and setters and invokables write straight into it. No report state is kept here, so an edit
 * shows in QML once the model signals a change and changed() passes it on.
 */
#pragma once
// The report sheet's view model over its model: the attached item's line, the words, the
// remembered switch, the footer's note and buttons. Made by the items entry for the report layer.
//
//   ReportSheet { sheet: items.reportFor(page, "loop", loopID) }

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "surfaces/items/item_report.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class ReportSheetViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the items entry for the report layer")
  Q_PROPERTY(bool hasAttached READ hasAttached NOTIFY changed)
  Q_PROPERTY(QString who READ who NOTIFY changed)
  Q_PROPERTY(QString itemTitle READ itemTitle NOTIFY changed)
  Q_PROPERTY(bool hasAvatar READ hasAvatar NOTIFY changed)
  Q_PROPERTY(QString avatarName READ avatarName NOTIFY changed)
  Q_PROPERTY(QString avatarPhoto READ avatarPhoto NOTIFY changed)
  Q_PROPERTY(QString attachedLabel READ attachedLabel NOTIFY changed)
  Q_PROPERTY(QString words READ words WRITE setWords NOTIFY changed)
  Q_PROPERTY(bool includeMessages READ includeMessages WRITE setIncludeMessages NOTIFY changed)
  Q_PROPERTY(QString switchValue READ switchValue NOTIFY changed)
  Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
  Q_PROPERTY(QString sendTitle READ sendTitle NOTIFY changed)
  Q_PROPERTY(bool hasNote READ hasNote NOTIFY changed)
  Q_PROPERTY(QString note READ note NOTIFY changed)
  Q_PROPERTY(bool offersCloseAsMistake READ offersCloseAsMistake NOTIFY changed)
  Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
  Q_PROPERTY(QVariantMap metrics READ metrics CONSTANT)

 public:
  // Takes ownership of the model, which must not be null: the getters dereference it without a
  // check.
  explicit ReportSheetViewModel(std::unique_ptr<surfaces::items::ReportSheetModel> sheet, QObject* parent = nullptr);

  // The reference is good only as long as this view model lives.
  surfaces::items::ReportSheetModel& sheet() { return *sheet_; }
  bool hasAttached() const { return sheet_->attached().has_value(); }
  QString who() const;
  QString itemTitle() const;
  bool hasAvatar() const;
  QString avatarName() const;
  QString avatarPhoto() const;
  QString attachedLabel() const;
  QString words() const { return QString::fromStdString(sheet_->words()); }
  // Emits nothing itself; bindings refresh when the model reports the change.
  void setWords(const QString& words) { sheet_->setWords(words.toStdString()); }
  bool includeMessages() const { return sheet_->includeMessages(); }
  void setIncludeMessages(bool include) { sheet_->setIncludeMessages(include); }
  // Derived from includeMessages(), so the text and the switch can't disagree.
  QString switchValue() const { return includeMessages() ? QStringLiteral("On") : QStringLiteral("Off"); }
  bool canSend() const { return sheet_->canSend(); }
  QString sendTitle() const { return QString::fromStdString(sheet_->sendTitle()); }
  bool hasNote() const { return sheet_->note().has_value(); }
  // No note and an empty note both read as an empty string; hasNote() tells them apart.
  QString note() const { return QString::fromStdString(sheet_->note().value_or("")); }
  bool offersCloseAsMistake() const { return sheet_->offersCloseAsMistake(); }
  QVariantMap texts() const;
  QVariantMap metrics() const;

  Q_INVOKABLE void send() { sheet_->send(); }
  Q_INVOKABLE void closeAsMistake() { sheet_->closeAsMistake(); }
  // Leaves through the model's cancel(), not through send() or closeAsMistake().
  Q_INVOKABLE void close() { sheet_->cancel(); }
  // Flips the model's present value, not one remembered by QML, so two calls in a row bring it
  // back.
  Q_INVOKABLE void toggleMessages() { sheet_->setIncludeMessages(!sheet_->includeMessages()); }

 Q_SIGNALS:
  // Shared by all properties that can change; texts and metrics are constant and need no signal.
  void changed();

 private:
  // Declared before scope_, so it is destroyed after it: the observation of the model's signal
  // ends while the model still exists. Keep this order.
  std::unique_ptr<surfaces::items::ReportSheetModel> sheet_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
