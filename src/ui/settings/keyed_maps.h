#pragma once
// A view model's list of row maps as a keyed list model for a Repeater: each map is its row's
// `modelData` and its "id" the row's identity, so a row whose map changes is updated in place
// and its delegate, with the transitions inside it, lives on.
//
//   KeyedMaps rows;                        // Repeater { model: section.connections.numberRows }
//   rows.publish(numbers());               // after every change of the list

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <string>
#include <unordered_set>
#include <vector>

#include "ui/bridge/record_list_model.h"

namespace vorn::ui {

class KeyedMaps {
 public:
  KeyedMaps()
      : model_({{"modelData", [](const Row& r) { return QVariant(r.map); }}}, [](const Row& r) { return r.key; }) {}

  RecordListModelBase* model() { return &model_; }

  // A row without an id, or with one an earlier row has, is keyed by its place.
  void publish(const QVariantList& list) {
    std::vector<Row> rows;
    std::unordered_set<std::string> seen;
    rows.reserve(static_cast<std::size_t>(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
      QVariantMap map = list[i].toMap();
      std::string key = map.value(QStringLiteral("id")).toString().toStdString();
      if (key.empty() || !seen.insert(key).second) key = "#" + std::to_string(i);
      rows.push_back({std::move(key), std::move(map)});
    }
    model_.publish(std::move(rows));
  }

 private:
  struct Row {
    std::string key;
    QVariantMap map;
    bool operator==(const Row&) const = default;
  };
  RecordListModel<Row> model_;
};

}  // namespace vorn::ui
