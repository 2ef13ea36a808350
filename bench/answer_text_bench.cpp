// The answer text: AnswerText::rich of a 4,000-character answer with list lines, Markdown and
// bare links and emoji, beside the floor: the same text copied into one plain run.

#include <benchmark/benchmark.h>

#include <string>

#include "surfaces/conversation/answer_text.h"

namespace {

using namespace vorn::surfaces::conversation;

std::string answer() {
  std::string text;
  const std::string block =
      "Ana asked for the **signed lease** by *Friday* \xF0\x9F\x91\x8D; see https://www.example.org/docs/lease-2026 or "
      "[the agent's page](https://agent.example.com/keys).\n\n- keys at the office\n- deposit: 2 months\n"
      "1. sign\n2. send to ana@example.org\n";
  while (text.size() < 4000) text += block;
  return text;
}

void BM_PlainRunFloor(benchmark::State& state) {
  const std::string text = answer();
  for (auto _ : state) {
    AnswerRich rich;
    AnswerRun run;
    run.text = text;
    rich.runs.push_back(std::move(run));
    benchmark::DoNotOptimize(rich);
  }
}
BENCHMARK(BM_PlainRunFloor);

void BM_RichAnswer(benchmark::State& state) {
  const std::string text = answer();
  for (auto _ : state) {
    AnswerRich rich = AnswerText::rich(text, {}, true);
    benchmark::DoNotOptimize(rich);
  }
}
BENCHMARK(BM_RichAnswer);

}  // namespace

BENCHMARK_MAIN();
