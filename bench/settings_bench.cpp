// The rows of the Connections tab as each redraw computes them: two WhatsApp numbers and five
// Google accounts of three calendars each, against an empty sheet (the two placeholders).
#include <benchmark/benchmark.h>

#include <string>

#include "surfaces/settings/connections_section.h"

namespace {

using namespace vorn;
using namespace vorn::surfaces::settings;

// Times turning connection inputs into rows, with NumberRows and GoogleRows both computed in each
// iteration. numbers() and google() build the inputs for a filled or an empty sheet, and rows()
// calls each once, before its loop, so only the two of() calls are timed. The two registered
// benches differ in the flag alone.
NumberRows::Inputs numbers(bool filled) {
  NumberRows::Inputs in;
  if (filled) {
    for (int i = 0; i < 2; ++i) {
      api::WhatsAppAccount n;
      n.id = std::string(1, 'n') + char('0' + i);
      n.isDefault = i == 0;
      n.label = i == 0 ? "Home" : "";
      n.number = std::string("+91 98765 4321").append(1, char('0' + i));
      n.status = "connected";
      in.numbers.push_back(n);
      // Pushed along with each number, so links and numbers keep the same length.
      in.links.push_back(std::nullopt);
    }
    in.whatsapp = api::ConnectorHealth{};
    in.whatsapp->status = "healthy";
  }
  in.ownerName = "Alex Morgan";
  return in;
}

GoogleRows::Inputs google(bool filled) {
  GoogleRows::Inputs in;
  in.canAddGoogle = true;
  if (!filled) return in;
  for (int i = 0; i < 5; ++i) {
    api::CalendarAccount a;
    a.id = i == 0 ? std::string("composio_calendar") : std::string(1, 'g') + char('0' + i);
    a.email = std::string("person").append(1, char('0' + i)).append("@example.com");
    for (int c = 0; c < 3; ++c) {
      api::CalendarItem item;
      item.id = std::string(1, 'c') + char('0' + c);
      item.name = "Calendar";
      item.read = c < 2;
      a.calendars.push_back(item);
    }
    in.google.push_back(a);
    // One flag per account, in the order of google; only the second is true.
    in.holdsDefault.push_back(i == 1);
  }
  // The optional needs a value before status can be set through it.
  in.gcal = api::ConnectorHealth{};
  in.gcal->status = "healthy";
  return in;
}

void rows(benchmark::State& s, bool filled) {
  const auto n = numbers(filled);
  const auto g = google(filled);
  ConnectionsQuestions questions;
  for (auto _ : s) {
    benchmark::DoNotOptimize(NumberRows::of(n, questions));
    benchmark::DoNotOptimize(GoogleRows::of(g, questions));
  }
}

void BM_ConnectionsRows(benchmark::State& s) { rows(s, true); }
void BM_ConnectionsRowsEmpty(benchmark::State& s) { rows(s, false); }
BENCHMARK(BM_ConnectionsRows);
BENCHMARK(BM_ConnectionsRowsEmpty);

}  // namespace

BENCHMARK_MAIN();
