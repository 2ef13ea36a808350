// Long use of the assembled panel: seeded random rounds of opening and closing its layers by
// mouse and key, each back at the home, with no warning and nothing freed still in use (the
// sanitized build runs it too).

#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>

#include <cstdlib>
#include <iostream>
#include <random>

#include "app/composition_root.h"
#include "app/harness/app_harness.h"
#include "app/panel_graph.h"
#include "demo/demo_data.h"
#include "state/conversation/chat_store.h"
#include "state/root/native_vorn.h"
#include "state/root/root_stores.h"
#include "state/guide/guide_model.h"
#include "state/items/items_store.h"
#include "surfaces/home/home_model.h"
#include "surfaces/shell/menu_bar.h"
#include "ui/linking/qr_link_view_model.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

class PanelSoak : public AppTest {
 protected:
  // Escape until the home is back, one thing at a time (an Escape that leaves the layers as they
  // were closed a page or a menu in the top one).
  void backHome() {
    ASSERT_TRUE(app->waitFor([&] { return guide().phase->isOff(); })) << "the tour is still up";
    for (int i = 0; i < 8 && !app->layers().empty(); ++i) {
      const auto before = app->layers().size();
      app->key(Qt::Key_Escape);
      app->waitFor([&] { return app->layers().size() < before; }, 2s);
    }
    ASSERT_TRUE(app->waitForHome()) << "layers left open";
    ASSERT_TRUE(app->waitForStill());
  }

  // Whether the card with this title is shown on the home, scrolling the loops column down from
  // its top until it is (a reminder's card stands in its own column).
  bool cardOnTheHome(const QString& title) {
    QQuickItem* cards = app->waitForItem(QStringLiteral("loopCards"));
    if (!cards) return false;
    // A built row may lie below the column's visible part (the list builds ahead of it), where
    // the rows above growing can take it out again: a loop counts once its words are in view.
    const auto inView = [&] {
      QQuickItem* words = app->findText(title);
      if (!words) return false;
      if (!cards->isAncestorOf(words)) return true;
      return AppHarness::sceneRect(cards).contains(AppHarness::sceneRect(words).center());
    };
    if (app->waitFor(inView, 2s) && app->waitForStill() && inView()) return true;
    for (int turn = 0; turn < 12; ++turn) app->wheel(cards, 240);
    for (int turn = 0; turn < 24; ++turn) {
      if (app->waitFor(inView, 500ms) && app->waitForStill() && inView()) return true;
      app->wheel(cards, -240);
    }
    return false;
  }

  // Where the loop with this title stands in the items store, for messages.
  std::string inTheStore(const QString& title) {
    state::ItemsStore& items = app->model().stores().items();
    const std::string wanted = title.toStdString();
    std::string out = "in the store:";
    for (const api::CommitmentRow& row : items.all.get()) {
      if (row.title != wanted) continue;
      const auto& yours = items.yours.get();
      out += " " + row.id + " " + row.status + "/" + row.lifecycleState +
             (items.hidden.get().contains(row.id) ? ", hidden" : "") +
             (std::any_of(yours.begin(), yours.end(), [&](const auto& y) { return y.id == row.id; }) ? ", yours" : ", not yours") +
             (row.snoozedUntil ? ", snoozed" : "");
      return out;
    }
    return out + " none of that title (" + std::to_string(items.all.get().size()) + " rows)";
  }

  // Opens the loop card with this title from the home as a hand would: the column scrolled to
  // it, its words tapped. Should the card leave the column's built rows before the tap lands,
  // it is looked for again, and what moved is printed.
  void openFromTheHome(const QString& title) {
    std::string moves;
    for (int attempt = 0; attempt < 3; ++attempt) {
      ASSERT_TRUE(cardOnTheHome(title)) << title.toStdString() << " is not in the loops column" << moves << ":\n"
                                        << app->tree().toStdString();
      QQuickItem* cards = app->find(QStringLiteral("loopCards"));
      const auto place = [&] {
        return cards ? QStringLiteral("at %1 of %2 rows").arg(cards->property("contentY").toReal()).arg(cards->property("count").toInt()).toStdString()
                     : std::string("with no column");
      };
      const std::string found = place();
      if (app->tapTextIfShown(title)) {
        ASSERT_TRUE(app->waitForTop(Kind::itemCard)) << title.toStdString() << moves;
        if (!moves.empty()) std::cout << title.toStdString() << moves << "\n";
        return;
      }
      moves += "; it left the column's built rows before the tap (the column " + found + ", then " + place() + "; " +
               inTheStore(title) + ")";
    }
    FAIL() << title.toStdString() << moves << "\n" << app->lastMiss().toStdString() << "\n" << app->tree().toStdString();
  }

  void openCard(const QString& title, std::mt19937& random) {
    ASSERT_NO_FATAL_FAILURE(openFromTheHome(title));
    QPointer<QQuickItem> area = app->topLayerArea();
    switch (random() % 3) {
      case 0:
        if (QQuickItem* more = app->find(QStringLiteral("more"), area)) {
          app->tap(more);
          app->waitFor([&] { return more->property("opened").toBool(); });
          app->key(Qt::Key_Escape);
          ASSERT_TRUE(app->waitFor([&] { return !more->property("opened").toBool(); }));
          ASSERT_EQ(app->topKind(), Kind::itemCard);
        }
        break;
      case 1:
        if (QQuickItem* toggle = app->findText(QStringLiteral("Full conversation"), area)) {
          app->tap(toggle);
          app->waitForText(QStringLiteral("Just the message"), area);
          ASSERT_EQ(app->topKind(), Kind::itemCard);
          // Back through the history and down again, when there is one to scroll.
          // The transcript, or the line saying it could not be read (a reminder's own id has none).
          QQuickItem* list = nullptr;
          bool unread = false;
          ASSERT_TRUE(app->waitFor([&] {
            const auto histories = app->findType(QStringLiteral("ItemHistoryView"), area);
            if (histories.size() != 1) return false;
            unread = app->findText(QStringLiteral("Couldn't read the conversation."), histories.front()) != nullptr;
            const auto lists = app->findType(QStringLiteral("QQuickListView"), histories.front());
            list = lists.size() == 1 ? lists.front() : nullptr;
            return unread || (list && AppHarness::shown(list) && list->property("count").toInt() > 0);
          })) << app->tree(area).toStdString();
          if (!unread) {
            for (int turn = 0; turn < 4; ++turn) app->wheel(list, 120);
            for (int turn = 0; turn < 4; ++turn) app->wheel(list, -120);
          }
          ASSERT_EQ(app->topKind(), Kind::itemCard);
        }
        break;
      default: break;
    }
  }

  state::GuideModel& guide() { return app->root().panelGraph()->home().guide(); }

  void openSettings(const QString& tab) {
    app->tapTarget(QStringLiteral("settings"));
    ASSERT_TRUE(app->waitForTop(Kind::settings));
    QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
    ASSERT_TRUE(tabs);
    app->tap(app->findText(tab, tabs));
  }

  // A meeting card, its guests' list grown when it offers more.
  void openMeeting(std::mt19937& random) {
    app->tapText(QStringLiteral("Call with Northwind"));
    ASSERT_TRUE(app->waitForTop(Kind::meetingCard));
    if (random() % 2) {
      if (QQuickItem* more = app->find(QStringLiteral("showMore"), app->topLayerArea())) app->tap(more);
    }
    ASSERT_EQ(app->topKind(), Kind::meetingCard);
  }

  // The dialog's page of that name is the one shown.
  bool onPage(const char* page) {
    return app->waitFor([&] { return AppHarness::shown(app->find(QString::fromUtf8(page), app->topLayerArea())); });
  }

  // The number's code page: its code view follows the new slot's link.
  bool onCodePage() {
    return onPage("code") && app->waitFor([&] {
      for (QQuickItem* view : app->findType(QStringLiteral("QRLinkView"), app->topLayerArea())) {
        auto* code = qobject_cast<ui::QRLinkViewModel*>(view->property("link").value<QObject*>());
        if (code && code->following()) return true;
      }
      return false;
    });
  }

  // Google's step: "Continue with Google" waits for its window, whose Cancel comes back (when
  // the service cannot take another account, the step says so and offers only its close).
  void throughGoogle() {
    ASSERT_TRUE(onPage("google"));
    QQuickItem* step = app->waitForItem(QStringLiteral("googleButton"), app->topLayerArea());
    ASSERT_TRUE(step) << app->tree(app->topLayerArea()).toStdString();
    if (step->property("title").toString() != QStringLiteral("Continue with Google")) return;
    app->tap(step);
    QQuickItem* cancel = app->waitForText(QStringLiteral("Cancel"), app->topLayerArea());
    ASSERT_TRUE(cancel) << app->tree(app->topLayerArea()).toStdString();
    app->tap(cancel);
    ASSERT_TRUE(app->waitFor([&] { return AppHarness::shown(app->find(QStringLiteral("googleButton"), app->topLayerArea())); }));
  }

  void closeDialog(std::mt19937& random) {
    if (random() % 2) {
      app->tap(app->findText(QStringLiteral("Close"), app->topLayerArea()));
    } else {
      app->key(Qt::Key_Escape);
    }
    ASSERT_TRUE(app->waitFor([&] { return app->topKind() != Kind::addAccount; }));
  }

  // The add-account dialog at each of its steps: from the number switch's "Add another account…"
  // its choose page, Google's step and back, a number's code page; from Settings' Connections, a
  // number's code page or Google's step. Each closed by its close button or Escape.
  void addAccount(std::mt19937& random) {
    switch (random() % 3) {
      case 0: {
        app->tap(app->find(QStringLiteral("sourceSwitch")));
        QQuickItem* add = app->waitForText(QStringLiteral("Add another account\u2026"));
        ASSERT_TRUE(add) << app->tree().toStdString();
        app->tap(add);
        ASSERT_TRUE(app->waitForTop(Kind::addAccount));
        ASSERT_TRUE(onPage("choose"));
        // Google's step and back to the choice; the number's path has no way back from its code.
        QQuickItem* googleRow = app->waitForItem(QStringLiteral("googleRow"), app->topLayerArea());
        ASSERT_TRUE(googleRow);
        if (googleRow->isEnabled() && random() % 2) {
          app->tap(googleRow);
          ASSERT_NO_FATAL_FAILURE(throughGoogle());
          QQuickItem* back = app->waitForItem(QStringLiteral("sheetBack"), app->topLayerArea());
          ASSERT_TRUE(back) << app->tree(app->topLayerArea()).toStdString();
          app->tap(back);
          ASSERT_TRUE(onPage("choose"));
        }
        if (random() % 2) {
          app->tap(app->waitForItem(QStringLiteral("whatsAppRow"), app->topLayerArea()));
          ASSERT_TRUE(onCodePage()) << app->tree(app->topLayerArea()).toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(closeDialog(random));
        break;
      }
      case 1:
        ASSERT_NO_FATAL_FAILURE(openSettings(QStringLiteral("Connections")));
        app->tap(app->waitForItem(QStringLiteral("addNumber"), app->topLayerArea()));
        ASSERT_TRUE(app->waitForTop(Kind::addAccount));
        ASSERT_TRUE(onCodePage()) << app->tree(app->topLayerArea()).toStdString();
        ASSERT_NO_FATAL_FAILURE(closeDialog(random));
        ASSERT_EQ(app->topKind(), Kind::settings);
        break;
      default:
        // Offered only while the service can take another Google account (the sample one cannot).
        ASSERT_NO_FATAL_FAILURE(openSettings(QStringLiteral("Connections")));
        ASSERT_TRUE(app->waitForItem(QStringLiteral("calendars"), app->topLayerArea()));
        if (!app->find(QStringLiteral("addGoogle"), app->topLayerArea())) break;
        app->tap(app->find(QStringLiteral("addGoogle"), app->topLayerArea()));
        ASSERT_TRUE(app->waitForTop(Kind::addAccount));
        ASSERT_NO_FATAL_FAILURE(throughGoogle());
        ASSERT_NO_FATAL_FAILURE(closeDialog(random));
        ASSERT_EQ(app->topKind(), Kind::settings);
        break;
    }
  }

  // The conversation from its corner button: its transcript scrolled back and down, closed, and
  // now and then opened again.
  void conversation(std::mt19937& random) {
    app->tapTarget(QStringLiteral("history"));
    ASSERT_TRUE(app->waitForTop(Kind::conversation));
    if (QQuickItem* transcript = app->waitForItem(QStringLiteral("transcript"), nullptr, 3s)) {
      for (int turn = 0; turn < 4; ++turn) app->wheel(transcript, 120);
      for (int turn = 0; turn < 4; ++turn) app->wheel(transcript, -120);
    }
    if (random() % 2) {
      app->key(Qt::Key_Escape);
      ASSERT_TRUE(app->waitForHome());
      ASSERT_TRUE(app->waitForStill());
      app->tapTarget(QStringLiteral("history"));
      ASSERT_TRUE(app->waitForTop(Kind::conversation));
    }
  }

  // The tour from Settings' General tab: a few of its steps, then ended by its close or Escape.
  void tour(std::mt19937& random) {
    ASSERT_NO_FATAL_FAILURE(openSettings(QStringLiteral("General")));
    QQuickItem* take = app->waitForText(QStringLiteral("Take the tour"), app->topLayerArea());
    ASSERT_TRUE(take) << app->tree(app->topLayerArea()).toStdString();
    app->tap(take);
    ASSERT_TRUE(app->waitFor([&] { return guide().phase.get() == state::GuideModel::Phase::step(0); }));
    const int steps = static_cast<int>(random() % 4);
    const auto tourSteps = guide().steps.get();
    // The shown tip of this step (the last step's may still be fading out beside it).
    const auto shownTip = [&](const state::GuideStep& now) -> QQuickItem* {
      const auto title = QString::fromStdString(now.title);
      const auto alsoTitle = now.whenAlsoShown ? QString::fromStdString(now.whenAlsoShown->title) : QString();
      for (QQuickItem* t : app->findAll(QStringLiteral("guideTip"))) {
        if (!AppHarness::shown(t)) continue;
        QQuickItem* named = app->find(QStringLiteral("tipTitle"), t);
        const QString text = named ? named->property("text").toString() : QString();
        if (text == title || (!alsoTitle.isEmpty() && text == alsoTitle)) return t;
      }
      return nullptr;
    };
    for (int step = 0; step <= steps; ++step) {
      ASSERT_TRUE(app->waitForStill());
      ASSERT_LT(static_cast<std::size_t>(step), tourSteps.size());
      QQuickItem* tip = nullptr;
      // A step whose targets are not on screen shows no tip; the tour is stepped on past it.
      const bool tipped = app->waitFor([&] { return (tip = shownTip(tourSteps[step])) != nullptr; }, 3s);
      if (step == steps) {
        if (tipped && random() % 2) {
          app->tap(app->find(QStringLiteral("tipClose"), tip));
        } else {
          app->key(Qt::Key_Escape);
        }
        break;
      }
      if (tipped) {
        app->tap(app->find(QStringLiteral("tipForward"), tip));
      } else {
        guide().forward();
      }
      ASSERT_TRUE(app->waitFor([&] { return guide().phase.get() == state::GuideModel::Phase::step(step + 1); }))
          << "step " << step << (tipped ? " forward from its tip" : " forward");
    }
    ASSERT_TRUE(app->waitFor([&] { return guide().phase->isOff(); }));
  }
};

// A long session: dozens of questions of every kind in the conversation, its transcript scrolled
// and the conversation closed and opened again between them, loops with long histories opened
// with their full conversation and closed, and the meeting card; no QML error on the way.
TEST_F(PanelSoak, ALongConversationAndLongHistoriesStayQuiet) {
  ASSERT_NO_FATAL_FAILURE(app->holdLongHistory("Tell Rosa where to ship the frames", 120));
  ASSERT_NO_FATAL_FAILURE(app->holdLongHistory("Share the launch outline", 80));
  const std::string first = std::string(demo::DemoData::person(1).firstName());
  const std::vector<std::string> questions = {
      "What did " + first + " ask for",
      "Tell Rosa: the frames go to the studio",
      "Remind me to call the bank tomorrow",
      "Move the design review",
      "Am I free today",
      "What is Marta's phone number",
      "Anything about the invoices",
      "Tell " + first + ": the outline is in the doc",
      "Remind me to water the plants tonight",
  };
  std::mt19937 random(61);
  const auto answered = [&](std::size_t turns) {
    const auto all = app->model().stores().chat().turns.get();
    return all.size() >= turns && !all.back().isAnswering;
  };
  ASSERT_TRUE(app->askFromTheHome(QString::fromStdString(questions.front())));
  ASSERT_TRUE(app->waitForTop(Kind::conversation));
  ASSERT_TRUE(app->waitFor([&] { return answered(1); }, 30s));
  constexpr int asks = 24;
  for (int round = 1; round < asks; ++round) {
    SCOPED_TRACE(::testing::Message() << "question " << round);
    const std::size_t before = app->model().stores().chat().turns.get().size();
    ASSERT_TRUE(app->askFromTheHome(QString::fromStdString(questions[static_cast<std::size_t>(round) % questions.size()])))
        << app->tree().toStdString();
    ASSERT_TRUE(app->waitFor([&] { return answered(before + 1); }, 30s)) << "the answer never ended";
    if (round % 4 == 0) {
      if (QQuickItem* transcript = app->waitForItem(QStringLiteral("transcript"), nullptr, 3s)) {
        for (int turn = 0; turn < 6; ++turn) app->wheel(transcript, 240);
        for (int turn = 0; turn < 6; ++turn) app->wheel(transcript, -240);
      }
    }
    if (round % 8 == 0) {
      // Back home, a card with a long history and its full conversation, the meeting card, and
      // the conversation again.
      ASSERT_NO_FATAL_FAILURE(backHome());
      const std::pair<const char*, int> cards[] = {
          {"Tell Rosa where to ship the frames", 2}, {"Share the launch outline", 1}, {"Call Nora back", 1}};
      for (const auto& [title, times] : cards) {
        for (int again = 0; again < times; ++again) {
          // The answers add drafts and loops above the card, so it may have scrolled out of the
          // column's built rows: the column is scrolled to it, from its top.
          ASSERT_NO_FATAL_FAILURE(openFromTheHome(QString::fromUtf8(title)));
          QQuickItem* area = app->topLayerArea();
          if (QQuickItem* toggle = app->waitForText(QStringLiteral("Full conversation"), area, 3s)) {
            app->tap(toggle);
            ASSERT_TRUE(app->waitForText(QStringLiteral("Just the message"), area));
            QQuickItem* list = nullptr;
            app->waitFor([&] {
              const auto histories = app->findType(QStringLiteral("ItemHistoryView"), area);
              const auto lists = histories.size() == 1 ? app->findType(QStringLiteral("QQuickListView"), histories.front())
                                                       : std::vector<QQuickItem*>{};
              list = lists.size() == 1 ? lists.front() : nullptr;
              return list && list->property("count").toInt() > 0;
            });
            if (list) {
              for (int turn = 0; turn < 8; ++turn) app->wheel(list, 600);
              for (int turn = 0; turn < 4; ++turn) app->wheel(list, -600);
            }
            if (random() % 2) app->tapText(QStringLiteral("Just the message"), area);
          }
          ASSERT_NO_FATAL_FAILURE(backHome());
        }
      }
      ASSERT_NO_FATAL_FAILURE(openMeeting(random));
      ASSERT_NO_FATAL_FAILURE(backHome());
      app->tapTarget(QStringLiteral("history"));
      ASSERT_TRUE(app->waitForTop(Kind::conversation));
    }
    ASSERT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(backHome());
  EXPECT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
}

// VORN_SOAK_SEED and VORN_SOAK_ROUNDS choose another run; VORN_SOAK_TRACE prints each round.
// Every control of a loop card pressed at least once, the card opened again after each one that
// ends it: the whole conversation and back to just the message, the More menu, "Later…", the
// report sheet, the reply typed into, its draft mark and reply-or-new switch where the card has
// them, sent (on another loop), and "Done". Any QML warning fails the case, as everywhere in the
// harness.
TEST_F(PanelSoak, EveryControlOfALoopCardIsPressed) {
  const QString rosa = QStringLiteral("Tell Rosa where to ship the frames");
  const auto open = [&](const QString& title) {
    ASSERT_NO_FATAL_FAILURE(openFromTheHome(title));
    ASSERT_TRUE(app->waitForStill());
  };
  ASSERT_NO_FATAL_FAILURE(open(rosa));
  QPointer<QQuickItem> area = app->topLayerArea();
  app->tapText(QStringLiteral("Full conversation"), area);
  ASSERT_TRUE(app->waitForText(QStringLiteral("Just the message"), area));
  // Its history in, which moves the toggle down as it grows.
  ASSERT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("HistoryRow"), area).empty(); }))
      << app->tree(area).toStdString();
  // The toggle at rest, and nothing else that takes a press over it (the action row's buttons
  // lie below the stage once the history is laid out).
  QQuickItem* toggle = app->find(QStringLiteral("stageToggle"), area);
  ASSERT_TRUE(toggle) << app->tree(area).toStdString();
  QRectF last;
  QString over;
  ASSERT_TRUE(app->waitFor([&] {
    const QRectF now = app->still() ? AppHarness::sceneRect(toggle) : QRectF();
    over = app->describeAt(now.center());
    over.remove(QRegularExpression(QStringLiteral("^home/homeView/toastHost/toastList \\(toastList\\), then ")));
    const bool same = !now.isNull() && now == last &&
                      over.section(QStringLiteral(", then "), 0, 0).contains(QLatin1String("stageToggle"));
    last = now;
    return same;
  })) << "the toggle never came to rest alone; at its centre: " << over.toStdString() << "\n" << app->tree(area).toStdString();
  app->tap(toggle);
  ASSERT_TRUE(app->waitForText(QStringLiteral("Full conversation"), area)) << app->tree(area).toStdString();
  ASSERT_TRUE(app->waitForStill());

  const QPointer<QQuickItem> more = app->waitForItem(QStringLiteral("more"), area);
  ASSERT_TRUE(more) << app->tree(area).toStdString();
  app->tap(more);
  ASSERT_TRUE(app->waitFor([&] { return more && more->property("opened").toBool(); }))
      << "the More menu did not open" << (more ? "" : " (its button is gone)") << "; the tap: " << app->lastTap().toStdString()
      << "\n" << app->panelState().toStdString() << "\n" << app->tree(area).toStdString();
  app->key(Qt::Key_Escape);
  ASSERT_TRUE(app->waitFor([&] { return more && !more->property("opened").toBool(); }));
  ASSERT_EQ(app->topKind(), Kind::itemCard);
  ASSERT_TRUE(app->waitForStill());

  QQuickItem* later = app->waitForItem(QStringLiteral("Later\u2026"), area);
  ASSERT_TRUE(later) << app->tree(area).toStdString();
  app->tap(later);
  ASSERT_TRUE(app->waitForStill());
  ASSERT_NO_FATAL_FAILURE(backHome());

  ASSERT_NO_FATAL_FAILURE(open(rosa));
  area = app->topLayerArea();
  app->tap(app->waitForItem(QStringLiteral("report"), area));
  ASSERT_TRUE(app->waitForTop(Kind::report));
  ASSERT_NO_FATAL_FAILURE(backHome());

  ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("Share the launch outline")));
  area = app->topLayerArea();
  QQuickItem* editor = app->waitForItem(QStringLiteral("replyEditor"), area);
  ASSERT_TRUE(editor) << app->tree(area).toStdString();
  app->tap(editor);
  ASSERT_TRUE(app->waitFor([&] { return editor->hasActiveFocus(); }));
  app->type(QStringLiteral(" Thanks."));
  // The draft mark puts Vorn's draft back; the switch beside it turns the reply into a new
  // message and back.
  int extras = 0;
  if (QQuickItem* draft = app->find(QStringLiteral("useVornsDraft"), area)) {
    app->tap(draft);
    ASSERT_TRUE(app->waitForStill());
    ++extras;
  }
  for (QQuickItem* kindToggle : app->findType(QStringLiteral("ReplyKindToggle"), area)) {
    for (int flip = 0; flip < 2; ++flip) {
      app->tap(kindToggle);
      ASSERT_TRUE(app->waitForStill());
    }
    ++extras;
    break;
  }
  std::cout << "the reply's own controls pressed: " << extras << "\n";
  ASSERT_EQ(app->topKind(), Kind::itemCard);
  const std::size_t mark = app->requestMark();
  QQuickItem* send = app->waitForItem(QStringLiteral("Send"), area);
  ASSERT_TRUE(send) << app->tree(area).toStdString();
  app->tap(send);
  ASSERT_TRUE(app->waitFor([&] { return app->requestsSince(mark).size() > 0; }, 20s));
  ASSERT_TRUE(app->waitForStill());
  ASSERT_NO_FATAL_FAILURE(backHome());

  ASSERT_NO_FATAL_FAILURE(open(rosa));
  area = app->topLayerArea();
  QQuickItem* done = app->waitForItem(QStringLiteral("quiet"), area);
  ASSERT_TRUE(done) << app->tree(area).toStdString();
  app->tap(done);
  ASSERT_TRUE(app->waitForStill());
  ASSERT_NO_FATAL_FAILURE(backHome());
}

TEST_F(PanelSoak, RandomRoundsOfEveryLayerEndAtTheHome) {
  const char* seedText = std::getenv("VORN_SOAK_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 46u;
  const char* roundsText = std::getenv("VORN_SOAK_ROUNDS");
  const int rounds = roundsText ? std::atoi(roundsText) : 200;
  std::mt19937 random(seed);
  QElapsedTimer clock;
  clock.start();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ", round " << round);
    const unsigned action = random() % 10;
    if (std::getenv("VORN_SOAK_TRACE")) std::fprintf(stderr, "round %d: %u at %lld ms\n", round, action, static_cast<long long>(clock.elapsed()));
    switch (action) {
      case 0: ASSERT_NO_FATAL_FAILURE(openCard(QStringLiteral("Share the launch outline"), random)); break;
      case 1: ASSERT_NO_FATAL_FAILURE(openCard(QStringLiteral("Tell Rosa where to ship the frames"), random)); break;
      case 2: ASSERT_NO_FATAL_FAILURE(openCard(QStringLiteral("Call Nora back"), random)); break;
      case 3: {
        app->tapTarget(QStringLiteral("settings"));
        ASSERT_TRUE(app->waitForTop(Kind::settings));
        static const char* sections[] = {"general", "notifications", "connections"};
        const QString section = QString::fromUtf8(sections[random() % 3]);
        QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
        ASSERT_TRUE(tabs);
        app->tap(app->findText(section.left(1).toUpper() + section.mid(1), tabs));
        ASSERT_TRUE(app->waitFor([&] { return AppHarness::shown(app->find(section, app->topLayerArea())); })) << section.toStdString();
        ASSERT_EQ(app->topKind(), Kind::settings);
        break;
      }
      case 4: {
        app->tapTarget(QStringLiteral("contacts"));
        ASSERT_TRUE(app->waitForTop(Kind::contacts));
        if (random() % 2) {
          QQuickItem* row = app->waitForText(QStringLiteral("Theo Brandt"), app->topLayerArea());
          ASSERT_TRUE(row);
          app->tap(row);
          ASSERT_TRUE(app->waitFor([&] { return !app->findType(QStringLiteral("ContactProfileView")).empty(); }));
        }
        break;
      }
      case 6: ASSERT_NO_FATAL_FAILURE(openMeeting(random)); break;
      case 7: ASSERT_NO_FATAL_FAILURE(addAccount(random)); break;
      case 8: ASSERT_NO_FATAL_FAILURE(conversation(random)); break;
      case 9: ASSERT_NO_FATAL_FAILURE(tour(random)); break;
      default: {
        app->tapText(QStringLiteral("See all"));
        ASSERT_TRUE(app->waitForTop(Kind::listSheet));
        if (random() % 2) {
          app->tapAt(QPointF(40, 400));
          ASSERT_TRUE(app->waitForHome());
        }
        break;
      }
    }
    ASSERT_NO_FATAL_FAILURE(backHome());
    ASSERT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
  }
  // Then "Quit Vorn" from the tray ends the application's loop as a clean exit.
  EXPECT_EQ(app->quitBy([this] { app->root().menu().activate(surfaces::MenuRow::Id::quit); }), 0);
}

}  // namespace
}  // namespace vorn::app::testing
