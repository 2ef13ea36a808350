#pragma once
// Vorn.Conversation's entry object: the transcript of the panel's conversation. Built by the
// composition root (or the home) from the panel's conversation model, the main executor, the
// clock, the calendar and clock format of the stamps, and the proposal book's lookups.
//
//   ConversationEntry conversation({model, executor, clock, calendar, uses24Hour});
//   // QML: ConversationView { conversation: entry.transcript; composer: askBar }

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "state/proposals/proposal_book.h"
#include "ui/conversation/conversation_view_model.h"
#include "ui/conversation/turn_view_model.h"

namespace vorn::ui {

class ConversationEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ConversationEntry is made by the composition root.")
  Q_PROPERTY(vorn::ui::ConversationViewModel* transcript READ transcript CONSTANT)

 public:
  explicit ConversationEntry(ConversationContext context, QObject* parent = nullptr);
  ~ConversationEntry() override;

  // The proposal lookups of a context, read from the book.
  static void readProposals(ConversationContext& context, state::ProposalBook& book);

  ConversationViewModel* transcript() { return transcript_.get(); }
  ConversationContext& context() { return context_; }

 private:
  ConversationContext context_;
  std::unique_ptr<ConversationViewModel> transcript_;
};

}  // namespace vorn::ui
