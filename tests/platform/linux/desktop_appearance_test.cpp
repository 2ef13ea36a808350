#include "platform/linux/desktop_appearance.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/testing/manual_executor.h"
#include "support/dbus_test_bus.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// A fake desktop portal: Settings.Read from a table (the old portals' variant in a variant on
// request) and SettingChanged on request.
class FakePortal : public testing::FakeBusService {
 public:
  using Value = std::variant<bool, double, std::string>;
  using Key = std::pair<std::string, std::string>;

  explicit FakePortal(const std::string& address) : testing::FakeBusService(address) {
    if (!started()) return;
    static const sd_bus_vtable table[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Read", "ss", "v", &FakePortal::onRead, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_SIGNAL("SettingChanged", "ssv", 0),
        SD_BUS_VTABLE_END,
    };
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                             table, this);
    serve("org.freedesktop.portal.Desktop", mutex_, [this] {
      if (malformed_) {
        sd_bus_emit_signal(bus_, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                           "SettingChanged", "i", 7);
        malformed_ = false;
      }
      for (auto& [key, value] : pending_) emit(key, value);
      pending_.clear();
    });
  }
  ~FakePortal() {
    stopServing();
  }

  void set(Key key, Value value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
  }
  // Stores the value and announces it.
  void change(Key key, Value value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    pending_.emplace_back(key, value);
  }
  void nestReplies() { nested_ = true; }
  // A SettingChanged with a body of another shape.
  void changeMalformed() {
    std::lock_guard lock(mutex_);
    malformed_ = true;
  }

 private:
  static int appendValue(sd_bus_message* m, const Value& value) {
    if (auto* b = std::get_if<bool>(&value)) return sd_bus_message_append(m, "v", "b", static_cast<int>(*b));
    if (auto* d = std::get_if<double>(&value)) return sd_bus_message_append(m, "v", "d", *d);
    return sd_bus_message_append(m, "v", "s", std::get<std::string>(value).c_str());
  }
  void emit(const Key& key, const Value& value) {
    sd_bus_message* m = nullptr;
    sd_bus_message_new_signal(bus_, &m, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                              "SettingChanged");
    sd_bus_message_append(m, "ss", key.first.c_str(), key.second.c_str());
    appendValue(m, value);
    sd_bus_send(bus_, m, nullptr);
    sd_bus_message_unref(m);
  }
  static int onRead(sd_bus_message* call, void* userdata, sd_bus_error* error) {
    auto* self = static_cast<FakePortal*>(userdata);
    const char* ns = nullptr;
    const char* key = nullptr;
    if (sd_bus_message_read(call, "ss", &ns, &key) < 0) return -EINVAL;
    auto it = self->values_.find({ns, key});
    if (it == self->values_.end()) {
      sd_bus_error_set_const(error, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
      return -ENOENT;
    }
    sd_bus_message* reply = nullptr;
    sd_bus_message_new_method_return(call, &reply);
    if (self->nested_) sd_bus_message_open_container(reply, 'v', "v");
    appendValue(reply, it->second);
    if (self->nested_) sd_bus_message_close_container(reply);
    int r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
  }

  std::atomic<bool> nested_{false};
  bool malformed_ = false;
  std::mutex mutex_;  // the table and the pending signals; the bus thread holds it while it works
  std::map<Key, Value> values_;
  std::vector<std::pair<Key, Value>> pending_;
};

const FakePortal::Key kAnimations{"org.gnome.desktop.interface", "enable-animations"};
const FakePortal::Key kOverlay{"org.gnome.desktop.interface", "overlay-scrolling"};
const FakePortal::Key kContrast{"org.gnome.desktop.a11y.interface", "high-contrast"};
const FakePortal::Key kFactor{"org.kde.kdeglobals.KDE", "AnimationDurationFactor"};

DesktopAppearance settings(std::optional<bool> animations, std::optional<bool> contrast = std::nullopt,
                           std::optional<bool> overlay = std::nullopt, std::optional<double> factor = std::nullopt) {
  DesktopAppearance a;
  a.enableAnimations = animations;
  a.highContrast = contrast;
  a.overlayScrolling = overlay;
  a.animationFactor = factor;
  return a;
}

template <class F>
bool eventually(ManualExecutor& executor, F condition) {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    if (condition()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return condition();
}

struct PortalFixture : ::testing::Test {
  void SetUp() override {
    if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
    portal = std::make_unique<FakePortal>(daemon.address());
    ASSERT_TRUE(portal->ready());
  }
  vorn::testing::DbusTestBus daemon;
  std::unique_ptr<FakePortal> portal;
  ManualExecutor executor;
};

TEST_F(PortalFixture, ReadsEachKeyAndLeavesMissingOnesAbsent) {
  portal->set(kAnimations, false);
  portal->set(kContrast, true);
  portal->set(kFactor, 0.5);
  portal->set(kOverlay, std::string("yes"));  // wrong type: absent
  auto connection = SdBusConnection::openAddress(daemon.address());
  ASSERT_TRUE(connection);
  DesktopAppearance expected = settings(false, true, std::nullopt, 0.5);
  std::optional<DesktopAppearance> read;
  connection->post([&](sd_bus* bus) { read = readDesktopAppearance(bus); });
  ASSERT_TRUE(eventually(executor, [&] { return read.has_value(); }));
  EXPECT_EQ(*read, expected);

  // Older portals wrap the value in a second variant.
  portal->nestReplies();
  read.reset();
  connection->post([&](sd_bus* bus) { read = readDesktopAppearance(bus); });
  ASSERT_TRUE(eventually(executor, [&] { return read.has_value(); }));
  EXPECT_EQ(*read, expected);
}

TEST_F(PortalFixture, FollowsSettingChangedForTheFollowedKeysOnly) {
  portal->set(kAnimations, true);
  DesktopAppearanceWatch watch(SdBusConnection::openAddress(daemon.address()), executor.core(),
                               settings(true));
  std::vector<DesktopAppearance> seen;
  Connection c = watch.changed().connect([&](const DesktopAppearance& a) { seen.push_back(a); });
  watch.start();
  watch.start();

  // The read after subscribing finds nothing new: no change is announced.
  portal->change(kAnimations, false);
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 1; }));
  EXPECT_EQ(seen[0].enableAnimations, false);

  portal->change({"org.gnome.desktop.interface", "gtk-theme"}, std::string("Adwaita"));  // not followed
  portal->change(kAnimations, false);                                                    // no change
  portal->change(kFactor, 0.0);
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 2; }));
  EXPECT_EQ(seen[1], settings(false, std::nullopt, std::nullopt, 0.0));

  portal->change(kContrast, true);
  portal->change(kOverlay, false);
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 4; }));
  EXPECT_EQ(watch.current(), settings(false, true, false, 0.0));

  // A value of another type clears the key rather than keeping a stale one.
  portal->change(kContrast, std::string("on"));
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 5; }));
  EXPECT_FALSE(watch.current().highContrast.has_value());

  // A message of another shape is passed over; the next one still counts.
  portal->changeMalformed();
  portal->change(kAnimations, true);
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 6; }));
  EXPECT_EQ(watch.current().enableAnimations, true);
}

TEST_F(PortalFixture, ChangesMadeBeforeStartArriveWithTheRead) {
  portal->set(kAnimations, false);
  portal->set(kFactor, 1.0);
  DesktopAppearanceWatch watch(SdBusConnection::openAddress(daemon.address()), executor.core(), {});
  std::vector<DesktopAppearance> seen;
  Connection c = watch.changed().connect([&](const DesktopAppearance& a) { seen.push_back(a); });
  watch.start();
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 1; }));
  EXPECT_EQ(seen[0], settings(false, std::nullopt, std::nullopt, 1.0));
}

TEST(DesktopAppearanceWatchTest, WithoutABusNothingChanges) {
  ManualExecutor executor;
  DesktopAppearance initial = settings(false);
  DesktopAppearanceWatch watch(nullptr, executor.core(), initial);
  int calls = 0;
  Connection c = watch.changed().connect([&](const DesktopAppearance&) { ++calls; });
  watch.start();
  executor.runUntilIdle();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(watch.current(), initial);
}

TEST(DesktopAppearanceWatchTest, GoneBeforeTheBusAnswersIsNotCalled) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  FakePortal portal(daemon.address());
  ASSERT_TRUE(portal.ready());
  portal.set(kAnimations, false);
  ManualExecutor executor;
  auto connection = SdBusConnection::openAddress(daemon.address());
  {
    DesktopAppearanceWatch watch(connection, executor.core(), {});
    watch.start();
  }
  // Let the read finish and its answer reach the executor after the watch went.
  std::atomic<bool> flushed{false};
  connection->post([&](sd_bus*) { flushed = true; });
  ASSERT_TRUE(eventually(executor, [&] { return flushed.load(); }));
  executor.runUntilIdle();
}

}  // namespace
}  // namespace vorn::platform
