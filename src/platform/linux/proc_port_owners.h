#pragma once
// Port owners from /proc: the port's listening rows of /proc/net/tcp and tcp6 give socket
// inodes, matched against /proc/<pid>/fd of the user's processes. Each match is held by a pidfd
// and its descriptors are read again once the pidfd is open, so the process whose descriptors
// matched is the one signalled (pidfd_send_signal) and "gone" means the pidfd is readable.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/port_owners.h"
#include "platform/running_processes.h"

namespace vorn::platform {

class ProcPortOwners final : public PortOwners {
 public:
  explicit ProcPortOwners(std::filesystem::path proc = "/proc");

  bool available() const override;
  std::vector<std::shared_ptr<HeldProcess>> listeners(int port) override;

  // The inodes of the sockets listening on the port in a /proc/net/tcp or tcp6 text.
  static std::set<std::uint64_t> listeningInodes(std::string_view table, int port);

 private:
  std::filesystem::path proc_;
};

namespace detail {
// A TCP socket as the kernel lists it.
struct SocketRow {
  std::uint64_t inode = 0;
  std::uint32_t uid = 0;
  std::string localIP;  // canonicalIP form
  int localPort = 0;
  std::string remoteIP;
  int remotePort = 0;
};
}  // namespace detail

// The listening sockets of a port as their inodes ("12,34"): a socket's inode is never shared by
// two sockets alive at once, so another listener reads as another value. Asked of the kernel's
// socket diagnostics (only listening sockets are listed, so it stays cheap however many
// connections the machine has), else read from <proc>/net/tcp and tcp6.
class ProcListenerIdentity final : public ListenerIdentity {
 public:
  enum class Source { diagnosticsThenTables, tables };
  explicit ProcListenerIdentity(std::filesystem::path proc = "/proc", Source source = Source::diagnosticsThenTables);
  ~ProcListenerIdentity() override;
  ProcListenerIdentity(const ProcListenerIdentity&) = delete;
  ProcListenerIdentity& operator=(const ProcListenerIdentity&) = delete;
  std::optional<std::string> of(int port) override;
  std::optional<std::vector<ListeningSocket>> sockets(int port) override;
  std::optional<std::uint32_t> serverEndOwner(const std::string& peerIP, int peerPort, const std::string& localIP,
                                              int localPort) override;

 private:
  // The TCP sockets in `states` (the kernel's state bits) on local port `port` and, unless 0,
  // remote port `remotePort`; nothing when they cannot be told.
  std::optional<std::vector<detail::SocketRow>> rows(std::uint32_t states, int port, int remotePort);

  std::filesystem::path proc_;
  Source source_;
  // One netlink socket for every ask, opened on the first; asks come from more than one thread.
  std::mutex mutex_;
  int diagnostics_ = -1;
  std::uint32_t sequence_ = 0;
};

// The user's processes by executable name: the file name of /proc/<pid>/exe (else its comm),
// each held by a pidfd opened before the name is read.
class ProcRunningProcesses final : public RunningProcesses {
 public:
  explicit ProcRunningProcesses(std::filesystem::path proc = "/proc");
  std::vector<std::shared_ptr<HeldProcess>> named(std::string_view name) override;

 private:
  std::filesystem::path proc_;
};

}  // namespace vorn::platform
