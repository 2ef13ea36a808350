#pragma once
// WhatsAppLinkModel: the QR linking of one WhatsApp number. start() asks the service for a code,
// then polls status and code every pollInterval seconds into one observed state.
//
//   WhatsAppLinkModel link(client, clock, executor, std::nullopt /* default number */);
//   co_await link.start();
//   link.apply("connecting", std::nullopt);   // a stream event: status, no code information
//   auto c = link.state.observe([](const WhatsAppLinkState& s) { ... });
//
// Every start() raises the generation; work of an older run stops without touching the state.
// Main executor only.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "client/api_client.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"

namespace vorn::state {

struct WhatsAppLinkState {
  enum class Kind { showing, failed, idle, preparing, linking, linked, expired };
  Kind kind = Kind::idle;
  std::string text;  // showing: the code; failed: the message

  static WhatsAppLinkState showing(std::string qr) { return {Kind::showing, std::move(qr)}; }
  static WhatsAppLinkState failed(std::string message) { return {Kind::failed, std::move(message)}; }
  static WhatsAppLinkState of(Kind kind) { return {kind, {}}; }
  bool operator==(const WhatsAppLinkState&) const = default;
};

class WhatsAppLinkModel {
 public:
  static constexpr std::string_view prepareFailed = "Couldn't prepare a code. Try again.";

  WhatsAppLinkModel(client::APIClient& client, VornClock& clock, Executor& mainExecutor,
                    std::optional<std::string> accountId, double pollInterval = 2.0, double codeTimeout = 30.0);
  ~WhatsAppLinkModel();
  WhatsAppLinkModel(const WhatsAppLinkModel&) = delete;
  WhatsAppLinkModel& operator=(const WhatsAppLinkModel&) = delete;

  Observable<WhatsAppLinkState> state;

  Task<void> start();
  Task<void> poll();
  // qr: nullopt = no code information; "" or blanks = no code; else the code.
  void apply(const std::optional<std::string>& status, const std::optional<std::string>& qr);
  Task<void> connectionsChanged();
  // Cancels and drops the poll loop.
  void stopPolling();
  // Ends the attempt: drops the poll loop, makes a start or poll in flight write nothing, and
  // moves preparing, showing and linking to expired.
  void stop();

  bool polling() const { return static_cast<bool>(pollTask_); }
  const std::optional<std::string>& accountId() const { return accountId_; }
  std::int64_t generation() const { return generation_; }

  static bool isLinkedWord(std::string_view status);
  static bool isLinkingWord(std::string_view status);

 private:
  Task<void> startPass();
  Task<void> pollPass();
  Task<void> connectionsPass();
  Task<void> loop(std::int64_t generation);
  client::QueryMap query() const;

  client::APIClient& client_;
  VornClock& clock_;
  Executor& executor_;
  std::optional<std::string> accountId_;
  double pollInterval_;
  double codeTimeout_;
  OwnerGuard guard_;
  TaskHandle<void> pollTask_;
  std::optional<std::chrono::steady_clock::time_point> startedAt_;
  std::int64_t generation_ = 0;
};

}  // namespace vorn::state
