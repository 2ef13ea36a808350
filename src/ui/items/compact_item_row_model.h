#pragma once
// One loop inside an assistant's answer: the compact row's words over the newest state of the
// items store, refreshed when the store changes; pressing it records the answer's copy in the
// draft book and opens the card. Made by whoever shows the answer (the conversation views).
//
//   CompactItemRowModel row(loop, entry.compactRowSources(), std::nullopt);
//   CompactItemRow { row: model }

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include "runtime/clock.h"
#include "surfaces/items/compact_item_row.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

struct CompactRowSources {
  state::ItemsStore* items = nullptr;    // none: the answer's copy as it came
  state::ItemDraftBook* book = nullptr;  // none: nothing recorded
  VornClock* clock = nullptr;
  std::function<design::WhenFormatter(surfaces::items::Instant)> formatter;
  std::optional<surfaces::items::Instant> fixedNow;
  // Opens the loop's card; by default none.
  std::function<void(const api::CommitmentRow&)> onOpen;
};

class CompactItemRowModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the view that shows an answer")
  Q_PROPERTY(QString loopID READ loopID CONSTANT)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString detail READ detail NOTIFY changed)
  Q_PROPERTY(QDateTime when READ when NOTIFY changed)
  Q_PROPERTY(QString whenStyle READ whenStyle NOTIFY changed)
  Q_PROPERTY(QString whenMeaning READ whenMeaning NOTIFY changed)
  Q_PROPERTY(QString icon READ icon NOTIFY changed)
  Q_PROPERTY(QString iconMeaning READ iconMeaning NOTIFY changed)
  Q_PROPERTY(QVariant avatarName READ avatarName NOTIFY changed)
  Q_PROPERTY(QString avatarPhoto READ avatarPhoto NOTIFY changed)
  Q_PROPERTY(bool dimmed READ dimmed NOTIFY changed)
  Q_PROPERTY(QString hint READ hint CONSTANT)

 public:
  CompactItemRowModel(api::CommitmentRow loop, CompactRowSources sources, std::optional<state::LoopFace> face,
                      QObject* parent = nullptr);

  QString loopID() const { return QString::fromStdString(loop_.id); }
  QString title() const { return QString::fromStdString(look_.title); }
  QString detail() const { return QString::fromStdString(look_.detail); }
  QDateTime when() const;
  QString whenStyle() const;
  QString whenMeaning() const;
  QString icon() const;
  QString iconMeaning() const;
  // None once closed: the check stands in its place.
  QVariant avatarName() const;
  QString avatarPhoto() const;
  bool dimmed() const { return look_.closed; }
  QString hint() const { return QString::fromUtf8(surfaces::items::CompactItemRow::hint); }
  const surfaces::items::CompactRowLook& look() const { return look_; }

  Q_INVOKABLE void open();

 Q_SIGNALS:
  void changed();

 private:
  void refresh();

  api::CommitmentRow loop_;
  CompactRowSources sources_;
  std::optional<state::LoopFace> face_;
  surfaces::items::CompactRowLook look_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
