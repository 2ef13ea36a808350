#pragma once
// The default WhatsApp number's link as the windowless parts see it: the link monitor seeds it,
// the wake handling seeds it after a resume, and the relink window draws and drives it.
//
//   WhatsAppService service(api);
//   co_await service.seed();
//   if (service.linkState()->kind == WhatsAppLinkState::Kind::qr) draw(service.linkState()->qr);
//
// Every failed request leaves the state it would have changed as it was. Main executor.

#include <optional>
#include <string>
#include <string_view>

#include "client/vorn_api.h"
#include "runtime/observable.h"
#include "runtime/task.h"

namespace vorn::services {

struct WhatsAppLinkState {
  enum class Kind { qr, notLinked, linking, linked, loggedOut };
  Kind kind = Kind::notLinked;
  std::string qr;  // the code to draw, for qr
  bool operator==(const WhatsAppLinkState&) const = default;
  static WhatsAppLinkState of(Kind kind) { return {kind, {}}; }
  static WhatsAppLinkState code(std::string qr) { return {Kind::qr, std::move(qr)}; }
};

class WhatsAppService {
 public:
  explicit WhatsAppService(client::VornAPI& api);

  Task<void> seed();
  // The link monitor's poll: as seed(), but a status that says linked ends it, since the code
  // it would read next is only stored while linked and nothing the monitor shows reads it.
  Task<void> seedLinkState();
  Task<void> refreshQr();
  void applyQr(std::optional<std::string> qr);
  void recompute(std::string_view state);

  Observable<WhatsAppLinkState>& linkState() { return linkState_; }
  Observable<std::optional<std::string>>& qrRef() { return qrRef_; }
  const std::string& rawState() const { return rawState_; }
  void setRawState(std::string state) { rawState_ = std::move(state); }
  // notLinked or loggedOut.
  bool isUnlinked() const;

 private:
  Task<void> seedReading(bool codeWhileLinked);
  client::VornAPI& api_;
  Observable<WhatsAppLinkState> linkState_;
  Observable<std::optional<std::string>> qrRef_;
  std::string rawState_ = "unknown";
};

}  // namespace vorn::services
