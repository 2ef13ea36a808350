// Decoding a large document into JSONValue and into records, against the simdjson parse of the
// same bytes (the floor) and nlohmann::json (a typical C++ client). Reports bytes per second.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "api/coder_example.h"
#include "api/vorn_json.h"

namespace {

using vorn::api::JSONValue;
using vorn::api::example::LoopPart;
using vorn::api::example::LoopRow;

// About 4 MB: an array of rows with strings (some escaped), numbers, flags, enums, nested
// records, maps and a free-form payload.
std::string makeDocument(bool withPayload) {
  {
    std::vector<LoopRow> rows;
    for (int i = 0; i < 8000; ++i) {
      LoopRow row;
      row.id = "loop-" + std::to_string(i) + "-6f1c2d9e-4b7a";
      row.accountId = "acct-" + std::to_string(i % 7);
      row.confidence = 0.25 + (i % 100) / 200.0;
      if (withPayload) row.counts = {{"messages", i % 50}, {"replies", i % 9}};
      row.parts = {LoopPart{"p" + std::to_string(i), LoopPart::Kind::Case::reply, "Reply to \"Sam\" about the venue"},
                   LoopPart{"q" + std::to_string(i), LoopPart::Kind("custom_kind"), std::nullopt}};
      if (withPayload) row.payload = JSONValue(JSONValue::Object{{"when", 1700000000000.0 + i},
                                                {"who", JSONValue::Array{"Ana", "Bo", "Céline"}},
                                                {"url", "https://example.test/a/b?c=" + std::to_string(i)}});
      row.pinned = i % 3 == 0;
      row.priority = i % 4;
      row.state = i % 5 == 0 ? vorn::api::example::CheckState("later") : vorn::api::example::CheckState::Case::done;
      row.tags = std::vector<std::string>{"work", "follow-up", "line\nbreak"};
      row.updatedAt = 1700000000000 + i * 1000;
      rows.push_back(std::move(row));
    }
    return vorn::VornJSON::encode(rows);
  }
}

// With free-form payloads and maps in every row, or plain records only.
const std::string& document() {
  static const std::string text = makeDocument(true);
  return text;
}
const std::string& plainDocument() {
  static const std::string text = makeDocument(false);
  return text;
}

void setBytes(benchmark::State& state, const std::string& text = document()) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void simdjsonParse(benchmark::State& state) {
  const simdjson::padded_string padded(document());
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  setBytes(state);
}
BENCHMARK(simdjsonParse);

void decodeJSONValue(benchmark::State& state) {
  for (auto _ : state) {
    JSONValue value = vorn::api::decode<JSONValue>(document());
    benchmark::DoNotOptimize(value);
  }
  setBytes(state);
}
BENCHMARK(decodeJSONValue);

void decodeRecords(benchmark::State& state) {
  for (auto _ : state) {
    auto rows = vorn::api::decode<std::vector<LoopRow>>(document());
    benchmark::DoNotOptimize(rows);
  }
  setBytes(state);
}
BENCHMARK(decodeRecords);

void simdjsonParsePlain(benchmark::State& state) {
  const simdjson::padded_string padded(plainDocument());
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  setBytes(state, plainDocument());
}
BENCHMARK(simdjsonParsePlain);

void decodePlainRecords(benchmark::State& state) {
  for (auto _ : state) {
    auto rows = vorn::api::decode<std::vector<LoopRow>>(plainDocument());
    benchmark::DoNotOptimize(rows);
  }
  setBytes(state, plainDocument());
}
BENCHMARK(decodePlainRecords);

// The same, with the records freed outside the timed part.
void decodePlainRecordsUntilFreed(benchmark::State& state) {
  for (auto _ : state) {
    auto rows = vorn::api::decode<std::vector<LoopRow>>(plainDocument());
    benchmark::DoNotOptimize(rows);
    state.PauseTiming();
    rows = {};
    state.ResumeTiming();
  }
  setBytes(state, plainDocument());
}
BENCHMARK(decodePlainRecordsUntilFreed);

void nlohmannParsePlain(benchmark::State& state) {
  for (auto _ : state) {
    nlohmann::json value = nlohmann::json::parse(plainDocument());
    benchmark::DoNotOptimize(value);
  }
  setBytes(state, plainDocument());
}
BENCHMARK(nlohmannParsePlain);

void nlohmannParse(benchmark::State& state) {
  for (auto _ : state) {
    nlohmann::json value = nlohmann::json::parse(document());
    benchmark::DoNotOptimize(value);
  }
  setBytes(state);
}
BENCHMARK(nlohmannParse);

void encodeRecords(benchmark::State& state) {
  const auto rows = vorn::api::decode<std::vector<LoopRow>>(document());
  for (auto _ : state) {
    std::string text = vorn::VornJSON::encode(rows);
    benchmark::DoNotOptimize(text);
  }
  setBytes(state);
}
BENCHMARK(encodeRecords);

void jsonTextOfValue(benchmark::State& state) {
  const JSONValue value = vorn::api::decode<JSONValue>(document());
  for (auto _ : state) {
    std::string text = vorn::api::jsonText(value);
    benchmark::DoNotOptimize(text);
  }
  setBytes(state);
}
BENCHMARK(jsonTextOfValue);

void nlohmannDump(benchmark::State& state) {
  const nlohmann::json value = nlohmann::json::parse(document());
  for (auto _ : state) {
    std::string text = value.dump();
    benchmark::DoNotOptimize(text);
  }
  setBytes(state);
}
BENCHMARK(nlohmannDump);

}  // namespace

BENCHMARK_MAIN();
