#pragma once
// The short texts under an answer: what it changed, the memory note, the source chips and their
// one-line summary, and the status line of a prepared booking. Pure functions.
//
//   auto changes = answerChanges(response.did);   // none when nothing changed
//   std::string line = sourceLine(sourceChips(response.cites));

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/assistant.h"
#include "client/chat_response.h"

namespace vorn::state {

struct AnswerChanges {
  struct Group {
    std::string text;
    int count = 0;
    bool operator==(const Group&) const = default;
  };
  std::optional<std::string> headline;  // three or more changes only
  std::vector<Group> groups;
  int total = 0;
  bool operator==(const AnswerChanges&) const = default;
};

struct AnswerSource {
  std::string id;  // "memory", else the first cite's ref
  std::string kind;
  std::string label;
  std::vector<client::ChatCite> cites;
  bool operator==(const AnswerSource&) const = default;
};

std::optional<AnswerChanges> answerChanges(const std::vector<std::string>& did);
std::vector<std::string> memoryLines(const std::optional<client::ChatMemoryNote>& note);
std::vector<AnswerSource> sourceChips(const std::vector<client::ChatCite>& cites);
std::string sourceLine(const std::vector<AnswerSource>& chips);
// The text without emoji, its white space collapsed to single spaces.
std::string plainName(std::string_view text);
std::string scheduleLine(const std::optional<api::AssistantProposal>& proposal,
                         std::chrono::system_clock::time_point now);

}  // namespace vorn::state
