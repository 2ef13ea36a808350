#include "demo/demo_people.h"

#include <map>

#include "api/json_value.h"
#include "api/vorn_json.h"
#include "demo/demo_accounts.h"

namespace vorn::demo {
namespace {

using client::HTTPMethod;

std::string acknowledgement() {
  return VornJSON::encode(api::JSONValue(api::JSONValue::Object{{"ok", true}}));
}

std::string trimmed(const std::string& text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

// The bytes as UTF-8 text, invalid sequences replaced by U+FFFD.
std::string validUtf8(const std::string& bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool valid = length > 0 && i + length <= bytes.size();
    for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(bytes[i + k]) >> 6) == 0x2;
    if (valid) {
      out.append(bytes, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

}  // namespace

DemoPeople::DemoPeople(design::Instant createdAt) : createdAt_(createdAt) {
  profile_.email = std::string(sampleOwnerEmail);
  profile_.onboarded = true;
  profile_.onboardingGeneration = 2;
  profile_.ownerName = std::string(sampleOwnerName);
  memory_.enabled = false;
  memory_.preparing = false;
  reminders_.remindersNotify = true;
  reminders_.remindersSound = false;
}

bool DemoPeople::meetingDrafts() const {
  std::lock_guard lock(mutex_);
  return meetingDrafts_;
}

std::optional<std::string> DemoPeople::respond(const client::APIRequest& request) {
  const Route route = Route::of(request);
  const auto is = [&route](HTTPMethod method, std::string_view pattern) { return route.match(method, pattern).has_value(); };
  std::lock_guard lock(mutex_);
  if (is(HTTPMethod::get, "profile")) return VornJSON::encode(profile_);
  if (is(HTTPMethod::put, "profile")) {
    if (auto body = decodedBody<std::map<std::string, std::string>>(request)) {
      if (auto it = body->find("owner_name"); it != body->end()) {
        const std::string name = trimmed(it->second);
        profile_.ownerName = name.empty() ? std::string(sampleOwnerName) : name;
      }
    }
    return VornJSON::encode(profile_);
  }
  if (is(HTTPMethod::get, "observability/summary")) {
    api::ObservabilitySummaryResponse summary;
    auto& consent = summary.consent;
    consent.authenticated = signedIn_;
    consent.confirmGoogleRequired = signedIn_ && confirmGoogle_;
    consent.requiresGoogleSignIn = !signedIn_;
    consent.status = signedIn_ ? "active" : "signed_out";
    return VornJSON::encode(summary);
  }
  if (is(HTTPMethod::post, "observability/revoke")) {
    signedIn_ = false;
    return acknowledgement();
  }
  if (is(HTTPMethod::get, "connect/google/status")) {
    api::GoogleStatusResponse status;
    status.connected = signedIn_;
    status.email = profile_.email;
    status.name = profile_.ownerName;
    return VornJSON::encode(status);
  }
  if (is(HTTPMethod::get, "memory/state")) return VornJSON::encode(memory_);
  if (is(HTTPMethod::post, "memory/consent")) {
    auto body = decodedBody<api::MemoryConsentBody>(request);
    memory_.enabled = body ? body->enabled : false;
    memory_.preparing = false;
    return VornJSON::encode(memory_);
  }
  if (is(HTTPMethod::get, "notifications/reminders/settings")) return VornJSON::encode(reminders_);
  if (is(HTTPMethod::post, "notifications/reminders/settings")) {
    if (auto body = decodedBody<api::SettingsBody>(request)) {
      if (body->remindersNotify) reminders_.remindersNotify = *body->remindersNotify;
      if (body->remindersSound) reminders_.remindersSound = *body->remindersSound;
    }
    return VornJSON::encode(reminders_);
  }
  if (is(HTTPMethod::post, "assistant/controls")) {
    if (auto body = decodedBody<api::Control>(request); body && body->meetingConfirmationDrafts) {
      meetingDrafts_ = *body->meetingConfirmationDrafts;
    }
    return acknowledgement();
  }
  if (is(HTTPMethod::get, "connectors/health")) {
    const auto row = [](std::string id, std::string label, const Health& health, bool canReauth, std::int64_t events) {
      api::ConnectorHealth c;
      c.id = std::move(id);
      c.label = std::move(label);
      c.status = health.status;
      c.detail = health.detail;
      c.ledger = health.ledger;
      c.canReauth = canReauth;
      c.eventCount = events;
      return c;
    };
    api::ConnectorsHealthResponse answer;
    answer.connectors = {row("whatsapp", "WhatsApp", whatsApp_, false, 1240),
                         row("gcal", "Google Calendar", calendar_, calendarCanReauth_, 86)};
    return VornJSON::encode(answer);
  }
  if (linkState_ && is(HTTPMethod::get, "whatsapp/status")) {
    api::WhatsAppStatusResponse answer;
    answer.accountId = "demo";
    answer.state = *linkState_;
    return VornJSON::encode(answer);
  }
  if (linkState_ && is(HTTPMethod::get, "whatsapp/qr")) {
    api::WhatsAppQrResponse answer;
    answer.accountId = "demo";
    answer.qr = linkCode_;
    return VornJSON::encode(answer);
  }
  if (is(HTTPMethod::get, "connect/gcal/status")) {
    return VornJSON::encode(api::ConnectionStatusResponse{.connected = calendar_.status == "healthy"});
  }
  if (is(HTTPMethod::post, "feedback")) {
    if (request.body) feedback_.push_back(validUtf8(*request.body));
    return acknowledgement();
  }
  return std::nullopt;
}

}  // namespace vorn::demo
