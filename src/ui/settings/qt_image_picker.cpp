/*
 * Shows a non-blocking file dialog for choosing one or more images and passes the chosen paths to
 * a callback. A new pick replaces the dialog of an earlier one.
 */
#include "ui/settings/qt_image_picker.h"

#include <QFileDialog>
#include <QStringList>

namespace vorn::ui {

QtImagePicker::QtImagePicker(std::function<QWindow*()> over) : over_(std::move(over)) {}

QtImagePicker::~QtImagePicker() {
  if (dialog_) dialog_->deleteLater();
}

QString QtImagePicker::nameFilter() {
  return QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp *.pnm *.ppm *.pgm *.pbm)");
}

void QtImagePicker::pick(Picked picked) {
  if (dialog_) dialog_->deleteLater();
  auto* dialog = new QFileDialog;
  dialog_ = dialog;
  dialog->setFileMode(QFileDialog::ExistingFiles);
  dialog->setNameFilter(nameFilter());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
  // Runs when files are accepted, so cancelling the dialog never calls the callback.
  QObject::connect(dialog, &QFileDialog::filesSelected, dialog, [picked](const QStringList& files) {
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(files.size()));
    for (const auto& file : files) paths.push_back(file.toStdString());
    if (!paths.empty() && picked) picked(std::move(paths));
  });
  // Forces the native window to exist before the dialog is shown; otherwise windowHandle() would
  // be null and the transient parent could not be set.
  dialog->winId();
  if (auto* window = over_ ? over_() : nullptr; window && dialog->windowHandle()) {
    dialog->windowHandle()->setTransientParent(window);
  }
  dialog->open();
  dialog->raise();
  dialog->activateWindow();
}

}  // namespace vorn::ui
