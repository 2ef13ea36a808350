#pragma once
// The later menu's view model over any later picker (a reminder card, a loop card's later step):
// the two faces, the tiles with their wording, the keyboard focus of the grid, the typed time
// with its reading and refusal, and the moves, started on the main executor outside this view
// model's scope so that closing the menu never cancels one. `cancelled` asks the host to close.
//
//   LaterMenuModel menu(picker, dayClock, executor, std::string("Pay rent"));
//   QObject::connect(&menu, &LaterMenuModel::cancelled, host, &Host::closeLater);

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/day_clock_reader.h"
#include "runtime/executor.h"
#include "surfaces/reminders/later_menu_rules.h"
#include "surfaces/reminders/later_picker.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class LaterMenuModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the later menu's host")
  Q_PROPERTY(QString header READ header CONSTANT)
  Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel CONSTANT)
  Q_PROPERTY(QString headerButtonTitle READ headerButtonTitle NOTIFY changed)
  Q_PROPERTY(bool picking READ picking NOTIFY changed)
  Q_PROPERTY(bool choosing READ choosing NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(bool idle READ idle NOTIFY changed)
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
  Q_PROPERTY(double tileLeast READ tileLeast NOTIFY tilesChanged)
  Q_PROPERTY(QString focusedChoice READ focusedChoice WRITE setFocusedChoice NOTIFY focusedChoiceChanged)
  Q_PROPERTY(QString words READ words WRITE setWords NOTIFY changed)
  Q_PROPERTY(QString reading READ reading NOTIFY changed)
  Q_PROPERTY(QString refusal READ refusal NOTIFY changed)
  Q_PROPERTY(bool hasRefusal READ hasRefusal NOTIFY changed)
  Q_PROPERTY(bool moveItEnabled READ moveItEnabled NOTIFY changed)
  Q_PROPERTY(QString fieldLabel READ fieldLabel CONSTANT)
  Q_PROPERTY(QString fieldPrompt READ fieldPrompt CONSTANT)
  Q_PROPERTY(QString moveItTitle READ moveItTitle CONSTANT)
  Q_PROPERTY(QVariantMap metrics READ metrics CONSTANT)

 public:
  LaterMenuModel(std::shared_ptr<surfaces::reminders::LaterPicker> picker, design::DayClockReader& clock,
                 Executor& executor, std::optional<std::string> subject = std::nullopt, QObject* parent = nullptr);
  ~LaterMenuModel() override;

  QString header() const;
  QString accessibilityLabel() const;
  QString headerButtonTitle() const;
  bool picking() const { return picker_->isPicking(); }
  bool choosing() const { return !picking(); }
  bool busy() const { return picker_->isBusy(); }
  bool idle() const { return !busy(); }
  QVariantList tiles() const;
  const QString& focusedChoice() const { return focusedChoice_; }
  bool focuses(const QString& id) const;
  void setFocusedChoice(const QString& id);
  QString words() const;
  void setWords(const QString& words);
  QString reading() const;
  QString refusal() const;
  bool hasRefusal() const { return picker_->pickRefusal().has_value(); }
  bool moveItEnabled() const;
  QString fieldLabel() const { return QString::fromUtf8(surfaces::reminders::LaterMenuRules::fieldLabel); }
  QString fieldPrompt() const { return QString::fromUtf8(surfaces::reminders::LaterMenuRules::fieldPrompt); }
  QString moveItTitle() const { return QString::fromUtf8(surfaces::reminders::LaterMenuRules::moveItTitle); }
  QVariantMap metrics() const;

  const std::vector<surfaces::reminders::LaterMenuRules::Tile>& currentTiles() const { return tiles_; }
  surfaces::reminders::LaterPicker& picker() { return *picker_; }

  // A tile: its choice's move, or the field for the pick tile.
  Q_INVOKABLE void choose(const QString& id);
  // The header button, and Escape: back to the grid while picking, else `cancelled`. Escape is
  // always taken.
  Q_INVOKABLE void headerAction();
  Q_INVOKABLE bool escape();
  // The field's cancel: back to the grid.
  Q_INVOKABLE void stopPicking();
  // Return in the field and "Move it".
  Q_INVOKABLE void commit();
  // An arrow key (Qt::Key) on a tile: true when it moved the focus.
  Q_INVOKABLE bool arrow(const QString& from, int key);
  // A tile took or lost the keyboard focus.
  Q_INVOKABLE void tileFocus(const QString& id, bool focused);
  // The grid appeared: the first tile takes the focus on the next turn.
  Q_INVOKABLE void gridShown();
  // The grid for a width and the least column that shows every tile whole (`tileLeast`).
  Q_INVOKABLE int columns(double width, double least) const;
  Q_INVOKABLE double columnWidth(double width, double least) const;
  double tileLeast() const;
  Q_INVOKABLE QColor tileFill(bool hovered, bool focused) const;
  Q_INVOKABLE double tileOpacity(bool enabled) const;
  Q_INVOKABLE bool tileHovering(bool pointerInside, bool enabled) const;

 Q_SIGNALS:
  void changed();
  void focusedChoiceChanged();
  void tilesChanged();
  void cancelled();

 private:
  void rebuild();

  std::shared_ptr<surfaces::reminders::LaterPicker> picker_;
  design::DayClockReader& clock_;
  Executor& executor_;
  std::optional<std::string> subject_;
  std::vector<surfaces::reminders::LaterMenuRules::Tile> tiles_;
  QString focusedChoice_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
