// Runs the agent-launcher binaries against a temporary home folder and checks what the
// agent script sees, the bootstrap logs and the exit statuses.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <signal.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build passes in the paths of two launcher binaries. Only the last test runs kLauncher,
// because it is about the pause before the exit; the others run the quick one.
const std::string kLauncher = AGENT_LAUNCHER_PATH;
const std::string kQuickLauncher = AGENT_LAUNCHER_QUICK_PATH;
// Goes into the settings files as a marker that expectNoSecretInLogs searches for, so it must be
// text that no ordinary log line contains.
const std::string kSecret = "sk-test-9f8e7d6c5b4a3210";
constexpr std::size_t kMiB = 1048576;

// A missing file reads as an empty string, so comparing with "" does not prove that a file exists.
// Tests that need to know ask fs::exists.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Returns void because ASSERT_EQ needs that. A failed assertion leaves only this helper; the
// calling test goes on.
void writeFile(const fs::path& path, std::string_view bytes, mode_t mode = 0600) {
  fs::create_directories(path.parent_path());
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Set after the stream has closed, so that the mode is exact whatever the umask is and a
  // read-only mode such as 0400 cannot get in the way of the writing.
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  // lstat reports on a symbolic link itself, not on its target. A missing path gives 0, which
  // matches none of the modes the tests expect.
  if (lstat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// Three characters are enough because the result is only put between tags, never inside an
// attribute.
std::string xmlEscape(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string stringEntry(std::string_view key, std::string_view value) {
  return "<key>" + xmlEscape(key) + "</key><string>" + xmlEscape(value) + "</string>\n";
}

// An XML property list with `top` as its top-level object.
std::string plistOf(std::string_view top) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         std::string(top) + "\n</plist>\n";
}

// An XML property list as the install step writes it, with a dictionary of `body` at the top.
std::string xmlPlist(std::string_view body) { return plistOf("<dict>\n" + std::string(body) + "</dict>"); }

// The same list padded with white space inside the dictionary to exactly `size` bytes.
std::string xmlPlistOfSize(std::string_view body, std::size_t size) {
  std::string text = xmlPlist(body);
  const auto at = text.rfind("</dict>");
  // size must not be below the unpadded length: the subtraction is unsigned and would wrap round
  // to a huge count. Searching from the end finds the outer dictionary's closing tag even when the
  // body holds nested ones.
  text.insert(at, size - text.size(), ' ');
  return text;
}

// Takes over root and frees it, so a caller must not touch its dictionary afterwards. The bytes
// are copied into the string before libplist's buffer is released.
std::string binaryPlist(plist_t root) {
  char* bytes = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &bytes, &length);
  std::string result(bytes, length);
  plist_to_bin_free(bytes);
  plist_free(root);
  return result;
}

// The whole message with its line break. Tests compare a complete log with it, so an extra line
// from the launcher fails them too.
std::string noSettings(const std::string& label, const fs::path& file) {
  return "Vorn: no settings for " + label + " yet (" + file.string() + ")\n";
}

// A folder below `base` whose path is exactly `length` bytes long.
fs::path folderOfLength(const fs::path& base, std::size_t length) {
  std::string path = base.string();
  while (path.size() < length) {
    std::size_t remaining = length - path.size();
    // remaining counts the slash as well. With 202 left, a name of 200 would leave 1 byte, room
    // for a slash but no name; 199 leaves 2, a slash and one letter. No component exceeds 200
    // bytes, below the usual limit of 255. length must be either no more than the base's or at
    // least 2 above it.
    std::size_t name = remaining <= 201 ? remaining - 1 : (remaining == 202 ? 199 : 200);
    path += "/" + std::string(name, 'd');
  }
  fs::create_directories(path);
  return path;
}

struct Outcome {
  int status = -1;       // exit status, or -1 when ended by a signal
  std::string out, err;  // what reached the streams the service manager gave the launcher
};

// Gives each test a temporary home and runs a real launcher process in it. start launches it with
// exactly env_ as environment, finish waits and collects status and streams, and run does both.
// The agent script leaves env.out and argv.out in root_, which scriptRan, scriptEnvironment and
// scriptArguments read back. Those two files describe only the latest start, so read them before
// starting again.
class AgentLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/agent-launcher-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Links in the path are resolved here because the launcher resolves its own location, and the
    // tests compare paths it reports with paths built from root_.
    root_ = fs::canonical(pattern);
    home_ = root_ / "home";
    support_ = home_ / ".local/share/Vorn";
    // Only agents is created. The logs folder is left for the launcher to make, so its mode can be
    // checked.
    fs::create_directories(support_ / "agents");
    fs::create_directories(root_ / "work");
    script_ = root_ / "agent.sh";
    writeScript(script_);
    env_ = {{"HOME", home_.string()}, {"PATH", "/usr/bin:/bin"}};
  }

  void TearDown() override {
    // With an error_code a failed cleanup is ignored instead of throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The agent script records its arguments and environment and writes one line to each stream.
  void writeScript(const fs::path& path, const std::string& tag = "agent") {
    // The text has no #! line, so it takes a shell to run it. Both records end their entries with
    // a zero byte, which keeps values with line breaks whole. RUN is unset in most tests and then
    // expands to nothing, which is why the expected lines read "agent out " with a space at the
    // end.
    writeFile(path,
              "printf '%s\\0' \"$0\" \"$#\" > '" + (root_ / "argv.out").string() + "'\n" +
                  "env -0 > '" + (root_ / "env.out").string() + "'\n" + "echo \"" + tag +
                  " out ${RUN}\"\necho \"" + tag + " err ${RUN}\" >&2\n",
              0700);
  }

  fs::path environmentFile(const std::string& label) const {
    return support_ / "agents" / (label + ".environment.plist");
  }
  fs::path logs() const { return support_ / "logs"; }

  pid_t start(const std::string& launcher, const std::vector<std::string>& args, bool closeOutputs = false) {
    // Without this, records of an earlier run would make scriptRan true for a launcher that never
    // reached its script.
    fs::remove(root_ / "env.out");
    fs::remove(root_ / "argv.out");
    std::vector<std::string> argStore{launcher};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore;
    for (const auto& [name, value] : env_) envStore.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    // The pointers are taken only after both stores are complete, since a growing vector would
    // move its strings. All strings are built before the fork, so the child has nothing left to
    // allocate.
    for (auto& arg : argStore) argv.push_back(arg.data());
    for (auto& entry : envStore) envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string outPath = (root_ / "manager.out").string();
    const std::string errPath = (root_ / "manager.err").string();
    const std::string cwd = (root_ / "work").string();

    const pid_t pid = fork();
    if (pid == 0) {
      // 120 to 122 mark a child that never became the launcher. They differ from 0, 1 and 78, the
      // statuses the tests expect from it.
      if (chdir(cwd.c_str()) != 0) _exit(120);
      const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0) _exit(121);
      // Here the launcher starts with no standard output or error at all. The two manager files
      // still exist but stay empty.
      if (closeOutputs) {
        close(STDOUT_FILENO);
        close(STDERR_FILENO);
      } else {
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
      }
      close(out);
      close(err);
      execve(launcher.c_str(), argv.data(), envp.data());
      _exit(122);
    }
    return pid;
  }

  // Waits for the launcher; one that is still running after `limit` fails the test and is killed.
  Outcome finish(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    // A pidfd becomes readable when the process ends, so poll can wait with a time limit and leave
    // the exit status for waitpid. If the call is not available, waitpid below waits without a
    // limit.
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (handle >= 0) {
      pollfd ended{handle, POLLIN, 0};
      if (poll(&ended, 1, static_cast<int>(limit.count())) == 0) {
        ADD_FAILURE() << "the launcher did not finish";
        // waitpid still has to follow, to collect the killed process. The outcome then keeps
        // status -1.
        kill(pid, SIGKILL);
      }
      close(handle);
    }
    Outcome run;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = readFile(root_ / "manager.out");
    run.err = readFile(root_ / "manager.err");
    return run;
  }

  Outcome run(const std::vector<std::string>& args, const std::string& launcher = kQuickLauncher) {
    return finish(start(launcher, args));
  }

  // The script creates env.out and start deletes it, so the file stands for the latest run only.
  bool scriptRan() const { return fs::exists(root_ / "env.out"); }

  std::map<std::string, std::string> scriptEnvironment() const {
    std::map<std::string, std::string> variables;
    const std::string dump = readFile(root_ / "env.out");
    std::size_t at = 0;
    while (at < dump.size()) {
      const std::size_t end = dump.find('\0', at);
      // For a last entry without a zero byte, end is npos and substr takes the rest of the dump.
      const std::string entry = dump.substr(at, end - at);
      const std::size_t eq = entry.find('=');
      // Splits at the first equals sign only, so "A=B=C" gives the name A and the value "B=C".
      variables[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
      at = end == std::string::npos ? dump.size() : end + 1;
    }
    return variables;
  }

  // bash's $0 and $# as the script saw them.
  std::vector<std::string> scriptArguments() const {
    std::vector<std::string> parts;
    std::stringstream dump(readFile(root_ / "argv.out"));
    // The dump is "$0", zero byte, "$#", zero byte. The last zero byte adds no empty part, so two
    // strings come back.
    for (std::string part; std::getline(dump, part, '\0');) parts.push_back(part);
    return parts;
  }

  void expectNoSecretInLogs() const {
    // A run may end before the logs folder is made, and then there is nothing to search. Otherwise
    // the loop covers each file in it, a rotated log included.
    if (!fs::exists(logs())) return;
    for (const auto& entry : fs::directory_iterator(logs())) {
      EXPECT_EQ(readFile(entry.path()).find(kSecret), std::string::npos) << entry.path();
    }
  }

  fs::path root_, home_, support_, script_;
  std::map<std::string, std::string> env_;
};

TEST_F(AgentLauncherTest, LoadsXmlEnvironmentAndRunsScriptWithBootstrapLogs) {
  const std::string label = "com.vorn.Vorn.backend";
  // Numbers, flags, lists, nested dictionaries and data are passed over without giving up the
  // file: LAST comes after them and must still be set.
  writeFile(environmentFile(label),
            xmlPlist(stringEntry("VORN_HTTP_TOKEN", kSecret) + stringEntry("PRESET", "from the file") +
                     stringEntry("GREETING", "grüß dich & <hallo>") + stringEntry("EMPTY", "") +
                     "<key>PORT</key><integer>47893</integer>\n<key>FLAG</key><true/>\n"
                     "<key>LIST</key><array><string>a</string></array>\n"
                     "<key>NESTED</key><dict><key>X</key><string>y</string></dict>\n"
                     "<key>BLOB</key><data>AAEC</data>\n" +
                     stringEntry("LAST", "still set")));
  // The same name is in the file with another value, and the file's value must win.
  env_["PRESET"] = "from the service manager";

  const Outcome result = run({script_.string(), label});
  EXPECT_EQ(result.status, 0);
  // Both streams were moved to the logs before the script ran, so nothing reaches the files the
  // launcher was started with.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");

  auto env = scriptEnvironment();
  EXPECT_EQ(env["VORN_HTTP_TOKEN"], kSecret);
  EXPECT_EQ(env["PRESET"], "from the file");
  EXPECT_EQ(env["GREETING"], "grüß dich & <hallo>");
  // Asked before the [] below, which would insert the missing name and make this check pass.
  EXPECT_TRUE(env.contains("EMPTY"));
  EXPECT_EQ(env["EMPTY"], "");
  EXPECT_EQ(env["LAST"], "still set");
  for (const char* ignored : {"PORT", "FLAG", "LIST", "NESTED", "BLOB", "X"}) {
    EXPECT_FALSE(env.contains(ignored)) << ignored;
  }
  // The label is for the launcher only; the script gets no arguments.
  EXPECT_EQ(scriptArguments(), (std::vector<std::string>{script_.string(), "0"}));

  EXPECT_EQ(readFile(logs() / "backend-bootstrap.log"), "agent out \n");
  EXPECT_EQ(readFile(logs() / "backend-bootstrap.err.log"), "agent err \n");
  EXPECT_EQ(modeOf(logs()), 0700u);
  EXPECT_EQ(modeOf(logs() / "backend-bootstrap.log"), 0600u);
  EXPECT_EQ(modeOf(logs() / "backend-bootstrap.err.log"), 0600u);
  expectNoSecretInLogs();
}

TEST_F(AgentLauncherTest, LoadsBinaryEnvironmentList) {
  plist_t dict = plist_new_dict();
  plist_dict_set_item(dict, "VORN_HTTP_PORT", plist_new_string("47893"));
  // A binary list stores text outside ASCII as UTF-16, so this value also checks the conversion
  // back to UTF-8.
  plist_dict_set_item(dict, "VORN_OWNER_TZ", plist_new_string("Europe/Zürich"));
  plist_dict_set_item(dict, "COUNT", plist_new_uint(7));
  writeFile(environmentFile("com.vorn.Vorn.whatsapp"), binaryPlist(dict));

  ASSERT_EQ(run({script_.string(), "com.vorn.Vorn.whatsapp"}).status, 0);
  auto env = scriptEnvironment();
  EXPECT_EQ(env["VORN_HTTP_PORT"], "47893");
  EXPECT_EQ(env["VORN_OWNER_TZ"], "Europe/Zürich");
  EXPECT_FALSE(env.contains("COUNT"));
  EXPECT_EQ(readFile(logs() / "whatsapp-bootstrap.log"), "agent out \n");
}

TEST_F(AgentLauncherTest, SupportFolderFollowsXdgDataHome) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    fs::path support;
  };
  const fs::path data = root_ / "data";
  // A relative path in either variable is not used. The last case sets XDG_DATA_HOME as well, so
  // its settings and logs stay in the temporary folder instead of the real home of whoever runs
  // the test.
  const std::vector<Case> cases = {
      {"XDG_DATA_HOME unset", {}, support_},
      {"XDG_DATA_HOME absolute", {{"XDG_DATA_HOME", data.string()}}, data / "Vorn"},
      {"XDG_DATA_HOME relative is ignored", {{"XDG_DATA_HOME", "data"}}, support_},
      {"relative HOME falls back to the password database",
       {{"HOME", "home"}, {"XDG_DATA_HOME", data.string()}},
       data / "Vorn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both candidate folders go, so the settings exist only in the expected place. A launcher that
    // looks in the other one finds no file and fails the status check.
    fs::remove_all(support_);
    fs::remove_all(data);
    const fs::path file = c.support / "agents" / "com.vorn.Vorn.backend.environment.plist";
    writeFile(file, xmlPlist(stringEntry("WHERE", c.name)));
    // Rebuilt for each case; otherwise XDG_DATA_HOME of one case would carry over into the next.
    env_ = {{"HOME", home_.string()}, {"PATH", "/usr/bin:/bin"}};
    for (const auto& [name, value] : c.env) env_[name] = value;

    ASSERT_EQ(run({script_.string(), "com.vorn.Vorn.backend"}).status, 0);
    EXPECT_EQ(scriptEnvironment()["WHERE"], c.name);
    EXPECT_EQ(readFile(c.support / "logs" / "backend-bootstrap.log"), "agent out \n");
  }
}

TEST_F(AgentLauncherTest, ChecksTheEnvironmentFileBeforeLoadingIt) {
  const std::string label = "com.vorn.Vorn.backend";
  const fs::path file = environmentFile(label);
  const std::string valid = xmlPlist(stringEntry("CHECK", "loaded") + stringEntry("VORN_HTTP_TOKEN", kSecret));
  const fs::path elsewhere = root_ / "elsewhere.plist";

  struct Case {
    const char* name;
    std::function<void()> make;
    bool accepted;
  };
  // Returns the step instead of taking it: the loop first clears the path and then calls make, so
  // no case sees the file of another.
  const auto write = [&](std::string bytes, mode_t mode = 0600) { return [=] { writeFile(file, bytes, mode); }; };
  const std::string body = stringEntry("CHECK", "loaded") + stringEntry("VORN_HTTP_TOKEN", kSecret);
  const std::string truncatedBinary = [&] {
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "VORN_HTTP_TOKEN", plist_new_string(kSecret.c_str()));
    const std::string whole = binaryPlist(dict);
    // A binary list ends in a trailer of 32 bytes that is needed to find its objects. Cutting 10
    // bytes leaves the trailer incomplete.
    return whole.substr(0, whole.size() - 10);
  }();
  // Write permission for group or others is what refuses a mode: 0644 & 022 is 0 and passes, while
  // 0620 & 022 is 020 and fails. The size may be up to and including 1048576 bytes but not 0. The
  // path itself must be a regular file, so even a link to a valid list is refused, and a FIFO must
  // not make the launcher hang.
  const std::vector<Case> cases = {
      {"mode 0600", write(valid, 0600), true},
      {"mode 0644", write(valid, 0644), true},
      {"mode 0400", write(valid, 0400), true},
      {"mode 0664", write(valid, 0664), false},
      {"mode 0646", write(valid, 0646), false},
      {"mode 0620", write(valid, 0620), false},
      {"mode 0602", write(valid, 0602), false},
      {"0 bytes", write(""), false},
      {"exactly 1 MiB", write(xmlPlistOfSize(body, kMiB)), true},
      {"1 MiB and 1 byte", write(xmlPlistOfSize(body, kMiB + 1)), false},
      {"1 byte", write("<"), false},
      {"not a property list", write("VORN_HTTP_TOKEN=" + kSecret + "\n"), false},
      {"truncated XML", write(valid.substr(0, valid.size() / 2)), false},
      {"truncated binary", write(truncatedBinary), false},
      {"array at the top", write(plistOf("<array><string>" + kSecret + "</string></array>")), false},
      {"string at the top", write(plistOf("<string>" + kSecret + "</string>")), false},
      {"missing", [] {}, false},
      {"symbolic link to a valid list",
       [&] {
         writeFile(elsewhere, valid);
         fs::create_symlink(elsewhere, file);
       },
       false},
      {"dangling symbolic link", [&] { fs::create_symlink(root_ / "nothing", file); }, false},
      {"directory", [&] { fs::create_directory(file); }, false},
      {"FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes a symbolic link without touching its target, and a folder as well as a file.
    fs::remove_all(file);
    fs::remove_all(logs());
    c.make();

    const Outcome result = run({script_.string(), label});
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    if (c.accepted) {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(scriptEnvironment()["CHECK"], "loaded");
    } else {
      // Each refusal looks the same from outside: status 78, no script, silent streams and one
      // line in the error log. That line arrives there because the logs are set up before the
      // settings are judged.
      EXPECT_EQ(result.status, 78);
      EXPECT_FALSE(scriptRan());
      EXPECT_EQ(readFile(logs() / "backend-bootstrap.err.log"), noSettings(label, file));
      EXPECT_EQ(readFile(logs() / "backend-bootstrap.log"), "");
    }
    expectNoSecretInLogs();
  }
}

TEST_F(AgentLauncherTest, RefusesEnvironmentFileOfAnotherOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  const fs::path file = environmentFile("com.vorn.Vorn.backend");
  writeFile(file, xmlPlist(stringEntry("CHECK", "loaded")));
  // Content and mode are the same as in accepted files, so only the owner can be the reason for
  // the refusal.
  ASSERT_EQ(chown(file.c_str(), 4242, 4242), 0);

  const Outcome result = run({script_.string(), "com.vorn.Vorn.backend"});
  EXPECT_EQ(result.status, 78);
  EXPECT_FALSE(scriptRan());
  EXPECT_EQ(readFile(logs() / "backend-bootstrap.err.log"), noSettings("com.vorn.Vorn.backend", file));
}

TEST_F(AgentLauncherTest, SkipsNamesAndValuesTooLongToPassOn) {
  // The limits lie between the pairs: 1 + 254 = 255 bytes of name pass and 256 do not; 8191 bytes
  // of value pass and 8192 do not.
  const std::string name255 = "N" + std::string(254, 'A');
  const std::string name256 = "M" + std::string(255, 'A');
  std::string twoByteValue8191, twoByteValue8192;
  // The letter takes two bytes in UTF-8: 4095 * 2 + 1 = 8191 fits and 4096 * 2 = 8192 does not. A
  // limit counted in characters would let both through.
  for (int i = 0; i < 4095; ++i) twoByteValue8191 += "é";
  twoByteValue8191 += "x";
  for (int i = 0; i < 4096; ++i) twoByteValue8192 += "é";
  writeFile(environmentFile("com.vorn.Vorn.backend"),
            xmlPlist(stringEntry(name255, "fits") + stringEntry(name256, "too long") +
                     stringEntry("VALUE_8191", std::string(8191, 'v')) +
                     stringEntry("VALUE_8192", std::string(8192, 'v')) + stringEntry("UTF8_8191", twoByteValue8191) +
                     stringEntry("UTF8_8192", twoByteValue8192) + stringEntry("", "empty name") +
                     stringEntry("A=B", "name with equals") + stringEntry("AFTER", "set")));

  ASSERT_EQ(run({script_.string(), "com.vorn.Vorn.backend"}).status, 0);
  auto env = scriptEnvironment();
  EXPECT_EQ(env[name255], "fits");
  EXPECT_FALSE(env.contains(name256));
  EXPECT_EQ(env["VALUE_8191"], std::string(8191, 'v'));
  EXPECT_FALSE(env.contains("VALUE_8192"));
  EXPECT_EQ(env["UTF8_8191"], twoByteValue8191);
  EXPECT_FALSE(env.contains("UTF8_8192"));
  // AFTER is the last entry in the file, so an entry that cannot be passed on is left out by
  // itself and does not end the loading.
  EXPECT_EQ(env["AFTER"], "set");
  for (const auto& [name, value] : env) {
    EXPECT_NE(value, "empty name") << name;
    EXPECT_NE(value, "name with equals") << name;
  }
}

TEST_F(AgentLauncherTest, RotatesOnlyANonEmptyErrorLog) {
  const std::string label = "com.vorn.Vorn.backend";
  writeFile(environmentFile(label), xmlPlist(stringEntry("CHECK", "loaded")));
  const fs::path out = logs() / "backend-bootstrap.log";
  const fs::path err = logs() / "backend-bootstrap.err.log";
  const fs::path previous = logs() / "backend-bootstrap.err.log.1";

  env_["RUN"] = "1";
  ASSERT_EQ(run({script_.string(), label}).status, 0);
  // Planted so that the second run has an older generation to replace. It finds "agent err 1" in
  // the error log, moves that over "oldest" and starts a new log. The output log has no older
  // generation and is simply overwritten.
  writeFile(previous, "oldest\n");
  env_["RUN"] = "2";
  ASSERT_EQ(run({script_.string(), label}).status, 0);
  EXPECT_EQ(readFile(previous), "agent err 1\n");
  EXPECT_EQ(readFile(err), "agent err 2\n");
  EXPECT_EQ(readFile(out), "agent out 2\n");

  // An empty error log is truncated in place and the older generation survives.
  writeFile(err, "");
  // Longer than the new line, so a log opened without truncation would show the rest of this text
  // behind it.
  writeFile(out, "stale output that is longer than the next run's\n");
  env_["RUN"] = "3";
  ASSERT_EQ(run({script_.string(), label}).status, 0);
  EXPECT_EQ(readFile(previous), "agent err 1\n");
  EXPECT_EQ(readFile(err), "agent err 3\n");
  EXPECT_EQ(readFile(out), "agent out 3\n");
}

TEST_F(AgentLauncherTest, DoesNotWriteThroughSymbolicLinksAtTheLogs) {
  const std::string label = "com.vorn.Vorn.backend";
  writeFile(environmentFile(label), xmlPlist(stringEntry("CHECK", "loaded")));
  const fs::path victim = root_ / "victim";
  writeFile(victim, "precious\n");
  fs::create_directories(logs());
  fs::create_symlink(victim, logs() / "backend-bootstrap.log");

  const Outcome first = run({script_.string(), label});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(readFile(victim), "precious\n");
  EXPECT_EQ(first.out, "agent out \n");  // stays on the stream it was given
  // The streams are handled separately: the refused output log does not keep the error log from
  // being used.
  EXPECT_EQ(readFile(logs() / "backend-bootstrap.err.log"), "agent err \n");

  // A link at the error log to an empty file is neither rotated nor followed.
  const fs::path emptyVictim = root_ / "empty-victim";
  // An empty log is not rotated, so this case is about opening the name. The third run uses a
  // non-empty target, where rotation could move the link.
  writeFile(emptyVictim, "");
  // The first run left a regular log here, which has to go before the link can take its name.
  fs::remove(logs() / "backend-bootstrap.err.log");
  fs::create_symlink(emptyVictim, logs() / "backend-bootstrap.err.log");
  const Outcome second = run({script_.string(), label});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err, "agent err \n");
  EXPECT_EQ(readFile(emptyVictim), "");

  // A link to a non-empty file is not rotated either: only a regular file is moved aside.
  fs::remove(logs() / "backend-bootstrap.err.log");
  fs::create_symlink(victim, logs() / "backend-bootstrap.err.log");
  const Outcome third = run({script_.string(), label});
  EXPECT_EQ(third.status, 0);
  EXPECT_EQ(third.err, "agent err \n");
  EXPECT_EQ(readFile(victim), "precious\n");
  EXPECT_TRUE(fs::is_symlink(logs() / "backend-bootstrap.err.log"));
  EXPECT_FALSE(fs::exists(logs() / "backend-bootstrap.err.log.1"));
}

TEST_F(AgentLauncherTest, LeavesAFifoOrFolderAtTheLogsInPlace) {
  const std::string label = "com.vorn.Vorn.backend";
  writeFile(environmentFile(label), xmlPlist(stringEntry("CHECK", "loaded")));
  const fs::path out = logs() / "backend-bootstrap.log";
  const fs::path err = logs() / "backend-bootstrap.err.log";
  const fs::path previous = logs() / "backend-bootstrap.err.log.1";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> still;
  };
  // still looks at the name itself through symlink_status. The folder holds another one, so a
  // launcher that emptied or replaced it would be noticed.
  const std::vector<Case> kinds = {
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0) << at; },
       [](const fs::path& at) { return fs::is_fifo(fs::symlink_status(at)); }},
      {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); },
       [](const fs::path& at) { return fs::is_directory(fs::symlink_status(at)) && fs::exists(at / "inside"); }},
  };
  for (const Case& kind : kinds) {
    for (const bool atErr : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (atErr ? " at the error log" : " at the output log"));
      // Two kinds at two names make four runs, and each starts from an empty logs folder so that
      // nothing from the run before counts as rotated.
      fs::remove_all(logs());
      fs::create_directories(logs());
      const fs::path taken = atErr ? err : out;
      kind.make(taken);

      // A run that blocked on the name would be stopped by the limit and fail.
      const Outcome result = finish(start(kQuickLauncher, {script_.string(), label}), std::chrono::seconds(10));
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(scriptEnvironment()["CHECK"], "loaded");
      EXPECT_TRUE(kind.still(taken));
      // Only a regular file is moved aside, so nothing may appear under the rotated name.
      EXPECT_FALSE(fs::exists(fs::symlink_status(previous)));
      // The stream of the taken name stays where it was, clean; the other goes to its log.
      EXPECT_EQ(atErr ? result.err : result.out, atErr ? "agent err \n" : "agent out \n");
      EXPECT_EQ(atErr ? result.out : result.err, "");
      EXPECT_EQ(readFile(atErr ? out : err), atErr ? "agent out \n" : "agent err \n");
    }
  }
}

TEST_F(AgentLauncherTest, LabelNamesTheLogsAndTheEnvironmentFile) {
  struct Case {
    std::string label, base;
  };
  // The logs are named after what follows the last dot, or the whole label if it has none;
  // "com.vorn." leaves an empty base and the log "-bootstrap.log". The settings file uses the
  // complete label. An empty label still counts as given: settings are loaded and logs are made.
  for (const Case& c : std::vector<Case>{{"com.vorn.Vorn.whatsapp", "whatsapp"},
                                         {"standalone", "standalone"},
                                         {"com.vorn.", ""},
                                         {"", ""}}) {
    SCOPED_TRACE("label '" + c.label + "'");
    fs::remove_all(logs());
    fs::remove_all(support_ / "agents");
    writeFile(support_ / "agents" / (c.label + ".environment.plist"), xmlPlist(stringEntry("LABEL", c.label)));

    ASSERT_EQ(run({script_.string(), c.label}).status, 0);
    EXPECT_EQ(scriptEnvironment()["LABEL"], c.label);
    EXPECT_EQ(readFile(logs() / (c.base + "-bootstrap.log")), "agent out \n");
    EXPECT_EQ(readFile(logs() / (c.base + "-bootstrap.err.log")), "agent err \n");
  }
}

TEST_F(AgentLauncherTest, FailsSilentlyWithStatusOne) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  // A slash or a leading dot in the label is refused, because the label becomes part of file names
  // and "../../escape" would lead out of the agents folder.
  const std::vector<Case> cases = {
      {"no script", {}},
      {"label with a slash", {script_.string(), "com.vorn/backend"}},
      {"label starting with a dot", {script_.string(), ".backend"}},
      {"label naming a parent folder", {script_.string(), "../../escape"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome result = run(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(scriptRan());
    // The refusal comes before anything is created, so not even the logs folder is there.
    EXPECT_FALSE(fs::exists(logs()));
  }
}

TEST_F(AgentLauncherTest, BareScriptNameRunsBesideTheResolvedLauncher) {
  const fs::path bin = root_ / "bin";
  const fs::path links = root_ / "links";
  fs::create_directories(bin);
  fs::create_directories(links);
  fs::copy_file(kQuickLauncher, bin / "agent-launcher");
  // The launcher is started through this link. A name without a slash is looked up beside the real
  // binary, in bin, so the decoy beside the link must not run.
  fs::create_symlink(bin / "agent-launcher", links / "agent-launcher");
  writeScript(bin / "run-agent.sh", "beside");
  writeScript(links / "run-agent.sh", "decoy");
  writeFile(environmentFile("com.vorn.Vorn.backend"), xmlPlist(stringEntry("CHECK", "loaded")));
  env_["HOME"] = "not/absolute";  // no home lookup without a label

  const Outcome result = finish(start((links / "agent-launcher").string(), {"run-agent.sh"}));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "beside out \n");
  EXPECT_EQ(result.err, "beside err \n");
  EXPECT_EQ(scriptArguments(), (std::vector<std::string>{(bin / "run-agent.sh").string(), "0"}));
  // Without a label the launcher loads no settings and opens no logs, although a settings file is
  // in place; the output therefore stays on the original streams.
  EXPECT_FALSE(scriptEnvironment().contains("CHECK"));
  EXPECT_FALSE(fs::exists(logs()));
}

TEST_F(AgentLauncherTest, ScriptWithASlashIsUsedAsGivenAndExtraArgumentsAreIgnored) {
  // start changes into work before it runs the launcher, so "sub/agent.sh" is found from there and
  // reaches the script unchanged as $0.
  writeScript(root_ / "work" / "sub" / "agent.sh", "relative");
  writeFile(environmentFile("com.vorn.Vorn.backend"), xmlPlist(stringEntry("CHECK", "loaded")));

  const Outcome result = run({"sub/agent.sh", "com.vorn.Vorn.backend", "--extra", "more"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(scriptArguments(), (std::vector<std::string>{"sub/agent.sh", "0"}));
  EXPECT_EQ(scriptEnvironment()["CHECK"], "loaded");
  EXPECT_EQ(readFile(logs() / "backend-bootstrap.log"), "relative out \n");
}

TEST_F(AgentLauncherTest, PathsMustStayBelow1024Bytes) {
  // Environment file path of 1023 bytes is used; one of 1024 bytes stops the start.
  const std::string labelStart = "com.vorn.";
  const std::size_t labelLength = 200;
  // The fixed part of the path is 26 bytes, so the support folder gets 1023 - 200 - 26 = 797
  // bytes, and the data folder above "/Vorn" 792.
  const std::size_t supportLength = 1023 - labelLength - std::string("/agents/.environment.plist").size();
  const fs::path data = folderOfLength(root_, supportLength - std::string("/Vorn").size());
  env_["XDG_DATA_HOME"] = data.string();
  for (std::size_t extra : {0u, 1u}) {
    SCOPED_TRACE("environment path of " + std::to_string(1023 + extra) + " bytes");
    // The second round makes the label one byte longer, which takes the path from 1023 to 1024
    // bytes and changes nothing else.
    const std::string label = labelStart + std::string(labelLength + extra - labelStart.size(), 'l');
    const fs::path file = data / "Vorn" / "agents" / (label + ".environment.plist");
    ASSERT_EQ(file.string().size(), 1023 + extra);
    writeFile(file, xmlPlist(stringEntry("CHECK", "loaded")));

    const Outcome result = run({script_.string(), label});
    EXPECT_EQ(result.err, "");
    if (extra == 0) {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(scriptEnvironment()["CHECK"], "loaded");
    } else {
      // The file exists and is valid, so this is not the status 78 of missing settings: a path
      // that is too long stops the launcher with status 1.
      EXPECT_EQ(result.status, 1);
      EXPECT_FALSE(scriptRan());
    }
  }

  // A bare script name beside the launcher: 1023 bytes runs, 1024 bytes stops the start.
  const fs::path bin = folderOfLength(root_ / "bin", 800);
  fs::copy_file(kQuickLauncher, bin / "agent-launcher");
  // The folder's 800 bytes and a slash make 801, so this name of 222 bytes ends at 1023. One more
  // letter reaches 1024. Both scripts exist, which leaves the length as the only difference.
  const std::string name(1023 - 801, 's');
  writeScript(bin / name);
  writeScript(bin / (name + "s"));
  const Outcome fits = finish(start((bin / "agent-launcher").string(), {name}));
  EXPECT_EQ(fits.status, 0);
  // Has to be asked before the next start, which deletes the record.
  EXPECT_TRUE(scriptRan());
  const Outcome tooLong = finish(start((bin / "agent-launcher").string(), {name + "s"}));
  EXPECT_EQ(tooLong.status, 1);
  EXPECT_FALSE(scriptRan());
}

TEST_F(AgentLauncherTest, LogsTakeOverClosedOutputStreams) {
  writeFile(environmentFile("com.vorn.Vorn.backend"), xmlPlist(stringEntry("CHECK", "loaded")));
  // The last argument closes descriptors 1 and 2. open hands out the lowest free number, so the
  // launcher's own files can land on them, and the logs must still end up on the right streams.
  const Outcome result = finish(start(kQuickLauncher, {script_.string(), "com.vorn.Vorn.backend"}, true));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile(logs() / "backend-bootstrap.log"), "agent out \n");
  EXPECT_EQ(readFile(logs() / "backend-bootstrap.err.log"), "agent err \n");
}

TEST_F(AgentLauncherTest, MissingSupportFolderLeavesTheStreamsAlone) {
  // The launcher must not create this folder. With nowhere to put logs, the message goes to the
  // error stream it was started with.
  fs::remove_all(support_);
  const fs::path file = environmentFile("com.vorn.Vorn.backend");
  const Outcome result = run({script_.string(), "com.vorn.Vorn.backend"});
  EXPECT_EQ(result.status, 78);
  EXPECT_EQ(result.err, noSettings("com.vorn.Vorn.backend", file));
  EXPECT_FALSE(fs::exists(support_));
}

TEST_F(AgentLauncherTest, InstalledLauncherPausesBeforeReportingMissingSettings) {
  const fs::path err = logs() / "whatsapp-bootstrap.err.log";
  const std::string message = noSettings("com.vorn.Vorn.whatsapp", environmentFile("com.vorn.Vorn.whatsapp"));
  // finish is not used here, since it would wait for the launcher to end, and this test has to
  // look at it while it is still running.
  const pid_t pid = start(kLauncher, {script_.string(), "com.vorn.Vorn.whatsapp"});
  // Wait for the message, then the process must still be in its pause.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Until the log exists readFile gives "", which differs from the message, so the loop goes on.
  // The deadline ends it if the message never comes.
  while (readFile(err) != message && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(readFile(err), message);
  int status = 0;
  // With WNOHANG waitpid returns 0 while the child is running and its pid once it has ended, so 0
  // shows that the launcher has not left after its message.
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "exited without pausing";
  kill(pid, SIGKILL);
  // Collects the killed process. That it ended by a signal confirms it was still in its pause when
  // the kill reached it.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
}

}  // namespace
