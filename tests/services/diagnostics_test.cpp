#include "services/diagnostics.h"

#include <gtest/gtest.h>

#include "services/session_tracker.h"
#include "services_fixture.h"

namespace vorn::services::diagnostics {
namespace {

using vorn::services::testing::TempFolder;
using vorn::services::testing::writeText;

TEST(DiagnosticsTailTest, TakesTheLastPiecesOfTheWindow) {
  TempFolder temp;
  auto file = temp.path / "log";
  EXPECT_EQ(operationalLogTail(file, 30), "(unavailable)");
  writeText(file, "");
  EXPECT_EQ(operationalLogTail(file, 30), "");

  std::string text;
  for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
  writeText(file, text);
  std::string expected;
  for (int i = 12; i <= 40; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(operationalLogTail(file, 30), expected);  // 29 lines and the empty last piece
  writeText(file, "a\nb");
  EXPECT_EQ(operationalLogTail(file, 30), "a\nb");
  EXPECT_EQ(operationalLogTail(file, 1), "b");
  EXPECT_EQ(operationalLogTail(file, 0), "");

  // Over 64 KiB: the first kept line is cut at the window's start.
  writeText(file, std::string(70'000, 'a') + "\nend");
  std::string tail = operationalLogTail(file, 5);
  EXPECT_EQ(tail, std::string(65'536 - 4, 'a').substr(65'532 - 11'996) + "\nend");
  EXPECT_EQ(tail.size(), 12'000u);

  writeText(file, "ok\n\xff\xfe\n");
  EXPECT_EQ(operationalLogTail(file, 5), "(unavailable)");
}

TEST(DiagnosticsTailTest, WindowStartingInsideACharacterDropsItsRemainder) {
  TempFolder temp;
  auto file = temp.path / "log";
  // "é" is two bytes, "€" three: place each so the window starts after their first byte.
  for (std::string character : {std::string("\xc3\xa9"), std::string("\xe2\x82\xac"), std::string("\xf0\x9f\x99\x82")}) {
    std::string body(65'536 - (character.size() - 1), 'b');
    writeText(file, "x" + character + body);
    EXPECT_EQ(operationalLogTail(file, 1).size(), 12'000u) << character.size();
    EXPECT_EQ(operationalLogTail(file, 1), body.substr(body.size() - 12'000));
  }
}

TEST(DiagnosticsRedactionTest, RulesInOrder) {
  const std::pair<std::string, std::string> cases[] = {
      {"mail ann.lee+x@example.com now", "mail [address-redacted] now"},
      {"jid 4915123456789:12@s.whatsapp.net", "jid [address-redacted]"},
      {"ts=1767603600123 id 1234567", "ts=[identifier-redacted] id 1234567"},
      {"authorization: Bearer abcdefghijkl.mn", "authorization: [credential-redacted]"},
      {"authorization: bearer 0123456789abcdef0123456789abcdef", "authorization: bearer [identifier-redacted]"},
      {"x-vorn-token: 'tok_abcdefghijkl'", "[credential-redacted]'"},
      {"VORN_HTTP_TOKEN=\"aGVsbG8gd29ybGQgdG9rZW4+/w==\"", "[credential-redacted]\""},
      {"COMPOSIO_API_KEY=ck_live_abcdefghijklmn", "[credential-redacted]"},
      {"VORN_GOOGLE_CLIENT_SECRET: GOCSPX-abcdefghij12", "[credential-redacted]"},
      {"apikey=abcdefghijkl12", "[credential-redacted]"},
      {"bearer short", "bearer short"},
      {"keyboard=abcdefghijklmnop", "keyboard=abcdefghijklmnop"},
  };
  for (const auto& [input, output] : cases) EXPECT_EQ(redact(input), output) << input;
}

TEST(DiagnosticsSnapshotTest, ReportsEveryItemAndRedactsTheWhole) {
  TempFolder temp;
  Inputs inputs;
  inputs.version = "1.4";
  inputs.system = "Debian GNU/Linux 12 (bookworm)";
  inputs.arch = "x86_64";
  inputs.proxyBaseURL = "https://proxy.example/u/ann@example.com";
  inputs.sessionStateFile = temp.path / "none.json";
  inputs.logFolder = temp.path / "logs";
  writeText(inputs.logFolder / "vorn-app.log", "2025-03-04T17:05:09Z [wake] x-api-key=abcdefghijklmnop\n");
  writeText(inputs.logFolder / "whatsapp-events.jsonl", "");
  EXPECT_EQ(snapshot(inputs),
            "Vorn diagnostics\n"
            "version: 1.4 (build ?)\n"
            "system: Debian GNU/Linux 12 (bookworm)  arch: x86_64\n"
            "proxy: https://proxy.example/u/[address-redacted]\n"
            "ui session history: unavailable\n"
            "backend-events.jsonl (tail):\n(unavailable)\n"
            "backend-bootstrap.err.log (tail):\n(unavailable)\n"
            "whatsapp-events.jsonl (tail):\n\n"
            "whatsapp-bootstrap.err.log (tail):\n(unavailable)\n"
            "vorn-app.log (tail):\n2025-03-04T17:05:09Z [wake] [credential-redacted]\n");
}

TEST(DiagnosticsSnapshotTest, PrettyNameOfOsRelease) {
  EXPECT_EQ(prettyName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"), "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(prettyName("PRETTY_NAME=Plain\n"), "Plain");
  EXPECT_EQ(prettyName("NAME=x\n"), "Linux");
}

}  // namespace
}  // namespace vorn::services::diagnostics
