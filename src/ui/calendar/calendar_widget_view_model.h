#pragma once
// The home calendar widget's view model: the header's texts and colours, the agenda's content,
// its rows as a keyed list (a minute tick moves the now line as a row move), and the widget's
// keys, focus and scroll to now. Everything it shows comes from surfaces::calendar.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "surfaces/calendar/calendar_widget_model.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/design/row_item.h"

namespace vorn::ui {

class CalendarWidgetViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by CalendarEntry.widget().")
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
  Q_PROPERTY(QColor titleColor READ titleColor NOTIFY changed)
  Q_PROPERTY(QString headerLabel READ headerLabel NOTIFY changed)
  Q_PROPERTY(QString headerHint READ headerHint NOTIFY changed)
  Q_PROPERTY(QString headerTooltip READ headerTooltip NOTIFY changed)
  Q_PROPERTY(bool showsTodayButton READ showsTodayButton NOTIFY changed)
  Q_PROPERTY(QString todayTitle READ todayTitle CONSTANT)
  Q_PROPERTY(QString todayTooltip READ todayTooltip CONSTANT)
  Q_PROPERTY(QString todayHint READ todayHint CONSTANT)
  Q_PROPERTY(QString previousTitle READ previousTitle CONSTANT)
  Q_PROPERTY(QString nextTitle READ nextTitle CONSTANT)
  Q_PROPERTY(QString widgetHint READ widgetHint CONSTANT)
  Q_PROPERTY(bool showsList READ showsList NOTIFY changed)
  Q_PROPERTY(bool showsSkeleton READ showsSkeleton NOTIFY changed)
  Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY changed)
  Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
  Q_PROPERTY(QString emptyAction READ emptyAction NOTIFY changed)
  Q_PROPERTY(bool offersRetry READ offersRetry NOTIFY changed)
  Q_PROPERTY(int skeletonRows READ skeletonRows CONSTANT)
  Q_PROPERTY(QStringList dayIdentity READ dayIdentity NOTIFY dayChanged)
  Q_PROPERTY(QVariantList rowIds READ rowIds NOTIFY changed)
  Q_PROPERTY(vorn::ui::RecordListModelBase* rows READ rows CONSTANT)

 public:
  using Model = surfaces::calendar::CalendarWidgetModel;
  explicit CalendarWidgetViewModel(Model::Deps deps, QObject* parent = nullptr);
  ~CalendarWidgetViewModel() override;

  Model& model() { return *model_; }

  QString title() const;
  QString dateLine() const;
  QColor titleColor() const;
  QString headerLabel() const;
  QString headerHint() const;
  QString headerTooltip() const;
  bool showsTodayButton() const { return model_->header().showsTodayButton; }
  QString todayTitle() const;
  QString todayTooltip() const;
  QString todayHint() const;
  QString previousTitle() const;
  QString nextTitle() const;
  QString widgetHint() const;
  bool showsList() const;
  bool showsSkeleton() const;
  bool showsEmpty() const;
  QString emptyTitle() const;
  QString emptyAction() const;
  bool offersRetry() const;
  int skeletonRows() const;
  QStringList dayIdentity() const;
  QVariantList rowIds() const;
  RecordListModelBase* rows() { return rows_.get(); }

  // The widget's item: Left and Right (and their repeats) step the day while it or a row of it
  // has focus; its focus is the widget's own.
  Q_INVOKABLE void attachView(QQuickItem* widget);
  // The day's list came on screen: it opens at the row two above the now line.
  Q_INVOKABLE void listShown(QQuickItem* list, vorn::ui::RowFocusGroup* group);
  Q_INVOKABLE void step(int days) { model_->step(days); }
  Q_INVOKABLE void previousDay() { model_->step(-1); }
  Q_INVOKABLE void nextDay() { model_->step(1); }
  Q_INVOKABLE void selectToday() { model_->selectToday(); }
  Q_INVOKABLE void retry() { model_->retry(); }
  Q_INVOKABLE void open(const QString& rowId) { model_->open(rowId.toStdString()); }
  // Opens the row's join link through the item's link opener, then puts the panel away.
  Q_INVOKABLE void join(const QString& rowId, QQuickItem* from);
  Q_INVOKABLE void rowFocusChanged(const QString& rowId, bool focused);

 Q_SIGNALS:
  void changed();
  void dayChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void scrollTo(std::size_t row);
  void focusRow(const std::string& id);
  void focusWidget();
  bool shown() const;

  std::unique_ptr<Model> model_;
  std::unique_ptr<RecordListModel<surfaces::calendar::AgendaRow>> rows_;
  QPointer<QQuickItem> widget_;
  QPointer<QQuickItem> list_;
  QPointer<RowFocusGroup> group_;
  design::Instant shownDay_{};
  bool hasShownDay_ = false;
  bool showedList_ = false;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
