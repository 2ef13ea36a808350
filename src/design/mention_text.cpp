/*
 * Cuts message text into runs of plain words and person mentions, stepping by grapheme cluster
 * instead of by byte. Each cluster is kept in its written form beside a canonical decomposition:
 * faces are matched on the decomposition, and words are output from the written form. The scan
 * goes left to right, trying the given faces first and a bare number second. The spoken text and
 * the mention check are both built on the resulting runs.
 */
#include "design/mention_text.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace vorn::design {
namespace {

// ICU replaces malformed UTF-8 with U+FFFD, so text that passes through here may not come back
// byte for byte.
icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::vector<icu::UnicodeString> clusters(std::string_view text) {
  std::vector<icu::UnicodeString> out;
  icu::UnicodeString whole = unicode(text);
  if (whole.isEmpty()) return out;
  UErrorCode status = U_ZERO_ERROR;
  // The root locale keeps the boundaries independent of the user's language.
  std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !breaks) {
    // Without break data every code point counts as a character.
    for (int32_t i = 0; i < whole.length(); i = whole.moveIndex32(i, 1)) out.emplace_back(whole, i, whole.moveIndex32(i, 1) - i);
    return out;
  }
  // The iterator refers to this string instead of owning a copy, so it must stay alive and
  // unchanged during the loop. The offsets count UTF-16 units.
  breaks->setText(whole);
  int32_t start = breaks->first();
  for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next())
    out.emplace_back(whole, start, end - start);
  return out;
}

// A character of the text, with its canonical decomposition for comparisons.
struct Character {
  icu::UnicodeString text;
  icu::UnicodeString canonical;
};

std::vector<Character> characters(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  std::vector<Character> out;
  for (auto& cluster : clusters(text)) {
    // The canonical form starts as the written one, so a failed normalization still leaves an
    // exact comparison. Normally "é" as one code point and as "e" plus an accent decompose alike
    // and match.
    Character c{cluster, cluster};
    if (nfd && U_SUCCESS(status)) {
      UErrorCode normalizing = U_ZERO_ERROR;
      icu::UnicodeString decomposed = nfd->normalize(cluster, normalizing);
      if (U_SUCCESS(normalizing)) c.canonical = decomposed;
    }
    out.push_back(std::move(c));
  }
  return out;
}

// Only the first code point decides, so combining marks after a letter don't matter. The numeric
// type also covers characters such as "½".
bool isLetterOrNumber(const Character& c) {
  UChar32 first = c.text.char32At(0);
  return u_hasBinaryProperty(first, UCHAR_ALPHABETIC) ||
         u_getIntPropertyValue(first, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isAsciiDigit(const Character& c) {
  // The length test rejects a digit that carries a combining mark.
  return c.text.length() == 1 && c.text.charAt(0) >= u'0' && c.text.charAt(0) <= u'9';
}

// The token, `length` characters long, ends a whole word when it stands at `at` in the text.
bool whole(size_t length, const std::vector<Character>& text, size_t at) {
  // The end of the text counts as a boundary. "@Ana" is refused in "@Anabel" because "b" follows;
  // what stands before the token is not examined.
  size_t next = at + length;
  return next >= text.size() || !isLetterOrNumber(text[next]);
}

bool startsWith(const std::vector<Character>& text, size_t at, const std::vector<Character>& token) {
  if (at + token.size() > text.size()) return false;
  for (size_t i = 0; i < token.size(); ++i)
    if (text[at + i].canonical != token[i].canonical) return false;
  return true;
}

// A number mention at `at`: "@" with at least six ASCII digits, ending a whole word.
std::optional<std::pair<MentionFace, size_t>> number(const std::vector<Character>& text, size_t at) {
  if (at >= text.size() || text[at].text != icu::UnicodeString(u"@")) return std::nullopt;
  size_t digits = 0;
  while (at + 1 + digits < text.size() && isAsciiDigit(text[at + 1 + digits])) ++digits;
  if (digits < 6) return std::nullopt;
  // The digits were read greedily, so "@1234567x" is refused outright and not shortened to fewer
  // digits.
  if (!whole(1 + digits, text, at)) return std::nullopt;
  icu::UnicodeString token;
  for (size_t i = 0; i <= digits; ++i) token += text[at + i].text;
  return std::pair{MentionFace{utf8(token), std::nullopt, std::nullopt}, 1 + digits};
}

}  // namespace

std::vector<std::string> graphemeClusters(std::string_view text) {
  std::vector<std::string> out;
  for (auto& cluster : clusters(text)) out.push_back(utf8(cluster));
  return out;
}

std::vector<MentionRun> MentionText::runs(std::string_view text, const std::vector<MentionFace>& faces) {
  struct Candidate {
    const MentionFace* face;
    std::vector<Character> token;
  };
  std::vector<Candidate> candidates;
  for (const auto& face : faces) {
    // An empty token would match with length 0, and the scan below could stop advancing.
    if (face.token.empty()) continue;
    candidates.push_back({&face, characters(face.token)});
  }
  // Longest first, so "@Ana Maria" is tried before "@Ana", which would also end at the space. The
  // stable sort lets the earlier face win when tokens are equal.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.token.size() > b.token.size(); });

  // Without faces or an "@" nothing can match. Empty text gives one empty words run here, but no
  // runs at all when there are candidates.
  if (candidates.empty() && text.find('@') == std::string_view::npos) return {MentionRun::text(std::string(text))};

  std::vector<Character> chars = characters(text);
  std::vector<MentionRun> out;
  icu::UnicodeString pending;
  // Closes the collected words before a mention and at the end; adjacent mentions get no empty run
  // between them.
  auto flush = [&] {
    if (pending.isEmpty()) return;
    out.push_back(MentionRun::text(utf8(pending)));
    pending.remove();
  };
  size_t p = 0;
  while (p < chars.size()) {
    const Candidate* match = nullptr;
    for (const auto& candidate : candidates) {
      if (startsWith(chars, p, candidate.token) && whole(candidate.token.size(), chars, p)) {
        match = &candidate;
        break;
      }
    }
    if (match) {
      flush();
      out.push_back(MentionRun::person(*match->face));
      // Numbers come second, so a face whose token is "@123456" keeps its name and photo.
      p += match->token.size();
    } else if (auto numbered = number(chars, p)) {
      flush();
      out.push_back(MentionRun::person(std::move(numbered->first)));
      p += numbered->second;
    } else {
      pending += chars[p].text;
      ++p;
    }
  }
  flush();
  return out;
}

std::string MentionText::spoken(std::string_view text, const std::vector<MentionFace>& faces) {
  std::string out;
  for (const auto& run : runs(text, faces)) {
    if (run.kind == MentionRun::Kind::words) out += run.words;
    else out += run.face.name ? "@" + *run.face.name : run.face.token;
  }
  return out;
}

bool MentionText::hasMentions(std::string_view text, const std::vector<MentionFace>& faces) {
  auto all = runs(text, faces);
  return std::any_of(all.begin(), all.end(), [](const MentionRun& r) { return r.kind == MentionRun::Kind::person; });
}

std::string firstName(std::string_view name) {
  if (name.empty()) return std::string(name);
  UChar32 first = unicode(name).char32At(0);
  if (!u_isalpha(first)) return std::string(name);
  // Without a space, find gives npos and substr keeps the whole name.
  size_t space = name.find(' ');
  return std::string(name.substr(0, space));
}

}  // namespace vorn::design
