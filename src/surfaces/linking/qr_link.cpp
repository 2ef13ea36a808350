/*
 * Turns link states into everything the QR screen draws. The scan window takes each state through
 * note, which remembers when the first code of an attempt came and the latest code text; content
 * reads that memory without changing it and yields a phase, from which the drawn content is built.
 * Call note before content for a new state: without a noted start, the countdown begins again from
 * now at each call, and linking and expired have no current code to lay their badge over.
 */
#include "surfaces/linking/qr_link.h"

#include <cmath>
#include <cstdio>

namespace vorn::surfaces {

using Kind = QRPhase::Kind;
using LinkKind = state::WhatsAppLinkState::Kind;

std::string QRLinkPresenter::clock(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // Seconds are padded and minutes are not: 65 gives "1:05". Minutes never roll into hours, so
  // 3600 gives "60:00".
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

void QRScanWindow::note(const state::WhatsAppLinkState& state, std::chrono::system_clock::time_point at) {
  switch (state.kind) {
    case LinkKind::showing:
      // Later codes of the same attempt keep the first start, so a replaced code does not lengthen
      // the window.
      if (!firstCodeAt_) firstCodeAt_ = at;
      lastCode_ = state.text;
      break;
    case LinkKind::idle:
    case LinkKind::preparing:
      // Only idle and preparing clear the start, which gives the next code a full window. The last
      // code stays until another one overwrites it.
      firstCodeAt_.reset();
      break;
    default:
      // The other states leave the memory alone, because content still needs the last code while
      // linking and after expiry.
      break;
  }
}

QRPhase QRScanWindow::content(const state::WhatsAppLinkState& state, std::chrono::system_clock::time_point now) const {
  switch (state.kind) {
    case LinkKind::showing: {
      const auto start = firstCodeAt_.value_or(now);
      const double passed = std::chrono::duration<double>(now - start).count();
      // Rounding up keeps the count at 1 or more until the window is used up: after 159.2 s, 0.8 s
      // remain and show as 1. At 160 s the result is 0 and the phase becomes expired, even while
      // the link state still says showing.
      const int left = static_cast<int>(std::ceil(static_cast<double>(length.count()) - passed));
      if (left > 0) return QRPhase::showing(state.text, left);
      return QRPhase::withLast(Kind::expired, state.text);
    }
    case LinkKind::idle:
    case LinkKind::preparing:
      return QRPhase::of(Kind::preparing);
    case LinkKind::linking:
      return QRPhase::withLast(Kind::linking, lastCode_);
    case LinkKind::linked:
      return QRPhase::of(Kind::linked);
    case LinkKind::expired:
      return QRPhase::withLast(Kind::expired, lastCode_);
    case LinkKind::failed:
      return QRPhase::of(Kind::failed);
  }
  return QRPhase::of(Kind::failed);
}

// Each double asterisk ends the current run and flips bold, so "Tap **Link** now" becomes "Tap ",
// bold "Link" and " now". A single asterisk stays in the text.
std::vector<TextRun> boldRuns(std::string_view text) {
  std::vector<TextRun> runs;
  bool bold = false;
  std::string current;
  auto flush = [&] {
    if (!current.empty()) runs.push_back({std::move(current), bold});
    // A moved-from string has an unspecified value, so it is cleared before more characters are
    // added.
    current.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '*') {
      flush();
      bold = !bold;
      ++i;
      continue;
    }
    current += text[i];
  }
  flush();
  // An unclosed pair: the rest is plain.
  if (bold && !runs.empty() && runs.back().bold) {
    // The opening asterisks were swallowed by the loop and are put back: "Say **hi" ends as the
    // single plain run "Say **hi".
    std::string tail = "**" + runs.back().text;
    runs.pop_back();
    // Joining the tail to a plain neighbour avoids two plain runs in a row. After a bold run, or
    // with nothing before it, the tail becomes a run of its own.
    if (!runs.empty() && !runs.back().bold) runs.back().text += tail;
    else runs.push_back({std::move(tail), false});
  }
  return runs;
}

std::string QRLinkTexts::statusLine(const QRPhase& phase, bool isRelink) {
  switch (phase.kind) {
    case Kind::code:
      return "Waiting for your phone. " + QRLinkPresenter::clock(phase.secondsLeft) + " left to scan.";
    case Kind::linking:
      return "Linking. Keep WhatsApp open on your phone.";
    case Kind::expired:
      return "This code ran out before it was scanned.";
    case Kind::preparing:
      return "Asking WhatsApp for a code.";
    case Kind::linked:
      return isRelink ? "Vorn is reading your chats again." : "Vorn can read your chats now.";
    case Kind::failed:
      return "WhatsApp didn't send a code. Check this computer is online, then try again.";
  }
  return {};
}

const std::vector<std::string>& QRLinkTexts::steps() {
  static const std::vector<std::string> lines{
      "Open **WhatsApp** on your phone.",
      "Go to **Linked devices** in Settings.",
      "Tap **Link a device** and point it at this code.",
  };
  return lines;
}

QRLinkContent QRLinkContent::of(const QRPhase& phase, const Options& options) {
  QRLinkContent c;
  c.phase = phase;
  c.showsTitle = options.showsTitle;
  if (phase.kind == Kind::linked) c.title = QRLinkTexts::linkedTitle;
  else c.title = options.isRelink ? QRLinkTexts::relinkTitle : QRLinkTexts::linkTitle;
  c.statusLine = QRLinkTexts::statusLine(phase, options.isRelink);
  c.showsSteps = phase.kind == Kind::code || phase.kind == Kind::preparing;
  if (c.showsSteps)
    for (const auto& line : QRLinkTexts::steps()) c.steps.push_back(boldRuns(line));
  c.showsRefresh = phase.kind == Kind::expired || phase.kind == Kind::failed;
  if (phase.kind == Kind::expired) c.refreshTitle = QRLinkTexts::refresh;
  if (phase.kind == Kind::failed) c.refreshTitle = QRLinkTexts::tryAgain;
  c.showsNotNow = options.hasClose && phase.kind != Kind::linked;
  // "Not now" stands alone only when no refresh button is shown beside it.
  c.notNowPulled = c.showsNotNow && !c.showsRefresh;
  c.zuduvi = options.showsZuduvi;
  switch (phase.kind) {
    case Kind::code:
      c.showsImage = true;
      c.payload = phase.code;
      break;
    case Kind::preparing:
      c.showsBox = true;
      c.mark = Mark::waiting;
      c.badge = "Preparing a code";
      break;
    case Kind::linking:
    case Kind::expired:
      // Without a remembered code the empty box takes the image's place; the badge lies on top in
      // both cases.
      c.showsImage = phase.lastCode.has_value();
      c.payload = phase.lastCode.value_or(std::string());
      c.veiled = true;
      c.showsBox = !c.showsImage;
      c.overlaid = true;
      c.mark = phase.kind == Kind::linking ? Mark::waiting : Mark::ranOut;
      c.badge = phase.kind == Kind::linking ? "Linking" : "Code ran out";
      c.badgeEmphasis = true;
      c.badgeTone = BadgeTone::primary;
      break;
    case Kind::linked:
      c.showsBox = true;
      c.mark = Mark::linked;
      c.badge = "Linked";
      c.badgeEmphasis = true;
      c.badgeTone = BadgeTone::green;
      break;
    case Kind::failed:
      c.showsBox = true;
      c.mark = Mark::noCode;
      c.badge = "No code yet";
      break;
  }
  return c;
}

}  // namespace vorn::surfaces
