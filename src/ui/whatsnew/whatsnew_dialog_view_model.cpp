/*
 * Exposes the what's-new model's release to QML as plain strings and a list of row maps. Reads of
 * the release go through scope_, whose followWith callback emits changed, and hasRelease and notes
 * name that signal as their NOTIFY. The three text properties are CONSTANT, so QML is not told
 * about a later change to them. Closing is left to the callback given at construction.
 */
#include "ui/whatsnew/whatsnew_dialog_view_model.h"

#include <QStringList>
#include <QVariantMap>

#include "surfaces/whatsnew/whatsnew_texts.h"

namespace vorn::ui {

namespace {
QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
}  // namespace

WhatsNewDialogViewModel::WhatsNewDialogViewModel(state::WhatsNewModel& model, std::function<void()> onClose,
                                                 QObject* parent)
    : QObject(parent), model_(model), onClose_(std::move(onClose)) {
  scope_.followWith([this] { Q_EMIT changed(); });
}

QString WhatsNewDialogViewModel::title() const { return q(surfaces::WhatsNewTexts::title); }
QString WhatsNewDialogViewModel::versionLine() const {
  return QString::fromStdString(surfaces::WhatsNewTexts::versionLine(model_.version()));
}
QString WhatsNewDialogViewModel::continueTitle() const { return q(surfaces::WhatsNewTexts::continueTitle); }

QVariantList WhatsNewDialogViewModel::notes() const {
  QVariantList rows;
  if (!scope_.read(model_.release).has_value()) return rows;
  for (const auto& note : scope_.read(model_.release)->notes) {
    QVariantMap row{{QStringLiteral("title"), QString::fromStdString(note.title)},
                    {QStringLiteral("detail"), QString::fromStdString(note.detail)},
                    {QStringLiteral("label"), QString::fromStdString(note.title + ", " + note.detail)}};
    // A mark is either Logos or Symbol. Both branches fill the same three keys, so a QML row never
    // meets an undefined one; a further kind of mark would make std::get below throw.
    if (const auto* logos = std::get_if<state::WhatsNewNote::Logos>(&note.mark)) {
      QStringList names;
      for (const auto& name : logos->names) names.push_back(QString::fromStdString(name));
      row[QStringLiteral("isLogos")] = true;
      row[QStringLiteral("logos")] = names;
      row[QStringLiteral("symbol")] = QString();
    } else {
      row[QStringLiteral("isLogos")] = false;
      row[QStringLiteral("logos")] = QStringList();
      row[QStringLiteral("symbol")] = QString::fromStdString(std::get<state::WhatsNewNote::Symbol>(note.mark).name);
    }
    rows.push_back(row);
  }
  return rows;
}

void WhatsNewDialogViewModel::close() {
  // Calling an empty std::function throws, so a dialog made without a callback ignores Continue.
  if (onClose_) onClose_();
}

}  // namespace vorn::ui
