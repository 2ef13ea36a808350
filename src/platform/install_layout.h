#pragma once
// Where an installed Vorn lives. Under the root (/opt/Vorn when writable, else
// ~/.local/opt/Vorn) each build has its own folder, and `current` links to the running one:
//
//   <root>/<build>/bin/vorn                     the application
//   <root>/<build>/lib/vorn                     its resources (R: daemon/, systemd/, runtimes)
//   <root>/<build>/share/vorn/config.json       its configuration, with "CFBundleVersion"
//   <root>/<build>/share/vorn/build.json        {"version": ..., "build": ...}
//   <root>/current -> <build>
//
// Whatever outlives a process (units, autostart and desktop entries) names <root>/current/...
//
//   auto tree = InstallLayout::treeOf(executable);   // <prefix> of <prefix>/bin/vorn
//   auto build = InstallLayout::buildOf(*tree);

#include <filesystem>
#include <optional>
#include <string>

#include "platform/environment.h"

namespace vorn::platform {

class InstallLayout {
 public:
  explicit InstallLayout(std::filesystem::path root) : root_(std::move(root)) {}

  // /opt/Vorn when it (or /opt, to create it in) is writable for this user, else
  // <home>/.local/opt/Vorn.
  static InstallLayout preferred(const EnvironmentLookup& env);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path buildFolder(const std::string& build) const { return root_ / build; }
  std::filesystem::path current() const { return root_ / "current"; }
  // The build folder `current` names, none when it is missing or not a link into the root.
  std::optional<std::filesystem::path> currentTarget() const;
  // Points `current` at the build's folder in one rename; false (with the reason) on failure.
  bool setCurrent(const std::string& build, std::string* reason = nullptr) const;

  // The tree of a running executable: <prefix> for <prefix>/bin/<name>.
  static std::filesystem::path treeOf(const std::filesystem::path& executable);
  // <root>/current for a build folder that `current` names (what outlives the process), else
  // the tree itself.
  static std::filesystem::path lastingTree(const std::filesystem::path& tree);
  static std::filesystem::path executableIn(const std::filesystem::path& tree) { return tree / "bin" / "vorn"; }
  static std::filesystem::path resourcesIn(const std::filesystem::path& tree) { return tree / "lib" / "vorn"; }
  static std::filesystem::path configIn(const std::filesystem::path& tree) { return tree / "share" / "vorn" / "config.json"; }
  static std::filesystem::path buildInfoIn(const std::filesystem::path& tree) { return tree / "share" / "vorn" / "build.json"; }
  // "CFBundleVersion" of the tree's config.json; none when unreadable, missing or not a text.
  static std::optional<std::string> buildOf(const std::filesystem::path& tree);

 private:
  std::filesystem::path root_;
};

}  // namespace vorn::platform
