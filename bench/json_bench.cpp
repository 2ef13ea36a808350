// Decoding JSON into JSONValue and into records, against the simdjson parse of the same bytes
// (the floor) and nlohmann::json (a typical C++ client) into the same records; and encoding.
// Bytes per second.
//
// Documents (the benchmark argument): 0 = 8000 rows, each with a free-form payload and a map
// (about 4 MB); 1 = the same rows without payload and map (about 2.6 MB); 2 = 600 such plain
// rows (about 200 kB, a large service answer, fits in the caches).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

#include "api/coder_example.h"
#include "api/vorn_json.h"
#include "nlohmann_records.h"

namespace {

using vorn::api::JSONValue;
using vorn::api::example::CheckState;
using vorn::api::example::LoopPart;
using vorn::api::example::LoopRow;

// Rows vary by index, so the same arguments give the same bytes on every run. The text is written
// by the project's own encoder, which keeps its field names and forms matched to the records
// decoded later.
std::string makeDocument(int rowCount, bool withPayload) {
  std::vector<LoopRow> rows;
  for (int i = 0; i < rowCount; ++i) {
    LoopRow row;
    row.id = "loop-" + std::to_string(i) + "-6f1c2d9e-4b7a";
    row.accountId = "acct-" + std::to_string(i % 7);
    // Runs from 0.25 to 0.745 in steps of 0.005, so decoders must parse real fractions; i = 30
    // gives 0.4.
    row.confidence = 0.25 + (i % 100) / 200.0;
    // One part has a listed kind and a text with quotes to escape, the other a kind given as a
    // string and no text, so both forms of each field are decoded.
    row.parts = {LoopPart{"p" + std::to_string(i), LoopPart::Kind::Case::reply, "Reply to \"Sam\" about the venue"},
                 LoopPart{"q" + std::to_string(i), LoopPart::Kind("custom_kind"), std::nullopt}};
    if (withPayload) {
      row.counts = {{"messages", i % 50}, {"replies", i % 9}};
      row.payload = JSONValue(JSONValue::Object{{"when", 1700000000000.0 + i},
                                                {"who", JSONValue::Array{"Ana", "Bo", "Céline"}},
                                                {"url", "https://example.test/a/b?c=" + std::to_string(i)}});
    }
    row.pinned = i % 3 == 0;
    row.priority = i % 4;
    row.state = i % 5 == 0 ? CheckState("later") : CheckState(CheckState::Case::done);
    // The newline is escaped in the JSON, so each row has a string that cannot be copied through
    // unchanged.
    row.tags = std::vector<std::string>{"work", "follow-up", "line\nbreak"};
    row.updatedAt = 1700000000000 + i * 1000;
    rows.push_back(std::move(row));
  }
  return vorn::VornJSON::encode(rows);
}

const std::string& document(int which) {
  // The first call builds all three documents, whichever is asked for; later calls return a
  // reference to the same string. An index outside 0 to 2 throws from at().
  static const std::array<std::string, 3> documents{makeDocument(8000, true), makeDocument(8000, false),
                                                    makeDocument(600, false)};
  return documents.at(static_cast<std::size_t>(which));
}

const std::string& documentOf(const benchmark::State& state) { return document(static_cast<int>(state.range(0))); }

void setBytes(benchmark::State& state) {
  // Call it after the loop, when the iteration count is final. The size is that of the JSON
  // document, also for the encoders, so all rates share one base: 10 iterations over 200 kB report
  // 2 MB.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(documentOf(state).size()));
}

void simdjsonParse(benchmark::State& state) {
  // simdjson reads past the end of its input, so the bytes are copied once, untimed, into a buffer
  // with the padding it needs.
  const simdjson::padded_string padded(documentOf(state));
  // Kept outside the loop so its buffers are reused. Each parse overwrites the tree behind the
  // previous root, which is therefore not kept beyond its iteration.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  setBytes(state);
}
BENCHMARK(simdjsonParse)->DenseRange(0, 2);

void decodeJSONValue(benchmark::State& state) {
  for (auto _ : state) {
    // The value is destroyed at the end of each iteration, so the time includes freeing the tree.
    JSONValue value = vorn::api::decode<JSONValue>(documentOf(state));
    benchmark::DoNotOptimize(value);
  }
  setBytes(state);
}
BENCHMARK(decodeJSONValue)->DenseRange(0, 2);

void decodeRecords(benchmark::State& state) {
  for (auto _ : state) {
    auto rows = vorn::api::decode<std::vector<LoopRow>>(documentOf(state));
    benchmark::DoNotOptimize(rows);
  }
  setBytes(state);
}
BENCHMARK(decodeRecords)->DenseRange(0, 2);

// The same, with the records freed outside the timed part.
void decodeRecordsUntilFreed(benchmark::State& state) {
  for (auto _ : state) {
    auto rows = vorn::api::decode<std::vector<LoopRow>>(documentOf(state));
    benchmark::DoNotOptimize(rows);
    state.PauseTiming();
    // Destroys the rows while the timer is stopped; the gap between this case and decodeRecords is
    // roughly the cost of freeing them.
    rows = {};
    state.ResumeTiming();
  }
  setBytes(state);
}
BENCHMARK(decodeRecordsUntilFreed)->DenseRange(0, 2);

void nlohmannParse(benchmark::State& state) {
  for (auto _ : state) {
    nlohmann::json value = nlohmann::json::parse(documentOf(state));
    benchmark::DoNotOptimize(value);
  }
  setBytes(state);
}
BENCHMARK(nlohmannParse)->DenseRange(0, 2);

// The peer of decodeRecords: nlohmann::json parsed and the same records filled from its tree.
void nlohmannRecords(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<LoopRow> rows;
    // The parsed tree is a temporary that lives until the call returns, so its destruction is
    // timed along with the parse and the filling.
    vorn::bench::fromJson(nlohmann::json::parse(documentOf(state)), rows);
    benchmark::DoNotOptimize(rows);
  }
  setBytes(state);
}
BENCHMARK(nlohmannRecords)->DenseRange(0, 2);

void encodeRecords(benchmark::State& state) {
  // Decoded once before the loop, so only the encoding is timed.
  const auto rows = vorn::api::decode<std::vector<LoopRow>>(documentOf(state));
  for (auto _ : state) {
    std::string text = vorn::VornJSON::encode(rows);
    benchmark::DoNotOptimize(text);
  }
  setBytes(state);
}
// Encoding runs on document 0 alone, the one whose rows carry the payload and the map.
BENCHMARK(encodeRecords)->Arg(0);

void jsonTextOfValue(benchmark::State& state) {
  const JSONValue value = vorn::api::decode<JSONValue>(documentOf(state));
  for (auto _ : state) {
    std::string text = vorn::api::jsonText(value);
    benchmark::DoNotOptimize(text);
  }
  setBytes(state);
}
BENCHMARK(jsonTextOfValue)->Arg(0);

void nlohmannDump(benchmark::State& state) {
  const nlohmann::json value = nlohmann::json::parse(documentOf(state));
  for (auto _ : state) {
    // Without an indent argument dump writes compact JSON with no added whitespace.
    std::string text = value.dump();
    benchmark::DoNotOptimize(text);
  }
  setBytes(state);
}
BENCHMARK(nlohmannDump)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
