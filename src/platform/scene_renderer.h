#pragma once
// Which renderer the windows draw with, chosen once before the first window exists. Where the only
// OpenGL is a software rasteriser (no GPU device to draw with), Qt Quick's own software renderer
// repaints only what changed and costs a fraction of the CPU, start-up and memory of GL on it.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/environment.h"

namespace vorn::platform {

enum class SceneRenderer {
  qtChooses,  // Qt Quick's own choice: GL, or what QT_QUICK_BACKEND / QSG_RHI_BACKEND ask for
  software,   // Qt Quick's software renderer
};

struct SceneRendererChoice {
  SceneRenderer renderer = SceneRenderer::qtChooses;
  std::string reason;  // one line for the log
};

// The rule, in order: an explicit QT_QUICK_BACKEND or QSG_RHI_BACKEND is left to Qt;
// VORN_RENDERER=software or =gl forces either; then, when `softwareWhereGlIsSoftware`,
// LIBGL_ALWAYS_SOFTWARE=1 or a software GALLIUM_DRIVER means software and no GPU device means
// software; otherwise GL. `hasGpuDevice` is asked only when the environment does not decide.
// Without `softwareWhereGlIsSoftware` the reason still says when GL is a software rasteriser.
SceneRendererChoice chooseSceneRenderer(const EnvironmentLookup& environment,
                                        const std::function<bool()>& hasGpuDevice,
                                        bool softwareWhereGlIsSoftware);

// Whether `devices` (normally /dev) holds a GPU's device node (dri/renderD*, dri/card*,
// nvidia*). Reads directory entries only: no driver is loaded.
bool gpuDeviceNodePresent(const std::filesystem::path& devices = "/dev");

}  // namespace vorn::platform
