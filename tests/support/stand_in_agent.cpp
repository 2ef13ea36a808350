// vorn-stand-in-agent: stands in for the local service or the WhatsApp transport in tests that
// run the real units through the real launcher.
//
//   vorn-stand-in-agent backend     127.0.0.1:$VORN_HTTP_PORT (47893)
//   vorn-stand-in-agent whatsapp    127.0.0.1:$VORN_WA_CONTROL_PORT (8788): GET /status
//
// The backend answers GET /health with the proof for $VORN_HTTP_TOKEN and $VORN_BUILD_VERSION,
// or, with VORN_STAND_IN_HEALTH set, a wrong token ("wrong-token"), another version
// ("other-version") or a number as version ("number"); POST /assistant/lifecycle,
// /whatsapp/suspend, /whatsapp/reconnect, /whatsapp/link and /observability/app-event; GET /whatsapp/status,
// /whatsapp/qr, /profile (onboarded unless VORN_STAND_IN_ONBOARDED=0, until a PUT /profile says
// so), /onboarding/progress (the first reading done), the Google and calendar status (not
// connected) and the calendar's attention (no reconnect needed), and holds GET /events open as the
// service does: ": connected", then the comment ": ping" every $VORN_STAND_IN_KEEPALIVE_S seconds
// (30, at least 1) until the reader goes. Each request is appended to
// $VORN_STAND_IN_LOG ("<agent> <method> <path>", with " (404)" after a path no route answers).
// VORN_STAND_IN_IGNORE_TERM=1 ignores SIGTERM. VORN_STAND_IN_HOST is the address to listen on
// (127.0.0.1; "::1" for the IPv6 loopback address alone).

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "client/service_identity.h"

namespace {

std::string env(const char* name, const char* fallback = "") {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

std::mutex logMutex;
void note(const std::string& agent, const httplib::Request& request) {
  std::string file = env("VORN_STAND_IN_LOG");
  if (file.empty()) return;
  std::lock_guard lock(logMutex);
  std::ofstream(file, std::ios::app) << agent << " " << request.method << " " << request.path << "\n";
}

void json(httplib::Response& response, const std::string& body) { response.set_content(body, "application/json"); }

}  // namespace

int main(int argc, char** argv) {
  namespace identity = vorn::client::service_identity;
  const std::string agent = argc > 1 ? argv[1] : "backend";
  if (env("VORN_STAND_IN_IGNORE_TERM") == "1") std::signal(SIGTERM, SIG_IGN);
  httplib::Server server;
  int port = 0;
  if (agent == "whatsapp") {
    port = std::atoi(env("VORN_WA_CONTROL_PORT", "8788").c_str());
    server.Get("/status", [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      json(response, R"({"state":"connected"})");
    });
  } else {
    port = std::atoi(env("VORN_HTTP_PORT", "47893").c_str());
    server.Get("/health", [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      const std::string mode = env("VORN_STAND_IN_HEALTH", "proof");
      std::string version = env("VORN_BUILD_VERSION");
      std::string token = env("VORN_HTTP_TOKEN");
      if (mode == "wrong-token") token += "-not";
      if (mode == "other-version") version += "-other";
      const std::string challenge = request.get_header_value(std::string(identity::challengeHeader));
      if (!challenge.empty() && identity::challengeIsValid(challenge))
        response.set_header(std::string(identity::proofHeader), identity::proofFor(token, challenge, version));
      json(response, mode == "number" ? R"({"ok":true,"version":212})" : R"({"ok":true,"version":")" + version + "\"}");
    });
    auto ok = [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      json(response, R"({"ok":true})");
    };
    for (const char* path : {"/assistant/lifecycle", "/whatsapp/suspend", "/whatsapp/reconnect", "/whatsapp/link",
                             "/observability/app-event"})
      server.Post(path, ok);
    server.Get("/whatsapp/status", [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      json(response, R"({"state":"connected"})");
    });
    server.Get("/whatsapp/qr", [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      json(response, R"({"qr":null})");
    });
    // Onboarded as VORN_STAND_IN_ONBOARDED says until a PUT /profile records it.
    static bool onboarded = env("VORN_STAND_IN_ONBOARDED", "1") == "1";
    server.Get("/profile", [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      json(response, std::string(R"({"onboarded":)") + (onboarded ? "true" : "false") + R"(,"onboarding_generation":1})");
    });
    server.Put("/profile", [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      if (request.body.find("\"onboarded\":true") != std::string::npos) onboarded = true;
      json(response, R"({"ok":true})");
    });
    // The first reading, done at once.
    server.Get("/onboarding/progress", [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      json(response, R"({"phase":"ready","epoch":1,"capped":false,"needs_you":2,"waiting_on_others":1})");
    });
    server.Get("/connect/gcal/attention", [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      json(response, R"({"reconnect":false})");
    });
    // The event stream: open until the reader goes, a keep-alive comment on the cadence asked.
    static const int keepAlive = std::max(1, std::atoi(env("VORN_STAND_IN_KEEPALIVE_S", "30").c_str()));
    server.Get("/events", [&](const httplib::Request& request, httplib::Response& response) {
      note(agent, request);
      response.set_chunked_content_provider("text/event-stream", [first = true](std::size_t, httplib::DataSink& sink) mutable {
        if (!first) std::this_thread::sleep_for(std::chrono::seconds(keepAlive));
        const std::string_view line = first ? ": connected\n\n" : ": ping\n\n";
        first = false;
        return sink.write(line.data(), line.size());
      });
    });
    for (const char* path : {"/connect/google/status", "/connect/gcal/status"}) {
      server.Get(path, [&](const httplib::Request& request, httplib::Response& response) {
        note(agent, request);
        json(response, R"({"connected":false})");
      });
    }
  }
  // A request no route answers is logged too, with its status.
  server.set_logger([&](const httplib::Request& request, const httplib::Response& response) {
    if (response.status != 404) return;
    httplib::Request named = request;
    named.path += " (404)";
    note(agent, named);
  });
  if (!server.listen(env("VORN_STAND_IN_HOST", "127.0.0.1"), port)) {
    std::fprintf(stderr, "stand-in %s: cannot listen on %d\n", agent.c_str(), port);
    return 1;
  }
  return 0;
}
