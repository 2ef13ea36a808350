// Vorn.Home's samples for the QML load test: the home and its parts over the sample service.

#include <QObject>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

#include "ui/home/home_world.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::home_samples {
namespace {

// Returned maps hold bare pointers, so what they point at is made in the store, whose objects
// outlast the call. A HomeWorld on the stack would be destroyed on return and leave "entry"
// pointing at nothing. The keys are the property names the QML file expects, so a renamed property
// has to be renamed here too.
QVariantMap entrySample(QmlSampleStore& store) {
  auto& world = store.make<HomeWorld>();
  return QVariantMap{{QStringLiteral("entry"), QVariant::fromValue(world.entry)}};
}

// view() gives a reference into the entry, so its address is what travels in the map. The world
// behind it has to stay in the store for as long as the loaded component reads the view.
QVariantMap viewSample(QmlSampleStore& store) {
  auto& world = store.make<HomeWorld>();
  return QVariantMap{{QStringLiteral("view"), QVariant::fromValue(&world.view())}};
}

// The same view as in viewSample, with isActive set outright instead of being derived from the
// world's state.
QVariantMap toastSample(QmlSampleStore& store) {
  auto& world = store.make<HomeWorld>();
  return QVariantMap{{QStringLiteral("view"), QVariant::fromValue(&world.view())}, {QStringLiteral("isActive"), true}};
}

QVariantMap plainSample(QmlSampleStore& store) {
  // No property refers to the kit. It is made for what its construction sets up, and the component
  // loads with an empty map.
  store.make<DesignTestKit>();
  return QVariantMap{};
}

QVariantMap facesSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  // Both photos are empty strings, so the faces have only their names to go by and no picture has
  // to be found. The pair's width of 42 is one and a half times the size of 28, so two faces fit
  // in it with an overlap of 14.
  const QVariantList faces{QVariantMap{{QStringLiteral("name"), QStringLiteral("Ana")}, {QStringLiteral("photo"), QString()}},
                           QVariantMap{{QStringLiteral("name"), QStringLiteral("Work")}, {QStringLiteral("photo"), QString()}}};
  return QVariantMap{{QStringLiteral("list"), faces},
                     {QStringLiteral("two"), true},
                     {QStringLiteral("size"), 28},
                     {QStringLiteral("pairWidth"), 42}};
}

// A layer view's file as its slot makes it: the home's entry, the slot, the layer's row (its roles
// as LayerSlot hands them over) and the area the layer lies in.
QVariantMap layerSample(QmlSampleStore& store, QVariantMap row) {
  // The row comes in by value, so the inserts below change this function's copy and leave the
  // caller's map alone.
  auto& world = store.make<HomeWorld>();
  auto& slot = store.make<QQuickItem>();
  auto& area = store.make<QQuickItem>();
  // A bare QQuickItem is 0 by 0. The frame gets a real size so that a layer measuring itself
  // against it has room, and the 600 of viewMaxHeight below stays within its height of 700.
  area.setSize({900, 700});
  const auto& yours = world.home->sources().items->yours.get();
  // The id is that of a loop the sample service really holds. The empty check must come first,
  // since front() on an empty list is undefined; "none" then stands in as an id. insert() replaces
  // a value already under the key, so a caller can't set its own itemId, index or viewMaxHeight.
  row.insert(QStringLiteral("itemId"), yours.empty() ? QStringLiteral("none") : QString::fromStdString(yours.front().id));
  row.insert(QStringLiteral("index"), 0);
  row.insert(QStringLiteral("viewMaxHeight"), 600);
  return QVariantMap{{QStringLiteral("entry"), QVariant::fromValue(world.entry)},
                     {QStringLiteral("slot"), QVariant::fromValue(&slot)},
                     {QStringLiteral("layerRow"), row},
                     {QStringLiteral("frame"), QVariant::fromValue(&area)}};
}

// One row serves every layer registered with this function. It carries the keys of a list sheet
// and of an item card together, so a layer finds its own among them, and payloadId is there but
// empty.
QVariantMap viewLayerSample(QmlSampleStore& store) {
  return layerSample(store, {{QStringLiteral("list"), QStringLiteral("waiting")},
                             {QStringLiteral("intent"), QStringLiteral("view")},
                             {QStringLiteral("itemKind"), QStringLiteral("loop")},
                             {QStringLiteral("section"), QStringLiteral("general")},
                             {QStringLiteral("addStart"), QStringLiteral("choose")},
                             {QStringLiteral("payloadId"), QString()}});
}

// A meeting card and a chat picture name what they show in the row's payload.
QVariantMap payloadLayerSample(QmlSampleStore& store, const QString& payload) {
  // Only the payload comes from here. After layerSample's inserts the row has four keys:
  // payloadId, itemId, index and viewMaxHeight. Keys such as list and intent are absent, unlike in
  // viewLayerSample.
  return layerSample(store, {{QStringLiteral("payloadId"), payload}});
}

QVariantMap meetingLayerSample(QmlSampleStore& store) { return payloadLayerSample(store, QStringLiteral("mtg-partner")); }
QVariantMap pictureLayerSample(QmlSampleStore& store) { return payloadLayerSample(store, QStringLiteral("m4")); }

// The slot itself, making the list sheet's layer view.
QVariantMap slotSample(QmlSampleStore& store) {
  auto sample = viewLayerSample(store);
  // The component under load is the slot itself, so it can't be handed another one. The entry, the
  // row and the frame stay as layerSample made them.
  sample.remove(QStringLiteral("slot"));
  sample.insert(QStringLiteral("view"), QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Home/ItemsSheetLayer.qml")));
  return sample;
}

QVariantMap conversationSample(QmlSampleStore& store) {
  auto& world = store.make<HomeWorld>();
  // A plain item without size or content stands where the composer would go. It lives in the store
  // because the map keeps only its pointer.
  auto& composer = store.make<QQuickItem>();
  return QVariantMap{{QStringLiteral("entry"), QVariant::fromValue(world.entry)},
                     {QStringLiteral("composerSlot"), QVariant::fromValue(&composer)}};
}

// Each line ties a QML path to the function that builds its properties. The function is passed and
// not called here, so no world is built by this table. A QML file that takes a new required
// property needs it added in its function, and functions such as entrySample and viewLayerSample
// are shared by many lines.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Home/HomeView.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/HomeColumns.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/ChatColumns.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/CornerBar.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/SourceSwitch.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/SourceFaces.qml", facesSample),
    QmlSampleRegistration("Vorn/Home/UnderBar.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/LayerHost.qml", entrySample),
    QmlSampleRegistration("Vorn/Home/StatusSlot.qml", viewSample),
    QmlSampleRegistration("Vorn/Home/ToastHost.qml", toastSample),
    QmlSampleRegistration("Vorn/Home/ConfirmGoogleSheet.qml", viewSample),
    QmlSampleRegistration("Vorn/Home/Headline.qml", viewSample),
    QmlSampleRegistration("Vorn/Home/StepBack.qml", plainSample),
    QmlSampleRegistration("Vorn/Home/ItemsSheetLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/RemindersSheetLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/ReminderCardLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/LoopCardLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/ReportLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/SettingsLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/FeedbackLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/AddAccountLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/WhatsNewLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/ContactsLayer.qml", viewLayerSample),
    QmlSampleRegistration("Vorn/Home/ChatConversation.qml", conversationSample),
    QmlSampleRegistration("Vorn/Home/MeetingCardLayer.qml", meetingLayerSample),
    QmlSampleRegistration("Vorn/Home/PictureLayer.qml", pictureLayerSample),
    QmlSampleRegistration("Vorn/Home/LayerSlot.qml", slotSample),
};

}  // namespace
}  // namespace vorn::ui::testing::home_samples
