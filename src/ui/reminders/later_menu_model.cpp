/*
 * Presents a shared picker as a menu with a grid of tiles and a typed time field. The picker owns
 * the mode, the typed words and the busy state, while this model owns only the tile list and the
 * focused tile's id. Changes to the picker or the clock come back through the scope, which
 * rebuilds the tiles and then signals the view. Presses go the other way, either straight to the
 * picker or as spawned tasks that share its ownership.
 */
#include "ui/reminders/later_menu_model.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/design/component_looks.h"

namespace vorn::ui {
namespace {

using MenuRules = surfaces::reminders::LaterMenuRules;
using surfaces::reminders::LaterPicker;
using surfaces::reminders::ReminderRules;

QString menuText(const std::string& text) { return QString::fromStdString(text); }

// The picker's own tasks hold it; this frame holds it too, so a move outlives the menu.
Task<void> moveTo(std::shared_ptr<LaterPicker> picker, ReminderRules::LaterChoice choice) {
  co_await picker->later(std::move(choice));
}

// Takes the pointer by value for the same reason: a coroutine keeps its value parameters in its
// frame, where a reference could dangle.
Task<void> commitOn(std::shared_ptr<LaterPicker> picker) { co_await picker->commitPickedTime(); }

// None for any other key, which arrow() then reports as not handled.
std::optional<MenuRules::Arrow> arrowOf(int key) {
  switch (key) {
    case Qt::Key_Up: return MenuRules::Arrow::up;
    case Qt::Key_Down: return MenuRules::Arrow::down;
    case Qt::Key_Left: return MenuRules::Arrow::left;
    case Qt::Key_Right: return MenuRules::Arrow::right;
    default: return std::nullopt;
  }
}

}  // namespace

LaterMenuModel::LaterMenuModel(std::shared_ptr<LaterPicker> picker, design::DayClockReader& clock, Executor& executor,
                               std::optional<std::string> subject, QObject* parent)
    : QObject(parent), picker_(std::move(picker)), clock_(clock), executor_(executor), subject_(std::move(subject)) {
  // Rebuilds before signalling, so slots on changed read the new tiles.
  scope_.followWith([this] {
    rebuild();
    Q_EMIT changed();
  });
  rebuild();
}

LaterMenuModel::~LaterMenuModel() = default;

// Derives the tiles from the picker's presets and sleep, the current time and the formatter's
// calendar, using one reading of the time for both the choices and their wording.
void LaterMenuModel::rebuild() {
  const auto formatter = clock_.formatter();
  const auto now = scope_.read(clock_.now());
  scope_.follow(picker_->changed);
  auto tiles = MenuRules::tiles(ReminderRules::laterChoices(picker_->presets(), now, formatter.calendar, picker_->sleep()),
                            now, formatter);
  // Equal tiles emit nothing, so a change of time that alters no tile does not make the view fetch
  // the list again.
  if (tiles == tiles_) return;
  tiles_ = std::move(tiles);
  Q_EMIT tilesChanged();
}

QString LaterMenuModel::header() const { return menuText(MenuRules::header(subject_)); }
QString LaterMenuModel::accessibilityLabel() const { return menuText(MenuRules::accessibilityLabel(subject_)); }
QString LaterMenuModel::headerButtonTitle() const { return menuText(MenuRules::headerButton(picking())); }

QVariantList LaterMenuModel::tiles() const {
  QVariantList list;
  for (const auto& tile : tiles_) {
    list.push_back(QVariantMap{{QStringLiteral("id"), menuText(tile.id)},
                               {QStringLiteral("title"), menuText(tile.title)},
                               {QStringLiteral("when"), menuText(tile.when)},
                               {QStringLiteral("label"), menuText(tile.label())}});
  }
  return list;
}

// focusedChoice_ is empty when no tile has the focus, so an empty id must not count as a match.
bool LaterMenuModel::focuses(const QString& id) const { return !id.isEmpty() && focusedChoice_ == id; }

// The equality check ends the echo when a tile that was focused because of this signal reports the
// same id back through tileFocus().
void LaterMenuModel::setFocusedChoice(const QString& id) {
  if (id == focusedChoice_) return;
  focusedChoice_ = id;
  Q_EMIT focusedChoiceChanged();
}

QString LaterMenuModel::words() const { return menuText(scope_.read(picker_->pickTime().words)); }
// The picker holds the text, so nothing is stored or signalled here.
void LaterMenuModel::setWords(const QString& words) { picker_->pickTime().words = words.toStdString(); }

// Empty when the typed words have no label.
QString LaterMenuModel::reading() const { return menuText(picker_->pickTime().label(clock_.formatter()).value_or("")); }
QString LaterMenuModel::refusal() const { return menuText(picker_->pickRefusal().value_or("")); }

bool LaterMenuModel::moveItEnabled() const { return MenuRules::moveItEnabled(scope_.read(picker_->pickTime().answer), busy()); }

// headerRoom comes to 46. tilePaddingX is also counted in tileLeast(), as 2 * 10, so the two must
// change together.
QVariantMap LaterMenuModel::metrics() const {
  return QVariantMap{{QStringLiteral("rowSpacing"), 4},      {QStringLiteral("headerInset"), 10},
                     {QStringLiteral("headerSpacing"), 8},   {QStringLiteral("headerSymbolSize"), 12},
                     {QStringLiteral("headerSymbol"), QStringLiteral("clock")},
                     {QStringLiteral("gap"), MenuRules::gap},    {QStringLiteral("inset"), MenuRules::gridInset},
                     {QStringLiteral("fieldSpacing"), 8},    {QStringLiteral("fieldTop"), 4},
                     {QStringLiteral("fieldHeight"), 34},    {QStringLiteral("fieldMinHeight"), 64},
                     {QStringLiteral("fieldSymbol"), QStringLiteral("clock")},
                     {QStringLiteral("moveItSymbol"), QStringLiteral("arrow.right")},
                     {QStringLiteral("tileRadius"), 12},     {QStringLiteral("tilePaddingX"), 10},
                     {QStringLiteral("tilePaddingY"), 8},    {QStringLiteral("tileLineSpacing"), 2},
                     // The header's symbol, spacings, inset and least flexible space beside the title.
                     {QStringLiteral("headerRoom"), 12 + 8 + 10 + 8 + 8},
                     {QStringLiteral("headerSymbolWeight"), QStringLiteral("medium")},
                     {QStringLiteral("preferredWidth"), 492},
                     {QStringLiteral("quiet"), QStringLiteral("quiet")},
                     {QStringLiteral("primary"), QStringLiteral("primary")},
                     {QStringLiteral("secondary"), QStringLiteral("secondary")}};
}

// Looks the id up among the present tiles, so an id from a replaced set does nothing. The choice
// is copied into the task, because tiles_ may be rebuilt while the move runs.
void LaterMenuModel::choose(const QString& id) {
  const std::string wanted = id.toStdString();
  for (const auto& tile : tiles_) {
    if (tile.id != wanted) continue;
    if (!tile.choice) {
      picker_->startPicking();
      return;
    }
    spawn(executor_, moveTo(picker_, *tile.choice));
    return;
  }
}

void LaterMenuModel::headerAction() {
  if (MenuRules::escape(picking()) == MenuRules::Escape::stopPicking) {
    picker_->stopPicking();
  } else {
    Q_EMIT cancelled();
  }
}

bool LaterMenuModel::escape() {
  headerAction();
  return true;
}

void LaterMenuModel::stopPicking() { picker_->stopPicking(); }

void LaterMenuModel::commit() { spawn(executor_, commitOn(picker_)); }

bool LaterMenuModel::arrow(const QString& from, int key) {
  const auto direction = arrowOf(key);
  // While picking there is no grid to move in, so the key is left for others to handle.
  if (!direction || picking()) return false;
  const auto step = MenuRules::arrow(MenuRules::focusOrder(tiles_), from.toStdString(), *direction);
  if (!step.handled) return false;
  // focus is dereferenced only once the step is handled; a handled step must carry an id.
  setFocusedChoice(menuText(*step.focus));
  return true;
}

// Gain and loss may arrive in either order. Going from "a" to "b" with the gain first, the loss of
// "a" finds "b" stored and leaves it; with the loss first, the id is cleared and then set to "b".
void LaterMenuModel::tileFocus(const QString& id, bool focused) {
  if (focused) {
    setFocusedChoice(id);
  } else if (focusedChoice_ == id) {
    setFocusedChoice(QString());
  }
}

void LaterMenuModel::gridShown() {
  executor_.post(scope_.guard().bind([this] {
    // Checked when the posted call runs, not when it is posted, since the field may have opened in
    // between.
    if (picking()) return;
    setFocusedChoice(menuText(MenuRules::initialFocus(tiles_)));
  }));
}

// The columns are wide enough for every tile's title and time, whole.
double LaterMenuModel::tileLeast() const {
  // These sizes and the weight have to match the fonts the tile draws with, or the measured widths
  // will not fit the text.
  const QFontMetricsF title(kitFont(13, QFont::Medium));
  const QFontMetricsF when(kitFont(12));
  double widest = 0;
  for (const auto& tile : tiles_) {
    widest = std::max({widest, title.horizontalAdvance(menuText(tile.title)), when.horizontalAdvance(menuText(tile.when))});
  }
  // Rounds up so that no fraction of a pixel clips the text, then adds the padding of both sides:
  // a widest text of 83.2 gives 84 + 20 = 104. With no tiles the result is 20.
  return std::ceil(widest) + 2 * 10;
}

// The count and the width come from the same rule, so they agree only when both calls get the same
// width and least.
int LaterMenuModel::columns(double width, double least) const { return MenuRules::grid(width, least).columns; }
double LaterMenuModel::columnWidth(double width, double least) const { return MenuRules::grid(width, least).columnWidth; }
QColor LaterMenuModel::tileFill(bool hovered, bool focused) const {
  QColor fill(Qt::white);
  // The rule supplies only the opacity, which setAlphaF takes as 0 to 1; the colour stays white.
  fill.setAlphaF(static_cast<float>(MenuRules::tileFill(hovered, focused)));
  return fill;
}
double LaterMenuModel::tileOpacity(bool enabled) const { return MenuRules::tileOpacity(enabled); }
bool LaterMenuModel::tileHovering(bool pointerInside, bool enabled) const {
  return MenuRules::tileHovering(pointerInside, enabled);
}

}  // namespace vorn::ui
