#pragma once
// Vorn.Items' entry object: made once by the composition root; the layer host asks it for a
// list sheet, which goes with the asking page.
//
//   readonly property ItemsListSheetViewModel sheet: items.listSheetFor(page, "waiting")

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "ui/items/items_list_sheet_view_model.h"
#include "ui/items/tidied_line_model.h"

namespace vorn::state {
class HomeModel;
}

namespace vorn::ui {

class ItemsEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the composition root")

 public:
  // `home` gives the panel's home model, or null while there is none.
  ItemsEntry(Executor& executor, VornClock& clock, std::function<state::HomeModel*()> home, QObject* parent = nullptr);

  // The sheet of "upToYou", "waiting" or "done" over the current home; null without one or for another list.
  Q_INVOKABLE vorn::ui::ItemsListSheetViewModel* listSheetFor(QObject* page, const QString& list);
  // The tidied line over the root model's tidied store; null while its slot holds none.
  Q_INVOKABLE vorn::ui::TidiedLineModel* tidiedLineFor(QObject* page);

 private:
  Executor& executor_;
  VornClock& clock_;
  std::function<state::HomeModel*()> home_;
};

}  // namespace vorn::ui
