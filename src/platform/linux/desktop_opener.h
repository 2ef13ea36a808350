#pragma once
// DesktopOpener: opens a link with the desktop's default handler: the OpenURI portal
// (org.freedesktop.portal.Desktop) when it answers on the session bus, else xdg-open run
// directly with the link as its only argument.
//
//   DesktopOpener opener;
//   bool handed = opener.open("https://accounts.example.com/...");

#include <string>

#include "platform/browser_opener.h"

namespace vorn::platform {

class DesktopOpener final : public BrowserOpener {
 public:
  bool open(const std::string& url) override;

  // Each step alone, for tests.
  bool openWithPortal(const std::string& url);
  // xdg-open's exit is reaped on a thread of its own; true once it started.
  bool openWithXdgOpen(const std::string& url);
};

}  // namespace vorn::platform
