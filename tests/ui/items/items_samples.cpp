// Vorn.Items' samples for the QML load test: a list sheet and one of its rows over the sample
// service's loops.

#include <QObject>
#include <QVariant>

#include "surfaces/loops/loops_column.h"
#include "ui/design/design_test_kit.h"
#include "ui/items/items_entry.h"
#include "ui/items/items_list_sheet_view_model.h"
#include "ui/loops/loops_sample_home.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::items_samples {
namespace {

// Supplies the properties that QML files are created with, as maps from a property name to a view
// model or a plain value. The sample functions build what they need through store.make: a
// DesignTestKit first and, where loops are shown, a SampleHome, then the view models over
// references to it. The maps carry raw pointers to these objects, so they must live in the store
// and not on a function's stack. The table at the end pairs QML paths with these functions, and
// several card files share one of them.
ItemsListSheetViewModel& sheet(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  auto& home = store.make<SampleHome>();
  return store.make<ItemsListSheetViewModel>(surfaces::items::ItemsList::upToYou,
                                             surfaces::loops::LoopsSources::from(*home.home), home.executor,
                                             home.clock);
}

QVariantMap sheetSample(QmlSampleStore& store) {
  return QVariantMap{{QStringLiteral("sheet"), QVariant::fromValue(&sheet(store))}};
}

// The row is found by loop id within its sheet, so the id is taken from the same sheet that goes
// into the map. Headings and placeholders are passed over before row() is read, since they stand
// for no loop. If the sheet lists no loop, the id stays an empty string.
QVariantMap rowSample(QmlSampleStore& store) {
  auto& model = sheet(store);
  QString id;
  for (const auto& record : model.records()) {
    if (!record.heading && !record.placeholder) {
      id = QString::fromStdString(record.row().id);
      break;
    }
  }
  return QVariantMap{{QStringLiteral("sheet"), QVariant::fromValue(&model)}, {QStringLiteral("loopID"), id}};
}

QVariantMap lineSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return QVariantMap{{QStringLiteral("sentState"), QStringLiteral("delivered")}};
}

QVariantMap tidiedSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  auto& home = store.make<SampleHome>();
  // The lambda keeps a reference to home, which the store owns, and asks for the home pointer at
  // each call. A reference to a local object would dangle once this function returns.
  auto& entry = store.make<ItemsEntry>(home.executor, home.clock, [&home] { return home.home.get(); });
  auto& page = store.make<QObject>();
  return QVariantMap{{QStringLiteral("line"), QVariant::fromValue(entry.tidiedLineFor(&page))}};
}

ItemCardViewModel& card(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  auto& home = store.make<SampleHome>();
  auto& reads = store.make<state::ItemReads>();
  auto& drafts = store.make<state::ItemDraftBook>();
  auto& entry = store.make<ItemsEntry>(home.executor, home.clock, [&home] { return home.home.get(); });
  // The sources come before cardFor, so that the card is made with them in place. The reads, the
  // drafts and the calendars go in by address, which is why the first two are made in the store
  // too.
  entry.setCardSources({&reads, &drafts, {}, &home.calendars, nullptr, {}});
  auto& page = store.make<QObject>();
  const auto& yours = home.home->sources().items->yours.get();
  // front() on an empty list is undefined, so an empty store gives the id "none" instead. The card
  // is dereferenced on return, so cardFor has to give one for that id as well.
  const QString id = yours.empty() ? QStringLiteral("none") : QString::fromStdString(yours.front().id);
  return *entry.cardFor(&page, id, QStringLiteral("view"));
}

QVariantMap cardSample(QmlSampleStore& store) {
  return QVariantMap{{QStringLiteral("card"), QVariant::fromValue(&card(store))}};
}

QVariantMap chipSample(QmlSampleStore& store) {
  return QVariantMap{{QStringLiteral("card"), QVariant::fromValue(&card(store))},
                     {QStringLiteral("words"), QStringLiteral("Tomorrow 10:00")},
                     {QStringLiteral("chosen"), true}};
}

QVariantMap compactSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  auto& home = store.make<SampleHome>();
  auto& entry = store.make<ItemsEntry>(home.executor, home.clock, [&home] { return home.home.get(); });
  const auto& yours = home.home->sources().items->yours.get();
  // The row is copied out of the store's list. With no loops, a default row still lets the model
  // be built.
  api::CommitmentRow loop = yours.empty() ? api::CommitmentRow{} : yours.front();
  auto& row = store.make<CompactItemRowModel>(loop, entry.compactRowSources(), std::nullopt);
  return QVariantMap{{QStringLiteral("item"), QVariant::fromValue(&row)}};
}

QVariantMap reportSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  auto& home = store.make<SampleHome>();
  auto& entry = store.make<ItemsEntry>(home.executor, home.clock, [&home] { return home.home.get(); });
  auto& page = store.make<QObject>();
  const auto& yours = home.home->sources().items->yours.get();
  const QString id = yours.empty() ? QStringLiteral("none") : QString::fromStdString(yours.front().id);
  return QVariantMap{{QStringLiteral("sheet"), QVariant::fromValue(entry.reportFor(&page, QStringLiteral("loop"), id))}};
}

// The entries hold functions, not finished maps, so listing a sample here builds no kit or home
// until its function is called.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Items/ReportSheet.qml", reportSample),
    QmlSampleRegistration("Vorn/Items/CompactItemRow.qml", compactSample),
    QmlSampleRegistration("Vorn/Items/ItemCardView.qml", cardSample),
    QmlSampleRegistration("Vorn/Items/ItemCardReply.qml", cardSample),
    QmlSampleRegistration("Vorn/Items/BundleParts.qml", cardSample),
    QmlSampleRegistration("Vorn/Items/CardParts.qml", cardSample),
    QmlSampleRegistration("Vorn/Items/SlotChip.qml", chipSample),
    QmlSampleRegistration("Vorn/Items/ItemsListSheet.qml", sheetSample),
    QmlSampleRegistration("Vorn/Items/ItemListRow.qml", rowSample),
    QmlSampleRegistration("Vorn/Items/SentOnWhatsApp.qml", lineSample),
    QmlSampleRegistration("Vorn/Items/TidiedLine.qml", tidiedSample),
};

}  // namespace
}  // namespace vorn::ui::testing::items_samples
