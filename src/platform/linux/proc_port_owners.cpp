/*
 * Finds processes and sockets through /proc and the kernel's socket diagnostics. Port lookups
 * start from TCP rows, which carry a socket's inode and owner; listeners() then looks for those
 * inodes among the descriptors of the user's processes. Identity lookups stop at the rows, asking
 * over netlink first and reading the text tables when that fails. A process handed out is held by
 * a pidfd, and what was learned from /proc is read after that pidfd is open and followed by a
 * check that the process is still alive, so a reused pid cannot be mistaken for it.
 */
#include "platform/linux/proc_port_owners.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

#include "platform/http_transport.h"
#include "runtime/log.h"

namespace vorn::platform {

namespace fs = std::filesystem;

namespace {

// Returns -1 on failure. The descriptor stands for the process itself, not its number, so it stays
// bound to that process even if the pid is reused.
int pidfdOpen(int pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// Owns the pidfd and closes it once, which is why copying is deleted.
class PidfdProcess final : public HeldProcess {
 public:
  PidfdProcess(int pid, int fd) : pid_(pid), fd_(fd) {}
  ~PidfdProcess() override { ::close(fd_); }
  PidfdProcess(const PidfdProcess&) = delete;
  PidfdProcess& operator=(const PidfdProcess&) = delete;

  int pid() const override { return pid_; }
  bool gone() const override {
    // A zero timeout makes this a query that does not wait: poll returns 0 while the process runs
    // and 1 once it has ended.
    pollfd entry{fd_, POLLIN, 0};
    int ready = ::poll(&entry, 1, 0);
    return ready != 0;  // readable (ended) or the poll failed
  }
  bool signal(int signal) override {
    // Sent through the descriptor, so it cannot reach a newer process with the same pid. False
    // when the kernel refuses, for example because the process has ended.
    return ::syscall(SYS_pidfd_send_signal, fd_, signal, nullptr, 0) == 0;
  }

 private:
  int pid_;
  int fd_;
};

// An unreadable file gives an empty string, the same as an empty file; readTable() is for callers
// that must tell the two apart.
std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream out;
  if (in) out << in.rdbuf();
  return std::move(out).str();
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readTable(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char chunk[1 << 15];
  // Files under /proc report no useful size, so the text is read until read() returns 0.
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      // A partial table is dropped, since missing rows would look like closed sockets.
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

using detail::SocketRow;

// Both row sources format addresses here, so the same address compares equal whichever one
// supplied it. Empty when it cannot be formatted.
std::string addressText(int family, const void* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (inet_ntop(family, address, text, sizeof text) == nullptr) return {};
  return canonicalIP(text);
}

// A mask has one bit for each TCP state number: listening is state 10, so the mask is 1024.
constexpr std::uint32_t kListen = 1u << 10;                          // TCP_LISTEN
// States 1 and 3 give 2 + 8 = 10 as the mask.
constexpr std::uint32_t kConnected = (1u << 1) | (1u << 3);         // TCP_ESTABLISHED, TCP_SYN_RECV

// The TCP sockets in `states` on local port `port` (and remote port `remotePort`, unless 0), IPv4
// and IPv6, from the kernel's socket diagnostics over an open netlink socket; nothing when they
// cannot be asked (no TCP diagnostics module) or the answer broke off, after which the socket is
// not used again.
std::optional<std::vector<SocketRow>> diagnosedSockets(int fd, std::uint32_t& sequence, std::uint32_t states,
                                                       int port, int remotePort = 0) {
  std::vector<SocketRow> rows;
  bool ok = true;
  // The request names one address family, so IPv4 and IPv6 are asked in turn and their rows
  // gathered in one list.
  for (const int family : {AF_INET, AF_INET6}) {
    struct {
      nlmsghdr header;
      inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    // A new number for each request lets the reader below tell its answer from leftovers of an
    // earlier one.
    message.header.nlmsg_seq = ++sequence;
    message.request.sdiag_family = static_cast<std::uint8_t>(family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = states;
    // The kernel passes over sockets of other ports itself.
    message.request.id.idiag_sport = htons(static_cast<std::uint16_t>(port));
    // Zero here means any remote port.
    message.request.id.idiag_dport = htons(static_cast<std::uint16_t>(remotePort));
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) < 0) {
      ok = false;
      break;
    }
    // The buffer is read in place as nlmsghdr, so it needs that type's alignment.
    alignas(nlmsghdr) char buffer[16384];
    bool done = false;
    // A dump may arrive in several datagrams, so receiving goes on until the end marker or an
    // error.
    while (ok && !done) {
      const ssize_t length = ::recv(fd, buffer, sizeof buffer, 0);
      if (length < 0 && errno == EINTR) continue;
      if (length <= 0) {
        ok = false;
        break;
      }
      // The payload starts after the header rounded up to four bytes.
      constexpr std::size_t header = (sizeof(nlmsghdr) + 3) & ~std::size_t{3};
      const auto size = static_cast<std::size_t>(length);
      for (std::size_t at = 0; at + sizeof(nlmsghdr) <= size;) {
        const auto* part = reinterpret_cast<const nlmsghdr*>(buffer + at);
        // A length below the header size would stall or misread the walk, and one beyond the
        // received bytes would run past them, so the rest of the datagram is left.
        if (part->nlmsg_len < sizeof(nlmsghdr) || part->nlmsg_len > size - at) break;
        if (part->nlmsg_seq != sequence) {  // not an answer to this request
          // Messages begin on four-byte boundaries: a length of 90 moves on by 92.
          at += (part->nlmsg_len + 3) & ~std::uint32_t{3};
          continue;
        }
        if (part->nlmsg_type == NLMSG_DONE) {
          done = true;
          break;
        }
        if (part->nlmsg_type == NLMSG_ERROR) {
          // IPv6 may be missing from the kernel; IPv4 never is where diagnostics work.
          ok = family == AF_INET6;
          done = true;
          break;
        }
        if (part->nlmsg_len >= header + sizeof(inet_diag_msg)) {
          const auto* socket = reinterpret_cast<const inet_diag_msg*>(buffer + at + header);
          const int dport = ntohs(socket->id.idiag_dport);
          // The ports are compared again here, so the rows are right even if the kernel did not
          // filter them.
          if (ntohs(socket->id.idiag_sport) == port && (remotePort == 0 || dport == remotePort)) {
            rows.push_back({.inode = socket->idiag_inode,
                            .uid = socket->idiag_uid,
                            .localIP = addressText(socket->idiag_family, socket->id.idiag_src),
                            .localPort = port,
                            .remoteIP = addressText(socket->idiag_family, socket->id.idiag_dst),
                            .remotePort = dport});
          }
        }
        at += (part->nlmsg_len + 3) & ~std::uint32_t{3};
      }
    }
    if (!ok) break;
  }
  // Rows already gathered are dropped on failure, so a caller does not take part of the list for
  // the whole.
  if (!ok) return std::nullopt;
  return rows;
}

// An address of a /proc/net/tcp or tcp6 row ("0100007F:1F90"), each 32-bit word in host order.
bool tableAddress(std::string_view text, std::string& ip, int& port) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  const auto hex = text.substr(0, colon);
  const auto portText = text.substr(colon + 1);
  unsigned portValue = 0;
  if (std::from_chars(portText.data(), portText.data() + portText.size(), portValue, 16).ptr !=
      portText.data() + portText.size()) {
    return false;
  }
  // Eight digits are one IPv4 word, 32 are the four words of an IPv6 address.
  if (hex.size() != 8 && hex.size() != 32) return false;
  std::uint32_t words[4] = {};
  for (std::size_t i = 0; i < hex.size() / 8; ++i) {
    const auto word = hex.substr(i * 8, 8);
    if (std::from_chars(word.data(), word.data() + 8, words[i], 16).ptr != word.data() + 8) return false;
  }
  ip = addressText(hex.size() == 8 ? AF_INET : AF_INET6, words);
  port = static_cast<int>(portValue);
  return !ip.empty();
}

// The rows of a /proc/net/tcp or tcp6 text in `states` (the kernel's state bits) on local port `port`.
std::vector<SocketRow> tableSockets(std::string_view table, std::uint32_t states, int port) {
  std::vector<SocketRow> out;
  bool header = true;
  while (!table.empty()) {
    const auto end = table.find('\n');
    std::string_view line = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    // The first line holds the column titles.
    if (std::exchange(header, false)) continue;
    // sl local remote st queues timer retransmits uid timeout inode ...
    std::string_view fields[10];
    std::size_t count = 0;
    while (count < 10) {
      const auto start = line.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      line.remove_prefix(start);
      // The last field has no space after it; min() turns the npos from find() into the end of the
      // line.
      const auto stop = std::min(line.find(' '), line.size());
      fields[count++] = line.substr(0, stop);
      line.remove_prefix(stop);
    }
    // A short row is skipped, so the indexes used below are all filled.
    if (count < 10) continue;
    unsigned state = 0;
    // The state is hexadecimal: "0A" is 10 and matches kListen. It is limited to 31 before the
    // shift, because shifting a 32-bit value further is undefined.
    if (std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), state, 16).ec != std::errc{} ||
        state > 31 || (states & (1u << state)) == 0) {
      continue;
    }
    SocketRow row;
    if (!tableAddress(fields[1], row.localIP, row.localPort) || row.localPort != port ||
        !tableAddress(fields[2], row.remoteIP, row.remotePort)) {
      continue;
    }
    if (std::from_chars(fields[7].data(), fields[7].data() + fields[7].size(), row.uid).ec != std::errc{} ||
        std::from_chars(fields[9].data(), fields[9].data() + fields[9].size(), row.inode).ec != std::errc{}) {
      continue;
    }
    out.push_back(std::move(row));
  }
  return out;
}

// True when a descriptor in the folder links to one of the sockets. A folder that cannot be
// opened, as when the process has ended, gives false.
bool holdsInode(const fs::path& fdFolder, const std::set<std::uint64_t>& inodes) {
  std::error_code ec;
  for (fs::directory_iterator it(fdFolder, ec), end; !ec && it != end; it.increment(ec)) {
    // Room enough for a socket link, which has at most 29 characters with a 20-digit inode;
    // readlink adds no terminator, so the length is kept.
    char target[64];
    ssize_t length = ::readlink(it->path().c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    std::string_view link(target, static_cast<std::size_t>(length));
    if (!link.starts_with("socket:[") || !link.ends_with("]")) continue;
    std::uint64_t inode = 0;
    // Drops the eight characters before the number and the bracket after it: "socket:[1234]" has
    // 13 characters, leaving 4 digits from position 8.
    auto digits = link.substr(8, link.size() - 9);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), inode).ec != std::errc{}) continue;
    if (inodes.count(inode)) return true;
  }
  return false;
}

}  // namespace

ProcPortOwners::ProcPortOwners(fs::path proc) : proc_(std::move(proc)) {}

bool ProcPortOwners::available() const {
  // Whether the kernel offers pidfds is tried once, on this process, and remembered, so the error
  // is logged at most once. The table's presence is checked on each call.
  static const bool supported = [] {
    int fd = pidfdOpen(static_cast<int>(::getpid()));
    if (fd < 0) {
      log::Logger("com.vorn.app", "services").error("pidfd is not available; port owners cannot be listed");
      return false;
    }
    ::close(fd);
    return true;
  }();
  std::error_code ec;
  return supported && fs::exists(proc_ / "net" / "tcp", ec);
}

std::set<std::uint64_t> ProcPortOwners::listeningInodes(std::string_view table, int port) {
  std::set<std::uint64_t> out;
  for (const auto& row : tableSockets(table, kListen, port)) {
    // Inode 0 means no open file stands behind the row, so no descriptor could match it.
    if (row.inode != 0) out.insert(row.inode);
  }
  return out;
}

ProcListenerIdentity::ProcListenerIdentity(fs::path proc, Source source)
    : proc_(std::move(proc)), source_(source) {}

ProcListenerIdentity::~ProcListenerIdentity() {
  if (diagnostics_ >= 0) ::close(diagnostics_);
}

std::optional<std::vector<SocketRow>> ProcListenerIdentity::rows(std::uint32_t states, int port, int remotePort) {
  if (source_ == Source::diagnosticsThenTables) {
    // Held from request to the end of the answer: two threads sharing the socket would otherwise
    // read each other's messages. The tables below are read without it.
    std::lock_guard lock(mutex_);
    // Also opens a fresh socket after a broken answer closed the previous one.
    if (diagnostics_ < 0) diagnostics_ = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diagnostics_ >= 0) {
      auto found = diagnosedSockets(diagnostics_, sequence_, states, port, remotePort);
      if (found) return found;
      // What is left of a broken answer must not be read as the next one's.
      ::close(diagnostics_);
      diagnostics_ = -1;
    }
  }
  // Reached when tables were asked for or diagnostics failed.
  std::optional<std::string> tables[2] = {readTable(proc_ / "net" / "tcp"), readTable(proc_ / "net" / "tcp6")};
  // IPv6 may be missing from the kernel; the IPv4 table never is where this can be told.
  if (!tables[0]) return std::nullopt;
  auto found = tableSockets(*tables[0], states, port);
  if (tables[1]) {
    auto six = tableSockets(*tables[1], states, port);
    found.insert(found.end(), six.begin(), six.end());
  }
  return found;
}

// Nothing means the sockets could not be told; an empty list means that none listens on the port.
std::optional<std::vector<ListeningSocket>> ProcListenerIdentity::sockets(int port) {
  auto found = rows(kListen, port, 0);
  if (!found) return std::nullopt;
  std::vector<ListeningSocket> out;
  for (auto& row : *found) {
    if (row.inode != 0) out.push_back({.inode = row.inode, .address = std::move(row.localIP), .uid = row.uid});
  }
  // Neither source promises an order, so sorting makes equal sets of sockets give equal lists.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.inode < b.inode; });
  return out;
}

// The set orders the inodes and drops repeats, so listeners 34 and 12 give "12,34" in whatever
// order they were listed. A port without listeners gives an empty string, not nothing.
std::optional<std::string> ProcListenerIdentity::of(int port) {
  auto found = sockets(port);
  if (!found) return std::nullopt;
  std::set<std::uint64_t> inodes;
  for (const auto& socket : *found) inodes.insert(socket.inode);
  std::string identity;
  for (auto inode : inodes) {
    if (!identity.empty()) identity += ',';
    identity += std::to_string(inode);
  }
  return identity;
}

// Looks up the peer's own socket, which must be on this machine, so the ends are swapped: with the
// peer at port 8080 and the local end at 50000, the row sought has local port 8080 and remote port
// 50000. The addresses are compared as text and must be in canonicalIP form.
std::optional<std::uint32_t> ProcListenerIdentity::serverEndOwner(const std::string& peerIP, int peerPort,
                                                                  const std::string& localIP, int localPort) {
  auto found = rows(kConnected, peerPort, localPort);
  if (!found) return std::nullopt;
  for (const auto& row : *found) {
    // The remote port is tested here as well because rows read from the tables are not narrowed by
    // it.
    if (row.localIP == peerIP && row.remoteIP == localIP && row.remotePort == localPort) return row.uid;
  }
  return std::nullopt;
}

// Collects the listening inodes first, then searches the processes. The result is empty both when
// nobody listens and when the owner belongs to another user or cannot be examined.
std::vector<std::shared_ptr<HeldProcess>> ProcPortOwners::listeners(int port) {
  std::vector<std::shared_ptr<HeldProcess>> out;
  if (!available()) return out;
  std::set<std::uint64_t> inodes = listeningInodes(readAll(proc_ / "net" / "tcp"), port);
  auto six = listeningInodes(readAll(proc_ / "net" / "tcp6"), port);
  inodes.insert(six.begin(), six.end());
  if (inodes.empty()) return out;

  std::vector<int> pids;
  std::error_code ec;
  const uid_t me = ::getuid();
  for (fs::directory_iterator it(proc_, ec), end; !ec && it != end; it.increment(ec)) {
    auto name = it->path().filename().string();
    int pid = 0;
    if (std::from_chars(name.data(), name.data() + name.size(), pid).ec != std::errc{} || pid <= 0) continue;
    struct stat info {};
    // The folder's owner is the process's user; other users' processes are left out.
    if (::stat(it->path().c_str(), &info) != 0 || info.st_uid != me) continue;
    pids.push_back(pid);
  }
  // Directory order is unspecified; ascending pids keep the result steady.
  std::sort(pids.begin(), pids.end());
  for (int pid : pids) {
    const fs::path fds = proc_ / std::to_string(pid) / "fd";
    // This first look spares opening a pidfd for processes that hold none of the sockets.
    if (!holdsInode(fds, inodes)) continue;
    int fd = pidfdOpen(pid);
    if (fd < 0) continue;
    // From here the object owns the descriptor, so a process rejected below has it closed.
    auto process = std::make_shared<PidfdProcess>(pid, fd);
    // Read again once the pidfd is open: if the process is still alive after that read, the
    // descriptors were its own (a pid reused between the two reads is not this listener).
    if (holdsInode(fds, inodes) && !process->gone()) out.push_back(process);
  }
  return out;
}

namespace {

// Entries whose names do not begin with a number are skipped. A process that ends during the scan
// fails stat() and is passed over; the returned pids are unheld and may be stale.
std::vector<int> userPids(const fs::path& proc) {
  std::vector<int> pids;
  std::error_code ec;
  const uid_t me = ::getuid();
  for (fs::directory_iterator it(proc, ec), end; !ec && it != end; it.increment(ec)) {
    auto name = it->path().filename().string();
    int pid = 0;
    if (std::from_chars(name.data(), name.data() + name.size(), pid).ec != std::errc{} || pid <= 0) continue;
    struct stat info {};
    if (::stat(it->path().c_str(), &info) != 0 || info.st_uid != me) continue;
    pids.push_back(pid);
  }
  std::sort(pids.begin(), pids.end());
  return pids;
}

std::string executableName(const fs::path& folder) {
  char target[4096];
  ssize_t length = ::readlink((folder / "exe").c_str(), target, sizeof target - 1);
  // The link cannot be read for every process, kernel threads among them; the name then comes from
  // comm, which the kernel cuts to 15 characters.
  if (length > 0) {
    std::string path(target, static_cast<std::size_t>(length));
    constexpr std::string_view deleted = " (deleted)";
    // The kernel adds this suffix when the running file has been removed or replaced:
    // "/usr/bin/tool (deleted)" still gives "tool".
    if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
    return fs::path(path).filename().string();
  }
  std::string comm = readAll(folder / "comm");
  while (!comm.empty() && comm.back() == '\n') comm.pop_back();
  return comm;
}

}  // namespace

ProcRunningProcesses::ProcRunningProcesses(fs::path proc) : proc_(std::move(proc)) {}

std::vector<std::shared_ptr<HeldProcess>> ProcRunningProcesses::named(std::string_view name) {
  std::vector<std::shared_ptr<HeldProcess>> out;
  const int self = static_cast<int>(::getpid());
  for (int pid : userPids(proc_)) {
    // The calling process is left out, so a program looking for its own name finds only other
    // instances.
    if (pid == self) continue;
    int fd = pidfdOpen(pid);
    if (fd < 0) continue;
    auto process = std::make_shared<PidfdProcess>(pid, fd);
    // The name is read with the pidfd open and the process is checked afterwards, so the name
    // belonged to the held process.
    if (executableName(proc_ / std::to_string(pid)) == name && !process->gone()) out.push_back(process);
  }
  return out;
}

}  // namespace vorn::platform
