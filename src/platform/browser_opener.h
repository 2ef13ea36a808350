#pragma once
// Opens a link with the desktop's default handler (the user's browser for https links).
//
//   DesktopOpener opener;                          // platform/linux/desktop_opener.h
//   if (!opener.open("https://example.com/x")) { /* nothing could open it */ }
//
// open() hands the link over and returns at once; true when a handler took it.

#include <string>

namespace vorn::platform {

class BrowserOpener {
 public:
  virtual ~BrowserOpener() = default;
  virtual bool open(const std::string& url) = 0;
};

}  // namespace vorn::platform
