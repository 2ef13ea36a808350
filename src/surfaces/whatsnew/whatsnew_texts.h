/*
 * Holds the dialog's fixed title and button label, and builds its version line by putting "Version
 * " before the string as given.
 */
#pragma once
// The release-notes dialog's words.
//
//   WhatsNewTexts::versionLine("2.9.10") == "Version 2.9.10"

#include <string>
#include <string_view>

namespace vorn::surfaces::WhatsNewTexts {

inline constexpr std::string_view title = "What\u2019s new in Vorn";
inline constexpr std::string_view continueTitle = "Continue";
inline std::string versionLine(const std::string& version) { return "Version " + version; }

}  // namespace vorn::surfaces::WhatsNewTexts
