#pragma once
// The type scale: fixed sizes in points (one point is one logical pixel), weights, the voice
// settings and the wordmark.
//
//   FontToken f = VornFont::control;         // 13 pt semibold
//   double pt = fontPointSize(f.size);       // the toolkit's point size for 13 logical pixels

namespace vorn::design {

enum class FontWeight { regular, medium, semibold, bold };
enum class FontDesign { standard, serif, rounded };

struct FontToken {
  double size = 13;
  FontWeight weight = FontWeight::regular;
  FontDesign design = FontDesign::standard;
  bool monospacedDigits = false;
  bool operator==(const FontToken&) const = default;
};

namespace VornFont {
inline constexpr FontToken largeTitle{24, FontWeight::semibold};
inline constexpr FontToken title{17, FontWeight::semibold};
inline constexpr FontToken headline{14, FontWeight::semibold};
inline constexpr FontToken body{14, FontWeight::regular};
inline constexpr FontToken bodyEmphasis{14, FontWeight::medium};
inline constexpr FontToken control{13, FontWeight::semibold};
inline constexpr FontToken callout{13, FontWeight::regular};
inline constexpr FontToken caption{12, FontWeight::regular};
inline constexpr FontToken captionEmphasis{12, FontWeight::semibold};
inline constexpr FontToken footnote{11, FontWeight::semibold};
inline constexpr FontToken count{13, FontWeight::medium, FontDesign::standard, true};
}  // namespace VornFont

enum class VoiceSize { small, plain, large };

inline FontToken voiceFont(VoiceSize size) {
  switch (size) {
    case VoiceSize::small: return {15, FontWeight::regular, FontDesign::serif};
    case VoiceSize::plain: return {16, FontWeight::regular, FontDesign::standard};
    case VoiceSize::large: return {19, FontWeight::medium, FontDesign::serif};
  }
  return {16};
}
// −0.012 pt per point for the serif sizes, 0 otherwise.
inline double voiceTracking(VoiceSize size) {
  FontToken f = voiceFont(size);
  return f.design == FontDesign::serif ? -0.012 * f.size : 0.0;
}
// 0.22 pt per point of font size.
inline double voiceLineSpacing(VoiceSize size) { return 0.22 * voiceFont(size).size; }

inline FontToken wordmarkFont(double size) { return {size, FontWeight::medium, FontDesign::rounded}; }
inline double wordmarkTracking(double size) { return -0.01 * size; }

// The toolkit's font point size that draws `points` logical pixels at a logical resolution of
// `logicalDpi` (fractional pixel sizes are not available, fractional point sizes are).
inline double fontPointSize(double points, double logicalDpi = 96) {
  return logicalDpi > 0 ? points * 72.0 / logicalDpi : points * 0.75;
}

}  // namespace vorn::design
