#pragma once
// The ask bar and the conversation as the home model drives them. ModelAsk and
// ModelConversation (home_adapters.h) fill these in; while the root model lacks a store they
// need, PlainAsk (text, mode and focus requests, no lookups) and QuietConversation (nothing to
// load or ask) stand in.
//
//   auto ask = std::make_unique<PlainAsk>();
//   ask->typeElsewhere("h");     // text "h", focusRequest 1

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/wire/contacts.h"
#include "api/wire/loops.h"
#include "runtime/observable.h"
#include "runtime/signal.h"
#include "state/contacts/contacts_store.h"

namespace vorn::state {

class HomeAsk {
 public:
  enum class Mode { message, person, find };
  enum class KeyKind { enter, tab, backspaceOnEmpty, up, down, escape };
  struct Key {
    KeyKind kind = KeyKind::enter;
    bool shift = false;      // enter
    bool composing = false;  // enter
    bool backward = false;   // tab
  };

  virtual ~HomeAsk() = default;
  virtual const std::string& text() const = 0;
  virtual std::optional<Mode> mode() const = 0;
  virtual bool showsList() const = 0;
  virtual bool fieldHasFocus() const = 0;
  // Every increase asks the ask field to take the keyboard.
  virtual Observable<int>& focusRequest() = 0;
  // After the text, mode, person, notice or list changed: what the getters above answer.
  virtual Signal<>& changes() = 0;
  virtual void choose(std::optional<Mode> mode) = 0;
  // Closes the result list when one shows; true when one was closed.
  virtual bool dismissList() = 0;
  // Appends typed characters to the text and asks for focus.
  virtual void typeElsewhere(const std::string& characters) = 0;

  void raiseFocusRequest() { focusRequest() = focusRequest().get() + 1; }

  std::function<void(const std::string&)> onFeedback;
  std::function<void(const api::ContactBookEntry&)> onOpenPerson;
  std::function<void(const std::string&)> onOpenMeeting;
};

// The ask bar without lookups: it keeps its text, mode, field focus and a list flag.
class PlainAsk final : public HomeAsk {
 public:
  const std::string& text() const override { return text_.get(); }
  std::optional<Mode> mode() const override { return mode_.get(); }
  bool showsList() const override { return listShown && mode_->has_value(); }
  bool fieldHasFocus() const override { return hasFocus; }
  Observable<int>& focusRequest() override { return focusRequest_; }
  Signal<>& changes() override { return changes_; }
  void choose(std::optional<Mode> mode) override {
    mode_ = mode;
    listShown = false;
    changes_.emit();
  }
  bool dismissList() override {
    if (!showsList()) return false;
    listShown = false;
    changes_.emit();
    return true;
  }
  void typeElsewhere(const std::string& characters) override {
    text_ = text_.get() + characters;
    changes_.emit();
    raiseFocusRequest();
  }
  void setText(std::string text) {
    text_ = std::move(text);
    changes_.emit();
  }

  bool hasFocus = false;
  bool listShown = false;

 private:
  Observable<std::string> text_;
  Observable<std::optional<Mode>> mode_;
  Observable<int> focusRequest_{0};
  Signal<> changes_;
};

// A WhatsApp number a message prepared by the assistant may go from.
struct DraftNumber {
  std::string id;
  std::string name;
  bool operator==(const DraftNumber&) const = default;
};

class HomeConversation {
 public:
  enum class AskOutcome { asked, empty, stillAnswering };

  virtual ~HomeConversation() = default;
  virtual void loadIfNeeded() = 0;
  virtual void startAtLatest() = 0;
  virtual AskOutcome ask(const std::string& text, std::optional<std::string> loopID) = 0;

  std::function<void(const std::string&)> onOpenMeeting;
  std::function<std::optional<std::string>(const std::optional<std::string>& handle,
                                           const std::optional<std::string>& name)>
      facePhoto;
  std::function<std::pair<std::string, std::optional<std::string>>()> ownerFace;
  std::function<std::optional<LoopFace>(const api::CommitmentRow&)> loopFace;
  std::function<std::vector<DraftNumber>()> sendingNumbers;
};

class QuietConversation final : public HomeConversation {
 public:
  void loadIfNeeded() override {}
  void startAtLatest() override {}
  AskOutcome ask(const std::string& text, std::optional<std::string>) override {
    lastAsked = text;
    return AskOutcome::empty;
  }
  std::optional<std::string> lastAsked;
};

}  // namespace vorn::state
