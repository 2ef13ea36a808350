/*
 * Runs a ContactsStore against a client whose onSend hook looks each request up in a table of
 * replies keyed by method and path. serve() fills the table for the two routes of a reload, load()
 * also runs the reload to its end, and routes() lists what was sent. Clock time moves when a test
 * advances it, so a reply's delay decides what is still under way at a given moment. finish() is
 * for work that should simply end; tests that look at the middle of an operation spawn it and step
 * the clock themselves.
 */
#pragma once
// A contacts store on the manual executor and clock, with a scripted client whose answers may
// take clock time: replies["GET /contacts"] = {body, error, delay}.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/vorn_json.h"
#include "platform/collation.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/contacts/contacts_store.h"
#include "support/client_scripted_api.h"

namespace vorn::state {

using namespace std::chrono_literals;
using Entry = api::ContactBookEntry;
using Group = api::DontReadGroup;
using client::VornClientError;

struct Reply {
  std::string body = "{}";
  std::optional<VornClientError> error;
  std::chrono::milliseconds delay{0};
};

// Everyone made here starts at tier "normal", which the write tests rely on as the value before a
// change and after an undo.
inline Entry person(std::string id, std::string name, std::optional<std::string> handle = std::nullopt,
                    std::int64_t lastSeen = 0, std::optional<std::string> avatar = std::nullopt) {
  Entry e;
  e.id = std::move(id);
  e.displayName = std::move(name);
  e.handle = std::move(handle);
  e.lastSeen = lastSeen;
  e.avatar = std::move(avatar);
  e.tier = api::PersonTier("normal");
  e.emailState = Entry::EmailState("missing");
  e.source = "chat";
  return e;
}

inline Group chatGroup(std::string handle, std::string name, std::optional<std::string> avatar = std::nullopt,
                       bool notRead = false) {
  Group g;
  g.handle = std::move(handle);
  g.name = std::move(name);
  g.avatar = std::move(avatar);
  g.notRead = notRead;
  return g;
}

inline std::string bookBody(const std::vector<Entry>& entries) {
  api::ContactBookResponse book;
  book.contacts = entries;
  return client::encodeBody(book);
}

inline std::string groupsBody(const std::vector<Group>& groups) {
  api::DontReadGroupsResponse response;
  response.groups = groups;
  return client::encodeBody(response);
}

inline int rootOrder(std::string_view a, std::string_view b) { return platform::localizedStandardCompare(a, b, ""); }

struct ContactsFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  FeedbackLog feedback{clock};
  std::map<std::string, Reply> replies;
  // Built from the members above, so it has to stay declared after them.
  std::unique_ptr<ContactsStore> store = std::make_unique<ContactsStore>(client, executor, clock, feedback, rootOrder);
  int rankingChanges = 0;
  std::vector<std::vector<std::string>> loaded;

  ContactsFixture() {
    client.onSend = [this](client::APIRequest request) { return answer(std::move(request)); };
    // These hooks belong to this one store object. A test that puts a new store in place must set
    // again the ones it counts.
    store->onRankingChanged = [this] { ++rankingChanges; };
    store->onLoaded = [this](const std::vector<std::string>& paths) { loaded.push_back(paths); };
  }

  Task<std::string> answer(client::APIRequest request) {
    std::string route = std::string(client::rawValue(request.method)) + " " + request.path;
    auto found = replies.find(route);
    // Copied before the wait, so a test can script a new reply for the route without changing the
    // answer of a request already under way. A route missing from the table answers 404 at once.
    Reply reply = found == replies.end() ? Reply{"", VornClientError::http(404), 0ms} : found->second;
    if (reply.delay > 0ms) co_await clock.sleep(reply.delay);
    if (reply.error) throw *reply.error;
    co_return reply.body;
  }

  // Replaces the replies of both routes and leaves the others alone. The delay applies to the
  // book; the groups answer at once.
  void serve(const std::vector<Entry>& entries, const std::vector<Group>& groups = {},
             std::chrono::milliseconds delay = 0ms) {
    replies["GET /contacts"] = {bookBody(entries), std::nullopt, delay};
    replies["GET /dont-read/groups"] = {groupsBody(groups), std::nullopt, 0ms};
  }

  // Runs the task until nothing is left to do within a minute of clock time.
  template <class T>
  T finish(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    // The clock moves the full 60 s even if the task ends at once, so other work due in that time
    // runs too.
    clock.advance(60s);
    EXPECT_TRUE(handle.isDone());
    return handle.result();
  }

  // Goes straight to the reloader, so it makes a new pass even when the store is already loaded.
  void load(const std::vector<Entry>& entries, const std::vector<Group>& groups = {}) {
    serve(entries, groups);
    finish(store->reloader().run());
  }

  std::vector<std::string> routes() const {
    std::vector<std::string> out;
    for (const auto& r : client.sent()) out.push_back(std::string(client::rawValue(r.method)) + " " + r.path);
    return out;
  }
};

}  // namespace vorn::state
