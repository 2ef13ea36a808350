#pragma once
// The proposal cards' one view model, made once by the composition root over the root model's
// book: the looks of the book's cards, the role table that shows them, and the operations a
// press starts, each by the proposal's id. Presses run as tasks in this view model's scope,
// which lives as long as the root model, so a card that scrolls away or is replaced never
// cancels what it started; the result comes back through the book.
//
//   ProposalsViewModel proposals(book, accounts, executor, clock);
//   ProposalCardList cards(proposals);
//   cards.setIDs({"p1", "p2"});          // the turn's proposal ids, shown as the book's current ones
//
// Now is the fixed time when one is set (sample data), else the clock's wall time when a look
// is made. Main thread.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/executor.h"
#include "state/accounts/accounts_store.h"
#include "state/proposals/proposal_book.h"
#include "surfaces/proposals/proposal_card_look.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/design/design_environment.h"

namespace vorn::ui {

class ProposalsViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the composition root")
  Q_PROPERTY(QVariant metrics READ metrics CONSTANT)
  Q_PROPERTY(QString toWord READ toWord CONSTANT)
  Q_PROPERTY(QString dayTimeSeparator READ dayTimeSeparator CONSTANT)

 public:
  using Time = std::chrono::system_clock::time_point;

  // accounts: null while its slot is empty.
  ProposalsViewModel(state::ProposalBook& book, state::AccountsStore* accounts, Executor& executor, VornClock& clock,
                     QObject* parent = nullptr);
  ~ProposalsViewModel() override;

  state::ProposalBook& book() { return book_; }
  // The fixed time the root's vornNow carries; none for the clock.
  void setFixedNow(std::optional<Time> now);
  Time now() const;

  // None when the book holds no card for the id.
  std::optional<surfaces::ProposalCardLook> look(const std::string& id) const;
  // The book's current ids of the given ones, with a card each.
  std::vector<surfaces::ProposalCardLook> looks(const std::vector<std::string>& ids) const;
  static std::vector<ListRole<surfaces::ProposalCardLook>> roles();

  QVariant metrics() const;
  QString toWord() const;
  QString dayTimeSeparator() const;

  Q_INVOKABLE void confirm(const QString& id);
  Q_INVOKABLE void recheck(const QString& id);
  Q_INVOKABLE void refreshMeeting(const QString& id);
  Q_INVOKABLE void checkResult(const QString& id);
  Q_INVOKABLE void requestEmail(const QString& id);
  Q_INVOKABLE void setScope(const QString& id, bool series);
  Q_INVOKABLE void toggleEvidence(const QString& id);
  Q_INVOKABLE void saveNote(const QString& id);
  Q_INVOKABLE void follow(const QString& id);
  // The primary button's operation, by its name in the look.
  Q_INVOKABLE void perform(const QString& operation, const QString& id);
  // Every edit, with the field's full text. A note field's report of the text it shows, while
  // there is no draft, is not an edit.
  Q_INVOKABLE void setGuestEmail(const QString& id, const QString& text);
  Q_INVOKABLE void editNote(const QString& id, const QString& text);
  // Opens the card's provider link, when it passes the card's test, through the opener.
  Q_INVOKABLE void openProviderLink(const QString& id, vorn::ui::LinkOpenerHandle* opener);

 Q_SIGNALS:
  // Any input of a look changed: the book's observed fields, the accounts, the fixed now.
  void looksChanged();

 private:
  template <class T>
  void start(Task<T> task);

  state::ProposalBook& book_;
  Executor& executor_;
  VornClock& clock_;
  std::optional<Time> fixedNow_;
  ViewModelScope scope_;
};

// The looks of a list of proposal ids (a turn's, or the loop card's booking), kept current: a
// keyed list of the book's current ids, republished when any input of a look changes. The turn
// and loop card view models own one each and hand `cards` to their views.
class ProposalCardList : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the views' view models")
  Q_PROPERTY(vorn::ui::RecordListModelBase* cards READ cards CONSTANT)
  Q_PROPERTY(vorn::ui::ProposalsViewModel* proposals READ proposals CONSTANT)

 public:
  explicit ProposalCardList(ProposalsViewModel& proposals, QObject* parent = nullptr);

  void setIDs(std::vector<std::string> ids);
  const std::vector<std::string>& ids() const { return ids_; }
  RecordListModel<surfaces::ProposalCardLook>& list() { return list_; }
  RecordListModelBase* cards() { return &list_; }
  ProposalsViewModel* proposals() { return &proposals_; }

 private:
  void publish();

  ProposalsViewModel& proposals_;
  std::vector<std::string> ids_;
  RecordListModel<surfaces::ProposalCardLook> list_;
};

}  // namespace vorn::ui
