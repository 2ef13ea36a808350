// Any bytes as an answer: the Markdown reader gives runs whose text never holds more than the
// input's characters; rich gives runs whose paragraphs tile the joined text's UTF-16 units
// without gaps, keeps only web and mail links, and ends in the answering mark when answering.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unicode/unistr.h>

#include "surfaces/conversation/answer_text.h"
#include "surfaces/conversation/inline_markdown.h"
#include "surfaces/conversation/link_scanner.h"
#include "fuzz_require.h"

namespace {

namespace conv = vorn::surfaces::conversation;

std::size_t units(const std::string& utf8) {
  return static_cast<std::size_t>(
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))).length());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t read = 0;
  for (const auto& run : conv::readInlineMarkdown(text)) {
    require(!run.text.empty());
    read += run.text.size();
  }
  require(read <= size * 4 + 4);

  for (bool answering : {false, true}) {
    conv::AnswerRich rich = conv::AnswerText::rich(text, {}, answering);
    std::string joined = rich.text();
    std::size_t at = 0;
    for (const auto& p : rich.paragraphs) {
      require(p.start == at);
      at += p.length;
    }
    require(at == units(joined));
    for (const auto& run : rich.runs) {
      require(!run.text.empty());
      if (run.link) require(conv::isKeptLinkTarget(*run.link));
    }
    if (answering) {
      require(!rich.runs.empty() && rich.runs.back().text == conv::AnswerText::answeringMark);
    }
  }
  return 0;
}
