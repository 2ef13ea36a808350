// Vorn.Conversation's samples for the QML load test: the transcript and a turn of each kind over
// the conversation model on the sample service.

#include <QVariant>

#include "ui/conversation/conversation_test_root.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::conversation_samples {
namespace {

using namespace std::chrono_literals;

// A turn with every section filled, so each card's file loads with its data.
TurnViewModel& fullTurn(QmlSampleStore& store) {
  // The store makes the root and hands back a reference. The returned view model belongs to that
  // root, so a local root would leave the reference dangling.
  auto& root = store.make<ConversationTestRoot>();
  // Work left from setting up the world is run before the sample turn replaces the history.
  root.settle();
  auto turn = ConversationTestRoot::answered("s1", root.clock.wallNow() - 60s, "Who is Ann?", "She is **Ann**.");
  client::ChatConfirmation c;
  c.id = "c1";
  c.kind = "whatsapp";
  c.recipient = "Ann";
  c.text = "See you at 6";
  c.status = "draft";
  // The draft and reminder samples take the front of their card lists, so this list and the
  // reminders below must not be empty.
  turn.response->confirmations = {c};
  api::ChatPersonChoice ann;
  ann.handle = "h1";
  ann.name = "Ann";
  turn.response->choose = {ann};
  api::ReminderItem reminder;
  reminder.id = "r1";
  reminder.title = "Call the bank";
  turn.response->reminders = {reminder};
  // One change is repeated, so the changes view loads with both a repeated and a single entry.
  turn.response->did = {"Ticked off rent", "Ticked off rent", "Moved lunch"};
  turn.steps = {{1, std::string("Reading chats"), false}};
  root.chat.turns = std::vector<state::ChatStore::Turn>{turn};
  // The lookup goes by id and works only after the turns have been assigned.
  return *root.transcript.turnViewModel("s1");
}

// No turns are scripted here, so the view loads over the state the sample service's world starts
// with.
QVariantMap conversationSample(QmlSampleStore& store) {
  auto& root = store.make<ConversationTestRoot>();
  return QVariantMap{{QStringLiteral("conversation"), QVariant::fromValue(&root.transcript)}};
}

QVariantMap firstQuestionSample(QmlSampleStore& store) {
  auto& root = store.make<ConversationTestRoot>();
  return QVariantMap{{QStringLiteral("conversation"), QVariant::fromValue(&root.transcript)},
                     {QStringLiteral("text"), QStringLiteral("What's on today?")}};
}

QVariantMap turnSample(QmlSampleStore& store) {
  return QVariantMap{{QStringLiteral("turn"), QVariant::fromValue(&fullTurn(store))}};
}

// Serves each part that needs nothing but the turn. One that also requires a card needs a function
// of its own, as the draft and reminder cards do.
QVariantMap partSample(QmlSampleStore& store) {
  return QVariantMap{{QStringLiteral("turn"), QVariant::fromValue(&fullTurn(store))}};
}

QVariantMap draftSample(QmlSampleStore& store) {
  auto& turn = fullTurn(store);
  // The card is the view model's own record for confirmation c1, not a map written by hand, so the
  // QML gets the same fields as in the transcript.
  return QVariantMap{{QStringLiteral("turn"), QVariant::fromValue(&turn)}, {QStringLiteral("card"), turn.drafts().front()}};
}

QVariantMap reminderSample(QmlSampleStore& store) {
  auto& turn = fullTurn(store);
  return QVariantMap{{QStringLiteral("turn"), QVariant::fromValue(&turn)},
                     {QStringLiteral("card"), turn.reminders().front()}};
}

QVariantMap sourceRowSample(QmlSampleStore& store) {
  // A row needs no conversation, so only the design kit is made, and it is made before the look is
  // asked for.
  store.make<DesignTestKit>();
  QVariantMap source{{QStringLiteral("name"), QStringLiteral("Ann")},      {QStringLiteral("photo"), QString()},
                     {QStringLiteral("hasTime"), false},                   {QStringLiteral("time"), QVariant()},
                     {QStringLiteral("lines"), QVariantList{QStringLiteral("See you")}}};
  return QVariantMap{{QStringLiteral("source"), source}, {QStringLiteral("look"), conversationLook()}};
}

QVariantMap bubbleSample(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return QVariantMap{{QStringLiteral("text"), QStringLiteral("See you at 6")},
                     {QStringLiteral("look"), conversationLook()}};
}

// These entries are built during static initialization, each pairing a QML file with the function
// that makes its initial properties. Several files may share a function if they require the same
// ones; a file with other required properties needs a sample that supplies them.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Conversation/ConversationView.qml", conversationSample),
    QmlSampleRegistration("Vorn/Conversation/FirstQuestion.qml", firstQuestionSample),
    QmlSampleRegistration("Vorn/Conversation/TurnView.qml", turnSample),
    QmlSampleRegistration("Vorn/Conversation/StepsView.qml", partSample),
    QmlSampleRegistration("Vorn/Conversation/SourceLine.qml", partSample),
    QmlSampleRegistration("Vorn/Conversation/RateButtons.qml", partSample),
    QmlSampleRegistration("Vorn/Conversation/ChangesView.qml", partSample),
    QmlSampleRegistration("Vorn/Conversation/PersonChoiceCard.qml", partSample),
    QmlSampleRegistration("Vorn/Conversation/WhatsAppDraftCard.qml", draftSample),
    QmlSampleRegistration("Vorn/Conversation/DraftFromMenu.qml", draftSample),
    QmlSampleRegistration("Vorn/Conversation/ReminderChatCard.qml", reminderSample),
    QmlSampleRegistration("Vorn/Conversation/SourceRow.qml", sourceRowSample),
    QmlSampleRegistration("Vorn/Conversation/DraftBubble.qml", bubbleSample),
};

}  // namespace
}  // namespace vorn::ui::testing::conversation_samples
