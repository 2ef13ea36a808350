#pragma once
// A program on the service's port that is not the service, in a child process (as the user
// "nobody" when the test runs as root and asks for another user).
//
//   ForkedRelay relay(port, ForkedRelay::Mode::relay, /*asOtherUser=*/true);
//   ASSERT_TRUE(relay.ready());
//   ... the client asks GET /health over a kept-alive connection: answered without a proof ...
//   relay.releasePort();               // closes its listening socket, keeps its connections
//   LoopbackServer service({.port = port});
//   ... the client goes on ...
//   EXPECT_EQ(relay.tokensSeen(), std::vector<std::string>{});
//
// It answers every request itself (200, {"version":"1.0"}, no proof, keep-alive) until it lets go
// of the port; from then on, in `relay` mode, it hands each request on its kept connections to
// whatever listens on the port (the service's answer, proof included, comes back unchanged); in
// `silent` mode it goes on answering itself. In `forward` mode it hands every request on to the
// upstream address and port from the start, while it listens (a program in front of the service).
// Every request is reported before it is answered.

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::testing {

class ForkedRelay {
 public:
  enum class Mode { relay, silent, forward };
  struct Upstream {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: the relay's own port
  };

  ForkedRelay(int port, Mode mode, bool asOtherUser, std::string address = "127.0.0.1")
      : ForkedRelay(port, mode, asOtherUser, std::move(address), Upstream{"127.0.0.1", 0}) {}
  ForkedRelay(int port, Mode mode, bool asOtherUser, std::string address, Upstream upstream) : port_(port) {
    if (upstream.port == 0) upstream.port = port;
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (asOtherUser && ::getuid() == 0) {
      if (const passwd* nobody = ::getpwnam("nobody")) {
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
      }
    }
    uid_ = uid;
    int commands[2];
    int events[2];
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(events, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(commands[1]);
      ::close(events[0]);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (uid != ::getuid() && (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                                ::setresuid(uid, uid, uid) != 0)) {
        ::_exit(2);
      }
      Child child{.commands = commands[0], .events = events[1], .port = port, .mode = mode, .address = address,
                  .upstream = upstream, .listening = -1, .clients = {}};
      child.run();
      ::_exit(0);
    }
    ::close(commands[0]);
    ::close(events[1]);
    commands_ = commands[1];
    events_ = events[0];
    ready_ = waitFor([&] { return has("ready") || !failure().empty(); }, std::chrono::seconds(10)) && has("ready");
  }
  ~ForkedRelay() {
    if (pid_ <= 0) return;
    command('q');
    ::kill(pid_, SIGKILL);  // it may be blocked handing a stream on
    ::waitpid(pid_, nullptr, 0);
    ::close(commands_);
    ::close(events_);
  }
  ForkedRelay(const ForkedRelay&) = delete;
  ForkedRelay& operator=(const ForkedRelay&) = delete;

  bool ready() const { return ready_; }
  // Why it could not listen (empty: it listens, or it said nothing).
  std::string failure() const {
    for (const auto& line : lines_) {
      if (line.starts_with("failed")) return line;
    }
    return {};
  }
  uid_t uid() const { return uid_; }
  int port() const { return port_; }

  // Closes the listening socket; its connections stay.
  bool releasePort() {
    command('r');
    return waitFor([&] { return has("released"); }, std::chrono::seconds(10));
  }
  // "<path> <token or ->" of each request, in order.
  std::vector<std::string> seen() {
    read(std::chrono::milliseconds(0));
    std::vector<std::string> out;
    for (const auto& line : lines_) {
      if (line.starts_with("seen ")) out.push_back(line.substr(5));
    }
    return out;
  }
  std::vector<std::string> tokensSeen() {
    std::vector<std::string> out;
    for (auto& line : seen()) {
      if (!line.ends_with(" -")) out.push_back(line);
    }
    return out;
  }
  std::size_t requestCount(std::string_view path) {
    const auto all = seen();
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const std::string& line) {
      return line.starts_with(std::string(path) + " ");
    }));
  }
  bool waitForRequest(std::string_view path, std::chrono::milliseconds timeout) {
    return waitFor([&] { return requestCount(path) > 0; }, timeout);
  }

 private:
  struct Child {
    int commands;
    int events;
    int port;
    Mode mode;
    std::string address;
    Upstream upstream;
    int listening = -1;
    std::map<int, std::string> clients;  // descriptor, bytes not yet read as a request

    void say(const std::string& line) {
      const std::string text = line + "\n";
      (void)!::write(events, text.data(), text.size());
    }
    static bool writeAll(int fd, std::string_view bytes) {
      while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
      }
      return true;
    }
    static std::string lower(std::string text) {
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
      return text;
    }
    // A header's value in a request or response head, or nothing.
    static std::optional<std::string> header(const std::string& head, std::string_view name) {
      const std::string wanted = "\r\n" + lower(std::string(name)) + ":";
      const std::string folded = lower(head);
      const auto at = folded.find(wanted);
      if (at == std::string::npos) return std::nullopt;
      const auto start = head.find_first_not_of(' ', at + wanted.size());
      const auto end = head.find("\r\n", start);
      return head.substr(start, end - start);
    }
    void listen() {
      listening = ::socket(address.find(':') == std::string::npos ? AF_INET : AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
      int yes = 1;
      // Beside what the service left on the port (TIME_WAIT, or FIN_WAIT2 of the same user).
      ::setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      ::setsockopt(listening, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
      sockaddr_storage storage{};
      socklen_t size = 0;
      if (address.find(':') == std::string::npos) {
        auto& v4 = reinterpret_cast<sockaddr_in&>(storage);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, address.c_str(), &v4.sin_addr);
        size = sizeof v4;
      } else {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(storage);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET6, address.c_str(), &v6.sin6_addr);
        size = sizeof v6;
      }
      if (::bind(listening, reinterpret_cast<sockaddr*>(&storage), size) != 0 || ::listen(listening, 64) != 0) {
        say("failed " + std::string(std::strerror(errno)));
        ::_exit(3);
      }
      say("ready");
    }
    // Hands one request on to whatever listens upstream now and its answer back; false when told
    // to quit meanwhile.
    bool handOn(int client, const std::string& request) {
      const bool six = upstream.address.find(':') != std::string::npos;
      const int to = ::socket(six ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_storage storage{};
      socklen_t size = 0;
      if (six) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(storage);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<std::uint16_t>(upstream.port));
        ::inet_pton(AF_INET6, upstream.address.c_str(), &v6.sin6_addr);
        size = sizeof v6;
      } else {
        auto& v4 = reinterpret_cast<sockaddr_in&>(storage);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<std::uint16_t>(upstream.port));
        ::inet_pton(AF_INET, upstream.address.c_str(), &v4.sin_addr);
        size = sizeof v4;
      }
      if (::connect(to, reinterpret_cast<sockaddr*>(&storage), size) != 0 || !writeAll(to, request)) {
        ::close(to);
        return true;
      }
      std::string answer;
      std::optional<std::size_t> complete;
      char buffer[65536];
      while (!complete || answer.size() < *complete) {
        pollfd fds[2] = {{to, POLLIN, 0}, {commands, POLLIN, 0}};
        ::poll(fds, 2, -1);
        if ((fds[1].revents & POLLIN) != 0) {
          ::close(to);
          return false;
        }
        const ssize_t n = ::read(to, buffer, sizeof buffer);
        if (n <= 0) break;
        const bool headSent = answer.find("\r\n\r\n") != std::string::npos;
        answer.append(buffer, static_cast<std::size_t>(n));
        if (headSent) {
          writeAll(client, std::string_view(buffer, static_cast<std::size_t>(n)));
          continue;
        }
        const auto headEnd = answer.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        const std::string head = answer.substr(0, headEnd + 2);
        if (auto length = header(head, "content-length")) {
          complete = headEnd + 4 + std::strtoull(length->c_str(), nullptr, 10);
        }
        // The connection stays open whatever the service says, so that the client keeps it.
        std::string kept;
        for (std::size_t at = 0; at < head.size();) {
          const auto end = head.find("\r\n", at) + 2;
          const std::string line = head.substr(at, end - at);
          if (!lower(line).starts_with("connection:")) kept += line;
          at = end;
        }
        if (complete) *complete -= head.size() - kept.size();
        answer = kept + answer.substr(headEnd + 2);
        writeAll(client, answer);
      }
      ::close(to);
      return true;
    }
    // Answers or hands on each whole request in the client's bytes; false when told to quit.
    bool serve(int client, std::string& bytes) {
      for (;;) {
        const auto headEnd = bytes.find("\r\n\r\n");
        if (headEnd == std::string::npos) return true;
        const std::string head = bytes.substr(0, headEnd + 2);
        std::size_t length = headEnd + 4;
        if (auto body = header(head, "content-length")) length += std::strtoull(body->c_str(), nullptr, 10);
        if (bytes.size() < length) return true;
        const std::string request = bytes.substr(0, length);
        bytes.erase(0, length);
        const auto pathStart = head.find(' ') + 1;
        std::string path = head.substr(pathStart, head.find_first_of(" ?", pathStart) - pathStart);
        say("seen " + path + " " + header(head, "x-vorn-token").value_or("-"));
        if ((mode == Mode::relay && listening < 0) || mode == Mode::forward) {
          if (!handOn(client, request)) return false;
          continue;
        }
        const std::string body = R"({"version":"1.0"})";
        writeAll(client, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body);
      }
    }
    void run() {
      listen();
      for (;;) {
        std::vector<pollfd> fds{{commands, POLLIN, 0}};
        if (listening >= 0) fds.push_back({listening, POLLIN, 0});
        for (const auto& [fd, bytes] : clients) fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
          char command = 'q';
          if (::read(commands, &command, 1) != 1 || command == 'q') return;
          if (command == 'r' && listening >= 0) {
            ::close(listening);
            listening = -1;
            say("released");
          }
          continue;
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
          if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
          if (fds[i].fd == listening) {
            const int client = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) clients[client];
            continue;
          }
          char buffer[65536];
          const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
          if (n <= 0) {
            ::close(fds[i].fd);
            clients.erase(fds[i].fd);
            continue;
          }
          auto& bytes = clients[fds[i].fd];
          bytes.append(buffer, static_cast<std::size_t>(n));
          if (!serve(fds[i].fd, bytes)) return;
        }
      }
    }
  };

  void command(char c) {
    if (commands_ >= 0) (void)!::write(commands_, &c, 1);
  }
  bool has(std::string_view line) const { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }
  // Reads what the child said, waiting at most `timeout` for the first piece.
  void read(std::chrono::milliseconds timeout) {
    pollfd entry{events_, POLLIN, 0};
    while (::poll(&entry, 1, static_cast<int>(timeout.count())) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(events_, buffer, sizeof buffer);
      if (n <= 0) return;
      partial_.append(buffer, static_cast<std::size_t>(n));
      for (auto end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
        lines_.push_back(partial_.substr(0, end));
        partial_.erase(0, end + 1);
      }
      timeout = std::chrono::milliseconds(0);
    }
  }
  template <class Pred>
  bool waitFor(Pred pred, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      read(std::chrono::milliseconds(0));
      if (pred()) return true;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left <= std::chrono::milliseconds::zero()) return false;
      read(std::min(left, std::chrono::milliseconds(50)));
    }
  }

  int port_;
  uid_t uid_ = 0;
  pid_t pid_ = -1;
  int commands_ = -1;
  int events_ = -1;
  bool ready_ = false;
  std::vector<std::string> lines_;
  std::string partial_;
};

}  // namespace vorn::testing
