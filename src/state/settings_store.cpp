/*
 * Loads the owner's profile and consent, derives the account texts from them, and runs renames and
 * the sign-out. The free functions work only on the values passed in, so the store's getters
 * compute afresh on each call. fetch() runs through the reloader and fills profile, phase and
 * consent, while a rename writes profile too. Sign-out moves through a single state value and,
 * once it succeeds, schedules another load. Failed profile reads, renames and sign-outs go to the
 * feedback log and show up as state instead of being thrown.
 */
#include "state/settings_store.h"

#include <exception>

#include "api/json_value.h"
#include "api/record.h"
#include "client/vorn_client_error.h"
#include "text/text.h"

namespace vorn::state {

using client::VornClientError;

// The limit counts graphemes, not bytes. The second trim is needed because the cut can leave a
// space at the end: 79 letters, a space and more text are cut to 80, and the result is the 79
// letters.
std::string cleanName(std::string_view name) {
  auto cut = text::graphemePrefix(text::trimWhitespace(name), SettingsStore::nameLimit);
  return std::string(text::trimWhitespace(cut));
}

// A second call returns none, since the first one ends the edit. An emptied name comes back as an
// empty string, which is a change and differs from none.
std::optional<std::string> NameEdit::commit() {
  if (!isEditing) return std::nullopt;
  isEditing = false;
  draft = cleanName(draft);
  // Spaces around the original don't count as a change: original " Ana " with draft "Ana" gives
  // none.
  if (draft == text::trimWhitespace(original)) return std::nullopt;
  return draft;
}

std::string ownerNameOf(const std::optional<api::ProfileResponse>& profile) {
  if (!profile || !profile->ownerName) return {};
  return std::string(text::trimWhitespace(*profile->ownerName));
}

std::string accountLineOf(const std::optional<api::ProfileResponse>& profile,
                          const std::optional<api::ObservabilityConsent>& consent) {
  // Checked before the email, because the profile can still hold an address after a sign-out.
  if (consent && !consent->authenticated) return "Signed out";
  if (profile && profile->email) {
    std::string email(text::trimWhitespace(*profile->email));
    if (!email.empty()) return email;
  }
  return "No account connected";
}

bool isSignedInOf(const std::optional<api::ProfileResponse>& profile,
                  const std::optional<api::ObservabilityConsent>& consent) {
  // A known consent decides alone; the profile's email is only a fallback until one has been read.
  if (consent) return consent->authenticated;
  return profile && profile->email.has_value();
}

std::optional<std::string> whatsAppPhotoOf(const std::optional<api::ProfileResponse>& profile) {
  if (!profile) return std::nullopt;
  if (profile->whatsappPhoto) return profile->whatsappPhoto;
  return profile->photo;
}

SettingsStore::SettingsStore(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                             FeedbackLog& feedback, std::function<void()> restartBackend, double signOutSettle)
    : client_(client),
      clock_(clock),
      executor_(mainExecutor),
      feedback_(feedback),
      restartBackend_(std::move(restartBackend)),
      signOutSettle_(signOutSettle) {}

SettingsStore::~SettingsStore() { guard_.reset(); }

// Built on first use; later calls return the same reloader.
Reloader& SettingsStore::reloader() {
  if (!reloader_) reloader_.emplace(executor_, clock_, guard_.bindTask([this] { return fetch(); }));
  return *reloader_;
}

void SettingsStore::resync() {
  // Does nothing before the first load, so that load has to come from running the reloader
  // directly.
  if (phase->kind != LoadPhase::Kind::idle) reloader().kick();
}

Task<void> SettingsStore::fetch() {
  // A refresh with a profile already held keeps its phase, so loading is not announced over
  // existing data.
  if (!profile.get() && phase->kind != LoadPhase::Kind::loading) phase = LoadPhase::loading();
  // The summary starts with the profile read and is applied after it.
  auto summary = spawn(executor_, [](client::APIClient& client) -> Task<std::optional<api::ObservabilitySummaryResponse>> {
    // The client arrives as a parameter because a coroutine doesn't keep its lambda's captures
    // alive after the lambda itself is gone.
    try {
      co_return co_await client.get<api::ObservabilitySummaryResponse>("/observability/summary");
    } catch (...) {
      co_return std::nullopt;
    }
  }(client_));
  std::exception_ptr failure;
  try {
    profile = co_await client_.get<api::ProfileResponse>("/profile");
    phase = LoadPhase::loaded();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    auto error = VornClientError::from(failure);
    feedback_.record("profile", error);
    // The profile from an earlier load stays in place; only the phase changes.
    phase = LoadPhase::failed(std::move(error));
  }
  // Awaited even when the profile read failed. A failed summary gives none and leaves the previous
  // consent as it was.
  if (auto read = co_await summary) consent = std::move(read->consent);
}

Task<bool> SettingsStore::renameOwner(std::string name) { return guard_.guarded(renamePass(std::move(name))); }

Task<bool> SettingsStore::renamePass(std::string name) {
  std::string cleaned = cleanName(name);
  if (cleaned == ownerName()) co_return true;
  // A copy of the profile from before the edit, put back if the save fails.
  auto remembered = profile.get();
  // Shows the new name at once, before the service answers. An empty name is still sent, but not
  // shown early.
  if (!cleaned.empty() && remembered) {
    auto shown = *remembered;
    shown.ownerName = cleaned;
    profile = std::move(shown);
  }
  nameError = std::nullopt;
  api::JSONValue::Object body;
  body.emplace("owner_name", cleaned);
  std::exception_ptr failure;
  try {
    // The service's reply replaces the early guess, so any change it made to the name is shown.
    profile = co_await client_.decode<api::ProfileResponse>(
        client::APIRequest::putBody("/profile", api::encode(api::JSONValue(std::move(body)))));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  profile = std::move(remembered);
  nameError = std::string(nameSaveFailed);
  feedback_.record("rename", VornClientError::from(failure));
  co_return false;
}

void SettingsStore::askToSignOut() {
  if (signOut.get() == SignOutState::idle) signOut = SignOutState::confirming;
}

void SettingsStore::cancelSignOut() {
  if (signOut.get() == SignOutState::confirming || signOut.get() == SignOutState::failed) signOut = SignOutState::idle;
}

Task<void> SettingsStore::confirmSignOut() { return guard_.guarded(signOutPass()); }

Task<void> SettingsStore::signOutPass() {
  if (signOut.get() != SignOutState::confirming && signOut.get() != SignOutState::failed) co_return;
  // Set before the first suspension, so a second confirm during the request returns at the check
  // above, and cancelSignOut() has no effect either.
  signOut = SignOutState::working;
  std::exception_ptr failure;
  try {
    co_await client_.send(client::APIRequest::post("/observability/revoke"));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    feedback_.record("sign-out", VornClientError::from(failure));
    signOut = SignOutState::failed;
    co_return;
  }
  signOut = SignOutState::idle;
  // Marked locally before the callbacks run, so they already see a signed-out store instead of
  // waiting for the next load.
  if (consent.get()) {
    auto signedOut = *consent.get();
    signedOut.authenticated = false;
    consent = std::move(signedOut);
  }
  if (restartBackend_) restartBackend_();
  if (onSignedOut) onSignedOut();
  // Spawned, not awaited, so confirmSignOut() finishes without waiting for the delay and reload.
  guard_.spawn(executor_, settle());
}

Task<void> SettingsStore::settle() {
  // The setting is in seconds and may be fractional: 0.5 sleeps 500,000,000 ns. Zero or less
  // reloads straight away.
  if (signOutSettle_ > 0) {
    co_await clock_.sleep(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(signOutSettle_)));
  }
  co_await reloader().run();
}

}  // namespace vorn::state
