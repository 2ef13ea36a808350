#pragma once
// A browser opener that records the links it was asked to open and answers as told.

#include <string>
#include <vector>

#include "platform/browser_opener.h"

namespace vorn::testing {

struct RecordingBrowser final : platform::BrowserOpener {
  std::vector<std::string> opened;
  bool opens = true;
  bool open(const std::string& url) override {
    opened.push_back(url);
    return opens;
  }
};

}  // namespace vorn::testing
