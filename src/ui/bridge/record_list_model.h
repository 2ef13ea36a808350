#pragma once
// A list model that publishes a vector of records to QML through a table of roles.
//
//   struct Row { std::string id; std::string title; bool unread; };
//   RecordListModel<Row> rows({
//       {"title", [](const Row& r) { return QVariant(QString::fromStdString(r.title)); }},
//       {"unread", [](const Row& r) { return QVariant(r.unread); }},
//   }, [](const Row& r) { return r.id; });      // identity key (optional)
//   rows.publish(store.rows());                  // the view sees the changes, not a reset
//
// publish() turns the difference into row signals. With an identity key, rows keep their
// identity across publishes: rows gone are removed, rows that moved are moved, new rows are
// inserted and rows whose role values differ get dataChanged with the roles that changed
// (delegates and selection survive). Without a key, rows are matched by position. Role i is
// Qt::UserRole + i, named as in the table (Qt::DisplayRole reads the first one); `count`
// follows the number of rows.
// Confined to the main thread.

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorn::ui {

// The part QML sees, shared by every RecordListModel.
class RecordListModelBase : public QAbstractListModel {
  Q_OBJECT
  QML_NAMED_ELEMENT(RecordListModel)
  QML_UNCREATABLE("Record list models are made by view models.")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using QAbstractListModel::QAbstractListModel;

  int count() const { return rowCount(); }

 Q_SIGNALS:
  void countChanged();
};

template <class Record>
struct ListRole {
  QByteArray name;
  std::function<QVariant(const Record&)> value;
};

template <class Record>
class RecordListModel final : public RecordListModelBase {
 public:
  using Key = std::function<std::string(const Record&)>;

  explicit RecordListModel(std::vector<ListRole<Record>> roles, Key key = {}, QObject* parent = nullptr)
      : RecordListModelBase(parent), roles_(std::move(roles)), key_(std::move(key)) {}

  const std::vector<Record>& records() const { return rows_; }

  void publish(std::vector<Record> records) {
    const auto before = rows_.size();
    if (key_) {
      publishKeyed(std::move(records));
    } else {
      publishByPosition(std::move(records));
    }
    if (rows_.size() != before) Q_EMIT countChanged();
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= rowCount()) return {};
    const auto column = role == Qt::DisplayRole ? 0 : role - Qt::UserRole;
    if (column < 0 || column >= static_cast<int>(roles_.size())) return {};
    return roles_[static_cast<std::size_t>(column)].value(rows_[static_cast<std::size_t>(index.row())]);
  }

  QHash<int, QByteArray> roleNames() const override {
    QHash<int, QByteArray> names;
    for (std::size_t i = 0; i < roles_.size(); ++i) names.insert(Qt::UserRole + static_cast<int>(i), roles_[i].name);
    return names;
  }

 private:
  static int toRow(std::size_t i) { return static_cast<int>(i); }

  // Replaces row i by `next`, signalling the roles whose values differ.
  void update(std::size_t i, Record&& next) {
    QList<int> changed;
    for (std::size_t r = 0; r < roles_.size(); ++r) {
      if (roles_[r].value(rows_[i]) != roles_[r].value(next)) changed.append(Qt::UserRole + static_cast<int>(r));
    }
    rows_[i] = std::move(next);
    if (!changed.isEmpty()) {
      const auto at = index(toRow(i));
      Q_EMIT dataChanged(at, at, changed);
    }
  }

  void insert(std::size_t i, Record&& next) {
    beginInsertRows(QModelIndex(), toRow(i), toRow(i));
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(i), std::move(next));
    endInsertRows();
  }

  // Removes rows [first, last).
  void remove(std::size_t first, std::size_t last) {
    if (first >= last) return;
    beginRemoveRows(QModelIndex(), toRow(first), toRow(last - 1));
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first), rows_.begin() + static_cast<std::ptrdiff_t>(last));
    endRemoveRows();
  }

  void appendAll(std::vector<Record>& next, std::size_t from) {
    if (from >= next.size()) return;
    beginInsertRows(QModelIndex(), toRow(rows_.size()), toRow(rows_.size() + (next.size() - from) - 1));
    for (std::size_t i = from; i < next.size(); ++i) rows_.push_back(std::move(next[i]));
    endInsertRows();
  }

  void publishByPosition(std::vector<Record> next) {
    const auto common = std::min(rows_.size(), next.size());
    for (std::size_t i = 0; i < common; ++i) update(i, std::move(next[i]));
    remove(common, rows_.size());
    appendAll(next, common);
  }

  void publishKeyed(std::vector<Record> next) {
    // 1. Remove the rows whose key is wanted no more often than it already appeared.
    std::unordered_map<std::string, std::size_t> wanted;
    for (const auto& record : next) ++wanted[key_(record)];
    {
      std::unordered_map<std::string, std::size_t> kept;
      std::vector<bool> keep(rows_.size());
      for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto k = key_(rows_[i]);
        auto it = wanted.find(k);
        keep[i] = it != wanted.end() && kept[k]++ < it->second;
      }
      for (std::size_t end = rows_.size(); end > 0;) {
        if (keep[end - 1]) {
          --end;
          continue;
        }
        auto begin = end - 1;
        while (begin > 0 && !keep[begin - 1]) --begin;
        remove(begin, end);
        end = begin;
      }
    }
    // 2. Walk the wanted order: keep, move up or insert each record.
    std::vector<std::string> keys;
    keys.reserve(rows_.size());
    for (const auto& row : rows_) keys.push_back(key_(row));
    if (rows_.empty()) {
      appendAll(next, 0);
      return;
    }
    for (std::size_t i = 0; i < next.size(); ++i) {
      auto k = key_(next[i]);
      std::size_t j = i;
      while (j < keys.size() && keys[j] != k) ++j;
      if (j == keys.size()) {
        insert(i, std::move(next[i]));
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(i), std::move(k));
        continue;
      }
      if (j != i) {
        beginMoveRows(QModelIndex(), toRow(j), toRow(j), QModelIndex(), toRow(i));
        std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(i), rows_.begin() + static_cast<std::ptrdiff_t>(j),
                    rows_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
        endMoveRows();
        std::rotate(keys.begin() + static_cast<std::ptrdiff_t>(i), keys.begin() + static_cast<std::ptrdiff_t>(j),
                    keys.begin() + static_cast<std::ptrdiff_t>(j) + 1);
      }
      update(i, std::move(next[i]));
    }
    remove(next.size(), rows_.size());
  }

  std::vector<ListRole<Record>> roles_;
  Key key_;
  std::vector<Record> rows_;
};

}  // namespace vorn::ui
