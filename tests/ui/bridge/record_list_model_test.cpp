/*
 * Tests how RecordListModel gets from one published vector to the next through row signals. Short
 * texts such as "a1 b2" are parsed into rows, published and read back as text, while
 * ListModelCheck collects problems and QSignalSpy counts signals by kind. The parameterized tests
 * run with and without a key function; others give a key and look at persistent indexes, the move
 * limit, large scattered changes, random sequences and a live ListView. Spies see only what is
 * emitted after they connect, so where signals are counted for one change they are made after the
 * starting rows are published.
 */
#include "ui/bridge/record_list_model.h"

#include <QPersistentModelIndex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ui/support/list_model_check.h"
#include "ui/support/qt_messages.h"

namespace vorn::ui {
namespace {

// The text helpers below use ids of one character; the large tests build longer ones, such as
// "r10", directly.
struct Row {
  std::string id;
  int value = 0;
};

// Roles are numbered from Qt::UserRole in this order, so rowId is UserRole and value is UserRole +
// 1. The tests read them by number, so a change of order here breaks them.
std::vector<ListRole<Row>> rowRoles() {
  return {
      {"rowId", [](const Row& r) { return QVariant(QString::fromStdString(r.id)); }},
      {"value", [](const Row& r) { return QVariant(r.value); }},
  };
}

// "a1 b2" -> rows {a,1}, {b,2}
std::vector<Row> rows(const std::string& text) {
  std::vector<Row> out;
  std::size_t at = 0;
  while (at < text.size()) {
    auto end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    // The first character is the id and the rest the value, so "a12" gives {a, 12}. The test on
    // end skips the empty piece between two spaces; an id without a number makes std::stoi throw.
    if (end > at) out.push_back(Row{text.substr(at, 1), std::stoi(text.substr(at + 1, end - at - 1))});
    at = end + 1;
  }
  return out;
}

// The reverse of rows() for text with single spaces. It reads through data(), so a wrong role
// shows up as well as a wrong row.
std::string shown(const QAbstractItemModel& model) {
  std::string out;
  for (int i = 0; i < model.rowCount(); ++i) {
    if (!out.empty()) out += ' ';
    auto index = model.index(i, 0);
    out += model.data(index, Qt::UserRole).toString().toStdString();
    out += std::to_string(model.data(index, Qt::UserRole + 1).toInt());
  }
  return out;
}

// The parameter picks the way rows are matched: true gives a key taken from the id, false an empty
// key, for matching by position.
class RecordListModelTest : public ::testing::TestWithParam<bool> {
 protected:
  RecordListModelTest()
      : model_(rowRoles(), GetParam() ? RecordListModel<Row>::Key([](const Row& r) { return r.id; })
                                      : RecordListModel<Row>::Key()) {
  }

  RecordListModel<Row> model_;
  // Takes model_ by reference, so it has to be declared after it: members are built in this order
  // and destroyed in reverse.
  testing::ListModelCheck check_{model_};
};

TEST_P(RecordListModelTest, ShowsEveryPublishedVectorWithoutResets) {
  QSignalSpy resets(&model_, &QAbstractItemModel::modelReset);
  QSignalSpy counts(&model_, &RecordListModelBase::countChanged);
  const char* steps[] = {
      "a1 b2 c3",     // from empty
      "c3 a1 b2",     // rotation
      "a1 x9 b2",     // one removed, one inserted
      "b2 a1",        // swap and shrink
      "a5 a1 b2",     // duplicate keys, changed value
      "b2",           // remove from the front
      "b2 c3 d4 e5",  // append
      "e5 d4 c3 b2",  // reverse
      "",             // to empty
      "q1",
  };
  int expectedCounts = 0;
  int previousSize = 0;
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    model_.publish(rows(step));
    EXPECT_EQ(shown(model_), step);
    EXPECT_TRUE(check_.problems().isEmpty()) << check_.report();
    EXPECT_EQ(model_.count(), static_cast<int>(rows(step).size()));
    // countChanged is due once for each publish that changes the size and not for the others. A
    // rotation from three rows to three adds nothing; over these ten steps the total is 7.
    if (model_.count() != previousSize) ++expectedCounts;
    previousSize = model_.count();
  }
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(counts.count(), expectedCounts);
}

TEST_P(RecordListModelTest, SignalsOnlyTheRolesThatChanged) {
  model_.publish(rows("a1 b2 c3"));
  QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);
  QSignalSpy inserts(&model_, &QAbstractItemModel::rowsInserted);
  QSignalSpy removes(&model_, &QAbstractItemModel::rowsRemoved);

  model_.publish(rows("a1 b7 c3"));
  ASSERT_EQ(changes.count(), 1);
  // The arguments of dataChanged are the first index, the last index and the roles. Only b went
  // from 2 to 7, so row 1 is named with the value role alone.
  EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
  EXPECT_EQ(changes[0][2].value<QList<int>>(), QList<int>{Qt::UserRole + 1});
  EXPECT_EQ(inserts.count(), 0);
  EXPECT_EQ(removes.count(), 0);

  // Publishing equal rows again must be silent, so the count stays at 1.
  model_.publish(rows("a1 b7 c3"));
  EXPECT_EQ(changes.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(KeyedAndPositional, RecordListModelTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Keyed" : "Positional"; });

TEST(RecordListModelKeyedTest, RowsKeepTheirIdentityAcrossPublishes) {
  RecordListModel<Row> model(rowRoles(), [](const Row& r) { return r.id; });
  testing::ListModelCheck check(model);
  model.publish(rows("a1 b2 c3 d4"));
  // Qt keeps a persistent index on its row only if the model announces its changes properly, so
  // these show whether a row was moved or was removed and inserted anew.
  QPersistentModelIndex b(model.index(1, 0));
  QPersistentModelIndex d(model.index(3, 0));
  QPersistentModelIndex c(model.index(2, 0));

  // b goes from row 1 to row 2 and takes the value 5, d goes from row 3 to row 0, and c is gone,
  // so its index turns invalid.
  model.publish(rows("d4 x0 b5 a1"));
  ASSERT_TRUE(b.isValid());
  ASSERT_TRUE(d.isValid());
  EXPECT_EQ(b.row(), 2);
  EXPECT_EQ(b.data(Qt::UserRole + 1).toInt(), 5);
  EXPECT_EQ(d.row(), 0);
  EXPECT_FALSE(c.isValid());
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST(RecordListModelKeyedTest, PublishesRolesByName) {
  RecordListModel<Row> model(rowRoles());
  auto names = model.roleNames();
  EXPECT_EQ(names.value(Qt::UserRole), "rowId");
  EXPECT_EQ(names.value(Qt::UserRole + 1), "value");
  model.publish(rows("a1"));
  // Asks for a role past the two defined, and then for a row past the only one; both must give an
  // invalid QVariant.
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::UserRole + 2).isValid());
  EXPECT_FALSE(model.data(model.index(5, 0), Qt::UserRole).isValid());
}

// How the keyed diff reaches its result: the fewest moves while under the limit, one layout
// change above it; never a reset.
TEST(RecordListModelKeyedTest, MovesTheFewestRowsAndReordersAboveTheLimit) {
  // The last two fields are the numbers of rowsMoved and layoutChanged signals expected.
  struct Case {
    const char* from;
    const char* to;
    std::size_t moveLimit;
    int moves;
    int layoutChanges;
  };
  // The fewest moves are the kept rows less the longest set of them already in the right order.
  // For "b1 a1 d1 c1 e1" that set has three rows, such as a, c, e, so 5 - 3 = 2 moves. Reversed,
  // it has one row, so four moves: allowed under 64, but over a limit of 3, where one layout
  // change takes their place. Inserted and removed rows do not count.
  const Case cases[] = {
      {"a1 b1 c1 d1 e1", "e1 a1 b1 c1 d1", 64, 1, 0},  // last to first
      {"a1 b1 c1 d1 e1", "b1 c1 d1 e1 a1", 64, 1, 0},  // first to last
      {"a1 b1 c1 d1 e1", "e1 d1 c1 b1 a1", 64, 4, 0},  // reversed
      {"a1 b1 c1 d1 e1", "b1 a1 d1 c1 e1", 64, 2, 0},  // two swaps
      {"a1 b1 c1 d1 e1", "x1 a1 c1 b1 y1", 64, 1, 0},  // inserts and removals around a swap
      {"a1 b1 c1 d1 e1", "e1 d1 c1 b1 a1", 3, 0, 1},   // four moves over a limit of three
      {"a1 b1 c1 d1 e1", "x1 e1 d1 y1 c1", 1, 0, 1},   // reorder, then the inserts
      {"a1 b1 c1", "a1 b1 c1 d1", 0, 0, 0},            // nothing moves: no layout change
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    RecordListModel<Row> model(rowRoles(), [](const Row& r) { return r.id; });
    // Set before the second publish, whose diff is the one measured.
    model.setMoveLimit(c.moveLimit);
    model.publish(rows(c.from));
    testing::ListModelCheck check(model);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.publish(rows(c.to));
    EXPECT_EQ(shown(model), c.to);
    EXPECT_EQ(moves.count(), c.moves);
    EXPECT_EQ(layouts.count(), c.layoutChanges);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_TRUE(check.problems().isEmpty()) << check.report();
  }
}

// A scattered change of many rows arrives as at most one insertion, one layout change and one
// removal, whatever its shape; a change of few runs as its runs. The rows end right and the
// persistent indexes of the rows kept follow them, those of the rows gone turn invalid.
TEST(RecordListModelKeyedTest, ScatteredChangesArriveInOneSignalOfEachKind) {
  // The functions take positions in the old vector; reverse turns the whole new vector round after
  // it is built.
  struct Case {
    const char* shape;
    int rows;
    std::function<bool(int)> keep;  // the old row at this position stays
    std::function<bool(int)> add;   // a new row goes before the old row at this position
    bool reverse;
    int inserts;
    int layouts;
    int removes;
    int moves;
  };
  auto none = [](int) { return false; };
  auto all = [](int) { return true; };
  // Removing every other one of 3000 rows leaves 1500 separate gaps. Instead of 1500 removals the
  // table expects one layout change and one removal. Three gaps are few enough to be sent as three
  // removals, and a single block of 1500 rows counts as one run.
  const Case cases[] = {
      {"every other row removed", 3000, [](int i) { return i % 2 == 0; }, none, false, 0, 1, 1, 0},
      {"every other row removed, 30,000 rows", 30000, [](int i) { return i % 2 == 1; }, none, false, 0, 1, 1, 0},
      {"a row added before every other row", 3000, all, [](int i) { return i % 2 == 0; }, false, 1, 1, 0, 0},
      {"every third removed, a row added before every fifth", 3000, [](int i) { return i % 3 != 0; },
       [](int i) { return i % 5 == 0; }, false, 1, 1, 1, 0},
      {"every other row removed and the rest reversed", 3000, [](int i) { return i % 2 == 0; }, none, true, 0, 1, 1,
       0},
      {"three rows removed apart", 3000, [](int i) { return i != 10 && i != 500 && i != 2999; }, none, false, 0, 0, 3,
       0},
      {"the second half removed", 3000, [](int i) { return i < 1500; }, none, false, 0, 0, 1, 0},
      {"every row removed", 3000, none, none, false, 0, 0, 1, 0},
      {"two rows added apart", 3000, all, [](int i) { return i == 0 || i == 1700; }, false, 2, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    RecordListModel<Row> model(rowRoles(), [](const Row& r) { return r.id; });
    std::vector<Row> before;
    std::vector<Row> after;
    for (int i = 0; i < c.rows; ++i) {
      before.push_back(Row{"r" + std::to_string(i), i % 10});
      // Ids with "n" cannot equal those with "r", so an added row is not matched to an old one.
      // Adding comes before keeping, which puts the new row ahead of the old row at i.
      if (c.add(i)) after.push_back(Row{"n" + std::to_string(i), 7});
      if (c.keep(i)) after.push_back(before.back());
    }
    if (c.reverse) std::reverse(after.begin(), after.end());
    model.publish(before);
    // Some rows are read first, so the change meets a model that has already served data.
    for (int i = 0; i < model.rowCount(); i += 97) model.data(model.index(i, 0), Qt::UserRole);
    std::vector<QPersistentModelIndex> indexes;
    // Every seventh row is followed, so entry k belongs to old row k * 7; the loop at the end
    // relies on the same step.
    for (int i = 0; i < c.rows; i += 7) indexes.emplace_back(model.index(i, 0));
    testing::ListModelCheck check(model);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.publish(after);
    ASSERT_EQ(model.size(), after.size());
    bool rowsRight = true;
    // Stops at the first wrong row, so a broken diff gives one failure and not thousands.
    for (std::size_t i = 0; i < after.size() && rowsRight; ++i) rowsRight = model.record(i).id == after[i].id;
    EXPECT_TRUE(rowsRight);
    EXPECT_EQ(inserts.count(), c.inserts);
    EXPECT_EQ(layouts.count(), c.layouts);
    EXPECT_EQ(removes.count(), c.removes);
    EXPECT_EQ(moves.count(), c.moves);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_TRUE(check.problems().isEmpty()) << check.report();
    for (std::size_t k = 0; k < indexes.size(); ++k) {
      const int old = static_cast<int>(k) * 7;
      SCOPED_TRACE(old);
      // An index on a removed row must turn invalid and not slide to a neighbour.
      if (!c.keep(old)) {
        EXPECT_FALSE(indexes[k].isValid());
        continue;
      }
      ASSERT_TRUE(indexes[k].isValid());
      EXPECT_EQ(indexes[k].data(Qt::UserRole).toString().toStdString(), "r" + std::to_string(old));
    }
  }
}

TEST(RecordListModelKeyedTest, PersistentIndexesFollowALayoutChange) {
  RecordListModel<Row> model(rowRoles(), [](const Row& r) { return r.id; });
  // With a limit of 0 a single needed move is already too many. Here a, c, d must become c, a, d,
  // which takes one move, so the model uses a layout change.
  model.setMoveLimit(0);
  model.publish(rows("a1 b2 c3 d4"));
  QPersistentModelIndex a(model.index(0, 0));
  QPersistentModelIndex c(model.index(2, 0));
  // a ends at row 2 with its new value 7, and c at row 0, while b is dropped and x is new.
  model.publish(rows("c3 x0 a7 d4"));
  ASSERT_TRUE(a.isValid() && c.isValid());
  EXPECT_EQ(a.row(), 2);
  EXPECT_EQ(a.data(Qt::UserRole + 1).toInt(), 7);
  EXPECT_EQ(c.row(), 0);
}

// Random sequences of publishes (removals, inserts, moves, changed values, repeated keys) replay
// exactly, under and over the move limit; rows with a unique key keep their persistent index.
TEST(RecordListModelKeyedTest, RandomPublishesReplayExactly) {
  // A limit of 0 sends any reorder of kept rows through a layout change, 4 mixes both ways, and
  // the default is what a model has when none is set.
  for (std::size_t moveLimit : {std::size_t{0}, std::size_t{4}, RecordListModel<Row>::kDefaultMoveLimit}) {
    SCOPED_TRACE(moveLimit);
    // The seed is fixed for each limit, 1000 and 1004 for the first two, so a failing round comes
    // back on the next run.
    std::mt19937 random(static_cast<unsigned>(1000 + moveLimit));
    RecordListModel<Row> model(rowRoles(), [](const Row& r) { return r.id; });
    model.setMoveLimit(moveLimit);
    testing::ListModelCheck check(model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    std::vector<Row> current;
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Draws 0 to 99, so chance(15) holds for 0 to 14, which is 15 in 100.
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    for (int round = 0; round < 300; ++round) {
      std::vector<Row> next;
      for (const auto& row : current) {
        // About 15 in 100 rows are dropped; of those kept, about 10 in 100 draw a new value, which
        // may happen to equal the old.
        if (chance(15)) continue;
        next.push_back(row);
        if (chance(10)) next.back().value = std::uniform_int_distribution<int>(0, 9)(random);
      }
      const auto inserts = std::uniform_int_distribution<int>(0, 6)(random);
      // At most 6 new rows a round and no insertion at 40 rows or more. Ids are drawn without
      // looking at those present, so repeated keys do occur.
      for (int k = 0; k < inserts && next.size() < 40; ++k) {
        Row row{std::string(1, letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)]),
                std::uniform_int_distribution<int>(0, 9)(random)};
        // The position may equal next.size(), which appends; this also covers an empty vector,
        // where 0 is the only choice.
        next.insert(next.begin() + static_cast<std::ptrdiff_t>(
                                       std::uniform_int_distribution<std::size_t>(0, next.size())(random)),
                    row);
      }
      if (chance(30)) {
        std::shuffle(next.begin(), next.end(), random);
      } else if (next.size() > 1) {
        // Otherwise zero to three single rows are moved. The erase comes first, so the highest
        // value of to is then the end of the vector and the insert still fits.
        for (int k = std::uniform_int_distribution<int>(0, 3)(random); k > 0; --k) {
          auto from = std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(random);
          auto to = std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(random);
          auto moved = next[from];
          next.erase(next.begin() + static_cast<std::ptrdiff_t>(from));
          next.insert(next.begin() + static_cast<std::ptrdiff_t>(to), moved);
        }
      }

      // With a repeated key it is open which row counts as the same one, so only ids found exactly
      // once both before and after are followed.
      std::map<std::string, int> occurrences;
      for (const auto& row : current) ++occurrences[row.id];
      std::map<std::string, int> nextOccurrences;
      for (const auto& row : next) ++nextOccurrences[row.id];
      std::map<std::string, QPersistentModelIndex> unique;
      for (std::size_t i = 0; i < current.size(); ++i) {
        if (occurrences[current[i].id] == 1 && nextOccurrences[current[i].id] == 1) {
          // Taken before the publish, while the rows of the model still match current by position.
          unique.emplace(current[i].id, QPersistentModelIndex(model.index(static_cast<int>(i), 0)));
        }
      }

      model.publish(next);
      current = next;
      std::string expected;
      for (const auto& row : next) expected += (expected.empty() ? "" : " ") + row.id + std::to_string(row.value);
      ASSERT_EQ(shown(model), expected) << "round " << round;
      ASSERT_TRUE(check.problems().isEmpty()) << "round " << round << ": " << check.report();
      for (const auto& [id, index] : unique) {
        ASSERT_TRUE(index.isValid()) << id;
        ASSERT_EQ(index.data(Qt::UserRole).toString().toStdString(), id) << "round " << round;
      }
    }
    EXPECT_EQ(resets.count(), 0);
  }
}

// A ListView over the model shows the right rows, top first, after changes of every shape: in
// runs, and all at once above the limit.
TEST(RecordListModelKeyedTest, AListViewShowsTheRowsAfterEveryShapeOfChange) {
  struct Case {
    const char* shape;
    std::function<bool(int)> keep;
    bool reverse;
    std::size_t moveLimit;
  };
  // Dropping every other one of 200 rows leaves 100 gaps, tried with the default limit and with
  // 1000, which has room for them as single runs. The reversed case keeps 133 rows and would need
  // 132 moves, far above its limit of 4.
  const Case cases[] = {
      {"every other row removed", [](int i) { return i % 2 == 0; }, false, RecordListModel<Row>::kDefaultMoveLimit},
      {"every other row removed, in runs", [](int i) { return i % 2 == 0; }, false, 1000},
      {"every third removed and the rest reversed", [](int i) { return i % 3 != 0; }, true, 4},
      {"two rows removed", [](int i) { return i != 1 && i != 5; }, false, RecordListModel<Row>::kDefaultMoveLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    testing::QtMessageCapture messages(true);
    RecordListModel<Row> model(rowRoles(), [](const Row& r) { return r.id; });
    model.setMoveLimit(c.moveLimit);
    std::vector<Row> all;
    std::vector<Row> kept;
    std::vector<Row> added;  // every other row of `all`, with new rows between
    for (int i = 0; i < 200; ++i) {
      all.push_back(Row{"r" + std::to_string(i), i % 10});
      if (c.keep(i)) kept.push_back(all.back());
    }
    if (c.reverse) std::reverse(kept.begin(), kept.end());
    // Declared after the model, and the view after the engine, so the view goes first, then the
    // engine, and the model last.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Rows 30 high in a view 300 high put ten in sight, and cacheBuffer 0 keeps the view from
    // preparing more beyond the edges.
    component.setData(R"(import QtQuick
ListView { width: 200; height: 300; cacheBuffer: 0
  delegate: Text { objectName: "row"; required property string rowId; width: 200; height: 30; text: rowId } })",
                      QUrl(QStringLiteral("file:///record_list_view.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* list = qobject_cast<QQuickItem*>(object.get());
    list->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    auto shown = [&] {
      // The view puts changes off until its next layout; this applies them now, as no window is
      // there to bring one about.
      QMetaObject::invokeMethod(list, "forceLayout");
      std::vector<std::pair<qreal, std::string>> rows;
      auto* content = list->property("contentItem").value<QQuickItem*>();
      for (auto* item : content->childItems()) {
        // The content item may hold other items, and delegates hidden after their row went, so
        // name and visibility are both checked.
        if (item->objectName() == QStringLiteral("row") && item->isVisible()) {
          rows.emplace_back(item->y(), item->property("text").toString().toStdString());
        }
      }
      // Child items need not be in screen order, so they are sorted by y, the first part of each
      // pair.
      std::sort(rows.begin(), rows.end());
      std::vector<std::string> ids;
      // Cut to ten because a delegate just at the lower edge may exist as well.
      for (std::size_t i = 0; i < rows.size() && i < 10; ++i) ids.push_back(rows[i].second);
      return ids;  // the ten in view
    };
    // The ids expected in view, taken from the published vector; fewer than count if the vector is
    // shorter.
    auto firstIds = [](const std::vector<Row>& rows, std::size_t count) {
      std::vector<std::string> ids;
      for (std::size_t i = 0; i < rows.size() && i < count; ++i) ids.push_back(rows[i].id);
      return ids;
    };
    model.publish(all);
    ASSERT_EQ(shown(), firstIds(all, 10));
    model.publish(kept);
    EXPECT_EQ(list->property("count").toInt(), static_cast<int>(kept.size()));
    EXPECT_EQ(shown(), firstIds(kept, 10));
    // Publishing the full list again tests the way back: the dropped rows return between the
    // others, and in the reversed case the order is turned round again.
    model.publish(all);
    EXPECT_EQ(shown(), firstIds(all, 10));
    // A view that loses step with its model often says so only in a Qt warning, so any captured
    // message fails the case.
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join(QLatin1Char('\n')).toStdString();
  }
}

}  // namespace
}  // namespace vorn::ui
