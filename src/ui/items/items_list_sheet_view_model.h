#pragma once
// One list sheet of the home (up to you, waiting on them, done today): its title and count,
// its sections' headings and rows keyed by loop id, the keyboard's row and the empty state.
// Recomputed once per turn after any change of the items or readiness store; row actions run
// on the main executor outside this view model, so a sheet that goes never cancels them.
//
//   ItemsListSheet { sheet: items.listSheetFor(page, "waiting") }

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "surfaces/items/item_list_row.h"
#include "surfaces/items/item_list_sheet.h"
#include "surfaces/items/item_sheet_looks.h"
#include "surfaces/loops/loops_column.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"

class QKeyEvent;

namespace vorn::ui {

// A section's heading or one loop's row of the sheet.
struct ItemSheetRecord {
  std::string key;  // "section-<id>" or the loop id
  bool heading = false;
  bool placeholder = false;  // the empty state's place while no section is listed
  std::string headingTitle;
  int headingCount = 0;
  // A loop's row and look, shared with the sheet's kept looks; none for a heading or the place.
  std::shared_ptr<const surfaces::items::ItemSheetRow> item;
  std::string avatarName;
  std::string avatarPhoto;
  std::optional<std::string> tagName;
  long long tagTint = 0;

  // The loop's row and look; empty ones for a heading or the place.
  const api::CommitmentRow& row() const;
  const surfaces::items::ItemRowLook& look() const;
  // A kept entry is equal to itself without comparing its row.
  bool operator==(const ItemSheetRecord& other) const;
};

class ItemsListSheetViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the items entry")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(vorn::ui::RecordListModelBase* rows READ rows CONSTANT)
  Q_PROPERTY(QVariantList order READ order NOTIFY changed)
  Q_PROPERTY(QVariant focusedRow READ focusedRow NOTIFY focusChanged)
  // The keyboard row's index in `rows`, -1 without one.
  Q_PROPERTY(int focusIndex READ focusIndex NOTIFY focusChanged)
  Q_PROPERTY(bool showsSkeleton READ showsSkeleton NOTIFY changed)
  Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY changed)
  Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
  Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
  Q_PROPERTY(QString emptyMood READ emptyMood NOTIFY changed)
  Q_PROPERTY(QString emptyAction READ emptyAction NOTIFY changed)
  Q_PROPERTY(bool offersEmptyAction READ offersEmptyAction NOTIFY changed)
  // The rows' width is the sheet's less this.
  Q_PROPERTY(qreal rowInset READ rowInset CONSTANT)
  Q_PROPERTY(qreal emptyHeight READ emptyHeight CONSTANT)
  Q_PROPERTY(int skeletonRows READ skeletonRows CONSTANT)
  Q_PROPERTY(qreal skeletonTop READ skeletonTop CONSTANT)
  Q_PROPERTY(QVariant fixedNow READ fixedNow WRITE setFixedNow NOTIFY changed)
  Q_PROPERTY(QVariant minute READ minute WRITE setMinute NOTIFY changed)

 public:
  ItemsListSheetViewModel(surfaces::items::ItemsList list, surfaces::loops::LoopsSources sources, Executor& executor,
                          VornClock& clock, QObject* parent = nullptr);

  QString title() const;
  int count() const { return count_; }
  RecordListModelBase* rows() { return &rows_; }
  QVariantList order() const;
  QVariant focusedRow() const;
  int focusIndex() const;
  // A row's index in `rows` by loop id; -1 when not listed.
  Q_INVOKABLE int indexOf(const QVariant& loopID) const;
  bool showsSkeleton() const { return empty_.kind == surfaces::items::ItemSheetEmpty::Kind::skeleton; }
  bool showsEmptyState() const;
  QString emptyTitle() const { return QString::fromStdString(empty_.title); }
  QString emptyMessage() const { return QString::fromStdString(empty_.message); }
  QString emptyMood() const { return QString::fromStdString(empty_.mascotMood); }
  QString emptyAction() const { return QString::fromStdString(empty_.action); }
  bool offersEmptyAction() const { return !empty_.action.empty(); }
  qreal rowInset() const { return 16; }
  qreal emptyHeight() const { return 180; }
  int skeletonRows() const { return 4; }
  qreal skeletonTop() const { return 8; }
  QVariant fixedNow() const { return fixedNow_; }
  void setFixedNow(const QVariant& now);
  QVariant minute() const { return minute_; }
  void setMinute(const QVariant& minute);

  // The row's open action: the loop's card, to view.
  Q_INVOKABLE void open(const QString& loopID);
  // The row's hover action at `index` of its actions.
  Q_INVOKABLE void act(const QString& loopID, int index);
  // The focus group's row; an empty value keeps the last one.
  Q_INVOKABLE void setFocusedRow(const QVariant& id);
  // The environment's fixed now and minute, at once.
  Q_INVOKABLE void setTime(const QVariant& now, const QVariant& minute);
  Q_INVOKABLE void retry();
  Q_INVOKABLE void close();
  // d and l on a focused row; true when handled.
  bool key(const QString& loopID, const QKeyEvent& event);
  bool key(const std::string& loopID, std::string_view text, surfaces::items::ItemKeyModifiers modifiers);

  surfaces::items::Instant now() const;
  const std::vector<ItemSheetRecord>& records() const { return records_; }
  const std::optional<std::string>& lastRow() const { return lastRow_; }

 Q_SIGNALS:
  void changed();
  void focusChanged();

 private:
  void schedule();
  void recompute();
  void takeFocus();
  const ItemSheetRecord* find(const std::string& loopID) const;
  void perform(const api::CommitmentRow& row, surfaces::items::ItemRowAction action);

  surfaces::items::ItemsList list_;
  surfaces::loops::LoopsSources sources_;
  Executor& executor_;
  VornClock& clock_;
  int count_ = 0;
  surfaces::items::ItemSheetEmpty empty_;
  std::vector<ItemSheetRecord> records_;
  surfaces::items::ItemSheetLooks looks_;
  std::vector<std::string> order_;
  RecordListModel<ItemSheetRecord> rows_;
  std::optional<std::string> focusedRow_;
  std::optional<std::string> lastRow_;
  QVariant fixedNow_;
  QVariant minute_;
  bool scheduled_ = false;
  int publishedFocus_ = -1;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
