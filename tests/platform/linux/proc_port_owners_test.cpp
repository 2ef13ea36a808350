/*
 * Checks who listens on a TCP port, using real sockets and child processes. ProcPortOwners is
 * asked for the process behind a port and must signal that process and no later one; ChildListener
 * supplies a process to find and kill. ProcListenerIdentity is asked for the socket itself, and
 * its two sources, socket diagnostics and the /proc tables, must give the same answers. Ports are
 * chosen by the kernel, so the tests read them back before asking.
 */
#include "platform/linux/proc_port_owners.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

namespace vorn::platform {
namespace {

// A child that listens on a fresh loopback port (IPv4 or IPv6) until it is signalled.
struct ChildListener {
  // Above 0 while there is a child to kill and reap; a test that reaps it itself sets this back to
  // -1.
  pid_t pid = -1;
  int port = 0;
  explicit ChildListener(bool six, bool ignoreTerm = false) {
    int fd = six ? ::socket(AF_INET6, SOCK_STREAM, 0) : ::socket(AF_INET, SOCK_STREAM, 0);
    if (six) {
      sockaddr_in6 address{};
      address.sin6_family = AF_INET6;
      address.sin6_addr = in6addr_loopback;
      ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
      // No port was set before bind, so the kernel picked one; it is read back here, in network
      // byte order.
      socklen_t length = sizeof address;
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
      port = ntohs(address.sin6_port);
    } else {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
      socklen_t length = sizeof address;
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
      port = ntohs(address.sin_port);
    }
    ::listen(fd, 4);
    // The socket is already listening when the process forks, so the port can be looked up at
    // once. The parent closes its copy afterwards, which leaves the child as the only owner.
    pid = ::fork();
    if (pid == 0) {
      if (ignoreTerm) ::signal(SIGTERM, SIG_IGN);
      while (true) ::pause();
    }
    ::close(fd);
  }
  ~ChildListener() {
    // The guard matters: kill with pid -1 would signal every process this user may signal. Waiting
    // afterwards keeps the child from staying behind as a zombie.
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  // A copy would kill and reap the same pid a second time.
  ChildListener(const ChildListener&) = delete;
  ChildListener& operator=(const ChildListener&) = delete;
};

// Waits by condition, with a generous deadline.
template <class F>
bool eventually(F condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

TEST(ProcPortOwnersTest, FindsChildListenersOverBothFamilies) {
  ProcPortOwners owners;
  ASSERT_TRUE(owners.available());
  for (bool six : {false, true}) {
    ChildListener child(six);
    auto found = owners.listeners(child.port);
    ASSERT_EQ(found.size(), 1u) << six;
    EXPECT_EQ(found[0]->pid(), child.pid);
    EXPECT_FALSE(found[0]->gone());
    // The next port may belong to an unrelated process, so either no listener or another pid is
    // accepted. After 65535 the lookup goes to port 1.
    EXPECT_TRUE(owners.listeners(child.port + 1 == 65536 ? 1 : child.port + 1).empty() ||
                owners.listeners(child.port + 1)[0]->pid() != child.pid);
  }
}

TEST(ProcPortOwnersTest, HeldProcessIsSignalledAndNeverAfterItEnded) {
  ProcPortOwners owners;
  ChildListener child(false, /*ignoreTerm=*/true);
  auto found = owners.listeners(child.port);
  ASSERT_EQ(found.size(), 1u);
  // True means the signal was sent, not that it had an effect: the child ignores it and is still
  // there on the next line.
  EXPECT_TRUE(found[0]->signal(SIGTERM));  // ignored by the child
  EXPECT_FALSE(found[0]->gone());
  EXPECT_TRUE(found[0]->signal(SIGKILL));
  // The child has not been reaped yet, so gone() must already be true for a process that has ended
  // but is still a zombie.
  ASSERT_TRUE(eventually([&] { return found[0]->gone(); }));
  ::waitpid(child.pid, nullptr, 0);
  // Already reaped above, so the destructor must leave this number alone.
  child.pid = -1;
  // The pid may be reused now; the held process is not, so nothing is signalled.
  EXPECT_FALSE(found[0]->signal(SIGTERM));
}

TEST(ProcPortOwnersTest, ListeningInodesOfATable) {
  // Addresses and ports are in hexadecimal: BB15 is 47893 and 224C is 8780. State 0A is listening,
  // 01 an established connection.
  const char* table =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
      "   0: 0100007F:BB15 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 4242 1 0\n"
      "   1: 0100007F:BB15 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1000        0 4343 1 0\n"
      "   2: 0100007F:224C 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 4444 1 0\n"
      "garbage\n";
  // Rows 0 and 1 share this port, but only row 0 is listening, so 4343 stays out. The "garbage"
  // line is passed over.
  EXPECT_EQ(ProcPortOwners::listeningInodes(table, 47893), (std::set<std::uint64_t>{4242}));
  EXPECT_EQ(ProcPortOwners::listeningInodes(table, 8780), (std::set<std::uint64_t>{4444}));
}

// A socket listening on 127.0.0.1 at `port` (0: a fresh one) in this process.
struct Listening {
  int fd = -1;
  int port = 0;
  explicit Listening(int wanted = 0) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Lets the test bind the same port again soon after the first listener closed.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(wanted));
    // On failure `port` stays 0, which the tests check, and the destructor still closes the
    // socket.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) return;
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~Listening() { ::close(fd); }
  // One object per descriptor, because the destructor closes it.
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;
};

TEST(ProcListenerIdentityTest, ChangesWithTheListeningSocket) {
  using Source = ProcListenerIdentity::Source;
  ProcListenerIdentity diagnosed;
  // Reads the same facts from the tables under /proc, to compare with the default source.
  ProcListenerIdentity tables("/proc", Source::tables);
  std::optional<std::string> first;
  int port = 0;
  {
    Listening listening;
    ASSERT_GT(listening.port, 0);
    port = listening.port;
    first = diagnosed.of(port);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->empty());
    EXPECT_EQ(diagnosed.of(port), first);  // the same socket reads the same
    EXPECT_EQ(tables.of(port), first);     // whichever way it is read
  }
  // An empty string is the answer for a port without a listener; a missing value means that the
  // tables could not be read, as in the last test.
  EXPECT_EQ(diagnosed.of(port), "");  // nothing listens
  EXPECT_EQ(tables.of(port), "");
  // Same address and port but a new socket, so the identity has to differ from `first`.
  Listening again(port);
  ASSERT_EQ(again.port, port);
  auto second = diagnosed.of(port);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->empty());
  EXPECT_NE(second, first);  // a new listener on the same port
  EXPECT_EQ(tables.of(port), second);
}

// One diagnostics socket serves every ask, from any thread; each answer holds only its port.
TEST(ProcListenerIdentityTest, EachPortReadsOnlyItsOwnListenerAcrossAsksAndThreads) {
  ProcListenerIdentity diagnosed;
  ProcListenerIdentity tables("/proc", ProcListenerIdentity::Source::tables);
  Listening a;
  Listening b;
  ASSERT_GT(a.port, 0);
  ASSERT_GT(b.port, 0);
  // Taken on one thread before the others start, as the answers each later ask must repeat.
  const auto ofA = diagnosed.of(a.port);
  const auto ofB = diagnosed.of(b.port);
  ASSERT_TRUE(ofA && ofB);
  EXPECT_EQ(ofA, tables.of(a.port));
  EXPECT_EQ(ofB, tables.of(b.port));
  EXPECT_NE(ofA, ofB);
  std::atomic<int> mismatches{0};
  std::vector<std::thread> askers;
  for (int t = 0; t < 4; ++t) {
    // `t` is captured by value because the loop changes it. The rest is captured by reference,
    // which holds because all threads are joined before the test ends.
    askers.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // Even threads start with a, odd ones with b, and each alternates, so asks for the two
        // ports overlap across the 800 made in all.
        const bool first = (i + t) % 2 == 0;
        if (diagnosed.of(first ? a.port : b.port) != (first ? ofA : ofB)) ++mismatches;
      }
    });
  }
  for (auto& asker : askers) asker.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// The port's listening sockets with their addresses and owners, and the owner of a connection's
// server end (not yet accepted), read alike from the socket diagnostics and from the tables.
TEST(ProcListenerIdentityTest, TellsEachListenersAddressAndOwnerAndAConnectionsServerEnd) {
  ProcListenerIdentity diagnosed;
  ProcListenerIdentity tables("/proc", ProcListenerIdentity::Source::tables);
  // A socket on 127.0.0.1 and, beside it, one on any IPv4 address of the same port.
  auto listen = [](std::uint32_t host, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Both sockets need this option before bind; without it the second could not take the same
    // port beside the first.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
      ::close(fd);
      // The caller sees a failure as descriptor -1 and port 0.
      return std::pair{-1, 0};
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return std::pair{fd, static_cast<int>(ntohs(address.sin_port))};
  };
  const auto [specific, port] = listen(INADDR_LOOPBACK, 0);
  ASSERT_GE(specific, 0);
  const auto [any, samePort] = listen(INADDR_ANY, port);
  ASSERT_GE(any, 0);
  ASSERT_EQ(samePort, port);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));

  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The kernel completes the connection from the listen queue, so the server end exists although
  // accept is not called.
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  sockaddr_in local{};
  socklen_t length = sizeof local;
  ::getsockname(client, reinterpret_cast<sockaddr*>(&local), &length);
  // The client's own port completes the pair of endpoints that names this connection.
  const int clientPort = ntohs(local.sin_port);

  for (ProcListenerIdentity* identity : {&diagnosed, &tables}) {
    SCOPED_TRACE(identity == &diagnosed ? "diagnostics" : "tables");
    auto sockets = identity->sockets(port);
    ASSERT_TRUE(sockets);
    std::vector<std::string> addresses;
    for (const auto& socket : *sockets) {
      addresses.push_back(socket.address);
      EXPECT_EQ(socket.uid, ::getuid());
      EXPECT_NE(socket.inode, 0u);
    }
    // Sorted because the sources need not list the sockets in the same order.
    std::sort(addresses.begin(), addresses.end());
    EXPECT_EQ(addresses, (std::vector<std::string>{"0.0.0.0", "127.0.0.1"}));
    EXPECT_EQ(listenersFor(*sockets, "127.0.0.1"), 2u);
    EXPECT_EQ(listenersFor(*sockets, "127.0.0.2"), 1u);
    EXPECT_EQ(listenersFor(*sockets, "::1"), 0u);
    EXPECT_EQ(identity->serverEndOwner("127.0.0.1", port, "127.0.0.1", clientPort), ::getuid());
    // With another client port there is no such connection, so no owner is given. Port 1 is used,
    // or 2 if the client happens to have 1.
    EXPECT_EQ(identity->serverEndOwner("127.0.0.1", port, "127.0.0.1", clientPort == 1 ? 2 : 1), std::nullopt);
  }
  ::close(client);
  ::close(any);
  ::close(specific);
}

// An unreadable source must give no value instead of the empty string, which would claim that
// nothing listens.
TEST(ProcListenerIdentityTest, NothingWhenTheTablesCannotBeRead) {
  EXPECT_EQ(ProcListenerIdentity("/nonexistent-proc", ProcListenerIdentity::Source::tables).of(47893), std::nullopt);
}

}  // namespace
}  // namespace vorn::platform
