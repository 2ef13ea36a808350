/*
 * Gives QML the report sheet's attached item line, fixed wording and fixed measures. The item
 * getters ask the model afresh at each call and turn a missing line or field into an empty string,
 * so no copy here can go stale. The constructor passes the model's change signal on, and that is
 * what makes QML read them again.
 */
#include "ui/items/report_sheet_view_model.h"

namespace vorn::ui {

using Model = surfaces::items::ReportSheetModel;

// The sheet must not be null, as it is dereferenced at once. One signal covers every changing
// property, so any model change has QML read them all again.
ReportSheetViewModel::ReportSheetViewModel(std::unique_ptr<Model> sheet, QObject* parent)
    : QObject(parent), sheet_(std::move(sheet)) {
  scope_.observe(sheet_->changed, [this] { Q_EMIT changed(); });
}

QString ReportSheetViewModel::who() const {
  auto line = sheet_->attached();
  return line ? QString::fromStdString(line->who) : QString();
}
QString ReportSheetViewModel::itemTitle() const {
  auto line = sheet_->attached();
  return line ? QString::fromStdString(line->title) : QString();
}
// False both with nothing attached and with an item that has no avatar name; avatarName() gives an
// empty string in either case, so ask here to tell.
bool ReportSheetViewModel::hasAvatar() const {
  auto line = sheet_->attached();
  return line && line->avatarName.has_value();
}
QString ReportSheetViewModel::avatarName() const {
  auto line = sheet_->attached();
  return line ? QString::fromStdString(line->avatarName.value_or("")) : QString();
}
QString ReportSheetViewModel::avatarPhoto() const {
  auto line = sheet_->attached();
  return line ? QString::fromStdString(line->photo.value_or("")) : QString();
}
QString ReportSheetViewModel::attachedLabel() const {
  auto line = sheet_->attached();
  return line ? QString::fromStdString(line->label) : QString();
}

// The keys are the names QML looks up; a key renamed here alone reads as undefined there without a
// compile error.
QVariantMap ReportSheetViewModel::texts() const {
  return {{QStringLiteral("title"), QStringLiteral("Report")},
          {QStringLiteral("label"), QStringLiteral("What was wrong?")},
          {QStringLiteral("prompt"), QStringLiteral("What did Vorn get wrong?")},
          {QStringLiteral("switchTitle"), QString::fromUtf8(Model::switchTitle)},
          {QStringLiteral("switchHint"), QString::fromUtf8(Model::switchHint)},
          {QStringLiteral("closeAsMistake"), QStringLiteral("Close it as Vorn's mistake")},
          {QStringLiteral("cancel"), QStringLiteral("Cancel")}};
}

// Mixes numbers with icon and style names in one map. The property is CONSTANT, so bindings do not
// follow it and the values must stay the same for the object's life.
QVariantMap ReportSheetViewModel::metrics() const {
  return {{QStringLiteral("width"), 520},          {QStringLiteral("height"), 420},
          {QStringLiteral("spacing"), 12},         {QStringLiteral("top"), 16},
          {QStringLiteral("pictureSize"), 32},     {QStringLiteral("bellSize"), 13},
          {QStringLiteral("lineSpacing"), 1},      {QStringLiteral("titleLines"), 2},
          {QStringLiteral("attachedBottom"), 2},   {QStringLiteral("fieldHeight"), 34},
          {QStringLiteral("fieldMinHeight"), 96},  {QStringLiteral("switchSpacing"), 10},
          {QStringLiteral("footerSpacing"), 8},    {QStringLiteral("buttonSpacing"), 4},
          {QStringLiteral("titleIcon"), QStringLiteral("exclamationmark.bubble")},
          {QStringLiteral("bell"), QStringLiteral("bell")},
          {QStringLiteral("medium"), QStringLiteral("medium")},
          {QStringLiteral("error"), QStringLiteral("error")},
          {QStringLiteral("quiet"), QStringLiteral("quiet")},
          {QStringLiteral("primary"), QStringLiteral("primary")},
          {QStringLiteral("secondary"), QStringLiteral("secondary")},
          {QStringLiteral("vorn"), QStringLiteral("vorn")}};
}

}  // namespace vorn::ui
