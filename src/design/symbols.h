#pragma once
// The symbol table: each symbol name the views use, its code point in the Material Icons font
// and that font's own name for the icon. An unknown name draws nothing and is logged once.
//
//   if (auto s = symbol("xmark")) { draw(s->codePoint); }
//   std::string glyph = symbolText("xmark");   // UTF-8 of the code point, "" when unknown

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorn::design {

struct Symbol {
  std::string_view name;      // the views' name ("xmark")
  char32_t codePoint = 0;     // in the icon font
  std::string_view iconName;  // the icon font's name ("close")
};

inline constexpr std::string_view kSymbolFontFamily = "Material Icons";
// One factor for all symbols: the icon font's glyphs fill their em square more than text does.
inline constexpr double kSymbolScale = 1.15;

std::span<const Symbol> symbols();
std::optional<Symbol> symbol(std::string_view name);
// The UTF-8 text that draws the symbol; empty for no name, and (with a log line, once per name)
// for an unknown one.
std::string symbolText(std::string_view name);

}  // namespace vorn::design
