/*
 * Turns one string into styled runs in two stages. Reader::read goes left to right and appends
 * nodes: text, code, autolinks, and provisional nodes for delimiter runs and opening brackets.
 * processEmphasis then pairs the delimiter runs and raises style counters on the nodes between
 * them, and runs() flattens the nodes into merged output. delims_ and brackets_ hold indices into
 * nodes_, so nodes may only be appended, never removed or reordered. A link settles the emphasis
 * inside it before read() settles the rest.
 */
#include "surfaces/conversation/inline_markdown.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "text/ascii.h"

namespace vorn::surfaces::conversation {
namespace {

bool isPunct(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 0x80 && ((u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126));
}

// Zero, surrogates and values past 0x10FFFF become U+FFFD, so the appended bytes are valid UTF-8
// whatever number a reference holds. 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUTF8(std::string& out, std::uint32_t cp) {
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 26> namedEntities = {{
    {"amp", '&'},     {"lt", '<'},         {"gt", '>'},         {"quot", '"'},      {"apos", '\''},
    {"nbsp", 0xA0},   {"copy", 0xA9},      {"reg", 0xAE},       {"trade", 0x2122},  {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013},  {"lsquo", 0x2018},   {"rsquo", 0x2019},  {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"bull", 0x2022},   {"middot", 0xB7},    {"euro", 0x20AC},   {"pound", 0xA3},
    {"yen", 0xA5},    {"deg", 0xB0},       {"times", 0xD7},     {"divide", 0xF7},   {"laquo", 0xAB},
    {"raquo", 0xBB},
}};

// A character reference at `at` ("&...;"): its text and length, or none.
std::optional<std::pair<std::string, std::size_t>> entityAt(std::string_view s, std::size_t at) {
  std::size_t semi = s.find(';', at + 1);
  if (semi == std::string_view::npos || semi - at > 33) return std::nullopt;
  std::string_view body = s.substr(at + 1, semi - at - 1);
  if (body.empty()) return std::nullopt;
  std::string out;
  if (body[0] == '#') {
    bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    std::string_view digits = body.substr(hex ? 2 : 1);
    // The digit limits keep cp inside 32 bits: six hex digits reach 0xFFFFFF and seven decimal
    // ones 9999999. What is too large for Unicode is left to appendUTF8.
    if (digits.empty() || digits.size() > (hex ? 6u : 7u)) return std::nullopt;
    std::uint32_t cp = 0;
    for (char c : digits) {
      int v;
      if (c >= '0' && c <= '9') v = c - '0';
      else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
      else return std::nullopt;
      cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
    }
    appendUTF8(out, cp);
    return std::pair{out, semi - at + 1};
  }
  for (const auto& [name, cp] : namedEntities) {
    if (body == name) {
      appendUTF8(out, cp);
      return std::pair{out, semi - at + 1};
    }
  }
  return std::nullopt;
}

std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && isPunct(s[i + 1])) {
      out.push_back(s[++i]);
    } else if (s[i] == '&') {
      if (auto e = entityAt(s, i)) {
        out += e->first;
        i += e->second - 1;
      } else {
        out.push_back('&');
      }
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// A piece of the output. Literal text, code and autolinks are all Kind::text; a delim is printed
// from ch and what is left of count, not from text. The three style fields count because pairs can
// nest; runs() only asks whether they are above zero.
struct Node {
  enum class Kind { text, delim, bracket };
  Kind kind = Kind::text;
  std::string text;
  char ch = 0;
  int count = 0;
  // Run length as typed. count shrinks as pairs are made, but the multiple-of-three test in
  // processEmphasis needs the starting length.
  int original = 0;
  bool canOpen = false;
  bool canClose = false;
  bool active = true;  // brackets
  int strong = 0;
  int emphasis = 0;
  int strike = 0;
  bool code = false;
  std::optional<std::string> link;
};

// Keeps only a view, so the text must outlive the Reader. One Reader serves one read(): nodes_ is
// not cleared, and a second call would add to the first call's nodes.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  std::vector<MarkdownRun> read() {
    std::size_t i = 0;
    while (i < s_.size()) {
      char c = s_[i];
      if (c == '\\') {
        if (i + 1 < s_.size() && isPunct(s_[i + 1])) {
          literal(std::string(1, s_[i + 1]));
          i += 2;
        } else {
          literal("\\");
          ++i;
        }
      } else if (c == '`') {
        i = codeSpan(i);
      } else if (c == '&') {
        if (auto e = entityAt(s_, i)) {
          literal(e->first);
          i += e->second;
        } else {
          literal("&");
          ++i;
        }
      } else if (c == '<') {
        i = autolink(i);
      } else if (c == '*' || c == '_' || c == '~') {
        i = delimiterRun(i);
      } else if (c == '[') {
        Node n;
        n.kind = Node::Kind::bracket;
        n.text = "[";
        nodes_.push_back(std::move(n));
        brackets_.push_back(nodes_.size() - 1);
        ++i;
      } else if (c == ']') {
        i = closeBracket(i);
      } else {
        // The branches above took all the listed characters, so end moves at least one step and
        // the loop advances.
        std::size_t end = i;
        while (end < s_.size() && std::string_view("\\`&<*_~[]").find(s_[end]) == std::string_view::npos) ++end;
        literal(std::string(s_.substr(i, end - i)));
        i = end;
      }
    }
    processEmphasis(0);
    return runs();
  }

 private:
  // Adds to the last node where possible. Code and linked nodes are left alone, since added text
  // would take on their style.
  void literal(std::string text) {
    if (!nodes_.empty() && nodes_.back().kind == Node::Kind::text && !nodes_.back().code && !nodes_.back().link) {
      nodes_.back().text += text;
      return;
    }
    Node n;
    n.text = std::move(text);
    nodes_.push_back(std::move(n));
  }

  // A span closes only at a backtick run of the same length; other runs are stepped over whole. In
  // "``a`b``" n is 2, the single backtick gives m = 1 and is passed, and the body is "a`b". With
  // no match the opening run becomes text and reading resumes right after it, so later markup
  // still counts.
  std::size_t codeSpan(std::size_t at) {
    std::size_t n = 0;
    while (at + n < s_.size() && s_[at + n] == '`') ++n;
    std::size_t from = at + n;
    std::size_t j = from;
    while (j < s_.size()) {
      std::size_t k = s_.find('`', j);
      if (k == std::string_view::npos) break;
      std::size_t m = 0;
      while (k + m < s_.size() && s_[k + m] == '`') ++m;
      if (m == n) {
        std::string body(s_.substr(from, k - from));
        bool allSpace = std::all_of(body.begin(), body.end(), [](char c) { return c == ' '; });
        // One space comes off each end so that a body can begin or end with a backtick; a body of
        // spaces only is kept whole.
        if (body.size() >= 2 && body.front() == ' ' && body.back() == ' ' && !allSpace) body = body.substr(1, body.size() - 2);
        Node node;
        node.text = std::move(body);
        node.code = true;
        nodes_.push_back(std::move(node));
        return k + m;
      }
      j = k + m;
    }
    literal(std::string(n, '`'));
    return from;
  }

  std::size_t autolink(std::size_t at) {
    std::size_t close = s_.find('>', at + 1);
    if (close != std::string_view::npos) {
      std::string_view body = s_.substr(at + 1, close - at - 1);
      bool clean = !body.empty() && std::none_of(body.begin(), body.end(), [](char c) {
        return text::isASCIIWhitespace(c) || c == '<' || static_cast<unsigned char>(c) < 0x20;
      });
      if (clean) {
        // The scheme needs 2 to 32 characters and a leading letter: "<a:b>" has colon = 1 and
        // stays text.
        std::size_t colon = body.find(':');
        bool scheme = colon != std::string_view::npos && colon >= 2 && colon <= 32 &&
                      ((body[0] >= 'a' && body[0] <= 'z') || (body[0] >= 'A' && body[0] <= 'Z')) &&
                      std::all_of(body.begin(), body.begin() + static_cast<long>(colon), [](char c) {
                        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '+' || c == '.' || c == '-';
                      });
        std::size_t atSign = body.find('@');
        bool email = !scheme && atSign != std::string_view::npos && atSign > 0 && atSign + 1 < body.size() &&
                     body.find('@', atSign + 1) == std::string_view::npos && body.find('\\') == std::string_view::npos;
        if (scheme || email) {
          Node n;
          n.text = std::string(body);
          n.link = scheme ? std::string(body) : "mailto:" + std::string(body);
          nodes_.push_back(std::move(n));
          return close + 1;
        }
      }
    }
    literal("<");
    return at + 1;
  }

  std::size_t delimiterRun(std::size_t at) {
    char c = s_[at];
    std::size_t n = 0;
    while (at + n < s_.size() && s_[at + n] == c) ++n;
    char before = at == 0 ? ' ' : s_[at - 1];
    char after = at + n >= s_.size() ? ' ' : s_[at + n];
    bool beforeSpace = text::isASCIIWhitespace(before), afterSpace = text::isASCIIWhitespace(after);
    bool beforePunct = isPunct(before), afterPunct = isPunct(after);
    bool left = !afterSpace && (!afterPunct || beforeSpace || beforePunct);
    bool right = !beforeSpace && (!beforePunct || afterSpace || afterPunct);
    Node node;
    node.kind = Node::Kind::delim;
    node.ch = c;
    node.count = node.original = static_cast<int>(std::min<std::size_t>(n, 1 << 20));
    // Underscores inside a word stay text: in "snake_case" left and right are both true with no
    // punctuation around, so neither flag is set. A '*' in the same place gets both.
    if (c == '_') {
      node.canOpen = left && (!right || beforePunct);
      node.canClose = right && (!left || afterPunct);
    } else {
      node.canOpen = left;
      node.canClose = right;
    }
    if (c == '~' && n > 2) node.canOpen = node.canClose = false;
    nodes_.push_back(std::move(node));
    delims_.push_back(nodes_.size() - 1);
    return at + n;
  }

  // "(" destination [title] ")" at `at`: the target and the index after ")".
  std::optional<std::pair<std::string, std::size_t>> inlineTarget(std::size_t at) const {
    if (at >= s_.size() || s_[at] != '(') return std::nullopt;
    std::size_t i = at + 1;
    auto skipSpace = [&] {
      while (i < s_.size() && text::isASCIIWhitespace(s_[i])) ++i;
    };
    skipSpace();
    std::string dest;
    if (i < s_.size() && s_[i] == '<') {
      std::size_t close = i + 1;
      while (close < s_.size() && s_[close] != '>' && s_[close] != '\n' && s_[close] != '<') {
        if (s_[close] == '\\' && close + 1 < s_.size()) ++close;
        ++close;
      }
      if (close >= s_.size() || s_[close] != '>') return std::nullopt;
      dest = unescape(s_.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // Balanced parentheses belong to the destination: in "(a(b)c)" depth goes 0, 1, 0 and the
      // last ")" ends it, giving "a(b)c". Escaped ones are skipped along with their backslash and
      // do not count.
      std::size_t start = i;
      int depth = 0;
      while (i < s_.size() && !text::isASCIIWhitespace(s_[i]) && static_cast<unsigned char>(s_[i]) >= 0x20) {
        if (s_[i] == '\\' && i + 1 < s_.size() && isPunct(s_[i + 1])) {
          i += 2;
          continue;
        }
        if (s_[i] == '(') ++depth;
        if (s_[i] == ')') {
          if (depth == 0) break;
          --depth;
        }
        ++i;
      }
      if (depth != 0) return std::nullopt;
      dest = unescape(s_.substr(start, i - start));
    }
    std::size_t beforeTitle = i;
    skipSpace();
    // A title counts only after white space. It must be closed, and is then dropped, as the result
    // carries the destination alone.
    if (i < s_.size() && i > beforeTitle && (s_[i] == '"' || s_[i] == '\'' || s_[i] == '(')) {
      char close = s_[i] == '(' ? ')' : s_[i];
      std::size_t j = i + 1;
      while (j < s_.size() && s_[j] != close) {
        if (s_[j] == '\\' && j + 1 < s_.size()) ++j;
        ++j;
      }
      if (j >= s_.size()) return std::nullopt;
      i = j + 1;
      skipSpace();
    }
    if (i >= s_.size() || s_[i] != ')') return std::nullopt;
    return std::pair{dest, i + 1};
  }

  // Tries to make a link of the newest open bracket. On failure that bracket is forgotten, "[" and
  // "]" both stay text, and whatever follows is read as ordinary input.
  std::size_t closeBracket(std::size_t at) {
    if (brackets_.empty()) {
      literal("]");
      return at + 1;
    }
    std::size_t opener = brackets_.back();
    if (!nodes_[opener].active) {
      brackets_.pop_back();
      literal("]");
      return at + 1;
    }
    auto target = inlineTarget(at + 1);
    if (!target) {
      brackets_.pop_back();
      literal("]");
      return at + 1;
    }
    // The bottom at opener + 1 stops delimiters inside the link from pairing with ones before it.
    // In "*a [b*](c)" the second star finds no partner and stays in the link text.
    processEmphasis(opener + 1);
    for (std::size_t k = opener + 1; k < nodes_.size(); ++k) {
      if (!nodes_[k].link) nodes_[k].link = target->first;
    }
    nodes_[opener].kind = Node::Kind::text;
    // runs() skips empty nodes, so this takes "[" out of the output without shifting any index.
    nodes_[opener].text.clear();
    brackets_.pop_back();
    // Links do not nest: every bracket still open encloses this link, so its own "]" will only be
    // text.
    for (std::size_t b : brackets_) nodes_[b].active = false;
    // Text after the link starts a node of its own.
    Node boundary;
    nodes_.push_back(std::move(boundary));
    return target->second;
  }

  // Matches the delimiter runs at or after node `bottom`.
  void processEmphasis(std::size_t bottom) {
    // delims_ rises by node index, because entries are appended in reading order; base is
    // therefore the floor for the whole call.
    auto firstAbove = std::find_if(delims_.begin(), delims_.end(), [&](std::size_t d) { return d >= bottom; });
    std::size_t base = static_cast<std::size_t>(firstAbove - delims_.begin());
    std::size_t ci = base;
    while (ci < delims_.size()) {
      // References into nodes_ stay valid here: this method shrinks delims_ but adds no nodes.
      Node& closer = nodes_[delims_[ci]];
      if (!closer.canClose) {
        ++ci;
        continue;
      }
      std::optional<std::size_t> found;
      for (std::size_t oi = ci; oi-- > base;) {
        Node& opener = nodes_[delims_[oi]];
        if (opener.ch != closer.ch || !opener.canOpen) continue;
        if (closer.ch == '~') {
          if (opener.count != closer.count) continue;
        } else if ((opener.canClose || closer.canOpen) && (opener.original + closer.original) % 3 == 0 &&
                   !(opener.original % 3 == 0 && closer.original % 3 == 0)) {
          // Keeps runs that can both open and close from splitting an outer pair. In "*a**b*" the
          // middle run meets the first with 1 + 2 = 3 and is refused, so the outer stars pair and
          // "**" stays text.
          continue;
        }
        found = oi;
        break;
      }
      if (!found) {
        // A run that cannot open is of no use to later closers; one that can stays listed as a
        // possible opener.
        if (!closer.canOpen) {
          delims_.erase(delims_.begin() + static_cast<long>(ci));
        } else {
          ++ci;
        }
        continue;
      }
      std::size_t oi = *found;
      Node& opener = nodes_[delims_[oi]];
      // Two marks make strong, one makes emphasis. For "***a***" the first round uses 2 and leaves
      // 1 on each side; the next round adds emphasis.
      int use = closer.ch == '~' ? closer.count : (opener.count >= 2 && closer.count >= 2 ? 2 : 1);
      for (std::size_t k = delims_[oi] + 1; k < delims_[ci]; ++k) {
        if (closer.ch == '~') ++nodes_[k].strike;
        else if (use == 2) ++nodes_[k].strong;
        else ++nodes_[k].emphasis;
      }
      opener.count -= use;
      closer.count -= use;
      // Runs between the pair go, since pairing them later would cross it. Erasing shifts the
      // list, so ci is set again: it ends on the closer while marks remain, otherwise on the entry
      // after it.
      delims_.erase(delims_.begin() + static_cast<long>(oi) + 1, delims_.begin() + static_cast<long>(ci));
      ci = oi + 1;
      if (opener.count == 0) {
        delims_.erase(delims_.begin() + static_cast<long>(oi));
        --ci;
      }
      if (closer.count == 0) delims_.erase(delims_.begin() + static_cast<long>(ci));
    }
    // Nothing at or above bottom survives, which keeps a later outer pass from pairing into a
    // finished link.
    delims_.erase(delims_.begin() + static_cast<long>(base), delims_.end());
  }

  // Unspent delimiters come back as text and neighbours of equal style are joined, so "2 * 3" is
  // one run although it was three nodes.
  std::vector<MarkdownRun> runs() const {
    std::vector<MarkdownRun> out;
    for (const Node& n : nodes_) {
      std::string text = n.kind == Node::Kind::delim ? std::string(static_cast<std::size_t>(n.count), n.ch) : n.text;
      if (text.empty()) continue;
      MarkdownRun run{std::move(text), n.strong > 0, n.emphasis > 0, n.code, n.strike > 0, n.link};
      if (!out.empty()) {
        MarkdownRun& last = out.back();
        if (last.strong == run.strong && last.emphasis == run.emphasis && last.code == run.code &&
            last.strikethrough == run.strikethrough && last.link == run.link) {
          last.text += run.text;
          continue;
        }
      }
      out.push_back(std::move(run));
    }
    return out;
  }

  std::string_view s_;
  std::vector<Node> nodes_;
  std::vector<std::size_t> delims_;
  std::vector<std::size_t> brackets_;
};

}  // namespace

std::vector<MarkdownRun> readInlineMarkdown(std::string_view text) { return Reader(text).read(); }

}  // namespace vorn::surfaces::conversation
