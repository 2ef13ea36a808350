#pragma once
// The settings screens as the layer host makes them: the panel world of the graph builder on the
// sample service, not started, with the settings entry over its root model, on the design kit's
// manual executor and clock.

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "client/vorn_client_error.h"
#include "ui/support/panel_world.h"
#include "surfaces/settings/settings_stores.h"
#include "ui/settings/settings_entry.h"

namespace vorn::ui::testing {

// The sample service, counting the requests it was sent ("GET /profile"). A failure scripted
// for a request ("POST /feedback") answers its next one instead of the service, after its delay
// on the clock.
class CountingClient final : public client::APIClient {
 public:
  CountingClient(client::APIClient& inner, VornClock& clock) : inner_(inner), clock_(clock) {}
  Task<std::string> send(client::APIRequest request) override {
    const auto key = std::string(client::rawValue(request.method)) + " " + request.path;
    ++counts_[key];
    if (auto it = failures_.find(key); it != failures_.end() && !it->second.empty()) {
      auto failure = std::move(it->second.front());
      it->second.pop_front();
      return failAfter(clock_, std::move(failure));
    }
    return inner_.send(std::move(request));
  }
  void fail(const std::string& key, client::VornClientError error,
            std::chrono::nanoseconds after = std::chrono::nanoseconds(0)) {
    failures_[key].push_back({std::move(error), after});
  }
  Receiver<std::string> lines(client::APIRequest request) override { return inner_.lines(std::move(request)); }
  int countStarting(const std::string& prefix) const {
    int n = 0;
    for (const auto& [key, count] : counts_) {
      if (key.starts_with(prefix)) n += count;
    }
    return n;
  }
  int count(const std::string& key) const {
    auto it = counts_.find(key);
    return it == counts_.end() ? 0 : it->second;
  }

 private:
  struct Failure {
    client::VornClientError error;
    std::chrono::nanoseconds after;
  };
  static Task<std::string> failAfter(VornClock& clock, Failure failure) {
    if (failure.after.count() > 0) co_await clock.sleep(failure.after);
    throw failure.error;
    co_return std::string();
  }

  client::APIClient& inner_;
  VornClock& clock_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::deque<Failure>> failures_;
};

struct SettingsTestRoot : PanelWorld {
  SettingsTestRoot()
      : PanelWorld(Options{.client = [](demo::DemoClient& sample, VornClock& clock) -> std::shared_ptr<client::APIClient> {
                             return std::make_shared<CountingClient>(sample, clock);
                           },
                           .start = false}) {}

  CountingClient& client = static_cast<CountingClient&>(*service);
  surfaces::settings::SettingsStores stores = surfaces::settings::SettingsStores::of(*model);
  SettingsEntry& entry = graph->settings();

  // Runs until nothing is posted (timers do not count).
  void settle() { drain(); }
  // Runs until done() holds, letting the pool finish its work (screenshots are combined there).
  template <class Done>
  bool settleUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      settle();
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Loads the stores the screens read, as the panel's start would.
  void load() {
    auto a = spawn(executor, stores.settings->reloader().run());
    auto b = spawn(executor, stores.connections->reloader().run());
    auto c = spawn(executor, stores.accounts->reloader().run());
    auto d = spawn(executor, stores.learned->refresh());
    settle();
  }
  // The feedback layer on top, and its view model for page.
  FeedbackSheetViewModel* openFeedback(QObject* page) {
    stores.navigator->show(state::Layer::feedback());
    return entry.feedbackFor(page);
  }
  // Writes `count` small screenshots of distinct colours into dir and picks them all in
  // feedback's picker; false when one could not be written or the picker did not open.
  bool attachShots(FeedbackSheetViewModel& feedback, const QTemporaryDir& dir, int count, int colourStep) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
      QImage image(64, 48, QImage::Format_RGB32);
      image.fill(QColor(colourStep * i, 90, 160));
      const QString path = dir.filePath(QStringLiteral("shot%1.png").arg(i));
      if (!image.save(path)) return false;
      paths.push_back(path.toStdString());
    }
    feedback.pick();
    if (!picker.open()) return false;
    picker.choose(paths);
    return true;
  }
};

}  // namespace vorn::ui::testing
