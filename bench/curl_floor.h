#pragma once
// The floor of a small loopback GET: one reused libcurl easy handle, no threads, no executor.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>
#include <string_view>

namespace vorn::bench {

inline std::size_t appendToString(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// GETs url once per iteration (with one optional extra header) and checks the body.
inline void curlEasyGetFloor(benchmark::State& state, const std::string& url, std::string_view expectedBody,
                             const char* header = nullptr) {
  CURL* easy = curl_easy_init();
  std::string body;
  curl_slist* headers = header != nullptr ? curl_slist_append(nullptr, header) : nullptr;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  if (headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendToString);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  for (auto _ : state) {
    body.clear();
    if (curl_easy_perform(easy) != CURLE_OK || body != expectedBody) state.SkipWithError("request failed");
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
}

}  // namespace vorn::bench
