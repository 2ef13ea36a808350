// What the panel shows follows what it shows as that changes: the ask bar's modes and lists, the
// agenda laid out from rows that arrive after it is made, proposal cards under the sample answers
// and the lines of a turn as its proposal settles.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTextOption>

#include <memory>

#include "app/harness/app_harness.h"
#include "app/harness/layout_check.h"
#include "design/color.h"
#include "design/type_scale.h"
#include "state/conversation/chat_store.h"
#include "state/items/items_store.h"
#include "state/proposals/proposal_book.h"
#include "state/reminders/reminders_store.h"
#include "state/root/native_vorn.h"
#include "state/root/root_stores.h"
#include "ui/design/design_context.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

// A calendar booking prepared by the assistant outside any question.
Task<void> prepareBooking(client::APIClient& service, std::optional<api::AssistantProposal>* out) {
  const QDateTime start = QDateTime::currentDateTimeUtc().addDays(1);
  const auto at = [](const QDateTime& t) { return api::JSONValue(api::JSONValue::Object{{"dateTime", t.toString(Qt::ISODate).toStdString()}}); };
  const api::JSONValue body(api::JSONValue::Object{
      {"operation", "create"},
      {"title", "Coffee with Nora"},
      {"fields", api::JSONValue::Object{{"start", at(start)}, {"end", at(start.addSecs(1800))}}}});
  auto answer = co_await service.post<api::AssistantActionResponse>("/assistant/calendar/prepare", body);
  *out = answer.proposal;
}

class PanelFollow : public AppTest {
 protected:
  void askFromTheHome(const QString& question) {
    ASSERT_TRUE(app->askFromTheHome(question)) << app->tree().toStdString();
    ASSERT_TRUE(app->waitForTop(Kind::conversation));
  }

  const state::ChatStore& chat() { return app->model().stores().chat(); }

  // Shown person rows of the ask bar's pane.
  QStringList paneTitles() {
    QStringList titles;
    QQuickItem* list = app->find(QStringLiteral("paneList"));
    if (!list || !AppHarness::shown(list)) return titles;
    for (QQuickItem* row : app->findType(QStringLiteral("ListRow"), list)) titles << row->property("title").toString();
    return titles;
  }

  // The StepBack holding the home's columns.
  QQuickItem* columnsStepBack() {
    QQuickItem* fade = app->find(QStringLiteral("homeColumnsFade"));
    if (!fade) return nullptr;
    for (QQuickItem* item : app->findType(QStringLiteral("StepBack"), fade)) return item;
    return nullptr;
  }

  // Once its transitions are over, nothing under `item` overlaps or is cut.
  void expectLaidOut(QQuickItem* item) {
    ASSERT_TRUE(item);
    QStringList broken;
    EXPECT_TRUE(app->waitFor([&] { return (broken = layoutProblems(item)).isEmpty(); }, 5s))
        << lines(broken) << "\n" << app->tree(item).toStdString();
  }

  static std::string lines(const QStringList& list) { return list.join(QLatin1Char('\n')).toStdString(); }
};

// The home comes up with the sample data arriving after its views are made: nothing in it
// overlaps and no text is cut.
// The layout check finds the words of a text drawn past the card they stand in (a footer
// wider than its card), and nothing in a card whose words fit.
TEST_F(PanelFollow, TheLayoutCheckFindsATextPastItsCard) {
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Vorn.Design\nItem { width: 800; height: 600\n"
                    "  ZoomCard { objectName: 'wide'; x: 20; y: 20; width: 320; title: 'A card'\n"
                    "    Text { text: 'Vorn closed it: Rosa paid the plumber herself on Tuesday'; width: 420 } }\n"
                    "  ZoomCard { objectName: 'fits'; x: 400; y: 20; width: 320; title: 'A card'\n"
                    "    Text { text: 'Vorn closed it'; width: 200 } } }",
                    QUrl(QStringLiteral("file:///cards.qml")));
  std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
  ASSERT_TRUE(root) << component.errorString().toStdString();
  const QStringList wide = layoutProblems(root->findChild<QQuickItem*>(QStringLiteral("wide")));
  EXPECT_TRUE(wide.size() == 1 && wide.front().contains(QLatin1String("runs past its card"))) << wide.join(QLatin1Char('\n')).toStdString();
  const QStringList fits = layoutProblems(root->findChild<QQuickItem*>(QStringLiteral("fits")));
  EXPECT_TRUE(fits.isEmpty()) << fits.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PanelFollow, TheHomeIsLaidOutFromWhatArrived) {
  ASSERT_TRUE(app->home());
  const QStringList broken = layoutProblems(app->home());
  EXPECT_TRUE(broken.isEmpty()) << lines(broken);
}

// The reminders agenda on first show: every row inside the column, none over another, the next
// card below the missed rows.
TEST_F(PanelFollow, TheAgendasRowsAreLaidOutOnFirstShow) {
  QQuickItem* column = app->find(QStringLiteral("remindersColumn"));
  ASSERT_TRUE(column) << app->tree().toStdString();
  QQuickItem* list = app->waitForItem(QStringLiteral("agendaList"), column);
  ASSERT_TRUE(list) << app->tree(column).toStdString();
  // The rows have come in (their fade-ins over) and stay where they are over two looks.
  QList<QRectF> last;
  ASSERT_TRUE(app->waitFor([&] {
    QList<QRectF> now;
    for (QQuickItem* row : app->findAll(QStringLiteral("agendaRow"), list)) {
      if (!AppHarness::shown(row)) return false;
      now << AppHarness::sceneRect(row);
    }
    const bool same = !now.isEmpty() && now == last;
    last = now;
    return same;
  })) << app->tree(column).toStdString();

  const QRectF box = AppHarness::sceneRect(list);
  std::vector<QRectF> boxes;
  for (QQuickItem* row : app->findAll(QStringLiteral("agendaRow"), list)) {
    if (!AppHarness::shown(row)) continue;
    const QRectF r = AppHarness::sceneRect(row);
    if (r.top() >= box.bottom()) continue;  // scrolled below the column's end
    EXPECT_GE(r.left(), box.left() - 0.5) << app->describe(row).toStdString();
    EXPECT_LE(r.right(), box.right() + 0.5) << app->describe(row).toStdString();
    // Its words stay inside it.
    for (QQuickItem* text : app->findType(QStringLiteral("QQuickText"), row)) {
      const QRectF t = AppHarness::sceneRect(text);
      EXPECT_LE(t.bottom(), r.bottom() + 0.5) << text->property("text").toString().toStdString() << " runs out of its row";
    }
    boxes.push_back(r);
  }
  ASSERT_FALSE(boxes.empty()) << app->tree(column).toStdString();
  if (const char* dir = std::getenv("VORN_RENDER_DIR")) app->window().grabWindow().save(QString::fromUtf8(dir) + "/app_agenda.png");
  QQuickItem* next = app->find(QStringLiteral("nextCard"), list);
  if (next) boxes.push_back(AppHarness::sceneRect(next));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(boxes[i].adjusted(0, 0.5, 0, -0.5).intersects(boxes[j])) << "rows " << i << " and " << j << " overlap";
    }
  }
  const QStringList broken = layoutProblems(column);
  EXPECT_TRUE(broken.isEmpty()) << lines(broken) << "\n" << app->tree(column).toStdString();
}

// Ctrl+3: the message chip, the people to send to and the columns set back, all at once.
TEST_F(PanelFollow, CtrlThreeShowsThePeoplePaneAndStepsTheColumnsBack) {
  QQuickItem* back = columnsStepBack();
  ASSERT_TRUE(back) << app->tree(app->find(QStringLiteral("homeColumnsFade"))).toStdString();
  ASSERT_FALSE(back->property("isBack").toBool());
  app->key(Qt::Key_3, Qt::ControlModifier);
  EXPECT_TRUE(app->waitFor([&] { return !paneTitles().isEmpty(); })) << app->tree(app->find(QStringLiteral("paneList"))).toStdString();
  EXPECT_TRUE(app->waitFor([&] { return back->property("isBack").toBool(); }));
  EXPECT_TRUE(app->waitFor([&] { return back->opacity() < 0.6; })) << back->opacity();
  expectLaidOut(app->find(QStringLiteral("paneList")));

  // Leaving the mode brings the columns back.
  app->key(Qt::Key_Escape);
  EXPECT_TRUE(app->waitFor([&] { return !back->property("isBack").toBool() && back->opacity() > 0.99; }));
}

// In the message mode the people follow each keystroke; a prefix of a name never reads as no one.
TEST_F(PanelFollow, TheRecipientListFollowsEveryKeystroke) {
  app->key(Qt::Key_3, Qt::ControlModifier);
  ASSERT_TRUE(app->waitFor([&] { return !paneTitles().isEmpty(); }));
  const QString noOne = QStringLiteral("No one by that name in your contacts.");
  bool saidNoOne = false;
  const auto watch = [&] {
    if (app->findText(noOne)) saidNoOne = true;
  };
  QString typed;
  for (const QChar c : QStringLiteral("Ro")) {
    typed += c;
    app->type(QString(c));
    const bool followed = app->waitFor([&] {
      watch();
      const QStringList titles = paneTitles();
      return !titles.isEmpty() && std::all_of(titles.begin(), titles.end(), [&](const QString& title) {
        return title.split(QLatin1Char(' ')).front().startsWith(typed, Qt::CaseInsensitive) ||
               title.contains(QLatin1Char(' ') + typed, Qt::CaseInsensitive);
      });
    });
    EXPECT_TRUE(followed) << "after \"" << typed.toStdString() << "\": " << lines(paneTitles());
  }
  EXPECT_TRUE(paneTitles().contains(QStringLiteral("Rosa Okafor"))) << lines(paneTitles());
  app->idle(300ms);
  watch();
  EXPECT_FALSE(saidNoOne) << "the pane said no one matched a prefix of a name";
}

// Long titles, names and notes stay inside the cards and sheets that show them: a loop's card
// and a reminder's, the list sheet, and in the conversation a reminder card closed by Vorn with a
// long note and a draft to a long name asked for by another (the rows edited in the stores).
TEST_F(PanelFollow, LongTextsStayInsideTheirCardsAndSheets) {
  const std::string name = "Alexandra Montgomery";
  const std::string note = "Rosa paid the plumber herself on Tuesday";
  const QString loop = QStringLiteral("Share the launch outline with Alexandra Montgomery before the gallery opening on Friday");
  const QString reminder = QStringLiteral("Pay the studio rent and the plumber\u2019s invoice for the flat before Friday");
  // Edited again should a reload of the sample's rows undo it before the home shows it.
  const auto lengthen = [&] {
    state::ItemsStore& items = app->model().stores().items();
    std::vector<std::string> ids;
    for (const api::CommitmentRow& row : items.all.get())
      if (row.title == "Share the launch outline") ids.push_back(row.id);
    for (const std::string& id : ids)
      items.update(id, [&](api::CommitmentRow& row) {
        row.title = loop.toStdString();
        row.chatName = name;
        row.whyNowText = "Vorn closed it: " + note + ", and the landlord said he would send the receipt on Friday";
      });
    app->model().stores().reminders().groups.modify([&](state::RemindersStore::Groups& groups) {
      for (auto* group : {&groups.now, &groups.today, &groups.soon, &groups.later, &groups.missed})
        for (api::ReminderItem& r : *group)
          if (r.title == "Pay the studio rent") {
            r.title = reminder.toStdString();
            r.why = "Vorn closed it: " + note + ", and the landlord said he would send the receipt on Friday";
          }
    });
  };
  ASSERT_TRUE(app->waitFor([&] {
    if (app->findText(loop) && app->findText(reminder)) return true;
    lengthen();
    return false;
  })) << app->tree().toStdString();
  ASSERT_TRUE(app->waitForStill());

  // Each card opened from the home is checked as it opens (waitForTop) and once more at rest.
  for (const QString& title : {loop, reminder}) {
    SCOPED_TRACE(title.toStdString());
    QQuickItem* row = app->waitForText(title);
    ASSERT_TRUE(row) << app->tree().toStdString();
    app->tap(row);
    ASSERT_TRUE(app->waitForTop(Kind::itemCard));
    expectLaidOut(app->topLayerArea());
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome());
  }
  app->tapText(QStringLiteral("See all"));
  ASSERT_TRUE(app->waitForTop(Kind::listSheet));
  expectLaidOut(app->topLayerArea());
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitForHome());

  // A reminder the answer made, then closed by Vorn with the long note.
  ASSERT_NO_FATAL_FAILURE(askFromTheHome(QStringLiteral("Remind me to pay the plumber")));
  ASSERT_TRUE(app->waitFor([&] { return !chat().turns->empty() && !chat().turns->back().isAnswering; }, 20s));
  ASSERT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("ReminderChatCard")).empty(); }, 10s))
      << app->tree(app->find(QStringLiteral("conversationView"))).toStdString();
  // The card reads the reminder as the reminders store has it, else as the answer gave it.
  const auto closeIt = [&](api::ReminderItem& made) {
    made.state = api::ReminderState("done");
    made.closedBy = api::ClosedBy("vorn");
    made.closeReason = note;
  };
  std::string madeId;
  app->model().stores().chat().turns.modify([&](std::vector<state::ChatStore::Turn>& turns) {
    ASSERT_TRUE(turns.back().response && !turns.back().response->reminders.empty());
    madeId = turns.back().response->reminders.front().id;
    closeIt(turns.back().response->reminders.front());
  });
  app->model().stores().reminders().groups.modify([&](state::RemindersStore::Groups& groups) {
    for (auto* group : {&groups.now, &groups.today, &groups.soon, &groups.later, &groups.missed, &groups.done})
      for (api::ReminderItem& r : *group)
        if (r.id == madeId) closeIt(r);
  });
  ASSERT_TRUE(app->waitForText(QStringLiteral("Vorn closed it: ") + QString::fromStdString(note)))
      << app->tree(app->find(QStringLiteral("conversationView"))).toStdString();
  expectLaidOut(app->find(QStringLiteral("conversationView")));
  // A draft to a long name, asked for as "my landlord".
  QQuickItem* composer = app->waitForItem(QStringLiteral("askEdit"), app->find(QStringLiteral("conversationView")));
  ASSERT_TRUE(composer) << app->tree(app->find(QStringLiteral("conversationView"))).toStdString();
  app->tap(composer);
  ASSERT_TRUE(app->waitFor([&] { return composer->hasActiveFocus(); }));
  app->type(QStringLiteral("Message Rosa: the frames go to the gallery"));
  app->key(Qt::Key_Return);
  ASSERT_TRUE(app->waitFor([&] { return chat().turns->size() >= 2 && !chat().turns->back().isAnswering; }, 20s));
  ASSERT_TRUE(app->waitFor([&] { return app->find(QStringLiteral("draftCard")) != nullptr; }, 10s))
      << app->tree(app->find(QStringLiteral("conversationView"))).toStdString();
  app->model().stores().chat().turns.modify([&](std::vector<state::ChatStore::Turn>& turns) {
    ASSERT_TRUE(turns.back().response && !turns.back().response->confirmations.empty());
    auto& draft = turns.back().response->confirmations.front();
    draft.recipient = name;
    draft.askedAs = "my landlord";
  });
  ASSERT_TRUE(app->waitForText(QStringLiteral("my landlord")))
      << app->tree(app->find(QStringLiteral("conversationView"))).toStdString();
  // The transcript scrolled to its end, the draft's card in view (a part scrolled away is not
  // checked).
  QQuickItem* view = app->find(QStringLiteral("conversationView"));
  const auto cardInView = [&] {
    QQuickItem* card = app->find(QStringLiteral("draftCard"));
    return card && AppHarness::sceneRect(view).contains(AppHarness::sceneRect(card));
  };
  for (int turn = 0; turn < 12 && !cardInView(); ++turn) app->wheel(view, -240);
  ASSERT_TRUE(app->waitFor(cardInView)) << app->tree(view).toStdString();
  if (const char* dir = std::getenv("VORN_RENDER_DIR")) app->window().grabWindow().save(QString::fromUtf8(dir) + "/app_long_texts.png");
  expectLaidOut(app->find(QStringLiteral("conversationView")));
}

// The move answer's proposal card is under it and confirms through to its outcome, also when the
// question comes a while after the sample data was made.
TEST_F(PanelFollow, TheMoveAnswersCardConfirmsToItsOutcome) {
  const auto made = app->service().data().now();
  ASSERT_TRUE(app->waitFor([&] { return std::chrono::system_clock::now() > made + 6s; }, 20s));
  ASSERT_NO_FATAL_FAILURE(askFromTheHome(QStringLiteral("Move the design review")));
  ASSERT_TRUE(app->waitFor([&] { return !chat().turns->back().isAnswering; }, 20s));
  ASSERT_NE(chat().turns->back().text.find("The move is ready for your yes below."), std::string::npos);
  QQuickItem* card = nullptr;
  ASSERT_TRUE(app->waitFor([&] {
    const auto cards = app->findType(QStringLiteral("ProposalCard"));
    card = cards.empty() ? nullptr : cards.back();
    return card != nullptr;
  }, 10s)) << "no proposal card under the answer\n" << app->tree(app->find(QStringLiteral("conversationView"))).toStdString();
  QQuickItem* confirm = app->waitForText(QStringLiteral("Confirm calendar change"), card);
  ASSERT_TRUE(confirm) << app->tree(card).toStdString();
  const auto mark = app->requestMark();
  app->tap(confirm);
  EXPECT_TRUE(app->waitFor([&] { return !app->requestsSince(mark, "/assistant/proposals/demo-chat-move/confirm").empty(); }, 20s));
  EXPECT_TRUE(app->waitForText(QStringLiteral("Completed"), card, 20s)) << app->tree(card).toStdString();
  if (const char* dir = std::getenv("VORN_RENDER_DIR")) app->window().grabWindow().save(QString::fromUtf8(dir) + "/app_move_card.png");
  expectLaidOut(card);
}

// "Ask Vorn about this" on a loop card while an answer streams brings that conversation forward
// and asks nothing new (no new turn).
TEST_F(PanelFollow, AskingFromALoopCardWhileAnAnswerStreamsBringsTheConversationForward) {
  ASSERT_NO_FATAL_FAILURE(askFromTheHome(QStringLiteral("What does Maya want")));
  ASSERT_TRUE(app->waitFor([&] { return !chat().turns->empty() && chat().turns->back().isAnswering; }));
  const std::size_t turns = chat().turns->size();
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitForHome());
  ASSERT_TRUE(app->waitForStill());
  ASSERT_TRUE(app->openCardMenu(QStringLiteral("Share the launch outline")));
  QQuickItem* ask = app->waitForText(QStringLiteral("Ask Vorn about this"));
  ASSERT_TRUE(ask) << app->tree().toStdString();
  // Under load the answer may be over by now: another one streams at the press, asked as the
  // conversation's own bar would.
  std::size_t shownTurns = turns;
  if (!chat().turns->back().isAnswering) {
    ASSERT_EQ(app->model().stores().chat().ask("What does Maya want next", std::nullopt, std::nullopt, std::nullopt),
              state::ChatStore::AskOutcome::asked);
    shownTurns = chat().turns->size();
  }
  ASSERT_TRUE(chat().turns->back().isAnswering);
  app->tap(ask);
  EXPECT_TRUE(app->waitForTop(Kind::conversation));
  EXPECT_EQ(chat().turns->size(), shownTurns) << "the press asked again";
  // The running answer is the one shown, and it finishes there.
  EXPECT_TRUE(app->waitFor([&] { return !chat().turns->back().isAnswering; }, 20s));
  EXPECT_EQ(app->topKind(), Kind::conversation);
  EXPECT_EQ(chat().turns->size(), shownTurns);
}

// A booking turn (one the history's restore places for a booking made outside a question): its
// line reads ready to book until the card's confirm settles the proposal, then booked.
TEST_F(PanelFollow, ABookingTurnsLineFollowsItsProposalAsItSettles) {
  std::optional<api::AssistantProposal> proposal;
  auto task = spawn(app->model().executor(), prepareBooking(app->service(), &proposal));
  ASSERT_TRUE(app->waitFor([&] { return task.isDone(); }));
  ASSERT_TRUE(proposal.has_value());
  app->model().stores().proposals().adopt(*proposal);
  app->model().stores().chat().addLocal(proposal->title, proposal->id, std::nullopt);
  app->navigator().show(state::Layer::conversation());
  ASSERT_TRUE(app->waitForTop(Kind::conversation));

  QQuickItem* line = app->waitForItem(QStringLiteral("schedule"));
  ASSERT_TRUE(line) << app->tree(app->find(QStringLiteral("conversationView"))).toStdString();
  EXPECT_TRUE(app->waitFor([&] {
    return line->property("text").toString() == QStringLiteral("Ready to book. Nothing is on your calendar until you confirm.");
  })) << line->property("text").toString().toStdString();
  // In the assistant's plain voice: 16 pt, the primary colour, wrapping within the turn.
  EXPECT_DOUBLE_EQ(line->property("font").value<QFont>().pointSizeF(), design::fontPointSize(16));
  EXPECT_EQ(line->property("color").value<QColor>(), ui::toQColor(design::VornColor::primary));
  EXPECT_EQ(line->property("wrapMode").toInt(), int(QTextOption::WrapAtWordBoundaryOrAnywhere));
  QQuickItem* turn = line->parentItem();
  ASSERT_TRUE(turn);
  EXPECT_LE(line->width(), turn->width() + 0.5);

  QQuickItem* card = nullptr;
  ASSERT_TRUE(app->waitFor([&] {
    const auto cards = app->findType(QStringLiteral("ProposalCard"));
    card = cards.empty() ? nullptr : cards.back();
    return card != nullptr;
  })) << app->tree(app->find(QStringLiteral("conversationView"))).toStdString();
  QQuickItem* book = app->waitForText(QStringLiteral("Book it"), card);
  ASSERT_TRUE(book) << app->tree(card).toStdString();
  app->tap(book);
  EXPECT_TRUE(app->waitForText(QStringLiteral("Completed"), card, 20s)) << app->tree(card).toStdString();
  EXPECT_TRUE(app->waitFor([&] { return line->property("text").toString() == QStringLiteral("Booked. It's on your calendar."); }))
      << line->property("text").toString().toStdString();
  expectLaidOut(app->find(QStringLiteral("conversationView")));
}

// An answer's sources line runs whole while its row has room for it: each line of the sample
// history reads in full, its chevron after its words and the thumbs after it, inside the turn.
TEST_F(PanelFollow, TheSourcesLinesOfTheHistoryReadWhole) {
  app->navigator().show(state::Layer::conversation());
  ASSERT_TRUE(app->waitForTop(Kind::conversation));
  ASSERT_TRUE(app->waitForStill());
  QQuickItem* view = app->find(QStringLiteral("conversationView"));
  std::vector<QQuickItem*> words;
  ASSERT_TRUE(app->waitFor([&] {
    words.clear();
    for (QQuickItem* w : app->findAll(QStringLiteral("sourceWords"), view))
      if (AppHarness::shown(w)) words.push_back(w);
    return !words.empty();
  })) << app->tree(view).toStdString();
  for (QQuickItem* w : words) {
    SCOPED_TRACE(w->property("text").toString().toStdString());
    EXPECT_FALSE(w->property("truncated").toBool());
    QQuickItem* line = w->parentItem();
    QQuickItem* chevron = app->find(QStringLiteral("sourceChevron"), line);
    ASSERT_TRUE(chevron);
    EXPECT_TRUE(AppHarness::shown(chevron));
    EXPECT_GE(AppHarness::sceneRect(chevron).left(), AppHarness::sceneRect(w).right());
    EXPECT_LE(AppHarness::sceneRect(line).right(), AppHarness::sceneRect(line->parentItem()).right() + 0.01);
  }
}

// Every layer the home opens is laid out: nothing in it overlaps and no text is cut.
TEST_F(PanelFollow, EveryLayerTheHomeOpensIsLaidOut) {
  struct Opener {
    const char* name;  // the control's object name, or its shown words
    bool byText;
    Kind kind;
  };
  const Opener openers[] = {
      {"settingsButton", false, Kind::settings},
      {"feedbackButton", false, Kind::feedback},
      {"conversationButton", false, Kind::conversation},
      {"See all", true, Kind::listSheet},
      {"Share the launch outline", true, Kind::itemCard},
      {"Call Nora back", true, Kind::itemCard},
      {"Call with Northwind", true, Kind::meetingCard},
  };
  for (const Opener& opener : openers) {
    SCOPED_TRACE(opener.name);
    const QString name = QString::fromUtf8(opener.name);
    QQuickItem* control = opener.byText ? app->waitForText(name) : app->waitForItem(name);
    ASSERT_TRUE(control) << app->tree().toStdString();
    app->tap(control);
    // Opening it checks its layout (waitForTop).
    EXPECT_TRUE(app->waitForTop(opener.kind)) << "did not open";
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome());
    ASSERT_TRUE(app->waitForStill());
  }
}

}  // namespace
}  // namespace vorn::app::testing
