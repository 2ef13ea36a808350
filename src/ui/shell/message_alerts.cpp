/*
 * Shows an alert as a message box that deletes itself on close, and reports the chosen button's
 * index through the finished signal.
 */
#include "ui/shell/message_alerts.h"

#include <QMessageBox>
#include <QPushButton>

namespace vorn::ui {

void MessageAlerts::show(const surfaces::Alert& alert, std::function<void(int)> answered) {
  auto* box = new QMessageBox();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->setIcon(alert.style == surfaces::Alert::Style::warning ? QMessageBox::Warning : QMessageBox::Information);
  box->setWindowTitle(QStringLiteral("Vorn"));
  box->setText(QString::fromStdString(alert.message));
  box->setInformativeText(QString::fromStdString(alert.informative));
  std::vector<QAbstractButton*> buttons;
  for (const auto& title : alert.buttons) buttons.push_back(box->addButton(QString::fromStdString(title), QMessageBox::AcceptRole));
  if (!buttons.empty()) box->setDefaultButton(static_cast<QPushButton*>(buttons.front()));
  ++open_;
  connect(box, &QMessageBox::finished, this, [this, box, buttons, answered = std::move(answered)](int) {
    // Lowered before the answer goes out, so a callback that reads open() no longer counts this
    // alert.
    --open_;
    // Clicking the second button gives 1. The index stays -1 when the clicked button is not in the
    // list, as with the OK button Qt adds to a box without any.
    int index = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (box->clickedButton() == buttons[i]) index = static_cast<int>(i);
    }
    if (answered) answered(index);
  });
  box->show();
  box->raise();
  box->activateWindow();
}

}  // namespace vorn::ui
