/*
 * Works out which address the confirm-Google sheet names and maps the sign-in phase to its footer
 * and to its closing.
 */
#include "surfaces/home/confirm_google.h"

namespace vorn::surfaces {

using state::OAuthPhase;
using state::OAuthService;

std::optional<std::string> ConfirmGoogle::email(const std::optional<api::ProfileResponse>& profile,
                                                const std::optional<api::GoogleStatusResponse>& google) {
  std::optional<std::string> found;
  // A profile e-mail that is present but empty still keeps the Google status from being read, and
  // the result is none.
  if (profile && profile->email) {
    found = profile->email;
  } else if (google) {
    found = google->email;
  }
  if (found && found->empty()) return std::nullopt;
  return found;
}

std::optional<std::string> ConfirmGoogle::addressLine(const std::optional<std::string>& email) {
  if (!email) return std::nullopt;
  return "Choose " + *email + " when Google asks.";
}

ConfirmGoogle::FooterState ConfirmGoogle::footer(const OAuthPhase& phase) {
  // A phase of another service must not move this sheet: it leaves the plain buttons and no
  // failure. Idle is ruled out before the service is compared.
  const bool google = phase.kind != OAuthPhase::Kind::idle && phase.service == OAuthService::google;
  if (google && phase.kind == OAuthPhase::Kind::waiting) return {Footer::waiting, false};
  if (google && phase.kind == OAuthPhase::Kind::confirming) return {Footer::confirming, false};
  return {Footer::buttons, google && phase.kind == OAuthPhase::Kind::failed};
}

bool ConfirmGoogle::confirms(const OAuthPhase& phase) {
  return phase.kind == OAuthPhase::Kind::connected && phase.service == OAuthService::google;
}

}  // namespace vorn::surfaces
