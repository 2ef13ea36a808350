#pragma once
// Vorn.Items' entry object: made once by the composition root; the layer host asks it for a
// list sheet, which goes with the asking page.
//
//   readonly property ItemsListSheetViewModel sheet: items.listSheetFor(page, "waiting")

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/items/item_drafts.h"
#include "state/items/item_reads.h"
#include "ui/items/compact_item_row_model.h"
#include "ui/items/item_card_view_model.h"
#include "ui/items/items_list_sheet_view_model.h"
#include "ui/items/report_sheet_view_model.h"
#include "ui/items/tidied_line_model.h"

namespace vorn::surfaces {
class HomeModel;
}

namespace vorn::ui {

class HistoryEntry;

class ItemsEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the composition root")

 public:
  // `home` gives the panel's home model, or null while there is none.
  ItemsEntry(Executor& executor, VornClock& clock, std::function<surfaces::HomeModel*()> home, QObject* parent = nullptr);

  // The sheet of "upToYou", "waiting" or "done" over the current home; null without one or for another list.
  Q_INVOKABLE vorn::ui::ItemsListSheetViewModel* listSheetFor(QObject* page, const QString& list);
  // The tidied line over the root model's tidied store; null while its slot holds none.
  Q_INVOKABLE vorn::ui::TidiedLineModel* tidiedLineFor(QObject* page);
  // The card of a loop for the item-card layer: `intent` "view", "compose" or "later"; `booking`
  // a proposal id to show booked, or empty; null without a home or card sources.
  Q_INVOKABLE vorn::ui::ItemCardViewModel* cardFor(QObject* page, const QString& loopID, const QString& intent,
                                                   const QString& booking = {}, bool showsSource = false);

  // The report sheet of the report layer's item: `kind` "loop" or "reminder"; null without a home.
  Q_INVOKABLE vorn::ui::ReportSheetViewModel* reportFor(QObject* page, const QString& kind, const QString& itemID);
  std::unique_ptr<ReportSheetViewModel> makeReport(state::ItemRef subject);

  // What cards read besides the home: the shared reads and drafts, the message histories, the
  // calendars and clock format of the later menu and the ask action (none: no card offers it).
  struct CardSources {
    state::ItemReads* reads = nullptr;
    state::ItemDraftBook* drafts = nullptr;
    std::function<HistoryEntry*()> histories;
    const design::CalendarSource* calendars = nullptr;
    const platform::ClockFormatDefaults* clockFormat = nullptr;
    std::function<void(const state::AskVornRequest&)> askVorn;
    // The window's reader, which stops while the window is off screen; none: the entry keeps
    // its own over the calendars and clock format, ticking while it lives.
    design::DayClockReader* dayClock = nullptr;
  };
  void setCardSources(CardSources sources);
  // The reader the cards' later menus read; null without calendars.
  design::DayClockReader* dayClock() const { return dayClock_; }
  // For tests and the sample home: a card over the given context and optional fallback row.
  std::unique_ptr<ItemCardViewModel> makeCard(surfaces::items::ItemCardContext context, const std::string& loopID,
                                              state::CardIntent intent, std::optional<api::CommitmentRow> fallback = {},
                                              surfaces::items::ItemCardOpening opening = {});
  // What a compact row in an answer reads: the home's items store, the drafts, the clock and the
  // card's opening through the navigator; empty without a home.
  CompactRowSources compactRowSources();
  // A compact row of a loop as an answer delivered it, with the caller's face when it knows one.
  std::unique_ptr<CompactItemRowModel> makeCompactRow(api::CommitmentRow loop,
                                                      std::optional<state::LoopFace> face = std::nullopt);
  // The card context over the current home, or none.
  std::optional<surfaces::items::ItemCardContext> cardContext();

 private:
  Executor& executor_;
  VornClock& clock_;
  std::function<surfaces::HomeModel*()> home_;
  CardSources cards_;
  std::unique_ptr<design::DayClockReader> ownDayClock_;
  design::DayClockReader* dayClock_ = nullptr;
};

}  // namespace vorn::ui
