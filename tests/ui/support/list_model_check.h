#pragma once
// Checks a list model while a test changes it: QAbstractItemModelTester on the model, and a
// replay of the model's row signals onto a copy of its rows. The copy matches the model only
// when the signals describe every change exactly (right rows, right places, right roles); a
// layout change is followed through persistent indexes.
//
//   ListModelCheck check(viewModel.rows());
//   store.rows = ...;                                   // the model publishes
//   EXPECT_TRUE(check.problems().isEmpty()) << check.report();

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "ui/support/qt_messages.h"

namespace vorn::ui::testing {

class ListModelCheck {
 public:
  explicit ListModelCheck(QAbstractItemModel& model);
  ~ListModelCheck();
  ListModelCheck(const ListModelCheck&) = delete;
  ListModelCheck& operator=(const ListModelCheck&) = delete;

  // The tester's failures, and a line when the replayed rows differ from the model's.
  QStringList problems() const;
  std::string report() const { return problems().join(QLatin1Char('\n')).toStdString(); }

  // Every role of a row, in role order: "a|1".
  static QString rowText(const QAbstractItemModel& model, int row);

 private:
  std::vector<QString> read(int first, int last) const;

  QAbstractItemModel& model_;
  QtMessageCapture messages_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
  std::vector<QString> rows_;
  std::vector<QPersistentModelIndex> layoutRows_;
  QStringList replayProblems_;
};

}  // namespace vorn::ui::testing
