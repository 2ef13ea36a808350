// Machine-readable codes (ZXing-C++: every format, several codes per picture).
#pragma once

#include <string>
#include <vector>

#include "image_handler.h"
#include "picture_rules.h"

namespace vorn::ocr {

// Every code the detector finds, in its order, with the symbology's name ("QR", "EAN13"...).
std::vector<DetectedCode> findCodes(const ImageHandler& picture);

// At most maxCodes codes in reading order.
std::vector<PictureCode> detectCodes(const ImageHandler& picture);

}  // namespace vorn::ocr
