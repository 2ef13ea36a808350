#pragma once
// The confirm-Google sheet's rules: the address it names and its footer by the sign-in phase.
//
//   ConfirmGoogle::email(settings.profile.get(), connections.google.get());   // "ana@example.com"
//   ConfirmGoogle::footer(flow.phase.get());                                  // buttons, waiting, confirming

#include <optional>
#include <string>

#include "api/wire/accounts.h"
#include "state/signin/oauth_phase.h"

namespace vorn::surfaces {

namespace ConfirmGoogle {
inline constexpr std::string_view title = "Confirm your Google account";
inline constexpr std::string_view explanation =
    "Vorn now keeps each account\u2019s name, email and photo, and yours was set up before it did. Sign in with "
    "Google once to add them.";
inline constexpr std::string_view confirmed = "Google account confirmed";
inline constexpr double confirmedSeconds = 2.6;

enum class Footer { buttons, waiting, confirming };
struct FooterState {
  Footer kind = Footer::buttons;
  bool failed = false;  // with buttons: "Google closed without a sign-in."
  bool operator==(const FooterState&) const = default;
};

// The profile's e-mail when a profile with one is held, else the Google status's; empty is none.
std::optional<std::string> email(const std::optional<api::ProfileResponse>& profile,
                                 const std::optional<api::GoogleStatusResponse>& google);
std::optional<std::string> addressLine(const std::optional<std::string>& email);
FooterState footer(const state::OAuthPhase& phase);
// The phase closes the sheet with the confirmation toast.
bool confirms(const state::OAuthPhase& phase);
}  // namespace ConfirmGoogle

}  // namespace vorn::surfaces
