/*
 * Derives what the account header and its Google button show from the profile, the consent and the
 * sign-in phase, keeping no state of its own.
 */
#include "surfaces/settings/account_header.h"

namespace vorn::surfaces::settings {

SignInFace signInFace(const state::OAuthPhase& phase) {
  using Kind = state::OAuthPhase::Kind;
  // A flow for another service leaves the button in place, even while it waits.
  if ((phase.kind == Kind::waiting || phase.kind == Kind::confirming) && phase.service == state::OAuthService::google) {
    return SignInFace::hint;
  }
  return SignInFace::button;
}

AccountHeaderLook AccountHeaderLook::of(const std::optional<api::ProfileResponse>& profile,
                                        const std::optional<api::ObservabilityConsent>& consent,
                                        const std::optional<std::string>& nameError) {
  AccountHeaderLook look;
  const std::string owner = state::ownerNameOf(profile);
  look.accountLine = state::accountLineOf(profile, consent);
  // Without an owner name the avatar takes the account line, not the "Your name" placeholder that
  // the name field gets below.
  look.avatarName = owner.empty() ? look.accountLine : owner;
  if (profile) look.photo = profile->photo;
  look.nameIsPlaceholder = owner.empty();
  look.name = owner.empty() ? std::string(AccountHeaderTexts::yourName) : owner;
  look.showsSignIn = !state::isSignedInOf(profile, consent);
  look.showsConfirmGoogle = consent && consent->authenticated && consent->confirmGoogleRequired;
  look.nameError = nameError;
  return look;
}

}  // namespace vorn::surfaces::settings
