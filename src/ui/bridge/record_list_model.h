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
// identity across publishes: rows gone are removed in runs, the fewest rows are moved (those
// off the longest run that kept its order), new rows are inserted in runs, and rows whose role
// values differ get dataChanged with the roles that changed (delegates and selection survive).
// When that would take more than moveLimit() removals, moves and insertions, the change is made
// at once instead: the new rows inserted at the end in one insertion, every row put in place in
// one layout change (persistent indexes follow), the rows gone removed from the end in one
// removal. Either way a publish costs time linear in the rows. Without a key, rows are matched
// by position.
//
// Role values are computed once per record, when data() first asks for the row, and kept:
// later reads return the stored values. A role's function must depend on the record only.
// Records with operator== that compare equal to the row they replace are not evaluated again.
// Role i is Qt::UserRole + i, named as in the table (Qt::DisplayRole reads the first one);
// `count` follows the number of rows.
// Confined to the main thread.

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
  static constexpr std::size_t kDefaultMoveLimit = 64;

  explicit RecordListModel(std::vector<ListRole<Record>> roles, Key key = {}, QObject* parent = nullptr)
      : RecordListModelBase(parent), roles_(std::move(roles)), key_(std::move(key)) {
    for (std::size_t i = 0; i < roles_.size(); ++i) roleNames_.insert(Qt::UserRole + static_cast<int>(i), roles_[i].name);
  }

  std::size_t size() const { return rows_.size(); }
  const Record& record(std::size_t row) const { return rows_[row]->record; }

  std::size_t moveLimit() const { return moveLimit_; }
  void setMoveLimit(std::size_t limit) { moveLimit_ = limit; }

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
    const Entry& entry = *rows_[static_cast<std::size_t>(index.row())];
    if (entry.values.empty()) entry.values = valuesOf(entry.record);
    return entry.values[static_cast<std::size_t>(column)];
  }

  QHash<int, QByteArray> roleNames() const override { return roleNames_; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Entry {
    Record record;
    std::string key;
    mutable std::vector<QVariant> values;  // empty until data() reads the row
  };
  using EntryPtr = std::unique_ptr<Entry>;

  static int toRow(std::size_t i) { return static_cast<int>(i); }
  static auto at(std::vector<EntryPtr>& rows, std::size_t i) { return rows.begin() + static_cast<std::ptrdiff_t>(i); }

  std::vector<QVariant> valuesOf(const Record& record) const {
    std::vector<QVariant> values;
    values.reserve(roles_.size());
    for (const auto& role : roles_) values.push_back(role.value(record));
    return values;
  }

  static EntryPtr makeEntry(Record&& record, std::string key) {
    return std::make_unique<Entry>(Entry{std::move(record), std::move(key), {}});
  }

  // Gives row i the record `next`, signalling the roles whose values differ. A row no one has
  // read has shown no value that could have changed.
  void refresh(std::size_t i, Record&& next) {
    Entry& entry = *rows_[i];
    if constexpr (std::equality_comparable<Record>) {
      if (entry.record == next) return;
    }
    if (entry.values.empty() || roles_.empty()) {
      entry.record = std::move(next);
      return;
    }
    auto values = valuesOf(next);
    QList<int> changed;
    for (std::size_t r = 0; r < values.size(); ++r) {
      if (values[r] != entry.values[r]) changed.append(Qt::UserRole + static_cast<int>(r));
    }
    entry.record = std::move(next);
    entry.values = std::move(values);
    if (!changed.isEmpty()) {
      const auto index = this->index(toRow(i));
      Q_EMIT dataChanged(index, index, changed);
    }
  }

  // Inserts next[from, to) at row `row`, with their keys.
  void insertRun(std::size_t row, std::vector<Record>& next, std::vector<std::string>& keys, std::size_t from,
                 std::size_t to) {
    if (from >= to) return;
    std::vector<EntryPtr> added;
    added.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) added.push_back(makeEntry(std::move(next[i]), std::move(keys[i])));
    beginInsertRows(QModelIndex(), toRow(row), toRow(row + added.size() - 1));
    rows_.insert(at(rows_, row), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    endInsertRows();
  }

  // Removes rows [first, last).
  void remove(std::size_t first, std::size_t last) {
    if (first >= last) return;
    beginRemoveRows(QModelIndex(), toRow(first), toRow(last - 1));
    rows_.erase(at(rows_, first), at(rows_, last));
    endRemoveRows();
  }

  void publishByPosition(std::vector<Record> next) {
    const auto common = std::min(rows_.size(), next.size());
    for (std::size_t i = 0; i < common; ++i) refresh(i, std::move(next[i]));
    remove(common, rows_.size());
    std::vector<std::string> keys(next.size());
    insertRun(rows_.size(), next, keys, common, next.size());
  }

  // Marks the members of one longest increasing subsequence of `values` (distinct).
  static std::vector<bool> longestIncreasing(const std::vector<std::size_t>& values) {
    std::vector<std::size_t> tails;  // index into values of the smallest tail of each length
    std::vector<std::size_t> previous(values.size(), kNone);
    for (std::size_t i = 0; i < values.size(); ++i) {
      auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                                 [&](std::size_t t, std::size_t v) { return values[t] < v; });
      if (it != tails.begin()) previous[i] = *(it - 1);
      if (it == tails.end()) {
        tails.push_back(i);
      } else {
        *it = i;
      }
    }
    std::vector<bool> member(values.size(), false);
    for (auto i = tails.empty() ? kNone : tails.back(); i != kNone; i = previous[i]) member[i] = true;
    return member;
  }

  // Puts row order[k] at row k, for every row, in one layout change; none when nothing moves.
  void permute(const std::vector<std::size_t>& order) {
    bool same = true;
    for (std::size_t k = 0; k < order.size() && same; ++k) same = order[k] == k;
    if (same) return;
    std::vector<int> newRow(rows_.size());
    for (std::size_t k = 0; k < order.size(); ++k) newRow[order[k]] = toRow(k);
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<EntryPtr> rows;
    rows.reserve(rows_.size());
    for (auto i : order) rows.push_back(std::move(rows_[i]));
    rows_ = std::move(rows);
    const auto from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const auto& index : from) to.append(this->index(newRow[static_cast<std::size_t>(index.row())]));
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }

  // Runs of consecutive true values.
  static std::size_t runsOf(const std::vector<bool>& flags) {
    std::size_t runs = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) runs += flags[i] && (i == 0 || !flags[i - 1]) ? 1 : 0;
    return runs;
  }

  // The whole change in three signals: next's new rows appended in one insertion, every row put
  // at its target (the rows gone after them, in their order) in one layout change, the rows gone
  // removed from the end in one removal.
  void publishAtOnce(std::vector<Record>& next, std::vector<std::string>& keys, std::vector<std::size_t>& target,
                     const std::vector<bool>& matched) {
    const auto n = next.size();
    std::vector<bool> added(n, false);
    std::vector<EntryPtr> fresh;
    for (std::size_t i = 0; i < n; ++i) {
      if (matched[i]) continue;
      added[i] = true;
      target.push_back(i);
      fresh.push_back(makeEntry(std::move(next[i]), std::move(keys[i])));
    }
    if (!fresh.empty()) {
      beginInsertRows(QModelIndex(), toRow(rows_.size()), toRow(rows_.size() + fresh.size() - 1));
      rows_.insert(rows_.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
      endInsertRows();
    }
    std::vector<std::size_t> order(rows_.size(), kNone);
    std::size_t gone = n;
    for (std::size_t i = 0; i < rows_.size(); ++i) order[target[i] == kNone ? gone++ : target[i]] = i;
    permute(order);
    remove(n, rows_.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (!added[i]) refresh(i, std::move(next[i]));
    }
  }

  void publishKeyed(std::vector<Record> next) {
    const auto n = next.size();
    std::vector<std::string> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = key_(next[i]);
    if (rows_.empty()) {
      insertRun(0, next, keys, 0, n);
      return;
    }
    // The same keys in the same order (rows changed in place): each row takes its record, with
    // no table of keys.
    if (rows_.size() == n) {
      std::size_t same = 0;
      while (same < n && rows_[same]->key == keys[same]) ++same;
      if (same == n) {
        for (std::size_t i = 0; i < n; ++i) refresh(i, std::move(next[i]));
        return;
      }
    }

    // 1. Match each row to the first unmatched record with its key, in order (duplicates pair up
    //    by occurrence). pending: key -> first unmatched record; following: the next with that key.
    std::unordered_map<std::string_view, std::size_t> pending;
    pending.reserve(n);
    std::vector<std::size_t> following(n, kNone);
    for (auto i = n; i-- > 0;) {
      auto [it, added] = pending.try_emplace(keys[i], i);
      if (!added) {
        following[i] = it->second;
        it->second = i;
      }
    }
    std::vector<std::size_t> target(rows_.size(), kNone);
    std::vector<bool> matched(n, false);
    std::vector<bool> gone(rows_.size(), false);
    std::vector<std::size_t> kept;  // the targets of the rows that stay, in row order
    kept.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      auto it = pending.find(rows_[i]->key);
      if (it == pending.end() || it->second == kNone) {
        gone[i] = true;
        continue;
      }
      target[i] = it->second;
      matched[target[i]] = true;
      kept.push_back(target[i]);
      it->second = following[it->second];
    }

    // 2. The rows on a longest run in target order stay; the others move. Above the limit of
    //    separate signals, everything at once.
    auto stays = longestIncreasing(kept);
    const auto moves = static_cast<std::size_t>(std::count(stays.begin(), stays.end(), false));
    std::vector<bool> inserted(n);
    for (std::size_t i = 0; i < n; ++i) inserted[i] = !matched[i];
    if (runsOf(gone) + moves + runsOf(inserted) > moveLimit_) {
      publishAtOnce(next, keys, target, matched);
      return;
    }

    // 3. Remove the unmatched rows, run by run from the end.
    for (auto end = rows_.size(); end > 0;) {
      if (!gone[end - 1]) {
        --end;
        continue;
      }
      auto begin = end - 1;
      while (begin > 0 && gone[begin - 1]) --begin;
      remove(begin, end);
      end = begin;
    }
    target = std::move(kept);
    if (rows_.empty()) {
      insertRun(0, next, keys, 0, n);
      return;
    }
    std::vector<Entry*> holder(n, nullptr);
    std::vector<bool> holderStays(n, false);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      holder[target[i]] = rows_[i].get();
      holderStays[target[i]] = stays[i];
    }

    // 4. Walk the records in order; `cursor` is the row after the previous record's row.
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < n;) {
      if (!holder[i]) {
        auto end = i;
        while (end < n && !holder[end]) ++end;
        insertRun(cursor, next, keys, i, end);
        cursor += end - i;
        i = end;
        continue;
      }
      auto position = holderStays[i] ? cursor : 0;
      while (rows_[position].get() != holder[i]) ++position;
      if (holderStays[i] || position == cursor) {
        cursor = position + 1;
      } else {
        beginMoveRows(QModelIndex(), toRow(position), toRow(position), QModelIndex(), toRow(cursor));
        if (position > cursor) {
          std::rotate(at(rows_, cursor), at(rows_, position), at(rows_, position + 1));
          ++cursor;
        } else {
          std::rotate(at(rows_, position), at(rows_, position + 1), at(rows_, cursor));
        }
        endMoveRows();
      }
      ++i;
    }

    // 5. New values of the rows that stayed.
    for (std::size_t i = 0; i < n; ++i) {
      if (holder[i]) refresh(i, std::move(next[i]));
    }
  }

  std::vector<ListRole<Record>> roles_;
  Key key_;
  QHash<int, QByteArray> roleNames_;
  std::size_t moveLimit_ = kDefaultMoveLimit;
  std::vector<EntryPtr> rows_;
};

}  // namespace vorn::ui
