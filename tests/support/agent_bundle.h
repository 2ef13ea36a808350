#pragma once
// The background agents' resources R of an installed Vorn, for tests against a real user
// manager: the real install script, agent scripts and launcher, the unit templates filled in
// with R, a "python3.12" (the service runtime) and a WhatsApp transport that start the stand-in
// agents, each appending its requests to `requestLog`.
//
//   makeAgentBundle(root / "current" / "lib" / "vorn",
//                   {VORN_AGENT_FILES, VORN_AGENT_LAUNCHER, VORN_STAND_IN_AGENT}, folder / "requests.log");

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorn::testing {

struct AgentBundleSources {
  std::filesystem::path agentFiles;  // tools/agent-launcher: daemon/ and systemd/
  std::filesystem::path launcher;    // the agent-launcher program
  std::filesystem::path standIn;     // vorn-stand-in-agent
};

namespace agent_bundle_detail {

inline void write(const std::filesystem::path& file, const std::string& text, bool runnable = false) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  if (runnable) ::chmod(file.c_str(), 0755);
}

inline std::string read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace agent_bundle_detail

inline void makeAgentBundle(const std::filesystem::path& resources, const AgentBundleSources& sources,
                            const std::filesystem::path& requestLog) {
  namespace fs = std::filesystem;
  using agent_bundle_detail::read;
  using agent_bundle_detail::write;
  fs::create_directories(resources / "daemon" / "bin");
  for (const char* script : {"install-launchd.sh", "backend-agent.sh", "whatsapp-agent.sh"})
    write(resources / "daemon" / "bin" / script, read(sources.agentFiles / "daemon" / "bin" / script), true);
  write(resources / "daemon" / ".vorn-build-id", "b212\n");
  fs::copy_file(sources.launcher, resources / "agent-launcher", fs::copy_options::overwrite_existing);
  for (const char* agent : {"backend", "whatsapp"}) {
    std::string unit = read(sources.agentFiles / "systemd" / (std::string("com.vorn.Vorn.") + agent + ".service.in"));
    const std::string from = "@VORN_RESOURCES@";
    for (std::size_t at = 0; (at = unit.find(from, at)) != std::string::npos; at += resources.string().size())
      unit.replace(at, from.size(), resources.string());
    write(resources / "systemd" / (std::string("com.vorn.Vorn.") + agent + ".service"), unit);
  }
  write(resources / "backend-runtime" / "bin" / "python3.12",
        "#!/bin/bash\nexport VORN_STAND_IN_LOG='" + requestLog.string() + "'\nexec '" + sources.standIn.string() +
            "' backend\n",
        true);
  write(resources / "backend-runtime" / "lib" / "python3.12" / "os.py", "");
  write(resources / "whatsapp-transport-runtime" / "bin" / "vorn-whatsapp",
        "#!/bin/bash\nexport VORN_STAND_IN_LOG='" + requestLog.string() + "'\nexec '" + sources.standIn.string() +
            "' whatsapp\n",
        true);
}

}  // namespace vorn::testing
