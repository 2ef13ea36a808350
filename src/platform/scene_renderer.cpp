/*
 * Decides between Qt's own renderer and its software one, from environment variables first and a
 * device check last. Each outcome carries a reason text, which also mentions a VORN_RENDERER value
 * that was not understood.
 */
#include "platform/scene_renderer.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <system_error>

namespace vorn::platform {

namespace {

// An empty value counts as unset.
bool isSet(const EnvironmentLookup& environment, std::string_view name) {
  auto value = environment(name);
  return value && !value->empty();
}

// A missing directory sets the error at once, so the loop does not run and the answer is false.
bool anyEntryStartsWith(const std::filesystem::path& directory, std::initializer_list<std::string_view> prefixes) {
  // Advanced with an error code: an entry that cannot be read ends the walk, it never throws.
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const auto name = entry->path().filename().string();
    for (auto prefix : prefixes) {
      if (name.starts_with(prefix)) return true;
    }
  }
  return false;
}

}  // namespace

SceneRendererChoice chooseSceneRenderer(const EnvironmentLookup& environment,
                                        const std::function<bool()>& hasGpuDevice,
                                        bool softwareWhereGlIsSoftware) {
  for (auto name : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
    if (isSet(environment, name)) return {SceneRenderer::qtChooses, std::string(name) + " is set"};
  }
  // An unknown value does not decide anything; it is put in front of whichever reason follows.
  std::string unknown;
  if (auto forced = environment("VORN_RENDERER"); forced && !forced->empty()) {
    if (*forced == "software") return {SceneRenderer::software, "VORN_RENDERER=software"};
    if (*forced == "gl") return {SceneRenderer::qtChooses, "VORN_RENDERER=gl"};
    unknown = "VORN_RENDERER=" + *forced + " is neither software nor gl; ";
  }
  // Non-empty means GL would draw in software. The device check stands last in the chain, so it is
  // skipped once a variable has settled the matter.
  std::string rasteriser;
  // Exactly "1" counts here; "true" does not.
  if (environment("LIBGL_ALWAYS_SOFTWARE") == std::optional<std::string>("1")) {
    rasteriser = "LIBGL_ALWAYS_SOFTWARE=1";
  } else if (auto driver = environment("GALLIUM_DRIVER");
             driver && (*driver == "llvmpipe" || *driver == "softpipe" || *driver == "swr")) {
    rasteriser = "GALLIUM_DRIVER=" + *driver;
  } else if (!hasGpuDevice()) {
    rasteriser = "no GPU device";
  }
  if (rasteriser.empty()) return {SceneRenderer::qtChooses, unknown + "a GPU device is present"};
  if (softwareWhereGlIsSoftware) return {SceneRenderer::software, unknown + "GL is a software rasteriser (" + rasteriser + ")"};
  return {SceneRenderer::qtChooses, unknown + rasteriser + ": GL is a software rasteriser"};
}

// Names match by prefix, so renderD128, card0 and nvidia0 all count.
bool gpuDeviceNodePresent(const std::filesystem::path& devices) {
  return anyEntryStartsWith(devices / "dri", {"renderD", "card"}) || anyEntryStartsWith(devices, {"nvidia"});
}

}  // namespace vorn::platform
