#pragma once
// The processes that listen on a loopback TCP port, held so that a signal never reaches a
// process that took a reused pid.
//
//   auto owners = portOwners.listeners(47893);     // ascending pid
//   for (auto& owner : owners) owner->signal(SIGTERM);
//   bool done = owners[0]->gone();
//
// The Linux layer reads /proc/net/tcp and tcp6 and the user's /proc/<pid>/fd, and holds each
// process by a pidfd.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn::platform {

class HeldProcess {
 public:
  virtual ~HeldProcess() = default;
  virtual int pid() const = 0;
  // The process has ended (also when it cannot be asked any more).
  virtual bool gone() const = 0;
  // False when it failed (gone, not permitted).
  virtual bool signal(int signal) = 0;
};

class PortOwners {
 public:
  virtual ~PortOwners() = default;
  virtual bool available() const = 0;
  // The user's processes with a socket listening on the port, in ascending pid order.
  virtual std::vector<std::shared_ptr<HeldProcess>> listeners(int port) = 0;
};

// One socket listening on a port.
struct ListeningSocket {
  std::uint64_t inode = 0;
  std::string address;  // canonicalIP form; "0.0.0.0" or "::" for any
  std::uint32_t uid = 0;
  bool operator==(const ListeningSocket&) const = default;
};

// Who listens on a loopback TCP port now, as a value that changes whenever the listening socket
// does (another program took the port, or the same one started again). Thread-safe.
class ListenerIdentity {
 public:
  virtual ~ListenerIdentity() = default;
  // "" when nothing listens; nothing when it cannot be told.
  virtual std::optional<std::string> of(int port) = 0;
  // The port's listening sockets with their addresses and owners; nothing when they cannot be told.
  virtual std::optional<std::vector<ListeningSocket>> sockets(int /*port*/) { return std::nullopt; }
  // The owner of the server end of the connection from localIP:localPort to peerIP:peerPort
  // (canonicalIP forms); nothing when it cannot be told.
  virtual std::optional<std::uint32_t> serverEndOwner(const std::string& /*peerIP*/, int /*peerPort*/,
                                                      const std::string& /*localIP*/, int /*localPort*/) {
    return std::nullopt;
  }
};

// How many of the sockets take a connection made to `address` (canonicalIP form): those bound to
// it and those bound to any address (an IPv6 one on "::" may take IPv4 connections too).
std::size_t listenersFor(const std::vector<ListeningSocket>& sockets, const std::string& address);

// Whether something accepts a connection on 127.0.0.1:port (a blocking loopback connect).
bool portIsOccupied(int port);

}  // namespace vorn::platform
