#include "ui/bridge/record_list_model.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/support/list_model_check.h"

namespace vorn::ui {
namespace {

struct Row {
  std::string id;
  int value = 0;
};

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
    if (end > at) out.push_back(Row{text.substr(at, 1), std::stoi(text.substr(at + 1, end - at - 1))});
    at = end + 1;
  }
  return out;
}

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

class RecordListModelTest : public ::testing::TestWithParam<bool> {
 protected:
  RecordListModelTest()
      : model_(rowRoles(), GetParam() ? RecordListModel<Row>::Key([](const Row& r) { return r.id; })
                                      : RecordListModel<Row>::Key()) {
  }

  RecordListModel<Row> model_;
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
  EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
  EXPECT_EQ(changes[0][2].value<QList<int>>(), QList<int>{Qt::UserRole + 1});
  EXPECT_EQ(inserts.count(), 0);
  EXPECT_EQ(removes.count(), 0);

  model_.publish(rows("a1 b7 c3"));
  EXPECT_EQ(changes.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(KeyedAndPositional, RecordListModelTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Keyed" : "Positional"; });

TEST(RecordListModelKeyedTest, RowsKeepTheirIdentityAcrossPublishes) {
  RecordListModel<Row> model(rowRoles(), [](const Row& r) { return r.id; });
  testing::ListModelCheck check(model);
  model.publish(rows("a1 b2 c3 d4"));
  QPersistentModelIndex b(model.index(1, 0));
  QPersistentModelIndex d(model.index(3, 0));
  QPersistentModelIndex c(model.index(2, 0));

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
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::UserRole + 2).isValid());
  EXPECT_FALSE(model.data(model.index(5, 0), Qt::UserRole).isValid());
}

}  // namespace
}  // namespace vorn::ui
