/*
 * Two separate checks on listening ports: one tries a real connection, the other counts matches in
 * a given socket list.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/port_owners.h"

namespace vorn::platform {

bool portIsOccupied(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A refused connection and a socket that could not be created both count as not occupied.
  bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

}  // namespace vorn::platform

namespace vorn::platform {

std::size_t listenersFor(const std::vector<ListeningSocket>& sockets, const std::string& address) {
  const bool six = address.find(':') != std::string::npos;
  std::size_t count = 0;
  for (const auto& socket : sockets) {
    if (socket.address == address || socket.address == "::" || (!six && socket.address == "0.0.0.0")) ++count;
  }
  return count;
}

}  // namespace vorn::platform
