/*
 * Keeps a text copy of a model's rows and changes it only when a signal says so, so a wrong or
 * absent signal shows up as a difference. The constructor reads the rows once and connects a
 * handler to each row signal. A layout change takes two handlers: one saves persistent indexes
 * before it, the other places the old texts by them afterwards. problems() joins the captured
 * messages, the layout complaints and a comparison with a fresh read.
 */
#include "ui/support/list_model_check.h"

#include <QList>

#include <algorithm>

namespace vorn::ui::testing {

ListModelCheck::ListModelCheck(QAbstractItemModel& model)
    : model_(model),
      tester_(std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Warning)) {
  // An empty model gives read(0, -1), whose loop never runs, so the copy starts empty.
  rows_ = read(0, model.rowCount() - 1);
  auto at = [this](int row) { return rows_.begin() + row; };
  // The tester is the context object of these connections, so they end when it is destroyed with
  // this object.
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, tester_.get(),
                   [this, at](const QModelIndex&, int first, int last) {
                     auto added = read(first, last);
                     rows_.insert(at(first), added.begin(), added.end());
                   });
  QObject::connect(&model, &QAbstractItemModel::rowsRemoved, tester_.get(),
                   [this, at](const QModelIndex&, int first, int last) { rows_.erase(at(first), at(last + 1)); });
  QObject::connect(&model, &QAbstractItemModel::rowsMoved, tester_.get(),
                   [this, at](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                     std::vector<QString> moved(at(first), at(last + 1));
                     rows_.erase(at(first), at(last + 1));
                     // The signal counts the destination in rows as they stood before the move, so
                     // a move down subtracts the rows just erased: moving rows 0 to 1 of a,b,c,d
                     // to 4 gives 4 - 2 = 2, hence c,d,a,b.
                     if (to > first) to -= last - first + 1;
                     rows_.insert(at(to), moved.begin(), moved.end());
                   });
  QObject::connect(&model, &QAbstractItemModel::dataChanged, tester_.get(),
                   [this](const QModelIndex& from, const QModelIndex& to) {
                     auto fresh = read(from.row(), to.row());
                     std::copy(fresh.begin(), fresh.end(), rows_.begin() + from.row());
                   });
  QObject::connect(&model, &QAbstractItemModel::modelReset, tester_.get(),
                   [this] { rows_ = read(0, model_.rowCount() - 1); });
  // A layout change reorders rows: follow each through a persistent index.
  QObject::connect(&model, &QAbstractItemModel::layoutAboutToBeChanged, tester_.get(), [this] {
    layoutRows_.clear();
    for (int row = 0; row < model_.rowCount(); ++row) layoutRows_.emplace_back(model_.index(row, 0));
  });
  QObject::connect(&model, &QAbstractItemModel::layoutChanged, tester_.get(), [this] {
    std::vector<QString> placed(static_cast<std::size_t>(model_.rowCount()));
    std::vector<bool> filled(placed.size(), false);
    for (std::size_t i = 0; i < layoutRows_.size() && i < rows_.size(); ++i) {
      const auto& index = layoutRows_[i];
      const auto row = static_cast<std::size_t>(index.row());
      // The index of a removed row is invalid and its row -1 wraps to a huge number, so the range
      // test must come before filled[row] is read.
      if (!index.isValid() || row >= placed.size() || filled[row]) {
        replayProblems_.append(QStringLiteral("row %1 has no place of its own after a layout change").arg(i));
        continue;
      }
      placed[row] = rows_[i];
      filled[row] = true;
    }
    if (layoutRows_.size() != placed.size()) {
      replayProblems_.append(QStringLiteral("a layout change went from %1 rows to %2").arg(layoutRows_.size()).arg(placed.size()));
    }
    rows_ = std::move(placed);
    layoutRows_.clear();
  });
}

ListModelCheck::~ListModelCheck() = default;

// The role names come as a hash with no fixed key order; sorting the keys makes two texts of the
// same row comparable.
QString ListModelCheck::rowText(const QAbstractItemModel& model, int row) {
  auto roles = model.roleNames().keys();
  std::sort(roles.begin(), roles.end());
  QStringList parts;
  const auto index = model.index(row, 0);
  for (int role : roles) parts.append(model.data(index, role).toString());
  return parts.join(QLatin1Char('|'));
}

std::vector<QString> ListModelCheck::read(int first, int last) const {
  std::vector<QString> out;
  for (int row = first; row <= last; ++row) out.push_back(rowText(model_, row));
  return out;
}

QStringList ListModelCheck::problems() const {
  QStringList found = messages_.messages();
  found.append(replayProblems_);
  std::vector<QString> now = read(0, model_.rowCount() - 1);
  if (now != rows_) {
    QStringList replayed(rows_.begin(), rows_.end());
    QStringList actual(now.begin(), now.end());
    found.append(QStringLiteral("the row signals replay to [%1], the model shows [%2]")
                     .arg(replayed.join(QLatin1String(", ")), actual.join(QLatin1String(", "))));
  }
  return found;
}

}  // namespace vorn::ui::testing
