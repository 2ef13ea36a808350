/*
 * Asks the service on the loopback address for its health and turns the answer into an exit code.
 * probeService checks its arguments, sends a new challenge through the given HealthFetch and lets
 * authenticatedHealthResponseIsValid judge version and proof. The token is not put into the
 * request; it serves only to judge the answer. liveHealthFetch is the libcurl transport, whose two
 * callbacks fill one Collected during the blocking transfer.
 */
#include "services/update/service_probe.h"

#include <curl/curl.h>

#include <charconv>
#include <memory>

#include "api/json_value.h"
#include "api/record.h"
#include "client/service_identity.h"
#include "text/ascii.h"

namespace vorn::services::update {

namespace identity = client::service_identity;

namespace {

struct Collected {
  std::string body;
  std::optional<std::string> proof;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& c = *static_cast<Collected*>(user);
  // Returning 0 makes curl abort, so an oversized body ends as no answer. The size is tested
  // before appending, so the body can pass 65,536 by one chunk.
  if (c.body.size() > 65536) return 0;
  c.body.append(data, size * count);
  return size * count;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& c = *static_cast<Collected*>(user);
  std::string_view line(data, size * count);
  auto colon = line.find(':');
  // The status line has no colon and is skipped. The full count must still be returned, or curl
  // ends the transfer.
  if (colon == std::string_view::npos) return size * count;
  const std::string name = text::asciiLower(line.substr(0, colon));
  // Header names ignore case, so the received one is lowered; proofHeader must itself be lower
  // case to match. If the header is repeated, the last value wins.
  if (name == identity::proofHeader) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
    c.proof = std::string(value);
  }
  return size * count;
}

}  // namespace

HealthFetch liveHealthFetch() {
  return [](const std::string& url, const std::string& headerName, const std::string& headerValue,
            std::chrono::milliseconds limit) -> std::optional<HealthAnswer> {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy) return std::nullopt;
    std::string header = headerName + ": " + headerValue;
    // curl keeps only a pointer to this list, so it must live until the transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(curl_slist_append(nullptr, header.c_str()),
                                                                        &curl_slist_free_all);
    Collected collected;
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http");
    // Switches off proxies for all hosts, so that a proxy set in the environment does not receive
    // this request.
    curl_easy_setopt(easy.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    // Covers the whole transfer, connecting included. curl reads 0 as no limit.
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &collected);
    curl_easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(easy.get(), CURLOPT_HEADERDATA, &collected);
    // An HTTP error status still counts as CURLE_OK here, so the caller has to test the status.
    if (curl_easy_perform(easy.get()) != CURLE_OK) return std::nullopt;
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return HealthAnswer{static_cast<int>(status), std::move(collected.body), std::move(collected.proof)};
  };
}

int probeService(const std::vector<std::string_view>& arguments, const platform::EnvironmentLookup& env,
                 const HealthFetch& fetch) {
  if (arguments.size() != 2) return 2;
  int port = 0;
  std::string_view text = arguments[0];
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  // from_chars stops at the first character that is no digit: "8080x" parses as 8080, but `end`
  // falls short and the result is 2.
  if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return 2;
  std::string want(arguments[1]);
  std::string token = env ? env("VORN_HTTP_TOKEN").value_or("") : "";
  // A missing token is a failed probe (1), not a bad argument (2).
  if (want.empty() || token.empty()) return 1;

  std::string challenge = identity::makeChallenge();
  auto answer = fetch("http://127.0.0.1:" + std::to_string(port) + "/health", std::string(identity::challengeHeader),
                      challenge, std::chrono::seconds(2));
  if (!answer || answer->status != 200) return 1;
  std::optional<std::string> version;
  try {
    auto body = api::decode<api::JSONValue>(answer->body);
    // A missing or non-text version stays none and is left to the final check.
    if (const api::JSONValue* v = body.find("version"); v && v->asString()) version = *v->asString();
  } catch (const std::exception&) {
    return 1;
  }
  return identity::authenticatedHealthResponseIsValid(version, want, challenge, answer->proof, token) ? 0 : 1;
}

}  // namespace vorn::services::update
