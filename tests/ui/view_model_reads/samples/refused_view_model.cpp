// Plain reads of store values, each reported on its line, and the reads that are fine.
QString InboxViewModel::status() const { return q(deps_.stores.items->phase.get()); }  // expect: get
bool InboxViewModel::linking() const { return link.state.get().kind != Kind::idle; }  // expect: get
bool InboxViewModel::down() const { return s.status->serviceDown().get(); }  // expect: get
int InboxViewModel::count() const {
  return static_cast<int>(deps_.stores.items
                              ->yours.get()  // expect: get
                              .size());
}
QString InboxViewModel::phase() const { return q(scope_.read(deps_.stores.items->phase)); }
QObject* InboxViewModel::history() const { return history_.get(); }
QObject* InboxViewModel::row(const std::string& id) const { return rows_.find(id)->second.get(); }
QObject* InboxViewModel::view() const { return view.get(); }
QObject* InboxViewModel::kept() const { return self->guard_.get(); }
bool InboxViewModel::empty() const { return deps_.store.contacts->empty(); }  // expect: arrow
Mode InboxViewModel::mode() const { return *card_->mode; }  // expect: deref
bool InboxViewModel::off() const { return !*s.status->serviceDown(); }  // expect: deref
bool InboxViewModel::none() const { return scope_.read(deps_.store.contacts).empty() && *view == 0; }
int InboxViewModel::area() const { return width * *height_ * (*row).size; }
bool InboxViewModel::quoted() const { return *reminder_->source.quote != ""; }
// deps_.stores.items->phase.get() in a comment
const char* InboxViewModel::text() const { return "deps_.stores.items->phase.get()"; }
