#pragma once
// The release-notes dialog for QML: the release the what's-new model keeps, the running
// version, the rows, and Continue, which closes the layer.
//
//   WhatsNewDialogViewModel dialog(notes, [&] { navigator.close(state::Layer::whatsNew()); });
//   dialog.hasRelease();   // false: the layer shows no dialog

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include "state/whatsnew/whatsnew_model.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class WhatsNewDialogViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WhatsNewEntry")
  Q_PROPERTY(bool hasRelease READ hasRelease NOTIFY changed)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
  Q_PROPERTY(QString continueTitle READ continueTitle CONSTANT)
  // Each: title, detail, label (both read together), isLogos, logos (names), symbol.
  Q_PROPERTY(QVariantList notes READ notes NOTIFY changed)
 public:
  WhatsNewDialogViewModel(state::WhatsNewModel& model, std::function<void()> onClose, QObject* parent = nullptr);

  bool hasRelease() const { return scope_.read(model_.release).has_value(); }
  QString title() const;
  QString versionLine() const;
  QString continueTitle() const;
  QVariantList notes() const;
  const std::optional<state::WhatsNewRelease>& release() const { return scope_.read(model_.release); }

  Q_INVOKABLE void close();

 Q_SIGNALS:
  void changed();

 private:
  state::WhatsNewModel& model_;
  std::function<void()> onClose_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
