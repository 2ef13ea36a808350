// What the sample's stores declare.
struct ContactsStore {
  Observable<std::vector<Entry>> contacts;
  Observable<LoadPhase> phase{};
};
struct CardModel {
  Observable<Mode> mode;
  Observable<std::string> quote;
};
struct StatusStore {
  Observable<bool>& serviceDown();
};
struct Source {
  std::optional<std::string> quote;  // a record's optional of the same name: not an observable
};
