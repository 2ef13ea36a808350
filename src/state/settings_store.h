#pragma once
// SettingsStore: the owner's profile and sign-in consent, the names derived from them, renaming
// the owner, and the sign-out flow.
//
//   SettingsStore settings(client, clock, executor, feedback, restartBackend, 2.0);
//   co_await settings.reloader().run();
//   std::string line = settings.accountLine();
//   bool saved = co_await settings.renameOwner("Ana");
//   settings.askToSignOut(); co_await settings.confirmSignOut();
//
// Main executor only.

#include <functional>
#include <optional>
#include <string>

#include "api/wire/accounts.h"
#include "api/wire/observability.h"
#include "client/api_client.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/reloader.h"
#include "runtime/task.h"
#include "state/feedback_log.h"
#include "state/load_phase.h"

namespace vorn::state {

enum class SignOutState { idle, confirming, working, failed };

// Inline editing of one name.
struct NameEdit {
  bool isEditing = false;
  std::string draft;
  std::string original;
  // Ends the edit: the trimmed draft cut at 80 characters, or none when it did not change.
  std::optional<std::string> commit();
  bool operator==(const NameEdit&) const = default;
};

// Trimmed, cut to its first 80 characters, trimmed again.
std::string cleanName(std::string_view name);

// The values derived from the profile and the consent.
std::string ownerNameOf(const std::optional<api::ProfileResponse>& profile);
std::string accountLineOf(const std::optional<api::ProfileResponse>& profile,
                          const std::optional<api::ObservabilityConsent>& consent);
bool isSignedInOf(const std::optional<api::ProfileResponse>& profile,
                  const std::optional<api::ObservabilityConsent>& consent);
std::optional<std::string> whatsAppPhotoOf(const std::optional<api::ProfileResponse>& profile);

class SettingsStore {
 public:
  static constexpr std::size_t nameLimit = 80;
  static constexpr std::string_view nameSaveFailed = "Couldn't save your name. Try again.";

  SettingsStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor, FeedbackLog& feedback,
                std::function<void()> restartBackend, double signOutSettle);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  Observable<LoadPhase> phase;
  Observable<std::optional<api::ProfileResponse>> profile;
  Observable<std::optional<api::ObservabilityConsent>> consent;
  Observable<SignOutState> signOut{SignOutState::idle};
  Observable<std::optional<std::string>> nameError;

  // Runs after a successful sign-out (the root model resyncs the status store).
  std::function<void()> onSignedOut = [] {};

  std::string ownerName() const { return ownerNameOf(profile.get()); }
  std::string accountLine() const { return accountLineOf(profile.get(), consent.get()); }
  bool isSignedIn() const { return isSignedInOf(profile.get(), consent.get()); }
  std::optional<std::string> whatsAppPhoto() const { return whatsAppPhotoOf(profile.get()); }

  Reloader& reloader();
  void resync();
  Task<bool> renameOwner(std::string name);
  void askToSignOut();
  void cancelSignOut();
  Task<void> confirmSignOut();

 private:
  Task<void> fetch();
  Task<bool> renamePass(std::string name);
  Task<void> signOutPass();
  Task<void> settle();

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  FeedbackLog& feedback_;
  std::function<void()> restartBackend_;
  double signOutSettle_;
  OwnerGuard guard_;
  std::optional<Reloader> reloader_;
};

}  // namespace vorn::state
