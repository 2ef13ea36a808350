#pragma once
// The account header of the general section and the Google sign-in button it shows.
//
//   AccountHeaderLook look = AccountHeaderLook::of(profile, consent, nameError, edit);
//   SignInFace face = signInFace(oauth.phase.get());   // the hint while Google's sign-in runs

#include <optional>
#include <string>
#include <string_view>

#include "api/wire/accounts.h"
#include "api/wire/observability.h"
#include "state/settings/settings_store.h"
#include "state/signin/oauth_phase.h"

namespace vorn::surfaces::settings {

enum class SignInFace { button, hint };
SignInFace signInFace(const state::OAuthPhase& phase);

struct AccountHeaderLook {
  std::string avatarName;
  std::optional<std::string> photo;
  std::string name;  // "Your name" when none
  bool nameIsPlaceholder = false;
  std::string accountLine;
  bool showsSignIn = false;
  bool showsConfirmGoogle = false;
  std::optional<std::string> nameError;
  static AccountHeaderLook of(const std::optional<api::ProfileResponse>& profile,
                              const std::optional<api::ObservabilityConsent>& consent,
                              const std::optional<std::string>& nameError);
  bool operator==(const AccountHeaderLook&) const = default;
};

// The header's name editing: Return and blur both commit, once.
class OwnerNameEdit {
 public:
  const state::NameEdit& edit() const { return edit_; }
  void begin(std::string ownerName) { edit_ = {true, ownerName, ownerName}; }
  void setDraft(std::string draft) { edit_.draft = std::move(draft); }
  // The name to send, or none (not editing, or unchanged).
  std::optional<std::string> commit() { return edit_.commit(); }
  void cancel() {
    edit_.draft = edit_.original;
    edit_.isEditing = false;
  }

 private:
  state::NameEdit edit_;
};

namespace AccountHeaderTexts {
inline constexpr std::string_view yourName = "Your name";
inline constexpr std::string_view edit = "Edit";
inline constexpr std::string_view editLabel = "Edit your name";
inline constexpr std::string_view editSymbol = "pencil";
inline constexpr std::string_view signIn = "Sign in with Google";
inline constexpr std::string_view confirmTitle = "Confirm your Google account";
inline constexpr std::string_view confirmDetail = "One sign-in keeps your name, email and photo.";
inline constexpr std::string_view continueTitle = "Continue";
inline constexpr std::string_view hint = "Finish in your browser";
}  // namespace AccountHeaderTexts

}  // namespace vorn::surfaces::settings
