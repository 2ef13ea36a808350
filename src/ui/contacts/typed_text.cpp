/*
 * Follows the child named textInput inside the given field and relays its textEdited signal as
 * textChanged; without a field or such a child the text is empty.
 */
#include "ui/contacts/typed_text.h"

namespace vorn::ui {

void TypedText::setField(QQuickItem* field) {
  if (field_ == field) return;
  QObject::disconnect(edited_);
  field_ = field;
  input_ = field ? field->findChild<QObject*>(QStringLiteral("textInput")) : nullptr;
  if (input_) edited_ = connect(input_, SIGNAL(textEdited()), this, SIGNAL(textChanged()));
  Q_EMIT fieldChanged();
}

QString TypedText::text() const { return input_ ? input_->property("text").toString() : QString(); }

}  // namespace vorn::ui
