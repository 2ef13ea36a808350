#pragma once
// Two small lines: where a reply a card sent stands on WhatsApp, and the assistant's tidied
// notice with its put-back. Pure functions of the state they are given.
//
//   SentState s = SentOnWhatsApp::state(outgoing);   // none for failed and uncertain
//   TidiedLineLook look = TidiedLine::of({shows, tidied, putBack, working, undoFailed}, seeing);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/item_actions.h"
#include "api/wire/loops.h"

namespace vorn::surfaces::items {

enum class SentState { sending, sent, delivered };

namespace SentOnWhatsApp {

// holding and sending: sending; sent: delivered when delivered, else sent; otherwise none (the card's own sentences).
std::optional<SentState> state(const actions::ItemActions::Outgoing& outgoing);
// "Sending on WhatsApp", else "Sent on WhatsApp".
std::string_view text(SentState state);
// "Sending on WhatsApp", "Sent on WhatsApp", "Delivered on WhatsApp".
std::string_view spoken(SentState state);
// 0 while sending (the waiting dots show), 1 sent, 2 delivered.
int ticks(SentState state);

}  // namespace SentOnWhatsApp

struct TidiedInputs {
  bool shows = false;
  std::optional<api::TidiedResponse> tidied;
  std::optional<std::int64_t> putBack;
  bool working = false;
  bool undoFailed = false;
};

struct TidiedLineLook {
  bool visible = false;
  std::string text;
  bool showsSeeAndUndo = false;
  std::string seeTitle;   // "Hide" while seeing, else "See"
  bool undoEnabled = false;
  std::optional<std::string> refusal;
  bool showsList = false;
  std::vector<api::TidiedItem> items;  // the list's rows, while shown
  bool operator==(const TidiedLineLook&) const = default;
};

namespace TidiedLine {

// "1 item", else the digits and " items".
std::string countWords(std::int64_t n);
TidiedLineLook of(const TidiedInputs& inputs, bool seeing);
// The chat name when present and not empty.
std::optional<std::string> chatName(const api::TidiedItem& item);

}  // namespace TidiedLine

}  // namespace vorn::surfaces::items
