#include "ui/support/list_model_check.h"

#include <QList>

#include <algorithm>

namespace vorn::ui::testing {

ListModelCheck::ListModelCheck(QAbstractItemModel& model)
    : model_(model),
      tester_(std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Warning)) {
  rows_ = read(0, model.rowCount() - 1);
  auto at = [this](int row) { return rows_.begin() + row; };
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
}

ListModelCheck::~ListModelCheck() = default;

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
