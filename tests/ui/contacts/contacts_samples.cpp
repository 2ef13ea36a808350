// Vorn.Contacts' samples for the QML load test: the surface over a small book, a person's and a
// group's page, and the parts they are made of.

#include <QColor>
#include <QDateTime>
#include <QQuickItem>
#include <QVariant>

#include "ui/contacts/people_sample.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::contacts_samples {
namespace {

// Builds the initial properties each contacts QML file is loaded with, and ties file to builder in
// a table at the end. Most builders start from a filled PeopleSample and hand out its entry or one
// of the view models it gives; the small parts get by with a DesignTestKit or a plain item. The
// maps carry raw pointers, so whatever they point at is made through the store and has to live
// there for as long as the loaded QML uses it.
PeopleSample& filled(QmlSampleStore& store) {
  auto& sample = store.make<PeopleSample>();
  sample.fill();
  return sample;
}

QVariantMap surface(QmlSampleStore& store) {
  auto& sample = filled(store);
  return {{QStringLiteral("contacts"), QVariant::fromValue(&sample.entry)}};
}

QVariantMap list(QmlSampleStore& store) {
  auto& sample = filled(store);
  return {{QStringLiteral("list"), QVariant::fromValue(sample.entry.list())}};
}

// The page gets the entry plus an ID and finds the person itself, so the ID must be one that
// fill() puts in the book.
QVariantMap person(QmlSampleStore& store) {
  auto& sample = filled(store);
  return {{QStringLiteral("contacts"), QVariant::fromValue(&sample.entry)}, {QStringLiteral("contactID"), QStringLiteral("contact-1")}};
}

QVariantMap group(QmlSampleStore& store) {
  auto& sample = filled(store);
  return {{QStringLiteral("contacts"), QVariant::fromValue(&sample.entry)},
          {QStringLiteral("handle"), QStringLiteral("120363000000000001@g.us")}};
}

// The handle of contact-1, so the notes, the knowledge and the person page are all about the same
// sample person.
constexpr const char* anaHandle = "4915100000001@s.whatsapp.net";

QVariantMap notesEditor(QmlSampleStore& store) {
  auto& sample = filled(store);
  // No page object exists here, so the entry itself is passed as the first argument.
  auto* notes = sample.entry.notesEditorFor(&sample.entry, QString::fromLatin1(anaHandle));
  return {{QStringLiteral("notes"), QVariant::fromValue(notes)}};
}

QVariantMap notesPage(QmlSampleStore& store) {
  auto& sample = filled(store);
  return {{QStringLiteral("notes"), QVariant::fromValue(sample.entry.notesPageFor(&sample.entry, QStringLiteral("contact-1")))}};
}

QVariantMap knowledge(QmlSampleStore& store) {
  auto& sample = filled(store);
  auto* model = sample.entry.knowledgeFor(&sample.entry, QString::fromLatin1(anaHandle), QStringLiteral("Ana"));
  return {{QStringLiteral("knowledge"), QVariant::fromValue(model)}};
}

// A row needs both the section's model and one fact, so this adds "fact" to the map that
// knowledge() builds.
QVariantMap factRow(QmlSampleStore& store) {
  auto map = knowledge(store);
  // The fact is written by hand, as nothing has been loaded into the model. It is open and has a
  // source but is not being corrected, and its single run repeats the whole text with a size and a
  // colour.
  QVariantMap fact{{QStringLiteral("id"), QStringLiteral("f1")},       {QStringLiteral("text"), QStringLiteral("Likes tea")},
                   {QStringLiteral("maybe"), QString()},                {QStringLiteral("open"), true},
                   {QStringLiteral("busy"), false},                     {QStringLiteral("hint"), QStringLiteral("Hides where it came from")},
                   {QStringLiteral("hasSource"), true},                 {QStringLiteral("quote"), QStringLiteral("I love tea")},
                   {QStringLiteral("sender"), QStringLiteral("You")},   {QStringLiteral("at"), QDateTime::fromMSecsSinceEpoch(0)},
                   {QStringLiteral("fixing"), false},                   {QStringLiteral("words"), QString()},
                   {QStringLiteral("canSave"), false},                  {QStringLiteral("first"), true},
                   {QStringLiteral("runs"), QVariantList{QVariantMap{{QStringLiteral("text"), QStringLiteral("Likes tea")},
                                                                     {QStringLiteral("size"), 14},
                                                                     {QStringLiteral("color"), QColor(Qt::white)}}}}};
  map.insert(QStringLiteral("fact"), fact);
  return map;
}

// The empty map means that a file registered with this builder has to load without any initial
// property.
QVariantMap kitOnly(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return {};
}

// A row's leave plays on the row it belongs to.
QVariantMap leavingRow(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  auto& row = store.make<QQuickItem>();
  // A bare QQuickItem is 0 by 0, so it is given the extent of a row.
  row.setSize({320, 44});
  // The type is spelled out so that the variant holds a QObject* and not a QQuickItem*.
  return {{QStringLiteral("item"), QVariant::fromValue<QObject*>(&row)}};
}

// Nothing in this file reads the array; building its elements during static initialisation is what
// makes the samples known. The builders are passed as function pointers, not called here. A
// builder may serve several files, as list does for the page and the toggle.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Contacts/ContactsView.qml", surface),
    QmlSampleRegistration("Vorn/Contacts/ListPage.qml", list),
    QmlSampleRegistration("Vorn/Contacts/DetailsToggle.qml", list),
    QmlSampleRegistration("Vorn/Contacts/ContactProfileView.qml", person),
    QmlSampleRegistration("Vorn/Contacts/GroupProfileView.qml", group),
    QmlSampleRegistration("Vorn/Contacts/DetailRow.qml", kitOnly),
    QmlSampleRegistration("Vorn/Contacts/ProfileHero.qml", kitOnly),
    QmlSampleRegistration("Vorn/Contacts/NotesEditor.qml", notesEditor),
    QmlSampleRegistration("Vorn/Contacts/NotesPage.qml", notesPage),
    QmlSampleRegistration("Vorn/Contacts/PersonKnowledgeSection.qml", knowledge),
    QmlSampleRegistration("Vorn/Contacts/FactRow.qml", factRow),
    QmlSampleRegistration("Vorn/Contacts/NoteField.qml", kitOnly),
    QmlSampleRegistration("Vorn/Contacts/NoteChip.qml", kitOnly),
    QmlSampleRegistration("Vorn/Contacts/AllNotesChip.qml", kitOnly),
    QmlSampleRegistration("Vorn/Contacts/SuggestionsLine.qml", kitOnly),
    QmlSampleRegistration("Vorn/Contacts/NoteRow.qml", kitOnly),
    QmlSampleRegistration("Vorn/Contacts/RoundAction.qml", kitOnly),
    QmlSampleRegistration("Vorn/Contacts/RowLeave.qml", leavingRow),
};

}  // namespace
}  // namespace vorn::ui::testing::contacts_samples
