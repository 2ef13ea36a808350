/*
 * Turns the ask model's state into the row lists and texts that QML binds to. refresh() runs once
 * at construction and again whenever model_.changed fires: it gathers the model's values into a
 * plain state, lets surfaces::askPane decide what to show, publishes both lists and emits changed.
 * The hint and switch title come from the stored pane_, while the notice is read from the model on
 * each call. Taps arrive as list positions, which are checked against the model's current lists
 * before the model acts on them.
 */
#include "ui/ask/ask_pane_view_model.h"

namespace vorn::ui {

namespace {
QString paneText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// An absent text becomes an empty string, so these roles always hold a string; presentText gives
// an invalid QVariant instead.
QVariant optionalText(const std::optional<std::string>& text) { return text ? QVariant(paneText(*text)) : QVariant(QString()); }
// Absent for the row's look (an empty name would still draw a face).
QVariant presentText(const std::string& text) { return text.empty() ? QVariant() : QVariant(paneText(text)); }
// Absent and present but empty end the same way, as an invalid QVariant.
QVariant presentText(const std::optional<std::string>& text) { return text ? presentText(*text) : QVariant(); }
std::string keyOf(const AskPaneRow& r) { return r.row.id; }
}  // namespace

std::vector<ListRole<AskPaneRow>> AskPaneViewModel::roles() {
  return {
      {"title", [](const AskPaneRow& r) { return QVariant(paneText(r.row.title)); }},
      {"detail", [](const AskPaneRow& r) { return presentText(r.row.detail); }},
      {"icon", [](const AskPaneRow& r) { return optionalText(r.row.symbol); }},
      {"avatarName", [](const AskPaneRow& r) { return presentText(r.row.avatarName); }},
      {"avatarPhoto", [](const AskPaneRow& r) { return optionalText(r.row.avatarPhoto); }},
      {"important", [](const AskPaneRow& r) { return QVariant(r.row.important); }},
      {"stopsReading", [](const AskPaneRow& r) { return QVariant(r.row.stopsReading); }},
      {"when",
       [](const AskPaneRow& r) {
         // A row without a time gives no value here, and its whenStyle is empty to match.
         if (!r.row.when) return QVariant();
         const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(r.row.when->time_since_epoch()).count();
         return QVariant(QDateTime::fromMSecsSinceEpoch(ms));
       }},
      {"whenStyle", [](const AskPaneRow& r) { return QVariant(r.row.when ? QStringLiteral("moment") : QString()); }},
      {"tooltip", [](const AskPaneRow& r) { return optionalText(r.row.tooltip); }},
      {"selected", [](const AskPaneRow& r) { return QVariant(r.row.selected); }},
      {"place", [](const AskPaneRow& r) { return QVariant(static_cast<int>(r.row.index)); }},
      {"section", [](const AskPaneRow& r) { return QVariant(paneText(r.section)); }},
      {"startsSection", [](const AskPaneRow& r) { return QVariant(r.startsSection); }},
  };
}

AskPaneViewModel::AskPaneViewModel(state::AskModel& model, QObject* parent)
    : QObject(parent), model_(model), people_(roles(), keyOf), results_(roles(), keyOf) {
  // Fills pane_ and both lists before the first change arrives, so the getters are usable straight
  // after construction.
  refresh();
  scope_.observe(model_.changed, [this] { refresh(); });
}

void AskPaneViewModel::refresh() {
  surfaces::AskPaneState state;
  state.mode = *model_.mode;
  state.text = *model_.text;
  if (*model_.person) state.personName = (*model_.person)->displayName;
  // Both lists are fetched once, so the counts given to askPane and the rows built below come from
  // the same data.
  const auto people = model_.people();
  const auto brief = model_.briefPeople();
  state.people = people.size();
  state.briefPeople = brief.size();
  state.find = model_.find->kind;
  state.results = model_.find->results.size();
  state.sendingFrom = model_.sendingFrom();
  state.fromNumbers = model_.fromNumbers();
  pane_ = surfaces::askPane(state, model_.numberName);

  std::vector<AskPaneRow> personRows;
  const int selection = *model_.selection;
  const bool briefMode = state.mode == state::ChipMode(state::ChipMode::Case::person);
  // The people view serves two modes: outside person mode the rows come from people(), in person
  // mode from briefPeople().
  if (pane_.shows == surfaces::AskPane::Shows::people && !briefMode) {
    for (std::size_t i = 0; i < people.size(); ++i) {
      surfaces::FindRow row;
      row.id = people[i].id;
      row.index = i;
      // The sign is tested before the cast, so a negative selection marks no row.
      row.selected = selection >= 0 && static_cast<std::size_t>(selection) == i;
      row.title = people[i].displayName;
      row.detail = model_.resolvedWords(people[i]);
      row.avatarName = people[i].displayName;
      row.avatarPhoto = people[i].avatar;
      row.important = people[i].tier.rawValue() == "important";
      personRows.push_back({row, {}, false});
    }
  } else if (pane_.shows == surfaces::AskPane::Shows::people) {
    for (std::size_t i = 0; i < brief.size(); ++i) {
      surfaces::FindRow row;
      row.id = brief[i].handle;
      row.index = i;
      row.selected = selection >= 0 && static_cast<std::size_t>(selection) == i;
      row.title = brief[i].called;
      // The saved name is added only when it differs from the title: called "Mum" and saved "Anna"
      // shows both, while "Anna" for both leaves the detail unset.
      if (brief[i].saved != brief[i].called) row.detail = brief[i].saved;
      row.avatarName = brief[i].saved;
      row.avatarPhoto = brief[i].avatar;
      row.important = brief[i].isImportant;
      personRows.push_back({row, {}, false});
    }
  }
  // Published even when empty, which clears the rows of an earlier state once the pane shows
  // something else.
  people_.publish(std::move(personRows));

  std::vector<AskPaneRow> resultRows;
  if (pane_.shows == surfaces::AskPane::Shows::results) {
    for (auto& section : surfaces::findSections(model_.find->results, selection)) {
      // Reset for each section, so sections of two and three rows give startsSection as true,
      // false, true, false, false.
      bool first = true;
      for (auto& row : section.rows) {
        // The row is moved because it is used once; the title is copied because the section's
        // later rows need it too.
        resultRows.push_back({std::move(row), section.title, first});
        first = false;
      }
    }
  }
  results_.publish(std::move(resultRows));
  // Emitted last, so a slot that reads the getters or lists finds them all from the same refresh.
  Q_EMIT changed();
}

QString AskPaneViewModel::notice() const { return paneText(model_.notice->value_or("")); }
QString AskPaneViewModel::hint() const { return paneText(pane_.hint); }
QString AskPaneViewModel::switchTitle() const {
  return pane_.switchTo ? paneText(surfaces::switchTitle(model_.numberName(*pane_.switchTo))) : QString();
}

// The lists are fetched again at the tap, and a position past the end does nothing, since the
// model may have changed after the rows were drawn. The model's mode picks the list, as it does in
// refresh().
void AskPaneViewModel::openPerson(int index) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (*model_.mode == state::ChipMode(state::ChipMode::Case::person)) {
    auto brief = model_.briefPeople();
    if (i < brief.size()) model_.brief(*model_.text, brief[i]);
    return;
  }
  auto people = model_.people();
  if (i < people.size()) model_.pick(people[i]);
}

void AskPaneViewModel::openResult(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= model_.find->results.size()) return;
  // A copy, so the argument stays valid even if opening it replaces the find results.
  const state::AskFindResult result = model_.find->results[static_cast<std::size_t>(index)];
  model_.open(result);
}

void AskPaneViewModel::switchFrom() { model_.switchFrom(); }

}  // namespace vorn::ui
