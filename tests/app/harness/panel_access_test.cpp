// The assembled panel as a screen reader reads it: through the accessibility interfaces the
// desktop's bridge exports, with accessibility turned on after the panel was made, as the bridge
// turns it on. Every layer the panel opens is walked from the window down: what shows is named
// as the user reads it, with its role, states and actions, its actions do what the control
// does, and nothing under the top layer shows or takes an action.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/QTest>

#include "app/composition_root.h"
#include "app/harness/app_harness.h"
#include "app/panel_graph.h"
#include "state/accounts/accounts_store.h"
#include "state/conversation/chat_store.h"
#include "state/guide/guide_model.h"
#include "state/root/native_vorn.h"
#include "state/root/root_stores.h"
#include "support/client_scripted_api.h"
#include "surfaces/home/home_model.h"
#include "surfaces/onboarding/onboarding_model.h"
#include "ui/design/kit_accessible.h"
#include "ui/design/tab_chain.h"
#include "ui/onboarding/onboarding_window.h"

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
 public:
  AppHarness& harness() { return *app; }
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(app);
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
  // The entry's parent is a menu with a name, not an unnamed dialog.
  bool inANamedMenu(QAccessibleInterface* entry) {
    QAccessibleInterface* up = entry->parent();
    return up && up->role() == QAccessible::PopupMenu && !up->text(QAccessible::Name).isEmpty() && showing(up) &&
           up->indexOfChild(entry) >= 0;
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
  // Opens what a case of a table needs (none: the home's), once the panel settles: the area it
  // shows in, or null with a failure.
  QQuickItem* openedArea(const std::function<void(AppHarness&)>& open) {
    if (open) open(*app);
    if (::testing::Test::HasFatalFailure() || !app->waitForStill()) {
      ADD_FAILURE() << "did not open and settle";
      return nullptr;
    }
    return open ? app->topLayerArea() : app->home();
  }
  // What the walk finds wrong with what shows, from the window down: an element focused or
  // listed where it does not show, one under `area` (the top layer's, none for the home) that
  // shows outside it, one with no place, a text, heading or dialog without its words, a control
  // unnamed, named by its code, listing an action twice or, as a check box or choice, not
  // checkable; several focused at once.
  QStringList walkProblems(QQuickItem* area) {
    QStringList problems;
    QStringList focused;
    for (QAccessibleInterface* f : faces()) {
      // The focus is reported only where it shows.
      if (f->state().focused && !showing(f) && f->role() != QAccessible::Client)
        problems << QStringLiteral("focused while not showing: ") + describe(f) + QLatin1Char(' ') +
                        app->describe(qobject_cast<QQuickItem*>(f->object()));
      if (!showing(f)) continue;
      if (area && f->role() != QAccessible::Client && f->object() && f->object() != &app->window() &&
          !AppHarness::isWithin(f->object(), area) && !AppHarness::isWithin(area, qobject_cast<QQuickItem*>(f->object())) && !inAToast(f->object()))
        problems << QStringLiteral("shows under the top layer: ") + describe(f);
      const QString name = f->text(QAccessible::Name);
      const auto* item = qobject_cast<const QQuickItem*>(f->object());
      if (item && !item->isVisible() && !item->inherits("QQuickPopupItem"))
        problems << QStringLiteral("listed while hidden: ") + describe(f) + QLatin1Char(' ') + app->describe(item);
      if (f->role() != QAccessible::Client && f->rect().isEmpty())
        problems << QStringLiteral("shows with no place: ") + describe(f) + QLatin1Char(' ') + app->describe(item);
      if ((f->role() == QAccessible::Heading || f->role() == QAccessible::StaticText || f->role() == QAccessible::Dialog) &&
          name.trimmed().isEmpty())
        problems << QStringLiteral("shows without its words: ") + describe(f) + QLatin1Char(' ') + app->describe(item);
      if (f->state().focused && f->role() != QAccessible::Client)
        focused << describe(f);
      if (!interactive(f)) continue;
      if (name.trimmed().isEmpty())
        problems << QStringLiteral("unnamed: ") + describe(f) + QLatin1Char(' ') + app->describe(qobject_cast<QQuickItem*>(f->object()));
      if (looksInternal(name)) problems << QStringLiteral("named by its code: ") + describe(f);
      const QStringList actions = actionsOf(f);
      if (actions.size() != QSet<QString>(actions.begin(), actions.end()).size())
        problems << QStringLiteral("an action listed twice: ") + describe(f);
      if ((f->role() == QAccessible::CheckBox || f->role() == QAccessible::RadioButton) && !f->state().checkable)
        problems << QStringLiteral("not checkable: ") + describe(f);
    }
    if (focused.size() > 1) problems << QStringLiteral("focused at once: ") + focused.join(QStringLiteral("; "));
    return problems;
  }
  void close(const Layer& layer) {
    if (!layer.open) return;
    // A page pushed in a layer goes back first: Escape until the home shows.
    ASSERT_TRUE(app->escapeToHome());
  }
  // Opens the layer, finds what it shows and walks it until the walk is clean for a while (a list
  // may still be making its rows), then closes it.
  void walkLayer(const Layer& layer) {
    ASSERT_NO_FATAL_FAILURE(open(layer));
    for (const Expected& expected : layer.shows) {
      EXPECT_TRUE(waitForFace(expected.role, QString::fromUtf8(expected.name)))
          << "no showing " << roleName(expected.role).toStdString() << " \"" << expected.name << "\" in\n"
          << tree(faces()).toStdString();
    }
    QStringList problems;
    app->waitFor([&] { return (problems = walkProblems(layer.kind ? app->topLayerArea() : nullptr)).isEmpty(); }, std::chrono::seconds(3));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_NO_FATAL_FAILURE(close(layer));
  }
};

void tapText(AppHarness& a, const char* text) { a.tapText(QString::fromUtf8(text)); }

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
       {{QAccessible::Dialog, "Settings"}, {QAccessible::PageTab, "Notifications"}, {QAccessible::Button, "Close"},
        {QAccessible::EditableText, "Add a note, like when you take calls"},
        {QAccessible::ListItem, "Mondays are for planning the week."}}},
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
      {"a person page",
       Kind::contacts,
       [](AppHarness& a) {
         a.tap(a.find(QStringLiteral("contactsButton")));
         ASSERT_TRUE(a.waitForTop(Kind::contacts));
         tapText(a, "Rosa Okafor");
       },
       {{QAccessible::Dialog, "Rosa Okafor"}, {QAccessible::Heading, "Rosa Okafor"},
        {QAccessible::RadioButton, "Important"}}},
      {"the notifications settings",
       Kind::settings,
       [](AppHarness& a) {
         a.tap(a.find(QStringLiteral("settingsButton")));
         ASSERT_TRUE(a.waitForTop(Kind::settings));
         a.tap(a.waitForText(QStringLiteral("Notifications"), a.topLayerArea()));
       },
       {{QAccessible::Grouping, "When a reminder comes"}, {QAccessible::RadioButton, "Silent"}, {QAccessible::RadioButton, "Sound"}}},
      {"a meeting card",
       Kind::meetingCard,
       [](AppHarness& a) { tapText(a, "Call with Northwind"); },
       {{QAccessible::Dialog, "Call with Northwind"}, {QAccessible::RadioButton, "Going"}}},
      {"the conversation from its button",
       Kind::conversation,
       [](AppHarness& a) { a.tap(a.find(QStringLiteral("conversationButton"))); },
       {{QAccessible::Grouping, "Conversation with Vorn"}, {QAccessible::EditableText, "Ask Vorn"}}},
      {"an answer's sources",
       Kind::conversation,
       [](AppHarness& a) {
         ASSERT_TRUE(a.askFromTheHome(QStringLiteral("What did Maya ask for")));
         ASSERT_TRUE(a.waitForTop(Kind::conversation));
         // The newest answer's source line, once the answer is done.
         QQuickItem* line = nullptr;
         ASSERT_TRUE(a.waitFor([&] {
           line = nullptr;
           for (QQuickItem* words : a.findAll(QStringLiteral("sourceWords")))
             if (AppHarness::shown(words)) line = words;
           return line && a.still();
         }, 30s));
         a.tap(line);
         ASSERT_TRUE(a.waitFor([&] {
           const auto cited = a.findAll(QStringLiteral("citedLine"));
           return std::any_of(cited.begin(), cited.end(), [](QQuickItem* c) { return c->isVisible(); }) && a.still();
         }));
       },
       {}},
      {"a proposal under its answer",
       Kind::conversation,
       [](AppHarness& a) {
         ASSERT_TRUE(a.askFromTheHome(QStringLiteral("Move the design review")));
         ASSERT_TRUE(a.waitForTop(Kind::conversation));
         ASSERT_TRUE(a.waitForText(QStringLiteral("Confirm calendar change"), nullptr, 30s));
       },
       {}},
      {"a loop card's history",
       Kind::itemCard,
       [](AppHarness& a) {
         tapText(a, "Tell Rosa where to ship the frames");
         ASSERT_TRUE(a.waitForTop(Kind::itemCard));
         a.tap(a.waitForText(QStringLiteral("Full conversation"), a.topLayerArea()));
         ASSERT_TRUE(a.waitFor([&] {
           const auto histories = a.findType(QStringLiteral("ItemHistoryView"), a.topLayerArea());
           const auto rows = histories.empty() ? std::vector<QQuickItem*>{} : a.findType(QStringLiteral("HistoryRow"), histories.front());
           return !rows.empty() && AppHarness::shown(histories.front()) && a.still();
         })) << a.tree(a.topLayerArea()).toStdString();
       },
       {}},
  };
  return table;
}

// The walks of every layer's whole tree, in a group of their own (vorn_app_PanelTree) so that each
// group ends in its time on a loaded machine.
using PanelTree = PanelAccess;

// Each layer: what shows is named in words with a fitting role, lists each action once, a
// check box or choice is checkable, and nothing of the layers below shows.
TEST_F(PanelTree, EveryShownControlOfEachLayerIsNamedAndNothingBelowTheTopShows) {
  for (const Layer& layer : layers()) {
    SCOPED_TRACE(layer.name);
    ASSERT_NO_FATAL_FAILURE(walkLayer(layer));
  }
}


// The words a reader can reach, by the element that speaks them: every showing element's name,
// description and text.
QHash<const QObject*, QStringList> spokenWords(const std::vector<QAccessibleInterface*>& faces) {
  QHash<const QObject*, QStringList> out;
  for (QAccessibleInterface* f : faces) {
    if (!showing(f) || !f->object()) continue;
    QStringList& words = out[f->object()];
    words << f->text(QAccessible::Name).simplified() << f->text(QAccessible::Description).simplified();
    if (QAccessibleTextInterface* t = f->textInterface()) words << t->text(0, t->characterCount()).simplified();
    words.removeAll(QString());
  }
  return out;
}

// The texts a user sees under `area` (text items and fields): drawn through every ancestor, with
// words, and inside the window and every clipping or scrolling view around them.
std::vector<QQuickItem*> drawnTexts(QQuickItem* area) {
  std::vector<QQuickItem*> out;
  std::vector<QQuickItem*> pending{area};
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    if (!item->isVisible() || item->opacity() <= 0.01) continue;
    // A text field counts as a text (a read-only one is how a view draws selectable words); a
    // password's dots are no words.
    const bool isText = item->inherits("QQuickText") || item->inherits("QQuickTextEdit") ||
                        (item->inherits("QQuickTextInput") && item->property("echoMode").toInt() == 0);
    if (isText && !item->property("text").toString().simplified().isEmpty()) {
      QRectF seen = AppHarness::sceneRect(item);
      seen = seen.intersected(QRectF(0, 0, item->window()->width(), item->window()->height()));
      for (const QQuickItem* up = item->parentItem(); up && !seen.isEmpty(); up = up->parentItem())
        if (up->clip() || up->inherits("QQuickFlickable")) seen = seen.intersected(AppHarness::sceneRect(up));
      bool opaque = true;
      for (const QQuickItem* up = item; up; up = up->parentItem()) opaque = opaque && up->opacity() > 0.01;
      // Words, not the icon font's glyphs; a part marked silent around it (an avatar) says none.
      const QString words = item->property("text").toString();
      const bool glyphs = std::all_of(words.begin(), words.end(), [](QChar c) { return c.isSpace() || c.category() == QChar::Other_PrivateUse; });
      // Only up to the nearest element around it: a card marked ignored for itself silences none.
      bool silenced = false;
      for (QQuickItem* up = item->parentItem(); up && !silenced; up = up->parentItem()) {
        const QObject* attached = nullptr;
        for (const QObject* c : up->children())
          if (c->inherits("QQuickAccessibleAttached")) attached = c;
        silenced = attached && attached->property("ignored").toBool();
        const QAccessibleInterface* f = QAccessible::queryAccessibleInterface(up);
        if (f && f->role() != QAccessible::NoRole && f->role() != QAccessible::Client) break;
      }
      if (seen.width() > 1 && seen.height() > 1 && opaque && !glyphs && !silenced) out.push_back(item);
    }
    const auto kids = item->childItems();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.push_back(*it);
  }
  return out;
}

// The texts drawn under `area` that the tree of its window does not read, as a text of its own
// or in the name or description of the element it belongs to (an element around it, not words
// alike elsewhere), as drawn; each with where it is.
QStringList unreadTexts(const AppHarness& a, QQuickItem* area) {
  QStringList missing;
  const auto spoken = spokenWords(walk(*area->window()));
  for (QQuickItem* text : drawnTexts(area)) {
    const QString words = text->property("text").toString().simplified();
    const auto says = [&](const QStringList& said) {
      return std::any_of(said.begin(), said.end(), [&](const QString& s) { return s.contains(words); });
    };
    bool read = false;
    for (QQuickItem* up = text; up && !read; up = up->parentItem()) {
      read = says(spoken.value(up));
      // A part named by the words (a setting's row) leaves them to the control inside it.
      QAccessibleInterface* part = up == text ? nullptr : QAccessible::queryAccessibleInterface(up);
      if (read || !part || !says({part->text(QAccessible::Name)})) continue;
      for (auto it = spoken.begin(); it != spoken.end() && !read; ++it) read = AppHarness::isWithin(it.key(), up) && says(it.value());
    }
    if (!read) missing << QStringLiteral("\"") + words + QStringLiteral("\" ") + a.describe(text);
  }
  return missing;
}

// Each layer: every text the view draws is read in the tree.
TEST_F(PanelTree, EveryTextOfEachLayerIsReadInTheTree) {
  for (const Layer& layer : layers()) {
    SCOPED_TRACE(layer.name);
    ASSERT_NO_FATAL_FAILURE(open(layer));
    ASSERT_TRUE(app->waitForStill());
    // The conversation is a part of the home, not a layer of the host.
    QQuickItem* area = layer.kind && layer.kind != Kind::conversation ? app->topLayerArea() : app->home();
    ASSERT_TRUE(area);
    QStringList missing;
    app->waitFor([&] { return (missing = unreadTexts(*app, area)).isEmpty(); }, std::chrono::seconds(3));
    EXPECT_TRUE(missing.isEmpty()) << "drawn but not read:\n" << missing.join(QLatin1Char('\n')).toStdString() << "\nin\n"
                                   << tree(faces()).toStdString();
    ASSERT_NO_FATAL_FAILURE(close(layer));
  }
}

// Each step of the first run, in the app's own first-run window over a service that answers as
// for a new user: every text the step draws is read in the window's tree.
TEST_F(PanelTree, EveryTextOfEachFirstRunStepIsReadInTheTree) {
  using Step = surfaces::OnboardingStep;
  vorn::testing::ScriptedAPIClient service;
  auto first = app->showFirstRunAtRest(service);
  ASSERT_TRUE(first);
  surfaces::OnboardingModel& model = first->model();
  QQuickItem* content = first->window()->contentItem();
  struct Case {
    const char* name;
    Step step;
    std::function<void(surfaces::OnboardingModel&)> given;  // what the step has heard, if anything
  };
  const Case cases[] = {
      {"the splash", Step::splash, {}},
      {"the welcome", Step::welcome, {}},
      {"the connections", Step::connect,
       [](surfaces::OnboardingModel& m) {
         m.googleConnected.set(true);
         m.accountEmail.set(std::string("ada@example.com"));
         m.calendarConnected.set(false);
       }},
      {"the WhatsApp link", Step::whatsapp, {}},
      {"the people, waiting", Step::people, {}},
      {"the people, listed", Step::people,
       [](surfaces::OnboardingModel& m) { AppHarness::listFirstRunPeople(m, {"Ada Lovelace", "Grace Hopper", "Alan Turing"}, {"grace"}); }},
      {"the notifications", Step::notify, {}},
      {"the end", Step::done, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model.step.set(c.step);
    if (c.given) c.given(model);
    model.changed.emit();
    // Once the step shows at rest, the one before it gone.
    ASSERT_TRUE(app->waitFor([&] {
      auto steps = app->findAll(QStringLiteral("stepContent"), content);
      std::erase_if(steps, [](QQuickItem* s) { return !s->isVisible(); });
      return !steps.empty() && std::all_of(steps.begin(), steps.end(), [](QQuickItem* s) { return AppHarness::shown(s); });
    })) << app->tree(content).toStdString();
    QStringList missing;
    app->waitFor([&] { return (missing = unreadTexts(*app, content)).isEmpty(); }, std::chrono::seconds(3));
    EXPECT_TRUE(missing.isEmpty()) << "drawn but not read:\n" << missing.join(QLatin1Char('\n')).toStdString() << "\nin\n"
                                   << tree(walk(*first->window())).toStdString();
  }
  first.reset();
}

// Each control's action, invoked through its interface, does what the control does, and its
// states follow: a card opens and closes by its named actions, a tab switches, a switch, the
// people star and a meeting answer turn, the number menu (a named menu) marks its current entry.
TEST_F(PanelAccess, EachControlsActionDoesWhatTheControlDoes) {
  struct Case {
    const char* name;
    std::function<void(AppHarness&)> open;  // what brings the control up, if anything
    Role role;
    const char* control;
    const char* action;                     // none: the state alone is checked
    // Holds once the action has done its work: over the control as it now shows (null when it
    // no longer does) and the request log from before it.
    std::function<bool(PanelAccess&, QAccessibleInterface*, std::size_t mark)> done;
  };
  const auto top = [](Kind kind) {
    return [kind](PanelAccess& t, QAccessibleInterface*, std::size_t) { return t.harness().topKind() == kind; };
  };
  const auto turned = [](bool was) {
    return [was](PanelAccess&, QAccessibleInterface* f, std::size_t) { return f && f->state().checked != was; };
  };
  const auto settingsPage = [](const char* page) {
    return [page](AppHarness& a) {
      a.tap(a.find(QStringLiteral("settingsButton")));
      ASSERT_TRUE(a.waitForTop(Kind::settings));
      a.tap(a.waitForText(QString::fromUtf8(page), a.topLayerArea()));
    };
  };
  const Case cases[] = {
      {"a loop card opens by its press", {}, QAccessible::Button, "Share the launch outline, Theo · Due tonight", "Press",
       top(Kind::itemCard)},
      {"a loop card's Later opens that card at its times", {}, QAccessible::Button,
       "Offer times for the tester call, Jonas · Next week", "Later", [](PanelAccess& t, QAccessibleInterface*, std::size_t) {
         return t.harness().topKind() == Kind::itemCard && t.face(QAccessible::Dialog, QStringLiteral("Offer times for the tester call")) &&
                t.face(QAccessible::Button, QStringLiteral("Cancel"));
       }},
      {"a loop card's Done closes its loop", {}, QAccessible::Button,
       "Tell Rosa where to ship the frames, Rosa · The frames are ready Thursday", "Done",
       [](PanelAccess& t, QAccessibleInterface*, std::size_t mark) { return !t.harness().requestsSince(mark, "/loops/").empty(); }},
      {"a tab switches the list", {}, QAccessible::PageTab, "Waiting 3", "Press",
       [](PanelAccess&, QAccessibleInterface* f, std::size_t) { return f && f->state().selected; }},
      {"a settings switch turns", settingsPage("Notifications"), QAccessible::CheckBox, "Only when it's urgent", "Press", {}},
      {"the sound choice is one choice", settingsPage("Notifications"), QAccessible::RadioButton, "Sound", "Press", {}},
      {"the people star turns", [](AppHarness& a) { a.tap(a.find(QStringLiteral("contactsButton"))); }, QAccessible::CheckBox,
       "Important, Rosa Okafor", "Toggle", {}},
      {"a meeting answer is chosen", [](AppHarness& a) { tapText(a, "Call with Northwind"); }, QAccessible::RadioButton, "Maybe",
       "Press", {}},
      {"the number menu marks the shown number", [](AppHarness& a) { a.tap(a.find(QStringLiteral("sourceFaces"))); },
       QAccessible::MenuItem, "Personal", nullptr, [](PanelAccess& t, QAccessibleInterface* f, std::size_t) {
         return f && f->state().checkable && f->state().checked && t.inANamedMenu(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.open) {
      ASSERT_NO_FATAL_FAILURE(c.open(*app));
    }
    QAccessibleInterface* f = waitForFace(c.role, QString::fromUtf8(c.control));
    ASSERT_TRUE(f) << "no showing " << roleName(c.role).toStdString() << " \"" << c.control << "\" in\n" << tree(faces()).toStdString();
    EXPECT_FALSE(f->state().disabled) << describe(f).toStdString();
    const auto mark = app->requestMark();
    const bool was = f->state().checked;
    if (c.action) {
      ASSERT_TRUE(actionsOf(f).contains(QString::fromUtf8(c.action))) << describe(f).toStdString();
      f->actionInterface()->doAction(QString::fromUtf8(c.action));
    }
    const auto done = c.done ? c.done : turned(was);
    // The control is found again at each look: a list may make its row anew.
    EXPECT_TRUE(app->waitFor([&] { return done(*this, face(c.role, QString::fromUtf8(c.control)), mark); }))
        << "after " << (c.action ? c.action : "nothing") << ":\n" << tree(faces()).toStdString();
    ASSERT_TRUE(app->escapeToHome());
  }
}

// Every tab bar and choice: the focus rests on its chosen entry, an element of its own (a page tab,
// or a radio button of a choice, named, selected and focused, in its named list or group), and
// each arrow moves the focus and the choice together.
TEST_F(PanelAccess, EachArrowOnATabBarFocusesANamedSelectedTab) {
  struct Case {
    const char* name;
    std::function<void(AppHarness&)> open;  // none: the home's
    const char* bar;                        // the bar's object name; none: the layer's one of `type`
    const char* type;
    Role role;   // of each entry
    Role group;  // of the list or group around them
  };
  const auto settingsPage = [](const char* page) {
    return [page](AppHarness& a) {
      a.tap(a.find(QStringLiteral("settingsButton")));
      ASSERT_TRUE(a.waitForTop(Kind::settings));
      if (page) a.tap(a.waitForText(QString::fromUtf8(page), a.topLayerArea()));
    };
  };
  const Case cases[] = {
      {"the loops tabs", {}, nullptr, "SegmentedTabs", QAccessible::PageTab, QAccessible::PageTabList},
      {"the settings tabs", settingsPage(nullptr), "tabs", nullptr, QAccessible::PageTab, QAccessible::PageTabList},
      {"the sound choice", settingsPage("Notifications"), nullptr, "IconChoice", QAccessible::RadioButton, QAccessible::Grouping},
      {"a person's importance",
       [](AppHarness& a) {
         a.tap(a.find(QStringLiteral("contactsButton")));
         ASSERT_TRUE(a.waitForTop(Kind::contacts));
         tapText(a, "Rosa Okafor");
         ASSERT_TRUE(a.waitForText(QStringLiteral("About Rosa Okafor"), a.topLayerArea()));
       },
       nullptr, "SegmentedTabs", QAccessible::RadioButton, QAccessible::Grouping},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.open) {
      ASSERT_NO_FATAL_FAILURE(c.open(*app));
    }
    ASSERT_TRUE(app->waitForStill());
    QQuickItem* within = c.open ? app->topLayerArea() : app->home();
    QPointer<QQuickItem> bar;
    if (c.bar) {
      bar = app->waitForItem(QString::fromUtf8(c.bar), within);
    } else {
      app->waitFor([&] {
        const auto bars = app->findType(QString::fromUtf8(c.type), within);
        if (!bars.empty()) bar = bars.front();
        return bar != nullptr;
      });
    }
    ASSERT_TRUE(bar) << app->tree(within).toStdString();
    // Tab into it: its one stop.
    std::function<QQuickItem*(QQuickItem*)> stopIn = [&](QQuickItem* item) -> QQuickItem* {
      if (item->activeFocusOnTab()) return item;
      for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = child->isVisible() ? stopIn(child) : nullptr) return found;
      return nullptr;
    };
    QQuickItem* stop = stopIn(bar);
    (stop ? stop : bar.data())->forceActiveFocus(Qt::TabFocusReason);
    for (int step = 0; step < 4; ++step) {
      SCOPED_TRACE(step);
      QString seen;
      EXPECT_TRUE(app->waitFor([&] {
        QQuickItem* focused = app->focusItem();
        QAccessibleInterface* f = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
        seen = f ? describe(f) : QStringLiteral("(no element) ") + app->describe(focused);
        QAccessibleInterface* up = f ? f->parent() : nullptr;
        if (up) seen += QStringLiteral(" in ") + describe(up);
        return f && bar && bar->isAncestorOf(focused) && f->role() == c.role && !f->text(QAccessible::Name).isEmpty() &&
               f->state().selected && f->state().focused && showing(f) && up && up->indexOfChild(f) >= 0 && up->role() == c.group &&
               !up->text(QAccessible::Name).isEmpty();
      })) << "the focus is on " << seen.toStdString();
      const QVariant was = bar->property("selection");
      app->key(Qt::Key_Right);
      EXPECT_TRUE(app->waitFor([&] { return bar && bar->property("selection") != was; }));
      ASSERT_TRUE(app->waitForStill());
    }
    ASSERT_TRUE(app->escapeToHome());
  }
}

// A toast is an alert named with its words.
TEST_F(PanelAccess, AToastIsAnAlertNamedWithItsWords) {
  QAccessibleInterface* card = waitForFace(QAccessible::Button, QStringLiteral("Tell Rosa where to ship the frames, Rosa · The frames are ready Thursday"));
  ASSERT_TRUE(card) << tree(faces()).toStdString();
  card->actionInterface()->doAction(QStringLiteral("Done"));
  QAccessibleInterface* alert = nullptr;
  EXPECT_TRUE(app->waitFor([&] {
    alert = nullptr;
    for (QAccessibleInterface* f : faces())
      if (showing(f) && inAToast(f->object()) && f->role() == QAccessible::AlertMessage &&
          f->text(QAccessible::Name).startsWith(QStringLiteral("Marked done")))
        alert = f;
    return alert != nullptr;
  })) << tree(faces()).toStdString();
  // Its Undo stays in reach.
  EXPECT_TRUE(waitForFace(QAccessible::Button, QStringLiteral("Undo"))) << tree(faces()).toStdString();
}

// Where the keyboard rests after each move is an element a screen reader names and sees.
QString focusProblem(AppHarness& a) {
  QQuickItem* focused = a.focusItem();
  QAccessibleInterface* f = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
  if (!f) return QStringLiteral("no element has the focus: ") + a.describe(focused);
  if (f->text(QAccessible::Name).trimmed().isEmpty() || !showing(f) || f->role() == QAccessible::Client)
    return QStringLiteral("the focus rests on ") + describe(f) + QLatin1Char(' ') + a.describe(focused);
  return {};
}

// Each layer opens with the keyboard on something a screen reader names and sees.
TEST_F(PanelTree, EachLayerOpensWithTheFocusOnANamedShowingElement) {
  for (const Layer& layer : layers()) {
    if (!layer.open) continue;
    SCOPED_TRACE(layer.name);
    ASSERT_NO_FATAL_FAILURE(open(layer));
    ASSERT_TRUE(app->waitForStill());
    QString problem;
    EXPECT_TRUE(app->waitFor([&] { return (problem = focusProblem(*app)).isEmpty(); }, std::chrono::seconds(3))) << problem.toStdString();
    ASSERT_NO_FATAL_FAILURE(close(layer));
  }
}

// Left and Right on a calendar row change the day and keep the keyboard on the calendar,
// named by the day it shows.
TEST_F(PanelAccess, TheCalendarsDayKeysKeepTheFocusOnTheNamedCalendar) {
  QQuickItem* calendar = app->find(QStringLiteral("calendarColumn"));
  ASSERT_TRUE(calendar);
  for (const int key : {Qt::Key_Right, Qt::Key_Left}) {
    SCOPED_TRACE(key == Qt::Key_Right ? "Right" : "Left");
    const auto rows = app->findType(QStringLiteral("AgendaEventRow"), calendar);
    ASSERT_FALSE(rows.empty()) << app->tree(calendar).toStdString();
    rows.front()->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(app->waitForStill());
    app->key(key);
    ASSERT_TRUE(app->waitForStill());
    QString problem;
    EXPECT_TRUE(app->waitFor([&] {
      problem = focusProblem(*app);
      return problem.isEmpty() && calendar->isAncestorOf(app->focusItem());
    })) << problem.toStdString() << " / " << app->describe(app->focusItem()).toStdString();
  }
}

// After a question is sent from the home, the conversation's composer holds the keyboard: the
// next key typed lands in it.
TEST_F(PanelAccess, AfterAQuestionFromTheHomeTheComposerHoldsTheKeyboard) {
  ASSERT_TRUE(app->askFromTheHome(QStringLiteral("What should I do first today")));
  ASSERT_TRUE(app->waitForTop(Kind::conversation));
  ASSERT_TRUE(app->waitForStill());
  QQuickItem* composer = app->find(QStringLiteral("composer"));
  ASSERT_TRUE(composer);
  QString problem;
  EXPECT_TRUE(app->waitFor([&] {
    problem = focusProblem(*app);
    return problem.isEmpty() && composer->isAncestorOf(app->focusItem());
  })) << problem.toStdString() << " / " << app->describe(app->focusItem()).toStdString();
  QPointer<QQuickItem> edit = app->find(QStringLiteral("askEdit"), composer);
  ASSERT_TRUE(edit);
  app->type(QStringLiteral("x"));
  EXPECT_TRUE(app->waitFor([&] { return edit && edit->property("text").toString() == QStringLiteral("x"); }))
      << "typed into " << app->describe(app->focusItem()).toStdString();
}

// The focus events a screen reader hears while it lives: the objects each was for, in order.
class HeardFocus {
 public:
  HeardFocus() {
    heard().clear();
    before() = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
      if (event->type() == QAccessible::Focus) heard().emplace_back(event->object());
      if (before()) before()(event);
    });
  }
  ~HeardFocus() { QAccessible::installUpdateHandler(before()); }
  HeardFocus(const HeardFocus&) = delete;
  HeardFocus& operator=(const HeardFocus&) = delete;
  bool of(const QObject* object) const {
    return object && std::any_of(heard().begin(), heard().end(), [&](const QPointer<QObject>& o) { return o == object; });
  }

 private:
  static std::vector<QPointer<QObject>>& heard() {
    static std::vector<QPointer<QObject>> list;
    return list;
  }
  static QAccessible::UpdateHandler& before() {
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
  }
};

// The three keyboard ways of marking a loop card done.
enum class DoneBy { key, check, openCard };
struct DoneWay {
  const char* name;
  DoneBy by;
};
const DoneWay doneWays[] = {
    {"d on the card", DoneBy::key}, {"Space on its check", DoneBy::check}, {"Space on Done in its open card", DoneBy::openCard}};

// Puts the keyboard where `by` presses Done for `card` (the card, its check, or Done in the card
// opened with Return); null, with a failure, if that is not found.
QQuickItem* focusDone(AppHarness& app, QQuickItem* card, DoneBy by) {
  QQuickItem* target = card;
  card->forceActiveFocus(Qt::TabFocusReason);
  if (by == DoneBy::check) target = app.find(QStringLiteral("doneCheck"), card);
  if (by == DoneBy::openCard) {
    if (!app.waitForStill()) ADD_FAILURE() << "the panel did not settle before Return";
    app.key(Qt::Key_Return);
    if (!app.waitForTop(Kind::itemCard) || !app.waitForStill()) ADD_FAILURE() << "the card did not open";
    target = AppHarness::ancestorOfType(app.waitForText(QStringLiteral("Done"), app.topLayerArea()), QStringLiteral("VornButton"));
  }
  if (!target) {
    ADD_FAILURE() << "no Done to press: " << app.tree().toStdString();
    return nullptr;
  }
  target->forceActiveFocus(Qt::TabFocusReason);
  if (!app.waitForStill()) ADD_FAILURE() << "the panel did not settle on Done";
  return target;
}

// Presses the Done that focusDone put the keyboard on.
void pressDone(AppHarness& app, DoneBy by) {
  if (by == DoneBy::key)
    app.type(QStringLiteral("d"));
  else
    app.key(Qt::Key_Space);
}

// A loop card done from the keyboard (d on the card, Space on its check) hands the keyboard to
// the next card as it leaves: named, showing, and told to a screen reader with a focus event.
TEST_F(PanelAccess, AfterAKeyboardDoneTheNextCardHoldsTheFocusAndSaysSo) {
  // Focus events are sent only while accessibility is active (on the accessibility bus).
  ASSERT_TRUE(QAccessible::isActive()) << "accessibility is not active: run on the accessibility bus (on_a11y_bus.sh)";
  for (const DoneWay& way : doneWays) {
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(app->waitForStill());
    QQuickItem* list = app->find(QStringLiteral("loopCards"));
    ASSERT_TRUE(list);
    // Once the card done before has left.
    std::vector<QQuickItem*> cards;
    ASSERT_TRUE(app->waitFor([&] {
      cards = app->findType(QStringLiteral("LoopCard"), list);
      return cards.size() >= 2 && std::all_of(cards.begin(), cards.end(), [](QQuickItem* c) { return AppHarness::shown(c); });
    })) << app->tree(list).toStdString();
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    const QString next = QAccessible::queryAccessibleInterface(cards[1])->text(QAccessible::Name);
    const QPointer<QQuickItem> done = cards[0];
    ASSERT_TRUE(focusDone(*app, cards[0], way.by));
    const HeardFocus heard;
    pressDone(*app, way.by);
    const auto onNext = [&] {
      QQuickItem* focused = app->focusItem();
      return focusProblem(*app).isEmpty() && AppHarness::isType(focused, QStringLiteral("LoopCard")) &&
             QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name) == next;
    };
    EXPECT_TRUE(app->waitFor([&] { return onNext() && heard.of(app->focusItem()); }))
        << focusProblem(*app).toStdString() << " / the focus is on " << app->describe(app->focusItem()).toStdString()
        << (heard.of(app->focusItem()) ? "" : " (no focus event for it)") << ", not on \"" << next.toStdString() << "\"";
    // It stays there once the done card has gone.
    ASSERT_TRUE(app->waitFor([&] { return !done || !done->isVisible(); })) << app->tree(list).toStdString();
    ASSERT_TRUE(app->waitForStill());
    EXPECT_TRUE(onNext()) << "the focus went on to " << app->describe(app->focusItem()).toStdString();
  }
}

// The last card of a tab done from the keyboard leaves no card to take the keyboard: the home's
// ask field takes it, named, showing and told with a focus event, and the next key typed lands
// in it. Each way on a tab of its own, its other cards done first.
TEST_F(PanelAccess, AfterAKeyboardDoneOfTheLastCardTheAskFieldHoldsTheFocusAndSaysSo) {
  // Each way on its own tab, named by its label and its count ("Waiting 3").
  const char* const tabs[] = {"Later", "Waiting", "Up to you"};
  ASSERT_TRUE(QAccessible::isActive()) << "accessibility is not active: run on the accessibility bus (on_a11y_bus.sh)";
  QQuickItem* list = app->find(QStringLiteral("loopCards"));
  ASSERT_TRUE(list);
  const auto shownCards = [&] {
    auto cards = app->findType(QStringLiteral("LoopCard"), list);
    std::erase_if(cards, [](QQuickItem* c) { return !AppHarness::shown(c); });
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return cards;
  };
  // The tab labelled `label` and the count its name gives (-1 without one).
  const auto tabOf = [&](const QString& label) -> std::pair<QAccessibleInterface*, int> {
    for (QAccessibleInterface* f : faces()) {
      const QString name = f->text(QAccessible::Name);
      if (f->role() == QAccessible::PageTab && name.startsWith(label + QLatin1Char(' '))) {
        bool number = false;
        const int count = name.mid(label.size() + 1).toInt(&number);
        return {f, number ? count : -1};
      }
    }
    return {nullptr, -1};
  };
  static_assert(std::size(tabs) == std::size(doneWays));
  for (std::size_t w = 0; w < std::size(doneWays); ++w) {
    const DoneWay& way = doneWays[w];
    const QString label = QString::fromUtf8(tabs[w]);
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(app->waitForStill());
    ASSERT_TRUE(app->waitFor([&] { return tabOf(label).first; })) << tree(faces()).toStdString();
    tabOf(label).first->actionInterface()->doAction(QStringLiteral("Press"));
    ASSERT_TRUE(app->waitFor([&] {
      QAccessibleInterface* t = tabOf(label).first;
      return t && t->state().selected;
    }));
    ASSERT_TRUE(app->waitForStill());
    // The tab's other cards done, each by d, until its count says one is left (the cards shown
    // mid-change can be fewer than the tab holds).
    std::vector<QQuickItem*> cards;
    for (int left = 0; left < 16 && tabOf(label).second > 1; ++left) {
      const int before = tabOf(label).second;
      ASSERT_TRUE(app->waitFor([&] {
        cards = shownCards();
        return !cards.empty() && app->still();
      })) << app->tree(list).toStdString();
      const QPointer<QQuickItem> done = cards.front();
      done->forceActiveFocus(Qt::TabFocusReason);
      app->type(QStringLiteral("d"));
      ASSERT_TRUE(app->waitFor([&] { return (!done || !AppHarness::shown(done)) && tabOf(label).second == before - 1; }))
          << app->tree(list).toStdString();
    }
    ASSERT_EQ(tabOf(label).second, 1) << tree(faces()).toStdString();
    ASSERT_TRUE(app->waitFor([&] {
      cards = shownCards();
      return cards.size() == 1 && app->still();
    })) << app->tree(list).toStdString();
    const QPointer<QQuickItem> last = cards.front();
    ASSERT_TRUE(focusDone(*app, last, way.by));
    const HeardFocus heard;
    pressDone(*app, way.by);
    const auto onAsk = [&] {
      QQuickItem* focused = app->focusItem();
      const auto bars = app->findAll(QStringLiteral("homeAskBar"));
      return focusProblem(*app).isEmpty() && !bars.empty() && bars.front()->isAncestorOf(focused) &&
             focused->objectName() == QLatin1String("askEdit");
    };
    EXPECT_TRUE(app->waitFor([&] { return !last && onAsk() && heard.of(app->focusItem()); }))
        << focusProblem(*app).toStdString() << " / the focus is on " << app->describe(app->focusItem()).toStdString()
        << (heard.of(app->focusItem()) ? "" : " (no focus event for it)") << (last ? ", the card still listed" : "");
    ASSERT_TRUE(app->waitForStill());
    ASSERT_TRUE(onAsk()) << "the focus went on to " << app->describe(app->focusItem()).toStdString();
    const QPointer<QQuickItem> field = app->focusItem();
    app->type(QStringLiteral("x"));
    EXPECT_TRUE(app->waitFor([&] { return field && field->property("text").toString() == QStringLiteral("x"); }))
        << "typed into " << app->describe(app->focusItem()).toStdString();
    app->key(Qt::Key_Backspace);
    ASSERT_TRUE(app->waitFor([&] { return field && field->property("text").toString().isEmpty(); }));
  }
}

// A menu opens with its marked entry focused, and Up and Down move the focus between entries.
TEST_F(PanelAccess, AMenuOpensOnItsMarkedEntryAndTheArrowsMoveThroughIt) {
  app->tap(app->find(QStringLiteral("sourceFaces")));
  const auto focusedEntry = [&]() -> QAccessibleInterface* {
    QQuickItem* focused = app->focusItem();
    QAccessibleInterface* f = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    return f && f->role() == QAccessible::MenuItem && showing(f) && f->state().focused && inANamedMenu(f) ? f : nullptr;
  };
  QString first;
  ASSERT_TRUE(app->waitFor([&] {
    QAccessibleInterface* f = focusedEntry();
    if (f) first = f->text(QAccessible::Name);
    return f && f->state().checked;
  })) << "the menu opened with the focus on " << app->describe(app->focusItem()).toStdString() << "\n" << tree(faces()).toStdString();
  app->key(Qt::Key_Down);
  QString second;
  EXPECT_TRUE(app->waitFor([&] {
    QAccessibleInterface* f = focusedEntry();
    if (f) second = f->text(QAccessible::Name);
    return f && second != first;
  })) << "Down left the focus on " << app->describe(app->focusItem()).toStdString();
  app->key(Qt::Key_Up);
  EXPECT_TRUE(app->waitFor([&] {
    QAccessibleInterface* f = focusedEntry();
    return f && f->text(QAccessible::Name) == first;
  })) << "Up left the focus on " << app->describe(app->focusItem()).toStdString();
  app->key(Qt::Key_Escape);
}

// A loop card is one element: its named actions the card's, no children but the buttons Tab
// reaches inside it.
TEST_F(PanelAccess, ALoopCardIsOneElementWithTheCardsActions) {
  QAccessibleInterface* card = waitForFace(QAccessible::Button, QStringLiteral("Confirm the build review, Maya asked for 12 PM today"));
  ASSERT_TRUE(card) << tree(faces()).toStdString();
  for (int i = 0; i < card->childCount(); ++i) {
    QAccessibleInterface* child = card->child(i);
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->role() == QAccessible::Button && child->state().focusable) << describe(child).toStdString();
  }
  EXPECT_EQ(actionsOf(card), (QStringList{QStringLiteral("Press"), QStringLiteral("Done"), QStringLiteral("Later"), QStringLiteral("Dismiss")}));
  EXPECT_TRUE(card->state().focusable);
  EXPECT_FALSE(card->rect().isEmpty());
}

// Under every layer and under the tour, the home's ask field, out of the tree's walk, reports
// itself neither showing nor enabled to a screen reader that still holds it (it had the focus).
TEST_F(PanelAccess, UnderEachLayerAndTheTourTheHomesAskFieldIsNeitherShowingNorEnabled) {
  const auto askField = [&]() -> QAccessibleInterface* {
    const auto bars = app->findAll(QStringLiteral("homeAskBar"));
    const auto edits = bars.empty() ? std::vector<QQuickItem*>{} : app->findAll(QStringLiteral("askEdit"), bars.front());
    return edits.empty() ? nullptr : QAccessible::queryAccessibleInterface(edits.front());
  };
  QAccessibleInterface* field = askField();
  ASSERT_TRUE(field);
  ASSERT_TRUE(showing(field) && !field->state().disabled) << describe(field).toStdString();
  const auto outOfReach = [&](const char* under) {
    QAccessibleInterface* f = askField();
    ASSERT_TRUE(f);
    EXPECT_TRUE(app->waitFor([&] { return f->state().invisible && f->state().disabled; }, 3s))
        << "under " << under << ": " << describe(f).toStdString();
  };
  for (const Layer& layer : layers()) {
    if (!layer.open || layer.kind == Kind::conversation) continue;
    SCOPED_TRACE(layer.name);
    ASSERT_NO_FATAL_FAILURE(open(layer));
    ASSERT_TRUE(app->waitForStill());
    outOfReach(layer.name);
    ASSERT_NO_FATAL_FAILURE(close(layer));
  }
  app->tap(app->find(QStringLiteral("settingsButton")));
  ASSERT_TRUE(app->waitForTop(Kind::settings));
  app->tap(app->waitForText(QStringLiteral("Take the tour"), app->topLayerArea()));
  ASSERT_TRUE(app->waitFor([&] { return app->find(QStringLiteral("guideShade")) != nullptr && app->layers().empty(); }));
  ASSERT_TRUE(app->waitForStill());
  outOfReach("the tour");
}

// Under a card, a control of the home neither shows nor acts when pressed through the tree.
TEST_F(PanelAccess, ACoveredControlTakesNoAction) {
  QAccessibleInterface* settings = waitForFace(QAccessible::Button, QStringLiteral("Settings"));
  ASSERT_TRUE(settings);
  tapText(*app, "Share the launch outline");
  ASSERT_TRUE(app->waitForTop(Kind::itemCard));
  EXPECT_TRUE(settings->state().invisible) << describe(settings).toStdString();
  settings->actionInterface()->doAction(QStringLiteral("Press"));
  app->idle(std::chrono::milliseconds(300));
  EXPECT_EQ(app->topKind(), Kind::itemCard);
  EXPECT_EQ(app->layers().size(), 1u);
}

// An answer is read in the tree while it streams and once it is done, with its actions.
TEST_F(PanelAccess, AnAnswerIsReadWhileItStreamsAndWhenDone) {
  ASSERT_TRUE(app->askFromTheHome(QStringLiteral("What should I do first today")));
  ASSERT_TRUE(app->waitForTop(Kind::conversation));
  const auto& chat = app->model().stores().chat();
  const auto answerFace = [&]() -> QAccessibleInterface* {
    QAccessibleInterface* last = nullptr;
    for (QAccessibleInterface* f : faces())
      if (f->role() == QAccessible::StaticText && showing(f) && f->object() && f->object()->objectName() == QStringLiteral("answer"))
        last = f;
    return last;
  };
  const auto answering = [&] { return !chat.turns.get().empty() && chat.turns.get().back().isAnswering; };
  bool readWhileStreaming = false;
  ASSERT_TRUE(app->waitFor([&] {
    QAccessibleInterface* f = answerFace();
    if (f && answering() && !f->text(QAccessible::Name).isEmpty()) readWhileStreaming = true;
    return !answering() && f && !f->text(QAccessible::Name).isEmpty();
  }, std::chrono::seconds(30))) << tree(faces()).toStdString();
  const QString spoken = answerFace()->text(QAccessible::Name);
  EXPECT_EQ(spoken.simplified(), QString::fromStdString(chat.turns.get().back().text).simplified());
  if (!readWhileStreaming) std::cerr << "the answer ended before it was read while streaming\n";
  // Its rating, as every rated answer's (one of several in the conversation): a toggle.
  EXPECT_TRUE(app->waitFor([&] {
    for (QAccessibleInterface* f : faces())
      if (f->role() == QAccessible::CheckBox && showing(f) && f->text(QAccessible::Name) == QStringLiteral("Good answer")) return true;
    return false;
  })) << tree(faces()).toStdString();
}

// Every kind of row with buttons inside: each button Tab reaches inside a row (shown once the
// keyboard is on the row) is a child of the row's element, which lists it at its index, so a
// reader's review finds it where it is.
TEST_F(PanelAccess, EachButtonInsideARowIsAChildOfTheRow) {
  struct Case {
    const char* name;
    std::function<void(AppHarness&)> open;  // none: the home's
    const char* row;                        // the row's type
  };
  const auto sheet = [](AppHarness& a) {
    a.tap(a.waitForText(QStringLiteral("See all")));
    ASSERT_TRUE(a.waitForTop(Kind::listSheet));
  };
  const auto doneToday = [](AppHarness& a) {
    const auto buttons = a.findType(QStringLiteral("DoneTodayButton"));
    ASSERT_EQ(buttons.size(), 1u) << a.tree().toStdString();
    a.tap(buttons.front());
    ASSERT_TRUE(a.waitForTop(Kind::listSheet));
  };
  const Case cases[] = {
      {"a loop card", {}, "LoopCard"},
      {"a reminder row", {}, "ReminderAgendaRow"},
      {"the next reminder", {}, "ReminderNextCard"},
      {"a reminder of the sheet", sheet, "ReminderDetailRow"},
      {"a loop done today", doneToday, "ItemListRow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* within = openedArea(c.open);
    ASSERT_TRUE(within);
    std::vector<QQuickItem*> rows = app->findType(QString::fromUtf8(c.row), within);
    std::erase_if(rows, [](QQuickItem* r) { return !AppHarness::shown(r) || !r->activeFocusOnTab(); });
    ASSERT_FALSE(rows.empty()) << app->tree(within).toStdString();
    // The stops inside the first row that has some once the keyboard is on it, past any row
    // inside it.
    QPointer<QQuickItem> row;
    std::vector<QPointer<QQuickItem>> stops;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
      for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || AppHarness::isType(child, QStringLiteral("RowItem"))) continue;
        if (child->activeFocusOnTab() && child->isEnabled()) stops.emplace_back(child);
        collect(child);
      }
    };
    for (QQuickItem* candidate : rows) {
      if (!stops.empty()) break;
      row = candidate;
      row->forceActiveFocus(Qt::TabFocusReason);
      ASSERT_TRUE(app->waitForStill());
      collect(row);
    }
    EXPECT_FALSE(stops.empty()) << "no button inside any " << c.row;
    for (const QPointer<QQuickItem>& stop : stops) {
      ASSERT_TRUE(stop && row);
      stop->forceActiveFocus(Qt::TabFocusReason);
      ASSERT_TRUE(app->waitForStill());
      // Focusing it warns of nothing (a binding that loops through the focus mark).
      EXPECT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
      app->clearProblems();
      QAccessibleInterface* f = QAccessible::queryAccessibleInterface(stop.data());
      ASSERT_TRUE(f) << app->describe(stop).toStdString();
      QAccessibleInterface* up = f->parent();
      const int index = up ? up->indexOfChild(f) : -1;
      EXPECT_TRUE(up && up->object() == row.data() && index >= 0 && up->child(index) == f)
          << describe(f).toStdString() << " has the parent " << (up ? describe(up).toStdString() : std::string("none"))
          << " at " << index << ", not its row " << app->describe(row).toStdString();
    }
    ASSERT_TRUE(app->escapeToHome());
  }
}

// What a screen reader is told as the panel changes, and where the keyboard rests after each
// step: the cases of the walk that hear the bus, in a group of their own (vorn_app_PanelReader) so
// that each group ends in its time on a loaded machine.
using PanelReader = PanelAccess;

// The events of one kind a screen reader hears while it lives: for each, the object it was for
// and what `take` read of its interface as it was told (nothing: an event of another kind).
template <class T>
class Heard {
 public:
  using Take = std::optional<T> (*)(QAccessibleEvent*);
  explicit Heard(Take take) {
    heard().clear();
    taken() = take;
    before() = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
      if (std::optional<T> value = taken()(event)) heard().emplace_back(event->object(), std::move(*value));
      if (before()) before()(event);
    });
  }
  ~Heard() { QAccessible::installUpdateHandler(before()); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  // What was told for `object`, in order.
  std::vector<T> of(const QObject* object) const {
    std::vector<T> out;
    for (const auto& [o, value] : heard())
      if (o && o == object) out.push_back(value);
    return out;
  }

 private:
  static std::vector<std::pair<QPointer<QObject>, T>>& heard() {
    static std::vector<std::pair<QPointer<QObject>, T>> list;
    return list;
  }
  static Take& taken() {
    static Take take = nullptr;
    return take;
  }
  static QAccessible::UpdateHandler& before() {
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
  }
};

// A change of checked state: the state the interface reports as it is told.
std::optional<bool> toldChecked(QAccessibleEvent* event) {
  if (event->type() != QAccessible::StateChanged || !static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked)
    return std::nullopt;
  QAccessibleInterface* f = event->accessibleInterface();
  return f && f->state().checked;
}

// A change of name or description: the words the interface then gives (its name, or its
// description).
std::optional<QString> toldWords(QAccessibleEvent* event) {
  const bool name = event->type() == QAccessible::NameChanged;
  if (!name && event->type() != QAccessible::DescriptionChanged) return std::nullopt;
  QAccessibleInterface* f = event->accessibleInterface();
  return f ? f->text(name ? QAccessible::Name : QAccessible::Description) : QString();
}

// Tab and Shift+Tab in the home's ask field turn its mode between plain asking and a message:
// each turn is told to a screen reader once, as a change of the field's words, with the new
// mode's, and the keyboard stays in the field.
TEST_F(PanelReader, EachModeTheAskFieldTurnsToIsToldOnce) {
  ASSERT_TRUE(QAccessible::isActive()) << "accessibility is not active: run on the accessibility bus (on_a11y_bus.sh)";
  const auto bars = app->findAll(QStringLiteral("homeAskBar"));
  ASSERT_FALSE(bars.empty());
  const QPointer<QQuickItem> edit = app->find(QStringLiteral("askEdit"), bars.front());
  ASSERT_TRUE(edit);
  edit->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(app->waitForStill());
  const auto moded = [&] { return AppHarness::shown(app->find(QStringLiteral("modeChip"), bars.front())); };
  ASSERT_FALSE(moded());
  struct Step {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool mode;          // a mode shows after it
    const char* words;  // what the reader is told
  };
  const Step steps[] = {
      {"Tab to a message", Qt::Key_Tab, Qt::NoModifier, true, "Message"},
      {"Tab back to asking", Qt::Key_Tab, Qt::NoModifier, false, "Ask Vorn anything"},
      {"Shift+Tab to a message", Qt::Key_Backtab, Qt::ShiftModifier, true, "Message"},
      {"Shift+Tab back to asking", Qt::Key_Backtab, Qt::ShiftModifier, false, "Ask Vorn anything"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const Heard<QString> heard(toldWords);
    app->key(step.key, step.modifiers);
    ASSERT_TRUE(app->waitFor([&] { return moded() == step.mode; }));
    ASSERT_TRUE(app->waitForStill());
    EXPECT_EQ(app->focusItem(), edit.data()) << "the keyboard went to " << app->describe(app->focusItem()).toStdString();
    const std::vector<QString> told = heard.of(edit);
    EXPECT_EQ(QStringList(told.begin(), told.end()).join(QStringLiteral(" / ")).toStdString(), step.words) << "told " << told.size() << " times";
  }
}

// The report sheet of a loop card, from the card's Report.
void openReport(AppHarness& a) {
  tapText(a, "Share the launch outline");
  ASSERT_TRUE(a.waitForTop(Kind::itemCard));
  for (QQuickItem* b : a.findType(QStringLiteral("VornButton"), a.topLayerArea()))
    if (b->property("title").toString() == QStringLiteral("Report")) a.tap(b);
  ASSERT_TRUE(a.waitForTop(Kind::report));
}

// A field's prompt is read once, as the field's description: the words drawn inside the field
// are no text of their own.
TEST_F(PanelAccess, AFieldsPromptIsReadOnceAsItsDescription) {
  ASSERT_NO_FATAL_FAILURE(openReport(*app));
  ASSERT_TRUE(app->waitForStill());
  const QString prompt = QStringLiteral("What did Vorn get wrong?");
  QStringList speakers;
  ASSERT_TRUE(app->waitFor([&] {
    speakers.clear();
    for (QAccessibleInterface* f : faces())
      if (showing(f) && (f->text(QAccessible::Name).contains(prompt) || f->text(QAccessible::Description).contains(prompt)))
        speakers << describe(f);
    return !speakers.isEmpty();
  })) << tree(faces()).toStdString();
  ASSERT_EQ(speakers.size(), 1) << speakers.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(speakers.front().startsWith(QStringLiteral("field "))) << speakers.front().toStdString();
}

void openSettingsPage(AppHarness& a, const char* page) {
  a.tap(a.find(QStringLiteral("settingsButton")));
  ASSERT_TRUE(a.waitForTop(Kind::settings));
  if (page) a.tap(a.waitForText(QString::fromUtf8(page), a.topLayerArea()));
}

// The words drawn in the row around a control: the texts of the nearest part around it that draws
// any past the control and the buttons beside it.
QStringList rowWordsAround(QQuickItem* control) {
  for (QQuickItem* up = control->parentItem(); up; up = up->parentItem()) {
    QStringList words;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
      if (!item->isVisible() || item == control || item->inherits("QQuickAbstractButton")) return;
      // A part marked silent (an avatar's initials) draws no words of the row.
      for (const QObject* c : item->children())
        if (c->inherits("QQuickAccessibleAttached") && c->property("ignored").toBool()) return;
      const QString text = item->inherits("QQuickText") ? item->property("text").toString().simplified() : QString();
      if (!text.isEmpty()) words << text;
      for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(up);
    if (!words.isEmpty()) return words;
  }
  return {};
}

// Every "More actions" menu of a list row in Settings (a number's, an account's, a calendar's)
// says which row it acts on: it is "More actions for" words of its own row, and no two menus
// are named alike.
TEST_F(PanelAccess, EachMoreActionsOfARowInSettingsNamesItsRow) {
  struct Case {
    const char* name;
    std::function<void(AppHarness&)> open;
    std::size_t menus;  // at least
  };
  // The sample has one number and one Google account, whose rows offer no menu: a second of
  // each beside them, once the page has read its own.
  const auto connections = [](AppHarness& a) {
    ASSERT_NO_FATAL_FAILURE(openSettingsPage(a, "Connections"));
    ASSERT_TRUE(a.waitForItem(QStringLiteral("googleAccount"), a.topLayerArea()));
    ASSERT_TRUE(a.waitForStill());
    auto& accounts = a.model().stores().accounts();
    auto numbers = accounts.numbers.get();
    auto google = accounts.google.get();
    ASSERT_EQ(numbers.size(), 1u);
    ASSERT_EQ(google.size(), 1u);
    api::WhatsAppAccount number = numbers.front();
    number.id = "wa-studio";
    number.isDefault = false;
    number.label = "Studio";
    numbers.push_back(number);
    api::CalendarAccount account = google.front();
    account.id = "google-studio";
    account.label = "Studio calendar";
    google.push_back(account);
    accounts.numbers.set(std::move(numbers));
    accounts.google.set(std::move(google));
  };
  const Case cases[] = {
      // Both numbers' menus and the second account's.
      {"the connections", connections, 3},
      {"an account's calendars",
       [](AppHarness& a) {
         ASSERT_NO_FATAL_FAILURE(openSettingsPage(a, "Connections"));
         QQuickItem* disclosure = nullptr;
         ASSERT_TRUE(a.waitFor([&] {
           const auto found = a.findType(QStringLiteral("QuietDisclosure"), a.topLayerArea());
           disclosure = found.empty() ? nullptr : found.front();
           return disclosure && AppHarness::shown(disclosure);
         })) << a.tree(a.topLayerArea()).toStdString();
         a.tap(disclosure);
         ASSERT_TRUE(a.waitFor([&] {
           const auto pages = a.findType(QStringLiteral("CalendarsPage"), a.topLayerArea());
           return !pages.empty() && AppHarness::shown(pages.front());
         })) << a.tree(a.topLayerArea()).toStdString();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* area = openedArea(c.open);
    ASSERT_TRUE(area);
    std::vector<QQuickItem*> menus;
    ASSERT_TRUE(app->waitFor([&] {
      menus = app->findType(QStringLiteral("MoreMenu"), area);
      std::erase_if(menus, [](QQuickItem* m) { return !AppHarness::shown(m); });
      return menus.size() >= c.menus;
    })) << menus.size() << " More menus in\n" << app->tree(area).toStdString();
    QStringList names;
    for (QQuickItem* menu : menus) {
      QAccessibleInterface* f = QAccessible::queryAccessibleInterface(menu);
      ASSERT_TRUE(f) << app->describe(menu).toStdString();
      const QString name = f->text(QAccessible::Name);
      QStringList rowNames;
      for (const QString& words : rowWordsAround(menu)) rowNames << QStringLiteral("More actions for ") + words;
      EXPECT_TRUE(rowNames.contains(name)) << "\"" << name.toStdString() << "\", not one of: " << rowNames.join(QStringLiteral(" / ")).toStdString();
      EXPECT_FALSE(names.contains(name)) << "two menus are \"" << name.toStdString() << "\"";
      names << name;
    }
    ASSERT_TRUE(app->escapeToHome());
  }
}

// The panel with the sample service down from the start: nothing it holds is loaded.
class PanelAccessServiceDown : public PanelAccess {
 protected:
  AppHarness::Options options() override {
    AppHarness::Options down;
    down.serviceDown = true;
    return down;
  }
};

// With the service down, the home and each layer that opens without it walk as clean as with it:
// every heading and text that shows has its words.
TEST_F(PanelAccessServiceDown, TheHomeAndEachLayerWalkCleanWithTheServiceDown) {
  const auto settings = [](const char* page) { return [page](AppHarness& a) { openSettingsPage(a, page); }; };
  const Layer cases[] = {
      {"the home", std::nullopt, {}, {{QAccessible::Button, "Restart"}, {QAccessible::EditableText, "Ask Vorn"}}},
      {"the settings", Kind::settings, settings(nullptr), {{QAccessible::Dialog, "Settings"}}},
      {"the notifications settings", Kind::settings, settings("Notifications"), {{QAccessible::Heading, "Notices"}}},
      {"the connections", Kind::settings, settings("Connections"), {{QAccessible::Button, "Restart Vorn"}}},
      {"the people list", Kind::contacts, [](AppHarness& a) { a.tap(a.find(QStringLiteral("contactsButton"))); },
       {{QAccessible::Dialog, "Contacts"}}},
      {"the conversation", Kind::conversation, [](AppHarness& a) { a.tap(a.find(QStringLiteral("conversationButton"))); },
       {{QAccessible::EditableText, "Ask Vorn"}}},
  };
  for (const Layer& layer : cases) {
    SCOPED_TRACE(layer.name);
    ASSERT_NO_FATAL_FAILURE(walkLayer(layer));
  }
}

// Every toggle and choice of the panel and Settings, turned both ways through its action and
// both ways by the keyboard (Space on a toggle, an arrow on a choice): each control that turned
// tells a screen reader once, with the state it then shows, and one that did not says nothing; a
// choice is one Tab stop, its chosen entry (else its first).
TEST_F(PanelReader, EachToggleAndChoiceSaysOnceThatItTurned) {
  ASSERT_TRUE(QAccessible::isActive()) << "accessibility is not active: run on the accessibility bus (on_a11y_bus.sh)";
  struct Case {
    const char* name;
    std::function<void(AppHarness&)> open;  // none: the home's
    Role role;
    const char* control;
    // A choice's neighbour before it (Right from it chooses `control`); none for a toggle.
    const char* before;
  };
  const auto settings = [](const char* page) { return [page](AppHarness& a) { openSettingsPage(a, page); }; };
  const Case cases[] = {
      {"the loops' Today", {}, QAccessible::CheckBox, "Today", nullptr},
      {"a notice switch", settings("Notifications"), QAccessible::CheckBox, "Notify me when something needs me", nullptr},
      {"the reminders' switch", settings("Notifications"), QAccessible::CheckBox, "Notify me at a reminder's time", nullptr},
      {"the sound choice", settings("Notifications"), QAccessible::RadioButton, "Sound", "Silent"},
      {"the people star", [](AppHarness& a) { a.tap(a.find(QStringLiteral("contactsButton"))); }, QAccessible::CheckBox,
       "Important, Rosa Okafor", nullptr},
      {"a meeting's answers", [](AppHarness& a) { tapText(a, "Call with Northwind"); }, QAccessible::RadioButton, "Maybe", "Going"},
      {"a loop card's free times",
       [](AppHarness& a) {
         tapText(a, "Confirm the build review");
         ASSERT_TRUE(a.waitForTop(Kind::itemCard));
         QQuickItem* offer = nullptr;
         for (QQuickItem* b : a.findType(QStringLiteral("VornButton"), a.topLayerArea()))
           if (b->property("title").toString() == QStringLiteral("Offer another time")) offer = b;
         ASSERT_TRUE(offer) << a.tree(a.topLayerArea()).toStdString();
         a.tap(offer);
         ASSERT_TRUE(a.waitForItem(QStringLiteral("chips"), a.topLayerArea()));
       },
       QAccessible::RadioButton, "Tomorrow 3 PM", "Tomorrow 11 AM"},
      {"an answer's rating",
       [](AppHarness& a) {
         ASSERT_TRUE(a.askFromTheHome(QStringLiteral("What should I do first today")));
         ASSERT_TRUE(a.waitForTop(Kind::conversation));
         ASSERT_TRUE(a.waitFor([&] { return !a.findAll(QStringLiteral("hand.thumbsup")).empty() && a.still(); }, 30s));
       },
       QAccessible::CheckBox, "Good answer", nullptr},
      {"the report's conversation", openReport, QAccessible::CheckBox, "Include the conversation around it", nullptr},
  };
  // The newest showing control of that role and name, once it takes presses (an answer sent
  // holds its choice for a moment); null when none.
  const auto newest = [&](Role role, const QString& name) -> QAccessibleInterface* {
    QAccessibleInterface* found = nullptr;
    for (QAccessibleInterface* f : faces())
      if (f->role() == role && f->text(QAccessible::Name) == name && showing(f)) found = f;
    return found && !found->state().disabled ? found : nullptr;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.open) {
      ASSERT_NO_FATAL_FAILURE(c.open(*app));
    }
    ASSERT_TRUE(app->waitForStill());
    const QString control = QString::fromUtf8(c.control);
    const QString before = c.before ? QString::fromUtf8(c.before) : QString();
    std::vector<QString> names{control};
    if (c.before) names.push_back(before);
    // Each way: through the action of the control not checked (a toggle's own), then by a key.
    enum class By { action, key };
    for (const By by : {By::action, By::action, By::key, By::key}) {
      std::vector<QAccessibleInterface*> was;
      for (const QString& n : names) {
        QAccessibleInterface* f = nullptr;
        app->waitFor([&] { return (f = newest(c.role, n)) != nullptr; });
        was.push_back(f);
        ASSERT_TRUE(was.back()) << "no showing " << roleName(c.role).toStdString() << " \"" << n.toStdString() << "\" in\n"
                                << tree(faces()).toStdString();
      }
      std::vector<bool> checked;
      for (QAccessibleInterface* f : was) checked.push_back(f->state().checked);
      // A choice is one Tab stop: its chosen entry, else its first.
      if (c.before) {
        QAccessibleInterface* group = was[0]->parent();
        ASSERT_TRUE(group) << describe(was[0]).toStdString();
        QStringList stops;
        QString chosen;
        QString first;
        for (int i = 0; i < group->childCount(); ++i) {
          QAccessibleInterface* entry = group->child(i);
          if (!entry || entry->role() != c.role) continue;
          const QString name = entry->text(QAccessible::Name);
          if (first.isEmpty()) first = name;
          if (entry->state().checked) chosen = name;
          if (entry->state().focusable) stops << name;
        }
        const QString stop = chosen.isEmpty() ? first : chosen;
        EXPECT_TRUE(stops == QStringList{stop})
            << "the stops of " << describe(group).toStdString() << " are \"" << stops.join(QStringLiteral("\", \"")).toStdString()
            << "\", not \"" << stop.toStdString() << "\" alone";
      }
      // A toggle turns itself; a choice turns to `control` unless it is on it already, then back.
      const bool toControl = !checked[0];
      QAccessibleInterface* pressed = c.before && !toControl ? was[1] : was[0];
      const Heard<bool> heard(toldChecked);
      if (by == By::action) {
        ASSERT_TRUE(pressed->actionInterface());
        pressed->actionInterface()->doAction(QStringLiteral("Press"));
      } else if (!c.before) {
        qobject_cast<QQuickItem*>(pressed->object())->forceActiveFocus(Qt::TabFocusReason);
        app->key(Qt::Key_Space);
      } else {
        // The choice's one stop is its chosen entry; an arrow moves the choice.
        qobject_cast<QQuickItem*>((toControl ? was[1] : was[0])->object())->forceActiveFocus(Qt::TabFocusReason);
        app->key(toControl ? Qt::Key_Right : Qt::Key_Left);
      }
      SCOPED_TRACE(by == By::action ? "by its action" : "by a key");
      EXPECT_TRUE(app->waitFor([&] {
        QAccessibleInterface* f = newest(c.role, control);
        return f && f->state().checked != checked[0];
      })) << "\"" << c.control << "\" did not turn:\n" << tree(faces()).toStdString();
      ASSERT_TRUE(app->waitForStill());
      for (std::size_t i = 0; i < names.size(); ++i) {
        QAccessibleInterface* now = nullptr;
        app->waitFor([&] { return (now = newest(c.role, names[i])) != nullptr; });
        ASSERT_TRUE(now) << names[i].toStdString();
        EXPECT_EQ(now->object(), was[i]->object()) << "\"" << names[i].toStdString() << "\" was made anew";
        const bool turned = now->state().checked != checked[i];
        const std::vector<bool> told = heard.of(now->object());
        EXPECT_EQ(told, turned ? std::vector<bool>{static_cast<bool>(now->state().checked)} : std::vector<bool>{})
            << "\"" << names[i].toStdString() << "\" " << (turned ? "turned" : "did not turn") << ", told " << told.size() << " times";
      }
    }
    ASSERT_TRUE(app->escapeToHome());
  }
}

// What a screen reader is told while it lives: the events the kit passes on to the bridge, each
// with its kind, its element's role and name then, and its object.
class HeardByReader {
 public:
  struct Heard {
    QAccessible::Event type;
    Role role;
    QString name;
    QPointer<QObject> object;
    bool covered;   // not within the area given, nor a toast
    bool takesTab;  // its item is a Tab stop
  };
  explicit HeardByReader(QQuickItem* area = nullptr) {
    heard().clear();
    within() = area;
    ui::passAccessibleEventsTo([](QAccessibleEvent* event) {
      QAccessibleInterface* face = event->accessibleInterface();
      const QQuickItem* top = within();
      const bool covered = top && event->object() && qobject_cast<QQuickItem*>(event->object()) &&
                           !AppHarness::isWithin(event->object(), top) && !inAToast(event->object());
      const auto* item = qobject_cast<QQuickItem*>(event->object());
      heard().push_back({event->type(), face ? face->role() : QAccessible::NoRole, face ? face->text(QAccessible::Name) : QString(),
                         event->object(), covered, item && item->activeFocusOnTab()});
    });
  }
  ~HeardByReader() { ui::passAccessibleEventsTo(nullptr); }
  HeardByReader(const HeardByReader&) = delete;
  HeardByReader& operator=(const HeardByReader&) = delete;
  const std::vector<Heard>& all() const { return heard(); }
  void clear() { heard().clear(); }
  // The events of a kind whose element's name starts with `words`.
  int count(QAccessible::Event type, const QString& words) const {
    return int(std::count_if(heard().begin(), heard().end(),
                             [&](const Heard& h) { return h.type == type && h.name.startsWith(words); }));
  }
  static QString line(const Heard& h) {
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::number(int(h.type), 16), roleName(h.role), h.name);
  }
  QString lines() const {
    QStringList out;
    for (const Heard& h : heard()) out << line(h);
    return out.join(QLatin1Char('\n'));
  }

 private:
  static std::vector<Heard>& heard() {
    static std::vector<Heard> list;
    return list;
  }
  static QPointer<QQuickItem>& within() {
    static QPointer<QQuickItem> area;
    return area;
  }
};

// Where the keyboard rests is a control a screen reader names and sees: the element is the item
// that holds the keyboard itself, never a filler, pane or group around a control that went.
QString focusRestProblem(QQuickItem* focused, const AppHarness& a) {
  QAccessibleInterface* f = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
  if (!f) return QStringLiteral("no element has the focus: ") + a.describe(focused);
  const Role role = f->role();
  if (f->text(QAccessible::Name).trimmed().isEmpty() || !showing(f) || role == QAccessible::Client || role == QAccessible::Grouping ||
      role == QAccessible::Pane || role == QAccessible::PageTabList)
    return QStringLiteral("the focus rests on ") + describe(f) + QLatin1Char(' ') + a.describe(focused);
  return {};
}

// An editable field holds the keyboard.
bool editingText(AppHarness& a) {
  QQuickItem* focused = a.focusItem();
  return focused && (focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit")) && !focused->property("readOnly").toBool();
}

// From the conversation, back at the home, the tour walked step by step to its closing dialog.
void walkTheTourToItsEnd(AppHarness& a) {
  a.key(Qt::Key_Escape);
  ASSERT_TRUE(a.waitForHome());
  state::GuideModel& guide = a.root().panelGraph()->home().guide();
  guide.start();
  for (int i = 0; i < 16 && !(guide.phase.get() == state::GuideModel::Phase::closing()); ++i) {
    ASSERT_TRUE(a.waitForStill());
    guide.forward();
  }
  ASSERT_TRUE(a.waitFor([&] { return guide.phase.get() == state::GuideModel::Phase::closing(); }));
}

// From any phase of the tour, at the home, the tour offered as on a calm home (the sample data
// never offers it) and its opening dialog settled.
void offerTheTour(AppHarness& a) {
  state::GuideModel& guide = a.root().panelGraph()->home().guide();
  guide.end();
  guide.finish();
  ASSERT_TRUE(a.waitForHome());
  ASSERT_TRUE(a.waitForStill());
  guide.phase = state::GuideModel::Phase::offer();
  ASSERT_TRUE(a.waitForItem(QStringLiteral("openingDialog")));
  ASSERT_TRUE(a.waitForStill());
}

// Rosa Okafor's page, the keyboard on its "Stop Vorn from reading" switch (as Tab puts it: in
// view): the switch, or null with a failure.
QQuickItem* toRosasReadingSwitch(AppHarness& a) {
  a.tap(a.find(QStringLiteral("contactsButton")));
  if (!a.waitForTop(Kind::contacts)) return nullptr;
  a.tapText(QStringLiteral("Rosa Okafor"));
  if (!a.waitForText(QStringLiteral("About Rosa Okafor"), a.topLayerArea())) return nullptr;
  const auto bands = a.findType(QStringLiteral("BandSwitch"), a.topLayerArea());
  if (bands.empty() || !a.waitForStill()) {
    ADD_FAILURE() << "no reading switch: " << a.tree(a.topLayerArea()).toStdString();
    return nullptr;
  }
  ui::scrollIntoView(bands.front());
  bands.front()->forceActiveFocus(Qt::TabFocusReason);
  return bands.front();
}

// The last showing element of that role and name (the newest answer's thumb).
QQuickItem* lastShownFace(PanelAccess& t, Role role, const char* name) {
  QQuickItem* found = nullptr;
  t.harness().waitFor([&] {
    for (QAccessibleInterface* f : t.faces())
      if (f->role() == role && showing(f) && f->text(QAccessible::Name) == QString::fromUtf8(name)) found = qobject_cast<QQuickItem*>(f->object());
    return found != nullptr;
  });
  return found;
}

// Every menu, confirmation, dialog and window opens with the keyboard on its first control and
// gives it back to the control that opened it as it goes; a control that goes away or turns
// disabled under the keyboard hands it to a named control of its view. After each step the
// keyboard rests on a named, showing control, the one named.
TEST_F(PanelReader, AfterEachStepTheFocusRestsOnANamedShowingControl) {
  ASSERT_TRUE(QAccessible::isActive()) << "accessibility is not active: run on the accessibility bus (on_a11y_bus.sh)";
  QPointer<QQuickItem> opener;
  QPointer<QQuickItem> proposal;
  const auto focusOn = [&](QQuickItem* item) {
    ASSERT_TRUE(item);
    ASSERT_TRUE(app->waitForStill());
    opener = item;
    // As Tab puts it there: in view.
    ui::scrollIntoView(item);
    item->forceActiveFocus(Qt::TabFocusReason);
  };
  const auto onOpener = [&](QQuickItem* focused) { return opener && focused == opener; };
  const auto inTopLayer = [&](QQuickItem* focused) { return app->topLayerArea() && AppHarness::isWithin(focused, app->topLayerArea()); };
  const auto chosenThumb = [&](const char* words) {
    return [words](QQuickItem* focused) {
      QAccessibleInterface* f = QAccessible::queryAccessibleInterface(focused);
      return f && f->text(QAccessible::Name) == QString::fromUtf8(words) && f->state().selected;
    };
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    std::function<bool(QQuickItem*)> holds;  // where the keyboard should rest
  };
  const Step steps[] = {
      {"the number switch's menu opens on its marked entry",
       [&] {
         focusOn(AppHarness::ancestorOfType(app->find(QStringLiteral("sourceFaces")), QStringLiteral("SourceSwitch")));
         app->key(Qt::Key_Space);
       },
       [&](QQuickItem* focused) { return focused && focused->objectName() == QStringLiteral("Personal"); }},
      {"Escape from the number switch's menu", [&] { app->key(Qt::Key_Escape); }, onOpener},
      {"a loop card's More menu opens",
       [&] {
         tapText(*app, "Share the launch outline");
         ASSERT_TRUE(app->waitForTop(Kind::itemCard));
         focusOn(app->waitForItem(QStringLiteral("more"), app->topLayerArea()));
         app->key(Qt::Key_Space);
       },
       [&](QQuickItem* focused) { return !inTopLayer(focused) && opener && opener->property("opened").toBool(); }},
      {"Escape from a loop card's More menu", [&] { app->key(Qt::Key_Escape); }, onOpener},
      {"Escape from a calendar row's More menu",
       [&] {
         ASSERT_TRUE(app->escapeToHome());
         app->tap(app->find(QStringLiteral("settingsButton")));
         ASSERT_TRUE(app->waitForTop(Kind::settings));
         app->tap(app->waitForText(QStringLiteral("Connections"), app->topLayerArea()));
         ASSERT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("QuietDisclosure"), app->topLayerArea()).empty(); }));
         app->tap(app->findType(QStringLiteral("QuietDisclosure"), app->topLayerArea()).front());
         focusOn(app->waitForItem(QStringLiteral("calendarMore"), app->topLayerArea()));
         app->key(Qt::Key_Space);
         ASSERT_TRUE(app->waitFor([&] { return opener && opener->property("opened").toBool(); }));
         app->key(Qt::Key_Escape);
       },
       onOpener},
      {"the Stop reading confirmation opens on its first button",
       [&] {
         ASSERT_TRUE(app->escapeToHome());
         opener = toRosasReadingSwitch(*app);
         ASSERT_TRUE(opener);
         app->key(Qt::Key_Space);
       },
       [&](QQuickItem* focused) {
         QAccessibleInterface* f = QAccessible::queryAccessibleInterface(focused);
         return f && f->text(QAccessible::Name) == QStringLiteral("Cancel");
       }},
      {"Escape on the Stop reading confirmation", [&] { app->key(Qt::Key_Escape); }, onOpener},
      {"the add-account dialog opens on its first control",
       [&] {
         ASSERT_TRUE(app->escapeToHome());
         focusOn(AppHarness::ancestorOfType(app->find(QStringLiteral("sourceFaces")), QStringLiteral("SourceSwitch")));
         app->key(Qt::Key_Space);
         ASSERT_TRUE(app->waitFor([&] { return app->focusItem() && app->focusItem()->objectName() == QStringLiteral("Personal"); }));
         app->key(Qt::Key_Up);
         app->key(Qt::Key_Space);
         ASSERT_TRUE(app->waitForTop(Kind::addAccount));
       },
       inTopLayer},
      {"Space on Good answer",
       [&] {
         ASSERT_TRUE(app->escapeToHome());
         ASSERT_TRUE(app->askFromTheHome(QStringLiteral("What should I do first today")));
         ASSERT_TRUE(app->waitForTop(Kind::conversation));
         const auto& chat = app->model().stores().chat();
         ASSERT_TRUE(app->waitFor([&] { return !chat.turns.get().empty() && !chat.turns.get().back().isAnswering; }, 30s));
         focusOn(lastShownFace(*this, QAccessible::CheckBox, "Good answer"));
         app->key(Qt::Key_Space);
       },
       chosenThumb("Good answer")},
      {"Space on Not a good answer",
       [&] {
         focusOn(lastShownFace(*this, QAccessible::CheckBox, "Not a good answer"));
         app->key(Qt::Key_Space);
       },
       chosenThumb("Not a good answer")},
      {"confirming a proposal",
       [&] {
         ASSERT_TRUE(app->askFromTheHome(QStringLiteral("Move the design review")));
         QQuickItem* confirm = nullptr;
         ASSERT_TRUE(app->waitFor([&] {
           return (confirm = AppHarness::ancestorOfType(app->findText(QStringLiteral("Confirm calendar change")), QStringLiteral("VornButton")));
         }, 30s));
         proposal = AppHarness::ancestorOfType(confirm, QStringLiteral("ProposalCard"));
         focusOn(confirm);
         app->key(Qt::Key_Space);
         // Until the proposal has run: its button has gone.
         ASSERT_TRUE(app->waitFor([&] { return !app->findText(QStringLiteral("Checking\u2026")) && app->findText(QStringLiteral("View evidence")); }, 30s));
       },
       [&](QQuickItem* focused) { return proposal && AppHarness::isWithin(focused, proposal); }},
      {"You're all set",
       [&] { walkTheTourToItsEnd(*app); },
       [&](QQuickItem* focused) { return focused && focused->objectName() == QStringLiteral("startUsing"); }},
      {"Get to know Vorn opens on its first control",
       [&] {
         app->key(Qt::Key_Escape);
         offerTheTour(*app);
       },
       [&](QQuickItem* focused) { return focused && focused->objectName() == QStringLiteral("notNow"); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_NO_FATAL_FAILURE(step.act());
    QString problem;
    EXPECT_TRUE(app->waitFor([&] {
      QQuickItem* focused = app->focusItem();
      problem = focusRestProblem(focused, *app);
      return problem.isEmpty() && step.holds(focused) && app->still();
    })) << (problem.isEmpty() ? QStringLiteral("the focus is on ") + app->describe(app->focusItem()) : problem).toStdString();
  }
}

// While the tour's opening dialog shows, Return, keypad Enter and Right start the tour and
// Escape declines it, whichever of its buttons holds the keyboard.
TEST_F(PanelAccess, TheTourOffersKeysStartOrDeclineItWhereverTheFocusRests) {
  using Phase = state::GuideModel::Phase;
  state::GuideModel& guide = app->root().panelGraph()->home().guide();
  struct Case {
    const char* name;
    int key;
    const char* focus;  // the dialog's button that holds the keyboard
    Phase after;
  };
  const Case cases[] = {
      {"Return", Qt::Key_Return, "notNow", Phase::step(0)}, {"Return", Qt::Key_Return, "startTour", Phase::step(0)},
      {"Enter", Qt::Key_Enter, "notNow", Phase::step(0)},   {"Enter", Qt::Key_Enter, "startTour", Phase::step(0)},
      {"Right", Qt::Key_Right, "notNow", Phase::step(0)},   {"Right", Qt::Key_Right, "startTour", Phase::step(0)},
      {"Escape", Qt::Key_Escape, "notNow", Phase::off()},   {"Escape", Qt::Key_Escape, "startTour", Phase::off()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " on " + c.focus);
    ASSERT_NO_FATAL_FAILURE(offerTheTour(*app));
    QPointer<QQuickItem> button = app->waitForItem(QString::fromUtf8(c.focus));
    ASSERT_TRUE(button);
    button->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(app->waitFor([&] { return button && app->focusItem() == button && app->still(); }));
    // Enter as the keypad sends it.
    app->key(c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_TRUE(app->waitFor([&] { return guide.phase.get() == c.after; })) << "the tour is still " << int(guide.phase->kind);
    if (c.after.isOff()) {
      EXPECT_EQ(guide.storedAnswer(), state::GuideModel::Answer::declined);
    }
  }
  guide.end();
}

// The first-run window opens with the keyboard on its step's first control.
TEST_F(PanelReader, TheFirstRunWindowOpensWithTheFocusOnItsFirstControl) {
  vorn::testing::ScriptedAPIClient service;
  auto first = app->makeFirstRun(service);
  ASSERT_TRUE(first && first->window());
  first->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(first->window()));
  QString problem;
  EXPECT_TRUE(app->waitFor([&] {
    QQuickItem* focused = first->window()->activeFocusItem();
    problem = focusRestProblem(focused, *app);
    return problem.isEmpty();
  })) << problem.toStdString();
  first.reset();
}

// Words that come up on their own are told to a screen reader once, as they show, and the
// keyboard stays where it was: a toast, an answer as it completes (its first words), the Stop
// reading confirmation's question and the tour's "You're all set".
TEST_F(PanelReader, WordsThatComeUpOnTheirOwnAreToldOnce) {
  ASSERT_TRUE(QAccessible::isActive()) << "accessibility is not active: run on the accessibility bus (on_a11y_bus.sh)";
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<QString()> words;  // the first words told, once the act is done
  };
  const auto fixed = [](const char* words) { return [words] { return QString::fromUtf8(words); }; };
  const Case cases[] = {
      {"a toast",
       [&] {
         QAccessibleInterface* card =
             waitForFace(QAccessible::Button, QStringLiteral("Tell Rosa where to ship the frames, Rosa · The frames are ready Thursday"));
         ASSERT_TRUE(card) << tree(faces()).toStdString();
         card->actionInterface()->doAction(QStringLiteral("Done"));
       },
       fixed("Marked done")},
      {"the Stop reading confirmation's question",
       [&] {
         ASSERT_TRUE(toRosasReadingSwitch(*app));
         app->key(Qt::Key_Space);
       },
       fixed("Vorn will stop reading Rosa Okafor")},
      {"an answer as it completes",
       [&] {
         ASSERT_TRUE(app->escapeToHome());
         ASSERT_TRUE(app->askFromTheHome(QStringLiteral("What should I do first today")));
         const auto& chat = app->model().stores().chat();
         ASSERT_TRUE(app->waitFor([&] { return !chat.turns.get().empty() && !chat.turns.get().back().isAnswering; }, 30s));
       },
       [&] {
         const auto& turns = app->model().stores().chat().turns.get();
         return turns.empty() ? QString() : QString::fromStdString(turns.back().text).simplified().section(QLatin1Char(' '), 0, 3);
       }},
      {"You're all set",
       [&] { walkTheTourToItsEnd(*app); },
       fixed("You're all set")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(app->waitForStill());
    const QPointer<QQuickItem> before = app->focusItem();
    const HeardByReader heard;
    ASSERT_NO_FATAL_FAILURE(c.act());
    const QString words = c.words();
    ASSERT_FALSE(words.isEmpty());
    EXPECT_TRUE(app->waitFor([&] { return heard.count(QAccessible::ObjectShow, words) > 0; }))
        << "\"" << words.toStdString() << "\" was not told; heard:\n" << heard.lines().toStdString();
    // Once: not again as the view settles.
    ASSERT_TRUE(app->waitForStill());
    EXPECT_EQ(heard.count(QAccessible::ObjectShow, words), 1) << heard.lines().toStdString();
    // The answer is told without taking the keyboard from the composer.
    if (std::string(c.name) == "an answer as it completes") {
      QQuickItem* composer = app->find(QStringLiteral("composer"));
      EXPECT_TRUE(composer && composer->isAncestorOf(app->focusItem())) << app->describe(app->focusItem()).toStdString();
    }
  }
}

// A screen reader hears no noise: no focus on a nameless filler, pane or group between layers or
// after a Space or an arrow on a switch, a choice or a person's importance, the entry an arrow
// chose told once (not again as its choice is saved), and nothing from the controls of a layer
// covered by another; Tab through the home and the settings never stops on a list of tabs of its
// own.
TEST_F(PanelReader, AScreenReaderHearsNoFocusOnNothingAndNothingFromACoveredLayer) {
  ASSERT_TRUE(QAccessible::isActive()) << "accessibility is not active: run on the accessibility bus (on_a11y_bus.sh)";
  const auto openSettingsAt = [&](const char* page) {
    app->tap(app->find(QStringLiteral("settingsButton")));
    ASSERT_TRUE(app->waitForTop(Kind::settings));
    app->tap(app->waitForText(QString::fromUtf8(page), app->topLayerArea()));
    ASSERT_TRUE(app->waitForStill());
  };
  const auto pressOn = [&](Role role, const char* name, int key) {
    QAccessibleInterface* f = waitForFace(role, QString::fromUtf8(name));
    ASSERT_TRUE(f) << tree(faces()).toStdString();
    ASSERT_TRUE(app->waitForStill());
    qobject_cast<QQuickItem*>(f->object())->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(app->waitForStill());
    app->key(key);
  };
  struct Case {
    const char* name;
    std::function<void()> setUp;  // before the reader listens
    std::function<void()> act;
    bool onlyTopLayer;            // nothing may be heard from under the top layer
    const char* focusedOnce = nullptr;  // the control the act puts the keyboard on, told once
  };
  const Case cases[] = {
      {"a loop card opens and closes", {},
       [&] {
         tapText(*app, "Share the launch outline");
         ASSERT_TRUE(app->waitForTop(Kind::itemCard));
         ASSERT_TRUE(app->escapeToHome());
       },
       false},
      {"Space on a settings switch, both ways",
       [&] {
         ASSERT_TRUE(app->escapeToHome());
         openSettingsAt("Notifications");
       },
       [&] {
         pressOn(QAccessible::CheckBox, "Only when it's urgent", Qt::Key_Space);
         app->key(Qt::Key_Space);
       },
       true},
      {"Right on the sound choice", {}, [&] { pressOn(QAccessible::RadioButton, "Silent", Qt::Key_Right); }, true, "Sound"},
      {"Right on a person's importance",
       [&] {
         ASSERT_TRUE(app->escapeToHome());
         app->tap(app->find(QStringLiteral("contactsButton")));
         ASSERT_TRUE(app->waitForTop(Kind::contacts));
         tapText(*app, "Rosa Okafor");
         ASSERT_TRUE(app->waitForText(QStringLiteral("About Rosa Okafor"), app->topLayerArea()));
         ASSERT_TRUE(app->waitForStill());
       },
       [&] { pressOn(QAccessible::RadioButton, "Important", Qt::Key_Right); }, true, "Low"},
      {"a new name in the settings changes the home's greeting under them",
       [&] {
         ASSERT_TRUE(app->escapeToHome());
         openSettingsAt("General");
       },
       [&] {
         pressOn(QAccessible::Button, "Edit your name", Qt::Key_Space);
         ASSERT_TRUE(app->waitFor([&] { return editingText(*app); }));
         app->type(QStringLiteral(" Lee"));
         app->key(Qt::Key_Return);
         ASSERT_TRUE(app->waitFor([&] { return app->findText(QStringLiteral("Alex Morgan Lee"), app->topLayerArea()) != nullptr; }))
             << app->tree(app->topLayerArea()).toStdString();
       },
       true},
      {"Tab through the home and the settings",
       [&] { ASSERT_TRUE(app->escapeToHome()); },
       [&] {
         for (int i = 0; i < 30; ++i) app->tabOn();
         app->tap(app->find(QStringLiteral("settingsButton")));
         ASSERT_TRUE(app->waitForTop(Kind::settings));
         for (int i = 0; i < 20; ++i) app->tabOn();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setUp) {
      ASSERT_NO_FATAL_FAILURE(c.setUp());
    }
    ASSERT_TRUE(app->waitForStill());
    const HeardByReader heard(c.onlyTopLayer ? app->topLayerArea() : nullptr);
    ASSERT_NO_FATAL_FAILURE(c.act());
    ASSERT_TRUE(app->waitForStill());
    QStringList noise;
    for (const HeardByReader::Heard& h : heard.all()) {
      // A group or list of tabs is a stop only where it is one itself (the calendar, named by its day).
      const bool container = h.role == QAccessible::Grouping || h.role == QAccessible::PageTabList || h.role == QAccessible::Pane;
      const bool nothing = h.name.trimmed().isEmpty() || h.role == QAccessible::Client || h.role == QAccessible::Window ||
                           (container && !h.takesTab);
      if (h.type == QAccessible::Focus && nothing) noise << QStringLiteral("focus on ") + HeardByReader::line(h);
      if (h.type == QAccessible::Focus && h.role == QAccessible::Dialog && (std::string(c.name) != "a loop card opens and closes"))
        noise << QStringLiteral("focus back to its dialog: ") + HeardByReader::line(h);
      if (h.covered && h.type != QAccessible::ObjectDestroyed && h.type != QAccessible::ObjectCreated &&
          h.type != QAccessible::ObjectHide && h.type != QAccessible::LocationChanged && h.type != QAccessible::ObjectReorder)
        noise << QStringLiteral("from under the top layer: ") + HeardByReader::line(h);
    }
    EXPECT_TRUE(noise.isEmpty()) << noise.join(QLatin1Char('\n')).toStdString();
    if (c.focusedOnce) {
      const int told = int(std::count_if(heard.all().begin(), heard.all().end(), [&](const HeardByReader::Heard& h) {
        return h.type == QAccessible::Focus && h.name == QString::fromUtf8(c.focusedOnce);
      }));
      EXPECT_EQ(told, 1) << c.focusedOnce << "'s focus was told " << told << " times; heard:\n" << heard.lines().toStdString();
    }
  }
}

}  // namespace
}  // namespace vorn::app::testing
