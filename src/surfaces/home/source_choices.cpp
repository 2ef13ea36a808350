/*
 * Builds the rows of a number switch from the account list and resolves a stored filter back to
 * one of them. The other helpers read only how many choices there are or the faces they carry.
 * Nothing is kept between calls, so a change of accounts, owner name or photo shows only after
 * make runs again.
 */
#include "surfaces/home/source_choices.h"

#include "state/accounts/account_names.h"
#include "text/text.h"

namespace vorn::surfaces {

std::vector<SourceChoice> SourceChoices::make(const std::vector<api::WhatsAppAccount>& numbers,
                                              const std::string& ownerName,
                                              const std::optional<std::string>& ownerPhoto) {
  // A name of spaces only counts as no name, so the single choice falls back to "Personal".
  const std::string owner(text::trimWhitespace(ownerName));
  if (numbers.empty()) {
    return {SourceChoice{std::string(state::localWhatsAppID), "Personal", std::nullopt,
                         {SourceFace{owner.empty() ? std::string("Personal") : owner, ownerPhoto}}}};
  }
  std::vector<SourceChoice> out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const auto& n = numbers[i];
    SourceChoice c;
    c.id = n.id;
    c.title = state::accountLabel(n, i == 0);
    if (n.number) c.detail = state::WhatsAppNumber::spaced(*n.number);
    // Only the first number's face takes the owner's name; the title keeps the account label. The
    // owner's photo likewise fills in only there.
    SourceFace face{i == 0 && !owner.empty() ? owner : c.title, n.photo};
    if (!face.photo && i == 0) face.photo = ownerPhoto;
    c.faces.push_back(std::move(face));
    out.push_back(std::move(c));
  }
  if (out.size() == 1) return out;
  // At least two entries exist from here on, so out[1] can be read.
  SourceChoice all{std::nullopt, "All", "Every number and calendar", {out[0].faces[0], out[1].faces[0]}};
  out.insert(out.begin(), std::move(all));
  return out;
}

const SourceChoice& SourceChoices::current(const std::vector<SourceChoice>& choices,
                                           const std::optional<std::string>& filter) {
  // A filter whose number has gone falls back to the entry without an id, then to the first entry.
  // The list must not be empty, and the result refers into it.
  if (filter) {
    for (const auto& c : choices)
      if (c.id == filter) return c;
  }
  for (const auto& c : choices)
    if (!c.id) return c;
  return choices.front();
}

std::optional<std::string> SourceChoices::filterOf(std::size_t numbers, const std::optional<std::string>& stored) {
  return numbers >= 2 ? stored : std::nullopt;
}

bool SourceChoices::picks(const std::vector<SourceChoice>& choices) { return choices.size() >= 2; }

std::string SourceChoices::tooltip(const std::vector<SourceChoice>& choices) {
  return picks(choices) ? "Show one number, or all" : "Your accounts";
}

std::vector<std::string> SourceChoices::photoKeys(const std::vector<SourceChoice>& choices) {
  std::vector<std::string> keys;
  for (const auto& c : choices)
    for (const auto& f : c.faces)
      if (f.photo) keys.push_back(*f.photo);
  return keys;
}

}  // namespace vorn::surfaces
