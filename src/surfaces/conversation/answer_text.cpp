/*
 * Turns an answer's text into styled runs and paragraph records. rich first expands the Markdown
 * runs into a Built, which keeps one attribute and one list flag for each UTF-16 unit, and then
 * three passes rewrite it in a fixed order: links, emoji, paragraphs. Working per unit lets a pass
 * change a range without splitting runs; at the end rich joins equal neighbours into runs and cuts
 * the paragraphs anew, as the passes change lengths. shortLink and item hold the text rules of the
 * link and paragraph passes. The one state kept between calls is a character iterator for each
 * thread.
 */
#include "surfaces/conversation/answer_text.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "surfaces/conversation/inline_markdown.h"
#include "surfaces/conversation/link_scanner.h"
#include "text/ascii.h"

namespace vorn::surfaces::conversation {
namespace {

// Equality decides where rich ends a run, so a field added here also splits runs. Two touching
// links have different indexes and stay separate runs even with the same target.
struct Attr {
  double size = 16;
  bool bold = false;
  bool italic = false;
  AnswerInk ink = AnswerInk::primary;
  double alpha = 1;
  int link = -1;  // index into Built::links
  bool operator==(const Attr&) const = default;
};

struct Paragraph {
  std::size_t contentStart = 0;
  std::size_t contentLength = 0;
  std::size_t enclosingLength = 0;
};

std::u16string toUTF16(std::string_view utf8) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

std::string toUTF8(std::u16string_view utf16) {
  std::string out;
  icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size())).toUTF8String(out);
  return out;
}

bool isSeparator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2029; }

// CR LF counts as one separator of 2 units, so “a”, CR, LF, “b” gives content 1 with enclosing 3,
// then a paragraph starting at 3. Text that ends in a separator gets no empty paragraph after it,
// and empty text gets none at all.
std::vector<Paragraph> paragraphsOf(std::u16string_view text) {
  std::vector<Paragraph> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t sep = pos;
    while (sep < text.size() && !isSeparator(text[sep])) ++sep;
    std::size_t sepLength = 0;
    if (sep < text.size()) sepLength = text[sep] == u'\r' && sep + 1 < text.size() && text[sep + 1] == u'\n' ? 2 : 1;
    out.push_back({pos, sep - pos, sep - pos + sepLength});
    pos = sep + sepLength;
  }
  return out;
}

// text, attrs and itemStyle must keep the same length, one entry per UTF-16 unit, so append and
// replace change all three together. links only grows, which keeps the indexes in attrs valid.
struct Built {
  std::u16string text;
  std::vector<Attr> attrs;
  std::vector<int> itemStyle;  // 1 for units in a list item's paragraph style
  std::vector<std::string> links;

  void append(std::u16string_view piece, const Attr& attr) {
    text += piece;
    attrs.insert(attrs.end(), piece.size(), attr);
    itemStyle.insert(itemStyle.end(), piece.size(), 0);
  }
  struct Replacement {
    std::size_t at = 0;
    std::size_t length = 0;
    std::u16string piece;
    Attr attr;
    int style = 0;
  };
  // Applies replacements of ranges of the current text (in text order, not overlapping) in one
  // pass.
  void replace(const std::vector<Replacement>& all) {
    if (all.empty()) return;
    std::u16string nextText;
    std::vector<Attr> nextAttrs;
    std::vector<int> nextStyle;
    nextText.reserve(text.size());
    nextAttrs.reserve(text.size());
    nextStyle.reserve(text.size());
    std::size_t from = 0;
    // Positions refer to the text before the call, so callers collect every replacement first.
    // from is the end of the last replaced range, and no r.at may lie below it.
    for (const Replacement& r : all) {
      nextText.append(text, from, r.at - from);
      nextAttrs.insert(nextAttrs.end(), attrs.begin() + static_cast<long>(from), attrs.begin() + static_cast<long>(r.at));
      nextStyle.insert(nextStyle.end(), itemStyle.begin() + static_cast<long>(from), itemStyle.begin() + static_cast<long>(r.at));
      nextText += r.piece;
      nextAttrs.insert(nextAttrs.end(), r.piece.size(), r.attr);
      nextStyle.insert(nextStyle.end(), r.piece.size(), r.style);
      from = r.at + r.length;
    }
    nextText.append(text, from, std::u16string::npos);
    nextAttrs.insert(nextAttrs.end(), attrs.begin() + static_cast<long>(from), attrs.end());
    nextStyle.insert(nextStyle.end(), itemStyle.begin() + static_cast<long>(from), itemStyle.end());
    text = std::move(nextText);
    attrs = std::move(nextAttrs);
    itemStyle = std::move(nextStyle);
  }
};

// Byte offsets of UTF-8 text to UTF-16 offsets.
std::vector<std::size_t> unitOffsets(std::string_view utf8) {
  // One entry more than there are bytes, so a match that reaches the end of the text has an end
  // offset too. Each byte maps to its character's start: a 2-byte letter and a 4-byte emoji give
  // 0, 0, 1, 1, 1, 1, 3.
  std::vector<std::size_t> at(utf8.size() + 1, 0);
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    length = std::min(length, utf8.size() - i);
    for (std::size_t k = 0; k < length; ++k) at[i + k] = units;
    // A 4-byte character lies above U+FFFF and takes a surrogate pair in UTF-16.
    units += length == 4 ? 2 : 1;
    i += length;
  }
  at[utf8.size()] = units;
  return at;
}

// Works in two steps: it links the addresses it finds, then shortens links whose visible text
// looks like a web address. The scanner reports byte offsets of the UTF-8 copy, hence the offset
// table.
void linkBareAddresses(Built& b) {
  std::string utf8 = toUTF8(b.text);
  std::vector<std::size_t> units = unitOffsets(utf8);
  for (const LinkMatch& match : scanLinks(utf8)) {
    std::size_t start = units[match.start];
    std::size_t end = units[match.start + match.length];
    bool linked = std::any_of(b.attrs.begin() + static_cast<long>(start), b.attrs.begin() + static_cast<long>(end),
                              [](const Attr& a) { return a.link >= 0; });
    // A match that touches a Markdown link is left alone, so the written target wins over the
    // scanned one.
    if (linked || !isKeptLinkTarget(match.url)) continue;
    b.links.push_back(match.url);
    for (std::size_t k = start; k < end; ++k) b.attrs[k].link = static_cast<int>(b.links.size() - 1);
  }
  struct Noted {
    std::size_t start, length;
    std::string url;
  };
  std::vector<Noted> noted;
  for (std::size_t i = 0; i < b.text.size();) {
    int link = b.attrs[i].link;
    std::size_t end = i + 1;
    while (end < b.text.size() && b.attrs[end].link == link) ++end;
    if (link >= 0) {
      std::string visible = text::asciiLower(toUTF8(std::u16string_view(b.text).substr(i, end - i)));
      // A link shown as words, or as a plain e-mail address, fails this test and keeps its text.
      if (visible.rfind("http://", 0) == 0 || visible.rfind("https://", 0) == 0 || visible.rfind("www.", 0) == 0) {
        noted.push_back({i, end - i, b.links[static_cast<std::size_t>(link)]});
      }
    }
    i = end;
  }
  std::vector<Built::Replacement> shortened;
  for (const Noted& n : noted) {
    // The new text comes from the link's target, not from what was visible, and takes the
    // attributes of the link's first unit throughout.
    shortened.push_back({n.start, n.length, toUTF16(AnswerText::shortLink(n.url)), b.attrs[n.start], b.itemStyle[n.start]});
  }
  b.replace(shortened);
}

void shrinkEmoji(Built& b, double size) {
  if (b.text.empty()) return;
  // A body size of 16 gives 12.8, rounded to 13.
  double emojiSize = roundedPointSize(size * 0.8);
  icu::UnicodeString source(b.text.data(), static_cast<int32_t>(b.text.size()));
  // One character iterator per thread: making one costs more than a whole answer's walk.
  thread_local std::unique_ptr<icu::BreakIterator> characters = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  // Without an iterator the emoji keep the body size and the answer still shows.
  if (!characters) return;
  // The iterator outlives source, so each call must set its own text before walking.
  characters->setText(source);
  int32_t start = characters->first();
  for (int32_t end = characters->next(); end != icu::BreakIterator::DONE; start = end, end = characters->next()) {
    UChar32 first = source.char32At(start);
    bool several = source.countChar32(start, end - start) >= 2;
    // Plain digits carry the general emoji property as well, so it counts only for a character of
    // two or more code points: “1” alone stays text, while “1” with U+FE0F and U+20E3 is a keycap
    // emoji.
    bool emoji = u_hasBinaryProperty(first, UCHAR_EMOJI_PRESENTATION) || (u_hasBinaryProperty(first, UCHAR_EMOJI) && several);
    if (!emoji) continue;
    for (int32_t k = start; k < end; ++k) {
      Attr& a = b.attrs[static_cast<std::size_t>(k)];
      a.size = emojiSize;
      a.bold = false;
      a.italic = false;
    }
  }
}

void setParagraphs(Built& b, const AnswerStyle& style) {
  if (b.text.empty()) return;
  std::vector<Paragraph> paragraphs = paragraphsOf(b.text);
  double blankSize = roundedPointSize(b.attrs[0].size * 0.5);
  for (const Paragraph& p : paragraphs) {
    if (p.contentLength > 0) continue;
    // A blank line has no unit but its separator, so that is what carries the smaller size.
    for (std::size_t k = p.contentStart; k < p.contentStart + p.enclosingLength; ++k) {
      Attr& a = b.attrs[k];
      a.size = blankSize;
      a.bold = false;
      a.italic = false;
    }
  }
  std::vector<Built::Replacement> markers;
  for (const Paragraph& p : paragraphs) {
    if (p.contentLength == 0) continue;
    auto item = AnswerText::item(std::u16string_view(b.text).substr(p.contentStart, p.contentLength));
    if (!item) continue;
    // Read before the replacement below removes this unit, so the marker keeps the size and weight
    // the line started with.
    Attr marker = b.attrs[p.contentStart];
    marker.link = -1;
    marker.ink = style.ink;
    marker.alpha = 0.6;
    // The item's whole content takes the item style, the marker and its tab included.
    std::fill(b.itemStyle.begin() + static_cast<long>(p.contentStart),
              b.itemStyle.begin() + static_cast<long>(p.contentStart + p.contentLength), 1);
    // The new units become the paragraph's first, and rich looks only at the first unit to tell a
    // list line, so they need style 1 too. “  - milk” has a prefix of 4 units and becomes “•”, a
    // tab and “milk”.
    markers.push_back({p.contentStart, item->prefixLength, toUTF16(item->marker) + u"\t", marker, 1});
  }
  b.replace(markers);
}

}  // namespace

double roundedPointSize(double size) { return std::round(size); }

std::string AnswerRich::text() const {
  std::string out;
  for (const AnswerRun& run : runs) out += run.text;
  return out;
}

std::string AnswerText::shortLink(std::string_view url) {
  auto parts = splitUrl(url);
  if (parts && parts->scheme == "mailto") {
    std::string out(url);
    for (std::size_t at; (at = out.find("mailto:")) != std::string::npos;) out.erase(at, 7);
    return out;
  }
  if (!parts || !parts->host || parts->host->empty()) return std::string(url);
  std::string host = *parts->host;
  if (host.rfind("www.", 0) == 0) host = host.substr(4);
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (from <= parts->path.size()) {
    std::size_t slash = parts->path.find('/', from);
    std::string piece = parts->path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    // Empty pieces come from leading, doubled or trailing slashes; skipping them keeps “/docs/”
    // from counting as two pieces.
    if (!piece.empty()) pieces.push_back(piece);
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  // With no path piece only the host shows, even when there is a query.
  if (pieces.empty()) return host;
  std::u16string first = toUTF16(pieces[0]);
  icu::UnicodeString firstText(first.data(), static_cast<int32_t>(first.size()));
  int32_t characters = firstText.countChar32();
  bool cut = characters > 18;
  std::string shown;
  if (cut) {
    // Counts code points, so a surrogate pair is never split. A piece of 18 is shown whole; one of
    // 19 becomes 17 and the ellipsis.
    firstText.tempSubString(0, firstText.moveIndex32(0, 17)).toUTF8String(shown);
    shown += "\u2026";
  } else {
    shown = pieces[0];
  }
  bool more = pieces.size() >= 2 || parts->query.has_value() || cut;
  std::string out = host + "/" + shown;
  // A cut piece already ends in an ellipsis, so it gets no second one.
  if (more && !cut) out += "/\u2026";
  return out;
}

// The temporary lives until the call returns, and the result owns its marker. prefixLength still
// counts UTF-16 units, not bytes of line.
std::optional<AnswerItem> AnswerText::item(std::string_view line) { return item(std::u16string_view(toUTF16(line))); }

// Needs a marker, at least one space and some content; only spaces may stand before it, not tabs.
// “12) Eggs” gives the marker “12.” and a prefix of 4, while “2024. ” has too many digits.
std::optional<AnswerItem> AnswerText::item(std::u16string_view line) {
  std::size_t lead = 0;
  while (lead < line.size() && line[lead] == u' ') ++lead;
  std::u16string_view rest = line.substr(lead);
  auto spacesFrom = [&](std::size_t at) {
    std::size_t n = 0;
    while (at + n < rest.size() && rest[at + n] == u' ') ++n;
    return n;
  };
  if (rest.size() >= 2 && (rest[0] == u'-' || rest[0] == u'*' || rest[0] == 0x2022) && rest[1] == u' ') {
    std::size_t spaces = spacesFrom(1);
    if (1 + spaces < rest.size()) return AnswerItem{"\u2022", lead + 1 + spaces};
    return std::nullopt;
  }
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= u'0' && rest[digits] <= u'9') ++digits;
  if (digits < 1 || digits > 2) return std::nullopt;
  // The length test comes first because the later ones read the two units after the digits.
  if (digits + 1 >= rest.size() || (rest[digits] != u'.' && rest[digits] != u')') || rest[digits + 1] != u' ') {
    return std::nullopt;
  }
  std::size_t spaces = spacesFrom(digits + 1);
  if (digits + 1 + spaces >= rest.size()) return std::nullopt;
  std::string marker;
  for (std::size_t k = 0; k < digits; ++k) marker.push_back(static_cast<char>(rest[k]));
  marker += ".";
  return AnswerItem{marker, lead + digits + 1 + spaces};
}

AnswerRich AnswerText::rich(std::string_view text, const AnswerStyle& style, bool answering) {
  Built b;
  for (const MarkdownRun& run : readInlineMarkdown(text)) {
    Attr attr;
    attr.size = style.fontSize;
    attr.ink = style.ink;
    attr.bold = run.strong;
    attr.italic = run.emphasis;
    // A target that is not kept loses only its link; the text is still appended below.
    if (run.link && isKeptLinkTarget(*run.link)) {
      b.links.push_back(*run.link);
      attr.link = static_cast<int>(b.links.size() - 1);
    }
    b.append(toUTF16(run.text), attr);
  }
  // Links go first because a shortened link takes one attribute for its whole text, which would
  // undo emoji sizes set earlier. Paragraphs go last, so list markers are placed in the final
  // text.
  linkBareAddresses(b);
  shrinkEmoji(b, style.fontSize);
  setParagraphs(b, style);

  AnswerRich out;
  std::vector<Paragraph> paragraphs = paragraphsOf(b.text);
  for (const Paragraph& p : paragraphs) {
    AnswerParagraph paragraph;
    paragraph.start = p.contentStart;
    paragraph.length = p.enclosingLength;
    paragraph.lineSpacing = style.lineSpacing;
    // The length test keeps blank lines out, whose first unit is only a separator.
    if (p.contentLength > 0 && b.itemStyle[p.contentStart] == 1) {
      paragraph.spacingBefore = 2;
      paragraph.headIndent = 24;
      paragraph.firstLineHeadIndent = 2;
      // Equal to headIndent, so the text after the marker's tab lines up with the wrapped lines
      // below it.
      paragraph.tabStop = 24;
    }
    out.paragraphs.push_back(paragraph);
  }
  // Runs follow attributes alone, so one run may span several paragraphs.
  for (std::size_t i = 0; i < b.text.size();) {
    std::size_t end = i + 1;
    while (end < b.text.size() && b.attrs[end] == b.attrs[i]) ++end;
    const Attr& a = b.attrs[i];
    AnswerRun run;
    run.text = toUTF8(std::u16string_view(b.text).substr(i, end - i));
    run.size = a.size;
    run.weight = a.bold ? 700 : 400;
    run.italic = a.italic;
    run.ink = a.ink;
    run.alpha = a.alpha;
    if (a.link >= 0) run.link = b.links[static_cast<std::size_t>(a.link)];
    out.runs.push_back(std::move(run));
    i = end;
  }
  if (answering) {
    AnswerRun mark;
    mark.text = std::string(answeringMark);
    mark.size = answeringMarkSize;
    mark.ink = AnswerInk::violet;
    out.runs.push_back(mark);
    // An answer with no text yet has no paragraph, and the line below needs one to lengthen.
    if (out.paragraphs.empty()) out.paragraphs.push_back({0, 0, style.lineSpacing, 0, 0, 0, std::nullopt});
    // The mark is two spaces and a dot, 3 UTF-16 units; a change to answeringMark must change this
    // number too.
    out.paragraphs.back().length += 3;
  }
  return out;
}

}  // namespace vorn::surfaces::conversation
