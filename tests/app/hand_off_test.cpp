// A launch that only asks the running copy to toggle its panel, come forward or take a URL: the
// rule that says what it asks, and the vorn program doing it over a private session bus with no
// display at all (run under dbus-run-session).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/linux/dbus_single_instance.h"
#include "runtime/testing/manual_executor.h"

// Checks the hand-off at two levels. The first test passes command lines and made-up environments
// straight to handOffOf, with no process or bus. The second starts the built program through
// runVorn and judges it by exit status and stderr, while a DbusSingleInstance in the test itself
// holds the primary claim and notes each request in a list. Order matters there: one launch comes
// before the claim and two after it, and the test runs its executor after each of those two to see
// the request arrive.
extern char** environ;

namespace vorn::app {
namespace {

using Method = platform::SingleInstance::Method;

// The returned function owns the map, so it may outlive the argument. An absent name gives nullopt
// but a name set to "" gives an empty string; the case with an empty DESKTOP_STARTUP_ID rests on
// that difference.
platform::EnvironmentLookup lookup(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(HandOff, WhatALaunchAsksOfTheRunningCopy) {
  CommandLine plain;
  CommandLine toggle;
  toggle.toggle = true;
  CommandLine url;
  url.toggle = true;
  url.openURL = "vorn-auth://oauth/complete";
  struct Case {
    CommandLine line;
    std::map<std::string, std::string> environment;
    std::optional<HandOff> handOff;
  };
  // A non-empty DESKTOP_STARTUP_ID wins over XDG_ACTIVATION_TOKEN: "x-1" beats "wl-1", while ""
  // falls back to "wl-1". A URL outranks the toggle flag set beside it and takes the token's
  // place, so "wl-3" appears nowhere in the result.
  const Case cases[] = {
      {plain, {}, HandOff{Method::reopen, ""}},
      {plain, {{"XDG_ACTIVATION_TOKEN", "wl-1"}}, HandOff{Method::reopen, "wl-1"}},
      {plain, {{"DESKTOP_STARTUP_ID", "x-1"}, {"XDG_ACTIVATION_TOKEN", "wl-1"}}, HandOff{Method::reopen, "x-1"}},
      {plain, {{"DESKTOP_STARTUP_ID", ""}, {"XDG_ACTIVATION_TOKEN", "wl-1"}}, HandOff{Method::reopen, "wl-1"}},
      {toggle, {{"XDG_ACTIVATION_TOKEN", "wl-2"}}, HandOff{Method::toggle, "wl-2"}},
      {url, {{"XDG_ACTIVATION_TOKEN", "wl-3"}}, HandOff{Method::open, "vorn-auth://oauth/complete"}},
      {toggle, {{"VORN_TEST_CONFIGURATION", "/tmp/x"}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(handOffOf(c.line, lookup(c.environment)), c.handOff);
}

struct Launch {
  // Stays -1 when the pipe or the spawn fails or a signal ends the child; a real exit status is 0
  // to 255, so the two cannot be confused.
  int status = -1;
  std::string errors;
};

// The vorn program with `arguments`, in this environment less any display and the test marker.
Launch runVorn(const std::vector<std::string>& arguments) {
  std::vector<std::string> kept;
  for (char** each = environ; *each; ++each) {
    const std::string entry(*each);
    const std::string name = entry.substr(0, entry.find('='));
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" || name == "VORN_TEST_CONFIGURATION")
      continue;
    kept.push_back(entry);
  }
  std::vector<char*> env;
  // Pointers are taken only once the vector is full: growing it moves the strings, and a short
  // string's characters move with it.
  for (auto& entry : kept) env.push_back(entry.data());
  env.push_back(nullptr);
  std::vector<std::string> argv{VORN_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (auto& each : argv) args.push_back(each.data());
  args.push_back(nullptr);

  Launch run;
  int pipe[2];
  // Close-on-exec keeps both pipe ends out of the program; the copy that dup2 puts on descriptor 2
  // does not inherit the flag and stays open.
  if (::pipe2(pipe, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (spawned == 0) {
    char buffer[512];
    // Reading ends when the last write end closes, which is why the parent closes its own first.
    // Waiting for the child before draining could hang both, with the child blocked on a full
    // pipe.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) run.errors.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  ::close(pipe[0]);
  return run;
}

TEST(HandOff, ToggleAndASecondCopyReachTheRunningOneWithoutADisplay) {
  // Nobody runs yet: without a display the launch says why it cannot show a window.
  const Launch alone = runVorn({"--toggle"});
  EXPECT_EQ(alone.status, 1);
  EXPECT_NE(alone.errors.find("no display"), std::string::npos) << alone.errors;

  // Claimed only now, since the launch above had to find no running copy.
  ManualExecutor executor;
  platform::DbusSingleInstance first(executor);
  ASSERT_EQ(first.claim(), platform::SingleInstance::Claim::primary) << first.unavailableReason();
  std::vector<std::string> heard;
  first.onToggle = [&](const std::string&) { heard.push_back("toggle"); };
  first.onReopen = [&](const std::string&) { heard.push_back("reopen"); };

  const Launch toggled = runVorn({"--toggle"});
  EXPECT_EQ(toggled.status, 0) << toggled.errors;
  // Empty stderr shows that the launch never got as far as the complaint about the display.
  EXPECT_EQ(toggled.errors, "");
  // The program has already exited here, so its status alone does not show that the handler ran.
  ASSERT_TRUE(executor.runUntil([&] { return heard.size() == 1; }));
  const Launch again = runVorn({});
  EXPECT_EQ(again.status, 0) << again.errors;
  EXPECT_EQ(again.errors, "");
  ASSERT_TRUE(executor.runUntil([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard, (std::vector<std::string>{"toggle", "reopen"}));
}

}  // namespace
}  // namespace vorn::app
