/*
 * Tests the client's error type in four respects: turning any caught exception into one of its
 * kinds, taking a detail text out of an error body, choosing the sentence a user sees, and
 * equality. Most tests are tables or lists of inputs with the expected value beside each. Detail
 * text is filtered twice, once when it is read from the body and again when a message is chosen,
 * and the two steps are tested apart.
 */
#include "client/vorn_client_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "api/coder.h"
#include "api/json_value.h"
#include "runtime/cancellation.h"

namespace vorn::client {
namespace {

using E = VornClientError;

// Obtains a real decoder exception by decoding bad text; the returned pointer keeps it alive after
// the catch block.
std::exception_ptr decoderFailure() {
  try {
    (void)api::decode<api::JSONValue>("not json");
  } catch (...) {
    return std::current_exception();
  }
  // Needed because the null pointer below also maps to invalidResponse, so the table alone would
  // still pass.
  ADD_FAILURE() << "the decoder accepted bad bytes";
  return nullptr;
}

TEST(VornClientError, FromMapsErrorKinds) {
  // Client errors pass through with status and detail intact, and cancellation keeps its own kind.
  // Everything else, a null pointer included, becomes invalidResponse.
  const std::pair<std::exception_ptr, E> cases[] = {
      {std::make_exception_ptr(E::http(409, "x")), E::http(409, "x")},
      {std::make_exception_ptr(E::unauthorized()), E::unauthorized()},
      {std::make_exception_ptr(CancelledError()), E::cancelled()},
      {std::make_exception_ptr(std::runtime_error("boom")), E::invalidResponse()},
      {decoderFailure(), E::invalidResponse()},
      {nullptr, E::invalidResponse()},
  };
  for (const auto& [error, expected] : cases) EXPECT_EQ(E::from(error), expected) << expected.what();
}

TEST(VornClientError, DetailFromBody) {
  EXPECT_EQ(E::detailFrom(""), std::nullopt);
  EXPECT_EQ(E::detailFrom("plain text"), std::nullopt);
  EXPECT_EQ(E::detailFrom("[1,2]"), std::nullopt);
  EXPECT_EQ(E::detailFrom(R"({"detail":5})"), std::nullopt);
  EXPECT_EQ(E::detailFrom(R"({"detail":["a"]})"), std::nullopt);
  EXPECT_EQ(E::detailFrom(R"({"message":"x"})"), std::nullopt);
  // A long or short dash with spaces around it becomes a comma and a space; one between letters
  // becomes a hyphen.
  EXPECT_EQ(E::detailFrom(R"({"detail":"Gone \u2014 for now\u2014really \u2013 ok\u2013x"})"),
            "Gone, for now-really, ok-x");
  // Longer details are cut to 320 characters, not dropped.
  std::string long400(400, 'a');
  EXPECT_EQ(E::detailFrom(R"({"detail":")" + long400 + "\"}"), std::string(320, 'a'));
  // Characters, not bytes: an accented letter made of two code points counts once.
  std::string accented;
  // Each letter takes three bytes, so 330 of them are cut to 320, which is 960 bytes.
  for (int i = 0; i < 330; ++i) accented += "e\xCC\x81";
  auto cut = E::detailFrom(R"({"detail":")" + accented + "\"}");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->size(), 320u * 3);
}

TEST(VornClientError, FriendlyMessages) {
  // A detail is shown only if it reads like a sentence for the user: a capital first, no brace, no
  // "Traceback", not just the status's standard phrase, at most 320 characters. Otherwise the
  // status's own text is used, as it is for a 500 even with a good detail. Surrounding white space
  // is trimmed before these checks, so " Not Found\n" is still recognised.
  const std::pair<E, const char*> cases[] = {
      {E::http(409), "That changed in the meantime. Try again."},
      {E::http(409, "Someone else moved it."), "Someone else moved it."},
      {E::http(500, "Someone else moved it."), "That didn't go through. Try again."},
      {E::http(404), "Vorn couldn't find that any more."},
      {E::http(404, "lower case start"), "Vorn couldn't find that any more."},
      {E::http(404, "9 digits first"), "Vorn couldn't find that any more."},
      {E::http(404, "Has a {brace}"), "Vorn couldn't find that any more."},
      {E::http(404, "Traceback (most recent call last)"), "Vorn couldn't find that any more."},
      {E::http(404, "Error Traceback here"), "Vorn couldn't find that any more."},
      {E::http(404, "Not Found"), "Vorn couldn't find that any more."},  // the framework's phrase
      {E::http(404, " Not Found\n"), "Vorn couldn't find that any more."},
      {E::http(409, "Conflict"), "That changed in the meantime. Try again."},
      {E::http(405, "Method Not Allowed"), "That didn't go through. Try again."},
      {E::http(404, "Not Found here any more."), "Not Found here any more."},
      {E::http(400, "  \n Please pick a time.\n "), "Please pick a time."},
      {E::http(400, std::string(321, 'A')), "That didn't go through. Try again."},
      {E::http(418), "That didn't go through. Try again."},
      {E::decoding("ChatResponse"), "That didn't go through. Try again."},
      {E::unauthorized(), "Vorn can't reach its service. Restarting it usually fixes this."},
      {E::unreachable(), "Vorn's service isn't answering. It may still be starting."},
      {E::timedOut(), "That took too long. Try again."},
      {E::cancelled(), "Stopped."},
      {E::invalidResponse(), "That didn't go through. Try again."},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(error.friendlyMessage(), text) << error.what();
}

TEST(VornClientError, Equality) {
  // No detail and an empty detail are different values.
  EXPECT_NE(E::http(400), E::http(400, ""));
  EXPECT_EQ(E::http(400, "a"), E::http(400, "a"));
  EXPECT_NE(E::http(400), E::http(401));
  EXPECT_NE(E::decoding("A"), E::decoding("B"));
  EXPECT_NE(E::unreachable(), E::timedOut());
}

}  // namespace
}  // namespace vorn::client
