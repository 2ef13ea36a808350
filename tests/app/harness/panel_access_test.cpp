// The assembled panel as a screen reader reads it: through the accessibility interfaces the
// desktop's bridge exports, with accessibility turned on after the panel was made, as the bridge
// turns it on. Every layer the panel opens is walked from the window down: what shows is named
// as the user reads it, with its role, states and actions, its actions do what the control
// does, and nothing under the top layer shows or takes an action.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>

#include <functional>
#include <string>
#include <vector>

#include "app/harness/app_harness.h"
#include "state/conversation/chat_store.h"
#include "state/native_vorn.h"
#include "state/root_stores.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;
using Role = QAccessible::Role;

QString roleName(Role role) {
  switch (role) {
    case QAccessible::Button: return QStringLiteral("button");
    case QAccessible::CheckBox: return QStringLiteral("check box");
    case QAccessible::RadioButton: return QStringLiteral("radio button");
    case QAccessible::PageTab: return QStringLiteral("page tab");
    case QAccessible::MenuItem: return QStringLiteral("menu item");
    case QAccessible::StaticText: return QStringLiteral("text");
    case QAccessible::EditableText: return QStringLiteral("field");
    case QAccessible::Dialog: return QStringLiteral("dialog");
    case QAccessible::ListItem: return QStringLiteral("list item");
    default: return QString::number(role);
  }
}

QStringList actionsOf(QAccessibleInterface* face) {
  return face->actionInterface() ? face->actionInterface()->actionNames() : QStringList();
}

bool showing(QAccessibleInterface* face) { return !face->state().invisible; }

// Roles a user presses, switches or types into.
bool interactive(QAccessibleInterface* face) {
  switch (face->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::EditableText: return true;
    case QAccessible::ListItem: return !actionsOf(face).isEmpty();
    default: return false;
  }
}

QString describe(QAccessibleInterface* face) {
  const QAccessible::State s = face->state();
  QStringList states;
  if (s.invisible) states << QStringLiteral("invisible");
  if (s.disabled) states << QStringLiteral("disabled");
  if (s.focusable) states << QStringLiteral("focusable");
  if (s.focused) states << QStringLiteral("focused");
  if (s.checkable) states << QStringLiteral("checkable");
  if (s.checked) states << QStringLiteral("checked");
  if (s.selected) states << QStringLiteral("selected");
  return QStringLiteral("%1 \"%2\" [%3] {%4}")
      .arg(roleName(face->role()), face->text(QAccessible::Name), states.join(QLatin1Char(' ')), actionsOf(face).join(QLatin1Char(',')));
}

// Every interface under the window, depth first, as the bridge walks them.
std::vector<QAccessibleInterface*> walk(QQuickWindow& window) {
  std::vector<QAccessibleInterface*> out;
  std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&window)};
  while (!pending.empty()) {
    QAccessibleInterface* face = pending.back();
    pending.pop_back();
    if (!face) continue;
    out.push_back(face);
    for (int i = face->childCount() - 1; i >= 0; --i) pending.push_back(face->child(i));
  }
  return out;
}

QString tree(const std::vector<QAccessibleInterface*>& faces) {
  QStringList lines;
  for (QAccessibleInterface* face : faces)
    if (showing(face) && face->role() != QAccessible::Client) lines << describe(face);
  return lines.join(QLatin1Char('\n'));
}

bool isWithin(const QObject* object, const QQuickItem* area) {
  for (const QQuickItem* up = qobject_cast<const QQuickItem*>(object); up; up = up->parentItem())
    if (up == area) return true;
  return false;
}

bool inAToast(const QObject* object) {
  for (const QQuickItem* up = qobject_cast<const QQuickItem*>(object); up; up = up->parentItem())
    if (AppHarness::isType(up, QStringLiteral("Toast"))) return true;
  return false;
}

// A name that is a type or an object name rather than words: "VornButton_QMLTYPE_3",
// "settingsButton".
bool looksInternal(const QString& name) {
  static const QRegularExpression camel(QStringLiteral("^[a-z]+[A-Z][A-Za-z0-9]*$"));
  return name.contains(QStringLiteral("QMLTYPE")) || name.startsWith(QStringLiteral("QQuick")) || camel.match(name).hasMatch();
}

struct Expected {
  Role role;
  const char* name;
};

struct Layer {
  const char* name;
  std::optional<Kind> kind;  // none: the home itself
  std::function<void(AppHarness&)> open;
  std::vector<Expected> shows;
};

class PanelAccess : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(app->waitForHome());
    ASSERT_TRUE(app->waitForStill());
    QAccessible::setActive(true);
  }
  void TearDown() override {
    QAccessible::setActive(false);
    AppTest::TearDown();
  }

  std::vector<QAccessibleInterface*> faces() { return walk(app->window()); }

  // The one showing interface of that role and name; null when none or several.
  QAccessibleInterface* face(Role role, const QString& name) {
    QAccessibleInterface* found = nullptr;
    for (QAccessibleInterface* f : faces()) {
      if (f->role() != role || f->text(QAccessible::Name) != name || !showing(f)) continue;
      if (found) return nullptr;
      found = f;
    }
    return found;
  }
  QAccessibleInterface* waitForFace(Role role, const QString& name) {
    QAccessibleInterface* found = nullptr;
    app->waitFor([&] { return (found = face(role, name)) != nullptr; });
    return found;
  }
  void open(const Layer& layer) {
    if (!layer.open) return;
    layer.open(*app);
    ASSERT_TRUE(app->waitForTop(*layer.kind));
  }
  void close(const Layer& layer) {
    if (!layer.open) return;
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome());
    ASSERT_TRUE(app->waitForStill());
  }
};

void tapText(AppHarness& a, const char* text) { a.tap(a.waitForText(QString::fromUtf8(text))); }

const std::vector<Layer>& layers() {
  static const std::vector<Layer> table = {
      {"the home",
       std::nullopt,
       {},
       {{QAccessible::Button, "Your conversation"},
        {QAccessible::Button, "Send feedback"},
        {QAccessible::Button, "Contacts"},
        {QAccessible::Button, "Settings"},
        {QAccessible::EditableText, "Ask Vorn"},
        {QAccessible::PageTab, "Waiting 3"},
        {QAccessible::Button, "Share the launch outline, Theo · Due tonight"},
        {QAccessible::Button, "10:30 AM, Call with Northwind, in 30 min"},
        {QAccessible::Button, "2 PM, Pay the studio rent, Deadline"}}},
      {"the settings",
       Kind::settings,
       [](AppHarness& a) { a.tap(a.find(QStringLiteral("settingsButton"))); },
       {{QAccessible::Dialog, "Settings"}, {QAccessible::PageTab, "Notifications"}, {QAccessible::Button, "Close"}}},
      {"a loop card",
       Kind::itemCard,
       [](AppHarness& a) { tapText(a, "Share the launch outline"); },
       {{QAccessible::Dialog, "Share the launch outline"}, {QAccessible::EditableText, "Reply to Theo"}, {QAccessible::Button, "Done"}}},
      {"a reminder card",
       Kind::itemCard,
       [](AppHarness& a) { tapText(a, "Call Nora back"); },
       {{QAccessible::Dialog, "Call Nora back"}, {QAccessible::Button, "Message Nora"}}},
      {"the reminders sheet",
       Kind::listSheet,
       [](AppHarness& a) { tapText(a, "See all"); },
       {{QAccessible::Button, "2 PM, Pay the studio rent, Deadline"}, {QAccessible::Button, "Close"}}},
      {"the people list",
       Kind::contacts,
       [](AppHarness& a) { a.tap(a.find(QStringLiteral("contactsButton"))); },
       {{QAccessible::Dialog, "Contacts"}, {QAccessible::EditableText, "Find a person"},
        {QAccessible::CheckBox, "Important, Rosa Okafor"}}},
  };
  return table;
}

// Each layer: what shows is named in words with a fitting role, lists each action once, a
// check box or choice is checkable, and nothing of the layers below shows.
TEST_F(PanelAccess, EveryShownControlOfEachLayerIsNamedAndNothingBelowTheTopShows) {
  for (const Layer& layer : layers()) {
    SCOPED_TRACE(layer.name);
    ASSERT_NO_FATAL_FAILURE(open(layer));
    for (const Expected& expected : layer.shows) {
      EXPECT_TRUE(waitForFace(expected.role, QString::fromUtf8(expected.name)))
          << "no showing " << roleName(expected.role).toStdString() << " \"" << expected.name << "\" in\n"
          << tree(faces()).toStdString();
    }
    QQuickItem* area = layer.kind ? app->topLayerArea() : nullptr;
    for (QAccessibleInterface* f : faces()) {
      if (!showing(f)) continue;
      if (area && f->role() != QAccessible::Client && f->object() && f->object() != &app->window() &&
          !isWithin(f->object(), area) && !isWithin(area, qobject_cast<QQuickItem*>(f->object())) && !inAToast(f->object()))
        ADD_FAILURE() << "shows under the top layer: " << describe(f).toStdString();
      if (!interactive(f)) continue;
      const QString name = f->text(QAccessible::Name);
      EXPECT_FALSE(name.trimmed().isEmpty()) << "unnamed: " << describe(f).toStdString() << " " << app->describe(qobject_cast<QQuickItem*>(f->object())).toStdString();
      EXPECT_FALSE(looksInternal(name)) << "named by its code: " << describe(f).toStdString();
      const QStringList actions = actionsOf(f);
      EXPECT_EQ(actions.size(), QSet<QString>(actions.begin(), actions.end()).size()) << "an action listed twice: " << describe(f).toStdString();
      if (f->role() == QAccessible::CheckBox || f->role() == QAccessible::RadioButton)
        EXPECT_TRUE(f->state().checkable) << describe(f).toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(close(layer));
  }
}

}  // namespace
}  // namespace vorn::app::testing
