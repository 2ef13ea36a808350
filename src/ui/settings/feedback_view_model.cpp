/*
 * Presents the feedback draft in the settings store to QML and passes edits back to it. The draft
 * is the only copy of the text, screenshots and image error, so setters write to the store, and
 * the scope turns the resulting change into changed. That signal also republishes the keyed
 * screenshot rows. Picking and sending can finish after the sheet is gone, so they hold store
 * pointers and check the guard before using this object.
 */
#include "ui/settings/feedback_view_model.h"

#include "ui/history/chat_image_item.h"

namespace vorn::ui {

namespace settings = surfaces::settings;
namespace FeedbackWords = settings::FeedbackTexts;

namespace {
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
}  // namespace

FeedbackSheetViewModel::FeedbackSheetViewModel(SettingsDeps& deps, std::function<void()> onClose, QObject* parent)
    : QObject(parent), deps_(deps), onClose_(std::move(onClose)) {
  scope_.followWith([this] { Q_EMIT changed(); });
  connect(this, &FeedbackSheetViewModel::changed, this, [this] { shotRows_.publish(shots()); });
  // Fills the rows for a draft that already has screenshots when the sheet opens, before any
  // changed is emitted.
  shotRows_.publish(shots());
}

FeedbackSheetViewModel::~FeedbackSheetViewModel() = default;

// Derived anew from the draft on each call, so the note, button titles and canSend always agree
// with one another.
settings::FeedbackFooter FeedbackSheetViewModel::footer() const {
  return settings::FeedbackFooter::of(scope_.read(deps_.stores.settings->feedback));
}

void FeedbackSheetViewModel::setText(const QString& text) {
  const std::string value = text.toStdString();
  // Skips writes that change nothing, which ends the loop of a field writing back the text it was
  // just given.
  if (value == scope_.read(deps_.stores.settings->feedback).text) return;
  deps_.stores.settings->feedback.modify([&](state::FeedbackDraft& draft) { draft.text = value; });
}

QString FeedbackSheetViewModel::imageError() const {
  return QString::fromStdString(scope_.read(deps_.stores.settings->feedback).imageError.value_or(""));
}

QVariantList FeedbackSheetViewModel::shots() const {
  QVariantList list;
  for (const auto& shot : scope_.read(deps_.stores.settings->feedback).shots) {
    const QString name = QString::fromStdString(shot.name);
    list.push_back(QVariantMap{{QStringLiteral("id"), QString::fromStdString(shot.id)},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("picture"), QVariant::fromValue(PictureRef{shot.thumbnail})},
                               {QStringLiteral("showsPicture"), static_cast<bool>(shot.thumbnail)},
                               {QStringLiteral("removeLabel"), q(FeedbackWords::remove) + QLatin1Char(' ') + name},
                               {QStringLiteral("label"), q(FeedbackWords::screenshot) + QLatin1Char(' ') + name}});
  }
  return list;
}

void FeedbackSheetViewModel::pick() {
  if (!deps_.picker) return;
  auto* store = deps_.stores.settings;
  // The picker answers later; the store attaches whatever the view model's life.
  deps_.picker->pick([store](std::vector<std::string> paths) {
    if (!paths.empty()) store->attachScreenshots(paths);
  });
}

void FeedbackSheetViewModel::removeShot(const QString& id) { deps_.stores.settings->removeScreenshot(id.toStdString()); }

void FeedbackSheetViewModel::send() {
  // Checked here as well as in the view, so a call that arrives when the draft cannot be sent does
  // nothing.
  if (!canSend()) return;
  auto* store = deps_.stores.settings;
  auto* toasts = deps_.stores.toasts;
  spawn(deps_.executor, [store, toasts, weak = scope_.guard().weak(), self = this]() -> Task<void> {
    const bool sent = co_await store->sendFeedback();
    // After a failed send the sheet stays open and no success toast appears.
    if (!sent) co_return;
    toasts->show(state::ToastQueue::Tone::done, std::string(FeedbackWords::sentToast),
                 {.detail = std::string(FeedbackWords::sentDetail), .seconds = 4.0});
    // Only closing needs the guard: the toast belongs to a store and is shown even if the sheet
    // was closed while sending.
    if (weak.alive()) self->close();
  });
}

void FeedbackSheetViewModel::close() {
  // The callback is optional, and calling an empty std::function would throw.
  if (onClose_) onClose_();
}

QVariantMap FeedbackSheetViewModel::texts() const {
  return {{QStringLiteral("title"), q(FeedbackWords::title)},       {QStringLiteral("titleSymbol"), q(FeedbackWords::titleSymbol)},
          {QStringLiteral("label"), q(FeedbackWords::label)},       {QStringLiteral("prompt"), q(FeedbackWords::prompt)},
          {QStringLiteral("cancel"), q(FeedbackWords::cancel)},     {QStringLiteral("addSymbol"), q(FeedbackWords::addSymbol)},
          {QStringLiteral("sendSymbol"), q(FeedbackWords::sendSymbol)}};
}

}  // namespace vorn::ui
