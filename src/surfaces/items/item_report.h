#pragma once
// The report sheet of one loop or reminder: what the user says the assistant got wrong, whether
// the conversation goes with it (a remembered choice), the phase of sending, and what a report
// that went through does: close the item as the assistant's mistake, thank the user, close the
// item's card. Main thread; owned by one view model. The send runs outside the sheet, so closing
// the sheet never cancels it; its phase reaches the sheet only while the sheet lives.
//
//   ReportSheetModel sheet(context, state::ItemRef::loop("L1"), [&] { navigator.close(layer); });
//   sheet.setWords("It was not about me");
//   sheet.send();

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "actions/item_actions.h"
#include "platform/user_defaults.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "state/contacts/contacts_store.h"
#include "state/items/items_store.h"
#include "state/reminders/reminders_store.h"
#include "state/root/navigator.h"
#include "state/root/toast_queue.h"

namespace vorn::surfaces::items {

struct ReportOutcome {
  enum class Kind { sent, maybeSent, failed };
  Kind kind = Kind::sent;
  std::string message;  // failed only
};

struct ReportContext {
  state::ItemsStore* items = nullptr;
  state::RemindersStore* reminders = nullptr;  // none: reminders are never known
  actions::ItemActions* actions = nullptr;
  state::ToastQueue* toasts = nullptr;
  state::Navigator* navigator = nullptr;
  platform::UserDefaults* defaults = nullptr;
  Executor* executor = nullptr;
  WeakOwner modelOwner;  // alive while every pointer above is
  // Sends the report (the settings store's loop report) with the item's id.
  std::function<Task<ReportOutcome>(std::string id, std::string words, bool includeMessages)> sendReport;
  std::function<state::LoopFace(const api::CommitmentRow&)> face = [](const api::CommitmentRow& row) {
    state::LoopFace face;
    face.name = row.chatName.value_or("");
    return face;
  };
  std::function<std::optional<std::string>(const std::optional<std::string>& handle,
                                           const std::optional<std::string>& name)>
      photo = [](const std::optional<std::string>&, const std::optional<std::string>&) {
        return std::optional<std::string>();
      };
};

// The item the sheet is about, as its first line shows it.
struct ReportAttached {
  std::string who;
  std::string title;
  std::optional<std::string> avatarName;  // none: the bell in a circle
  std::optional<std::string> photo;
  std::string label;                      // "Reporting: " and the title
};

class ReportSheetModel {
 public:
  enum class Phase { failed, writing, sending, maybeSent };

  static constexpr const char* includeKey = "vorn.report.includeMessages";
  static constexpr const char* switchTitle = "Include the conversation around it";
  static constexpr const char* switchHint = "The message it came from always goes. Only the Vorn team sees it.";
  static constexpr const char* maybeSentNote =
      "Vorn may have sent it. It took too long to hear back, so it wasn't sent again.";
  static constexpr const char* thanks = "Reported. Thank you.";
  static constexpr const char* thanksDetail = "Vorn closed it as its mistake.";
  static constexpr double thanksSeconds = 4.0;

  ReportSheetModel(ReportContext context, state::ItemRef subject, std::function<void()> onClose);
  ~ReportSheetModel();
  ReportSheetModel(const ReportSheetModel&) = delete;
  ReportSheetModel& operator=(const ReportSheetModel&) = delete;

  Signal<> changed;

  const state::ItemRef& subject() const { return subject_; }
  Phase phase() const { return phase_; }
  const std::string& failure() const { return failure_; }
  const std::string& words() const { return words_; }
  void setWords(std::string words);
  bool includeMessages() const;
  void setIncludeMessages(bool include);

  std::optional<api::CommitmentRow> loop() const;
  std::optional<api::ReminderItem> reminder() const;
  bool known() const { return loop() || reminder(); }
  std::optional<ReportAttached> attached() const;
  bool canSend() const;
  std::string sendTitle() const;
  std::optional<std::string> note() const;  // the footer's error note
  bool offersCloseAsMistake() const { return phase_ == Phase::failed && known(); }

  void send();
  void closeAsMistake();
  void cancel();

 private:
  static Task<void> markWrong(ReportContext context, state::ItemRef subject);
  static void closeCard(const ReportContext& context, const state::ItemRef& subject, const std::function<void()>& onClose);

  ReportContext context_;
  state::ItemRef subject_;
  std::function<void()> onClose_;
  std::string words_;
  Phase phase_ = Phase::writing;
  std::string failure_;
  std::vector<Connection> connections_;
  std::unique_ptr<OwnerGuard> scope_ = std::make_unique<OwnerGuard>();
};

}  // namespace vorn::surfaces::items
