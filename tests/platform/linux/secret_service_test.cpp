// The keyring store and the token's resolution against a real Secret Service: gnome-keyring on a
// private session bus (dbus-run-session), with a login keyring made and unlocked for the test.
// Each case runs in its own process (CASE_APART), so each gets a fresh daemon and bus.

#include "platform/linux/secret_store_libsecret.h"

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "client/local_api_credential.h"

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;

// Taken from the credential class itself, so the direct lookups below search under the same
// attributes the application uses.
constexpr std::string_view kService = client::LocalAPICredential::service;
constexpr std::string_view kAccount = client::LocalAPICredential::account;
constexpr std::string_view kLabel = client::LocalAPICredential::label;
// Far above what any call takes here, so a loaded machine does not flake the bounds.
constexpr std::chrono::milliseconds kCallTimeout = std::chrono::seconds(60);
constexpr const char* kPassword = "vorn-test-login";

// gnome-keyring-daemon (secrets only) on its own bus, its keyrings in a temporary folder. The
// login keyring is created and unlocked with a password given on standard input, as a desktop
// session does at login; the store under test never unlocks anything itself.
class SecretServiceSandbox {
 public:
  // Each failure leaves a text in reason_ and returns early; an empty reason_ at the end means
  // ready. The destructor runs after an early return too, so it checks the pid, the bus and the
  // folder before releasing them.
  SecretServiceSandbox() {
    if (::access("/usr/bin/gnome-keyring-daemon", X_OK) != 0 || ::access("/usr/bin/dbus-run-session", X_OK) != 0) {
      // SetUp looks for the words "not installed" in this text to skip instead of fail, so
      // rewording it changes the outcome on machines without the programs.
      reason_ = "gnome-keyring-daemon or dbus-run-session is not installed (scripts/bootstrap.sh installs them)";
      return;
    }
    // mkdtemp replaces the six X characters in place, so pattern holds the real path afterwards.
    // It is copied to folder_ only on success, which keeps the destructor from deleting a folder
    // that was not made here.
    std::string pattern = (fs::temp_directory_path() / "vorn-keyring-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      reason_ = "no temporary folder";
      return;
    }
    folder_ = pattern;
    fs::create_directories(folder_ / "data");
    fs::create_directories(folder_ / "run");
    // The runtime directory must be accessible to its owner alone, as the XDG base directory rules
    // demand.
    fs::permissions(folder_ / "run", fs::perms::owner_all);
    int password[2];
    int address[2];
    // Close-on-exec keeps the original pipe ends out of the started programs, which get only the
    // copies on descriptors 0 and 3. A stray copy of a write end would keep the reader from seeing
    // the end of the data.
    if (::pipe2(password, O_CLOEXEC) != 0 || ::pipe2(address, O_CLOEXEC) != 0) {
      reason_ = "no pipes";
      return;
    }
    pid_ = ::fork();
    // The child leads its own process group, so that one signal to the group reaches the shell,
    // the bus and the keyring daemon. The password end goes to standard input first, because
    // descriptor 3, overwritten next, may be that very end. The shell writes the bus address to
    // descriptor 3, closes it and becomes the keyring daemon, which then reads the password from
    // the inherited standard input. If the exec fails, _exit leaves without running the test
    // process's exit handlers.
    if (pid_ == 0) {
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::dup2(password[0], STDIN_FILENO);
      ::dup2(address[1], 3);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      ::setenv("HOME", folder_.c_str(), 1);
      ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", (folder_ / "run").c_str(), 1);
      ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
      ::unsetenv("GNOME_KEYRING_CONTROL");
      ::execl("/usr/bin/dbus-run-session", "dbus-run-session", "--", "/bin/sh", "-c",
              "printf '%s\\n' \"$DBUS_SESSION_BUS_ADDRESS\" >&3; exec 3>&-; "
              "exec gnome-keyring-daemon --foreground --components=secrets --unlock",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(password[0]);
    ::close(address[1]);
    // The few bytes fit in the pipe's buffer, so this does not wait for the daemon to read.
    // Closing the end afterwards marks the password as complete.
    [[maybe_unused]] auto written = ::write(password[1], kPassword, std::strlen(kPassword));
    ::close(password[1]);
    // The parent has closed its own write end by now, so a child that dies before printing shows
    // up as end of file and an empty address, not as a full wait.
    address_ = readLine(address[0]);
    ::close(address[0]);
    if (address_.empty()) {
      reason_ = "dbus-run-session did not start";
      return;
    }
    // libsecret and GDBus read the process's environment; the bus is this process's session bus.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    // This is GLib's shared session connection, opened from the variable just set. An address set
    // after the first call in a process would not move it, hence one sandbox per process.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) {
      reason_ = "the private bus did not answer";
      return;
    }
    // The bus goes away with the sandbox, before the process ends.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    bus_ = bus;
    if (!waitForSecrets()) reason_ = "gnome-keyring-daemon did not take org.freedesktop.secrets";
  }

  // The negative pid signals the whole group. The folder goes last, once the direct child has been
  // reaped, and the error code overload keeps a failed removal from throwing out of a destructor.
  ~SecretServiceSandbox() {
    if (pid_ > 0) {
      ::kill(-pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (bus_) g_object_unref(bus_);
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  // A copy would signal the same process group, release the same bus and remove the same folder a
  // second time.
  SecretServiceSandbox(const SecretServiceSandbox&) = delete;
  SecretServiceSandbox& operator=(const SecretServiceSandbox&) = delete;

  bool ready() const { return reason_.empty(); }
  const std::string& reason() const { return reason_; }

 private:
  // Returns the text before the first newline. End of file, a read error or the 60-second deadline
  // gives an empty string even if part of a line had arrived, so a truncated address is never
  // used.
  static std::string readLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd entry{fd, POLLIN, 0};
      // Waiting in slices of 100 ms brings the loop back to its deadline check even when the child
      // stays silent. An interrupted poll is retried the same way.
      if (::poll(&entry, 1, 100) <= 0) continue;
      char c = 0;
      if (::read(fd, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return {};
  }

  // The bus can answer before the keyring daemon has claimed its name. NameHasOwner asks the bus
  // daemon only and does not start a service, so the answer is about the daemon launched here. A
  // failed call counts as not yet owned and is tried again.
  bool waitForSecrets() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      GVariant* reply =
          g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"),
                                      G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      // The "b" format writes a gboolean, which is an int in size; a C++ bool here would be
      // written past its end.
      gboolean owned = FALSE;
      if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
      }
      if (owned) return true;
      ::usleep(20000);
    }
    return false;
  }

  fs::path folder_;
  pid_t pid_ = -1;
  std::string address_;
  // Holds the reference returned by g_bus_get_sync, released in the destructor; null if the
  // sandbox failed before connecting.
  GDBusConnection* bus_ = nullptr;
  std::string reason_;
};

const SecretSchema* schema() {
  // Static because callers keep only the pointer. Without a flag to ignore the schema name,
  // searches match it as well as the attributes, so an item stored under another schema name would
  // not be found. The null name ends the attribute list.
  static const SecretSchema value = {"com.vorn.Secret",
                                     SECRET_SCHEMA_NONE,
                                     {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                     0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &value;
}

// Runs `use` on the item under exactly these attributes, found past the store under test.
template <class F>
auto withItem(std::string_view service, std::string_view account, F use) -> decltype(use(nullptr)) {
  // The C interface needs null-terminated text, which a string_view does not promise, so both are
  // copied.
  std::string s(service), a(account);
  GHashTable* attributes = secret_attributes_build(schema(), "service", s.c_str(), "account", a.c_str(), nullptr);
  SecretService* secrets = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
  // Without the flag for all matches the search gives one item at most. Secrets are loaded along
  // with it, since lookUp reads them from the item, and no unlocking is requested.
  GList* items = secrets ? secret_service_search_sync(secrets, schema(), attributes, SECRET_SEARCH_LOAD_SECRETS,
                                                      nullptr, nullptr)
                         : nullptr;
  // The function is called with null when the service or the item is absent, so each one passed in
  // must handle that. The item is released right after, so the result must own its data.
  auto result = use(items ? static_cast<SecretItem*>(items->data) : nullptr);
  g_list_free_full(items, g_object_unref);
  if (secrets) g_object_unref(secrets);
  g_hash_table_unref(attributes);
  return result;
}

std::optional<std::string> lookUp(std::string_view service, std::string_view account) {
  return withItem(service, account, [](SecretItem* item) -> std::optional<std::string> {
    SecretValue* value = item ? secret_item_get_secret(item) : nullptr;
    if (!value) return std::nullopt;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    std::optional<std::string> found;
    // Copied by length, not up to a zero byte, and before the value that owns the bytes is
    // released.
    if (bytes) found = std::string(bytes, length);
    secret_value_unref(value);
    return found;
  });
}

std::optional<std::string> labelOf(std::string_view service, std::string_view account) {
  return withItem(service, account, [](SecretItem* item) -> std::optional<std::string> {
    gchar* text = item ? secret_item_get_label(item) : nullptr;
    if (!text) return std::nullopt;
    std::string label(text);
    g_free(text);
    return label;
  });
}

// False both when there is no such item and when the deletion fails.
bool erase(std::string_view service, std::string_view account) {
  return withItem(service, account,
                  [](SecretItem* item) { return item && secret_item_delete_sync(item, nullptr, nullptr); });
}

// The default collection, read afresh from the service.
std::optional<bool> defaultCollectionLocked() {
  SecretService* secrets = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
  // An empty result means the state is unknown: no service, no default collection or no cached
  // property. Comparing it with true therefore fails in those cases as well as for an unlocked
  // keyring.
  if (!secrets) return std::nullopt;
  SecretCollection* collection = secret_collection_for_alias_sync(secrets, SECRET_COLLECTION_DEFAULT,
                                                                  SECRET_COLLECTION_NONE, nullptr, nullptr);
  g_object_unref(secrets);
  if (!collection) return std::nullopt;
  GVariant* locked = g_dbus_proxy_get_cached_property(G_DBUS_PROXY(collection), "Locked");
  std::optional<bool> result;
  if (locked) {
    result = g_variant_get_boolean(locked);
    g_variant_unref(locked);
  }
  g_object_unref(collection);
  return result;
}

bool lockDefaultCollection() {
  SecretService* secrets = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
  if (!secrets) return false;
  SecretCollection* collection = secret_collection_for_alias_sync(secrets, SECRET_COLLECTION_DEFAULT,
                                                                  SECRET_COLLECTION_NONE, nullptr, nullptr);
  bool locked = false;
  if (collection) {
    GList* objects = g_list_append(nullptr, collection);
    // The call returns how many objects it locked, so exactly 1 means this collection. Freeing the
    // list releases only its nodes; the collection's own reference is dropped separately.
    locked = secret_service_lock_sync(secrets, objects, nullptr, nullptr, nullptr) == 1;
    g_list_free(objects);
    g_object_unref(collection);
  }
  g_object_unref(secrets);
  return locked;
}

struct SecretServiceTest : ::testing::Test {
  void SetUp() override {
    // Built before the test body creates a store, so the store finds the private bus address
    // already in the environment.
    sandbox = std::make_unique<SecretServiceSandbox>();
    if (!sandbox->ready()) {
      // Missing programs skip the case; any other reason means the sandbox itself broke, and that
      // must show as a failure.
      if (sandbox->reason().find("not installed") != std::string::npos) GTEST_SKIP() << sandbox->reason();
      FAIL() << sandbox->reason();
    }
  }
  void TearDown() override {
    // libsecret keeps a shared service object tied to the bus, so it is let go before the sandbox
    // takes the bus down.
    secret_service_disconnect();
    sandbox.reset();
  }
  std::unique_ptr<SecretServiceSandbox> sandbox;
};

TEST_F(SecretServiceTest, StoresFindsAndDeletesTheToken) {
  LibsecretSecretStore store(processEnvironment(), kCallTimeout);
  EXPECT_EQ(store.find(kService, kAccount), std::nullopt);

  EXPECT_EQ(store.add(kService, kAccount, kLabel, "token-one"), SecretAddResult::stored);
  // Stored under exactly the two attributes and the label, and found again.
  EXPECT_EQ(lookUp(kService, kAccount), "token-one");
  EXPECT_EQ(labelOf(kService, kAccount), std::string(kLabel));
  EXPECT_EQ(store.find(kService, kAccount), "token-one");
  // An add for an existing pair changes nothing: the second token is turned down and the first is
  // still read back.
  EXPECT_EQ(store.add(kService, kAccount, kLabel, "token-two"), SecretAddResult::alreadyThere);
  EXPECT_EQ(store.find(kService, kAccount), "token-one");

  // Another account of the same service is another item.
  EXPECT_EQ(store.find(kService, "other-account"), std::nullopt);
  EXPECT_EQ(store.add(kService, "other-account", kLabel, "other"), SecretAddResult::stored);
  EXPECT_EQ(store.find(kService, "other-account"), "other");
  EXPECT_EQ(store.find(kService, kAccount), "token-one");

  ASSERT_TRUE(erase(kService, kAccount));
  EXPECT_EQ(store.find(kService, kAccount), std::nullopt);
  EXPECT_EQ(store.find(kService, "other-account"), "other");
  // After the deletion the same attributes are free again, so this add gives stored where the
  // earlier one gave alreadyThere.
  EXPECT_EQ(store.add(kService, kAccount, kLabel, "token-three"), SecretAddResult::stored);
  EXPECT_EQ(store.find(kService, kAccount), "token-three");
}

TEST_F(SecretServiceTest, TheTokenMadeAtTheFirstLaunchIsReadAtTheNext) {
  auto store = std::make_shared<LibsecretSecretStore>(processEnvironment(), kCallTimeout);
  auto sources = [&] {
    // The environment is empty and the second source yields nothing, which leaves the keyring as
    // the only source that can hold a token.
    return client::CredentialSources{fixedEnvironment({}), [] { return std::nullopt; }, store};
  };
  client::LocalAPICredential first(sources());
  const std::string made = first.current();
  EXPECT_EQ(made.size(), 43u);
  EXPECT_EQ(lookUp(kService, kAccount), made);

  // A second credential object stands for the next launch. It shares only the store with the
  // first, so an equal token must have come through the keyring.
  client::LocalAPICredential next(sources());
  EXPECT_EQ(next.current(), made);
  EXPECT_EQ(next.reread(), made);
}

TEST_F(SecretServiceTest, ALockedKeyringIsNeitherReadNorUnlocked) {
  LibsecretSecretStore store(processEnvironment(), kCallTimeout);
  ASSERT_EQ(store.add(kService, kAccount, kLabel, "token-one"), SecretAddResult::stored);
  ASSERT_TRUE(lockDefaultCollection());
  // Confirms the lock really holds; otherwise the empty find below could have another cause.
  ASSERT_EQ(defaultCollectionLocked(), true);

  const auto start = std::chrono::steady_clock::now();
  // A locked item looks the same as an absent one to find(), while add() answers refused instead
  // of waiting for an unlock.
  EXPECT_EQ(store.find(kService, kAccount), std::nullopt);
  EXPECT_EQ(store.add(kService, "other-account", kLabel, "other"), SecretAddResult::refused);
  // Both calls together must take less than 30 s, half of the 60 s limit, so a single call that
  // waited out its timeout would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, kCallTimeout / 2);  // no prompt was waited for
  EXPECT_EQ(defaultCollectionLocked(), true);
}

}  // namespace
}  // namespace vorn::platform
