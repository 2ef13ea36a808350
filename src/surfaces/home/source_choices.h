#pragma once
// The number switch's choices: one per WhatsApp number, "All" in front of two or more, and
// "Personal" alone without numbers; which one is current for the accounts store's filter.
//
//   auto choices = SourceChoices::make(accounts.numbers.get(), settings.ownerName(), settings.whatsAppPhoto());
//   SourceChoices::current(choices, filter).title;   // "All"

#include <optional>
#include <string>
#include <vector>

#include "api/wire/accounts.h"

namespace vorn::surfaces {

struct SourceFace {
  std::string name;
  std::optional<std::string> photo;
  bool operator==(const SourceFace&) const = default;
};

struct SourceChoice {
  std::optional<std::string> id;  // none: every number
  std::string title;
  std::optional<std::string> detail;
  std::vector<SourceFace> faces;
  bool operator==(const SourceChoice&) const = default;
};

namespace SourceChoices {
std::vector<SourceChoice> make(const std::vector<api::WhatsAppAccount>& numbers, const std::string& ownerName,
                               const std::optional<std::string>& ownerPhoto);
const SourceChoice& current(const std::vector<SourceChoice>& choices, const std::optional<std::string>& filter);
// The filter the switch reads: the store's while it holds two or more numbers.
std::optional<std::string> filterOf(std::size_t numbers, const std::optional<std::string>& stored);
// Picking changes the filter only with two or more choices.
bool picks(const std::vector<SourceChoice>& choices);
std::string tooltip(const std::vector<SourceChoice>& choices);
// The photo keys of every face in order, repeats kept: what the menu's pictures are warmed for.
std::vector<std::string> photoKeys(const std::vector<SourceChoice>& choices);
}  // namespace SourceChoices

}  // namespace vorn::surfaces
