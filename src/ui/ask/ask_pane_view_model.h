#pragma once
// The pane beside the ask bar: the model's notice, and what the mode needs (the people to send
// to and how the message goes, the people a brief can be about, the find state and results).
// Rows are keyed by the entry's id, the candidate's handle or the result's id; the row at the
// model's selection is drawn hovered.
//
//   AskPaneViewModel pane(askModel);
//   // QML: AskAccessory { pane: bar.pane; width: bar.width }

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "state/ask/ask_model.h"
#include "surfaces/ask/ask_pane_rules.h"
#include "surfaces/ask/find_results.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

struct AskPaneRow {
  surfaces::FindRow row;
  std::string section;
  bool startsSection = false;
  bool operator==(const AskPaneRow&) const = default;
};

class AskPaneViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the ask bar's view model")
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  // Which part the mode shows (none, message, brief, find); the view fades a new one in.
  Q_PROPERTY(int part READ part NOTIFY changed)
  Q_PROPERTY(QString snappyMotion READ snappyMotion CONSTANT)
  Q_PROPERTY(bool showsNotice READ showsNotice NOTIFY changed)
  Q_PROPERTY(QString notice READ notice NOTIFY changed)
  Q_PROPERTY(bool showsHint READ showsHint NOTIFY changed)
  Q_PROPERTY(QString hint READ hint NOTIFY changed)
  Q_PROPERTY(bool showsPeople READ showsPeople NOTIFY changed)
  Q_PROPERTY(bool showsSending READ showsSending NOTIFY changed)
  Q_PROPERTY(bool showsSwitch READ showsSwitch NOTIFY changed)
  Q_PROPERTY(QString switchTitle READ switchTitle NOTIFY changed)
  Q_PROPERTY(bool showsResults READ showsResults NOTIFY changed)
  Q_PROPERTY(vorn::ui::RecordListModelBase* people READ people CONSTANT)
  Q_PROPERTY(vorn::ui::RecordListModelBase* results READ results CONSTANT)
  Q_PROPERTY(QString noticeMood READ noticeMood CONSTANT)
  Q_PROPERTY(QString switchVariant READ switchVariant CONSTANT)
  Q_PROPERTY(QString switchTone READ switchTone CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal noticeInset READ noticeInset CONSTANT)
  Q_PROPERTY(qreal hintInset READ hintInset CONSTANT)
  Q_PROPERTY(qreal hintMinHeight READ hintMinHeight CONSTANT)
  Q_PROPERTY(int hintLines READ hintLines CONSTANT)
  Q_PROPERTY(qreal listInset READ listInset CONSTANT)
  Q_PROPERTY(qreal listRadius READ listRadius CONSTANT)

 public:
  explicit AskPaneViewModel(state::AskModel& model, QObject* parent = nullptr);

  bool shown() const { return pane_.part != surfaces::AskPane::Part::none || showsNotice(); }
  bool showsNotice() const { return model_.notice->has_value(); }
  int part() const { return static_cast<int>(pane_.part); }
  QString snappyMotion() const { return QStringLiteral("snappy"); }
  QString notice() const;
  bool showsHint() const { return pane_.shows == surfaces::AskPane::Shows::hint; }
  QString hint() const;
  bool showsPeople() const { return pane_.shows == surfaces::AskPane::Shows::people; }
  bool showsSending() const { return pane_.shows == surfaces::AskPane::Shows::sending; }
  bool showsSwitch() const { return showsSending() && pane_.switchTo.has_value(); }
  QString switchTitle() const;
  bool showsResults() const { return pane_.shows == surfaces::AskPane::Shows::results; }
  RecordListModelBase* people() { return &people_; }
  RecordListModelBase* results() { return &results_; }
  QString noticeMood() const { return QStringLiteral("concerned"); }
  QString switchVariant() const { return QStringLiteral("quiet"); }
  QString switchTone() const { return QStringLiteral("primary"); }
  qreal spacing() const { return 4; }
  qreal noticeInset() const { return 8; }
  qreal hintInset() const { return 16; }
  qreal hintMinHeight() const { return 28; }
  int hintLines() const { return 2; }
  qreal listInset() const { return 8; }
  qreal listRadius() const { return 24; }

  // A tap on a person row: pick them (message) or ask for the brief (person).
  Q_INVOKABLE void openPerson(int index);
  // A tap on a find result: open it.
  Q_INVOKABLE void openResult(int index);
  Q_INVOKABLE void switchFrom();

 Q_SIGNALS:
  void changed();

 private:
  void refresh();
  static std::vector<ListRole<AskPaneRow>> roles();

  state::AskModel& model_;
  surfaces::AskPane pane_;
  RecordListModel<AskPaneRow> people_;
  RecordListModel<AskPaneRow> results_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
