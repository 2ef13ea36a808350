/*
 * Makes the dialog view model for a page and hands its ownership to ownedByPage, with a close
 * callback that refers to the navigator and not to this entry.
 */
#include "ui/whatsnew/whatsnew_entry.h"

#include "ui/bridge/page_view_model.h"

namespace vorn::ui {

WhatsNewEntry::WhatsNewEntry(state::WhatsNewModel& model, state::Navigator& navigator, QObject* parent)
    : QObject(parent), model_(model), navigator_(navigator) {}

WhatsNewDialogViewModel* WhatsNewEntry::dialogFor(QObject* page) {
  auto close = [&navigator = navigator_] { navigator.close(state::Layer::whatsNew()); };
  return ownedByPage(page, std::make_unique<WhatsNewDialogViewModel>(model_, close));
}

}  // namespace vorn::ui
