#pragma once
// Vorn.WhatsNew's entry object: the release-notes dialog of one panel's home, one view model per
// open whatsNew layer; Continue closes that layer.
//
//   WhatsNewEntry whatsNew(home.whatsNew(), model.navigator());
//   // QML, the layer content of whatsNew:
//   //   WhatsNewDialog { dialog: root.whatsNew.dialogFor(page) }

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "state/root/navigator.h"
#include "state/whatsnew/whatsnew_model.h"
#include "ui/whatsnew/whatsnew_dialog_view_model.h"

namespace vorn::ui {

class WhatsNewEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("WhatsNewEntry is made by the composition root.")
 public:
  WhatsNewEntry(state::WhatsNewModel& model, state::Navigator& navigator, QObject* parent = nullptr);

  Q_INVOKABLE vorn::ui::WhatsNewDialogViewModel* dialogFor(QObject* page);

 private:
  state::WhatsNewModel& model_;
  state::Navigator& navigator_;
};

}  // namespace vorn::ui
