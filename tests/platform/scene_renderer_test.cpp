#include "platform/scene_renderer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vorn::platform {
namespace {

TEST(SceneRenderer, ExplicitChoicesWinThenSoftwareRasterisersAndMissingDevicesMeanSoftware) {
  using enum SceneRenderer;
  struct Case {
    std::map<std::string, std::string, std::less<>> environment;
    bool gpu;
    SceneRenderer expected;
    // Without the automatic choice only an explicit one draws with the software renderer.
    SceneRenderer withoutAutomatic = expected;
  };
  const Case cases[] = {
      {{}, true, qtChooses},
      {{}, false, software, qtChooses},
      // Qt's own variables are left to Qt, even against Vorn's or the device probe.
      {{{"QT_QUICK_BACKEND", "software"}}, true, qtChooses},
      {{{"QT_QUICK_BACKEND", "rhi"}}, false, qtChooses},
      {{{"QSG_RHI_BACKEND", "opengl"}}, false, qtChooses},
      {{{"QSG_RHI_BACKEND", "opengl"}, {"VORN_RENDERER", "software"}}, true, qtChooses},
      {{{"QT_QUICK_BACKEND", ""}}, false, software, qtChooses},
      // Vorn's own force, either way, before the rasteriser and the probe.
      {{{"VORN_RENDERER", "software"}}, true, software},
      {{{"VORN_RENDERER", "gl"}}, false, qtChooses},
      {{{"VORN_RENDERER", "gl"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}}, false, qtChooses},
      {{{"VORN_RENDERER", "vulkan"}}, true, qtChooses},
      {{{"VORN_RENDERER", "vulkan"}}, false, software, qtChooses},
      // A software rasteriser asked for by Mesa's variables.
      {{{"LIBGL_ALWAYS_SOFTWARE", "1"}}, true, software, qtChooses},
      {{{"LIBGL_ALWAYS_SOFTWARE", "0"}}, true, qtChooses},
      {{{"GALLIUM_DRIVER", "llvmpipe"}}, true, software, qtChooses},
      {{{"GALLIUM_DRIVER", "softpipe"}}, true, software, qtChooses},
      {{{"GALLIUM_DRIVER", "radeonsi"}}, true, qtChooses},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const auto& [name, value] : c.environment) label += name + "=" + value + " ";
    label += c.gpu ? "(gpu)" : "(no gpu)";
    // A row with one renderer expects it in both passes, since withoutAutomatic starts as a copy
    // of expected. The row with no variables and no GPU expects software in the first pass and
    // qtChooses in the second.
    for (bool automatic : {true, false}) {
      int probes = 0;
      const auto choice = chooseSceneRenderer(
          fixedEnvironment(c.environment),
          [&] {
            ++probes;
            return c.gpu;
          },
          automatic);
      EXPECT_EQ(choice.renderer, automatic ? c.expected : c.withoutAutomatic) << label << " automatic " << automatic;
      EXPECT_FALSE(choice.reason.empty()) << label;
      EXPECT_LE(probes, 1) << label;
      // A set backend settles the choice, so looking for devices would be wasted work. An empty
      // one counts as unset and goes on to the probe, which is why it is left out here.
      if (c.environment.contains("QT_QUICK_BACKEND") && !c.environment.at("QT_QUICK_BACKEND").empty()) {
        EXPECT_EQ(probes, 0) << label;
      }
    }
  }
}

TEST(SceneRenderer, TheReasonNamesAnUnknownForceAndASoftwareRasteriser) {
  // The unknown value does not end the search: the choice goes on to the probe, which finds no
  // GPU. The reason must therefore carry both the ignored setting and the cause of the software
  // choice.
  const auto choice = chooseSceneRenderer(fixedEnvironment({{"VORN_RENDERER", "vulkan"}}), [] { return false; }, true);
  EXPECT_NE(choice.reason.find("VORN_RENDERER=vulkan"), std::string::npos) << choice.reason;
  // Chosen by itself, the log says why.
  EXPECT_EQ(choice.renderer, SceneRenderer::software);
  EXPECT_NE(choice.reason.find("GL is a software rasteriser (no GPU device)"), std::string::npos) << choice.reason;
  // Left to Qt, the log still says GL is drawn by a software rasteriser.
  const auto left = chooseSceneRenderer(fixedEnvironment({}), [] { return false; }, false);
  EXPECT_NE(left.reason.find("software rasteriser"), std::string::npos) << left.reason;
}

TEST(SceneRenderer, GpuDeviceNodesAreFoundByName) {
  const auto root = std::filesystem::temp_directory_path() /
                    ("vorn-devices-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  struct Case {
    std::vector<std::string> nodes;
    bool present;
  };
  const Case cases[] = {
      {{}, false},
      {{"null", "tty0", "fb0"}, false},
      {{"dri/by-path"}, false},
      {{"dri/renderD128"}, true},
      {{"dri/card0"}, true},
      {{"nvidia0"}, true},
      {{"nvidiactl"}, true},
  };
  for (const auto& c : cases) {
    // Clears the nodes of the case before and whatever an aborted run left under the same name;
    // either could turn an expected false into true.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::string label;
    for (const auto& node : c.nodes) {
      // Nodes such as dri/card0 need their folder first. Plain empty files do as devices because
      // the probe goes by name.
      std::filesystem::create_directories((root / node).parent_path());
      std::ofstream(root / node) << "";
      label += node + " ";
    }
    EXPECT_EQ(gpuDeviceNodePresent(root), c.present) << label;
  }
  std::filesystem::remove_all(root);
  EXPECT_FALSE(gpuDeviceNodePresent(root)) << "a missing device folder";
}

}  // namespace
}  // namespace vorn::platform
