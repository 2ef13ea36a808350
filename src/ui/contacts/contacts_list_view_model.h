#pragma once
// The people surface: which page shows (the list, a person, a group, a person's notes), the
// search, the details switch and the list's rows (section titles, person and group rows).
// It keeps only the opened id or handle and recomputes from the store on every change.
//
//   ContactsListViewModel list(deps);
//   list.appeared();          // loads, and opens a requested profile
//   list.setQuery("ana");     // rows follow
//   list.closed();            // back to the list with an empty search

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <set>
#include <string>

#include "surfaces/contacts/people_list_rules.h"
#include "surfaces/contacts/people_writes.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"
#include "ui/contacts/contacts_deps.h"

namespace vorn::ui {

// One row of the list: a section title, a person or a group.
struct PeopleListRecord {
  enum class Kind { title, person, group } kind = Kind::title;
  std::string key;
  std::string title;
  int count = 0;
  double spaceAbove = 0;
  surfaces::contacts::PeopleList::PersonRow person;
  std::string handle;  // a group's
  bool busy = false;
  bool operator==(const PeopleListRecord&) const = default;
};

class ContactsListViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the contacts entry")
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY queryChanged)
  Q_PROPERTY(bool showsList READ showsList NOTIFY pageChanged)
  Q_PROPERTY(bool showsPerson READ showsPerson NOTIFY pageChanged)
  Q_PROPERTY(bool showsGroup READ showsGroup NOTIFY pageChanged)
  Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY pageChanged)
  Q_PROPERTY(QString openedID READ openedID NOTIFY pageChanged)
  Q_PROPERTY(QString openedHandle READ openedHandle NOTIFY pageChanged)
  Q_PROPERTY(QString pageKey READ pageKey NOTIFY pageChanged)
  Q_PROPERTY(vorn::ui::RecordListModelBase* rows READ rows CONSTANT)
  Q_PROPERTY(bool showsStatePage READ showsStatePage NOTIFY listChanged)
  Q_PROPERTY(QString stateTitle READ stateTitle NOTIFY listChanged)
  Q_PROPERTY(QString stateMessage READ stateMessage NOTIFY listChanged)
  Q_PROPERTY(QString stateImage READ stateImage NOTIFY listChanged)
  Q_PROPERTY(QString stateMascot READ stateMascot NOTIFY listChanged)
  Q_PROPERTY(QString stateAction READ stateAction NOTIFY listChanged)
  Q_PROPERTY(bool offersStateAction READ offersStateAction NOTIFY listChanged)
  Q_PROPERTY(double stateHeight READ stateHeight NOTIFY listChanged)
  Q_PROPERTY(bool showsDetails READ showsDetails NOTIFY detailsChanged)
  Q_PROPERTY(QString detailsSymbol READ detailsSymbol NOTIFY detailsChanged)
  Q_PROPERTY(QString detailsLabel READ detailsLabel NOTIFY detailsChanged)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString titleIcon READ titleIcon CONSTANT)
  Q_PROPERTY(QString hint READ hint CONSTANT)
  Q_PROPERTY(QString searchLabel READ searchLabel CONSTANT)
  Q_PROPERTY(QString searchSymbol READ searchSymbol CONSTANT)
  Q_PROPERTY(double width READ width CONSTANT)
  Q_PROPERTY(double height READ height CONSTANT)
  Q_PROPERTY(double headerSpacing READ headerSpacing CONSTANT)
  Q_PROPERTY(double rowsOutset READ rowsOutset CONSTANT)
  Q_PROPERTY(double rowsSpan READ rowsSpan CONSTANT)
  Q_PROPERTY(double toggleSize READ toggleSize CONSTANT)
  Q_PROPERTY(double toggleSymbolSize READ toggleSymbolSize CONSTANT)
  Q_PROPERTY(QString pageMotion READ pageMotion CONSTANT)
  // True while the surface closes: its pages go without their fade.
  Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)
  Q_PROPERTY(bool searchCancelTakes READ searchCancelTakes NOTIFY queryChanged)
  Q_PROPERTY(double fieldHeight READ fieldHeight CONSTANT)
  Q_PROPERTY(double chromeHeight READ chromeHeight CONSTANT)
  Q_PROPERTY(QString detailsMotion READ detailsMotion CONSTANT)

 public:
  explicit ContactsListViewModel(ContactsDeps deps, QObject* parent = nullptr);
  ~ContactsListViewModel() override;

  QString query() const { return QString::fromStdString(query_); }
  void setQuery(const QString& query);
  bool hasQuery() const { return !query_.empty(); }
  bool showsList() const;
  bool showsPerson() const;
  bool showsGroup() const;
  bool showsNotes() const;
  QString openedID() const;
  QString openedHandle() const;
  // Changes whenever another page shows: the fade between pages keys on it.
  QString pageKey() const;
  RecordListModelBase* rows() { return &rows_; }
  bool showsStatePage() const { return page_.has_value(); }
  QString stateTitle() const;
  QString stateMessage() const;
  QString stateImage() const;
  QString stateMascot() const;
  QString stateAction() const;
  bool offersStateAction() const;
  double stateHeight() const;
  bool showsDetails() const;
  QString detailsSymbol() const;
  QString detailsLabel() const;
  QString title() const;
  QString titleIcon() const;
  QString hint() const;
  QString searchLabel() const;
  QString searchSymbol() const;
  double width() const { return surfaces::contacts::PeopleList::width; }
  double height() const { return surfaces::contacts::PeopleList::height; }
  double headerSpacing() const { return 12; }
  double rowsOutset() const { return 10; }
  double rowsSpan() const { return 2 * rowsOutset(); }
  double toggleSize() const { return 26; }
  double toggleSymbolSize() const { return 14; }
  QString pageMotion() const { return QStringLiteral("quick"); }
  bool closing() const { return closing_; }
  // Whether the last Escape in the search field emptied a query (read after it ran).
  bool searchCancelTakes() const { return cancelTook_; }
  double fieldHeight() const { return 34; }
  // The sheet's title line and gaps above the rows.
  double chromeHeight() const { return 16 + 30 + 12 + 8; }
  QString detailsMotion() const { return QStringLiteral("snappy"); }

  // The surface came on screen: load, and open a requested profile.
  Q_INVOKABLE void appeared();
  // The layer closed: the next show starts on the list with an empty search.
  Q_INVOKABLE void closed();
  Q_INVOKABLE void openPerson(const QString& id);
  Q_INVOKABLE void openGroup(const QString& handle);
  // A row's tap: the group's page for a group row, else the person's.
  Q_INVOKABLE void open(const QString& id, const QString& handle, bool isGroup);
  Q_INVOKABLE void openNotes();
  // Back from a profile goes to the list; back from the notes page to that person.
  Q_INVOKABLE void back();
  Q_INVOKABLE void toggleDetails();
  Q_INVOKABLE QColor detailsColor(bool hovering) const;
  // The star of a row: important asks for normal, anything else for important.
  Q_INVOKABLE void tapStar(const QString& id);
  Q_INVOKABLE void tryAgain();
  // Escape in the search field: empties a query (true); false lets Escape go on.
  Q_INVOKABLE bool cancelSearch();

 Q_SIGNALS:
  void queryChanged();
  void pageChanged();
  void closingChanged();
  void listChanged();
  void detailsChanged();

 private:
  enum class Opened { none, person, group, notes };
  void openRequested(std::string id);
  const std::set<std::string>& busy() const;
  void refresh();
  void setOpened(Opened kind, std::string key);

  ContactsDeps deps_;
  surfaces::contacts::PeopleWrites writes_;
  std::string query_;
  bool cancelTook_ = false;
  bool closing_ = false;
  // When set, decides whether details show in place of the stored flag; the surface's only
  // creator leaves it unset.
  std::optional<bool> showsDetailsOverride_;
  Opened opened_ = Opened::none;
  std::string openedKey_;
  std::optional<surfaces::contacts::PeopleList::StatePage> page_;
  RecordListModel<PeopleListRecord> rows_;
  std::optional<TaskHandle<void>> load_;
  ViewModelScope scope_;
};

}  // namespace vorn::ui
