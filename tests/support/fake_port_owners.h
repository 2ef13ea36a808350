/*
 * Simulates processes holding a port, without real processes or sockets. FakePortOwners lists the
 * FakeProcess objects that are not gone yet, and a signal sent to one may make it gone, so the
 * next listing leaves it out. The test keeps the shared pointers and can still read the signals of
 * an ended process.
 */
#pragma once
// Scripted port owners: processes that end on the signals the test says they obey.

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "platform/port_owners.h"

namespace vorn::testing {

class FakeProcess final : public platform::HeldProcess {
 public:
  FakeProcess(int pid, bool obeysTerm) : pid_(pid), obeysTerm_(obeysTerm) {}
  int pid() const override { return pid_; }
  bool gone() const override { return gone_; }
  // A process already gone returns false and records nothing. SIGKILL ends any process, SIGTERM
  // just an obedient one; other signals are recorded without effect.
  bool signal(int signal) override {
    if (gone_) return false;
    signals.push_back(signal);
    if (signal == SIGKILL || (signal == SIGTERM && obeysTerm_)) gone_ = true;
    return true;
  }
  // Ends the process without a signal, as if it had exited by itself.
  void end() { gone_ = true; }
  std::vector<int> signals;

 private:
  int pid_;
  bool obeysTerm_;
  bool gone_ = false;
};

class FakePortOwners final : public platform::PortOwners {
 public:
  std::vector<std::shared_ptr<FakeProcess>> processes;
  int listings = 0;
  bool available() const override { return true; }
  // The port is ignored: each live process counts as a listener on whatever port is asked for.
  std::vector<std::shared_ptr<platform::HeldProcess>> listeners(int) override {
    ++listings;
    std::vector<std::shared_ptr<platform::HeldProcess>> out;
    for (auto& p : processes)
      if (!p->gone()) out.push_back(p);
    return out;
  }
  // Same test as listeners(), but leaves `listings` untouched, so a test can check without
  // disturbing the count.
  bool occupied() const {
    for (auto& p : processes)
      if (!p->gone()) return true;
    return false;
  }
};

}  // namespace vorn::testing
