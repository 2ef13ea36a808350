#pragma once
// The QR link screen without Qt: the phase a link state shows (with the 160 s scan window kept by
// the view), the countdown text, and everything one phase draws.
//
//   QRScanWindow window;
//   window.note(link.state.get(), now);                  // on show and on each state change
//   QRPhase phase = window.content(link.state.get(), now);
//   QRLinkContent drawn = QRLinkContent::of(phase, {.isRelink = true, .showsTitle = true});
//
// The code text stays in memory: it is never logged.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "state/linking/whatsapp_link_model.h"

namespace vorn::surfaces {

struct QRPhase {
  enum class Kind { code, linking, expired, preparing, linked, failed };
  Kind kind = Kind::preparing;
  std::string code;                     // code
  int secondsLeft = 0;                  // code: at least 1
  std::optional<std::string> lastCode;  // linking, expired

  static QRPhase showing(std::string code, int secondsLeft) { return {Kind::code, std::move(code), secondsLeft, {}}; }
  static QRPhase withLast(Kind kind, std::optional<std::string> last) { return {kind, {}, 0, std::move(last)}; }
  static QRPhase of(Kind kind) { return {kind, {}, 0, {}}; }
  bool operator==(const QRPhase&) const = default;
};

namespace QRLinkPresenter {
// "2:40" for 160 s; negative counts as 0.
std::string clock(int seconds);
}  // namespace QRLinkPresenter

// The view's scan window: it opens at the first code of an attempt and lasts 160 s.
class QRScanWindow {
 public:
  static constexpr std::chrono::seconds length{160};

  void note(const state::WhatsAppLinkState& state, std::chrono::system_clock::time_point at);
  QRPhase content(const state::WhatsAppLinkState& state, std::chrono::system_clock::time_point now) const;

  const std::optional<std::chrono::system_clock::time_point>& firstCodeAt() const { return firstCodeAt_; }
  const std::optional<std::string>& lastCode() const { return lastCode_; }

 private:
  std::optional<std::chrono::system_clock::time_point> firstCodeAt_;
  std::optional<std::string> lastCode_;
};

// A run of an instruction: words between double asterisks are bold.
struct TextRun {
  std::string text;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};
std::vector<TextRun> boldRuns(std::string_view text);

// What one phase draws. Code area: an image (code, veiled or not), or a box with a mark and a
// badge text; linking and expired lay their badge over the last code or the empty box.
struct QRLinkContent {
  struct Options {
    bool isRelink = false;
    bool showsTitle = false;
    bool showsZuduvi = false;
    bool hasClose = false;
  };
  enum class Mark { none, waiting, linked, ranOut, noCode };
  enum class BadgeTone { tertiary, primary, green };

  QRPhase phase;
  bool showsTitle = false;
  std::string title;
  std::string statusLine;
  bool showsSteps = false;
  std::vector<std::vector<TextRun>> steps;
  bool showsRefresh = false;
  std::string refreshTitle;
  bool showsNotNow = false;
  bool notNowPulled = false;  // "Not now" alone is pulled to the leading edge
  // Code area.
  bool showsImage = false;    // the code (or last code) as an image
  std::string payload;
  bool veiled = false;
  bool showsBox = false;      // the empty box behind a badge or around a mark
  bool overlaid = false;      // the badge lies on top of the image or empty box
  Mark mark = Mark::none;
  bool zuduvi = false;        // the waiting mark is the mascot, else dots
  std::string badge;
  bool badgeEmphasis = false;
  BadgeTone badgeTone = BadgeTone::tertiary;

  static QRLinkContent of(const QRPhase& phase, const Options& options);
  bool operator==(const QRLinkContent&) const = default;
};

namespace QRLinkTexts {
inline constexpr std::string_view linkTitle = "Link WhatsApp";
inline constexpr std::string_view relinkTitle = "Re-link WhatsApp";
inline constexpr std::string_view linkedTitle = "WhatsApp is linked";
inline constexpr std::string_view refresh = "Refresh";
inline constexpr std::string_view tryAgain = "Try again";
inline constexpr std::string_view notNow = "Not now";
inline constexpr std::string_view refreshSymbol = "arrow.clockwise";
std::string statusLine(const QRPhase& phase, bool isRelink);
const std::vector<std::string>& steps();
}  // namespace QRLinkTexts

}  // namespace vorn::surfaces
